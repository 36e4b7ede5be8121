#pragma once

// The changes dialog: the combinations of moves the advanced search found
// for the session being placed, one at a time with its valuation.

#include <QDialog>
#include <QString>

#include <memory>

class VentanaPrincipal;
namespace Ui { class TFormCambios; }

// The index of the combination to apply, -1 none, -2 none and stop the run.
// Needs at least one combination in TablaCombinaciones. Sets
// CombinacionActual. While the dialog is open the main window's status line
// says " - Trabajando . . ." and the busy cursor is shown.
int MostrarCambios(VentanaPrincipal& ventana);

// The dialog itself: closes with Accepted ("&Poner"), Rejected ("&No Poner"
// or the close box) or ResultadoParar ("&Parar", or "&Alto" in the viewer).
class TFormCambios : public QDialog
{
public:
    static constexpr int ResultadoParar = 3;

    explicit TFormCambios(VentanaPrincipal& ventana);
    ~TFormCambios() override;

    // Shows combination CombinacionActual.
    void ValorarCombinacion();

private:
    void BPrimeraClick();
    void BAnteriorClick();
    void BSiguienteClick();
    void BUltimaClick();
    void BVerCambiosClick();
    void BSalvarEstadoClick();

    std::unique_ptr<Ui::TFormCambios> m_ui;
    VentanaPrincipal& m_ventana;
    QString m_textoCombinaciones;
    QString m_textoActual;
};
