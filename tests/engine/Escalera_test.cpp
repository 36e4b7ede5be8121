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
#include <string>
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
        m_programa = ProgramaTrabajador;
        // The copy of the data handed to the workers goes to a folder of the
        // test's own, so that what stays behind is seen.
        const char* antes = std::getenv("TMPDIR");
        m_tmpdir = antes ? antes : "";
        m_habiaTmpdir = antes != nullptr;
        setenv("TMPDIR", m_temporal.Ruta().c_str(), 1);
    }
    void TearDown() override
    {
        ProgramaTrabajador = m_programa;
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

    static OpcionesGeneracion Opciones(int nucleos)
    {
        OpcionesGeneracion o;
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
    std::vector<std::string> m_programa;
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
    ProgramaTrabajador = {SELVARIO_TRABAJADOR};
    AnfitrionSinVentana tranquilo(Opciones(3), &usuario);
    EstadoBusqueda b1;
    const Colocacion a = Generar(tranquilo, b1);
    EXPECT_TRUE(ComprobarHorario({}, false).valido);
    EXPECT_EQ(ContarNoColocadas(), 0);
    AnfitrionApurado apurado(Opciones(3), &usuario);
    EstadoBusqueda b2;
    const Colocacion b = Generar(apurado, b2);
    EXPECT_EQ(a, b);
    EXPECT_EQ(b1.Ganador.trabajadores, 3);
    EXPECT_EQ(b1.Ganador.trabajador, b2.Ganador.trabajador);
    EXPECT_GE(b1.Ganador.trabajador, 0);
    EXPECT_TRUE(usuario.avisos.empty());
    EXPECT_TRUE(TemporalVacio());
}

// Parar at the parent's first poll: every worker is asked for its best
// timetable and stops; the best of them stays, valid, and the run ends with
// no worker left running and no copy of the data left behind.
TEST_F(EscaleraTest, PararDetieneATodosLosTrabajadores)
{
    ProgramaTrabajador = {SELVARIO_TRABAJADOR};
    OpcionesGeneracion opciones = Opciones(3);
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
    EXPECT_GE(busqueda.Ganador.trabajador, 0);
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
    ProgramaTrabajador = {"/bin/false"};
    AnfitrionSinVentana anfitrion(Opciones(2), &usuario);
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
