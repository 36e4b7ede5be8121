/*
 * Wires two main-window commands, print and printer set-up, to the report code. The print command
 * reads the window's state when it runs (LeerEstadoImpresion) and lets ElegirInforme pick a
 * report. ImprimirInforme dispatches that report to a helper here, and most helpers find the
 * source to print (a table cursor, an on-screen grid, the cross table or a report table) and hand
 * it to the matching printer in ImprimirListas. One QPrinter is created at installation and
 * captured by both command closures, so the page set-up the user makes is the one the previews
 * print on. Reports that read the solution window's sessions first pass through PuertaHorario, and
 * a refusal prints nothing.
 */
#include "printing/ui/InstalarImpresion.h"

#include "printing/ui/ImprimirListas.h"
#include "printing/ui/OrigenListas.h"

#include "solution/ui/TMarcoSoluc.h"

#include "engine/ui/TFormIncidencias.h"

#include "tables/BaseDatos.h"
#include "tables/DataMod.h"

#include "core/ui/AnfitrionSubsistemas.h"
#include "core/ui/InterfazMarcoDatos.h"
#include "core/ui/RegistroComandos.h"

#include "core/Interlocutor.h"
#include "core/Traduccion.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

namespace {

// The plain lists: the incidents from their file, the others from the data
// module's view of the table.
void ImprimirListas(InformeElegido informe, AnfitrionSubsistemas& ventana, TDataMod& dm,
                    Interlocutor& usuario, QPrinter* impresora)
{
    // ListaDeEstado turns the chosen report and the window's state into one table list; when it
    // answers false there is no list to print and nothing happens.
    ListaTabla lista;
    if (!ListaDeEstado(informe, LeerEstadoImpresion(ventana), lista))
        return;
    Cursor* tabla = nullptr;
    // The incidents cursor is declared outside the switch so that it still exists when
    // ImprimirListado reads it below.
    Cursor incidencias;
    switch (lista) {
    case ListaTabla::Incidencias:
        // The incidents are read from their own file in the program folder, and NASIG orders them
        // once the file has opened.
        if (incidencias.AbrirArchivo(ArchivoTabla(dm.CarpetaPrograma(), "inciden.dbf")))
            incidencias.FijarIndice("NASIG");
        tabla = &incidencias;
        break;
    case ListaTabla::Errores:
        // Every other list prints one of the data module's own cursors; nothing is opened or
        // indexed here.
        tabla = &dm.TablaErrores;
        break;
    case ListaTabla::NomAsig:
        tabla = &dm.TablaNomAsg;
        break;
    case ListaTabla::Asig:
        tabla = &dm.TablaAsig;
        break;
    case ListaTabla::Prof:
        tabla = &dm.TablaProf;
        break;
    case ListaTabla::Grup:
        tabla = &dm.TablaGrup;
        break;
    case ListaTabla::Aula:
        tabla = &dm.TablaAula;
        break;
    case ListaTabla::AsigProf:
        tabla = &dm.TablaAsigProf;
        break;
    }
    ImprimirListado(lista, *tabla, usuario, ventana.ComoPadre(), impresora);
}
// The preference count from the grid on screen, or a teacher table of the
// solution window, which reads the sessions: through the gate into the
// timetable and filled again from them first.
void ImprimirListasb(AnfitrionSubsistemas& ventana, Interlocutor& usuario, QPrinter* impresora)
{
    RejillaListado rejilla;
    if (!RejillaDeEstado(LeerEstadoImpresion(ventana), rejilla))
        return;
    // The preference count reads only the data frame's grid and needs no gate; the teacher tables
    // are refilled from the sessions, so they must pass PuertaHorario first.
    if (rejilla != RejillaListado::ResPref && !ventana.PuertaHorario())
        return;
    // ProfDisp picks the availability grid and any other teacher choice picks the info grid;
    // RejillaProfesDe refills the chosen one before answering.
    QTableWidget* grid = rejilla == RejillaListado::ResPref
                             ? RejillaResPrefDe(ventana)
                             : RejillaProfesDe(ventana, rejilla == RejillaListado::ProfDisp);
    // A null grid means there is no frame or page to print from, and nothing is shown.
    if (grid)
        ImprimirRejilla(rejilla, *grid, usuario, ventana.ComoPadre(), impresora);
}
void ImprimirListasc(AnfitrionSubsistemas& ventana, Interlocutor& usuario, QPrinter* impresora)
{
    // CuadroPGADe answers null without a data frame or a cross-table page, and then nothing
    // prints.
    if (const TablaPGA* tabla = CuadroPGADe(ventana))
        ImprimirCuadroPGA(*tabla, usuario, ventana.ComoPadre(), impresora);
}
// The report table shown last, filled again from the sessions as they are
// now; a name that is no report lists nothing.
void ImprimirListasd(AnfitrionSubsistemas& ventana, Interlocutor& usuario, QPrinter* impresora)
{
    std::string nombre;
    // TablaInformeActualDe fills nombre; it answers null when there is no solution frame or the
    // name is no report.
    if (Cursor* tabla = TablaInformeActualDe(ventana, nombre))
        ImprimirListaSesiones(nombre, *tabla, usuario, ventana.ComoPadre(), impresora);
}
void ImprimirConexiones(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario,
                        QPrinter* impresora)
{
    ImprimirConexionesDe(dm.CarpetaPrograma(), usuario, ventana.ComoPadre(), impresora);
}
void ImprimirEstructura(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario,
                        QPrinter* impresora)
{
    ListaTabla lista;
    // The structure report asks ListaDeEstado with PreguntarEstructura, whatever report the print
    // command chose, because only that question leads here.
    if (ListaDeEstado(InformeElegido::PreguntarEstructura, LeerEstadoImpresion(ventana), lista))
        ImprimirEstructuraDe(lista, dm.CarpetaPrograma(), usuario, ventana.ComoPadre(), impresora);
}
} // namespace

EstadoImpresion LeerEstadoImpresion(AnfitrionSubsistemas& ventana)
{
    EstadoImpresion estado;
    // The incidents form counts only when it is the application's active window; for any other
    // window the cast yields null.
    estado.incidenciasActiva = dynamic_cast<TFormIncidencias*>(QApplication::activeWindow());
    estado.panelDatos = ventana.HerramientasDatosVisibles();
    estado.panelSoluc = ventana.HerramientasSolucVisibles();
    // The page fields are filled only when the frames exist; otherwise they keep EstadoImpresion's
    // defaults.
    if (auto* datos = dynamic_cast<InterfazMarcoDatos*>(ventana.MarcoDatos())) {
        estado.paginaDatos = datos->PaginaActiva();
        estado.erroresConFoco = datos->ErroresConFoco();
    }
    if (auto* soluc = qobject_cast<TMarcoSoluc*>(ventana.MarcoSoluc())) {
        estado.paginaSoluc = soluc->PaginaActiva();
        estado.paginaOtros = soluc->PaginaOtros();
    }
    return estado;
}

void ImprimirInforme(InformeElegido informe, AnfitrionSubsistemas& ventana, TDataMod& dm,
                     Interlocutor& usuario, const PedirSeleccion& pedir, QPrinter* impresora)
{
    // Each case returns, so exactly one report runs per command; Nada runs none.
    switch (informe) {
    case InformeElegido::Nada:
        return;
    case InformeElegido::ListaIncidencias:
    case InformeElegido::ListaErrores:
    case InformeElegido::ListaDatos:
        ImprimirListas(informe, ventana, dm, usuario, impresora);
        return;
    case InformeElegido::Conexiones:
        ImprimirConexiones(ventana, dm, usuario, impresora);
        return;
    case InformeElegido::PreguntarEstructura:
        // No is no cancel: it chooses the plain list.
        if (usuario.PreguntarSiNo(Titulo::Atencion,
                                  Traducir("SIncluirListAsig", "¿Incluir lista de asignaturas?"))
            == Respuesta::Si)
            ImprimirEstructura(ventana, dm, usuario, impresora);
        else
            ImprimirListas(informe, ventana, dm, usuario, impresora);
        return;
    case InformeElegido::ListasB:
        ImprimirListasb(ventana, usuario, impresora);
        return;
    case InformeElegido::ListasC:
        ImprimirListasc(ventana, usuario, impresora);
        return;
    // The solution window's reports and timetables read the sessions.
    case InformeElegido::ListasD:
        // A refused gate prints nothing, and the report table is not refilled.
        if (ventana.PuertaHorario())
            ImprimirListasd(ventana, usuario, impresora);
        return;
    case InformeElegido::HorarioIndividual:
        // The frame is checked before the gate, so without a solution frame PuertaHorario is not
        // asked at all.
        if (auto* marco = qobject_cast<TMarcoSoluc*>(ventana.MarcoSoluc());
            marco && ventana.PuertaHorario())
            ImprimirHorarioIndividual(*marco, usuario, ventana.ComoPadre(), pedir, impresora);
        return;
    case InformeElegido::Horarios:
        if (auto* marco = qobject_cast<TMarcoSoluc*>(ventana.MarcoSoluc());
            marco && ventana.PuertaHorario())
            ImprimirHorarios(*marco, usuario, ventana.ComoPadre(), pedir, impresora);
        return;
    }
}

void ConfigurarImpresora(AnfitrionSubsistemas& ventana, Interlocutor& usuario, QPrinter& impresora)
{
    // Without any installed printer the page set-up dialog is not opened, and the user is told
    // why.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        usuario.Avisar(Titulo::Atencion,
                       Traducir("SSinImpresora", "No hay ninguna impresora instalada."));
        return;
    }
    QPageSetupDialog dialogo(&impresora, ventana.ComoPadre());
    // The result is not checked: the Qt page set-up dialog writes its choices into the printer
    // only when it is accepted, so a cancel leaves the shared printer as it was.
    dialogo.exec();
}

void InstalarImpresion(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario,
                       PedirSeleccion pedir)
{
    // One printer for the program: what the printer set-up chooses is what
    // the previews print on. The window's commands keep it alive.
    auto impresora = std::make_shared<QPrinter>(QPrinter::HighResolution);
    RegistroComandos& comandos = ventana.Comandos();
    // ventana, dm and usuario are captured by reference, which is why they must outlive the
    // window; the shared pointer copied into each closure keeps the printer alive as long as the
    // commands are registered.
    comandos.Registrar(IdComando::Imprimir,
                       [&ventana, &dm, &usuario, pedir = std::move(pedir), impresora] {
                           // The state is read each time the command runs rather than at
                           // installation, so the report follows the frame and page in front of
                           // the user when they print.
                           ImprimirInforme(ElegirInforme(LeerEstadoImpresion(ventana)), ventana, dm,
                                           usuario, pedir, impresora.get());
                       });
    comandos.Registrar(IdComando::ConfigurarImpresora, [&ventana, &usuario, impresora] {
        ConfigurarImpresora(ventana, usuario, *impresora);
    });
}
