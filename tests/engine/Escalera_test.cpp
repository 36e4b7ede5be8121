#include "engine/Escalera.h"
#include "engine/Bucles.h"
#include "engine/Trabajadores.h"

#include "bench/EscuelaSintetica.h"
#include "bench/GeneracionSinVentana.h"

#include "core/Cadena.h"
#include "core/Imagenes.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/ParametrosGeneracion.h"

#include "tests/comun/CarpetaTemporal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Keeps what the user is told.
class UsuarioQueAnota : public InterlocutorMudo
{
public:
    UsuarioQueAnota() : InterlocutorMudo(Respuesta::Si) {}
    void Avisar(Titulo, std::string_view texto) override { avisos.emplace_back(texto); }
    std::vector<std::string> avisos;
};

// A host whose clock runs a quarter of a second at every reading: a machine
// so loaded that every step of the run takes long on the clock.
class AnfitrionApurado : public AnfitrionSinVentana
{
public:
    using AnfitrionSinVentana::AnfitrionSinVentana;
    double TiempoTotal() override { return m_reloj += 0.25; }

private:
    double m_reloj = 0;
};

// What a run leaves that the user sees: each part's place, room and teacher.
struct Colocacion
{
    std::vector<std::int32_t> lugares;
    bool operator==(const Colocacion&) const = default;
};

Colocacion Leer()
{
    Colocacion c;
    for (int k = 0; k <= UltimaSesion; ++k)
        for (std::int32_t v : {VecSesion[k].Asig, VecSesion[k].Posicion, VecSesion[k].AulaAsignada,
                               VecSesion[k].ProfAsignado})
            c.lugares.push_back(v);
    return c;
}

class EscaleraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(ReservarMemoria(), 1);
        ParametrosGeneracionIniciales();
        // The copy of the data handed to the workers goes to a folder of the
        // test's own, so that what stays behind is seen.
        const char* antes = std::getenv("TMPDIR");
        m_tmpdir = antes ? antes : "";
        m_habiaTmpdir = antes != nullptr;
        setenv("TMPDIR", m_temporal.Ruta().c_str(), 1);
    }
    void TearDown() override
    {
        if (m_habiaTmpdir)
            setenv("TMPDIR", m_tmpdir.c_str(), 1);
        else
            unsetenv("TMPDIR");
        ParametrosGeneracionIniciales();
        LiberarMemoria();
    }

    // A run of "Todas las sesiones" with the completion on, as "Generar"
    // runs it, over a fresh synthetic school; answers the timetable.
    Colocacion Generar(AnfitrionSinVentana& anfitrion, EstadoBusqueda& busqueda,
                       NivelEscuela nivel = NivelEscuela::L)
    {
        EXPECT_EQ(GenerarEscuela(nivel, 2), 1);
        const ResultadoGeneracion r = GenerarSinVentana(anfitrion, busqueda);
        EXPECT_TRUE(r.llegoAlFin);
        return Leer();
    }

    // programa: the command that starts a worker (none: every try in this
    // process).
    static OpcionesGeneracion Opciones(int nucleos, std::vector<std::string> programa = {})
    {
        OpcionesGeneracion o;
        o.programaTrabajador = std::move(programa);
        o.completar = true;
        o.segundosCompletar = 0; // no limit on the clock: the run ends by its work
        o.nucleos = nucleos;
        o.semilla = 3;
        return o;
    }

    bool TemporalVacio() const { return std::filesystem::is_empty(m_temporal.Ruta()); }

    // What another worker writes to salida: a whole timetable of the school
    // (found by a run in this process), whole at its first round, with
    // counters, a rung and an incidence of its own. Answers the timetable.
    Colocacion SalidaDeOtro(const std::filesystem::path& salida)
    {
        EXPECT_EQ(GenerarEscuela(NivelEscuela::L, 2), 1);
        {
            AnfitrionSinVentana uno(Opciones(1), &usuario);
            EstadoBusqueda b;
            GenerarSinVentana(uno, b);
        }
        EXPECT_EQ(ContarNoColocadas(), 0);
        ResultadoTrabajador suyo;
        suyo.escalera.intentos = 1;
        suyo.escalera.ganador.potencia = 3;
        suyo.escalera.ganador.semilla = 77;
        suyo.escalera.entero = true;
        suyo.escalera.sondeos = 1000;
        suyo.escalera.sondeosEntero = 0;
        suyo.escalera.calidad = MedirHorario();
        suyo.evaluaciones = 123456789;
        suyo.completado.hecha = true;
        suyo.completado.colocadas = 4242;
        suyo.incidencias = {{0, "marca"}};
        suyo.partes = PartesDelHorario();
        const std::string bytes = CodificarResultado(suyo);
        EscribirBytes(salida, "listo\nresultado " + std::to_string(bytes.size()) + "\n" + bytes);
        return Leer();
    }

    UsuarioQueAnota usuario;
    // A folder of the test's own, outside the one the run's copies go to.
    CarpetaTemporal aparte;

private:
    CarpetaTemporal m_temporal;
    std::string m_tmpdir;
    bool m_habiaTmpdir = false;
};

// In this process: the ladder's limits count work, so a clock that races
// changes nothing of the timetable a seed gives.
TEST_F(EscaleraTest, UnNucleoDaElMismoHorarioConCualquierReloj)
{
    AnfitrionSinVentana tranquilo(Opciones(1), &usuario);
    EstadoBusqueda b1;
    const Colocacion a = Generar(tranquilo, b1);
    AnfitrionApurado apurado(Opciones(1), &usuario);
    EstadoBusqueda b2;
    const Colocacion b = Generar(apurado, b2);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(b1.Ganador.entero);
    EXPECT_EQ(b1.Ganador.trabajadores, 1);
    EXPECT_TRUE(ComprobarHorario({}, false).valido);
}

#ifdef SELVARIO_TRABAJADOR
// On worker processes: the winner is judged by rounds of work, so the same
// seed gives the same timetable whatever the parent's clock reads and
// whichever worker the machine ran faster; the copy of the data is gone.
TEST_F(EscaleraTest, VariosNucleosDanElMismoHorarioConCualquierReloj)
{
    AnfitrionSinVentana tranquilo(Opciones(3, {SELVARIO_TRABAJADOR}), &usuario);
    EstadoBusqueda b1;
    const Colocacion a = Generar(tranquilo, b1);
    EXPECT_TRUE(ComprobarHorario({}, false).valido);
    EXPECT_EQ(ContarNoColocadas(), 0);
    AnfitrionApurado apurado(Opciones(3, {SELVARIO_TRABAJADOR}), &usuario);
    EstadoBusqueda b2;
    const Colocacion b = Generar(apurado, b2);
    EXPECT_EQ(a, b);
    EXPECT_EQ(b1.Ganador.trabajadores, 3);
    EXPECT_EQ(b1.Ganador.trabajador, b2.Ganador.trabajador);
    EXPECT_GE(b1.Ganador.trabajador, 0);
    EXPECT_TRUE(usuario.avisos.empty());
    EXPECT_TRUE(TemporalVacio());
}

// Parar at the parent's first poll, before a worker may have a timetable:
// the run ends with no worker left running and no copy of the data left
// behind, and what stays is valid (a worker's best, or the timetable as the
// preparation left it).
TEST_F(EscaleraTest, PararDetieneATodosLosTrabajadores)
{
    OpcionesGeneracion opciones = Opciones(3, {SELVARIO_TRABAJADOR});
    AnfitrionSinVentana anfitrion(opciones, &usuario);
    EstadoBusqueda busqueda;
    anfitrion.AlSondear = [&] {
        if (busqueda.ParadaUsuario == 0)
            PararGeneracion(busqueda);
    };
    ASSERT_EQ(GenerarEscuela(NivelEscuela::L, 2), 1);
    const ResultadoGeneracion r = GenerarSinVentana(anfitrion, busqueda);
    EXPECT_TRUE(r.llegoAlFin);
    EXPECT_EQ(busqueda.Ganador.trabajadores, 3);
    EXPECT_TRUE(ComprobarHorario({}, false).valido);
    EXPECT_TRUE(usuario.avisos.empty());
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_TRUE(TemporalVacio());
}

// A host whose clock stands still (so nothing it waits for ends by time on
// it) and that presses Parar as soon as the run shows the best timetable a
// worker handed over.
class AnfitrionQuePara : public AnfitrionSinVentana
{
public:
    AnfitrionQuePara(OpcionesGeneracion opciones, Interlocutor* usuario, EstadoBusqueda& busqueda)
        : AnfitrionSinVentana(std::move(opciones), usuario), m_busqueda(busqueda)
    {
    }
    bool ConPantalla() override { return true; }
    double TiempoTotal() override { return 0; }
    void Mostrar(Rotulo rotulo, std::string_view texto) override
    {
        if (rotulo != Rotulo::SinColSes || mostradas >= 0)
            return;
        mostradas = std::stoi(std::string(texto));
        PararGeneracion(m_busqueda);
    }
    int mostradas = -1;

private:
    EstadoBusqueda& m_busqueda;
};

// Parar while one worker never answers (the machine gives it no time): the
// run does not wait for it. The best timetable the other handed over stays,
// and no worker is left running.
TEST_F(EscaleraTest, PararNoEsperaAUnTrabajadorQueNoResponde)
{
    const std::string dormido =
        std::string("case \" $* \" in *\" trabajador=1 \"*) exec sleep 600;; "
                    "esac; exec '")
        + SELVARIO_TRABAJADOR + "' \"$@\"";
    EstadoBusqueda busqueda;
    AnfitrionQuePara anfitrion(Opciones(2, {"/bin/sh", "-c", dormido, "sh"}), &usuario, busqueda);
    ASSERT_EQ(GenerarEscuela(NivelEscuela::L, 2), 1);
    const ResultadoGeneracion r = GenerarSinVentana(anfitrion, busqueda);
    EXPECT_TRUE(r.llegoAlFin);
    ASSERT_GE(anfitrion.mostradas, 0);
    EXPECT_EQ(busqueda.Ganador.trabajador, 0);
    EXPECT_LE(ContarNoColocadas(), anfitrion.mostradas);
    EXPECT_TRUE(ComprobarHorario({}, false).valido);
    EXPECT_TRUE(usuario.avisos.empty());
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_TRUE(TemporalVacio());
}

// The workers beside the parent (worker 0 is the parent itself) are the
// shell line given, started with the worker's arguments.
std::vector<std::string> OtrosTrabajadores(const std::string& linea)
{
    return {"/bin/sh", "-c", linea, "sh"};
}

std::string Comillas(const std::filesystem::path& ruta)
{
    return "'" + ruta.string() + "'";
}

// The parent climbs worker 0's rungs while the other workers never answer
// (a machine that gives them no time): whole at its first round, or
// stopped as it climbs, it does not wait for them; its timetable stays and
// no worker is left running.
struct CasoPadre
{
    const char* nombre;
    NivelEscuela nivel;
    bool parar; // Parar at every poll, from the start
};

void PrintTo(const CasoPadre& caso, std::ostream* salida)
{
    *salida << caso.nombre;
}

class PadreSubeTest : public EscaleraTest, public ::testing::WithParamInterface<CasoPadre>
{
};

TEST_P(PadreSubeTest, NoEsperaALosQueNoResponden)
{
    const CasoPadre& caso = GetParam();
    EstadoBusqueda busqueda;
    AnfitrionSinVentana anfitrion(Opciones(3, OtrosTrabajadores("exec sleep 600")), &usuario);
    if (caso.parar)
        anfitrion.AlSondear = [&] {
            if (busqueda.EstadoParada != Parada::Parar)
                PararGeneracion(busqueda);
        };
    Generar(anfitrion, busqueda, caso.nivel);
    EXPECT_EQ(busqueda.Ganador.trabajadores, 3);
    EXPECT_EQ(busqueda.Ganador.trabajador, 0);
    EXPECT_EQ(busqueda.Ganador.entero, !caso.parar);
    EXPECT_EQ(ContarNoColocadas() == 0, !caso.parar);
    // Stopped at once: within its first round of work.
    if (caso.parar) {
        EXPECT_LT(busqueda.Ganador.sondeos, SondeosPorRonda);
    }
    EXPECT_TRUE(ComprobarHorario({}, false).valido);
    EXPECT_TRUE(usuario.avisos.empty());
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_TRUE(TemporalVacio());
}

INSTANTIATE_TEST_SUITE_P(Casos, PadreSubeTest,
                         ::testing::Values(CasoPadre{"EnteroEnLaPrimeraRonda", NivelEscuela::M,
                                                     false},
                                           CasoPadre{"ParadoMientrasSube", NivelEscuela::L, true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// What a worker process writes, read as the parent reads it: its last
// result.
bool UltimoResultado(const std::string& salida, ResultadoTrabajador& r)
{
    std::size_t p = 0;
    bool leido = false;
    while (p < salida.size()) {
        const std::size_t fin = salida.find('\n', p);
        if (fin == std::string::npos)
            return false;
        const std::string linea = salida.substr(p, fin - p);
        p = fin + 1;
        const bool ultimo = linea.rfind("resultado ", 0) == 0;
        if (ultimo || linea.rfind("mejor ", 0) == 0) {
            const std::size_t n = std::stoul(linea.substr(linea.find(' ') + 1));
            if (ultimo)
                leido = DecodificarResultado(salida.substr(p, n), r);
            p += n;
        }
    }
    return leido;
}

// Runs argumentos as a worker process: its input open and silent, its
// output read to the end.
std::string EjecutarProceso(const std::vector<std::string>& argumentos)
{
    int entrada[2], salida[2];
    if (::pipe(entrada) != 0 || ::pipe(salida) != 0)
        return {};
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, entrada[0], 0);
    posix_spawn_file_actions_adddup2(&acciones, salida[1], 1);
    posix_spawn_file_actions_addclose(&acciones, entrada[1]);
    posix_spawn_file_actions_addclose(&acciones, salida[0]);
    std::vector<char*> argv;
    for (const std::string& a : argumentos)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0], &acciones, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acciones);
    ::close(entrada[0]);
    ::close(salida[1]);
    std::string leido;
    char b[65536];
    ssize_t n;
    while (error == 0 && (n = ::read(salida[0], b, sizeof b)) != 0)
        if (n > 0)
            leido.append(b, static_cast<std::size_t>(n));
    ::close(salida[0]);
    ::close(entrada[1]);
    if (error == 0)
        ::waitpid(pid, nullptr, 0);
    return leido;
}

// The parent's own ladder does what worker 0's process did: the same
// timetable, counters and rungs as the worker program run with worker 0's
// arguments over the same copy of the data. The other workers end at once
// (reported), worker 1 after keeping its arguments and its copy.
TEST_F(EscaleraTest, ElPadreSubeComoElTrabajadorCero)
{
    const std::filesystem::path copia = aparte.Ruta() / "copia";
    const std::filesystem::path lista = aparte.Ruta() / "argumentos";
    const std::string guardar =
        "case \" $* \" in *\" trabajador=1 \"*) for a; do case \"$a\" in datos=*) cp -r "
        "\"$(dirname \"${a#datos=}\")\" "
        + Comillas(copia) + ";; esac; done; printf '%s\\n' \"$@\" > " + Comillas(lista)
        + ";; esac; exit 0";
    AnfitrionSinVentana anfitrion(Opciones(3, OtrosTrabajadores(guardar)), &usuario);
    EstadoBusqueda busqueda;
    Generar(anfitrion, busqueda);
    ASSERT_EQ(busqueda.Ganador.trabajador, 0);
    ASSERT_EQ(usuario.avisos.size(), 1u);
    EXPECT_TRUE(TemporalVacio());

    std::vector<std::string> argumentos = {SELVARIO_TRABAJADOR};
    std::istringstream lineas(LeerBytes(lista));
    for (std::string a; std::getline(lineas, a);) {
        if (a.rfind("datos=", 0) == 0)
            a = "datos=" + (copia / std::filesystem::path(a.substr(6)).filename()).string();
        else if (a == "trabajador=1")
            a = "trabajador=0";
        argumentos.push_back(a);
    }
    ASSERT_GT(argumentos.size(), 3u);
    ResultadoTrabajador r;
    ASSERT_TRUE(UltimoResultado(EjecutarProceso(argumentos), r));

    const GanadorEscalera& g = busqueda.Ganador;
    EXPECT_EQ(g.potencia, r.escalera.ganador.potencia);
    EXPECT_EQ(g.semilla, r.escalera.ganador.semilla);
    EXPECT_EQ(g.intentos, r.escalera.intentos);
    EXPECT_EQ(g.entero, r.escalera.entero);
    EXPECT_EQ(g.sondeos, r.escalera.sondeos);
    EXPECT_EQ(g.sondeosEntero, r.escalera.sondeosEntero);
    EXPECT_EQ(busqueda.NumEvaluaciones, r.evaluaciones);
    EXPECT_EQ(busqueda.Completado.hecha, r.completado.hecha);
    EXPECT_EQ(busqueda.Completado.colocadas, r.completado.colocadas);
    EXPECT_EQ(busqueda.Completado.movidas, r.completado.movidas);
    EXPECT_EQ(busqueda.Completado.vecindarios, r.completado.vecindarios);
    EXPECT_EQ(anfitrion.Incidencias.size(), r.incidencias.size());
    ASSERT_EQ(r.partes.size(), static_cast<std::size_t>(UltimaSesion + 1));
    std::uint8_t nuestra[TamImagenSesion], suya[TamImagenSesion];
    for (int k = 0; k <= UltimaSesion; ++k) {
        CodificarSesion(VecSesion[k], nuestra);
        CodificarSesion(r.partes[static_cast<std::size_t>(k)], suya);
        EXPECT_EQ(std::memcmp(nuestra, suya, TamImagenSesion), 0) << k;
    }
}

// Another worker wins (whole at round 0, before the parent, which is not
// whole within its first round on this school): what the parent's own
// ladder did (its evaluations, its completion, its timetable) reaches
// nothing; the winner's parts, counters and incidences stay.
TEST_F(EscaleraTest, LoQueSubioElPadreNoQuedaSiGanaOtro)
{
    const std::filesystem::path salida = aparte.Ruta() / "salida";
    const Colocacion suya = SalidaDeOtro(salida);

    AnfitrionSinVentana anfitrion(Opciones(2, OtrosTrabajadores("exec cat " + Comillas(salida))),
                                  &usuario);
    EstadoBusqueda busqueda;
    const Colocacion c = Generar(anfitrion, busqueda);
    EXPECT_EQ(c, suya);
    EXPECT_EQ(busqueda.Ganador.trabajador, 1);
    EXPECT_EQ(busqueda.Ganador.semilla, 77u);
    EXPECT_EQ(busqueda.NumEvaluaciones, 123456789);
    EXPECT_EQ(busqueda.Completado.colocadas, 4242);
    EXPECT_EQ(anfitrion.Incidencias, std::vector<std::string>{"marca"});
    EXPECT_TRUE(ComprobarHorario({}, false).valido);
    EXPECT_TRUE(usuario.avisos.empty());
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_TRUE(TemporalVacio());
}

// The parent whole after its first round and done within the round it was
// whole in (no last steps); the other worker whole at a far later round,
// with a better timetable, ended before: the earliest whole wins, judged
// on everything that came once nothing more can come. (The other's parts
// are none: taken, they would not fit.)
TEST_F(EscaleraTest, GanaElPrimeroEnteroAunqueOtroAcabeAntes)
{
    ResultadoTrabajador suyo;
    suyo.escalera.intentos = 1;
    suyo.escalera.entero = true;
    suyo.escalera.sondeosEntero = 10000 * SondeosPorRonda;
    suyo.escalera.sondeos = suyo.escalera.sondeosEntero;
    const std::string bytes = CodificarResultado(suyo);
    const std::filesystem::path salida = aparte.Ruta() / "salida";
    const std::filesystem::path cerrada = aparte.Ruta() / "cerrada";
    EscribirBytes(salida, "listo\nresultado " + std::to_string(bytes.size()) + "\n" + bytes);
    OpcionesGeneracion opciones = Opciones(
        2, OtrosTrabajadores("cat " + Comillas(salida) + "; exec >&-; touch " + Comillas(cerrada)));
    opciones.segundosMejorar = 0;
    AnfitrionSinVentana anfitrion(opciones, &usuario);
    // Once the other worker is started (a child process stands, left to be
    // waited for), the run goes on only when that worker closed its output.
    bool vista = false;
    anfitrion.AlSondear = [&] {
        siginfo_t hijo{};
        if (vista || ::waitid(P_ALL, 0, &hijo, WEXITED | WNOHANG | WNOWAIT) != 0)
            return;
        while (!(vista = std::filesystem::exists(cerrada)))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    EstadoBusqueda busqueda;
    Generar(anfitrion, busqueda);
    EXPECT_EQ(busqueda.Ganador.trabajador, 0);
    EXPECT_TRUE(busqueda.Ganador.entero);
    EXPECT_GE(busqueda.Ganador.sondeosEntero, SondeosPorRonda);
    EXPECT_TRUE(ComprobarHorario({}, false).valido);
    EXPECT_TRUE(usuario.avisos.empty());
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_TRUE(TemporalVacio());
}
#endif

// Workers that fail are reported and their results never used: the
// timetable is worker 0's, which the parent climbs itself, and no copy of
// the data stays behind.
TEST_F(EscaleraTest, UnTrabajadorQueFallaNoTocaLosDatos)
{
    AnfitrionSinVentana anfitrion(Opciones(3, {"/bin/false"}), &usuario);
    EstadoBusqueda busqueda;
    ASSERT_EQ(GenerarEscuela(NivelEscuela::L, 2), 1);
    GenerarSinVentana(anfitrion, busqueda);
    ASSERT_EQ(usuario.avisos.size(), 1u);
    EXPECT_NE(usuario.avisos[0].find("2 ("), std::string::npos);
    EXPECT_NE(usuario.avisos[0].find("3 ("), std::string::npos);
    EXPECT_EQ(busqueda.Ganador.trabajador, 0);
    EXPECT_EQ(busqueda.Ganador.trabajadores, 3);
    EXPECT_TRUE(ComprobarHorario({}, false).valido);
    EXPECT_TRUE(TemporalVacio());
}

// What a rung is: its power and its completion's least work, for a run's
// worker, count, try and power.
struct FilaPeldano
{
    const char* nombre;
    int trabajador, trabajadores, intento, potencia;
    int potenciaPeldano;
    double segundosCompletar;
};

void PrintTo(const FilaPeldano& fila, std::ostream* salida)
{
    *salida << fila.nombre;
}

class PeldanoEscaleraTest : public ::testing::TestWithParam<FilaPeldano>
{
};

TEST_P(PeldanoEscaleraTest, PotenciaYTrabajo)
{
    const FilaPeldano& f = GetParam();
    const Peldano p = PeldanoEscalera(f.trabajador, f.trabajadores, f.intento, 7, f.potencia);
    EXPECT_EQ(p.potencia, f.potenciaPeldano);
    EXPECT_DOUBLE_EQ(p.segundosCompletar, f.segundosCompletar);
}

const FilaPeldano FilasPeldano[] = {
    // From power 2: 2, then 4 twice, 5 and 3; a tenth of a second of
    // completion, half as much again at each round.
    {"ElPrimeroEsElDelUsuario", 0, 1, 0, 2, 2, 0.1},
    {"LuegoPotencia4", 0, 1, 1, 2, 4, 0.1},
    {"Potencia4OtraVez", 0, 1, 2, 2, 4, 0.1},
    {"LuegoPotencia5", 0, 1, 3, 2, 5, 0.1},
    {"LuegoPotencia3", 0, 1, 4, 2, 3, 0.1},
    {"LaSegundaVueltaCrece", 0, 1, 5, 2, 2, 0.15},
    {"LaTerceraVuelta", 0, 1, 13, 2, 5, 0.225},
    {"ElTrabajoDejaDeCrecer", 0, 1, 1000, 2, 2, 0.1 * 531441 / 4096},
    // Worker 3 of 8, its second try: rung 11, the third round's 4.
    {"ElTrabajadorSubeLosPeldanosDeUno", 3, 8, 1, 2, 4, 0.225},
    // From power 1 the list is the same, after it.
    {"DesdePotencia1", 0, 1, 1, 1, 4, 0.1},
    // The user's power takes the place of its first in the list.
    {"DesdePotencia3", 0, 1, 3, 3, 5, 0.1},
    {"DesdePotencia3Vuelve", 0, 1, 4, 3, 3, 0.15},
    {"DesdePotencia4", 0, 1, 1, 4, 4, 0.1},
    {"DesdePotencia4Luego5", 0, 1, 2, 4, 5, 0.1},
    {"DesdePotencia4Vuelve", 0, 1, 3, 4, 4, 0.15},
    {"DesdePotencia5SoloEsa", 0, 1, 3, 5, 5, 0.3375},
    {"DesdePotencia6SoloEsa", 2, 4, 1, 6, 6, 1.1390625},
};

INSTANTIATE_TEST_SUITE_P(Escalera, PeldanoEscaleraTest, ::testing::ValuesIn(FilasPeldano),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Rung 0 is the run's own seed; every other rung's seed follows from the
// run's seed and the rung alone, however the rungs are shared out.
TEST(PeldanoEscaleraSemillaTest, LaSemillaEsLaDelPeldano)
{
    EXPECT_EQ(PeldanoEscalera(0, 8, 0, 7, 2).semilla, 7u);
    EXPECT_EQ(PeldanoEscalera(3, 8, 1, 7, 2).semilla, PeldanoEscalera(0, 1, 11, 7, 2).semilla);
    EXPECT_EQ(PeldanoEscalera(3, 8, 1, 7, 2).semilla, PeldanoEscalera(3, 4, 2, 7, 4).semilla);
    EXPECT_NE(PeldanoEscalera(0, 1, 1, 7, 2).semilla, PeldanoEscalera(0, 1, 2, 7, 2).semilla);
    EXPECT_NE(PeldanoEscalera(0, 1, 1, 7, 2).semilla, PeldanoEscalera(0, 1, 1, 8, 2).semilla);
}

// A rung's completion ends at its work, finer than whole seconds: the
// completion is told to stop, the run is not (no user's stop), and nothing
// is cut once the end is lifted.
TEST(AnfitrionContadoTest, ElTopeDelCompletadoParaSoloElCompletado)
{
    AnfitrionSinVentana base(OpcionesGeneracion{});
    EstadoBusqueda busqueda;
    AnfitrionContado contado(base, busqueda, 0);
    contado.Peso = PesoSondeoCompletar;
    contado.TopeCompletar = 3 * PesoSondeoCompletar;
    contado.Sondear();
    contado.SondearVarias(1);
    EXPECT_EQ(busqueda.EstadoParada, Parada::EnMarcha);
    EXPECT_FALSE(contado.CompletarCortado());
    contado.Sondear();
    EXPECT_EQ(busqueda.EstadoParada, Parada::Parar);
    EXPECT_EQ(busqueda.ParadaUsuario, 0);
    EXPECT_TRUE(contado.CompletarCortado());
    EXPECT_FALSE(contado.CompletarCortado());

    busqueda.EstadoParada = Parada::EnMarcha;
    contado.TopeCompletar = 0;
    contado.SondearVarias(1000);
    EXPECT_EQ(busqueda.EstadoParada, Parada::EnMarcha);
    EXPECT_EQ(contado.Sondeos(), 1003 * PesoSondeoCompletar);
}

// What comes back from a worker reads back as it was written; a result cut
// anywhere, or with bytes after it, is refused.
TEST(ResultadoTrabajadorTest, VuelveComoSeEscribioYRechazaLoCortado)
{
    ResultadoTrabajador r;
    r.escalera.intentos = 3;
    r.escalera.ganador.potencia = 4;
    r.escalera.ganador.semilla = 4000000000u;
    r.escalera.entero = true;
    r.escalera.sondeos = 123456789012LL;
    r.escalera.sondeosEntero = 99;
    r.escalera.calidad = {0, 7, 12};
    r.evaluaciones = 5;
    r.completado.hecha = true;
    r.completado.colocadas = 2;
    r.completado.imposibles = {4, 9};
    r.completado.motivo = "no cabe";
    r.incidencias = {{3, "La sesi\xF3n"}};
    RegSesion s{};
    s.Asig = 7;
    s.Posicion = 13;
    s.Siguiente = 1;
    s.AulaAsignada = 2;
    r.partes = {s, s};
    const std::string bytes = CodificarResultado(r);

    ResultadoTrabajador leido;
    ASSERT_TRUE(DecodificarResultado(bytes, leido));
    EXPECT_EQ(leido.escalera.ganador.semilla, 4000000000u);
    EXPECT_EQ(leido.escalera.sondeos, 123456789012LL);
    EXPECT_EQ(leido.escalera.calidad.huecos, 12);
    EXPECT_EQ(leido.completado.imposibles, r.completado.imposibles);
    EXPECT_EQ(leido.completado.motivo, "no cabe");
    EXPECT_EQ(leido.incidencias, r.incidencias);
    ASSERT_EQ(leido.partes.size(), 2u);
    EXPECT_EQ(leido.partes[1].Posicion, 13);
    EXPECT_EQ(leido.partes[1].AulaAsignada, 2);

    for (std::size_t n = 0; n < bytes.size(); n += 7) {
        ResultadoTrabajador cortado;
        EXPECT_FALSE(DecodificarResultado(bytes.substr(0, n), cortado)) << n;
    }
    ResultadoTrabajador largo;
    EXPECT_FALSE(DecodificarResultado(bytes + "x", largo));
}

} // namespace
