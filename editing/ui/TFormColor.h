#pragma once

#include "editing/ColoresDatos.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>

class QListWidgetItem;
namespace Ui {
class TFormColor;
}

// The colour dialog of subject names, connections and template subjects:
// background colour, font colour and brush style (used only when printing).
// The caller sets the caption and the three values, shows it modally and
// reads them back after OK. Colours are stored values (0x00BBGGRR).
class TFormColor : public QDialog
{
public:
    explicit TFormColor(QWidget* padre = nullptr);
    ~TFormColor() override;

    std::int32_t ColorFondo = 0xFFFFFF;
    std::int32_t ColorFuente = 0x000000;
    int EstiloFondo = 0;

    // The colour that "Otros Colores" asks for: the system colour dialog,
    // preset to the background colour; replaced by tests.
    std::function<bool(std::int32_t& color)> ElegirOtroColor;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void FormActivate();
    void Muestras();
    void fcColorListFondoDblClick(QListWidgetItem* elemento);
    void fcColorListLetraDblClick(QListWidgetItem* elemento);
    void ComboBoxEstiloChange(int indice);
    void BOtrosColoresClick();

    std::unique_ptr<Ui::TFormColor> m_ui;
};

// Shows the dialog under titulo, preset to the three values (a colour that
// is not set keeps the dialog's own); on OK writes them back, all set, and
// answers true. Cancel changes nothing.
bool ElegirColores(QWidget* padre, const QString& titulo, ColoresRegistro& colores);
