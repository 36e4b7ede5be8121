/*
 * Tests the model's memory and reset functions: reserving and releasing the record arrays, the
 * bounds of the index accessors, and connection grid cells. It also tests choosing a chain's head
 * part, connection colours, the defaults of a new data set and resetting a solution. ModeloTest
 * reserves memory and resets the solution, texts included, before each test, and releases it
 * afterwards. The ModeloMemoria tests call ReservarMemoria and LiberarMemoria themselves.
 */
#include "core/Modelo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

class ModeloTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(ReservarMemoria(), 1);
        // Argument 1 also clears the free texts' positions, as TextosLibresSoloSeVacianSiSePide
        // shows.
        InicializarSolucion(1);
    }
    void TearDown() override { LiberarMemoria(); }
};

} // namespace

TEST_F(ModeloTest, AccesoresHastaLaCapacidadNoLaCuenta)
{
    // NumAsig is set to 3 to show that the bound is the capacity: PtrAsig still answers for 5999.
    NumAsig = 3;
    EXPECT_NE(PtrSesion(11999), nullptr);
    EXPECT_EQ(PtrSesion(12000), nullptr); // 12005 are reserved, but not handed out
    EXPECT_NE(PtrAsig(5999), nullptr);
    EXPECT_EQ(PtrAsig(6000), nullptr);
    EXPECT_NE(PtrTextoLibre(2999), nullptr);
    EXPECT_EQ(PtrTextoLibre(3000), nullptr);
    EXPECT_EQ(PtrAsig(-1), nullptr);
    EXPECT_EQ(PtrSesion(-5), nullptr);
    EXPECT_EQ(PtrDatosAsig(0), nullptr); // not reserved yet
    ASSERT_EQ(ReservarDatosAsig(), 1);
    EXPECT_NE(PtrDatosAsig(5999), nullptr);
    EXPECT_EQ(PtrDatosAsig(6000), nullptr);
}

TEST_F(ModeloTest, CeldaDeRejillaDeConexion)
{
    RegConex& c = VecConex[7];
    c.NumFilas = 2;
    c.NumColumnas = 3;
    EXPECT_EQ(PtrCeldaConex(7, 0, 0), nullptr); // no grid yet
    // The grid gets one row more than NumFilas, 3 × 3 = 9 cells, so row 2 is still inside and cell
    // (2, 2) is 2 × 3 + 2 = 8.
    c.Rejilla = new RegCeldaConex[(c.NumFilas + 1) * c.NumColumnas]();
    EXPECT_EQ(PtrCeldaConex(7, 0, 0), &c.Rejilla[0]);
    EXPECT_EQ(PtrCeldaConex(7, 2, 2), &c.Rejilla[8]); // the extra last row
    // Rows past NumFilas, columns at or past NumColumnas, negative indexes and connection numbers
    // out of range all give null.
    EXPECT_EQ(PtrCeldaConex(7, 3, 0), nullptr);
    EXPECT_EQ(PtrCeldaConex(7, 0, 3), nullptr);
    EXPECT_EQ(PtrCeldaConex(7, -1, 0), nullptr);
    EXPECT_EQ(PtrCeldaConex(1000, 0, 0), nullptr);
    EXPECT_EQ(PtrCeldaConex(-1, 0, 0), nullptr);
    // A new data set drops the grid.
    InicializarDatos();
    EXPECT_EQ(VecConex[7].Rejilla, nullptr);
    EXPECT_EQ(PtrCeldaConex(7, 0, 0), nullptr);
}

struct CasoCabeza
{
    const char* nombre;
    // Per part: Siguiente, Asig, Desplazamiento, NumParte.
    std::vector<std::vector<int>> partes;
    int desde;
    int esperado;
};

class CabezaCadenaTest : public ::testing::TestWithParam<CasoCabeza>
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(ReservarMemoria(), 1);
        InicializarSolucion(1);
    }
    void TearDown() override { LiberarMemoria(); }
};

TEST_P(CabezaCadenaTest, EligeLaCabeza)
{
    const CasoCabeza& caso = GetParam();
    for (int k = 0; k < static_cast<int>(caso.partes.size()); ++k) {
        RegSesion* s = PtrSesion(k);
        s->Siguiente = caso.partes[k][0];
        s->Asig = caso.partes[k][1];
        s->Desplazamiento = static_cast<std::int16_t>(caso.partes[k][2]);
        s->NumParte = static_cast<std::int16_t>(caso.partes[k][3]);
    }
    // UltimaSesion is set to the last part written.
    UltimaSesion = static_cast<int>(caso.partes.size()) - 1;
    EXPECT_EQ(CabezaCadena(caso.desde), caso.esperado);
}

// The walk follows Siguiente from desde. In TresPartesDesdeLaUltima it goes 1 → 0 → 2 → 1 and
// picks part 0, with NumParte 0. In DesplazamientoCuenta, part 1 with Desplazamiento 1 wins over
// part 0 with 2. In EmpateGanaLaPrimeraEncontrada, part 1, met first, beats part 0 with equal
// values, and it also beats part 2, a grid gap with Asig 29999.
INSTANTIATE_TEST_SUITE_P(Cadenas, CabezaCadenaTest, ::testing::Values(
    CasoCabeza{"UnaParte", {{0, 4, 0, 0}}, 0, 0},
    CasoCabeza{"TresPartesDesdeLaUltima", {{2, 4, 0, 0}, {0, 4, 0, 1}, {1, 4, 0, 2}}, 1, 0},
    CasoCabeza{"SoloHuecosDeRejilla", {{1, 29999, 0, 0}, {0, 29999, 0, 0}}, 1, 1},
    CasoCabeza{"EmpateGanaLaPrimeraEncontrada", {{1, 4, 0, 0}, {2, 5, 0, 0}, {0, 29999, 0, 0}}, 1, 1},
    CasoCabeza{"DesplazamientoCuenta", {{1, 4, 2, 0}, {0, 5, 1, 0}}, 0, 1},
    // A damaged ring: the walk ends at the bad link or after CapSesion steps.
    CasoCabeza{"EnlaceFueraDeRango", {{1, 4, 3, 0}, {50000, 5, 1, 0}}, 0, 1},
    CasoCabeza{"EnlaceNegativo", {{-3, 4, 3, 0}}, 0, 0},
    CasoCabeza{"AnilloQueNoVuelve", {{1, 4, 3, 0}, {2, 5, 2, 0}, {1, 6, 1, 0}}, 0, 2}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ModeloTest, ColoresDeConexion)
{
    // Colours for 0 and 23 coincide and 22 differs; no n below 100 gets entry 0, 1 or 25 of
    // ColoresConex.
    EXPECT_EQ(ColorConex(0), 0xFF2020);
    EXPECT_EQ(ColorConex(23), 0xFF2020);
    EXPECT_EQ(ColorConex(22), 0xFF80FF);
    for (int n = 0; n < 100; ++n) {
        EXPECT_NE(ColorConex(n), ColoresConex[0]);
        EXPECT_NE(ColorConex(n), ColoresConex[1]);
        EXPECT_NE(ColorConex(n), ColoresConex[25]);
    }
}

TEST_F(ModeloTest, DatosNuevos)
{
    EXPECT_EQ(NumDias, 5);
    EXPECT_EQ(NumHoras, 6);
    EXPECT_EQ(MaxHorasProf, 5);
    EXPECT_EQ(MinHorasProf, 2);
    // Checks the first 400 slots of each entity array: no Id, 280 '.' preferences and every cell
    // at -1.
    for (RegEntidad* vec : {VecProf, VecGrup, VecAula})
        for (int k = 0; k < 400; ++k) {
            ASSERT_EQ(vec[k].Id, Ninguno);
            ASSERT_EQ(std::string(vec[k].Preferencias), std::string(280, '.'));
            for (int c = 0; c < MaxCeldas; ++c)
                ASSERT_EQ(vec[k].Celdas[c], -1);
        }
    for (int n = 0; n < NumConexiones; ++n) {
        ASSERT_EQ(VecConex[n].ESTILOFOND, 5);
        ASSERT_EQ(VecConex[n].COLORFONDO, ColorConex(n));
    }
    // The last slots within capacity, 5999, 499 and 1199, must be reset as well as the first.
    const RegAsig& a = VecAsig[5999];
    EXPECT_EQ(a.Id, Ninguno);
    EXPECT_EQ(a.IdxProf, Ninguno);
    EXPECT_EQ(a.NCON, Ninguno);
    EXPECT_EQ(a.NIVELCON, Ninguno);
    EXPECT_EQ(VecAsigProf[499].Prof[9], Ninguno);
    EXPECT_EQ(VecNomAsg[1199].Id, Ninguno);
}

// The arrays share one reservation: no two of them, and no two slots'
// cells, may overlap, the reserved records beyond each capacity included.
TEST_F(ModeloTest, CadaVectorYCadaCeldaTienenSuSitio)
{
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> tramos;
    auto anotar = [&tramos](const auto* p, int n) {
        ASSERT_NE(p, nullptr);
        const auto inicio = reinterpret_cast<std::uintptr_t>(p);
        tramos.emplace_back(inicio, inicio + sizeof(*p) * static_cast<std::size_t>(n));
    };
    // Counts include the records reserved past each capacity: 6005 lines, 12005 sessions, 505 and
    // 1205 rows, and two connections past NumConexiones.
    anotar(VecAsig, 6005);
    anotar(VecSesion, 12005);
    anotar(VecAsigProf, 505);
    anotar(VecNomAsg, 1205);
    anotar(VecTextosLibres, 3000);
    anotar(ComentariosDatos, LongComentarios);
    anotar(ComentariosSoluc, LongComentarios);
    anotar(ComentarioEntidad, LongComentarioEntidad);
    anotar(VecConex, NumConexiones + 2);
    for (RegEntidad* vec : {VecProf, VecGrup, VecAula}) {
        anotar(vec, 400);
        for (int k = 0; k < 400; ++k)
            anotar(vec[k].Celdas, MaxCeldas);
    }
    // Once sorted by start, two ranges overlap exactly when one ends after the next one starts.
    std::sort(tramos.begin(), tramos.end());
    for (std::size_t i = 1; i < tramos.size(); ++i)
        ASSERT_LE(tramos[i - 1].second, tramos[i].first) << "overlap at " << i;
}

// A cell array the editing gave a slot itself goes with the model (the leak
// checker of the sanitizer build sees it otherwise).
TEST(ModeloMemoria, LiberaLasCeldasQueDioLaEdicion)
{
    ASSERT_EQ(ReservarMemoria(), 1);
    // Slot 7 gets an array of its own; LiberarMemoria must release it, and the next reservation
    // must give the slot fresh cells reset to -1.
    VecProf[7].Celdas = new std::int32_t[MaxCeldas]();
    LiberarMemoria();
    EXPECT_EQ(VecProf, nullptr);
    ASSERT_EQ(ReservarMemoria(), 1);
    EXPECT_EQ(VecProf[7].Celdas[0], -1);
    LiberarMemoria();
}

TEST_F(ModeloTest, VaciarLaSolucionDejaPartesSinColocar)
{
    VecSesion[3].Posicion = 12;
    VecSesion[3].Siguiente = 4;
    VecProf[2].Celdas[12] = 3;
    UltimaSesion = 3;
    // Argument 0 resets sessions and cells but keeps the free texts.
    InicializarSolucion(0);
    EXPECT_EQ(UltimaSesion, 0);
    EXPECT_EQ(VecProf[2].Celdas[12], -1);
    for (int k = 0; k < CapSesion; ++k) {
        ASSERT_EQ(VecSesion[k].Posicion, -1);
        // Each part is left as a one-part chain linking to itself.
        ASSERT_EQ(VecSesion[k].Siguiente, k);
        ASSERT_EQ(VecSesion[k].NumPartes, 1);
        ASSERT_EQ(VecSesion[k].NumCadena, Ninguno);
        ASSERT_EQ(VecSesion[k].AulaReasig, Ninguno);
    }
}

TEST_F(ModeloTest, TextosLibresSoloSeVacianSiSePide)
{
    NumTextosLibres = 1;
    VecTextosLibres[0].Posicion = 5;
    InicializarSolucion(0);
    EXPECT_EQ(VecTextosLibres[0].Posicion, 5);
    InicializarSolucion(1);
    for (int k = 0; k < CapTextosLibres; ++k)
        ASSERT_EQ(VecTextosLibres[k].Posicion, -1);
    EXPECT_EQ(NumTextosLibres, 1);
}

TEST_F(ModeloTest, MediasHoras)
{
    NumAsig = 1;
    // NHORAS ends in byte 0xBD; with no solution, HayMediasHoras answers 1 for such a line.
    std::strcpy(VecAsig[0].NHORAS, "2\xBD");
    HaySolucion = false;
    EXPECT_EQ(HayMediasHoras(), 1);

    std::strcpy(VecAsig[0].NHORAS, "2");
    EXPECT_EQ(HayMediasHoras(), 0);
    // With a solution the placed positions decide: session 4 at position 7 gives 2 and at 8 gives
    // 0, and a free text at position 3 gives 3 even in the last slot, 2999.
    HaySolucion = true;
    UltimaSesion = 4;
    VecSesion[4].Posicion = 7;
    EXPECT_EQ(HayMediasHoras(), 2);
    VecSesion[4].Posicion = 8;
    EXPECT_EQ(HayMediasHoras(), 0);
    VecTextosLibres[2999].Posicion = 3;
    EXPECT_EQ(HayMediasHoras(), 3);
    // HaySolucion is a global, so it is set back to false for later tests.
    HaySolucion = false;
}

TEST(ModeloMemoria, LiberarDosVecesNoFalla)
{
    ASSERT_EQ(ReservarMemoria(), 1);
    ASSERT_EQ(ReservarDatosAsig(), 1);
    // A connection's member list taken from new[] is left for LiberarMemoria to release.
    VecConex[3].Lineas = new std::int32_t[MaxMiembrosConex]();
    LiberarMemoria();
    // The second call must find nothing left to release and leave the pointers null.
    LiberarMemoria();
    EXPECT_EQ(VecAsig, nullptr);
    EXPECT_EQ(VecConex, nullptr);
    EXPECT_EQ(PtrSesion(0), nullptr);
}
