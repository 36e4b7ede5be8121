#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

struct EditorPref;

// The week grid of the preferences editor over the editor's shown string:
// one row per hour, two columns per day (the first and second half of each
// hour), each cell the code of its half hour in the code's colours. Columns
// of days beyond the week and, without half hours, second halves are hidden
// by the view (AjustarRejillaPref). A code written into a cell goes through
// FijarCeldaPref, so a cell the conditions text sets, or a line's
// availability, springs back.
class ModeloPref : public QAbstractTableModel
{
public:
    explicit ModeloPref(EditorPref& editor, QObject* padre = nullptr);

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol) override;

    // The cell of the week an index stands for; -1 outside the week.
    int Celda(const QModelIndex& indice) const;
    // The editor's strings changed (a record loaded, a text left): every
    // cell is read again.
    void Refrescar();

private:
    EditorPref& m_editor;
};

// Paints each cell filled with its code's background and the code centred
// in its text colour; edits a cell in a one-character box that takes only
// the seven codes (capitals as their codes).
class DelegadoPref : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcion,
               const QModelIndex& indice) const override;
    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& opcion,
                          const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo,
                      const QModelIndex& indice) const override;
};

// Background and text colours of a code (silver and black for anything
// that is not one of the seven codes).
QColor FondoCodigoPref(char codigo);
QColor LetraCodigoPref(char codigo);
