#include "engine/Choques.h"

#include "BusquedaPrueba.h"

#include "engine/Anillos.h"
#include "core/CodigoPagina.h"
#include "core/Texto.h"

#include <functional>
#include <utility>

namespace {

// The school of every case: the line under test (two one-hour sessions of
// MAT to 1A by P1 in A1) and one line for each kind of neighbour.
struct Escuela
{
    int mat, len, ing, fis, patron;
};

struct CasoChoque
{
    const char* nombre;
    std::function<void(const Escuela&)> preparar;
    int p;
    int esperado;
};

class BuscarChoquesTest : public BusquedaPrueba, public ::testing::WithParamInterface<CasoChoque>
{
};

TEST_P(BuscarChoquesTest, Codigo)
{
    const CasoChoque& caso = GetParam();
    Escuela e;
    e.mat = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .sesi = "11"});
    e.len = Anadir({.asig = "LEN", .grup = "1A", .prof = "P2", .aula = "A2"});
    e.ing = Anadir({.asig = "ING", .grup = "1B", .prof = "P1", .aula = "A2"});
    e.fis = Anadir({.asig = "FIS", .grup = "2A", .prof = "P3", .aula = "A1"});
    e.patron = Anadir({.asig = "FIS", .grup = "1B", .prof = "P4", .aula = "A*"});
    Preparar();
    caso.preparar(e);
    int lista[CapListaChoques];
    std::fill(lista, lista + CapListaChoques, -1);
    const int parte =
        caso.esperado == Codigo(Choque::SinAula) ? ParteDeLinea(e.patron) : ParteDeLinea(e.mat);
    EXPECT_EQ(BuscarChoques(anfitrion, busqueda, parte, caso.p, lista, 1), caso.esperado);
}

void Nada(const Escuela&) {}

INSTANTIATE_TEST_SUITE_P(
    Codigos, BuscarChoquesTest,
    ::testing::Values(
        CasoChoque{"Libre", Nada, 0, 0},
        CasoChoque{"GrupoOcupado", [](const Escuela& e) { Poner(ParteDeLinea(e.len), 0); }, 0, 1},
        CasoChoque{"ProfesorOcupado", [](const Escuela& e) { Poner(ParteDeLinea(e.ing), 0); }, 0,
                   1},
        CasoChoque{"AulaOcupada", [](const Escuela& e) { Poner(ParteDeLinea(e.fis), 0); }, 0, 1},
        CasoChoque{"TresEnElCamino",
                   [](const Escuela& e) {
                       Poner(ParteDeLinea(e.len), 0);
                       Poner(ParteDeLinea(e.fis), 0);
                   },
                   0, 2},
        CasoChoque{"Fija",
                   [](const Escuela& e) {
                       Poner(ParteDeLinea(e.len), 0);
                       VecSesion[ParteDeLinea(e.len)].Estado |= EstadoFija;
                   },
                   0, Codigo(Choque::Bloqueada)},
        CasoChoque{"Bloqueada",
                   [](const Escuela& e) {
                       Poner(ParteDeLinea(e.len), 0);
                       BloquearCadena(ParteDeLinea(e.len));
                   },
                   0, Codigo(Choque::Bloqueada)},
        CasoChoque{"PasaDelFinDelDia", Nada, 11, Codigo(Choque::FueraDia)},
        CasoChoque{"CruzaUnCorte", [](const Escuela&) { Cortes[0] = 3; }, 5,
                   Codigo(Choque::FueraDia)},
        CasoChoque{"JuntoAlCorte", [](const Escuela&) { Cortes[0] = 3; }, 4, 0},
        CasoChoque{"MismaAsignaturaMismoDia",
                   [](const Escuela& e) { Poner(ParteDeLinea(e.mat, 1), 8); }, 0, 1},
        CasoChoque{"MismaAsignaturaFijaMismoDia",
                   [](const Escuela& e) {
                       Poner(ParteDeLinea(e.mat, 1), 8);
                       VecSesion[ParteDeLinea(e.mat, 1)].Estado |= EstadoFija;
                   },
                   0, Codigo(Choque::Bloqueada)},
        CasoChoque{"MismaAsignaturaOtroDia",
                   [](const Escuela& e) { Poner(ParteDeLinea(e.mat, 1), 20); }, 0, 0},
        CasoChoque{"GemelaEnLaCelda", [](const Escuela& e) { Poner(ParteDeLinea(e.mat, 1), 0); }, 0,
                   Codigo(Choque::Gemela)},
        CasoChoque{"MaximoDeHorasDelDia",
                   [](const Escuela& e) {
                       VecProf[0].MAXHDIA = 1;
                       Poner(ParteDeLinea(e.ing), 0);
                   },
                   4, Codigo(Choque::MaxHoras)},
        CasoChoque{"MaximoQueLiberaLaSesionEnElCamino",
                   [](const Escuela& e) {
                       VecProf[0].MAXHDIA = 1;
                       Poner(ParteDeLinea(e.ing), 4);
                   },
                   4, 1},
        CasoChoque{"NingunAulaDelPatron",
                   [](const Escuela& e) {
                       Poner(ParteDeLinea(e.len), 0);
                       Poner(ParteDeLinea(e.fis), 0);
                   },
                   0, Codigo(Choque::SinAula)}),
    [](const auto& info) { return std::string(info.param.nombre); });

class ChoquesTest : public BusquedaPrueba
{
};

TEST_F(ChoquesTest, AnadirChoqueUnaVezPorSesionYHastaVeinte)
{
    const int l = Anadir({.sesi = "2"});
    Preparar();
    int lista[CapListaChoques];
    std::fill(lista, lista + CapListaChoques, -1);
    const int cabeza = CabezaCadena(0);
    EXPECT_EQ(AnadirChoque(lista, 1), 1);
    EXPECT_EQ(lista[0], cabeza);
    EXPECT_EQ(AnadirChoque(lista, 0), 0); // the same ring by its other part
    (void)l;
    for (int k = 1; k < CapListaChoques; ++k)
        lista[k] = 5000 + k;
    EXPECT_EQ(AnadirChoque(lista, 2), 0);
}

TEST_F(ChoquesTest, GemelasPorLineaYDuracion)
{
    const int a = Anadir({.asig = "MAT", .sesi = "221"});
    const int b = Anadir({.asig = "LEN", .sesi = "2"});
    Preparar();
    std::vector<int> dos;
    int una = -1;
    for (int j = 0; j <= UltimaSesion; ++j)
        if (VecSesion[j].Asig == a && VecSesion[j].NumParte == 0)
            (VecSesion[j].NumPartes == 2 ? dos.push_back(j) : void(una = j));
    ASSERT_EQ(dos.size(), 2u);
    const int dos1 = dos[0], dos2 = dos[1];
    EXPECT_EQ(SesionesGemelas(dos1, dos2), 1);
    EXPECT_EQ(SesionesGemelas(dos1, una), 0);
    EXPECT_EQ(SesionesGemelas(dos1, ParteDeLinea(b)), 0);
    EXPECT_EQ(SesionesGemelas(-1, dos1), 0);
}

TEST_F(ChoquesTest, EvaluacionFallidaDevuelveLasAulasElegidas)
{
    const int l = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A*"});
    const int otra = Anadir({.asig = "LEN", .grup = "1A", .prof = "P2", .aula = "A1"});
    Preparar();
    int lista[CapListaChoques];
    const int s = ParteDeLinea(l);
    EXPECT_EQ(EvaluarPosicion(anfitrion, busqueda, s, 0, {0, 0, 0, 1}, lista), 0);
    EXPECT_NE(VecSesion[s].AulaAsignada, Ninguno);
    Poner(ParteDeLinea(otra), 2);
    VecSesion[ParteDeLinea(otra)].Estado |= EstadoFija;
    VecSesion[s].AulaAsignada = Ninguno;
    EXPECT_EQ(EvaluarPosicion(anfitrion, busqueda, s, 2, {0, 0, 0, 1}, lista), PosicionImposible);
    EXPECT_EQ(VecSesion[s].AulaAsignada, Ninguno);
    EXPECT_EQ(EvaluarPosicion(anfitrion, busqueda, s, -1, {0, 0, 0, 1}, lista), PosicionImposible);
}

TEST_F(ChoquesTest, CadaPosicionEligeSuAulaDelPatron)
{
    // Cell 0: LEN holds 1A and A2, so MAT is chosen A1 with LEN in the way.
    // Cell 2: FIS holds A1, A2 is free: nothing is in the way there.
    const int l = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A*"});
    const int len = Anadir({.asig = "LEN", .grup = "1A", .prof = "P2", .aula = "A2"});
    const int fis = Anadir({.asig = "FIS", .grup = "2A", .prof = "P3", .aula = "A1"});
    Preparar();
    Poner(ParteDeLinea(len), 0);
    Poner(ParteDeLinea(fis), 2);
    int lista[CapListaChoques];
    const int s = ParteDeLinea(l);
    ASSERT_EQ(EvaluarPosicion(anfitrion, busqueda, s, 0, {0, 0, 0, 1}, lista), 1);
    EXPECT_EQ(VecSesion[s].AulaAsignada, 0);
    EXPECT_EQ(EvaluarPosicion(anfitrion, busqueda, s, 2, {0, 0, 0, 1}, lista), 0);
    EXPECT_EQ(VecSesion[s].AulaAsignada, 1);
}

// A part of an undetermined teacher that reaches the clash test with no
// teacher chosen gets one there, and the choice is written as an incidence
// that asks the user to check it, once for its line.
TEST_F(ChoquesTest, ProfesorElegidoEnLaBusquedaSeAnota)
{
    CopiarTexto(VecGrup[0].NIVEL, "ESO");
    CopiarTexto(VecGrup[0].CURSO, "1");
    const int l = Anadir({.asig = "MAT", .grup = "1A", .prof = "*", .aula = "A1", .sesi = "11"});
    RegAsigProf& fila = VecAsigProf[0];
    fila.Id = 0;
    fila.IdxNomAsg = VecAsig[l].IdxNomAsg;
    CopiarTexto(fila.ASIG, "MAT");
    CopiarTexto(fila.NIVEL, "ESO");
    CopiarTexto(fila.CURSO, "1");
    for (int c = 0; c < ProfesPorAsigProf; ++c)
        fila.Prof[c] = Ninguno;
    fila.Prof[0] = 1;
    CopiarTexto(fila.PR[0], "P2");
    fila.NGR[0] = 1;
    NumAsigProf = 1;
    Preparar();
    int lista[CapListaChoques];
    const int s = ParteDeLinea(l);
    // As the numbering gives each part of the line its row.
    for (int k = 0; k < 2; ++k)
        VecSesion[ParteDeLinea(l, k)].AsigProf = 0;
    ASSERT_EQ(VecSesion[s].ProfAsignado, Ninguno);
    EXPECT_EQ(EvaluarPosicion(anfitrion, busqueda, s, 0, {0, 0, 0, 1}, lista), 0);
    EXPECT_EQ(VecSesion[s].ProfAsignado, 1);
    ASSERT_EQ(anfitrion.Incidencias.size(), 1u);
    EXPECT_EQ(anfitrion.Incidencias[0].rfind(
                  Utf8AAnsi("Compruebe en la solución si el profesor de la asignatura "), 0),
              0u);
}

TEST_F(ChoquesTest, AulaDelPatronMenosCargada)
{
    const int l = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A*"});
    const int otra = Anadir({.asig = "LEN", .grup = "1B", .prof = "P2", .aula = "A1"});
    Preparar();
    Poner(ParteDeLinea(otra), 20); // A1 carries load, A2 none
    int lista[CapListaChoques];
    const int s = ParteDeLinea(l);
    EXPECT_EQ(EvaluarPosicion(anfitrion, busqueda, s, 0, {0, 0, 0, 1}, lista), 0);
    EXPECT_EQ(VecSesion[s].AulaAsignada, 1);
}

// The room a pattern gives 25 pupils among A1, A2 and A3 (A1 carries a
// session): the fewest spare places first, then the least load, the later
// room among equals; none when no room has places enough.
struct CasoAulaPatron
{
    const char* nombre;
    int maximos[3];
    int esperada; // room index, or -1 for none
};

class AulaPatronTest : public BusquedaPrueba, public ::testing::WithParamInterface<CasoAulaPatron>
{
};

TEST_P(AulaPatronTest, Elegida)
{
    const CasoAulaPatron& caso = GetParam();
    Entidad(VecAula, NumAula, "A3");
    const int l = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A*"});
    VecAsig[l].NALUM = 25;
    const int otra = Anadir({.asig = "LEN", .grup = "1B", .prof = "P2", .aula = "A1"});
    for (int a = 0; a < 3; ++a)
        VecAula[a].MAXALUM = caso.maximos[a];
    Preparar();
    Poner(ParteDeLinea(otra), 20);
    int lista[CapListaChoques];
    const int s = ParteDeLinea(l);
    if (caso.esperada < 0) {
        EXPECT_EQ(EvaluarPosicion(anfitrion, busqueda, s, 0, {0, 0, 0, 1}, lista),
                  PosicionImposible);
        EXPECT_EQ(VecSesion[s].AulaAsignada, Ninguno);
    } else {
        EXPECT_EQ(EvaluarPosicion(anfitrion, busqueda, s, 0, {0, 0, 0, 1}, lista), 0);
        EXPECT_EQ(VecSesion[s].AulaAsignada, caso.esperada);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AulaPatronTest,
    ::testing::Values(CasoAulaPatron{"SinMaximoLaUltimaMenosCargada", {0, 0, 0}, 2},
                      CasoAulaPatron{"MismoMaximoLaUltimaMenosCargada", {30, 30, 30}, 2},
                      CasoAulaPatron{"MismoMaximoSinPlazas", {20, 20, 20}, -1},
                      CasoAulaPatron{"MenosPlazasLibresAntesQueCarga", {40, 30, 35}, 1},
                      CasoAulaPatron{"IgualesPlazasLaMenosCargada", {30, 40, 30}, 2},
                      CasoAulaPatron{"MaximosDistintosSinPlazas", {20, 24, 10}, -1},
                      CasoAulaPatron{"SinMaximoCuentaComoSinLimite", {0, 30, 30}, 2}),
    [](const ::testing::TestParamInfo<CasoAulaPatron>& i) { return std::string(i.param.nombre); });

TEST_F(ChoquesTest, TextoSesionColumnasFijas)
{
    Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .sesi = "2"});
    Preparar();
    char texto[32];
    // Either part of the session of two hours tells the session's length.
    for (int parte : {0, 1}) {
        TextoSesion(parte, texto);
        EXPECT_EQ(std::string(texto), "MAT  1A   P1   A1   2.0        ") << parte;
    }
    TextoSesion(-1, texto);
    EXPECT_EQ(std::string(texto), "");
}

} // namespace

namespace {

TEST_F(ChoquesTest, LosAlumnosDeUnaSesionLargaCuentanUnaVez)
{
    // 25 pupils for two hours fit a room of 30.
    const int l = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A*", .sesi = "2"});
    VecAsig[l].NALUM = 25;
    VecAula[0].MAXALUM = VecAula[1].MAXALUM = 30;
    Preparar();
    int lista[CapListaChoques];
    const int s = CabezaCadena(ParteDeLinea(l));
    EXPECT_EQ(EvaluarPosicion(anfitrion, busqueda, s, 0, {0, 0, 0, 1}, lista), 0);
    EXPECT_NE(VecSesion[s].AulaAsignada, Ninguno);
    // 35 pupils fit neither.
    for (int k = 0; k <= UltimaSesion; ++k)
        VecSesion[k].NAlum = 35;
    VecSesion[s].AulaAsignada = Ninguno;
    EXPECT_EQ(EvaluarPosicion(anfitrion, busqueda, s, 0, {0, 0, 0, 1}, lista), PosicionImposible);
}

} // namespace

namespace {

// ---- The clash list of an evaluation ----

// A four-hour MAT session of 1A, P1 and A1 evaluated at the week's first
// cell with other sessions in its way: the list the evaluation builds is
// the one BuscarChoques builds part after part with AnadirChoque, down to a
// ring seen again past the first ten entries.
struct EnElCamino
{
    Linea linea;
    std::vector<int> posiciones; // of its sessions, one a session
};

struct CasoLista
{
    const char* nombre;
    std::vector<EnElCamino> otras;
    int entradas;
};

class ListaEvaluacionTest : public BusquedaPrueba, public ::testing::WithParamInterface<CasoLista>
{
};

TEST_P(ListaEvaluacionTest, IgualQueParteAParte)
{
    const CasoLista& caso = GetParam();
    const int mat = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .sesi = "4"});
    std::vector<int> lineas;
    for (const EnElCamino& o : caso.otras)
        lineas.push_back(Anadir(o.linea));
    Preparar();
    for (std::size_t k = 0; k < caso.otras.size(); ++k) {
        int parte = 0;
        for (int p : caso.otras[k].posiciones) {
            const int q = ParteDeLinea(lineas[k], parte);
            Poner(q, p);
            parte += TamanoAnillo(q);
        }
    }
    const int s = CabezaCadena(ParteDeLinea(mat));

    int esperada[CapListaChoques];
    std::fill(esperada, esperada + CapListaChoques, -1);
    int r = 0;
    RecorrerAnillo(s, [&](int j, const RegSesion&) {
        r = BuscarChoques(anfitrion, busqueda, j, 0, esperada, 0);
        return r < 10;
    });
    ASSERT_EQ(r, caso.entradas);

    int lista[CapListaChoques];
    const int evaluada = EvaluarPosicion(anfitrion, busqueda, s, 0, {}, lista);
    EXPECT_EQ(evaluada, r < 10 ? r : PosicionImposible);
    EXPECT_EQ(std::vector<int>(lista, lista + CapListaChoques),
              std::vector<int>(esperada, esperada + CapListaChoques));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ListaEvaluacionTest,
    ::testing::Values(
        CasoLista{"Libre", {}, 0},
        CasoLista{"LargaEnGrupoYProfesorUnaVez",
                  {{{.asig = "LEN", .grup = "1A", .prof = "P1", .sesi = "2"}, {0}}},
                  1},
        CasoLista{"MismaAsignaturaDelDiaUnaVez",
                  {{{.asig = "MAT", .grup = "1A", .prof = "P2"}, {10}},
                   {{.asig = "ING", .grup = "2A", .prof = "P3", .aula = "A1", .sesi = "2"}, {2}}},
                  2},
        CasoLista{"MasDeDiezYRepetidasTrasLaDecima",
                  {{{.asig = "LEN", .grup = "1A", .prof = "P2", .sesi = "1111"}, {0, 2, 4, 6}},
                   {{.asig = "ING", .grup = "1B", .prof = "P1", .sesi = "1111"}, {0, 2, 4, 6}},
                   {{.asig = "FIS", .grup = "2A", .prof = "P3", .aula = "A1", .sesi = "1111"},
                    {0, 2, 4, 6}}},
                  14}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace

namespace {

// ---- What the day's cells give, asked again after a change ----

// The clash test of MAT (1A, P1, A1) at the week's first cell, asked before
// and after another session of MAT or one of P1 (at most horas hours a day)
// is put on or taken off the same day: the second answer sees the change.
struct CasoCambio
{
    const char* nombre;
    int horas;
    std::function<void(int otra)> antes, cambio;
    int primera, segunda;
};

class CambioEntrePruebasTest : public BusquedaPrueba,
                               public ::testing::WithParamInterface<CasoCambio>
{
};

TEST_P(CambioEntrePruebasTest, LaSegundaVeElCambio)
{
    const CasoCambio& caso = GetParam();
    const int mat = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .sesi = "11"});
    const int ing = Anadir({.asig = "ING", .grup = "1B", .prof = "P1", .aula = "A2"});
    Preparar();
    VecProf[0].MAXHDIA = caso.horas;
    const int otra = caso.nombre[0] == 'M' ? ParteDeLinea(mat, 1) : ParteDeLinea(ing);
    caso.antes(otra);
    int lista[CapListaChoques];
    std::fill(lista, lista + CapListaChoques, -1);
    EXPECT_EQ(BuscarChoques(anfitrion, busqueda, ParteDeLinea(mat), 0, lista, 1), caso.primera);
    caso.cambio(otra);
    std::fill(lista, lista + CapListaChoques, -1);
    EXPECT_EQ(BuscarChoques(anfitrion, busqueda, ParteDeLinea(mat), 0, lista, 1), caso.segunda);
}

void NadaAntes(int) {}

INSTANTIATE_TEST_SUITE_P(
    Casos, CambioEntrePruebasTest,
    ::testing::Values(CasoCambio{"MismaAsignaturaPuesta", 6, NadaAntes, [](int o) { Poner(o, 8); },
                                 0, 1},
                      CasoCambio{"MismaAsignaturaQuitada", 6, [](int o) { Poner(o, 8); },
                                 [](int o) { QuitarCadena(o); }, 1, 0},
                      CasoCambio{"HorasDelProfesorPuestas", 1, NadaAntes,
                                 [](int o) { Poner(o, 8); }, 0, Codigo(Choque::MaxHoras)},
                      CasoCambio{"HorasDelProfesorQuitadas", 1, [](int o) { Poner(o, 8); },
                                 [](int o) { QuitarCadena(o); }, Codigo(Choque::MaxHoras), 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace

namespace {

// ---- Depth 0: the refused candidates in one call ----

// MAT (1A, P1, its room aula) over the cells 0, 2, ..., 10 of a day where
// LEN holds 1A and A2 at 0 and 4, FIS holds A1 at 4 and ING holds P1 and
// A2 at 6.
class DescartesPrueba : public BusquedaPrueba
{
protected:
    // MAT's part.
    int Escuela(const char* aula)
    {
        const int mat = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = aula});
        const int len =
            Anadir({.asig = "LEN", .grup = "1A", .prof = "P2", .aula = "A2", .sesi = "11"});
        const int fis = Anadir({.asig = "FIS", .grup = "2A", .prof = "P3", .aula = "A1"});
        const int ing = Anadir({.asig = "ING", .grup = "1B", .prof = "P1", .aula = "A2"});
        Preparar();
        Poner(ParteDeLinea(len, 0), 0);
        Poner(ParteDeLinea(len, 1), 4);
        Poner(ParteDeLinea(fis), 4);
        Poner(ParteDeLinea(ing), 6);
        return ParteDeLinea(mat);
    }
};

// With its own room A1: DescartarOcupadas stops where the refusals one by
// one stop, having counted as many evaluations.
struct CasoDescartes
{
    const char* nombre;
    int desde, origen;
    bool parada;
    int esperada; // entry of lista
};

class DescartesTest : public DescartesPrueba, public ::testing::WithParamInterface<CasoDescartes>
{
};

TEST_P(DescartesTest, IgualQueUnoAUno)
{
    const CasoDescartes& caso = GetParam();
    const int s = Escuela("A1");
    const int lista[] = {0, 2, 4, 6, 8, 10, -1};

    // One by one, as the search walked them.
    busqueda.EstadoParada = caso.parada ? Parada::Parar : Parada::EnMarcha;
    const long long antes = busqueda.NumEvaluaciones;
    int k = caso.desde;
    for (; lista[k] != -1 && busqueda.EstadoParada == Parada::EnMarcha; ++k)
        if (lista[k] != caso.origen && !DescartarOcupada(anfitrion, busqueda, s, lista[k], {}))
            break;
    ASSERT_EQ(k, caso.esperada);
    const long long unoAUno = busqueda.NumEvaluaciones - antes;
    OlvidarDescartada(busqueda);

    EXPECT_EQ(DescartarOcupadas(anfitrion, busqueda, s, lista, caso.desde, caso.origen, {}),
              caso.esperada);
    EXPECT_EQ(busqueda.NumEvaluaciones - antes, 2 * unoAUno);
    OlvidarDescartada(busqueda);
    busqueda.EstadoParada = Parada::EnMarcha;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DescartesTest,
    ::testing::Values(CasoDescartes{"LaPrimeraLibre", 0, -1, false, 1},
                      CasoDescartes{"PasaPorElOrigen", 0, 2, false, 4},
                      CasoDescartes{"DesdeUnaEntrada", 2, -1, false, 4},
                      CasoDescartes{"HastaElFinal", 5, 10, false, 6},
                      CasoDescartes{"ConLaParada", 0, -1, true, 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

// With a room of A*: the last refused position stays pending, and its
// tests, run when the candidates end, choose A1 at 0 or 6 and no room at
// 4, one by one as in one call.
struct CasoPendiente
{
    const char* nombre;
    std::vector<int> lista; // ended by -1 here
    int entrada;            // where DescartarOcupadas stops
    int aula;               // MAT's room after CompletarDescartada
};

class PendienteTest : public DescartesPrueba, public ::testing::WithParamInterface<CasoPendiente>
{
};

TEST_P(PendienteTest, LaUltimaRehusada)
{
    const CasoPendiente& caso = GetParam();
    const int s = Escuela("A*");
    std::vector<int> lista = caso.lista;
    lista.push_back(-1);

    for (int k = 0; lista[static_cast<std::size_t>(k)] != -1; ++k)
        if (!DescartarOcupada(anfitrion, busqueda, s, lista[static_cast<std::size_t>(k)],
                              {0, 0, 0, 1}))
            break;
    CompletarDescartada(busqueda);
    const int unoAUno = VecSesion[s].AulaAsignada;
    EXPECT_EQ(unoAUno, caso.aula);

    VecSesion[s].AulaAsignada = Ninguno;
    EXPECT_EQ(DescartarOcupadas(anfitrion, busqueda, s, lista.data(), 0, -1, {0, 0, 0, 1}),
              caso.entrada);
    CompletarDescartada(busqueda);
    EXPECT_EQ(VecSesion[s].AulaAsignada, unoAUno);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PendienteTest,
    ::testing::Values(CasoPendiente{"LaUltimaSinAula", {0, 6, 4}, 3, Ninguno},
                      CasoPendiente{"LaUltimaConAula", {4, 0}, 2, 0},
                      CasoPendiente{"UnaLibreNoDejaNada", {4, 0, 2}, 2, Ninguno}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The part of a subject and group in a connection's ring, as the clash
// test asks it (a subject once a day): the ring's parts are kept for the
// run with their subjects and groups, which a flexible grid's new order
// rewrites in place; the kept ones are read again after it.
TEST_F(BusquedaPrueba, ParteDeAsignaturaEnElAnilloTrasReescribirLasPartes)
{
    const int mat =
        Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .sesi = "1", .sesicon = "1", .ncon = 5});
    const int len =
        Anadir({.asig = "LEN", .grup = "1B", .prof = "P2", .sesi = "1", .sesicon = "1", .ncon = 5});
    Preparar();
    const int a = ParteDeLinea(mat), b = ParteDeLinea(len);
    ASSERT_TRUE(MismoAnillo(a, b));
    RegSesion& pa = VecSesion[a];
    RegSesion& pb = VecSesion[b];
    EXPECT_EQ(ParteDeAsignatura(a, pb.NomAsg, pb.Grup), b);
    EXPECT_EQ(ParteDeAsignatura(b, pa.NomAsg, pa.Grup), a);
    EXPECT_EQ(ParteDeAsignatura(a, pa.NomAsg, pb.Grup), -1);

    std::swap(pa.NomAsg, pb.NomAsg);
    std::swap(pa.Grup, pb.Grup);
    PartesReescritas();
    EXPECT_EQ(ParteDeAsignatura(a, pb.NomAsg, pb.Grup), b);
    EXPECT_EQ(ParteDeAsignatura(a, pa.NomAsg, pa.Grup), a);
}

} // namespace
