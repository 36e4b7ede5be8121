#pragma once

#include "core/ui/AnfitrionSubsistemas.h"

#include "core/Programa.h"
#include "core/ui/RegistroComandos.h"

#include <QFont>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <string>

class Interlocutor;
class PanelLateral;
class QLabel;
class QProgressBar;
class QTimer;
namespace Ui { class TMainForm; }

// The main window: tool bar panels, data and solution panels with their
// splitters, status line and the two main menus. It owns the model's
// lifetime, the language file reader and the backup clock, and opens and
// closes the data frame and up to ten solution windows.
class TMainForm : public QMainWindow, public AnfitrionSubsistemas
{
public:
    // usuario: the program's one dialogue with the user; it must outlive
    // the window. The program gives it the window's status line and meter
    // (PanelEstado, Medidor).
    explicit TMainForm(PasosPrograma pasos, Interlocutor& usuario, QWidget* padre = nullptr);
    ~TMainForm() override;

    // False when the model could not be reserved: nothing else was started
    // and the program must end.
    bool ModeloReservado() const { return m_modeloReservado; }
    // True when the program folder had no configuration file when the
    // window started: the program runs for the first time there.
    bool PrimerArranque() const { return m_primerArranque; }
    Interlocutor& Usuario() override { return *m_usuario; }
    QWidget* ComoPadre() override { return this; }
    // The status line's text panel and the progress meter.
    QLabel* PanelEstado() const { return m_panelTexto; }
    QProgressBar* Medidor() const { return m_medidor; }

    // Shows "MEMORIA INSUFICIENTE " and lugar (Windows-1252).
    void MensajeMemoriaInsuficiente(const std::string& lugar);
    // Caption from RutaDatos (splitting it into its parts first).
    void ActualizarTitulo() override;
    // Translates the window, the message-box captions and the day names.
    void FormActivate() override;

    // The data frame: created (into PanelDat) when missing, else shown.
    // direccion 1: the working tables were just filled and are read into the
    // model; 0: the model is written into the tables.
    void MostrarMarcoDatos(int direccion) override;
    // Opens a solution window in the first free slot (slot 0 docked in
    // PanelSol, the others floating). Answers the slot, or -1 when all ten
    // are in use.
    int AbrirMarcoSoluc() override;
    // A solution window was activated: it becomes the current one, and the
    // main window shows the tool panels and menus of the solution side.
    void ActivarMarcoSoluc(QWidget* marco) override;
    // Closes the side windows, the data frame and every solution window.
    void CerrarMarcos() override;
    // Closes every solution window.
    void CerrarMarcosSoluc() override;

    // What a load of a data file hands to the tables and the engine.
    const ServiciosDatos& ServiciosLectura() const override { return m_pasos.Lectura; }
    const ServiciosEscritura& Escritura() const override { return m_pasos.Escritura; }
    // The layout of a new data set: the side panel takes the width past 700
    // pixels, the solution panel half the height under the tool bar.
    void DisponerNuevosDatos() override;
    // The offer to save changed data before it is replaced: false to stop.
    bool OfrecerGuardar() override;
    // Save: to RutaDatos, or through save-as when the data set has no name
    // yet. Save-as asks for a name and writes there. Both answer 1 when the
    // data file was written.
    int MSalvarDatosClick() override;
    int MSalvarDatosComoClick();
    // Saved states and the backup dialog.
    void MSalvarestadoactualClick() override;
    void MRecuperarEstadosAnterioresClick();
    void MCopiaSeguridadClick();
    void AjustarPanelSoluc() override;
    void AplicarFuentes() override;
    // After a configuration file was read: the automatic-reorganisation
    // check, the main font (its boxes and the grids) and, with paneles (the
    // file of a data set), the side and solution panels take its settings.
    void ConfiguracionLeida(bool paneles) override;
    void OcultarBusqueda() override;
    // The data frame in view, when there is one, brings its tables into
    // the model.
    void LeerMarcoDatosAMemoria() override;
    // Before the user's own save of the data file (save, save as, the save
    // offered on close): the data frame, when there is one, drops the new
    // rows of its grids that nobody typed into. The backup and a saved
    // state take the data as they stand.
    void PrepararGuardado();
    // The window's commands: the subsystems register theirs here, and
    // enable and run them by id.
    RegistroComandos& Comandos() override { return m_comandos; }

    // Read by the data frame while it is created: the direccion of
    // MostrarMarcoDatos.
    int Tag() const override { return m_tag; }
    QWidget* MarcoDatos() const override { return m_marcoDatos; }
    QWidget* MarcoSoluc() const override { return m_marcoSoluc; }
    QWidget* MarcoSolucDe(int i) const override;
    int NumMarcosSoluc() const override;
    int AltoPanelSol() const;
    int AnchoPanelInfo() const;
    // The side panel that holds the docked side windows.
    PanelLateral* PanelInfo() const override;
    const QFont& FuentePrincipal() const override { return m_fuentePrincipal; }

    // The windows the data frame and the solution windows are made of come
    // with their own subsystems; until then these make empty ones.
    void FijarCreadorMarcoDatos(CreadorMarco creador) override
    {
        m_crearMarcoDatos = std::move(creador);
    }
    void FijarCreadorMarcoSoluc(CreadorMarco creador) override
    {
        m_crearMarcoSoluc = std::move(creador);
    }

    // Called by the data frame when it is shown or a page is left: the tools
    // of the data side shown, the placement commands enabled when there is
    // a solution, "Ver solo Solución" only when no error remains.
    void MostrarHerramientasDatos() override;

    // The "Configurar celda" button and the solution window's item: the
    // cell layout command (the dialog of the current view), then the fonts
    // applied and the data file's configuration file written.
    void SpeedButtonConfCeldaClick() override;
    // The page in view decides whether there is anything to print: the
    // print command, when there is one, follows it.
    void HabilitarImpresion(bool habilitada) override;
    // The tool bar's font name and size boxes shown or hidden.
    void MostrarCajasFuente(bool visibles) override;
    // The tool panels of the data side and of the solution side: each shows
    // exactly while its frame is the active one.
    bool HerramientasDatosVisibles() const override;
    bool HerramientasSolucVisibles() const override;
    // The timetable tool buttons, shown on the solution window's timetable
    // views and hidden on its other pages.
    void MostrarBotonesHorario(bool visibles) override;
    // The session buttons "Editar" and "Copiar", hidden on the solution
    // window's comments page.
    void MostrarBotonesSesion(bool visibles) override;
    // While a generation runs, the commands that change the model are
    // refused: answers true (having told the user) when one runs.
    bool RechazarSiGenerando() override;
    // The one gate into the timetable (see VentanaPrincipal).
    bool PuertaHorario() override;

protected:
    bool event(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void FormCreate();
    void FormDestroy();
    void Conectar();
    // The commands the window runs itself, registered; every command placed
    // on its menu items and tool buttons.
    void RegistrarComandosPropios();
    void ColocarComandos();
    // The layout commands: data and solution, data only, solution only.
    void Disposicion(IdComando id);
    // Asked before every command runs: the commands that change the model
    // are refused (telling the user) while a generation runs, and every
    // command that reads the data first has the value being typed in a
    // cell written (refused with the cell's message when the cell refuses
    // it).
    bool PermitirComando(IdComando id);
    bool PermitirDuranteGeneracion(IdComando id);
    // The data frame's cell being edited written, and what is typed in the
    // solution windows' boxes; false when the cell refused its value.
    bool GrabarCeldaAbierta();
    // The one bring-up-to-date of the gate and of every write: the open
    // cell posted (GrabarCeldaAbierta), then the checks the data frame's
    // page owes (ComprobarPendiente: a half hour typed in a line switches
    // the unit). False when the cell refused its value.
    bool PonerAlDia();
    void PonerIconos();
    void AplicarPendientes();
    void ShowHint(const QString& texto);
    void AplicacionInactiva();
    void FijarAltoPanelSol(int alto);
    void FijarAnchoPanelInfo(int ancho);
    void MostrarMenuDatos();
    // The keys of the Editar menu's commands act (activos) or not.
    void AtajosEditar(bool activos);
    void MarcoSolucCerrado(int i);
    void MReorganizarAutomatClick();
    void MFuenteClick();
    void OvcFontComboBoxChange();
    void OvcComboSizeFontBoxChange();
    void MAcercaDeClick();
    void MParametrosGeneralesClick();
    void MContenidosClick();
    void MComoUsarClick();
    void SplitHorMoved();
    // The focus went into the docked solution window: every data check.
    void PanelSolEnter();
    // The solution panel's height to return to, kept in the configuration.
    void GuardarAltoSoluc(int alto);
    void FuenteElegida(const QFont& fuente);

    std::unique_ptr<Ui::TMainForm> m_ui;
    PasosPrograma m_pasos;
    Interlocutor* m_usuario = nullptr;
    bool m_modeloReservado = false;
    bool m_creado = false;
    bool m_primerArranque = false;
    int m_tag = 0;
    int m_altoSolPendiente = -1;
    int m_anchoInfoPendiente = -1;
    QLabel* m_panelTexto = nullptr;
    QProgressBar* m_medidor = nullptr;
    QLabel* m_panelAviso = nullptr;
    QTimer* m_relojInactivo = nullptr;
    QFont m_fuentePrincipal;
    RegistroComandos m_comandos;
    CreadorMarco m_crearMarcoDatos;
    CreadorMarco m_crearMarcoSoluc;
    // The gate is being passed: what it asks or tells the user may hand
    // events on, and none passes it again meanwhile.
    bool m_enPuerta = false;
    // The last widget of this window that had the focus, wherever the
    // focus went since.
    QPointer<QWidget> m_focoVentana;
    QPointer<QWidget> m_marcoDatos;
    QPointer<QWidget> m_marcoSoluc;
    std::array<QPointer<QWidget>, MaxMarcosSoluc> m_listaMarcoSoluc{};
    std::array<bool, MaxMarcosSoluc> m_marcoSolucUsado{};
};
