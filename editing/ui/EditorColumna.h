#pragma once

// The editors of the data frame's grids: look-up boxes of the
// abbreviations of subject names, groups, teachers and rooms on the line
// columns ASIG, GRUP, PROF and AULA (with the look-up dialog of their
// list), combo boxes of the teachers' departments on DEPART, a choice list
// on TIPO (hour type), a list of the levels blank and 1 to 9 that also takes
// a typed digit on NIVELCON (connection level), and a spin box of 1
// to 5 on POND (a subject's weighting). Other columns edit as text.

#include <QStyledItemDelegate>

#include <functional>
#include <map>

class Cursor;
class ModeloTabla;
class QKeyEvent;
class TDataMod;

class EditorColumna : public QStyledItemDelegate
{
public:
    // tabla: the cursor the grid's model shows.
    EditorColumna(TDataMod& dm, const Cursor& tabla, const ModeloTabla& modelo,
                  QObject* padre = nullptr);

    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& opcion,
                          const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo,
                      const QModelIndex& indice) const override;

    // Grids of lines and of subjects of teachers: a selected record's
    // cells (apart from N and the current cell) white on blue, subjects and
    // connection numbers in their colours. seleccionada answers for a row.
    void FijarColores(std::function<bool(int fila)> seleccionada);
    // Grids of lines: a double quote typed in any column, in a text cell
    // or the typing box of a list, becomes the half sign.
    void FijarMedios(bool medios) { m_medios = medios; }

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

    // The caption of a look-up dialog ('A' subject names, 'G' groups, 'P'
    // teachers, 'U' rooms) in place of the data frame's translated one.
    void FijarTituloLista(char tipo, const QString& titulo) { m_titulos[tipo] = titulo; }

    // The field a column shows, in capitals; empty outside.
    QString Campo(const QModelIndex& indice) const;
    // The items of a column's list ("" and the values of TIPO or NIVELCON,
    // "" and the departments of the department list and of the teachers,
    // or the abbreviations of the looked-up table in ABREV order); empty
    // for a column edited as text.
    QStringList Opciones(const QString& campo) const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void initStyleOption(QStyleOptionViewItem* opcion, const QModelIndex& indice) const override;

private:
    std::function<bool(int fila)> m_seleccionada;
    std::function<void(int paso)> m_tabular;
    // Whether the model took the last value committed.
    mutable bool m_aceptado = false;
    std::map<char, QString> m_titulos;
    bool m_colores = false;
    bool m_medios = false;
    TDataMod& m_dm;
    const Cursor& m_tabla;
    const ModeloTabla& m_modelo;
};
