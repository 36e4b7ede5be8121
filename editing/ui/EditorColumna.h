#pragma once

// The editors of the data frame's grids: look-up boxes of the
// abbreviations of subject names, groups, teachers and rooms on the line
// columns ASIG, GRUP, PROF and AULA (with the look-up dialog of their
// list), combo boxes of the teachers' departments on DEPART, a choice list
// on TIPO (hour type), a list of the levels blank and 1 to 9 that also takes
// a typed digit on NIVELCON (connection level), and a spin box of 1
// to 5 on POND (a subject's weighting). Other columns edit as text.

#include "tables/ui/DelegadoTabla.h"

#include <functional>
#include <map>

class Cursor;
class ModeloTabla;
class TDataMod;

class EditorColumna : public DelegadoTabla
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
    void initStyleOption(QStyleOptionViewItem* opcion, const QModelIndex& indice) const override;

private:
    std::function<bool(int fila)> m_seleccionada;
    std::map<char, QString> m_titulos;
    bool m_colores = false;
    bool m_medios = false;
    TDataMod& m_dm;
    const Cursor& m_tabla;
    const ModeloTabla& m_modelo;
};
