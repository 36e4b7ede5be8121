#include "engine/Completar.h"

#include "BusquedaPrueba.h"

#include "bench/EscuelaSintetica.h"

#include "engine/Anillos.h"
#include "engine/Bucles.h"
#include "engine/Escalera.h"

#include "core/CodigoPagina.h"
#include "core/Condiciones.h"
#include "core/Configuracion.h"
#include "core/Globales.h"
#include "core/Texto.h"

#include "tests/comun/CarpetaTemporal.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

class CompletarTest : public BusquedaPrueba
{
protected:
    // Teacher t may teach only the cells [0, libres) of the week ('z' on
    // every other): a session of its stands only at the start of Monday.
    static void SoloAlPrincipio(int t, int libres)
    {
        for (int x = 0; x < MaxCeldas; ++x)
            VecProf[t].Preferencias[x] = x < libres ? '.' : 'z';
        InvalidarCachesBusqueda();
    }

    // Takes every placed session out: the test puts back what it needs.
    static void QuitarColocadas()
    {
        for (int k = 0; k <= UltimaSesion; ++k)
            if (VecSesion[k].Posicion >= 0)
                QuitarCadena(k);
    }

    // The completion over the timetable in the model, with the run's
    // parameters as the headless host reads them.
    void Completar(const OpcionesCompletar& opciones = {})
    {
        anfitrion.LeerCondiciones(busqueda);
        // As a run does: the completion's own limit counts work, not the
        // clock, whatever the load of the machine (or the sanitizers) that
        // runs the tests.
        AnfitrionContado contado(anfitrion, busqueda, 0);
        contado.Peso = PesoSondeoCompletar;
        contado.SegundosCompletar = SegundosCompletar;
        CompletarHorario(contado, busqueda, opciones);
    }

    // The timetable is whole and every session passes the engine's own test
    // where it stands; no prohibited cell is used.
    void EsperarCompletoYValido()
    {
        const ComprobacionHorario c = ComprobarHorario({}, false);
        EXPECT_TRUE(c.valido);
        EXPECT_EQ(c.noColocadas, 0);
        EXPECT_EQ(c.celdasX + c.celdasZ, 0);
        std::vector<SesionRehusada> rehusadas;
        EXPECT_EQ(ComprobarColocadas(busqueda, &rehusadas), 0);
        for (const SesionRehusada& r : rehusadas)
            ADD_FAILURE() << "part " << r.parte << " refused by rule "
                          << static_cast<int>(r.rehuse.regla);
    }

    // The school of ColocaConUnAulaLibreEnTodasLasHorasDelProfesor (line MAT
    // of 1A, pupils its NALUM, whose two-hour session is answered); setup
    // may change the model before it is prepared.
    int EscuelaDeAulaLibre(const std::function<void(int)>& setup = {})
    {
        const int linea =
            Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A*", .sesi = "12"});
        const int fis = Anadir({.asig = "FIS", .grup = "2A", .prof = "P3", .aula = "A1"});
        if (setup)
            setup(linea);
        Preparar();
        const int martes = CeldasDia();
        SoloAlPrincipio(0, 4);
        Preferencia(VecProf, 0, martes, '.');
        Preferencia(VecProf, 0, martes + 1, '.');
        int una = -1, dos = -1;
        for (int k = 0; k <= UltimaSesion; ++k)
            if (VecSesion[k].Asig == linea)
                (TamanoAnillo(k) == 1 ? una : dos) = k;
        EXPECT_GE(una, 0);
        EXPECT_GE(dos, 0);
        QuitarColocadas();
        PonerCadena(ParteDeLinea(fis), 0);
        VecSesion[una].AulaAsignada = 0; // A1
        PonerCadena(una, martes);
        for (int k : {ParteDeLinea(fis), una})
            VecSesion[k].Estado |= EstadoFija;
        return dos;
    }
};

// Each case adds the lines of a session that can only stand at the start of
// Monday, where a session of another line of its group stands that may go
// elsewhere: the session is placed only by moving that one.
struct CasoMover
{
    const char* nombre;
    std::function<int()> escuela; // answers the line to place
    int celdasLibres;             // of its teacher P1 (index 0)
};

void PrintTo(const CasoMover& caso, std::ostream* salida)
{
    *salida << caso.nombre;
}

// Lines MAT of 1A (answered: the one to place) and ING of 1B joined in one
// connection: of its own cells (ncon), or of a flexible grid (nconflex, the
// lines at levels 1 and 2).
int Conectadas(int ncon, int nconflex)
{
    const bool flexible = nconflex != Ninguno;
    auto linea = [&](const char* asig, const char* grup, const char* prof, const char* aula,
                     int nivel) {
        return AnadirLinea(Linea{.asig = asig,
                                 .grup = grup,
                                 .prof = prof,
                                 .aula = aula,
                                 .sesicon = "1",
                                 .ncon = ncon,
                                 .nconflex = nconflex,
                                 .nivel = flexible ? nivel : Ninguno});
    };
    const int l = linea("MAT", "1A", "P1", "A1", 1);
    linea("ING", "1B", "P2", "", 2);
    return l;
}

class CompletarMoviendoTest : public CompletarTest, public ::testing::WithParamInterface<CasoMover>
{
};

TEST_P(CompletarMoviendoTest, ColocaMoviendoLaQueEstorba)
{
    const CasoMover& caso = GetParam();
    const int linea = caso.escuela();
    const int estorbo = Anadir({.asig = "LEN", .grup = "1A", .prof = "P3", .aula = "A2"});
    Preparar();
    SoloAlPrincipio(0, caso.celdasLibres);
    const int parte = ParteDeLinea(linea);
    const int otra = ParteDeLinea(estorbo);
    ASSERT_GE(parte, 0);
    Poner(otra, 0);
    for (int k = 0; k <= UltimaSesion; ++k)
        if (k != otra && VecSesion[k].Asig != estorbo && VecSesion[k].Posicion >= 0)
            QuitarCadena(k);

    Completar();

    EXPECT_GE(VecSesion[parte].Posicion, 0);
    EXPECT_NE(VecSesion[otra].Posicion, 0);
    EXPECT_EQ(busqueda.Completado.colocadas, 1);
    EXPECT_EQ(busqueda.Completado.movidas, 1);
    EXPECT_TRUE(busqueda.Completado.imposibles.empty());
    EsperarCompletoYValido();
}

// The same, with the neighbourhoods drawn as windows of days only: the
// session in the way stands on a day the window leaves out (Monday, where
// the group has its fewest free cells), and the window takes it as one in
// the way of the session to place.
TEST_P(CompletarMoviendoTest, ColocaMoviendoLaQueEstorbaEnUnaVentanaDeDias)
{
    const CasoMover& caso = GetParam();
    const int linea = caso.escuela();
    const int estorbo = Anadir({.asig = "LEN", .grup = "1A", .prof = "P3", .aula = "A2"});
    const int otras =
        Anadir({.asig = "FIS", .grup = "1A", .prof = "P4", .aula = "A3", .sesi = "1111"});
    Preparar();
    SoloAlPrincipio(0, caso.celdasLibres);
    const int parte = ParteDeLinea(linea);
    const int otra = ParteDeLinea(estorbo);
    ASSERT_GE(parte, 0);
    QuitarColocadas();
    Poner(otra, 0);
    // One session of FIS on each day from Tuesday on: they may move within
    // the window.
    int dia = 1;
    for (int k = 0; k <= UltimaSesion; ++k)
        if (VecSesion[k].Asig == otras && EsParteReal(VecSesion[k]) && VecSesion[k].Posicion < 0)
            Poner(k, dia++ * CeldasDia());

    Completar({.carpetaProblemas = {}, .soloVentanas = true});

    EXPECT_GE(VecSesion[parte].Posicion, 0);
    EXPECT_NE(VecSesion[otra].Posicion, 0);
    EXPECT_EQ(busqueda.Completado.colocadas, 1);
    EXPECT_TRUE(busqueda.Completado.imposibles.empty());
    EsperarCompletoYValido();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CompletarMoviendoTest,
    ::testing::Values(
        CasoMover{"Sencilla",
                  [] {
                      return AnadirLinea(
                          Linea{.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1"});
                  },
                  2},
        CasoMover{"Conexion", [] { return Conectadas(5, Ninguno); }, 2},
        CasoMover{"RejillaFlexible", [] { return Conectadas(Ninguno, 7); }, 2},
        CasoMover{
            "MediasHoras",
            [] {
                UsarMediasHoras = 1;
                static const std::string sesi = Utf8AAnsi("1½");
                return AnadirLinea(Linea{
                    .asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .sesi = sesi.c_str()});
            },
            3}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The teacher whose abbreviation is abrev, or -1.
int Profesor(const char* abrev)
{
    const std::size_t n = std::strlen(abrev);
    for (int t = 0; t < NumProf; ++t)
        if (std::strncmp(VecProf[t].ABREV, abrev, n) == 0
            && (VecProf[t].ABREV[n] == ' ' || VecProf[t].ABREV[n] == '\0'))
            return t;
    return -1;
}

// A chain of sessions in the way: MAT of 1A (teacher P1) may stand only at
// the first cell of Monday, where LEN of 1A stands; LEN's teacher P3 may
// teach only the first two cells, and at the second FIS of 1A stands, which
// may go to any free cell; GEO of 1A stands at the third, in the way of
// FIS there only, and ING of 2B shares nothing with them. The neighbourhood
// grown along what is in the way takes MAT, LEN, FIS in that order, then
// GEO, then what the keys bring (not ING); solved with every session
// assumed where it stands, the solver lets go LEN and FIS and places MAT,
// moving nothing else.
TEST_F(CompletarTest, ElVecindarioPorEstorbosSigueLaCadena)
{
    const int mat = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1"});
    const int len = Anadir({.asig = "LEN", .grup = "1A", .prof = "P3", .aula = "A2"});
    const int fis = Anadir({.asig = "FIS", .grup = "1A", .prof = "P4", .aula = "A3"});
    const int geo = Anadir({.asig = "GEO", .grup = "1A", .prof = "P5", .aula = "A4"});
    const int ing = Anadir({.asig = "ING", .grup = "2B", .prof = "P6", .aula = "A5"});
    Preparar();
    const int hora = UnidadCeldas();
    SoloAlPrincipio(Profesor("P1"), hora);
    SoloAlPrincipio(Profesor("P3"), 2 * hora);
    const int parte = ParteDeLinea(mat);
    ASSERT_GE(parte, 0);
    QuitarColocadas();
    Poner(ParteDeLinea(len), 0);
    Poner(ParteDeLinea(fis), hora);
    Poner(ParteDeLinea(geo), 2 * hora);
    Poner(ParteDeLinea(ing), 3 * hora);
    std::vector<std::vector<int>> vecindarios;

    Completar(
        {.carpetaProblemas = {},
         .soloVentanas = false,
         .soloEstorbos = true,
         .alVecindario = [&](const std::vector<int>& partes) { vecindarios.push_back(partes); },
         .segundosMejora = 0});

    ASSERT_FALSE(vecindarios.empty());
    const std::vector<int>& primero = vecindarios.front();
    ASSERT_GE(primero.size(), 4U);
    EXPECT_EQ(VecSesion[primero[0]].Asig, mat);
    EXPECT_EQ(VecSesion[primero[1]].Asig, len);
    EXPECT_EQ(VecSesion[primero[2]].Asig, fis);
    EXPECT_EQ(VecSesion[primero[3]].Asig, geo);
    for (int k : primero)
        EXPECT_NE(VecSesion[k].Asig, ing);
    EXPECT_EQ(VecSesion[parte].Posicion, 0);
    EXPECT_EQ(VecSesion[ParteDeLinea(len)].Posicion, hora);
    EXPECT_EQ(VecSesion[ParteDeLinea(geo)].Posicion, 2 * hora);
    EXPECT_EQ(VecSesion[ParteDeLinea(ing)].Posicion, 3 * hora);
    EXPECT_EQ(busqueda.Completado.colocadas, 1);
    EXPECT_EQ(busqueda.Completado.movidas, 2);
    EsperarCompletoYValido();
}

// The steps after the timetable is whole (moved sessions put back, fewer
// teachers' gaps) run within their own bound. MAT of 1A may stand only at
// the start of Monday, where LEN of 1A stands: the completion places MAT by
// moving LEN, tells the caller once the timetable is whole, and then tries
// to put LEN back only when the bound lets it.
struct CasoMejora
{
    const char* nombre;
    double segundos; // OpcionesCompletar::segundosMejora
    bool mejora;     // whether the last steps solve a neighbourhood
};

void PrintTo(const CasoMejora& caso, std::ostream* salida)
{
    *salida << caso.nombre;
}

class CompletarMejoraTest : public CompletarTest, public ::testing::WithParamInterface<CasoMejora>
{
};

TEST_P(CompletarMejoraTest, LosUltimosPasosDentroDeSuCota)
{
    const CasoMejora& caso = GetParam();
    const int linea = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1"});
    const int estorbo = Anadir({.asig = "LEN", .grup = "1A", .prof = "P3", .aula = "A2"});
    Preparar();
    SoloAlPrincipio(0, 2);
    const int otra = ParteDeLinea(estorbo);
    Poner(otra, 0);
    for (int k = 0; k <= UltimaSesion; ++k)
        if (k != otra && VecSesion[k].Asig != estorbo && VecSesion[k].Posicion >= 0)
            QuitarCadena(k);

    int avisos = 0, vecindarios = -1;
    OpcionesCompletar opciones;
    opciones.segundosMejora = caso.segundos;
    opciones.alEntero = [&] {
        ++avisos;
        EXPECT_EQ(ContarNoColocadas(), 0);
        vecindarios = busqueda.Completado.vecindarios;
    };
    Completar(opciones);

    EXPECT_EQ(avisos, 1);
    EXPECT_GE(VecSesion[ParteDeLinea(linea)].Posicion, 0);
    if (caso.mejora)
        EXPECT_GT(busqueda.Completado.vecindarios, vecindarios);
    else
        EXPECT_EQ(busqueda.Completado.vecindarios, vecindarios);
    EsperarCompletoYValido();
}

INSTANTIATE_TEST_SUITE_P(Casos, CompletarMejoraTest,
                         ::testing::Values(
                             // Only the completion's own limit.
                             CasoMejora{"SinCota", -1, true},
                             // A bound of their own, not spent before they end.
                             CasoMejora{"ConCota", 5, true},
                             // The user asked for none: whole is the end.
                             CasoMejora{"Ninguna", 0, false}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A connection of two lines in the same room A1, which may be used two
// cells only, one of them held by another session in A1: the connection
// holds one cell of A1, not two (its parts share the room at the same
// hour), and goes in the other.
TEST_F(CompletarTest, UnAulaEnDosPartesDeUnaConexionCuentaUnaHora)
{
    auto conectada = [](const char* asig, const char* grup, const char* prof) {
        return AnadirLinea(Linea{
            .asig = asig, .grup = grup, .prof = prof, .aula = "A1", .sesicon = "1", .ncon = 5});
    };
    const int linea = conectada("MAT", "1A", "P1");
    conectada("ING", "1B", "P2");
    const int otra = Anadir({.asig = "LEN", .grup = "2A", .prof = "P3", .aula = "A1"});
    Preparar();
    for (int x = 0; x < MaxCeldas; ++x)
        VecAula[0].Preferencias[x] = x < 2 * UnidadCeldas() ? '.' : 'z';
    InvalidarCachesBusqueda();
    const int parte = ParteDeLinea(linea);
    ASSERT_GE(parte, 0);
    QuitarColocadas();
    Poner(ParteDeLinea(otra), 0);

    Completar();

    EXPECT_TRUE(busqueda.Completado.imposibles.empty()) << AnsiAUtf8(busqueda.Completado.motivo);
    EXPECT_EQ(busqueda.Completado.colocadas, 1);
    EXPECT_GE(VecSesion[parte].Posicion, 0);
    EsperarCompletoYValido();
}

// A session of a room pattern (A1 or A2) that can only stand at the start of
// Monday, where each room of the pattern is held by a session that shares no
// group, teacher, room or line with it: the evaluation names one of them in
// the way, and the next neighbourhood takes it in so it can move.
TEST_F(CompletarTest, ColocaMoviendoLaQueOcupaElAulaDelPatron)
{
    const int linea = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A*"});
    const int fis = Anadir({.asig = "FIS", .grup = "2A", .prof = "P3", .aula = "A1"});
    const int len = Anadir({.asig = "LEN", .grup = "1B", .prof = "P2", .aula = "A2"});
    Preparar();
    SoloAlPrincipio(0, 2);
    Poner(ParteDeLinea(fis), 0);
    Poner(ParteDeLinea(len), 0);
    for (int k = 0; k <= UltimaSesion; ++k)
        if (VecSesion[k].Asig != fis && VecSesion[k].Asig != len && VecSesion[k].Posicion >= 0)
            QuitarCadena(k);

    anfitrion.LeerCondiciones(busqueda);
    SegundosCompletar = 0; // each size of neighbourhood once
    CompletarHorario(anfitrion, busqueda);

    EXPECT_EQ(VecSesion[ParteDeLinea(linea)].Posicion, 0);
    EXPECT_FALSE(VecSesion[ParteDeLinea(fis)].Posicion == 0
                 && VecSesion[ParteDeLinea(len)].Posicion == 0);
    EXPECT_EQ(busqueda.Completado.colocadas, 1);
    EXPECT_EQ(busqueda.Completado.movidas, 1);
    EXPECT_TRUE(busqueda.Completado.imposibles.empty());
    EsperarCompletoYValido();
}

// A two-hour session of a room pattern (A1 or A2), still to place, whose
// teacher is free only at Monday's first two hours and Tuesday's first,
// where the fixed one-hour session of its line stands in A1. The
// evaluation chooses the room at the later hour, takes the line's A1 and
// gives it to the earlier hour too, where a fixed session holds it: it
// refuses Monday, and the session was proved impossible. It stands there in
// A2, free at both hours, asked of the clash test.
TEST_F(CompletarTest, ColocaConUnAulaLibreEnTodasLasHorasDelProfesor)
{
    const int dos = EscuelaDeAulaLibre();
    Completar();

    EXPECT_EQ(busqueda.Completado.colocadas, 1);
    EXPECT_TRUE(busqueda.Completado.imposibles.empty());
    RecorrerAnillo(dos, [](int, const RegSesion& q) {
        EXPECT_LT(q.Posicion, 4);
        EXPECT_EQ(q.AulaAsignada, 1); // A2
        return true;
    });
    EsperarCompletoYValido();
}

// Room A2 of the pattern with a maximum of pupils, for the 30 of line MAT:
// a room too small is refused to a pattern, as the evaluation's room choice
// refuses it; a maximum of 0 sets no limit.
struct CasoPlazas
{
    const char* nombre;
    int maximo;    // of A2
    bool admitida; // whether A2 has places for the pupils
};

void PrintTo(const CasoPlazas& caso, std::ostream* salida)
{
    *salida << caso.nombre;
}

class CompletarPlazasTest : public CompletarTest, public ::testing::WithParamInterface<CasoPlazas>
{
protected:
    int Escuela()
    {
        return EscuelaDeAulaLibre([this](int linea) {
            VecAsig[linea].NALUM = 30;
            VecAula[1].MAXALUM = GetParam().maximo;
        });
    }
};

// The completion gives A2 only when it has places: else the session stays
// unplaced or goes to a room that has them, and what it places passes the
// check.
TEST_P(CompletarPlazasTest, LaCompletacionNoDaUnAulaPequena)
{
    const int dos = Escuela();
    ASSERT_GE(dos, 0);
    Completar();

    RecorrerAnillo(dos, [](int, const RegSesion& q) {
        if (GetParam().admitida)
            EXPECT_EQ(q.AulaAsignada, 1); // A2
        else
            EXPECT_TRUE(q.Posicion < 0 || q.AulaAsignada != 1);
        return true;
    });
    if (GetParam().admitida) {
        EXPECT_EQ(busqueda.Completado.colocadas, 1);
    }
    EXPECT_TRUE(ComprobarHorario({}, false).valido);
    EXPECT_EQ(ComprobarColocadas(busqueda), 0);
}

// The check refuses a session that stands in a room of its pattern too
// small for its pupils, at the first two hours of Monday, where it keeps
// every other rule; with or without the numbering of a run (a check of a
// timetable read from a file has none).
TEST_P(CompletarPlazasTest, LaComprobacionRehusaUnAulaPequena)
{
    const int dos = Escuela();
    ASSERT_GE(dos, 0);
    RecorrerAnillo(dos, [](int, RegSesion& q) {
        q.AulaAsignada = 1; // A2
        return true;
    });
    Poner(dos, 0);

    const EstadoBusqueda sinNumerar{};
    for (const EstadoBusqueda* run : {static_cast<const EstadoBusqueda*>(&busqueda), &sinNumerar}) {
        std::vector<SesionRehusada> rehusadas;
        EXPECT_EQ(ComprobarColocadas(*run, &rehusadas), GetParam().admitida ? 0 : 1);
        for (const SesionRehusada& r : rehusadas)
            EXPECT_EQ(r.rehuse.regla, Regla::Aula);
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, CompletarPlazasTest,
                         ::testing::Values(CasoPlazas{"Pequena", 10, false},
                                           CasoPlazas{"Justa", 30, true},
                                           CasoPlazas{"SinMaximo", 0, true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// With a folder given, every problem the completion hands its solver is
// written there in DIMACS, and the completion does what it does without.
TEST_F(CompletarTest, EscribeLosProblemasDelSolverSinCambiarNada)
{
    const int linea = AnadirLinea(Linea{.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1"});
    const int estorbo = Anadir({.asig = "LEN", .grup = "1A", .prof = "P3", .aula = "A2"});
    Preparar();
    SoloAlPrincipio(0, 2);
    const int otra = ParteDeLinea(estorbo);
    Poner(otra, 0);
    for (int k = 0; k <= UltimaSesion; ++k)
        if (VecSesion[k].Asig != estorbo && VecSesion[k].Posicion >= 0)
            QuitarCadena(k);
    const CarpetaTemporal carpeta;
    Completar({.carpetaProblemas = carpeta.Ruta().string(), .soloVentanas = false});

    EXPECT_GE(VecSesion[ParteDeLinea(linea)].Posicion, 0);
    EXPECT_EQ(busqueda.Completado.colocadas, 1);
    EXPECT_EQ(busqueda.Completado.movidas, 1);
    int problemas = 0;
    for (const auto& fichero : std::filesystem::directory_iterator(carpeta.Ruta())) {
        EXPECT_EQ(fichero.path().extension(), ".cnf");
        EXPECT_EQ(LeerBytes(fichero.path()).rfind("p cnf ", 0), 0u) << fichero.path();
        ++problemas;
    }
    EXPECT_GE(problemas, 1);
}

// A line of undetermined teacher, whose subjects-of-teachers row gives P1:
// the completion keeps the teacher chosen for the line.
TEST_F(CompletarTest, ProfesorIndeterminadoMoviendoLaQueEstorba)
{
    FilaDeProfesores(0, "P1");
    const int linea = Anadir({.asig = "MAT", .grup = "1A", .prof = "*", .aula = "A1"});
    const int estorbo = Anadir({.asig = "LEN", .grup = "1A", .prof = "P3", .aula = "A2"});
    Preparar();
    SoloAlPrincipio(0, 2);
    Poner(ParteDeLinea(estorbo), 0);

    Completar();

    const RegSesion& s = VecSesion[ParteDeLinea(linea)];
    EXPECT_EQ(s.Posicion, 0);
    EXPECT_EQ(s.ProfAsignado, 0);
    EXPECT_EQ(busqueda.Completado.movidas, 1);
    EsperarCompletoYValido();
}

// A line of undetermined teacher and a room pattern, MAT of 1A twice a
// week, whose row gives P1, who may teach Monday's first two hours only:
// one session stands there with P1 and A1, the other cannot stand (the
// subject once a day). Each neighbourhood of the one to place takes the
// other out and finds no solution; what goes back keeps its teacher and its
// room.
TEST_F(CompletarTest, LaLineaConPatronYProfesorIndeterminadoConservaAulaYProfesor)
{
    FilaDeProfesores(0, "P1");
    const int linea =
        Anadir({.asig = "MAT", .grup = "1A", .prof = "*", .aula = "A*", .sesi = "11"});
    Preparar();
    SoloAlPrincipio(0, 2 * UnidadCeldas());
    QuitarColocadas();
    const int puesta = ParteDeLinea(linea, 0);
    VecSesion[puesta].ProfAsignado = 0;
    VecSesion[puesta].AulaAsignada = 0;
    Poner(puesta, 0);

    anfitrion.LeerCondiciones(busqueda);
    SegundosCompletar = 0; // each size of neighbourhood once
    CompletarHorario(anfitrion, busqueda);

    EXPECT_EQ(VecSesion[puesta].Posicion, 0);
    EXPECT_EQ(VecSesion[puesta].ProfAsignado, 0);
    EXPECT_EQ(VecSesion[puesta].AulaAsignada, 0);
    for (int k = 0; k <= UltimaSesion; ++k) {
        const RegSesion& q = VecSesion[k];
        if (EsParteReal(q) && q.Posicion >= 0) {
            EXPECT_TRUE(EsIndiceReal(q.ProfAsignado)) << k;
            EXPECT_TRUE(EsIndiceReal(q.AulaAsignada)) << k;
        }
    }
    EXPECT_EQ(ComprobarColocadas(busqueda), 0);
}

// Group 1A keeps the last hour free on three days of five (3z(10,12)).
// MAT of 1A, of a room pattern, whose teacher may teach Monday's last hour
// only, stands there; LEN is fixed at Tuesday's; ING, whose teacher may
// teach the last hours from Tuesday on only, is to place: it would take a
// third day's last hour. It stays unplaced: every session that goes in
// passes the whole test, that which stays where it stood too.
TEST_F(CompletarTest, LaCondicionDelGrupoSeCumpleTrasCompletar)
{
    const int mat = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A*"});
    const int len = Anadir({.asig = "LEN", .grup = "1A", .prof = "P2", .aula = "A2"});
    const int ing = Anadir({.asig = "ING", .grup = "1A", .prof = "P3", .aula = "A2"});
    const char condicion[] = {'3', 'z', static_cast<char>('0' + 10), static_cast<char>('0' + 12),
                              0};
    CopiarTexto(VecGrup[0].Condiciones, condicion);
    Preparar();
    const int dia = CeldasDia();
    for (int x = 0; x < MaxCeldas; ++x) {
        VecProf[0].Preferencias[x] = x == 10 || x == 11 ? '.' : 'z';
        VecProf[2].Preferencias[x] = x % dia >= 10 && x >= dia ? '.' : 'z';
    }
    InvalidarCachesBusqueda();
    QuitarColocadas();
    VecSesion[ParteDeLinea(mat)].AulaAsignada = 0;
    Poner(ParteDeLinea(mat), 10);
    Poner(ParteDeLinea(len), dia + 10);
    VecSesion[ParteDeLinea(len)].Estado |= EstadoFija;

    anfitrion.LeerCondiciones(busqueda);
    SegundosCompletar = 0; // each size of neighbourhood once
    CompletarHorario(anfitrion, busqueda);

    EXPECT_EQ(VecSesion[ParteDeLinea(ing)].Posicion, -1);
    EXPECT_EQ(VecSesion[ParteDeLinea(mat)].Posicion, 10);
    int libres = 0;
    for (int d = 0; d < NumDias; ++d)
        libres += VecGrup[0].Celdas[d * dia + 10] < 0 && VecGrup[0].Celdas[d * dia + 11] < 0;
    EXPECT_GE(libres, 3);
    EXPECT_TRUE(ComprobarHorario({}, false).valido);
    EXPECT_EQ(ComprobarColocadas(busqueda), 0);
}

// Group 1A, or teacher P1, keeps every day its first hour or its second
// free (the interval I(0,2) i(2,4)); its two-hour MAT session stands at
// posicion, or has stood there and is out (a teacher's cells then hold -2,
// free). At the start of a day it fills both ranges by itself: the test
// reads the condition over the row with the whole session in it, not each
// cell with the session's other cells out.
struct CasoIntervalo
{
    const char* nombre;
    ClaseEntidad clase; // whose condition
    bool fuera;         // asked as it goes in, after it was taken out
    int posicion;
    bool admitida;
};

void PrintTo(const CasoIntervalo& caso, std::ostream* salida)
{
    *salida << caso.nombre;
}

class PruebaIntervaloTest : public CompletarTest,
                            public ::testing::WithParamInterface<CasoIntervalo>
{
};

TEST_P(PruebaIntervaloTest, LaSesionEnteraCuentaEnElIntervalo)
{
    const CasoIntervalo& caso = GetParam();
    const int mat = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .sesi = "2"});
    RegEntidad& entidad = caso.clase == ClaseEntidad::Grupo ? VecGrup[0] : VecProf[0];
    CopiarTexto(entidad.Condiciones, "@I02@i24");
    Preparar();
    QuitarColocadas();
    const int s = ParteDeLinea(mat);
    Poner(s, caso.posicion);

    if (caso.fuera) {
        QuitarCadena(s);
        std::vector<Rehuse> rehuses;
        EXPECT_EQ(ProbarColocacion(busqueda, s, caso.posicion, NivelesCompletar(),
                                   FormaPrueba::Entrada, &rehuses),
                  caso.admitida);
        if (!caso.admitida) {
            ASSERT_FALSE(rehuses.empty());
            EXPECT_EQ(rehuses[0].regla, Regla::Condicion);
            EXPECT_EQ(rehuses[0].clase, caso.clase);
        }
        return;
    }
    std::vector<SesionRehusada> rehusadas;
    ComprobarColocadas(busqueda, &rehusadas);
    if (caso.admitida) {
        EXPECT_TRUE(rehusadas.empty());
    } else {
        ASSERT_EQ(rehusadas.size(), 1u);
        EXPECT_EQ(rehusadas[0].rehuse.regla, Regla::Condicion);
        EXPECT_EQ(rehusadas[0].rehuse.clase, caso.clase);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PruebaIntervaloTest,
    ::testing::Values(CasoIntervalo{"LlenaLosDosTramos", ClaseEntidad::Grupo, false, 0, false},
                      CasoIntervalo{"LlenaElSegundo", ClaseEntidad::Grupo, false, 2, true},
                      CasoIntervalo{"FueraDeLosTramos", ClaseEntidad::Grupo, false, 4, true},
                      CasoIntervalo{"DelProfesorAlEntrar", ClaseEntidad::Profesor, true, 0, false},
                      CasoIntervalo{"DelProfesorAlEntrarFuera", ClaseEntidad::Profesor, true, 4,
                                    true}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Line MAT of 1A has three sessions in a week of five, with alternation
// "Obligatoria": no two on days next to each other, and the first placed
// on Monday. Two stand on the days given, none on Monday; the third is
// out. The search may have moved the Monday one since, so over a
// timetable only the days next to each session are asked.
struct CasoAlternancia
{
    const char* nombre;
    int dia1, dia2;
    int rehusadas;
};

void PrintTo(const CasoAlternancia& caso, std::ostream* salida)
{
    *salida << caso.nombre;
}

class PruebaAlternanciaTest : public CompletarTest,
                              public ::testing::WithParamInterface<CasoAlternancia>
{
};

TEST_P(PruebaAlternanciaTest, ElHorarioSoloMiraLosDiasVecinos)
{
    const int mat =
        Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .sesi = "111"});
    Preparar();
    QuitarColocadas();
    NivAlterIni = NivAlter = 2;
    Poner(ParteDeLinea(mat, 0), GetParam().dia1 * CeldasDia());
    Poner(ParteDeLinea(mat, 1), GetParam().dia2 * CeldasDia());

    std::vector<SesionRehusada> rehusadas;
    EXPECT_EQ(ComprobarColocadas(busqueda, &rehusadas), GetParam().rehusadas);
    for (const SesionRehusada& r : rehusadas)
        EXPECT_EQ(r.rehuse.regla, Regla::Alternancia);
}

INSTANTIATE_TEST_SUITE_P(Casos, PruebaAlternanciaTest,
                         ::testing::Values(CasoAlternancia{"DiasSeparados", 1, 3, 0},
                                           CasoAlternancia{"DiasSeguidos", 1, 2, 2}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A session whose teacher may teach no cell: proved impossible, the
// message names the session and the teacher, and the rest is untouched.
TEST_F(CompletarTest, ImposibleDiceLaSesionYElProfesor)
{
    const int linea = Anadir({.asig = "ING", .grup = "2A", .prof = "P4", .aula = "A2"});
    const int otra = Anadir({.asig = "MAT", .grup = "2A", .prof = "P1", .aula = "A1"});
    Preparar();
    SoloAlPrincipio(3, 0);
    Poner(ParteDeLinea(otra), 4);
    const Foto antes = Fotografiar();

    Completar();

    ASSERT_EQ(busqueda.Completado.imposibles.size(), 1u);
    EXPECT_EQ(VecAsig[VecSesion[busqueda.Completado.imposibles[0]].Asig].Id, VecAsig[linea].Id);
    const std::string motivo = AnsiAUtf8(busqueda.Completado.motivo);
    EXPECT_NE(motivo.find("ING"), std::string::npos) << motivo;
    EXPECT_NE(motivo.find("las horas prohibidas de P4"), std::string::npos) << motivo;
    EXPECT_EQ(motivo.find("fijas"), std::string::npos) << motivo;
    EXPECT_EQ(busqueda.Completado.colocadas, 0);
    EXPECT_EQ(Fotografiar(), antes);
}

// A session that stands nowhere, with nothing fixed: the completion's end
// says what leaves it no hour, and never blames fixed sessions.
struct CasoSinSitio
{
    const char* nombre;
    std::function<void(int linea)> escuela;
    const char* dice;
};

void PrintTo(const CasoSinSitio& caso, std::ostream* salida)
{
    *salida << caso.nombre;
}

class CompletarSinSitioTest : public CompletarTest,
                              public ::testing::WithParamInterface<CasoSinSitio>
{
};

TEST_P(CompletarSinSitioTest, DiceLaCausaVerdadera)
{
    const int linea = Anadir({.asig = "ING", .grup = "2A", .prof = "P4", .aula = "A2"});
    GetParam().escuela(linea);
    Preparar();

    Completar();

    ASSERT_EQ(busqueda.Completado.imposibles.size(), 1u);
    const std::string motivo = AnsiAUtf8(busqueda.Completado.motivo);
    EXPECT_NE(motivo.find("ING"), std::string::npos) << motivo;
    EXPECT_NE(motivo.find(GetParam().dice), std::string::npos) << motivo;
    EXPECT_EQ(motivo.find("fijas"), std::string::npos) << motivo;
}

INSTANTIATE_TEST_SUITE_P(Casos, CompletarSinSitioTest,
                         ::testing::Values(
                             // The line's own conditions leave it no hour of the week; its
                             // teacher, group and room have every hour free.
                             CasoSinSitio{"CondicionesDeSuLinea",
                                          [](int linea) {
                                              std::string texto = "z(0,6)";
                                              TextoACondiciones(VecAsig[linea].Condiciones, texto);
                                              InvalidarCachesBusqueda();
                                          },
                                          "por la condición z(0,6) de ING 2A"},
                             // Teacher P4 may teach only on Monday, group 2A have class only on
                             // Tuesday: each has hours, none together.
                             CasoSinSitio{"ProfesorYGrupoSinHoraComun",
                                          [](int) {
                                              for (int x = 0; x < MaxCeldas; ++x) {
                                                  const int dia = x / CeldasDia();
                                                  VecProf[3].Preferencias[x] = dia == 0 ? '.' : 'z';
                                                  VecGrup[2].Preferencias[x] = dia == 1 ? '.' : 'z';
                                              }
                                              InvalidarCachesBusqueda();
                                          },
                                          "las horas prohibidas de P4 ("}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Sessions that each fit alone but not all together, by a rule between
// sessions: the completion proves the one left unplaced impossible over the
// neighbourhood of every session that bears on it, names it and what leaves
// it no room, and leaves the rest as it was.
struct CasoImposibleJuntas
{
    const char* nombre;
    std::function<void()> escuela;
    const char* causa;
};

void PrintTo(const CasoImposibleJuntas& caso, std::ostream* salida)
{
    *salida << caso.nombre;
}

class CompletarImposibleJuntasTest : public CompletarTest,
                                     public ::testing::WithParamInterface<CasoImposibleJuntas>
{
protected:
    // The case's school, a session a day at its first hour; answers the
    // sessions, the last of which is left unplaced.
    std::vector<int> UnaCadaDia()
    {
        GetParam().escuela();
        Preparar();
        std::vector<int> sesiones;
        for (int k = UltimaSesion; k >= 0; --k)
            if (EsParteReal(VecSesion[k]) && VecSesion[k].Posicion < 0)
                sesiones.push_back(k);
        for (int k : sesiones)
            EXPECT_LT(VecSesion[k].NumPartes, 2);
        EXPECT_EQ(sesiones.size(), static_cast<std::size_t>(NumDias) + 1);
        for (int d = 0; d < NumDias && d < static_cast<int>(sesiones.size()); ++d)
            Poner(sesiones[static_cast<std::size_t>(d)], d * CeldasDia());
        return sesiones;
    }
};

TEST_P(CompletarImposibleJuntasTest, LoPruebaYDiceLaCausa)
{
    const std::vector<int> sesiones = UnaCadaDia();
    ASSERT_FALSE(HasFailure());
    const Foto antes = Fotografiar();

    Completar();

    ASSERT_EQ(busqueda.Completado.imposibles.size(), 1u);
    EXPECT_EQ(busqueda.Completado.imposibles[0], sesiones.back());
    const std::string motivo = AnsiAUtf8(busqueda.Completado.motivo);
    EXPECT_NE(motivo.find(GetParam().causa), std::string::npos) << motivo;
    EXPECT_EQ(busqueda.Completado.colocadas, 0);
    EXPECT_EQ(Fotografiar(), antes);
}

// A host that sums the work the completion reports past its polls.
class AnfitrionQueSuma : public AnfitrionSinVentana
{
public:
    using AnfitrionSinVentana::AnfitrionSinVentana;
    void SondearVarias(long long sondeos) override
    {
        ++veces;
        suma += sondeos;
        AnfitrionSinVentana::SondearVarias(sondeos);
    }
    long long veces = 0;
    long long suma = 0;
};

// The proof is the solver's work, its formula built and its conflicts:
// the host is told of it, not only asked once at each question, so that a
// round of work and a second of work cost the completion about the
// processor time they cost the search (the workers are judged by rounds).
TEST_P(CompletarImposibleJuntasTest, ElTrabajoDelSolverCuenta)
{
    UnaCadaDia();
    ASSERT_FALSE(HasFailure());
    AnfitrionQueSuma suma{OpcionesGeneracion{}, &usuario};
    suma.LeerCondiciones(busqueda);
    CompletarHorario(suma, busqueda);

    ASSERT_EQ(busqueda.Completado.imposibles.size(), 1u);
    // The formula: a variable at least for each session of the
    // neighbourhood; and at least one conflict of the pigeonhole counted.
    EXPECT_GE(suma.suma, SondeosVariableFormula * (NumDias + 1) + SondeosConflicto);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CompletarImposibleJuntasTest,
    ::testing::Values(
        // Six hours of P1 in three groups, and P1 teaches one hour a day.
        CasoImposibleJuntas{"HorasDelProfesorAlDia",
                            [] {
                                VecProf[0].MAXHDIA = 1;
                                AnadirLinea(Linea{.asig = "MAT", .grup = "1A", .sesi = "11"});
                                AnadirLinea(Linea{.asig = "MAT", .grup = "1B", .sesi = "11"});
                                AnadirLinea(Linea{.asig = "LEN", .grup = "2A", .sesi = "11"});
                            },
                            "las horas al día de P1"},
        // Six sessions of MAT for 1A, once a day.
        CasoImposibleJuntas{
            "AsignaturaUnaVezAlDia",
            [] { AnadirLinea(Linea{.asig = "MAT", .grup = "1A", .sesi = "111111"}); },
            "MAT una vez al día en 1A"},
        // Six sessions of six subjects, teachers and rooms for 1A, which may
        // have a class only at the first hour of a day.
        CasoImposibleJuntas{
            "GrupoConUnaHoraAlDia",
            [] {
                static const char* const asig[] = {"MAT", "LEN", "ING", "FIS", "QUI", "HIS"};
                static const char* const prof[] = {"P1", "P2", "P3", "P4", "P5", "P6"};
                static const char* const aula[] = {"A1", "A2", "A3", "A4", "A5", "A6"};
                for (int k = 0; k <= NumDias; ++k)
                    AnadirLinea(
                        Linea{.asig = asig[k], .grup = "1A", .prof = prof[k], .aula = aula[k]});
                for (int x = 0; x < MaxCeldas; ++x)
                    VecGrup[0].Preferencias[x] = x % CeldasDia() < UnidadCeldas() ? '.' : 'z';
            },
            "las horas prohibidas de 1A"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// What a proof names as the cause: each case builds a school with every
// session unplaced; the completion places what it can and proves the rest
// impossible, naming the entity, the days and the rule that keep it out
// (dice), never fixed sessions where none is fixed. A possible school is
// placed whole, nothing proved.
struct CasoCausa
{
    const char* nombre;
    std::function<void()> escuela;
    std::vector<const char*> dice; // empty: possible
};

void PrintTo(const CasoCausa& caso, std::ostream* salida)
{
    *salida << caso.nombre;
}

class CompletarCausaTest : public CompletarTest, public ::testing::WithParamInterface<CasoCausa>
{
};

TEST_P(CompletarCausaTest, LaPruebaNombraSuCausa)
{
    const CasoCausa& caso = GetParam();
    caso.escuela();
    Preparar();
    QuitarColocadas();

    anfitrion.LeerCondiciones(busqueda);
    SegundosCompletar = 0; // each size of neighbourhood once
    CompletarHorario(anfitrion, busqueda);

    const std::string motivo = AnsiAUtf8(busqueda.Completado.motivo);
    if (caso.dice.empty()) {
        EXPECT_TRUE(busqueda.Completado.imposibles.empty()) << motivo;
        EXPECT_EQ(ContarNoColocadas(), 0);
    } else {
        ASSERT_EQ(busqueda.Completado.imposibles.size(), 1u) << motivo;
        // The days by the names the program uses (NombresDias).
        for (std::string texto : caso.dice) {
            std::string miercoles(TextoDe(NombresDias[2]));
            while (!miercoles.empty() && miercoles.back() == ' ')
                miercoles.pop_back();
            if (const auto d = texto.find("{MIERCOLES}"); d != std::string::npos)
                texto.replace(d, 11, AnsiAUtf8(miercoles));
            EXPECT_NE(motivo.find(texto), std::string::npos) << texto << " / " << motivo;
        }
        EXPECT_EQ(motivo.find("fijas"), std::string::npos) << motivo;
        EXPECT_EQ(ContarNoColocadas(), 1);
    }
    EXPECT_EQ(ComprobarColocadas(busqueda), 0);
}

// Teacher P1 teaches ING five hours a week, one a day, to five groups, and
// may teach four hours only on Wednesday (libresMiercoles): the five
// sessions of Wednesday cannot all stand.
void CincoGruposDeUnProfesor(int libresMiercoles)
{
    Entidad(VecGrup, NumGrup, "3A");
    Entidad(VecGrup, NumGrup, "3B");
    for (const char* grupo : {"1A", "1B", "2A", "3A", "3B"})
        AnadirLinea(Linea{.asig = "ING", .grup = grupo, .prof = "P1", .sesi = "11111"});
    const int dia = CeldasDia();
    for (int x = 2 * dia; x < 3 * dia; ++x)
        VecProf[0].Preferencias[x] = x - 2 * dia < libresMiercoles * UnidadCeldas() ? '.' : 'z';
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CompletarCausaTest,
    ::testing::Values(
        CasoCausa{"ElDiaDelProfesor",
                  [] { CincoGruposDeUnProfesor(4); },
                  {"las horas de P1 ({MIERCOLES})", "ING una vez al día en 1A, 1B, 2A, 3A, 3B"}},
        CasoCausa{"PosibleConUnaHoraMas", [] { CincoGruposDeUnProfesor(5); }, {}},
        // Line MAT of 1A keeps every hour of every day free: z(0,6).
        CasoCausa{"LaCondicionDeLaLinea",
                  [] {
                      const int l = AnadirLinea(Linea{.asig = "MAT", .grup = "1A", .prof = "P1"});
                      const char condicion[] = {'@', 'z', '0', static_cast<char>('0' + 12), 0};
                      CopiarTexto(VecAsig[l].Condiciones, condicion);
                  },
                  {"la condición", "de MAT 1A (toda la semana)"}},
        // Group 1A may have no class at all.
        CasoCausa{"LasHorasProhibidasDelGrupo",
                  [] {
                      AnadirLinea(Linea{.asig = "MAT", .grup = "1A", .prof = "P1"});
                      for (int x = 0; x < MaxCeldas; ++x)
                          VecGrup[0].Preferencias[x] = 'z';
                  },
                  {"las horas prohibidas de 1A (toda la semana)"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Parar while the completion works: it stops, and what stands is the
// timetable as it was (no neighbourhood half solved), still valid.
TEST_F(CompletarTest, PararDejaUnHorarioValido)
{
    const int linea = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1"});
    const int estorbo = Anadir({.asig = "LEN", .grup = "1A", .prof = "P3", .aula = "A2"});
    Preparar();
    SoloAlPrincipio(0, 2);
    Poner(ParteDeLinea(estorbo), 0);
    const Foto antes = Fotografiar();
    int sondeos = 0;
    anfitrion.AlSondear = [&] {
        if (++sondeos == 3)
            PararGeneracion(busqueda);
    };

    Completar();

    EXPECT_GE(sondeos, 3);
    EXPECT_EQ(busqueda.EstadoParada, Parada::Parar);
    EXPECT_EQ(VecSesion[ParteDeLinea(linea)].Posicion, -1);
    EXPECT_EQ(Fotografiar(), antes);
    EXPECT_TRUE(ComprobarHorario({}, false).valido);
    EXPECT_EQ(ComprobarColocadas(busqueda), 0);
}

// Through the generation: with the option on, "Todas las sesiones" ends
// with the completion, which proves the impossible session; off, the run
// does not complete.
TEST_F(CompletarTest, LaGeneracionCompletaSoloConLaOpcion)
{
    Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .sesi = "2111"});
    Anadir({.asig = "LEN", .grup = "1A", .prof = "P2", .aula = "A1", .sesi = "1111"});
    Anadir({.asig = "ING", .grup = "2A", .prof = "P4", .aula = "A2"});
    SoloAlPrincipio(3, 0);
    for (const bool completar : {false, true}) {
        OpcionesGeneracion opciones;
        opciones.completar = completar;
        AnfitrionSinVentana host(opciones, &usuario);
        InicializarSolucion(0);
        ClavesPendientes = true;
        EstadoBusqueda run;
        const ResultadoGeneracion r = GenerarSinVentana(host, run);
        EXPECT_TRUE(r.llegoAlFin);
        EXPECT_EQ(run.Completado.hecha, completar);
        EXPECT_EQ(run.Completado.imposibles.size(), completar ? 1u : 0u);
        EXPECT_TRUE(ComprobarHorario({}, false).valido);
    }
}

// A host whose stopwatch races: each reading is a second after the last,
// as a machine so loaded that every poll waits a second would read it.
class AnfitrionReloj : public AnfitrionSinVentana
{
public:
    using AnfitrionSinVentana::AnfitrionSinVentana;
    double TiempoTotal() override { return m_segundos += 1; }

private:
    double m_segundos = 0;
};

// Where each part of the timetable stands and what it chose.
std::vector<std::array<int, 3>> Colocaciones()
{
    std::vector<std::array<int, 3>> c;
    for (int k = 0; k <= UltimaSesion; ++k)
        c.push_back({VecSesion[k].Posicion, VecSesion[k].AulaAsignada, VecSesion[k].ProfAsignado});
    return c;
}

// The same seed and options give the same timetable whatever the clock
// reads, when the run ends before its time limit (none here): every limit
// inside the completion counts work. A synthetic school at power 1 leaves
// two sessions to the completion, which moves others to place them and
// then puts back and improves what it can, in a few dozen neighbourhoods.
TEST_F(CompletarTest, ElMismoHorarioAunqueElRelojCorra)
{
    OpcionesGeneracion opciones;
    opciones.potencia = 1;
    opciones.completar = true;
    opciones.segundosCompletar = 0;
    std::vector<std::array<int, 3>> horarios[2];
    ResultadoCompletar resultados[2];
    for (int k = 0; k < 2; ++k) {
        ASSERT_EQ(GenerarEscuela(NivelEscuela::S, 1), 1);
        std::unique_ptr<AnfitrionSinVentana> host =
            k == 0 ? std::make_unique<AnfitrionSinVentana>(opciones, &usuario)
                   : std::make_unique<AnfitrionReloj>(opciones, &usuario);
        EstadoBusqueda run;
        GenerarSinVentana(*host, run);
        horarios[k] = Colocaciones();
        resultados[k] = run.Completado;
    }
    EXPECT_TRUE(resultados[0].hecha);
    EXPECT_GT(resultados[0].colocadas, 0);
    EXPECT_EQ(resultados[1].colocadas, resultados[0].colocadas);
    EXPECT_EQ(resultados[1].movidas, resultados[0].movidas);
    EXPECT_EQ(resultados[1].vecindarios, resultados[0].vecindarios);
    EXPECT_EQ(horarios[1], horarios[0]);
}

// The completion's last step over a timetable where MAT and LEN of 1A, one
// session each, stand away from where the step is told they stood; FIS of
// 1A is fixed at Monday's sixth hour. Each case places them, says where
// they stood, and where each must end.
struct CasoDevolver
{
    const char* nombre;
    int mat, len;               // the hours of Monday where they stand
    int matAntes, lenAntes;     // where they stood
    int matDespues, lenDespues; // where they end
    // LEN's teacher P2 has every hour marked 'p' but where LEN stands,
    // FIS's and, unless sinOtraHora, Monday's third.
    bool sinOtraHora;
    bool parar = false; // Parar at the step's first poll of the host
};

void PrintTo(const CasoDevolver& caso, std::ostream* salida)
{
    *salida << caso.nombre;
}

class CompletarDevolverTest : public CompletarTest,
                              public ::testing::WithParamInterface<CasoDevolver>
{
};

TEST_P(CompletarDevolverTest, DevuelveLasMovidasQuePuede)
{
    const CasoDevolver& caso = GetParam();
    const int mat = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1"});
    const int len = Anadir({.asig = "LEN", .grup = "1A", .prof = "P2", .aula = "A2"});
    const int fis = Anadir({.asig = "FIS", .grup = "1A", .prof = "P3", .aula = "A3"});
    Preparar();
    QuitarColocadas();
    const int pm = ParteDeLinea(mat), pl = ParteDeLinea(len), pf = ParteDeLinea(fis);
    const int hora = UnidadCeldas();
    Poner(pf, 5 * hora);
    VecSesion[pf].Estado |= EstadoFija;
    Poner(pm, caso.mat * hora);
    Poner(pl, caso.len * hora);
    for (int x = 0; x < MaxCeldas; ++x)
        if (x / hora != caso.len && x / hora != 5 && (caso.sinOtraHora || x / hora != 2))
            VecProf[1].Preferencias[x] = 'p';
    InvalidarCachesBusqueda();

    if (caso.parar)
        anfitrion.AlSondear = [&] { PararGeneracion(busqueda); };
    anfitrion.LeerCondiciones(busqueda);
    MejorarCompletado(anfitrion, busqueda,
                      {{pm, caso.matAntes * hora}, {pl, caso.lenAntes * hora}, {pf, 5 * hora}});

    EXPECT_EQ(VecSesion[pm].Posicion, caso.matDespues * hora);
    EXPECT_EQ(VecSesion[pl].Posicion, caso.lenDespues * hora);
    EXPECT_EQ(VecSesion[pf].Posicion, 5 * hora);
    EsperarCompletoYValido();
}

INSTANTIATE_TEST_SUITE_P(Casos, CompletarDevolverTest,
                         ::testing::Values(
                             // Its hour is free: MAT goes back.
                             CasoDevolver{"VuelveASuHora", 3, 0, 1, 0, 1, 0, false},
                             // Each stands where the other stood: both go back at once.
                             CasoDevolver{"SeIntercambian", 1, 0, 0, 1, 0, 1, false},
                             // LEN stands where it stood, at MAT's hour: neither moves.
                             CasoDevolver{"NoMueveLaQueEstaEnSuSitio", 3, 0, 0, 0, 3, 0, false},
                             // LEN stood at FIS's fixed hour and stands at MAT's: it leaves for
                             // the one cell of its teacher not marked 'p' and MAT goes back.
                             CasoDevolver{"LaQueEstorbaVaAUnaCeldaLibre", 1, 0, 0, 5, 0, 2, false},
                             // With no such cell, LEN would take one marked 'p': neither moves.
                             CasoDevolver{"NoTomaUnaCeldaMarcada", 1, 0, 0, 5, 1, 0, true},
                             // Stopped: what stands stays, valid.
                             CasoDevolver{"PararLaDejaComoEstaba", 1, 0, 0, 1, 1, 0, false, true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Then fewer teachers' gaps: P1 teaches MAT of 1A at Monday's first hour,
// where it stood, and LEN of 1B at the third, with a gap between; LEN stood
// at the fifth, where FIS of 1B is fixed now. P1 may teach on Monday only.
struct CasoHuecos
{
    const char* nombre;
    int lenAntes;   // the hour where LEN stood
    bool marcada;   // P1's second hour marked 'p'
    int lenDespues; // where LEN ends
};

void PrintTo(const CasoHuecos& caso, std::ostream* salida)
{
    *salida << caso.nombre;
}

class CompletarHuecosTest : public CompletarTest, public ::testing::WithParamInterface<CasoHuecos>
{
};

TEST_P(CompletarHuecosTest, CierraLosHuecosSinMoverMas)
{
    const CasoHuecos& caso = GetParam();
    const int mat = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1"});
    const int len = Anadir({.asig = "LEN", .grup = "1B", .prof = "P1", .aula = "A2"});
    const int fis = Anadir({.asig = "FIS", .grup = "1B", .prof = "P3", .aula = "A3"});
    Preparar();
    SoloAlPrincipio(0, CeldasDia());
    QuitarColocadas();
    const int pm = ParteDeLinea(mat), pl = ParteDeLinea(len), pf = ParteDeLinea(fis);
    const int hora = UnidadCeldas();
    Poner(pf, 4 * hora);
    VecSesion[pf].Estado |= EstadoFija;
    Poner(pm, 0);
    Poner(pl, 2 * hora);
    if (caso.marcada)
        for (int x = hora; x < 2 * hora; ++x)
            Preferencia(VecProf, 0, x, 'p');

    anfitrion.LeerCondiciones(busqueda);
    MejorarCompletado(anfitrion, busqueda, {{pm, 0}, {pl, caso.lenAntes * hora}, {pf, 4 * hora}});

    EXPECT_EQ(VecSesion[pm].Posicion, 0);
    EXPECT_EQ(VecSesion[pl].Posicion, caso.lenDespues * hora);
    EXPECT_EQ(VecSesion[pf].Posicion, 4 * hora);
    EsperarCompletoYValido();
}

INSTANTIATE_TEST_SUITE_P(Casos, CompletarHuecosTest,
                         ::testing::Values(
                             // LEN, moved already, closes the gap next to MAT.
                             CasoHuecos{"CierraElHueco", 4, false, 1},
                             // LEN stands where it stood: closing the gap would move one more.
                             CasoHuecos{"NoMueveLaQueEstaEnSuSitio", 2, false, 2},
                             // The only hour that closes it is marked 'p'.
                             CasoHuecos{"NoTomaUnaCeldaMarcada", 4, true, 2}),
                         [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
