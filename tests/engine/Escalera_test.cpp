#include "engine/Escalera.h"
#include "engine/Bucles.h"
#include "engine/Trabajadores.h"

#include "bench/EscuelaSintetica.h"
#include "bench/GeneracionSinVentana.h"

#include "core/Cadena.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/ParametrosGeneracion.h"

#include "tests/comun/CarpetaTemporal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>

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
    Colocacion Generar(AnfitrionSinVentana& anfitrion, EstadoBusqueda& busqueda)
    {
        EXPECT_EQ(GenerarEscuela(NivelEscuela::L, 2), 1);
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

    UsuarioQueAnota usuario;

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
#endif

// Workers that fail are reported; the timetable stays as the preparation
// left it, and no copy of the data stays behind.
TEST_F(EscaleraTest, UnTrabajadorQueFallaNoTocaLosDatos)
{
    AnfitrionSinVentana anfitrion(Opciones(2, {"/bin/false"}), &usuario);
    EstadoBusqueda busqueda;
    ASSERT_EQ(GenerarEscuela(NivelEscuela::L, 2), 1);
    GenerarSinVentana(anfitrion, busqueda);
    ASSERT_EQ(usuario.avisos.size(), 1u);
    EXPECT_NE(usuario.avisos[0].find("2"), std::string::npos);
    EXPECT_EQ(busqueda.Ganador.trabajador, -1);
    for (int k = 0; k <= UltimaSesion; ++k) {
        if (!(VecSesion[k].Estado & EstadoFija)) {
            EXPECT_EQ(VecSesion[k].Posicion, -1) << k;
        }
    }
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
