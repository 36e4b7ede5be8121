#pragma once

// The selection dialog of the clipboard copies: which timetables of the view
// (only the current one, a range of running numbers, a list of
// abbreviations, a department's teachers) and what frames them (identifier,
// day and hour headings, the macro's start and end marks).

#include "printing/Portapapeles.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

namespace Ui {
class TFormSelecClip;
}

class TFormSelecClip : public QDialog
{
public:
    // The controls follow vista (1 to 6): the department in the teacher
    // views; identifier and marks in the single views. departamentos fill
    // the department list.
    TFormSelecClip(int vista, const std::vector<std::string>& departamentos,
                   QWidget* padre = nullptr);
    ~TFormSelecClip() override;

    // What the copy takes from the dialog.
    OpcionesPortapapeles Opciones() const;

protected:
    // Grows the dialog to the height its wrapped note needs at its width.
    void showEvent(QShowEvent* evento) override;

private:
    // Ticking the marks unticks the identifier and the headings.
    void CBMarcasClick(bool marcado);

    std::unique_ptr<Ui::TFormSelecClip> m_ui;
    int m_vista;
};
