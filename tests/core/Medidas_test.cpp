/*
 * Tests the measures computed over a timetable: day bands from the cuts, and gaps plus forbidden
 * or unwanted cells in a teacher's week. It also covers class hours per group, teacher and room,
 * weighted group loads, and the interval, band and count condition checks. MedidasTest recomputes
 * the bands from the global Cortes at setup and restores Cortes, NumHoras and the bands at
 * teardown, because every measure reads those globals. The parameterised suites fill cells,
 * preferences and a conditions code case by case. HorasClaseTest builds lines and connection grids
 * by hand, and several tests check that the all-at-once functions agree with the one-at-a-time
 * ones.
 */
#include "core/Medidas.h"

#include "HorarioPrueba.h"
#include "core/Cadena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Builds a four-character condition entry: day, kind, then each bound as '0' plus the number, so
// bounds past 9 run into the characters after the digits; Entrada('@', 'I', 16, 20) gives "@I@D".
std::string Entrada(char dia, char clase, int desde, int hasta)
{
    return {dia, clase, static_cast<char>('0' + desde), static_cast<char>('0' + hasta)};
}

void EscribirCodigo(char* codigo, const std::vector<std::string>& entradas)
{
    // Clears the whole LongCondiciones area first so that no entry from an earlier case survives,
    // then places entry k at byte 4k.
    std::memset(codigo, 0, LongCondiciones);
    for (std::size_t k = 0; k < entradas.size(); ++k)
        std::memcpy(codigo + 4 * k, entradas[k].data(), 4);
}

class MedidasTest : public HorarioPrueba
{
protected:
    void SetUp() override
    {
        HorarioPrueba::SetUp();
        // The bands come from the fixture's cuts before any test body runs, so tests that leave
        // Cortes alone still see valid bands.
        CalcularBloques();
    }
    void TearDown() override
    {
        // Cortes, NumHoras and the bands are globals shared by every test, so they are put back to
        // no cuts, 6 hours and the matching bands before the base teardown.
        for (int& corte : Cortes)
            corte = 0;
        NumHoras = 6;
        CalcularBloques();
        HorarioPrueba::TearDown();
    }
};

TEST_F(MedidasTest, CalcularBloquesDesdeLosCortes)
{
    Cortes[0] = 2;
    Cortes[1] = 4;
    CalcularBloques();

    // With 6 hours, cuts at hours 2 and 4 give three bands whose limits are 0, 4, 8 and 12, that
    // is, twice each cut and twice NumHoras, closed by -1.
    EXPECT_EQ(NumBloques, 3);
    EXPECT_EQ((std::vector<int>(LimitesBloques, LimitesBloques + 5)),
              (std::vector<int>{0, 4, 8, 12, -1}));
}

struct CasoHuecos
{
    const char* nombre;
    std::vector<int> cortes;
    std::vector<int> ocupadas; // cells of the teacher's week
    std::vector<std::pair<int, char>> preferencias;
    std::vector<std::string> condiciones;
    int huecos;
    int prohibidas;
    int nodeseadas;
};

class ContarHuecosTest : public MedidasTest, public ::testing::WithParamInterface<CasoHuecos>
{};

TEST_P(ContarHuecosTest, Mide)
{
    const CasoHuecos& caso = GetParam();
    for (std::size_t k = 0; k < caso.cortes.size(); ++k)
        Cortes[k] = caso.cortes[k];
    Profesor(1);
    for (int c : caso.ocupadas)
        VecProf[1].Celdas[c] = 7;
    for (auto [c, codigo] : caso.preferencias)
        VecProf[1].Preferencias[c] = codigo;
    EscribirCodigo(VecProf[1].Condiciones, caso.condiciones);

    // The outputs start at -1, so a case passes only if ContarHuecos writes each count.
    int huecos = -1, prohibidas = -1, nodeseadas = -1;
    ContarHuecos(VecProf, 1, &huecos, &prohibidas, &nodeseadas);

    EXPECT_EQ(huecos, caso.huecos);
    EXPECT_EQ(prohibidas, caso.prohibidas);
    EXPECT_EQ(nodeseadas, caso.nodeseadas);
}

// With 6 hours a day spans 12 cells. In SinCortes, cells 0 and 5 leave the four gaps 1 to 4, but a
// cut at hour 2 (cell 4) puts them in different bands. Cells 11 and 12 fall on different days. In
// VariosDias, cells 1 and 3 leave one gap and cells 25 and 30, on day 2, leave four. The "@z56"
// entry reaches cell 5 on days 0 and 1 (cells 5 and 17).
INSTANTIATE_TEST_SUITE_P(
    Horarios, ContarHuecosTest,
    ::testing::Values(
        CasoHuecos{"SinCortes", {}, {0, 5}, {}, {}, 4, 0, 0},
        CasoHuecos{"CorteEntreLasDos", {2}, {0, 5}, {}, {}, 0, 0, 0},
        CasoHuecos{"HuecosEnCadaBanda", {3}, {0, 3, 6, 9}, {}, {}, 4, 0, 0},
        CasoHuecos{"CadaDiaAparte", {}, {11, 12}, {}, {}, 0, 0, 0},
        CasoHuecos{"VariosDias", {}, {1, 3, 25, 30}, {}, {}, 1 + 4, 0, 0},
        CasoHuecos{"Preferencias", {}, {0, 5, 6}, {{0, 'x'}, {5, 'p'}, {7, 'z'}}, {}, 4, 1, 2},
        CasoHuecos{"Condiciones", {}, {5, 17}, {}, {Entrada('@', 'z', 5, 6)}, 0, 2, 2},
        CasoHuecos{"CondicionConDiaFuera", {}, {5}, {}, {Entrada('F', 'z', 0, 12)}, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(MedidasTest, ContarHuecosFueraDeRangoDaCeros)
{
    int huecos = -1, prohibidas = -1, nodeseadas = -1;
    // CapProf is one past the last teacher slot, -1 lies below the first, and an array that is
    // none of the model's entity arrays also gives zeros; the null pointers show that the last two
    // counts are optional.
    ContarHuecos(VecProf, CapProf, &huecos, &prohibidas, &nodeseadas);
    EXPECT_EQ(huecos + prohibidas + nodeseadas, 0);
    huecos = -1;
    ContarHuecos(VecGrup, -1, &huecos, nullptr, nullptr);
    EXPECT_EQ(huecos, 0);
    RegEntidad ajena[1] = {};
    huecos = -1;
    ContarHuecos(ajena, 0, &huecos, nullptr, nullptr);
    EXPECT_EQ(huecos, 0);
}

// Lines of group 0 and 1 and a hand-built grid of connection 4.
class HorasClaseTest : public MedidasTest
{
protected:
    void SetUp() override
    {
        MedidasTest::SetUp();
        Grupo(0, "1A");
        Grupo(1, "1B");
        Grupo(2, "1C");
        // Group 2 alone has level ESO and course 1, the keys that the subjects-of-teachers rows
        // use.
        CopiarTexto(VecGrup[2].NIVEL, "ESO");
        CopiarTexto(VecGrup[2].CURSO, "1");
        Profesor(0, "ANA");
        Profesor(1, "LUIS");
        // There is one subject name, with weight 3; every line points at it through IdxNomAsg 0
        // unless changed.
        NumNomAsg = 1;
        VecNomAsg[0].Id = 0;
        VecNomAsg[0].POND = 3;
    }

    // Fills line k with group g, teacher t, subject name 0, the hours and the session texts, and
    // sets conexion as NCON (Ninguno by default). NumAsig only grows, so lines may be set in any
    // order.
    static void Linea(int k, int g, int t, const char* horas, const char* sesi = "",
                      const char* sesicon = "", int conexion = Ninguno)
    {
        RegAsig& l = VecAsig[k];
        l.Id = k;
        l.IdxGrup = g;
        l.IdxProf = t;
        l.IdxNomAsg = 0;
        l.NCON = static_cast<std::int16_t>(conexion);
        CopiarTexto(l.NHORAS, horas);
        CopiarTexto(l.SESI, sesi);
        CopiarTexto(l.SESICON, sesicon);
        if (NumAsig < k + 1)
            NumAsig = k + 1;
    }

    // A grid of two rows and three columns; cells given as (row, column, line).
    static void Rejilla(int conexion, std::initializer_list<std::tuple<int, int, int>> celdas)
    {
        RegConex& conex = VecConex[conexion];
        conex.NumFilas = 2;
        conex.NumColumnas = 3;
        // The grid holds one row more than NumFilas plus one spare cell, so 2 rows by 3 columns
        // reserve 3 × 3 + 1 = 10 cells, each first set to an empty cell with Asig Ninguno.
        conex.Rejilla = new RegCeldaConex[(conex.NumFilas + 1) * conex.NumColumnas + 1];
        for (int k = 0; k < (conex.NumFilas + 1) * conex.NumColumnas + 1; ++k)
            conex.Rejilla[k] = {Ninguno, 255, 65535, 65535, 0, Ninguno, -1, -1};
        for (auto [fila, columna, linea] : celdas) {
            // Listed cells are found through PtrCeldaConex and get the line and a duration of 2.
            RegCeldaConex* c = PtrCeldaConex(conexion, fila, columna);
            c->Asig = linea;
            c->Duracion = 2;
        }
    }
};

TEST_F(HorasClaseTest, CuentaLineasYRejillaUnaVez)
{
    Linea(0, 0, 0, "3");
    Linea(1, 0, 1, "3", "21", "2", 4);
    Linea(2, 1, 1, "2", "2", "2", 4);
    Linea(3, 0, 1, "1", "1", "1", 4); // a second line of group 0 in the same grid
    Rejilla(4, {{0, 0, 1}, {0, 1, 1}, {1, 1, 2}, {1, 2, 2}});

    EXPECT_EQ(HorasClaseGrupo(0), 6 + 2 + 4);
    EXPECT_EQ(HorasClaseGrupo(1), 4);
    EXPECT_EQ(HorasClaseEntidad(TipoGrupo, 0), 12);
    EXPECT_EQ(HorasClaseEntidad(TipoProf, 0), 6);
    EXPECT_EQ(HorasClaseEntidad(TipoProf, 1), 2 + 6);
    EXPECT_EQ(HorasClaseEntidad(TipoAula, 0), 0);
    // Kind 0 is unknown, and the indexes -1 and CapGrup lie outside the groups, so each of these
    // answers 0.
    EXPECT_EQ(HorasClaseEntidad(0, 0), 0);
    EXPECT_EQ(HorasClaseEntidad(TipoGrupo, -1), 0);
    EXPECT_EQ(HorasClaseEntidad(TipoGrupo, CapGrup), 0);
}

TEST_F(HorasClaseTest, ConexionSinRejillaCuentaComoVacia)
{
    Linea(0, 0, 0, "3", "21", "2", 9);
    VecAsig[1] = VecAsig[0];
    VecAsig[1].Id = 1;
    VecAsig[1].NCON = Ninguno;
    VecAsig[1].NCONFLEX = 2000; // out of range: as without connection
    NumAsig = 2;

    EXPECT_EQ(HorasClaseGrupo(0), 2 + 6);
}

TEST_F(HorasClaseTest, ProfesorConGruposDeAsignaturasDeProfesores)
{
    // A line with teacher "*" and no teacher index stands for subject FIS of group 1C;
    // HorasAsigGrupo finds it through the group's level and course.
    Linea(0, 2, Indeterminado, "2");
    CopiarTexto(VecAsig[0].PROF, "*");
    CopiarTexto(VecAsig[0].ASIG, "FIS");
    CopiarTexto(VecAsig[0].GRUP, "1C");
    RegAsigProf& fila = VecAsigProf[0];
    fila.Id = 0;
    CopiarTexto(fila.ASIG, "FIS");
    CopiarTexto(fila.NIVEL, "ESO");
    CopiarTexto(fila.CURSO, "1");
    CopiarTexto(fila.PR[3], "ANA");
    // Teacher slot 3 of the row names ANA with 2 groups, so teacher 0 (ANA) gets 2 × 4 = 8, while
    // LUIS appears in no row.
    fila.NGR[3] = 2;
    NumAsigProf = 1;

    EXPECT_EQ(HorasAsigGrupo("FIS", "ESO", "1"), 4);
    EXPECT_EQ(HorasAsigGrupo("FIS", "ESO", "2"), 0);
    EXPECT_EQ(HorasAsigGrupo("MAT", "ESO", "1"), 0);
    EXPECT_EQ(HorasClaseProf(0), 8);
    EXPECT_EQ(HorasClaseProf(1), 0);
}

// All the entities at once answer what each answers alone: lines of two
// grids, a flexible connection, a teacher's subjects-of-teachers rows (one
// row naming it twice, another teacher with the same abbreviation), a count
// past the capacity and an unknown kind.
TEST_F(HorasClaseTest, TodasALaVezComoUnaAUna)
{
    Linea(0, 0, 0, "3");
    Linea(1, 0, 1, "3", "21", "2", 4);
    Linea(2, 1, 1, "2", "2", "2", 4);
    Linea(3, 0, 1, "1", "1", "1", 4);
    Linea(4, 1, 0, "2", "2", "", 5);
    Linea(5, 2, Indeterminado, "2");
    VecAsig[5].NCONFLEX = 5;
    Rejilla(4, {{0, 0, 1}, {0, 1, 1}, {1, 1, 2}, {1, 2, 2}});
    Rejilla(5, {{0, 0, 4}, {1, 2, 5}});
    CopiarTexto(VecAsig[5].PROF, "*");
    CopiarTexto(VecAsig[5].ASIG, "FIS");
    CopiarTexto(VecAsig[5].GRUP, "1C");
    // Teacher 2 also has the abbreviation ANA but no lines, so only the rows count for it.
    Profesor(2, "ANA");
    for (int r = 0; r < 2; ++r) {
        RegAsigProf& fila = VecAsigProf[r];
        fila.Id = r;
        CopiarTexto(fila.ASIG, "FIS");
        CopiarTexto(fila.NIVEL, "ESO");
        CopiarTexto(fila.CURSO, "1");
        CopiarTexto(fila.PR[r], "ANA");
        CopiarTexto(fila.PR[3], r == 0 ? "ANA" : "LUIS");
        fila.NGR[r] = 1;
        fila.NGR[3] = 2;
    }
    NumAsigProf = 2;

    // Counts 0, 3 and CapGrup + 2 check an empty result and sizes past the capacity, where the
    // extra entries are compared with the single answers too.
    for (int tipo : {TipoGrupo, TipoProf, TipoAula, 0})
        for (int cuenta : {0, 3, CapGrup + 2}) {
            const std::vector<int> todas = HorasClaseEntidades(tipo, cuenta);
            ASSERT_EQ(todas.size(), static_cast<std::size_t>(cuenta));
            for (int i = 0; i < cuenta; ++i)
                EXPECT_EQ(todas[static_cast<std::size_t>(i)], HorasClaseEntidad(tipo, i))
                    << tipo << " " << i;
        }
    EXPECT_EQ(HorasClaseEntidades(TipoProf, 3)[2], 4 + 2 * 4 + 4); // rows only
}

TEST_F(HorasClaseTest, CargaPonderada)
{
    Linea(0, 0, 0, "10");
    Linea(1, 0, 0, "10");
    Linea(2, 0, 0, "10", "", "", 7);
    Linea(3, 0, 1, "10", "", "", 7); // same connection: counted once
    Linea(4, 0, 0, "9");
    VecAsig[4].IdxNomAsg = 1; // past the subject names in use
    Linea(5, 1, 0, "9");

    EXPECT_EQ(CargaPonderadaGrupo(0, 60), 4);
    EXPECT_EQ(CargaPonderadaGrupo(0, 0), 1);
    EXPECT_EQ(CargaPonderadaGrupo(0, 1000), 1);
    EXPECT_EQ(CargaPonderadaGrupo(1, 18), 4);
}

// All the groups at once weigh what each weighs alone: a connection shared
// by two groups counts once for each, a group without lines, no hours.
TEST_F(HorasClaseTest, CargasPonderadasComoUnaAUna)
{
    Linea(0, 0, 0, "10");
    Linea(1, 1, 0, "6", "", "", 7);
    Linea(2, 0, 1, "10", "", "", 7);
    Linea(3, 0, 1, "8", "", "", 7);
    Linea(4, 1, 0, "9");
    VecAsig[4].IdxNomAsg = 1; // past the subject names in use
    Linea(5, 2, 0, "4", "", "", 3);
    Linea(6, 1, 1, "5", "", "", 3);

    // Holds one hour figure per group, indexed by group, so at most 4 groups can be asked for;
    // group 3 has no lines.
    const std::int32_t horas[] = {60, 0, 7, 12};
    for (int grupos : {0, 2, 4}) {
        const std::vector<int> cargas = CargasPonderadasGrupos(horas, grupos);
        ASSERT_EQ(cargas.size(), static_cast<std::size_t>(grupos));
        for (int g = 0; g < grupos; ++g)
            EXPECT_EQ(cargas[static_cast<std::size_t>(g)], CargaPonderadaGrupo(g, horas[g])) << g;
    }
}

// The teachers' subjects-of-teachers rows measured all at once take the
// first group in order of the level and course with a line of the subject,
// and its first such line, as HorasAsigGrupo does.
TEST_F(HorasClaseTest, FilasDeProfesoresComoHorasAsigGrupo)
{
    // Group 1 joins group 2 at level ESO, course 1, while group 0 stays without a level.
    for (int g : {1, 2}) {
        CopiarTexto(VecGrup[g].NIVEL, "ESO");
        CopiarTexto(VecGrup[g].CURSO, "1");
    }
    // Helper for a line with no teacher index, marked "*" and naming its group and subject by
    // text.
    auto sinProfesor = [](int k, int g, const char* grupo, const char* asignatura,
                          const char* horas) {
        Linea(k, g, Indeterminado, horas);
        CopiarTexto(VecAsig[k].PROF, "*");
        CopiarTexto(VecAsig[k].ASIG, asignatura);
        CopiarTexto(VecAsig[k].GRUP, grupo);
    };
    sinProfesor(0, 2, "1C", "FIS", "4");
    sinProfesor(1, 1, "1B", "FIS", "2");
    sinProfesor(2, 1, "1B", "FIS", "6"); // a later line of the same group
    sinProfesor(3, 0, "1A", "QUI", "3"); // a group of no level
    sinProfesor(4, 2, "1C", "QUI", "5");
    Linea(5, 1, 0, "7");
    CopiarTexto(VecAsig[5].PROF, "ANA"); // a line with its teacher
    CopiarTexto(VecAsig[5].ASIG, "MAT");
    CopiarTexto(VecAsig[5].GRUP, "1B");
    VecAsig[6] = VecAsig[1];
    VecAsig[6].Id = Ninguno; // not in use
    CopiarTexto(VecAsig[6].NHORAS, "9");
    NumAsig = 7;
    // Rows 0 to 3 name FIS, QUI, MAT and an empty subject; in slot r % ProfesPorAsigProf each
    // names ANA or LUIS in turn, with r + 1 groups.
    const char* asignaturas[] = {"FIS", "QUI", "MAT", ""};
    for (int r = 0; r < 4; ++r) {
        RegAsigProf& fila = VecAsigProf[r];
        fila.Id = r;
        CopiarTexto(fila.ASIG, asignaturas[r]);
        CopiarTexto(fila.NIVEL, "ESO");
        CopiarTexto(fila.CURSO, "1");
        CopiarTexto(fila.PR[r % ProfesPorAsigProf], r % 2 ? "LUIS" : "ANA");
        fila.NGR[r % ProfesPorAsigProf] = r + 1;
    }
    NumAsigProf = 4;

    EXPECT_EQ(HorasAsigGrupo("FIS", "ESO", "1"), 4); // group 1B's first line
    // QUI is worth 10: group 0 has no level, so group 2's "5" is used.
    EXPECT_EQ(HorasAsigGrupo("QUI", "ESO", "1"), 10);
    const std::vector<int> todas = HorasClaseEntidades(TipoProf, 2);
    for (int t = 0; t < 2; ++t)
        EXPECT_EQ(todas[static_cast<std::size_t>(t)], HorasClaseEntidad(TipoProf, t)) << t;
}

struct CasoCondicion
{
    const char* nombre;
    int horas;
    std::vector<int> cortes;
    std::vector<std::string> codigo;
    std::vector<int> ocupadas;
    int posicion;
    char umbral;
    int esperado;
};

class CumpleCondIntervaloTest : public MedidasTest,
                                public ::testing::WithParamInterface<CasoCondicion>
{};

TEST_P(CumpleCondIntervaloTest, Responde)
{
    const CasoCondicion& caso = GetParam();
    NumHoras = caso.horas;
    for (std::size_t k = 0; k < caso.cortes.size(); ++k)
        Cortes[k] = caso.cortes[k];
    CalcularBloques();
    std::int32_t celdas[MaxCeldas];
    // Free cells hold -1 and occupied ones hold 3.
    std::fill(celdas, celdas + MaxCeldas, -1);
    for (int c : caso.ocupadas)
        celdas[c] = 3;
    // One byte past LongCondiciones keeps the code terminated even when every entry slot is used.
    char codigo[LongCondiciones + 1] = {};
    EscribirCodigo(codigo, caso.codigo);

    EXPECT_EQ(CumpleCondIntervalo(celdas, codigo, caso.posicion, caso.umbral), caso.esperado);
}

const std::vector<std::string> IntervaloDiario = {Entrada('@', 'I', 16, 20),
                                                  Entrada('@', 'i', 20, 24)};
const std::vector<std::string> IntervaloLunesMartes = {Entrada('A', 'I', 16, 20),
                                                       Entrada('B', 'i', 20, 24)};
const std::vector<std::string> DosDiasLibres = {Entrada('2', 'x', 0, 4)};

// With 12 hours a day spans 24 cells. Position 21 lies in the second range of IntervaloDiario, so
// an occupied cell 16 on the same day gives 2, while cell 40, on the next day, gives 0. With a cut
// at hour 3, "@B2@" gives 1 when occupied cell 1 shares a band with position 2, and 2 for position
// 7 in the other band. DosDiasLibres ("2x04") gives 1 with three days holding something under
// threshold 'p', but 0 under 'z' or for a negative position. A day byte above 127 gives 0.
INSTANTIATE_TEST_SUITE_P(
    Condiciones, CumpleCondIntervaloTest,
    ::testing::Values(
        CasoCondicion{"SinCodigo", 6, {}, {}, {0}, 0, 'p', 0},
        CasoCondicion{"IntervaloPrimeroOcupado", 12, {}, IntervaloDiario, {16}, 21, 'p', 2},
        CasoCondicion{"IntervaloPrimeroLibre", 12, {}, IntervaloDiario, {}, 21, 'p', 0},
        CasoCondicion{"IntervaloOtroDia", 12, {}, IntervaloDiario, {24 + 16}, 21, 'p', 0},
        CasoCondicion{"IntervaloMismoRango", 12, {}, IntervaloDiario, {21}, 22, 'p', 0},
        CasoCondicion{"IntervaloNombrado", 12, {}, IntervaloLunesMartes, {16}, 24 + 21, 'p', 2},
        CasoCondicion{"IntervaloNombradoOtroDia", 12, {}, IntervaloLunesMartes, {16}, 48 + 21, 'p',
                      0},
        CasoCondicion{"IntervaloSinSegunda", 12, {}, {Entrada('@', 'I', 16, 20)}, {16}, 21, 'p',
                      0},
        CasoCondicion{"BandaOcupadaPosicionEnElla", 6, {3}, {"@B2@"}, {1}, 2, 'p', 1},
        CasoCondicion{"BandaOcupadaPosicionEnLaOtra", 6, {3}, {"@B2@"}, {1}, 7, 'p', 2},
        CasoCondicion{"BandaDeOtroDia", 6, {3}, {"BB2@"}, {1}, 2, 'p', 0},
        CasoCondicion{"BandaDeEseDia", 6, {3}, {"AB2@"}, {1}, 2, 'p', 1},
        CasoCondicion{"BandaPorEncimaDeLasBandas", 6, {3}, {"@B7@"}, {1}, 7, 'p', 1},
        CasoCondicion{"CuentaFalta", 6, {}, DosDiasLibres, {0, 12, 24}, 36, 'p', 1},
        CasoCondicion{"CuentaBasta", 6, {}, DosDiasLibres, {0, 12}, 36, 'p', 0},
        CasoCondicion{"CuentaBajoElUmbral", 6, {}, DosDiasLibres, {0, 12, 24}, 36, 'z', 0},
        CasoCondicion{"PosicionNegativa", 6, {}, DosDiasLibres, {0, 12, 24}, -1, 'p', 0},
        CasoCondicion{"PosicionTrasLaSemana", 6, {}, DosDiasLibres, {0, 12, 24, 36}, 10000, 'p',
                      1},
        CasoCondicion{"DiaByteAlto", 6, {3}, {std::string{'\xC3', 'B', '2', '@'}}, {1}, 2, 'p',
                      0}),
    [](const auto& info) { return std::string(info.param.nombre); });

class CumpleCondSesionesTest : public MedidasTest,
                               public ::testing::WithParamInterface<CasoCondicion>
{};

TEST_P(CumpleCondSesionesTest, Mide)
{
    const CasoCondicion& caso = GetParam();
    NumHoras = caso.horas;
    for (std::size_t k = 0; k < caso.cortes.size(); ++k)
        Cortes[k] = caso.cortes[k];
    CalcularBloques();
    std::int32_t celdas[MaxCeldas];
    // This check takes free cells as -2 and occupied ones as 0.
    std::fill(celdas, celdas + MaxCeldas, -2);
    for (int c : caso.ocupadas)
        celdas[c] = 0;
    char codigo[LongCondiciones + 1] = {};
    EscribirCodigo(codigo, caso.codigo);

    EXPECT_EQ(CumpleCondSesiones(celdas, codigo), caso.esperado);
}

// Results add up per entry: in Suma the band entry adds 2 and "5x02" adds 2. HolguraNoBajaDeCero
// shows that the result stays at 0 rather than going negative, and a day byte above 127 gives 0.
INSTANTIATE_TEST_SUITE_P(
    Condiciones, CumpleCondSesionesTest,
    ::testing::Values(
        CasoCondicion{"SinCodigo", 6, {}, {}, {0}, 0, 0, 0},
        CasoCondicion{"CuentaCumplida", 6, {}, {Entrada('3', 'x', 0, 4)}, {0, 12}, 0, 0, 0},
        CasoCondicion{"CuentaFaltaUno", 6, {}, {Entrada('3', 'x', 0, 4)}, {0, 12, 24}, 0, 0, 1},
        CasoCondicion{"IntervaloDiario", 12, {}, IntervaloDiario, {16, 24 + 17, 20}, 0, 0, 3},
        CasoCondicion{"IntervaloNombrado", 12, {}, IntervaloLunesMartes, {16, 20, 24 + 20}, 0, 0,
                      2},
        CasoCondicion{"BandaUnDia", 6, {3}, {"@B2@"}, {1}, 0, 0, 1},
        CasoCondicion{"BandaDiaNombrado", 6, {3}, {"BB2@"}, {1, 12, 18}, 0, 0, 2},
        CasoCondicion{"HolguraNoBajaDeCero", 6, {3}, {"@B1@"}, {1}, 0, 0, 0},
        CasoCondicion{"Suma", 6, {3}, {"@B2@", Entrada('5', 'x', 0, 2)}, {1, 13}, 0, 0, 2 + 2},
        CasoCondicion{"DiaByteAlto", 6, {3}, {std::string{'\xC3', 'B', '2', '@'}}, {1}, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
