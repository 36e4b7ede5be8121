#include "engine/Regenerar.h"

#include "BusquedaPrueba.h"

#include "engine/Anillos.h"
#include "engine/Bucles.h"
#include "engine/Comprobaciones.h"

#include "core/Cadena.h"
#include "core/Configuracion.h"
#include "core/FicheroDatos.h"
#include "core/Parametros.h"
#include "core/ParametrosGenerales.h"
#include "core/SesionesRetenidas.h"
#include "core/Traduccion.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The raw state a failed regeneration must leave untouched.
struct Estado
{
    int ultima;
    std::vector<unsigned char> partes;
    std::vector<std::int32_t> celdas;
    std::vector<std::uint8_t> usos;
    bool operator==(const Estado&) const = default;
};

Estado Tomar()
{
    Estado e;
    e.ultima = UltimaSesion;
    const auto* b = reinterpret_cast<const unsigned char*>(VecSesion);
    e.partes.assign(b, b + sizeof(RegSesion) * static_cast<std::size_t>(UltimaSesion + 1));
    for (RegEntidad* vec : {VecGrup, VecProf, VecAula})
        for (int k = 0; k < 400; ++k)
            e.celdas.insert(e.celdas.end(), vec[k].Celdas, vec[k].Celdas + MaxCeldas);
    for (int r = 0; r < CapAsigProf; ++r)
        e.usos.insert(e.usos.end(), std::begin(VecAsigProf[r].Usos), std::end(VecAsigProf[r].Usos));
    return e;
}

std::vector<int> Posiciones()
{
    std::vector<int> v;
    for (int k = 0; k <= UltimaSesion; ++k)
        v.push_back(VecSesion[k].Posicion);
    return v;
}

std::vector<int> Anillo(int i)
{
    std::vector<int> v;
    RecorrerAnillo(i, [&](int j, RegSesion&) {
        v.push_back(j);
        return true;
    });
    return v;
}

// What the session editor leaves of part k when it splits its session.
void Disgregar(int k)
{
    RegSesion& s = VecSesion[k];
    s.NumParte = 0;
    s.NumPartes = 1;
    s.NumCadena = Ninguno;
    s.Desplazamiento = 0;
    s.MarcaRegen = 1;
    s.Siguiente = k;
}

// The warning when n sessions that stood in the timetable were taken out.
std::string Quitadas(int n)
{
    char texto[600];
    std::snprintf(texto, sizeof texto,
                  TraducirFormato("SSesionesQuitadas",
                                  "Sesiones quitadas debido a los cambios efectuados en los "
                                  "datos: %d.\n\n")
                      .c_str(),
                  n);
    return texto;
}

} // namespace

class RegenerarTest : public BusquedaPrueba
{
protected:
    void SetUp() override
    {
        BusquedaPrueba::SetUp();
        VersionDatos = 'H';
        ReorganizarAuto = 1;
        servicios.Comprobaciones = ComprobacionesGeneracion;
    }

    void TearDown() override
    {
        CapSesion = 12000;
        BusquedaPrueba::TearDown();
    }

    int Regenerar() { return ::Regenerar(usuario, busqueda.Numeracion, servicios); }

    // The timetable as the parts and the cells tell it must agree.
    static void Coherente()
    {
        const ComprobacionHorario r = ComprobarHorario({}, true);
        EXPECT_EQ(r.celdasErroneas, 0);
        EXPECT_EQ(r.dobles, 0);
        EXPECT_EQ(r.anillosRotos, 0);
    }

    ServiciosNumerar servicios;
};

TEST_F(RegenerarTest, DatosSinCambiosDejanElHorarioIgual)
{
    Anadir({.sesi = "21"});
    Anadir({.grup = "1B", .prof = "P2", .aula = "A1", .sesi = "111"});
    Anadir({.grup = "2A", .prof = "P3", .sesi = "1", .sesicon = "1", .ncon = 3});
    Anadir({.asig = "LEN", .grup = "1A", .prof = "P4", .sesi = "1", .sesicon = "1", .ncon = 3});
    Preparar();
    int p = 0;
    for (int k = 0; k <= UltimaSesion; ++k)
        if (CabezaCadena(k) == k) {
            Poner(k, p);
            p += 12;
            if (p >= 60)
                p = p % 60 + 6;
        }
    const Foto antes = Fotografiar();
    ASSERT_EQ(ContarNoColocadas(), 0);

    ASSERT_EQ(Regenerar(), 1);
    EXPECT_EQ(Fotografiar(), antes);
    EXPECT_TRUE(usuario.avisos.empty());
    EXPECT_TRUE(SolucionOrganizada);
    EXPECT_EQ(usuario.ocupado, 0);
    Coherente();
}

// A new session left unplaced takes nothing out of the timetable: nothing
// is said.
TEST_F(RegenerarTest, SesionNuevaQuedaSinColocarSinAviso)
{
    const int l = Anadir({.sesi = "11"});
    Preparar();
    Poner(0, 0);
    Poner(1, 14);
    CopiarTexto(VecAsig[l].SESI, "111");

    ASSERT_EQ(Regenerar(), 1);
    ASSERT_EQ(UltimaSesion, 2);
    EXPECT_EQ(Posiciones(), (std::vector<int>{0, 14, -1}));
    EXPECT_TRUE(usuario.avisos.empty());
    Coherente();
}

TEST_F(RegenerarTest, CambioDeAulaVuelveEnLaSegundaPasada)
{
    const int l = Anadir({.aula = "A1", .sesi = "2"});
    Preparar();
    Poner(0, 4);
    CopiarTexto(VecAsig[l].AULA, "A2");

    ASSERT_EQ(Regenerar(), 1);
    EXPECT_EQ(Posiciones(), (std::vector<int>{4, 6}));
    EXPECT_EQ(VecAula[1].Celdas[4], 0);
    EXPECT_EQ(VecAula[1].Celdas[7], 1);
    EXPECT_LT(VecAula[0].Celdas[4], 0);
    EXPECT_TRUE(usuario.avisos.empty());
    Coherente();
}

// In the second pass a session goes back to the session that matches it
// best, not to the first that shares a group or a subject with it.
TEST_F(RegenerarTest, SinAulaVuelveASuPropiaLinea)
{
    const int a = Anadir({.aula = "A1", .sesi = "1"});
    const int b = Anadir({.asig = "LEN", .prof = "P2", .aula = "A1", .sesi = "1"});
    Preparar();
    // The session of the later part is placed; the earlier stays out.
    const int segunda = std::max(ParteDeLinea(a), ParteDeLinea(b));
    const int colocada = VecSesion[segunda].Asig;
    const int otra = colocada == a ? b : a;
    Poner(segunda, 10);
    CopiarTexto(VecAsig[a].AULA, "");
    CopiarTexto(VecAsig[b].AULA, "");

    ASSERT_EQ(Regenerar(), 1);
    EXPECT_EQ(VecSesion[ParteDeLinea(colocada)].Posicion, 10);
    EXPECT_EQ(VecSesion[ParteDeLinea(otra)].Posicion, -1);
    EXPECT_TRUE(usuario.avisos.empty());
    Coherente();
}

TEST_F(RegenerarTest, ProfesorCompartidoDejaLaSesionAnterior)
{
    Anadir({.sesi = "1"});
    const int l = Anadir({.asig = "LEN", .grup = "1B", .prof = "P2", .sesi = "1"});
    Preparar();
    Poner(0, 6);
    Poner(1, 6);
    CopiarTexto(VecAsig[l].PROF, "P1");

    ASSERT_EQ(Regenerar(), 1);
    ASSERT_EQ(UltimaSesion, 1);
    EXPECT_EQ(VecSesion[0].Posicion, 6);
    EXPECT_EQ(VecSesion[1].Posicion, -1);
    EXPECT_EQ(VecProf[0].Celdas[6], 0);
    ASSERT_EQ(usuario.avisos.size(), 1u);
    EXPECT_EQ(usuario.avisos[0].rfind(Quitadas(1), 0), 0u);
    EXPECT_EQ(usuario.exclamaciones, 1); // the warning icon
    Coherente();
}

TEST_F(RegenerarTest, SesionDisgregadaSigueDisgregada)
{
    Anadir({.sesi = "2"});
    Preparar();
    Poner(0, 0);
    for (int k = 0; k <= 1; ++k)
        Disgregar(k);
    Poner(1, 20);

    ASSERT_EQ(Regenerar(), 1);
    EXPECT_EQ(Posiciones(), (std::vector<int>{0, 20}));
    for (int k = 0; k <= 1; ++k) {
        EXPECT_EQ(VecSesion[k].Siguiente, k);
        EXPECT_EQ(VecSesion[k].MarcaRegen, 1);
        EXPECT_EQ(VecSesion[k].NumPartes, 1);
    }
    EXPECT_TRUE(usuario.avisos.empty());
    Coherente();
}

// A saved position that is not a place in the week takes the whole session
// out: no part of it is written half into the cells.
struct CasoPosicion
{
    const char* nombre;
    int posicionSegunda; // the second part's saved position
    int dias;            // days of the week at the regeneration
};

class PosicionInvalida : public RegenerarTest, public ::testing::WithParamInterface<CasoPosicion>
{
};

TEST_P(PosicionInvalida, QuitaLaSesionEntera)
{
    const CasoPosicion& caso = GetParam();
    Anadir({.sesi = "2"});
    Preparar();
    Poner(0, 48);
    if (caso.posicionSegunda >= 0)
        VecSesion[1].Posicion = caso.posicionSegunda;
    NumDias = caso.dias;

    ASSERT_EQ(Regenerar(), 1);
    EXPECT_EQ(Posiciones(), (std::vector<int>{-1, -1}));
    EXPECT_EQ(usuario.avisos.size(), 1u);
    Coherente();
}

INSTANTIATE_TEST_SUITE_P(Regenerar, PosicionInvalida,
                         ::testing::Values(CasoPosicion{"FueraDeLaSemana", 60, 5},
                                           CasoPosicion{"PasaDelFinDeLaSemana", 59, 5},
                                           CasoPosicion{"CruzaElDia", 47, 5},
                                           CasoPosicion{"DiaQueYaNoExiste", -1, 4}),
                         [](const auto& info) { return std::string(info.param.nombre); });

struct CasoVersion
{
    const char* nombre;
    char version;
};

class VersionAntigua : public RegenerarTest, public ::testing::WithParamInterface<CasoVersion>
{
};

// Older data keep one part per session, as long as the whole session; it
// is spread over the parts of the new session.
TEST_P(VersionAntigua, PasaALaVersionActualConservandoLasSesiones)
{
    Anadir({.sesi = "21"});
    Preparar();
    Poner(0, 2);
    Poner(2, 30);
    if (GetParam().version < 'E') {
        // The old layout: one part of four cells, one of two.
        InicializarSolucion(0);
        UltimaSesion = 1;
        for (int k = 0; k <= 1; ++k) {
            RegSesion& s = VecSesion[k];
            s.Asig = s.NomAsg = s.Grup = s.Prof = 0;
            s.Duracion = k == 0 ? 4 : 2;
            s.Posicion = k == 0 ? 2 : 30;
        }
        PonerCadena(0, 2);
        PonerCadena(1, 30);
    }
    VersionDatos = GetParam().version;

    ASSERT_EQ(Regenerar(), 1);
    EXPECT_EQ(VersionDatos, 'H');
    EXPECT_EQ(Posiciones(), (std::vector<int>{2, 4, 30}));
    EXPECT_TRUE(usuario.avisos.empty());
    Coherente();
}

INSTANTIATE_TEST_SUITE_P(Regenerar, VersionAntigua,
                         ::testing::Values(CasoVersion{"G", 'G'}, CasoVersion{"E", 'E'},
                                           CasoVersion{"D", 'D'}, CasoVersion{"A", 'A'}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A regeneration that cannot rebuild the parts leaves the timetable as it
// was, to the byte.
struct CasoFallo
{
    const char* nombre;
    bool fallaNumerar;
};

class FalloAlRegenerar : public RegenerarTest, public ::testing::WithParamInterface<CasoFallo>
{
};

TEST_P(FalloAlRegenerar, RestauraLaSolucionAnterior)
{
    const int l = Anadir({.sesi = "11"});
    const int m = Anadir({.asig = "LEN", .grup = "1B", .prof = "P2", .sesi = "1"});
    Preparar();
    Poner(ParteDeLinea(l, 0), 0);
    // A teacher's vacated cell holds -2: that too must come back.
    Poner(ParteDeLinea(l, 1), 12);
    QuitarCadena(ParteDeLinea(l, 1));
    Poner(ParteDeLinea(l, 1), 26);
    Poner(ParteDeLinea(m), 0);
    VecAsigProf[0].Usos[3] = 5;
    SolucionModificada = false;
    SolucionOrganizada = false;
    const Estado antes = Tomar();
    // The session the solution window holds comes back with the rest.
    SoltarRetenidas();
    SesionCopiada = ParteDeLinea(m);
    CeldasPermutar[1] = {ParteDeLinea(l, 1), 26};

    CopiarTexto(VecAsig[l].SESI, "111");
    if (GetParam().fallaNumerar)
        servicios.Comprobaciones = [](Interlocutor&, TrabajoNumerar&) { return 0; };
    else
        CapSesion = 3; // four sessions do not fit (three parts did)
    EXPECT_EQ(Regenerar(), 0);
    CapSesion = 12000;
    EXPECT_EQ(Tomar(), antes);
    EXPECT_FALSE(SolucionModificada);
    EXPECT_FALSE(SolucionOrganizada);
    EXPECT_TRUE(PreguntarComprobaciones);
    EXPECT_EQ(SesionCopiada, ParteDeLinea(m));
    EXPECT_EQ(CeldasPermutar[1].Sesion, ParteDeLinea(l, 1));
    EXPECT_EQ(NumeracionRetenidas, NumeracionPartes);
    SoltarRetenidas();
}

INSTANTIATE_TEST_SUITE_P(Regenerar, FalloAlRegenerar,
                         ::testing::Values(CasoFallo{"Numerar", true}, CasoFallo{"Apilar", false}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A regeneration that brings every session back to its cells under
// whatever numbers is no change to save; one that takes a session out, or
// finds the solution changed already, is.
struct CasoModificada
{
    const char* nombre;
    // Run on two one-hour sessions, of lines 0 and 1, placed on Monday's
    // first and third hours.
    void (*cambio)();
    bool modificadaAntes;
    bool modificada;
};

class ModificadaAlRegenerar : public RegenerarTest,
                              public ::testing::WithParamInterface<CasoModificada>
{
};

TEST_P(ModificadaAlRegenerar, SoloSiAlgoCambia)
{
    Anadir({.sesi = "1"});
    Anadir({.asig = "LEN", .grup = "1B", .prof = "P2", .aula = "A1", .sesi = "1"});
    Preparar();
    Poner(0, 0);
    Poner(1, 4);
    GetParam().cambio();
    SolucionModificada = GetParam().modificadaAntes;

    ASSERT_EQ(Regenerar(), 1);
    EXPECT_EQ(SolucionModificada, GetParam().modificada);
    Coherente();
}

// The two parts trade numbers, as a file stacked in another order holds
// them: the regeneration numbers them back.
void OtrosNumeros()
{
    std::swap(VecSesion[0], VecSesion[1]);
    VecSesion[0].Siguiente = 0;
    VecSesion[1].Siguiente = 1;
    for (RegEntidad* vec : {VecGrup, VecProf, VecAula})
        for (int e = 0; e < 4; ++e)
            for (int x = 0; x < MaxCeldas; ++x)
                if (vec[e].Celdas[x] == 0 || vec[e].Celdas[x] == 1)
                    vec[e].Celdas[x] = 1 - vec[e].Celdas[x];
}

INSTANTIATE_TEST_SUITE_P(
    Regenerar, ModificadaAlRegenerar,
    ::testing::Values(CasoModificada{"NadaCambia", [] {}, false, false},
                      CasoModificada{"OtrosNumeros", OtrosNumeros, false, false},
                      // A session cut out of the timetable, which had been given a room.
                      CasoModificada{"CortadaConSuAula",
                                     [] {
                                         OtrosNumeros();
                                         VecSesion[1].AulaAsignada = 1;
                                         QuitarCadena(1);
                                     },
                                     false, false},
                      CasoModificada{"ModificadaYa", [] {}, true, true},
                      // Line 1 takes line 0's teacher at the same time: its session goes.
                      CasoModificada{"SesionQuitada",
                                     [] {
                                         QuitarCadena(ParteDeLinea(1));
                                         Poner(ParteDeLinea(1), 0);
                                         CopiarTexto(VecAsig[1].PROF, "P1");
                                     },
                                     false, true}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(RegenerarTest, UnaSolaParteNoDivideEntreCero)
{
    InterlocutorGuion medidor;
    Anadir({.sesi = "1"});
    Preparar();
    Poner(0, 8);
    ASSERT_EQ(UltimaSesion, 0);

    ASSERT_EQ(::Regenerar(medidor, busqueda.Numeracion, servicios), 1);
    EXPECT_EQ(VecSesion[0].Posicion, 8);
    ASSERT_FALSE(medidor.pasos.empty());
    for (const auto& [hecho, total] : medidor.pasos) {
        EXPECT_GT(total, 0);
        EXPECT_GE(hecho, 0);
        EXPECT_LE(hecho, total);
    }
}

// The parts of a flexible grid come back from the grid cells they held; a
// line that joins the grid joins its block where it stands.
TEST_F(RegenerarTest, RejillaFlexibleVuelveYAcogeUnaLineaNueva)
{
    Anadir({.prof = "P1", .sesi = "1", .sesicon = "1", .nconflex = 9, .nivel = 1});
    Anadir({.grup = "1B", .prof = "P2", .sesi = "1", .sesicon = "1", .nconflex = 9, .nivel = 2});
    Preparar();
    ASSERT_EQ(UltimaSesion, 1);
    Poner(0, 8);
    const Foto antes = Fotografiar();

    ASSERT_EQ(Regenerar(), 1);
    EXPECT_EQ(Fotografiar(), antes);

    const int c = Anadir(
        {.grup = "2A", .prof = "P3", .sesi = "1", .sesicon = "1", .nconflex = 9, .nivel = 3});
    ASSERT_EQ(Regenerar(), 1);
    ASSERT_EQ(UltimaSesion, 2);
    EXPECT_EQ(Posiciones(), (std::vector<int>{8, 8, 8}));
    EXPECT_EQ(VecSesion[ParteDeLinea(c)].Posicion, 8);
    EXPECT_TRUE(usuario.avisos.empty());
    Coherente();
}

// A block of a connection longer than any fixed list: 100 lines of three
// sessions chained make one ring of 300 parts, which comes back whole.
TEST_F(RegenerarTest, BloqueGrandeDeConexionVuelveEntero)
{
    std::vector<std::string> grupos;
    for (int g = 0; g < 100; ++g) {
        grupos.push_back("G" + std::to_string(100 + g));
        Entidad(VecGrup, NumGrup, grupos.back().c_str());
    }
    for (const std::string& g : grupos)
        Anadir({.grup = g.c_str(), .prof = "", .sesi = "111", .sesicon = "(111)", .ncon = 7});
    Preparar();
    ASSERT_EQ(UltimaSesion, 299);
    ASSERT_EQ(Anillo(0).size(), 300u);
    Poner(0, 12);
    ASSERT_EQ(ContarNoColocadas(), 0);
    const std::vector<int> antes = Posiciones();

    ASSERT_EQ(Regenerar(), 1);
    EXPECT_EQ(Posiciones(), antes);
    EXPECT_EQ(Anillo(0).size(), 300u);
    for (int k = 0; k <= UltimaSesion; ++k)
        EXPECT_EQ(VecSesion[k].MarcaRegen, 0) << k;
    EXPECT_TRUE(usuario.avisos.empty());
    Coherente();
}

// Before a placement the regeneration runs with automatic reorganisation
// off: the warning says only its first sentence, and the switch comes back.
TEST_F(RegenerarTest, AntesDeColocarElAvisoTieneSoloLaPrimeraFrase)
{
    Anadir({.sesi = "1"});
    const int l = Anadir({.asig = "LEN", .grup = "1B", .prof = "P2", .sesi = "1"});
    Preparar();
    Poner(0, 6);
    Poner(1, 6);
    CopiarTexto(VecAsig[l].PROF, "P1");
    HaySolucion = true;
    ModoGenerar = "PonerNoColocadas";

    ASSERT_EQ(PrepararColocacion(anfitrion, busqueda), 1);
    EXPECT_EQ(ReorganizarAuto, 1);
    ASSERT_EQ(usuario.avisos.size(), 1u);
    EXPECT_EQ(usuario.avisos[0], Quitadas(1));
}

// Half hours switched on or off, by a line's check or by the parameters: the
// parts are one unit long, so every session is cut again, and each placed
// session keeps its cells, its state and its teacher, group and room.
enum class Retoque {
    Nada,
    Fijar,     // the first session fixed
    Reasignar, // the first session given another teacher
    Disgregar, // the first session split into its parts
    DejarFuera // the last session left out of the timetable
};

struct CasoUnidad
{
    const char* nombre;
    std::vector<Linea> lineas;
    Retoque retoque = Retoque::Nada;
    // Sessions that stand at half hours and go out going to whole hours.
    int quitadasAHoras = 0;
};

class CambioDeUnidad : public RegenerarTest,
                       public ::testing::WithParamInterface<std::tuple<CasoUnidad, int>>
{
protected:
    // The unit the sessions were placed in; the test goes to the other.
    int Desde() const { return std::get<1>(GetParam()); }

    // The rings, each as its lowest part, lowest first.
    static std::vector<int> Sesiones()
    {
        std::vector<int> v;
        for (int k = 0; k <= UltimaSesion; ++k)
            if (const std::vector<int> a = Anillo(k); *std::min_element(a.begin(), a.end()) == k)
                v.push_back(k);
        return v;
    }

    void Retocar(Retoque retoque)
    {
        const int primera = Sesiones().front();
        for (int k : Anillo(primera)) {
            RegSesion& s = VecSesion[k];
            if (retoque == Retoque::Fijar)
                s.Estado = EstadoFija;
            if (retoque == Retoque::Reasignar)
                s.ProfReasig = 3;
            if (retoque == Retoque::Disgregar)
                Disgregar(k);
        }
    }

    // Every session at the second hour of a day of its own, the sixth and
    // later ones two hours further on.
    void Colocar(bool dejarFuera)
    {
        const std::vector<int> sesiones = Sesiones();
        const int n = static_cast<int>(sesiones.size()) - (dejarFuera ? 1 : 0);
        for (int r = 0; r < n; ++r)
            Poner(sesiones[static_cast<std::size_t>(r)], r % 5 * 12 + 2 + r / 5 * 4);
    }

    // The timetable as the cells hold it, whatever the parts it is cut in:
    // for every occupied cell of every teacher, group and room, the line,
    // the state, the reassignments and the split mark of the part there.
    static std::vector<std::vector<int>> Horario()
    {
        std::vector<std::vector<int>> h;
        const RegEntidad* vecs[] = {VecGrup, VecProf, VecAula};
        for (int t = 0; t < 3; ++t)
            for (int e = 0; e < 4; ++e)
                for (int c = 0; c < MaxCeldas; ++c)
                    if (const int k = vecs[t][e].Celdas[c]; k >= 0) {
                        const RegSesion& s = VecSesion[k];
                        h.push_back({t, e, c, s.Asig, s.Estado, s.GrupReasig, s.ProfReasig,
                                     s.AulaReasig, s.MarcaRegen});
                    }
        return h;
    }

    // Every part one unit long, and the parts of a placed ring where its
    // position and their offsets put them.
    static void EnLaUnidad()
    {
        for (int k = 0; k <= UltimaSesion; ++k)
            EXPECT_EQ(VecSesion[k].Duracion, UnidadCeldas()) << k;
        for (int i : Sesiones()) {
            std::vector<int> inicios;
            for (int k : Anillo(i)) {
                const RegSesion& s = VecSesion[k];
                if (EsParteReal(s))
                    inicios.push_back(s.Posicion < 0
                                          ? -1
                                          : s.Posicion
                                                - (s.Desplazamiento + s.NumParte) * UnidadCeldas());
            }
            EXPECT_EQ(std::count(inicios.begin(), inicios.end(), inicios.front()),
                      static_cast<long>(inicios.size()))
                << i;
        }
    }

    void Preparar()
    {
        const CasoUnidad& caso = std::get<0>(GetParam());
        UsarMediasHoras = Desde() == 1 ? 1 : 0;
        for (const Linea& l : caso.lineas)
            Anadir(l);
        RegenerarTest::Preparar();
        Retocar(caso.retoque);
        Colocar(caso.retoque == Retoque::DejarFuera);
        SolucionOrganizada = true;
    }

    // Sessions that the change takes out: those that stand at half hours,
    // going to whole hours.
    int QuitadasAHoras() const { return Desde() == 1 ? std::get<0>(GetParam()).quitadasAHoras : 0; }
};

// The line check turns half hours on, and the regeneration cuts the parts.
TEST_P(CambioDeUnidad, AlRegenerarCadaSesionConservaSusCeldas)
{
    Preparar();
    const auto antes = Horario();
    const std::size_t sesiones = Sesiones().size();
    UsarMediasHoras = Desde() == 1 ? 0 : 1;

    ASSERT_EQ(Regenerar(), 1);
    EnLaUnidad();
    Coherente();
    if (QuitadasAHoras() == 0) {
        EXPECT_EQ(Horario(), antes);
        EXPECT_TRUE(usuario.avisos.empty());
        EXPECT_EQ(Sesiones().size(), sesiones);
        return;
    }
    EXPECT_TRUE(Horario().empty());
    ASSERT_EQ(usuario.avisos.size(), 1u);
    EXPECT_EQ(usuario.avisos[0],
              Quitadas(QuitadasAHoras())
                  + Traducir("STengaEnCuenta",
                             "Tenga en cuenta que está activada la reorganización automática."));
}

// The parameters cut the parts at once, and a regeneration afterwards keeps
// every session; switched back, the parts are those stacked at first.
TEST_P(CambioDeUnidad, ConLosParametrosCadaSesionConservaSusCeldas)
{
    Preparar();
    const auto antes = Horario();
    const Foto foto = Fotografiar();
    ParametrosGenerales p = ParametrosActuales();
    p.MediasHoras = Desde() == 2;

    ASSERT_EQ(AplicarParametrosGenerales(p, usuario), ResultadoParametros::Aceptado);
    if (QuitadasAHoras() > 0) {
        // Half-hour sessions keep half hours on, and the parts as they are.
        EXPECT_EQ(UsarMediasHoras, 1);
        EXPECT_EQ(Fotografiar(), foto);
        ASSERT_EQ(usuario.avisos.size(), 1u);
        EXPECT_EQ(usuario.avisos[0].rfind("Se han encontrado sesiones puestas en medias horas.", 0),
                  0u);
        return;
    }
    EXPECT_EQ(UsarMediasHoras, Desde() == 2 ? 1 : 0);
    EnLaUnidad();
    Coherente();
    EXPECT_EQ(Horario(), antes);
    EXPECT_FALSE(SolucionOrganizada);

    // Back and forth again. A one-hour part cut into a chain of two half
    // hours takes a new chain number, so only from whole hours do the parts
    // come back to the byte.
    p.MediasHoras = Desde() == 1;
    ASSERT_EQ(AplicarParametrosGenerales(p, usuario), ResultadoParametros::Aceptado);
    if (Desde() == 2) {
        EXPECT_EQ(Fotografiar(), foto);
    }
    EXPECT_EQ(Horario(), antes);
    p.MediasHoras = Desde() == 2;
    ASSERT_EQ(AplicarParametrosGenerales(p, usuario), ResultadoParametros::Aceptado);

    ASSERT_EQ(Regenerar(), 1);
    EnLaUnidad();
    Coherente();
    EXPECT_EQ(Horario(), antes);
    EXPECT_TRUE(usuario.avisos.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Regenerar, CambioDeUnidad,
    ::testing::Combine(
        ::testing::Values(
            CasoUnidad{"UnaHora", {{.sesi = "1"}, {.grup = "1B", .prof = "P2", .sesi = "11"}}},
            CasoUnidad{"DosHoras", {{.aula = "A1", .sesi = "2"}, {.grup = "1B", .sesi = "21"}}},
            CasoUnidad{
                "Fija", {{.sesi = "2"}, {.grup = "1B", .prof = "P2", .sesi = "1"}}, Retoque::Fijar},
            CasoUnidad{"Reasignada",
                       {{.sesi = "1"}, {.grup = "1B", .prof = "P2", .sesi = "2"}},
                       Retoque::Reasignar},
            CasoUnidad{"Disgregada", {{.sesi = "2"}}, Retoque::Disgregar, 4},
            CasoUnidad{"UnaFuera", {{.sesi = "21"}}, Retoque::DejarFuera},
            // Two lines of unequal sessions: the block has placeholders.
            CasoUnidad{"Conexion",
                       {{.sesi = "1", .sesicon = "1", .ncon = 3},
                        {.asig = "LEN",
                         .grup = "1B",
                         .prof = "P2",
                         .sesi = "21",
                         .sesicon = "2",
                         .ncon = 3}}},
            CasoUnidad{"ConexionEnCadena",
                       {{.sesi = "11", .sesicon = "(11)", .ncon = 4},
                        {.grup = "1B", .prof = "P2", .sesi = "11", .sesicon = "(11)", .ncon = 4}}},
            CasoUnidad{"ConexionFija",
                       {{.sesi = "2", .sesicon = "2", .ncon = 5},
                        {.grup = "2A", .prof = "P3", .sesi = "2", .sesicon = "2", .ncon = 5}},
                       Retoque::Fijar},
            CasoUnidad{"ConexionFlexible",
                       {{.sesi = "1", .sesicon = "1", .nconflex = 9, .nivel = 1},
                        {.grup = "1B",
                         .prof = "P2",
                         .sesi = "2",
                         .sesicon = "2",
                         .nconflex = 9,
                         .nivel = 2}}}),
        ::testing::Values(2, 1)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).nombre)
               + (std::get<1>(info.param) == 2 ? "AMediasHoras" : "AHorasEnteras");
    });

// The sample school, generated without a window and regenerated at once:
// every session comes back to its cell. Where two parts of one connection
// block share a cell (a group split between two lines), which of them the
// cell names is arbitrary: cells are compared by the session they name.
class RegenerarEjemplo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_carpeta = std::filesystem::temp_directory_path()
                    / ("selvario-regenerar-ejemplo-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_carpeta);
        ::setenv("SELVARIO_HOME", m_carpeta.c_str(), 1);
        ASSERT_EQ(ReservarMemoria(), 1);
    }

    void TearDown() override
    {
        trabajo.Liberar();
        LiberarMemoria();
        std::error_code ec;
        std::filesystem::remove_all(m_carpeta, ec);
    }

    struct Horario
    {
        std::vector<std::vector<int>> partes;
        std::vector<int> celdas;
        bool operator==(const Horario&) const = default;
    };

    // The lowest part of the ring of part k.
    static int Sesion(int k)
    {
        int menor = k;
        RecorrerAnillo(k, [&](int j, RegSesion&) {
            menor = std::min(menor, j);
            return true;
        });
        return menor;
    }

    static Horario Tomar()
    {
        Horario h;
        for (int k = 0; k <= UltimaSesion; ++k) {
            const RegSesion& s = VecSesion[k];
            h.partes.push_back({s.Asig, s.Posicion, s.Siguiente, s.Estado, s.ProfAsignado,
                                s.AulaAsignada, s.ProfReasig, s.AulaReasig, s.NumParte,
                                s.Desplazamiento, s.MarcaRegen});
        }
        const struct
        {
            RegEntidad* vec;
            int cuenta;
        } entidades[] = {{VecGrup, NumGrup}, {VecProf, NumProf}, {VecAula, NumAula}};
        for (const auto& [vec, cuenta] : entidades)
            for (int e = 0; e < cuenta; ++e)
                for (int x = 0; x < MaxCeldas; ++x)
                    h.celdas.push_back(vec[e].Celdas[x] < 0 ? -1 : Sesion(vec[e].Celdas[x]));
        return h;
    }

    // The timetable as the parts and the cells tell it agrees.
    static void SinChoques()
    {
        const ComprobacionHorario r = ComprobarHorario({}, true);
        EXPECT_EQ(r.celdasErroneas, 0);
        EXPECT_EQ(r.dobles, 0);
        EXPECT_EQ(r.anillosRotos, 0);
    }

    std::filesystem::path m_carpeta;
    TrabajoNumerar trabajo; // the regeneration's, outside a run
    InterlocutorGuion usuario;
};

TEST_F(RegenerarEjemplo, GeneradoYRegeneradoDejaLasMismasCeldas)
{
    ASSERT_EQ(LeerDatos(usuario, SELVARIO_EJEMPLO), 1);
    AnfitrionSinVentana anfitrion(OpcionesGeneracion{}, &usuario);
    EstadoBusqueda busqueda;
    GenerarSinVentana(anfitrion, busqueda);
    // A real timetable, with some sessions left out: every tenth placed
    // session is taken out again.
    for (int k = 0, n = 0; k <= UltimaSesion; ++k)
        if (VecSesion[k].Asig < NumAsig && VecSesion[k].Posicion >= 0 &&
            VecSesion[k].NumParte == 0 && ++n % 10 == 0)
            QuitarCadena(k);
    // As at the end of a run, unplaced parts keep no undetermined choice.
    for (int k = 0; k <= UltimaSesion; ++k) {
        RegSesion& s = VecSesion[k];
        if (s.Posicion != -1)
            continue;
        if (s.Aula == Indeterminado)
            s.AulaAsignada = Ninguno;
        if (s.Prof == Indeterminado)
            s.ProfAsignado = Ninguno;
    }
    const Horario antes = Tomar();
    ASSERT_GT(ContarNoColocadas(), 0);
    ASSERT_LT(ContarNoColocadas(), UltimaSesion);
    usuario.avisos.clear();

    ASSERT_EQ(Regenerar(usuario, trabajo, anfitrion.Servicios()), 1);
    EXPECT_TRUE(Tomar() == antes);
    EXPECT_TRUE(usuario.avisos.empty());
    SinChoques();
}

// The sample school as stored, loaded and regenerated with its data
// unchanged, as entering the solution after a load does: every placed
// session stays in its cells and nothing is reported as taken out.
TEST_F(RegenerarEjemplo, CargadoYRegeneradoConservaCadaSesion)
{
    ASSERT_EQ(LeerDatos(usuario, SELVARIO_EJEMPLO), 1);
    AnfitrionSinVentana anfitrion(OpcionesGeneracion{}, &usuario);
    const int partes = UltimaSesion;
    const int noColocadas = ContarNoColocadas();
    const Horario antes = Tomar();
    usuario.avisos.clear();

    ASSERT_EQ(Regenerar(usuario, trabajo, anfitrion.Servicios()), 1);
    EXPECT_EQ(UltimaSesion, partes);
    EXPECT_EQ(ContarNoColocadas(), noColocadas);
    EXPECT_TRUE(Tomar() == antes);
    EXPECT_TRUE(usuario.avisos.empty());
    SinChoques();
}
