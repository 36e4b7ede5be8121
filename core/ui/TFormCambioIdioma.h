#pragma once

#include "core/EditorIdioma.h"
#include "core/PalabrasImpresion.h"

#include <QDialog>

#include <array>
#include <memory>
#include <string>

class Interlocutor;
class QTableWidgetItem;
namespace Ui { class TFormCambioIdioma; }

// The printed-words editor: the four words of the printed timetables, the
// day names and the hour table. The boxes show the words in use, those the
// timetables print; the grids change the day names and the hour table at
// once; OK keeps the words and writes them and the day names into the
// current language file, unless nothing was changed: then it writes
// nothing and every word stays as it was. Closed without OK, the words in
// use stay as they were.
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
    // The words and day names as the dialog opened with them.
    std::array<std::string, NumPalabrasImpresion> m_palabras;
    std::array<std::string, 7> m_dias;
};
