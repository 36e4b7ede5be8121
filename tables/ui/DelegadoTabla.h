#pragma once

// The editing of the cells of a grid over a table model: each cell's editor
// takes at most its field's width and only the characters the files can
// hold; a value its column refuses is told, names the column and what it
// takes, and stays in the editor to be mended (Esc brings the cell's value
// back); Tab and Enter can move on through the grid as Tab does.

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>
#include <string>

class Interlocutor;
class QAbstractItemView;
class QAbstractSpinBox;
class QKeyEvent;
class QLineEdit;
class QTableView;

class DelegadoTabla : public QStyledItemDelegate
{
public:
    // usuario tells the refusals; it must outlive the delegate.
    explicit DelegadoTabla(Interlocutor& usuario, QObject* padre = nullptr);

    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& opcion,
                          const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo,
                      const QModelIndex& indice) const override;

    // Enter works as Tab: Tab and Enter (Shift+Tab and Shift+Enter) move
    // through tabular(paso) to the next cell (paso 1) or the previous one
    // (-1). In a cell's editor the value typed is committed first; the
    // editor closes, and when the table did not take the value the cell
    // stays (paso 0). The next cell opens no editor of its own: walking
    // through cells with Enter writes nothing, and typing there starts an
    // edit. An open drop-down or look-up dialog has the keys to itself, so
    // Enter there chooses.
    void FijarTabulacion(std::function<void(int paso)> tabular);
    // Whether tecla, pressed in the grid itself, moves as Tab; adelante
    // tells which way. Always false without FijarTabulacion.
    bool EsTabulacion(const QKeyEvent& tecla, bool& adelante) const;

    // The value typed in editor, an open editor of this delegate, written
    // as Tab writes it, for a command that reads the data: the editor closes
    // once the model has the value. A value its column refuses is told once
    // and stays in the editor, which keeps the focus; then false.
    bool GrabarEditor(QWidget* editor);
    // A value refused when its editor closed because the cell was left waits
    // to be told, and to be put back in the cell's editor, opened again once
    // the view is done with the cell. AtenderRechazo does both at once, so a
    // command can stop at the cell; false when nothing waited.
    bool RechazoPendiente() const { return m_reapertura.has_value(); }
    bool AtenderRechazo();

protected:
    // A line box of a cell's editor takes at most its column's width and
    // only characters with a Windows-1252 byte.
    void PrepararLinea(QLineEdit& linea, const QModelIndex& indice) const;
    // Writes texto into the cell unless its column refuses it; a refused
    // value is told, and the cell's editor keeps it (or gets it back when
    // the editor was closed by leaving the cell). Whether the model took it.
    bool Escribir(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice,
                  const QString& texto) const;
    // The text refused in the cell, for its editor to show again; false
    // when there is none.
    bool TextoPendiente(const QModelIndex& indice, QString& texto) const;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // What became of an editor committed as by a key of the cell.
    enum class Confirmacion {
        Cerrado,   // a message shown by the commit took the focus and closed it
        Rechazado, // its column refused the value: told, the editor has the focus
        Tomado,    // the model took the value
        NoTomado,  // the model did not take it, with no message of the column
    };
    Confirmacion Confirmar(QWidget* editor);
    // Tab, Shift+Tab, Enter or Shift+Enter; adelante tells which way.
    static bool TeclaDeCelda(const QKeyEvent& tecla, bool& adelante, bool& intro);
    void Avisar(const std::string& mensaje) const;
    // The grid an editor of a cell belongs to, or null.
    static QAbstractItemView* VistaDeEditor(QWidget* editor);
    // A key that is no figure, typed in a number box: told with the
    // column's message and answered true, so the key goes no further.
    bool RechazarTecla(QAbstractSpinBox& giro, const QKeyEvent& tecla);
    void Reabrir(QWidget* editor, const QModelIndex& indice, const QString& texto,
                 const std::string& mensaje) const;

    struct Reapertura
    {
        QPointer<QAbstractItemView> vista;
        QPersistentModelIndex celda;
        QString texto;
        std::string mensaje;
    };

    std::function<void(int paso)> m_tabular;
    Interlocutor& m_usuario;
    // Whether the model took the last value committed, and the message of
    // the last value refused.
    mutable bool m_aceptado = false;
    mutable std::string m_rechazo;
    // A Tab or Enter is committing the editor, which then stays open.
    mutable bool m_enTecla = false;
    // A message is shown: its window takes the focus, which must not
    // close the editor.
    mutable bool m_avisando = false;
    mutable QPersistentModelIndex m_celdaPendiente;
    mutable QString m_textoPendiente;
    mutable std::optional<Reapertura> m_reapertura;
};

// Return and Enter in grid, in its cells' editors too, move as Tab does,
// instead of reaching a dialog's default button.
void IntroComoTab(QTableView& grid);
