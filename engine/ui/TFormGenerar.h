#pragma once

// The generation entry and its dialog: the control panel of a run. The user
// chooses the options in a tree of check boxes, the power and a time limit
// per session, normal or advanced generation and its configuration, starts,
// stops and skips, and watches the counters, the banner and two stopwatches.
// A one-second timer enforces the time limit and restarts a run a few
// seconds after a session could not be placed or moved.

#include "engine/ui/Cronometro.h"

#include "engine/Generacion.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class AnfitrionDialogo;
class Cursor;
class Interlocutor;
class QLabel;
class QShowEvent;
class QTimer;
class QTreeWidgetItem;
class QWidget;
class TDataMod;
class VentanaPrincipal;

namespace Ui {
class TFormGenerar;
}

class TFormGenerar : public QDialog
{
    Q_OBJECT

public:
    // busqueda: the run the dialog drives (IniciarGeneracion done), which
    // outlives the dialog; ventana: the main window (null in tests without
    // one); reloj: the stopwatches' clock (the one set by
    // FijarRelojPorDefecto when empty).
    TFormGenerar(EstadoBusqueda& busqueda, TDataMod& dm, Interlocutor& usuario,
                 VentanaPrincipal* ventana, Cronometro::Reloj reloj = {}, QWidget* padre = nullptr);
    ~TFormGenerar() override;

    // The clock of the dialogs EjecutarGenerar creates (tests give a fake
    // one); empty: the system's.
    static void FijarRelojPorDefecto(Cronometro::Reloj reloj);

    // The dialog's controls into the generation parameters: power (1 during
    // a review pass), the options of the tree, the time limit, the advanced
    // box (which "Mostrar Cambios" "Si" checks) and the five weights of the
    // current configuration. Run at every session and when the dialog closes.
    void LeerCondiciones();
    // Loads the tree of the normal or the advanced generation (after the
    // advanced box), with the advanced controls shown or hidden, and shows
    // the parameters in it.
    void CargarArbolCondiciones();

    void BGenerarClick();
    void BPararClick();
    void BSigSesClick();
    void BSalirClick();
    void Timer1Timer();
    void CBGenAvanzadaClick();
    void BConfGenAvClick();
    void DataSourceConfGenDataChange();
    void TreeCondicionesToggleCheckbox(QTreeWidgetItem* nodo, int columna);

    // Whether a run is going on (started by "Generar" or by the timer).
    bool EnMarcha() const { return m_ejecuciones > 0; }
    AnfitrionDialogo& Anfitrion() { return *m_anfitrion; }
    EstadoBusqueda& Busqueda() { return m_busqueda; }
    Cronometro& CronoTotal() { return m_cronoTotal; }
    Cronometro& CronoSesion() { return m_cronoSesion; }

    // What the host shows: a display label, the running or idle buttons.
    void MostrarRotulo(Rotulo rotulo, std::string_view texto);
    void MostrarBotones(bool enMarcha);
    // The engine gave the run up (nothing to place, refused data): the
    // dialog closes even in the middle of a run.
    void CerrarDesdeGeneracion();

    // A dialog result is refused while a run goes on: the run must be
    // stopped first. Otherwise the dialog's closing runs first (the options
    // read, the timer and the stopwatches stopped, the configurations
    // closed).
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void FormCreate();
    void FormClose();
    void Construir();
    void MostrarRelojes();
    void MoverConfGen(int paso);
    QLabel* Etiqueta(Rotulo rotulo) const;
    // Each level in use beside the tree stands on the row of its group.
    void AlinearNiveles();
    // Once no run goes on, the progress meter of the status line empty.
    void VaciarMedidor();
    // The dialog made taller when the banner's text does not fit it.
    void AgrandarBanner();

    EstadoBusqueda& m_busqueda;
    TDataMod& m_dm;
    Interlocutor& m_usuario;
    VentanaPrincipal* m_ventana;
    Cronometro m_cronoTotal;
    Cronometro m_cronoSesion;
    std::unique_ptr<AnfitrionDialogo> m_anfitrion;
    int m_ejecuciones = 0;
    bool m_cerrarPedido = false;
    bool m_cerrado = false;
    bool m_confGenAbierta = false;
    // Whoever watched the configurations' current record before the dialog.
    std::function<void(Cursor&, int)> m_cambioConfGenAnterior;

    std::unique_ptr<Ui::TFormGenerar> m_ui;
    QLabel* m_rotulos[12] = {};
    QTimer* m_timer1 = nullptr;
};
