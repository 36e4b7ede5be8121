// Every operation that renumbers or rebuilds the session parts, run with a
// cut session (also selected and edited), two cells marked for Permutar and
// a view's selected session held by number: afterwards each held number names
// the same line and the same session as before, or was let go with a message
// on the status line, and the held numbers are in step with the parts. A new
// way of renumbering the parts belongs in this table; the turn of a flexible
// grid during Todas las sesiones needs a grid that turns, and has its case
// beside that grid's in Colocar_test.cpp.

#include "BusquedaPrueba.h"

#include "engine/Anillos.h"
#include "engine/Bucles.h"
#include "engine/Comprobaciones.h"
#include "engine/NuevaSolucion.h"
#include "engine/Regenerar.h"

#include "core/Cadena.h"
#include "core/Configuracion.h"
#include "core/Estados.h"
#include "core/FicheroConfig.h"
#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/IdentidadLineas.h"
#include "core/Parametros.h"
#include "core/ParametrosGenerales.h"
#include "core/PartesDeLineas.h"
#include "core/Programa.h"
#include "core/SesionesRetenidas.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What a held part is, whatever its number: its line (by identity, not by
// slot) and the cells of its session (its length, in cells).
struct Identidad
{
    IdLinea linea = SinIdLinea;
    int celdasSesion = 0;
    bool operator==(const Identidad&) const = default;
};

Identidad De(int p)
{
    const RegSesion* s = p >= 0 && p <= UltimaSesion ? PtrSesion(p) : nullptr;
    if (!s)
        return {};
    return {IdDeLinea(s->Asig), s->NumPartes * s->Duracion};
}

// The lines of the school: the cut session is line 1's two-hour session, of
// an undetermined room, given room A2 when it was placed; the marks are on
// line 3's sessions.
constexpr int LineaCortada = 1;
constexpr int LineaMarcada = 3;

class SesionesRetenidasTest : public BusquedaPrueba
{
protected:
    void SetUp() override
    {
        BusquedaPrueba::SetUp();
        VersionDatos = 'H';
        UsarAulaIndet = 1;
        carpeta = fs::temp_directory_path()
                  / (std::string("selvario-retenidas-")
                     + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(carpeta);
        fs::create_directories(carpeta / "programa");
        CarpetaPrograma = (carpeta / "programa").string();
        RutaDatos = (carpeta / "instituto.DAT").string();
        PartirRutaDatos();

        Anadir({.sesi = "11"});
        Anadir({.asig = "LEN", .grup = "1B", .prof = "P2", .aula = "*", .sesi = "21"});
        Anadir({.asig = "ING", .grup = "2A", .prof = "P3", .sesi = "111"});
        Anadir({.asig = "FIS", .grup = "1B", .prof = "P4", .aula = "A1", .sesi = "12"});
        Preparar();
        // Each line's sessions in the order of their lowest part, where
        // nothing clashes; line 3's one-hour session on Monday's hour 6.
        const std::vector<std::vector<int>> celdas = {{0, 12}, {24, 36}, {0, 12, 24}, {48, 10}};
        for (int linea = 0; linea < 4; ++linea) {
            std::vector<int> cabezas;
            for (int k = 0; k <= UltimaSesion; ++k)
                if (VecSesion[k].Asig == linea && CabezaCadena(k) == k)
                    cabezas.push_back(k);
            std::sort(cabezas.begin(), cabezas.end(),
                      [](int a, int b) { return VecSesion[a].NumPartes > VecSesion[b].NumPartes; });
            ASSERT_EQ(cabezas.size(), celdas[static_cast<std::size_t>(linea)].size()) << linea;
            for (std::size_t k = 0; k < cabezas.size(); ++k)
                Poner(cabezas[k], celdas[static_cast<std::size_t>(linea)][k]);
        }
        SolucionOrganizada = true;
        SoltarRetenidas();
        DarIdsNuevas();
        RegistrarRetenida(&ventana);
    }

    void TearDown() override
    {
        OlvidarRetenida(&ventana);
        fs::remove_all(carpeta);
        RutaDatos.clear();
        SoltarRetenidas();
        BusquedaPrueba::TearDown();
    }

    // Line 1's two-hour session, given room A2, cut; line 3's two sessions
    // marked, the first also the teachers' view's selection.
    void Retener()
    {
        int cortada = -1;
        for (int k = 0; k <= UltimaSesion && cortada < 0; ++k)
            if (VecSesion[k].Asig == LineaCortada && VecSesion[k].NumPartes == 2)
                cortada = k;
        ASSERT_GE(cortada, 0);
        RecorrerAnillo(cortada, [](int, RegSesion& s) {
            s.AulaAsignada = 1;
            return true;
        });
        QuitarCadena(cortada);
        SesionCopiada = SesionSeleccionada = SesionEditada = cortada;
        // The one-hour session first: the first mark is on hour 6.
        for (int partes : {1, 2})
            for (int k = 0; k <= UltimaSesion; ++k)
                if (VecSesion[k].Asig == LineaMarcada && VecSesion[k].NumPartes == partes
                    && VecSesion[k].NumParte == 0)
                    CeldasPermutar[partes] = {k, VecSesion[k].Posicion};
        ASSERT_EQ(CeldasPermutar[1].Posicion, 10);
        ASSERT_EQ(CeldasPermutar[2].Posicion, 48);
        ConfigCeldas[CeldaProfesor].SesionSeleccion = CeldasPermutar[1].Sesion;
        ventana = CeldasPermutar[1].Sesion;
    }

    // Line 1 deleted and a new line of the same sessions (FIS 2A P4) in its
    // slot, to be regenerated.
    static void OtraLineaEnElHuecoDeLaCortada()
    {
        RegAsig& linea = VecAsig[LineaCortada];
        CopiarTexto(linea.ASIG, "FIS");
        CopiarTexto(linea.GRUP, "2A");
        CopiarTexto(linea.PROF, "P4");
        ASSERT_GT(SoltarPartesDeLinea(LineaCortada), 0);
        DarIdLineaNueva(LineaCortada);
        ClavesPendientes = true;
    }

    // The held numbers (the cut session, the selected, the edited, the
    // view's selection, then each mark) and what they name.
    struct Foto
    {
        std::vector<int> numeros;
        std::vector<Identidad> identidades;
        std::vector<int> celdas; // of the marks
    };
    static Foto Fotografiar()
    {
        Foto f;
        for (int p : std::initializer_list<int>{SesionCopiada, SesionSeleccionada, SesionEditada,
                                                ConfigCeldas[CeldaProfesor].SesionSeleccion}) {
            f.numeros.push_back(p);
            f.identidades.push_back(De(p));
        }
        for (int k = 1; k < NumCeldasPermutar && CeldasPermutar[k].Sesion >= 0; ++k) {
            f.numeros.push_back(CeldasPermutar[k].Sesion);
            f.identidades.push_back(De(CeldasPermutar[k].Sesion));
            f.celdas.push_back(CeldasPermutar[k].Posicion);
        }
        return f;
    }

    int Regenerar()
    {
        ServiciosNumerar servicios;
        servicios.Comprobaciones = ComprobacionesGeneracion;
        TrabajoNumerar numeracion;
        return ::Regenerar(usuario, numeracion, servicios);
    }

    fs::path carpeta;
    // The session a solution window's pick holds in one of its views,
    // registered as the window registers it.
    SesionRetenida ventana;
};

// The message of the held sessions let go.
std::string Soltadas()
{
    return Traducir("SSesionesSoltadas", "Las sesiones cortadas, copiadas o marcadas que ya no "
                                         "existen se han descartado.");
}

using Operacion = std::function<void(SesionesRetenidasTest&, InterlocutorGuion&)>;

// Which held number is let go: the cut session (and its selection and
// edition), the first mark, none.
enum class Soltada { Ninguna, Cortada, PrimeraMarca };

struct CasoRenumeracion
{
    const char* nombre;
    Operacion operacion;
    Soltada soltada = Soltada::Ninguna;
    // The cut session still stands out of the timetable with its room, and
    // the marked sessions on their cells.
    bool quedanDondeEstaban = true;
};

void PrintTo(const CasoRenumeracion& caso, std::ostream* os)
{
    *os << caso.nombre;
}

class RenumeracionTest : public SesionesRetenidasTest,
                         public ::testing::WithParamInterface<CasoRenumeracion>
{
public:
    using SesionesRetenidasTest::Regenerar;
    using SesionesRetenidasTest::usuario;
};

TEST_P(RenumeracionTest, CadaRetenidaSigueASuSesionOSeSuelta)
{
    const CasoRenumeracion& caso = GetParam();
    Retener();
    const Foto antes = Fotografiar();
    const std::size_t estados = usuario.estados.size();

    caso.operacion(*this, usuario);

    ASSERT_EQ(NumeracionRetenidas, NumeracionPartes) << "the operation handed no renumbering";
    Foto quedan = antes;
    if (caso.soltada == Soltada::Cortada)
        for (std::size_t k = 0; k < 3; ++k)
            quedan.numeros[k] = -1;
    if (caso.soltada == Soltada::PrimeraMarca) {
        // The second mark moves down to the first entry.
        quedan.numeros.erase(quedan.numeros.begin() + 4);
        quedan.identidades.erase(quedan.identidades.begin() + 4);
        quedan.celdas.erase(quedan.celdas.begin());
    }
    const Foto despues = Fotografiar();
    ASSERT_EQ(despues.numeros.size(), quedan.numeros.size());
    for (std::size_t k = 0; k < quedan.numeros.size(); ++k) {
        if (quedan.numeros[k] < 0) {
            EXPECT_EQ(despues.numeros[k], -1) << k;
            continue;
        }
        ASSERT_GE(despues.numeros[k], 0) << k;
        EXPECT_EQ(despues.identidades[k], quedan.identidades[k]) << k;
    }
    // A window's pick follows as the view's selection of the configuration.
    EXPECT_EQ(static_cast<int>(ventana), despues.numeros[3]);
    for (std::size_t m = 0; m < despues.celdas.size() && caso.quedanDondeEstaban; ++m) {
        // A marked part stands on its marked cell, wherever the week put it.
        const RegSesion& s = VecSesion[despues.numeros[4 + m]];
        const int celda = despues.celdas[m];
        ASSERT_GE(s.Posicion, 0) << m;
        EXPECT_LE(s.Posicion, celda) << m;
        EXPECT_LT(celda, s.Posicion + s.Duracion) << m;
    }
    if (caso.soltada == Soltada::Ninguna && caso.quedanDondeEstaban) {
        // The cut session is the same, out of the timetable, with its room.
        RecorrerAnillo(SesionCopiada, [](int k, RegSesion& s) {
            EXPECT_LT(s.Posicion, 0) << k;
            EXPECT_EQ(s.AulaAsignada, 1) << k;
            return true;
        });
    }
    const std::vector<std::string> dichos(usuario.estados.begin() + static_cast<long>(estados),
                                          usuario.estados.end());
    EXPECT_EQ(std::count(dichos.begin(), dichos.end(), Soltadas()),
              caso.soltada == Soltada::Ninguna ? 0 : 1);
}

// The marks in use.
int ContarMarcas()
{
    int n = 0;
    for (int k = 1; k < NumCeldasPermutar; ++k)
        n += CeldasPermutar[k].Sesion >= 0;
    return n;
}

// The first line's notation takes one session more: every later part moves.
void OtraSesionAntes()
{
    CopiarTexto(VecAsig[0].SESI, "111");
    ClavesPendientes = true;
}

INSTANTIATE_TEST_SUITE_P(
    Renumeraciones, RenumeracionTest,
    ::testing::Values(
        CasoRenumeracion{"Regenerar",
                         [](SesionesRetenidasTest& t, InterlocutorGuion&) {
                             OtraSesionAntes();
                             ASSERT_EQ(static_cast<RenumeracionTest&>(t).Regenerar(), 1);
                         }},
        CasoRenumeracion{"ReorganizarSistema",
                         [](SesionesRetenidasTest&, InterlocutorGuion& usuario) {
                             OtraSesionAntes();
                             SolucionOrganizada = false;
                             AnfitrionSinVentana anfitrion({}, &usuario);
                             EstadoBusqueda busqueda;
                             ASSERT_EQ(PrepararColocacion(anfitrion, busqueda), 1);
                         }},
        CasoRenumeracion{"LineaQueSeVa",
                         [](SesionesRetenidasTest& t, InterlocutorGuion&) {
                             VaciarAsig(VecAsig[LineaCortada]);
                             ASSERT_EQ(static_cast<RenumeracionTest&>(t).Regenerar(), 1);
                         },
                         Soltada::Cortada},
        CasoRenumeracion{"UnaSesionMenos",
                         [](SesionesRetenidasTest& t, InterlocutorGuion&) {
                             CopiarTexto(VecAsig[LineaCortada].SESI, "1");
                             ASSERT_EQ(static_cast<RenumeracionTest&>(t).Regenerar(), 1);
                         },
                         Soltada::Cortada},
        CasoRenumeracion{"MediasHoras",
                         [](SesionesRetenidasTest&, InterlocutorGuion& usuario) {
                             ParametrosGenerales p = ParametrosActuales();
                             p.MediasHoras = true;
                             ASSERT_EQ(AplicarParametrosGenerales(p, usuario),
                                       ResultadoParametros::Aceptado);
                         }},
        CasoRenumeracion{"SemanaMasCorta",
                         [](SesionesRetenidasTest&, InterlocutorGuion& usuario) {
                             // Hour 6 goes, and with it the first mark's
                             // cell, on Monday's hour 6.
                             usuario.respuesta = Respuesta::Si;
                             ParametrosGenerales p = ParametrosActuales();
                             p.Horas = 5;
                             ASSERT_EQ(AplicarParametrosGenerales(p, usuario),
                                       ResultadoParametros::Aceptado);
                         },
                         Soltada::PrimeraMarca},
        CasoRenumeracion{"TodasLasSesiones",
                         [](SesionesRetenidasTest&, InterlocutorGuion& usuario) {
                             OtraSesionAntes();
                             SolucionModificada = false;
                             AnfitrionSinVentana anfitrion({}, &usuario);
                             EstadoBusqueda busqueda;
                             GenerarSinVentana(anfitrion, busqueda);
                         },
                         Soltada::Ninguna, false},
        CasoRenumeracion{"NuevaSolucion",
                         [](SesionesRetenidasTest&, InterlocutorGuion& usuario) {
                             OtraSesionAntes();
                             ASSERT_EQ(NuevaSolucion(usuario), 1);
                         },
                         Soltada::Ninguna, false},
        CasoRenumeracion{"EstadoRecuperado",
                         [](SesionesRetenidasTest& t, InterlocutorGuion& usuario) {
                             // A state of the timetable before line 0 took
                             // a session more, recovered after.
                             ASSERT_EQ(SalvarEstado(usuario), 1);
                             OtraSesionAntes();
                             ASSERT_EQ(static_cast<RenumeracionTest&>(t).Regenerar(), 1);
                             SolucionModificada = DatosModificados = false;
                             ASSERT_EQ(RecuperarEstado(1, usuario, PasosPorDefecto()), 1);
                         }},
        CasoRenumeracion{"LineaCortadaYPegadaEnOtroHueco",
                         [](SesionesRetenidasTest& t, InterlocutorGuion&) {
                             // Line 1 cut on the lines page and pasted,
                             // landing in slot 4: the same line.
                             const RegAsig linea = VecAsig[LineaCortada];
                             RecordarLineaBorrada(LineaCortada);
                             VaciarAsig(VecAsig[LineaCortada]);
                             VecAsig[4] = linea;
                             VecAsig[4].Id = 4;
                             NumAsig = 5;
                             DarIdLineaNueva(4);
                             ASSERT_TRUE(HeredarIdLinea(LineaCortada, 4));
                             ASSERT_EQ(static_cast<RenumeracionTest&>(t).Regenerar(), 1);
                             ASSERT_TRUE(std::none_of(
                                 VecSesion, VecSesion + UltimaSesion + 1,
                                 [](const RegSesion& p) { return p.Asig == LineaCortada; }));
                         }},
        CasoRenumeracion{"LineaNuevaEnElHuecoDeLaCortada",
                         [](SesionesRetenidasTest&, InterlocutorGuion& usuario) {
                             // Line 1 deleted, a new line in its slot.
                             VaciarAsig(VecAsig[LineaCortada]);
                             VecAsig[LineaCortada].Id = LineaCortada;
                             ASSERT_GT(SoltarPartesDeLinea(LineaCortada), 0);
                             AvisarSoltadas(usuario);
                         },
                         Soltada::Cortada}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A state saved with line 1 (LEN 1B P2) in its slot; line 1 deleted and a
// new line of the same shape (FIS 2A P4) in the slot, its session cut; the
// state recovered: the state does not hold the new line, and the cut
// session is let go with the message, not handed to LEN's session of the
// same slot and shape.
TEST_F(SesionesRetenidasTest, EstadoSinLaLineaDeLaCortadaLaSuelta)
{
    ASSERT_EQ(SalvarEstado(usuario), 1);
    ASSERT_NO_FATAL_FAILURE(OtraLineaEnElHuecoDeLaCortada());
    ASSERT_EQ(Regenerar(), 1);
    int cortada = -1;
    for (int k = 0; k <= UltimaSesion && cortada < 0; ++k)
        if (VecSesion[k].Asig == LineaCortada && VecSesion[k].NumPartes == 2)
            cortada = k;
    ASSERT_GE(cortada, 0);
    SoltarRetenidas();
    SesionCopiada = cortada;
    const std::size_t estados = usuario.estados.size();

    SolucionModificada = DatosModificados = false;
    ASSERT_EQ(RecuperarEstado(1, usuario, PasosPorDefecto()), 1);
    ASSERT_EQ(TextoDe(VecAsig[LineaCortada].ASIG), "LEN");
    EXPECT_EQ(SesionCopiada, -1);
    const std::vector<std::string> dichos(usuario.estados.begin() + static_cast<long>(estados),
                                          usuario.estados.end());
    EXPECT_EQ(std::count(dichos.begin(), dichos.end(), Soltadas()), 1);
}

// The teachers' view's selection (line 3's one-hour session) with the data
// file's parts recorded as they are, then the parts renumbered (another
// session of line 0 and the regeneration): the configuration file keeps
// the selection's number in the data file's parts, not the model's; read
// back before the parts, it is that number, with no identity yet. With
// line 3 gone before the regeneration, the selection is let go and the
// file keeps none.
class ConfiguracionTest : public SesionesRetenidasTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ConfiguracionTest, GuardaLaSeleccionEnLasPartesDelFichero)
{
    const bool sinLinea = GetParam();
    Retener();
    SesionRetenida& seleccion = ConfigCeldas[CeldaProfesor].SesionSeleccion;
    const int enFichero = seleccion;
    ASSERT_GE(enFichero, 0);
    const Identidad antes = De(enFichero);
    RecordarPartesDelFichero(VecSesion, UltimaSesion);

    OtraSesionAntes();
    if (sinLinea)
        VaciarAsig(VecAsig[LineaMarcada]);
    ASSERT_EQ(Regenerar(), 1);
    if (!sinLinea) {
        ASSERT_GE(seleccion, 0);
        ASSERT_NE(static_cast<int>(seleccion), enFichero) << "the parts were not renumbered";
        EXPECT_EQ(De(seleccion), antes);
    }
    const int esperado = sinLinea ? -1 : enFichero;
    EXPECT_EQ(NumeroEnFichero(seleccion), esperado);

    ASSERT_EQ(GuardarConfiguracion(ConfigDatos), 1);
    seleccion = -1;
    ASSERT_EQ(LeerConfiguracion(ConfigDatos), 1);
    EXPECT_EQ(seleccion, esperado);
    EXPECT_EQ(seleccion.Leida(), !sinLinea);
}

INSTANTIATE_TEST_SUITE_P(Seleccion, ConfiguracionTest, ::testing::Values(false, true),
                         [](const auto& info) {
                             return std::string(info.param ? "LineaIda" : "LineaQueQueda");
                         });

// The marks of line 3 across Generar > Poner > Todas las sesiones, which puts
// the sessions on other cells: each mark stands on its session's cell when
// Permutar reads it (SeguirMarcas), or was let go with the message.
TEST_F(SesionesRetenidasTest, MarcasSiguenASusSesionesTrasTodasLasSesiones)
{
    Retener();
    const Identidad marcadas[] = {De(CeldasPermutar[1].Sesion), De(CeldasPermutar[2].Sesion)};
    OtraSesionAntes();
    AnfitrionSinVentana anfitrion({}, &usuario);
    EstadoBusqueda busqueda;
    GenerarSinVentana(anfitrion, busqueda);
    const std::size_t estados = usuario.estados.size();
    const int antes = ContarMarcas();
    ASSERT_EQ(antes, 2);

    SeguirMarcas();
    AvisarSoltadas(usuario);
    int colocadas = 0;
    for (int k = 1; k <= antes; ++k) {
        const int p = k < NumCeldasPermutar ? static_cast<int>(CeldasPermutar[k].Sesion) : -1;
        if (p < 0)
            continue;
        const RegSesion& s = VecSesion[p];
        ++colocadas;
        EXPECT_TRUE(De(p) == marcadas[0] || De(p) == marcadas[1]) << k;
        ASSERT_GE(s.Posicion, 0) << k;
        EXPECT_LE(s.Posicion, CeldasPermutar[k].Posicion) << k;
        EXPECT_LT(CeldasPermutar[k].Posicion, s.Posicion + s.Duracion) << k;
    }
    EXPECT_EQ(ContarMarcas(), colocadas);
    const std::vector<std::string> dichos(usuario.estados.begin() + static_cast<long>(estados),
                                          usuario.estados.end());
    EXPECT_EQ(std::count(dichos.begin(), dichos.end(), Soltadas()), colocadas < antes ? 1 : 0);
}

// An operation that renumbers the parts without handing its numbering on
// (here: the parts rebuilt while nothing was held, the held parts given
// back after): each held part resolves, when read, to the same session of
// its line by identity, or is let go with the message; never to a session
// of another line. A view's selection is held as the others are.
struct CasoSinSeguir
{
    const char* nombre;
    Operacion operacion;
    bool cortadaSoltada; // else every held part resolves
};

void PrintTo(const CasoSinSeguir& caso, std::ostream* os)
{
    *os << caso.nombre;
}

class SinSeguirTest : public SesionesRetenidasTest,
                      public ::testing::WithParamInterface<CasoSinSeguir>
{
public:
    using SesionesRetenidasTest::OtraLineaEnElHuecoDeLaCortada;
    using SesionesRetenidasTest::Regenerar;
};

TEST_P(SinSeguirTest, CadaRetenidaSeResuelvePorSuLineaOSeSuelta)
{
    const CasoSinSeguir& caso = GetParam();
    Retener();
    const Foto antes = Fotografiar();
    const Retenidas retenidas = TomarRetenidas();
    SoltarRetenidas();

    caso.operacion(*this, usuario);
    ASSERT_NE(NumeracionPartes, retenidas.numeracionPartes) << "the parts were not renumbered";
    SesionCopiada = retenidas.copiada;
    SesionSeleccionada = retenidas.seleccionada;
    SesionEditada = retenidas.editada;
    std::copy(std::begin(retenidas.permutar), std::end(retenidas.permutar), CeldasPermutar);
    for (int v = 0; v < NumConfigCeldas; ++v)
        ConfigCeldas[v].SesionSeleccion = retenidas.vistas[v];
    const std::size_t estados = usuario.estados.size();

    SeguirMarcas();
    const Foto despues = Fotografiar();
    AvisarSoltadas(usuario);
    ASSERT_EQ(despues.numeros.size(), antes.numeros.size());
    for (std::size_t k = 0; k < antes.numeros.size(); ++k) {
        if (antes.numeros[k] < 0 || (caso.cortadaSoltada && k < 3)) {
            EXPECT_EQ(despues.numeros[k], -1) << k;
            continue;
        }
        ASSERT_GE(despues.numeros[k], 0) << k;
        EXPECT_EQ(despues.identidades[k], antes.identidades[k]) << k;
    }
    if (!caso.cortadaSoltada) {
        EXPECT_NE(despues.numeros, antes.numeros) << "every held part kept its number";
    }
    const std::vector<std::string> dichos(usuario.estados.begin() + static_cast<long>(estados),
                                          usuario.estados.end());
    EXPECT_EQ(std::count(dichos.begin(), dichos.end(), Soltadas()), caso.cortadaSoltada ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    RenumeracionesSinSeguir, SinSeguirTest,
    ::testing::Values(CasoSinSeguir{"OtraSesionAntes",
                                    [](SesionesRetenidasTest& t, InterlocutorGuion&) {
                                        OtraSesionAntes();
                                        ASSERT_EQ(static_cast<SinSeguirTest&>(t).Regenerar(), 1);
                                    },
                                    false},
                      CasoSinSeguir{"LineaQueSeVa",
                                    [](SesionesRetenidasTest& t, InterlocutorGuion&) {
                                        VaciarAsig(VecAsig[LineaCortada]);
                                        ASSERT_EQ(static_cast<SinSeguirTest&>(t).Regenerar(), 1);
                                    },
                                    true},
                      CasoSinSeguir{"SesionDeOtraForma",
                                    [](SesionesRetenidasTest& t, InterlocutorGuion&) {
                                        // The line's first session is now of one hour.
                                        CopiarTexto(VecAsig[LineaCortada].SESI, "1");
                                        ASSERT_EQ(static_cast<SinSeguirTest&>(t).Regenerar(), 1);
                                    },
                                    true},
                      CasoSinSeguir{"OtraLineaEnSuHueco",
                                    [](SesionesRetenidasTest& t, InterlocutorGuion&) {
                                        // Line 1 deleted, a line of the same sessions in
                                        // its slot: the slot's session is another line's.
                                        ASSERT_NO_FATAL_FAILURE(
                                            SinSeguirTest::OtraLineaEnElHuecoDeLaCortada());
                                        ASSERT_EQ(static_cast<SinSeguirTest&>(t).Regenerar(), 1);
                                        ASSERT_TRUE(std::any_of(
                                            VecSesion, VecSesion + UltimaSesion + 1,
                                            [](const RegSesion& p) {
                                                return p.Asig == LineaCortada && p.NumPartes == 2;
                                            }));
                                    },
                                    true}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
