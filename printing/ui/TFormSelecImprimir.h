#pragma once

// The selection dialog of the timetable printouts: which timetables of the
// view, the look options of the view's cell layout record, paper and
// orientation.

#include "printing/ui/ImprimirHorario.h"

#include "printing/SeleccionHorarios.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

namespace Ui {
class TFormSelecImprimir;
}

class QComboBox;
class TDataMod;

class TFormSelecImprimir : public QDialog
{
public:
    // The controls and the caption follow vista; the check boxes show
    // config's options. departamentos fill the department list.
    TFormSelecImprimir(int vista, ConfigCelda& config,
                       const std::vector<std::string>& departamentos, QWidget* padre = nullptr);
    ~TFormSelecImprimir() override;

    // What the printout takes from the dialog.
    SeleccionImpresion Seleccion() const;

private:
    // Writes the options back into the record and closes with OK.
    void BOKClick();

    std::unique_ptr<Ui::TFormSelecImprimir> m_ui;
    int m_vista;
    ConfigCelda& m_config;
};

// Fills the department box of a selection dialog: the departments to pick
// from, at most the held width typed, empty at first.
void LlenarDepartamentos(QComboBox& caja, const std::vector<std::string>& departamentos);

// The departments of dm's department table, in the order of its DEP index;
// none when the table cannot be opened.
std::vector<std::string> Departamentos(TDataMod& dm);

// The dialog as the printouts ask it: translated, portrait A4 chosen, the
// record of the view's cell layout shown and written back on OK; the
// departments are read from dm's department table when it is shown.
PedirSeleccion PedirSeleccionHorarios(TDataMod& dm);
