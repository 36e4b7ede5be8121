#pragma once

#include "editing/Preferencias.h"

#include <QWidget>

#include <memory>

class Interlocutor;
class ModeloPref;
namespace Ui {
class TFormPref;
}

// The preferences editor, docked in the main window's side panel: the week
// grid of the teacher, group or room under the data frame's cursor (or the
// availability of a line), its conditions text and totals. A cell reaches
// the working tables and the model as soon as it changes; the conditions
// text when the text box loses the focus, and everything when the editor is
// hidden or closed.
class TFormPref : public QWidget
{
    Q_OBJECT

public:
    explicit TFormPref(Interlocutor& usuario, QWidget* padre = nullptr);
    ~TFormPref() override;

    EditorPref& Editor() { return m_editor; }
    ModeloPref* Modelo() const { return m_modelo; }

    // The grid fitted to the week (days beyond NumDias, and second halves
    // without half hours, hidden; NumHoras rows) and the conditions box
    // shown while UsarMacrosPref is on. Run whenever the editor is shown or
    // loads a record, so that it follows the general parameters.
    void AjustarRejillaPref();
    // Redisplays from the editor's fields: caption, grid, text and totals.
    void MostrarPreferencias();
    // Leaves the text box and the grid: what they hold is written back.
    void Salir();
    // The conditions typed in the text box handed over as leaving the box
    // hands them (a text the parse cannot read whole is refused with its
    // message, and the box shows the stored one again), whether or not the
    // box keeps the focus, which keeps its place in the text: before every
    // command, write and close. Nothing when the box holds nothing new.
    void EntregarTexto();
    // Whether the text box holds typed conditions, not yet handed over, that
    // would be refused. Tells the user nothing.
    bool TextoIlegible() const;
    // A field of the record shown changed: caption, header and totals take
    // its new abbreviation and name.
    void SeguirEntidad();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    void EditPrefExit();
    void gridPrefExit();
    void MostrarTitulo();
    void RecuentoPreferencias();
    void FocoCambiado(QWidget* antes, QWidget* ahora);
    bool TeclaEnCelda(int tecla, const QString& texto, Qt::KeyboardModifiers modificadores);
    void AvanzarCelda();
    void BCortarClick();
    void BCopiarClick();
    void BPegarClick();
    bool EnRejilla(QWidget* control) const;

    std::unique_ptr<Ui::TFormPref> m_ui;
    Interlocutor& m_usuario;
    EditorPref m_editor;
    ModeloPref* m_modelo = nullptr;
    QString m_tituloPref;
    bool m_textoCambiado = false;
    int m_limiteTexto = 80;
};
