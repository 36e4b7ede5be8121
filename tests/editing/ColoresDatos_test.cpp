/*
 * Tests the colour helpers and the distribution grid of a connection. LeerColorTexto turns decimal
 * text into a 32-bit colour. GrabarColoresRegistro and LeerColoresRegistro store and fetch the
 * fill, style and font of a table record, and ColoresAConex copies them into VecConex.
 * CeldaDistriConex describes the cells that AsignarClaves lays out for a connection. The fixture
 * disconnects the data-change handlers after each test, whether or not the test connected them.
 */
#include "editing/ColoresDatos.h"

#include "editing/CambiosDatos.h"
#include "editing/DistriConex.h"
#include "editing/ServiciosMarcoDatos.h"
#include "editing/TablaMemoria.h"

#include "engine/Claves.h"

#include "EscuelaPrueba.h"

#include <cstdint>
#include <string>

namespace {

// One case: the test's name, the input text, whether it must be read, and the value expected when
// it is.
struct CasoColor
{
    const char* nombre;
    const char* texto;
    bool leido;
    std::int32_t valor;
};

class LeerColor : public ::testing::TestWithParam<CasoColor>
{
};

TEST_P(LeerColor, SoloNumerosDecimales)
{
    const CasoColor& caso = GetParam();
    // The output starts at 77, so the second check can show that a failed read leaves it
    // untouched.
    std::int32_t valor = 77;
    EXPECT_EQ(LeerColorTexto(caso.texto, valor), caso.leido);
    EXPECT_EQ(valor, caso.leido ? caso.valor : 77);
}

// Blanks around the number are accepted. "-1" and the unsigned "4294967295" both give -1, because
// the value wraps to 32 bits. Anything beyond 32 bits, any letter, or nothing but blanks is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Casos, LeerColor,
    ::testing::Values(CasoColor{"Rojo", "255", true, 255},
                      CasoColor{"ConBlancos", "  16711680 ", true, 0xFF0000},
                      CasoColor{"Negativo", "-1", true, -1},
                      CasoColor{"SinSignoDe32Bits", "4294967295", true, -1},
                      CasoColor{"Vacio", "", false, 0},
                      CasoColor{"SoloBlancos", "   ", false, 0},
                      CasoColor{"Letras", "rojo", false, 0},
                      CasoColor{"NumeroYLetras", "12ab", false, 0},
                      CasoColor{"DemasiadoGrande", "99999999999", false, 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

class ColoresTest : public EscuelaPrueba
{
protected:
    void TearDown() override
    {
        DesconectarCambiosDatos(*m_dm);
        EscuelaPrueba::TearDown();
    }
    InterlocutorMudo m_mudo;
    // Built from m_mudo, which must stay declared above it because members are initialised in
    // declaration order.
    ServiciosMarcoDatos m_servicios{m_mudo};
};

TEST_F(ColoresTest, LosColoresDeUnaAsignaturaVanYVuelvenPorLaTabla)
{
    Escuela();
    ASSERT_EQ(GrabarNomAsgEnTabla(*m_dm), 1);
    // Connecting the handlers is what lets the record write below reach VecNomAsg and set
    // DatosModificados.
    ConectarCambiosDatos(*m_dm, m_servicios);
    Cursor& nombres = m_dm->TablaNomAsg;
    nombres.Primero();
    ASSERT_TRUE(GrabarColoresRegistro(nombres, 0x00FF4040, 7, 0x00FFFFFF));
    // Colours are stored as decimal text: 0x00FF4040 is 16711680 + 16448 = 16728128.
    EXPECT_EQ(nombres.Texto("COLORFONDO"), "16728128");
    EXPECT_EQ(nombres.Texto("ESTILOFOND"), "7");
    const ColoresRegistro leidos = LeerColoresRegistro(nombres);
    EXPECT_TRUE(leidos.hayFondo);
    EXPECT_EQ(leidos.fondo, 0x00FF4040);
    EXPECT_EQ(leidos.estilo, 7);
    EXPECT_EQ(leidos.fuente, 0x00FFFFFF);
    // The model follows through the table's data-change handler.
    const int s = nombres.Entero("ID");
    // The record's ID is the index of its subject in VecNomAsg.
    EXPECT_EQ(VecNomAsg[s].COLORFONDO, 0x00FF4040);
    EXPECT_EQ(VecNomAsg[s].ESTILOFOND, 7);
    EXPECT_EQ(VecNomAsg[s].COLORFUENT, 0x00FFFFFF);
    EXPECT_TRUE(DatosModificados);
}

TEST_F(ColoresTest, UnColorQueNoEsNumeroNoSeLeeNiSeToca)
{
    Escuela();
    ASSERT_EQ(GrabarNomAsgEnTabla(*m_dm), 1);
    Cursor& nombres = m_dm->TablaNomAsg;
    nombres.Primero();
    m_dm->GrabandoTablas = 1;
    ASSERT_TRUE(nombres.Escribir("COLORFONDO", "azul"));
    ASSERT_TRUE(nombres.Escribir("ESTILOFOND", "12"));
    ASSERT_TRUE(nombres.Grabar());
    m_dm->GrabandoTablas = 0;
    // COLORFONDO is not a number, so hayFondo is false and estilo comes back 0 even though
    // ESTILOFOND holds 12. The stored text is left as it was.
    const ColoresRegistro leidos = LeerColoresRegistro(nombres);
    EXPECT_FALSE(leidos.hayFondo);
    EXPECT_EQ(leidos.estilo, 0);
    EXPECT_EQ(nombres.Texto("COLORFONDO"), "azul");
}

TEST_F(ColoresTest, LosColoresDeLaConexionLleganAlModelo)
{
    Cursor& conex = m_dm->TablaConex;
    ASSERT_TRUE(conex.Abrir());
    conex.Anadir();
    ASSERT_TRUE(conex.Escribir("ABREV", "007"));
    ASSERT_TRUE(conex.Grabar());
    // The abbreviation "007" is read as connection number 7.
    ASSERT_EQ(NumeroConexRegistro(conex), 7);
    // Presetting the font colour shows that the non-numeric "x" written next leaves the model's
    // value unchanged.
    VecConex[7].COLORFUENT = 0x123456;
    ASSERT_TRUE(GrabarColoresRegistro(conex, 0x00C0FFFF, 3, 0));
    ASSERT_TRUE(conex.Escribir("COLORFUENT", "x"));
    ASSERT_TRUE(conex.Grabar());
    ColoresAConex(conex, NumeroConexRegistro(conex));
    EXPECT_EQ(VecConex[7].COLORFONDO, 0x00C0FFFF);
    EXPECT_EQ(VecConex[7].ESTILOFOND, 3);
    EXPECT_EQ(VecConex[7].COLORFUENT, 0x123456);

    // Numbers outside 1..999 never reach the connections.
    for (const char* abrev : {"", "0", "abc", "1000"}) {
        ASSERT_TRUE(conex.Escribir("ABREV", abrev));
        ASSERT_TRUE(conex.Grabar());
        EXPECT_LE(NumeroConexRegistro(conex), 0) << abrev;
    }
}

TEST_F(ColoresTest, DistribucionDeUnaConexionDeTresLineas)
{
    Escuela();
    VecNomAsg[0].COLORFONDO = 0x0000FF00;
    VecNomAsg[1].COLORFONDO = 0x00FF0000;
    Linea({.asig = "MAT", .grup = "1A", .prof = "P1", .nhoras = "2", .sesi = "2",
           .sesicon = "2", .ncon = 1});
    Linea({.asig = "LEN", .grup = "1B", .prof = "P2", .nhoras = "2", .sesi = "2",
           .sesicon = "2", .ncon = 1});
    Linea({.asig = "MAT", .grup = "1C", .prof = "P3", .nhoras = "2", .sesi = "2",
           .sesicon = "2", .ncon = 1});
    // The three lines share connection 1, so AsignarClaves builds a grid with one row per line.
    ASSERT_EQ(AsignarClaves(usuario), 1);
    ASSERT_EQ(VecConex[1].NumFilas, 3);
    // A two-hour session spans columns 0 and 1, so the last column is 1.
    EXPECT_EQ(UltimaColumnaConex(1), 1);

    // Each line row: the subject's colour over the session's two cells,
    // the first joined to the second.
    const std::int32_t colores[] = {0x0000FF00, 0x00FF0000, 0x0000FF00};
    for (int fila = 1; fila <= 3; ++fila) {
        const CeldaDistri primera = CeldaDistriConex(1, fila, 0);
        const CeldaDistri segunda = CeldaDistriConex(1, fila, 1);
        EXPECT_TRUE(primera.dibujar);
        EXPECT_EQ(primera.color, colores[fila - 1]) << fila;
        EXPECT_TRUE(primera.unir) << fila;
        EXPECT_EQ(segunda.color, colores[fila - 1]);
        EXPECT_FALSE(segunda.unir);
        // Column 2 lies past the session and is drawn white.
        EXPECT_EQ(CeldaDistriConex(1, fila, 2).color, 0xFFFFFF);
    }
    // The heading: one block, white and joined, then grey.
    EXPECT_EQ(CeldaDistriConex(1, 0, 0).color, 0xFFFFFF);
    EXPECT_TRUE(CeldaDistriConex(1, 0, 0).unir);
    EXPECT_EQ(CeldaDistriConex(1, 0, 2).color, 0x808080);
    // Outside the grid or without a connection nothing is drawn.
    EXPECT_FALSE(CeldaDistriConex(1, 5, 0).dibujar);
    // Connection 2 has no lines, and 0 is not a connection number.
    EXPECT_FALSE(CeldaDistriConex(2, 1, 0).dibujar);
    EXPECT_FALSE(CeldaDistriConex(0, 1, 0).dibujar);
    EXPECT_EQ(UltimaColumnaConex(2), 0);

    // A normal connection has no other arrangement: the grid is built anew.
    EXPECT_EQ(OtraCombinacionConex(1, usuario), 0);
    EXPECT_EQ(VecConex[1].NumFilas, 3);
    EXPECT_EQ(CeldaDistriConex(1, 2, 0).color, 0x00FF0000);
}

} // namespace
