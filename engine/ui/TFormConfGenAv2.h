#pragma once

// The settings dialog of the advanced generation's configurations and the
// list of the incidences a run wrote (the list's window: TFormIncidencias.h).

#include <QDialog>

#include <functional>
#include <memory>
#include <string_view>

class Cursor;
class Interlocutor;
class QWidget;
class TDataMod;
class VentanaPrincipal;
namespace Ui { class TFormConfGenAv2; }

// "Configurar generación avanzada" over the open TablaConfGen, modal (the
// table is opened for the dialog, and closed again, when it is not open).
// The questions and messages go to usuario (the caller's); without one, to
// message boxes over propietario.
void ModificarConfiguraciones(QWidget* propietario, TDataMod& dm, Interlocutor& usuario);
void ModificarConfiguraciones(QWidget* propietario, TDataMod& dm);
// "Incidencias en la generación", modal.
void MostrarIncidencias(VentanaPrincipal& ventana, TDataMod& dm);

// The dialog's edits go straight into TablaConfGen's current record: a
// navigator over the records, the description and the five weights. "&OK"
// posts a pending edit or insertion and closes; the close box (or Escape)
// cancels a pending one, so that what stays is what the table holds. The
// table's data-change event keeps firing for its other listeners (the
// generation dialog copies the weights at each change).
class TFormConfGenAv2 : public QDialog
{
public:
    TFormConfGenAv2(TDataMod& dm, Interlocutor& usuario, QWidget* padre = nullptr);
    ~TFormConfGenAv2() override;

    void reject() override;

private:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void BOKClick();
    void BPrimeroClick();
    void BAnteriorClick();
    void BSiguienteClick();
    void BUltimoClick();
    void BInsertarClick();
    void BBorrarClick();
    void EdDescripChange();
    void EdPesoChange(std::string_view campo, int valor);

    // Posts a pending edit or insertion; false after telling the user when
    // the table refused it.
    bool GrabarPendiente();
    void AvisarNoGrabado();
    void Navegar(const std::function<void()>& mover);
    bool HayRegistro() const;
    // Shows the current record in the controls and enables the buttons.
    void Mostrar();

    std::unique_ptr<Ui::TFormConfGenAv2> m_ui;
    TDataMod& m_dm;
    Cursor& m_tabla;
    Interlocutor& m_usuario;
    std::function<void(Cursor&, int)> m_avisoAnterior;
    bool m_mostrando = false;   // the controls are being filled: no writes
    bool m_escribiendo = false; // a control is writing its field: no refill
};
