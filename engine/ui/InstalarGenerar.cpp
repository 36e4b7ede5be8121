/*
 * Wires the generation commands into the main window's registry and implements their handlers. The
 * seven placement modes each open the generation dialog through EjecutarGenerar, while new
 * solution, open old solution and reorganise run here directly. New solution, reorganise and the
 * run first consult the window's gates or GeneracionEnCurso and return early when these refuse.
 * The solution frames are closed with ComprobacionesActivas off, and it is turned back on right
 * after. After a run the solution panel and frames are refreshed and any incidences are shown.
 */
#include "engine/ui/InstalarGenerar.h"

#include "engine/ui/AnfitrionDialogo.h"
#include "engine/ui/TFormConfGenAv2.h"
#include "engine/ui/TFormGenerar.h"

#include "engine/Bucles.h"
#include "engine/Claves.h"
#include "engine/Comprobaciones.h"
#include "engine/Generacion.h"
#include "engine/NuevaSolucion.h"
#include "engine/Regenerar.h"

#include "editing/ServiciosEdicion.h"
#include "editing/TablaMemoriaAsig.h"

#include "tables/ConfGen.h"

#include "core/Cadena.h"
#include "core/CodigoPagina.h"
#include "core/Globales.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Programa.h"
#include "core/SolucionAntigua.h"
#include "core/Traduccion.h"
#include "core/ui/AnfitrionSubsistemas.h"
#include "core/ui/DialogoFichero.h"
#include "core/ui/RegistroComandos.h"
#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace {

// The preparation of a placement outside a run: the questions go to the
// user, the regeneration uses the data checks.
class AnfitrionReorganizar : public AnfitrionGeneracion
{
public:
    // Overrides only the user, the regeneration and the services; everything else is the base
    // class's.
    AnfitrionReorganizar(TDataMod& dm, Interlocutor& usuario) : m_dm(dm), m_usuario(usuario) {}
    Interlocutor& Usuario() override { return m_usuario; }
    int Regenerar(TrabajoNumerar& trabajo) override
    {
        // Called without the Emparejamiento argument that the dialog's host passes.
        return ::Regenerar(m_usuario, trabajo, Servicios());
    }
    ServiciosNumerar Servicios() override { return ServiciosNumerarConComprobaciones(m_dm); }

private:
    TDataMod& m_dm;
    Interlocutor& m_usuario;
};

} // namespace

void InstalarGenerar(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario,
                     std::vector<std::string> programaTrabajador)
{
    // Each mode string goes to IniciarGeneracion; only PonerTodas also turns on
    // PreguntarComprobaciones.
    const std::pair<IdComando, const char*> modos[] = {
        {IdComando::PonerTodas, "PonerTodas"},
        {IdComando::PonerNoColocadas, "PonerNoColocadas"},
        {IdComando::PonerEditada, "PonerEditada"},
        {IdComando::MoverNoCondic, "MoverNoCondic"},
        {IdComando::MoverMarcadas, "MoverMarcadas"},
        {IdComando::MoverEditada, "MoverEditada"},
        {IdComando::PonerDesplazadas, "PonerDesplazadas"},
    };
    RegistroComandos& comandos = ventana.Comandos();
    for (const auto& [id, modo] : modos)
        comandos.Registrar(
            id, [&ventana, &dm, &usuario, modo = std::string(modo), programa = programaTrabajador] {
                EjecutarGenerar(ventana, dm, usuario, modo, programa);
            });
    comandos.Registrar(IdComando::NuevaSolucion, [&ventana, &dm, &usuario] {
        NuevaSolucClick(ventana, usuario, ServiciosNumerarConComprobaciones(dm));
    });
    comandos.Registrar(IdComando::AbrirSolucionAntigua,
                       [&ventana, &usuario] { MAbrirSolClick(ventana, usuario); });
    comandos.Registrar(IdComando::ReorganizarSistema,
                       [&ventana, &dm, &usuario] { ReorganizarSistema(ventana, dm, usuario); });
}

void NuevaSolucClick(AnfitrionSubsistemas& ventana, Interlocutor& usuario,
                     const ServiciosNumerar& servicios)
{
    // A refusal while generating, a declined save offer, or any answer but Si to the warning stops
    // the handler before anything is closed.
    if (ventana.RechazarSiGenerando())
        return;
    if (!ventana.OfrecerGuardar())
        return;
    if (usuario.PreguntarSiNo(
            Titulo::Advertencia,
            Traducir("SSolucEliminada", "La solución actual será eliminada. ¿Continuar?"))
        != Respuesta::Si)
        return;
    ComprobacionesActivas = false;
    ventana.CerrarMarcosSoluc();
    ComprobacionesActivas = true;
    const int resultado = NuevaSolucion(usuario, servicios);
    // A negative result goes back to the data frame; zero does nothing more; a positive result
    // updates the title and opens a solution frame.
    if (resultado < 0) {
        ventana.MostrarMarcoDatos(0);
        return;
    }
    if (resultado == 0)
        return;
    ventana.ActualizarTitulo();
    ventana.AbrirMarcoSoluc();
}

void MAbrirSolClick(AnfitrionSubsistemas& ventana, Interlocutor& usuario)
{
    ComprobacionesActivas = false;
    ventana.CerrarMarcosSoluc();
    ComprobacionesActivas = true;
    const QString nombre = TextoQt(Utf8AAnsi(NombreDatos));
    const QString filtro = TextoQt(Traducir("SArchiSoluc", "Archivos de soluciones de Selvario"))
                           + QStringLiteral(" (%1.R?\?)").arg(nombre);
    const QString ruta =
        PedirFicheroAbrir(ventana.ComoPadre(), QString(), TextoQt(Utf8AAnsi(CarpetaDatos)), filtro);
    if (ruta.isEmpty())
        return;
    LeerSolucionElegida(ventana, usuario, ruta);
}

int LeerSolucionElegida(AnfitrionSubsistemas& ventana, Interlocutor& usuario, const QString& ruta)
{
    const std::filesystem::path camino(ruta.toStdString());
    // A rejected path returns 0 before anything is read.
    if (!ComprobarRutaSolucion(camino, NombreDatos, usuario))
        return 0;
    ServiciosSolucion servicios;
    servicios.asignarClaves = [&usuario] { AsignarClaves(usuario); };
    servicios.asignarAsigProfParte = AsignarAsigProfParte;
    // Cell texts are forwarded only when the window provides an annotator.
    servicios.anadirTextoCelda = [&ventana](std::string_view texto) {
        if (ventana.ServiciosLectura().anotarTextosCelda)
            ventana.ServiciosLectura().anotarTextosCelda({std::string(texto)});
    };
    if (!LeerSolucion(camino, usuario, servicios))
        return 0;
    ventana.ActualizarTitulo();
    ventana.AbrirMarcoSoluc();
    // 1 only when the solution was read and its frame opened.
    return 1;
}

void ReorganizarSistema(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario)
{
    if (ventana.RechazarSiGenerando() || !ventana.PuertaHorario())
        return;
    SolucionOrganizada = false;
    {
        // GeneracionEnCurso is raised so that other commands refuse meanwhile, and it is put back
        // to its previous value rather than to false. The busy state and the host end with the
        // block.
        const bool antes = GeneracionEnCurso;
        GeneracionEnCurso = true;
        MientrasOcupado ocupado(usuario);
        AnfitrionReorganizar anfitrion(dm, usuario);
        EstadoBusqueda busqueda;
        PrepararColocacion(anfitrion, busqueda);
        GeneracionEnCurso = antes;
    }
    ventana.MostrarMarcoDatos(0);
}

void EjecutarGenerar(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario,
                     const std::string& modo, const std::vector<std::string>& programaTrabajador)
{
    if (GeneracionEnCurso) {
        usuario.Avisar(
            Titulo::Atencion,
            Traducir("SGenerandoAhora", "No se puede hacer mientras se genera el horario."));
        return;
    }
    // The run reads and moves the sessions: the data frame's pending edits
    // and the sessions brought up to date first.
    if (!ventana.PuertaHorario())
        return;
    // The data frame's edits reach memory first, and only then are the sessions written to the
    // table.
    ventana.LeerMarcoDatosAMemoria();
    GrabarAsigEnTabla(dm);
    // The seed is the wall-clock tick count cut to 32 bits.
    const auto semilla =
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    EstadoBusqueda busqueda;
    IniciarGeneracion(busqueda, modo, semilla);
    PreguntarComprobaciones = modo == "PonerTodas";
    // Emptied before the run, so the count at the end holds only this run's incidences.
    VaciarIncidencias(dm, usuario);
    {
        // The dialog lives in its own block, so it is destroyed before the panel is adjusted; exec
        // returns when it closes.
        TFormGenerar dialogo(busqueda, dm, usuario, &ventana, {}, ventana.ComoPadre());
        dialogo.Anfitrion().FijarProgramaTrabajador(programaTrabajador);
        TraducirFormulario(&dialogo);
        dialogo.exec();
    }
    // The errors or the warnings of the run's checks in sight.
    ventana.AjustarPanelSoluc();
    // With errors and no solution frame nothing opens; the panel adjusted above shows them.
    if (!HayErrores && ventana.NumMarcosSoluc() == 0)
        ventana.AbrirMarcoSoluc();
    // The solution windows show the run's result at once, not what they
    // last painted while it ran.
    else if (ventana.NumMarcosSoluc() > 0)
        ventana.Comandos().Ejecutar(IdComando::ReseleccionarVista);
    if (ContarIncidencias(dm) > 0)
        MostrarIncidencias(ventana, dm);
}
