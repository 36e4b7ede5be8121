#pragma once

// The one table model of the grids: a view over a cursor of the table
// layer, keeping no copy of the data. Texts cross here between the tables'
// Windows-1252 bytes and QString.

#include "tables/DataMod.h"

#include <QAbstractTableModel>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Cursor;

class ModeloTabla : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The visible columns of columnas, or every field of the cursor's table
    // when columnas is empty. The cursor must outlive the model.
    ModeloTabla(Cursor& cursor, std::vector<ColumnaDatos> columnas, QObject* padre = nullptr);
    ~ModeloTabla() override;

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion,
                        int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol = Qt::EditRole) override;

    // The field shown in a column, -1 outside.
    int CampoDeColumna(int columna) const;
    // The column set as given (hidden columns included), and a new one in
    // its place (new titles, columns shown or hidden).
    const std::vector<ColumnaDatos>& ColumnasDefinidas() const { return m_definidas; }
    void FijarColumnas(std::vector<ColumnaDatos> columnas);

    // When set, answers whether a field's title is drawn in red (the
    // column the table was last re-ordered by).
    std::function<bool(int campo)> TituloResaltado;
    // When set, gives each row's title from the record the row shows (-1
    // for a new record not yet stored), in place of its number.
    std::function<QString(int registro)> TituloDeFila;
    // The column of a field, -1 when no visible column shows it.
    int ColumnaDeCampo(int campo) const;
    // The input rule of a column ("" none or outside).
    std::string MascaraDeColumna(int columna) const;
    // The most characters a column's field keeps (0 outside or none).
    int AnchoDeColumna(int columna) const;
    // Why the cell's column refuses texto: the message naming the column
    // and what it takes (Windows-1252), "" when it takes it as it stands.
    std::string Rechazo(const QModelIndex& indice, const QString& texto) const;
    // When set, what the rows' own data refuse of a text the column takes:
    // given the record shown (-1 for a new one), the field's name and the
    // text (Windows-1252), the message, "" when taken.
    std::function<std::string(int registro, std::string_view campo, const std::string& texto)>
        RechazoDeFila;
    // A fixed column: the rows' titles show this field (-1: the row
    // numbers), and its own column edits nothing.
    void FijarCampoFila(int campo);
    const Cursor& CursorDatos() const { return m_cursor; }
    // The record shown on a row: -1 for a new record not yet stored (which
    // may show between the others) and outside the rows.
    int RegistroDeFila(int fila) const;
    int CampoFila() const { return m_campoFila; }

private:
    bool Valido(const QModelIndex& indice) const;
    bool EsFilaNueva(int fila) const;
    void Columnas();
    void CursorCambiado(int fila);
    // Resets the model once the current event is done.
    void ReiniciarDespues();

    Cursor& m_cursor;
    std::vector<ColumnaDatos> m_definidas;
    std::vector<ColumnaDatos> m_columnas; // the visible ones
    std::vector<int> m_campos;            // their field numbers (-1 absent)
    int m_vista = 0;
    bool m_escribiendo = false;
    bool m_reinicioPendiente = false;
    int m_campoFila = -1;
};
