#pragma once

// "Incidencias en la generación": the incidences a run wrote, one row per
// line in line order, read-only.

#include "tables/Cursor.h"

#include <QDialog>

#include <memory>

class ModeloTabla;
class TDataMod;
namespace Ui { class TFormIncidencias; }

// Opens its own view of inciden.dbf (index NASIG) when it is created and
// closes it when it is freed. The grid shows TEXTO only. Printing is not
// offered yet: "&Imprimir" stays disabled until the program can print.
class TFormIncidencias : public QDialog
{
public:
    TFormIncidencias(TDataMod& dm, QWidget* padre = nullptr);
    ~TFormIncidencias() override;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    std::unique_ptr<Ui::TFormIncidencias> m_ui;
    Cursor m_tabla;
    std::unique_ptr<ModeloTabla> m_modelo;
};
