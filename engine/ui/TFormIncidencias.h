#pragma once

// "Incidencias en la generación": the incidences a run wrote, one row per
// line in line order, read-only.

#include "tables/Cursor.h"

#include <QDialog>

#include <functional>
#include <memory>

class ModeloTabla;
class TDataMod;
namespace Ui {
class TFormIncidencias;
}

// Opens its own view of inciden.dbf (index NASIG) when it is created and
// closes it when it is freed. The grid shows TEXTO only. "&Imprimir" stays
// disabled until it is given the print command.
class TFormIncidencias : public QDialog
{
public:
    TFormIncidencias(TDataMod& dm, QWidget* padre = nullptr);
    ~TFormIncidencias() override;
    // What "&Imprimir" runs (the main window's print command, which prints
    // this dialog's list while it is the active window).
    void FijarImprimir(std::function<void()> imprimir);

protected:
    void showEvent(QShowEvent* evento) override;

private:
    std::unique_ptr<Ui::TFormIncidencias> m_ui;
    Cursor m_tabla;
    std::unique_ptr<ModeloTabla> m_modelo;
};
