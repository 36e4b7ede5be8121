#pragma once

class Interlocutor;
class PanelLateral;
class QFont;
class QWidget;
class RegistroComandos;
struct ServiciosEscritura;

// What the subsystems' windows use of the main window: its title and status,
// the busy check of a running generation, the frames it holds, the enabling
// of the buttons that follow the frame in view, and the file commands a
// dialog runs on the user's behalf. The main window (TMainForm) implements
// it; the windows above core/ui see only this.
class VentanaPrincipal
{
public:
    static constexpr int MaxMarcosSoluc = 10;

    virtual ~VentanaPrincipal() = default;

    // The program's one dialogue with the user.
    virtual Interlocutor& Usuario() = 0;
    // The main window's commands, registered by id.
    virtual RegistroComandos& Comandos() = 0;
    // The main window as the parent of a dialog.
    virtual QWidget* ComoPadre() = 0;
    // What every write of the data set asks of the engine (GuardarDatos).
    virtual const ServiciosEscritura& Escritura() const = 0;

    // Caption from RutaDatos (splitting it into its parts first).
    virtual void ActualizarTitulo() = 0;
    // While a generation runs, the commands that change the model are
    // refused: answers true (having told the user) when one runs.
    virtual bool RechazarSiGenerando() = 0;
    // The one gate into the timetable: whatever shows, reads or acts on the
    // sessions passes it first (a solution window entered, pressed or typed
    // into, its commands, the generation, the timetable printouts, the
    // clipboard copy and the exports). In order: the data frame's open cell
    // is posted and the checks its page owes run, as leaving the page runs
    // them (so a line typed with a half hour switches the unit, whatever the
    // way in); then, when HorarioPorActualizar says so, the sessions are
    // regenerated from the lines. Answers false when the command must not
    // act: the open cell refused its value (its message shown once, the cell
    // still in edit), or the gate is already being passed.
    virtual bool PuertaHorario() = 0;

    // The data frame: created when missing, else shown. direccion 1: the
    // working tables were just filled and are read into the model; 0: the
    // model is written into the tables.
    virtual void MostrarMarcoDatos(int direccion) = 0;
    // The data frame, the current solution window and the solution window of
    // slot i (0 to MaxMarcosSoluc - 1); null when there is none.
    virtual QWidget* MarcoDatos() const = 0;
    virtual QWidget* MarcoSoluc() const = 0;
    virtual QWidget* MarcoSolucDe(int i) const = 0;
    // A solution window was activated: it becomes the current one, and the
    // main window shows the tool panels and menus of the solution side.
    virtual void ActivarMarcoSoluc(QWidget* marco) = 0;
    // The side panel that holds the docked side windows.
    virtual PanelLateral* PanelInfo() const = 0;
    virtual const QFont& FuentePrincipal() const = 0;

    // The tool panel of the solution side is shown.
    virtual bool HerramientasSolucVisibles() const = 0;
    // The timetable tool buttons, shown on a solution window's timetable
    // views and hidden on its other pages.
    virtual void MostrarBotonesHorario(bool visibles) = 0;
    // The session buttons "Editar" and "Copiar", hidden on a solution
    // window's comments page.
    virtual void MostrarBotonesSesion(bool visibles) = 0;
    // The page in view decides whether there is anything to print.
    virtual void HabilitarImpresion(bool habilitada) = 0;
    // The data frame's find window hidden.
    virtual void OcultarBusqueda() = 0;

    // The commands a window runs on the user's behalf: save (answers 1 when
    // the data file was written), save the current state, and the cell
    // layout dialog of the current solution window (then the fonts applied
    // and the layout saved). The others it runs through Comandos().
    virtual int MSalvarDatosClick() = 0;
    virtual void MSalvarestadoactualClick() = 0;
    virtual void SpeedButtonConfCeldaClick() = 0;
};
