#pragma once

#include "core/EditorIdioma.h"

#include <QDialog>

#include <memory>

class Interlocutor;
class QTableWidgetItem;
namespace Ui { class TFormCambioIdioma; }

// The printed-words editor: the four words of the printed timetables, the
// day names and the hour table. The boxes show the words of the current
// language file; the grids change the day names and the hour table at once;
// OK keeps the words and writes them and the day names into the current
// language file. Closed without OK, the words in use stay as they were.
class TFormCambioIdioma : public QDialog
{
public:
    explicit TFormCambioIdioma(Interlocutor& usuario, QWidget* padre = nullptr);
    ~TFormCambioIdioma() override;

private:
    void MostrarTablas();
    void OvcTableDiasChange(QTableWidgetItem* celda);
    void OvcTableHorasChange(QTableWidgetItem* celda);
    void BOKClick();

    std::unique_ptr<Ui::TFormCambioIdioma> m_ui;
    Interlocutor& m_usuario;
    JuicioIdioma m_juicio; // the current language file, judged at opening
};
