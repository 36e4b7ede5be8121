/*
 * Checks how ActualizarCeldasConex copies the parts of one connection into that connection's grid
 * cells, read back through PtrCeldaConex. ParteSinCelda::Saltar passes over a part whose column
 * lies past the grid's end, while Parar stops there, and also stops at a chain part. The returned
 * value tells whether the pass ended (completa), the first part written (primera) and how many
 * parts were written (partes).
 */
#include "engine/CeldaConexion.h"

#include "ModeloPrueba.h"

namespace {

// Connection 4 has a grid of one row; parts are written by hand into
// sessions 0..3: 0 and 2 of connection 4 in columns 1 and 0, 1 of another
// connection, 3 of connection 4 in a column past the grid's end.
class CeldaConexionTest : public ModeloPrueba
{
protected:
    void SetUp() override
    {
        ModeloPrueba::SetUp();
        // A single line in connection 4 gives AsignarClaves a grid to build; the asserts fix the
        // one-row, two-or-more-column shape that the hand-written parts rely on.
        Anadir({.sesi = "11", .sesicon = "11", .nconflex = 4, .nivel = 1});
        ASSERT_EQ(AsignarClaves(usuario), 1);
        ASSERT_EQ(VecConex[4].NumFilas, 1);
        ASSERT_GE(VecConex[4].NumColumnas, 2);
        Parte(0, 4, 1, 100);
        Parte(1, 5, 0, 200);
        Parte(2, 4, 0, 300);
        // Column NumColumnas is one past the last column, so session 3 has no cell.
        Parte(3, 4, VecConex[4].NumColumnas, 400);
        // Limits the scan to the four parts written by hand.
        UltimaSesion = 3;
    }

    static void Parte(int i, int conexion, int columna, int posicion)
    {
        RegSesion& s = VecSesion[i];
        s.NConFlex = static_cast<std::int16_t>(conexion);
        s.FilaConex = 0;
        s.ColumnaConex = static_cast<std::uint8_t>(columna);
        s.Asig = 0;
        s.Duracion = 2;
        s.NumParte = 1;
        s.NumPartes = 2;
        s.Desplazamiento = 3;
        // Each part gets its own position (100, 200, 300, 400), so a cell's Posicion tells which
        // session wrote it.
        s.Posicion = posicion;
    }

    static const RegCeldaConex& Celda(int columna) { return *PtrCeldaConex(4, 0, columna); }
};

TEST_F(CeldaConexionTest, SaltarPasaPorAltoLaParteSinCeldaYEscribeLasDemas)
{
    VecSesion[0].NumCadena = 7; // a chain stops only Parar
    const CeldasConexActualizadas hecho = ActualizarCeldasConex(4, ParteSinCelda::Saltar);

    EXPECT_TRUE(hecho.completa);
    EXPECT_EQ(hecho.primera, 0);
    // Two parts are written: sessions 0 and 2. Session 1 belongs to connection 5, and session 3 is
    // skipped.
    EXPECT_EQ(hecho.partes, 2);
    const RegCeldaConex& c = Celda(1);
    EXPECT_EQ(c.Asig, 0);
    EXPECT_EQ(c.Duracion, 2);
    EXPECT_EQ(c.NumParte, 1);
    EXPECT_EQ(c.NumPartes, 2);
    EXPECT_EQ(c.Desplazamiento, 3);
    EXPECT_EQ(c.NumCadena, 7);
    EXPECT_EQ(c.Posicion, 100);
    EXPECT_EQ(c.Sesion, 0);
    EXPECT_EQ(Celda(0).Posicion, 300);
    EXPECT_EQ(Celda(0).Sesion, 2);
}

TEST_F(CeldaConexionTest, PararSeDetieneEnLaParteSinCelda)
{
    Parte(1, 4, VecConex[4].NumColumnas, 200); // now before session 2
    const int antes = Celda(0).Posicion;
    const CeldasConexActualizadas hecho = ActualizarCeldasConex(4, ParteSinCelda::Parar);

    EXPECT_FALSE(hecho.completa);
    EXPECT_EQ(Celda(1).Sesion, 0);
    EXPECT_EQ(Celda(0).Posicion, antes); // session 2 came after the stop
}

TEST_F(CeldaConexionTest, PararSeDetieneEnUnaParteDeCadenaSinEscribirSuPosicion)
{
    VecSesion[2].NumCadena = 7;
    const int antes = Celda(0).Posicion;
    const CeldasConexActualizadas hecho = ActualizarCeldasConex(4, ParteSinCelda::Parar);

    EXPECT_FALSE(hecho.completa);
    EXPECT_EQ(Celda(0).NumCadena, 7);
    EXPECT_EQ(Celda(0).Posicion, antes);
}

TEST_F(CeldaConexionTest, SinPartesOConexionFueraDeRangoNoEscribeNada)
{
    // Connection 3 has no parts; the other three values are outside the connections' range.
    for (int conexion : {3, -1, NumConexiones, Ninguno}) {
        const CeldasConexActualizadas hecho = ActualizarCeldasConex(conexion, ParteSinCelda::Parar);
        EXPECT_TRUE(hecho.completa) << conexion;
        EXPECT_EQ(hecho.primera, -1) << conexion;
        EXPECT_EQ(hecho.partes, 0) << conexion;
    }
}

} // namespace
