#pragma once

#include "core/EditorIdioma.h"

#include <QDialog>

#include <functional>
#include <memory>

class Interlocutor;
class QTableWidgetItem;
namespace Ui { class TFormCambioIdioma2; }

// The language editor: chooses the interface language among the language
// files of the program folder, creates a new one from the Spanish file, and
// edits the texts of the current one a section at a time. Choosing another
// section or language, or leaving with "Salir", saves the section shown and
// translates the editor and, through retraducir, the program's open windows
// again. Closing it any other way saves nothing.
class TFormCambioIdioma2 : public QDialog
{
public:
    TFormCambioIdioma2(Interlocutor& usuario, std::function<void()> retraducir,
                       QWidget* padre = nullptr);
    ~TFormCambioIdioma2() override;

private:
    void MostrarIdiomas();
    void MostrarSecciones();
    void MostrarFilas();
    void Retraducir();
    void ComboBoxIdiomasChange(int indice);
    void ComboBoxSeccionesChange(int indice);
    void ValueListEditor1Change(QTableWidgetItem* celda);
    void BRecuperarClick();
    void BNuevoIdiomaClick();
    void BSalirClick();

    std::unique_ptr<Ui::TFormCambioIdioma2> m_ui;
    EditorIdioma m_editor;
    std::function<void()> m_retraducir;
};
