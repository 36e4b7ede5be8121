#pragma once

#include "printing/Informe.h"

#include <QDialog>
#include <QPixmap>

#include <memory>

namespace Ui {
class TFormConfImp;
}

// The page dialog of the list reports: paper (A4, A3) and orientation.
// It has no behaviour of its own; the report that shows it reads it.
class TFormConfImp : public QDialog
{
public:
    explicit TFormConfImp(QWidget* padre = nullptr);
    ~TFormConfImp() override;

    Papel PapelElegido() const;
    Orientacion OrientacionElegida() const;

private:
    std::unique_ptr<Ui::TFormConfImp> m_ui;
};

// The sheets beside the orientation buttons of the page dialogs: an upright
// or a lying sheet, decoration only.
QPixmap DibujoHoja(bool tumbada);

// How a list report uses the dialog while it is created: shown translated,
// with the first items chosen; the report takes its paper and orientation
// from it whatever button closed it. Answers the report's Tag: 1 when closed
// with OK (preview it), 0 when cancelled.
int PedirPaginaInforme(QWidget* padre, Informe& informe);
