/*
 * Tests for the text that describes a combination's changes. TextoHoraCambio turns a cell index
 * into a day name plus an hour. FilasCombinacion turns combination 0's change entries into one
 * text row per affected session. ValoracionCombinacion formats the stored valuation figures. Each
 * test reserves the tables, prepares a 5-day week of 6 hours, builds sessions with Sesion and
 * records moves with Cambiar(combination, session, destination, origin), then compares the
 * resulting strings; TearDown frees the tables so no test sees another's data.
 */
#include "engine/Valoracion.h"

#include "tests/engine/CambiosPrueba.h"

#include "core/Cadena.h"
#include "core/Modelo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace CambiosPrueba;

class ValoracionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal assertion here stops the test before any table is touched if the reservation
        // does not return 1.
        ASSERT_EQ(ReservarMemoria(), 1);
        Preparar(5, 6, false);
    }
    void TearDown() override { LiberarMemoria(); }

    // Gathers field c of every row in order, so one column can be checked across all rows at once.
    static std::vector<std::string> Columna(const std::vector<FilaCambio>& filas, int c)
    {
        std::vector<std::string> v;
        for (const FilaCambio& f : filas)
            v.push_back(f[c]);
        return v;
    }
};

// One parametrised case; nombre also becomes the generated test name.
struct CasoHora
{
    const char* nombre;
    int celda;
    const char* texto;
};

class TextoHoraCambioTest : public ValoracionTest, public ::testing::WithParamInterface<CasoHora>
{};

TEST_P(TextoHoraCambioTest, DiaYHoraDesdeUno)
{
    // Cell 16 is 12 + 4, so it falls on day 1 (Martes) at cell 4 of that day, and 4 / 2 + 1 gives
    // "3.0". Cell 84 is past the seventh day and keeps only the hour; -1 gives empty text.
    EXPECT_EQ(TextoHoraCambio(GetParam().celda), GetParam().texto);
}

// Six hours a day: 12 half-hour cells.
INSTANTIATE_TEST_SUITE_P(Celdas, TextoHoraCambioTest, ::testing::Values(
    CasoHora{"PrimeraDelLunes", 0, "Lunes(1.0)"},
    CasoHora{"SegundaMediaHora", 1, "Lunes(1.5)"},
    CasoHora{"UltimaDelLunes", 11, "Lunes(6.5)"},
    CasoHora{"TerceraDelMartes", 12 + 4, "Martes(3.0)"},
    CasoHora{"TrasElSeptimoDia", 7 * 12, "(1.0)"},
    CasoHora{"SinColocar", -1, ""}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ValoracionTest, SemanaSinHorasNoDivide)
{
    // With zero hours per day the cell cannot be split into a day, and the result must be empty
    // text rather than a division by zero.
    NumHoras = 0;
    EXPECT_EQ(TextoHoraCambio(5), "");
}

TEST_F(ValoracionTest, SesionDeTresHorasConMediasHoras)
{
    Preparar(5, 6, true);
    const int s = Sesion(0, 0, 0, 0, 6);
    Cambiar(0, s, 12 + 2, 0);

    const std::vector<FilaCambio> filas = FilasCombinacion(0);

    ASSERT_EQ(filas.size(), 1u); // one row per session, not per part
    // Fields are index, subject, group, teacher, room, length in hours, type, NCON, origin and
    // destination. Six cells give "3.0", origin cell 0 gives "Lunes(1.0)" and destination 14 gives
    // "Martes(2.0)".
    EXPECT_EQ(filas[0], (FilaCambio{"  1", "MAT", "1A", "P1", "A1", "3.0", "", "",
                                    "Lunes(1.0)", "Martes(2.0)"}));
}

TEST_F(ValoracionTest, QuitadaYPuestaDejanVaciaUnaPosicion)
{
    const int quitada = Sesion(0, 0, 0, 0, 2);
    const int puesta = Sesion(1, 1, 1, 1, 4);
    Cambiar(0, quitada, -1, 14);
    Cambiar(0, puesta, 2, -1);

    const std::vector<FilaCambio> filas = FilasCombinacion(0);

    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(Columna(filas, 8), (std::vector<std::string>{"Martes(2.0)", ""}));
    EXPECT_EQ(Columna(filas, 9), (std::vector<std::string>{"", "Lunes(2.0)"}));
    // Length follows the session's cells: 2 cells give "1.0" and 4 give "2.0".
    EXPECT_EQ(Columna(filas, 5), (std::vector<std::string>{"1.0", "2.0"}));
    EXPECT_EQ(Columna(filas, 0), (std::vector<std::string>{"  1", "  2"}));
}

TEST_F(ValoracionTest, EntradasQueNoNombranParteSeSaltan)
{
    const int s = Sesion(0, 0, 0, 0, 2);
    Cambiar(0, -1, 0, 2);
    Cambiar(0, 20000, 0, 2);
    Cambiar(0, 50, 0, 2); // past UltimaSesion
    Cambiar(0, s, 4, 0);
    TablaCombinaciones[0].NumCambios = 999; // damaged count: bounded by the entries

    const std::vector<FilaCambio> filas = FilasCombinacion(0);

    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0][1], "MAT");
    // Combination indices below zero or at the capacity give no rows.
    EXPECT_TRUE(FilasCombinacion(-1).empty());
    EXPECT_TRUE(FilasCombinacion(CapCombinaciones).empty());
}

TEST_F(ValoracionTest, ConexionDaUnaFilaPorLineaConLasMismasPosiciones)
{
    const int a = Sesion(0, 0, 0, 0, 2);
    const int b = Sesion(1, 1, 1, 1, 2);
    VecSesion[a].Siguiente = b; // one ring: a connection's column block
    VecSesion[b].Siguiente = a;
    VecAsig[0].NCON = VecAsig[1].NCON = 7;

    // Only b is changed, yet each session of the ring gets a row, starting with b (LEN). Both rows
    // show b's destination: cell 6 / 2 + 1 is "Lunes(4.0)".
    Cambiar(0, b, 6, 0);
    const std::vector<FilaCambio> filas = FilasCombinacion(0);

    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(Columna(filas, 1), (std::vector<std::string>{"LEN", "MAT"}));
    EXPECT_EQ(Columna(filas, 7), (std::vector<std::string>{"7", "7"}));
    EXPECT_EQ(Columna(filas, 9), (std::vector<std::string>{"Lunes(4.0)", "Lunes(4.0)"}));
}

TEST_F(ValoracionTest, OcupantesPorReasignacionYTipo)
{
    // Group, teacher and room come from GrupReasig, ProfAsignado and AulaAsignada instead of the
    // Ninguno values given to Sesion, and Tipo fills field 6.
    const int s = Sesion(0, 0, Ninguno, Ninguno, 2);
    VecSesion[s].GrupReasig = 1;
    VecSesion[s].ProfAsignado = 1;
    VecSesion[s].AulaAsignada = 1;
    VecSesion[s].Tipo = 'L';
    Cambiar(0, s, 0, -1);

    const std::vector<FilaCambio> filas = FilasCombinacion(0);

    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0][2], "1B");
    EXPECT_EQ(filas[0][3], "P2");
    EXPECT_EQ(filas[0][4], "A2");
    EXPECT_EQ(filas[0][6], "L");
}

TEST_F(ValoracionTest, LargoDeUnaParteMasLargaQueLaUnidad)
{
    const int s = Sesion(0, 0, 0, 0, 2);
    VecSesion[s].Duracion = 6; // a connection grid's block of three hours
    Cambiar(0, s, 0, -1);
    EXPECT_EQ(FilasCombinacion(0)[0][5], "3.0");
}

TEST_F(ValoracionTest, RotulosDeValoracion)
{
    // Slot mapping checked below: 0 gaps, 1 preferred, 2 forbidden, 5 weighting, 6 alternating, 7
    // total value.
    float* v = TablaCombinaciones[1].Valoracion;
    v[0] = 7;
    v[1] = 3;
    v[2] = 1;
    v[5] = 2;
    v[6] = 4;
    v[7] = 512.5f;

    const TextosValoracion t = ValoracionCombinacion(1);

    EXPECT_EQ(t.valor, "512.5");
    EXPECT_EQ(t.huecos, "7.0");
    EXPECT_EQ(t.huecosMedia, "3.50"); // two teachers
    EXPECT_EQ(t.prohibidas, "1.0");
    EXPECT_EQ(t.preferidas, "3.0");
    EXPECT_EQ(t.alternas, "4.0");
    EXPECT_EQ(t.ponderacion, "2.0");

    // With no teachers the mean is "0.00" instead of a division by zero, and a negative
    // combination gives "0.0".
    NumProf = 0;
    EXPECT_EQ(ValoracionCombinacion(1).huecosMedia, "0.00");
    EXPECT_EQ(ValoracionCombinacion(-3).valor, "0.0");
}

} // namespace
