/*
 * Turns a grid's field into its row titles. The model is told which field supplies the vertical
 * header's text, the field's own column is hidden, and the header's width follows the column set.
 * A handler on the current cell then keeps the cursor off the hidden column.
 */
#include "editing/ui/ColumnaFija.h"

#include "tables/Archivos.h"
#include "tables/ui/ModeloTabla.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

void FijarColumnaFija(QTableView* grid, std::string_view campo)
{
    auto* modelo = qobject_cast<ModeloTabla*>(grid->model());
    // Both look-ups chain: without a ModeloTabla, or when the field has no column, columna stays
    // -1 and the grid is left untouched.
    const int numero = modelo ? modelo->CursorDatos().Campo(campo) : -1;
    const int columna = modelo ? modelo->ColumnaDeCampo(numero) : -1;
    if (columna < 0)
        return;
    modelo->FijarCampoFila(numero);
    grid->setColumnHidden(columna, true);
    QHeaderView* titulos = grid->verticalHeader();
    titulos->show();
    titulos->setSectionsClickable(false);
    titulos->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Compared without case, and the last matching definition wins. With no match the width stays
    // 0 and the header's minimum is just the 12-pixel margin; ancho 4 with an 8-pixel '0' gives
    // 44.
    int ancho = 0;
    for (const ColumnaDatos& definida : modelo->ColumnasDefinidas())
        if (IgualSinMayusculas(definida.campo, campo))
            ancho = definida.ancho;
    const int letra = grid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    titulos->setMinimumWidth(ancho * letra + 12);
    // A current cell put on the fixed column (a new row in the column of
    // none) goes to the first column that edits.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, grid,
                     [grid, columna](const QModelIndex& actual) {
                         if (!actual.isValid() || actual.column() != columna)
                             return;
                         const QHeaderView* cabecera = grid->horizontalHeader();
                         // Walks the columns in the order the user sees them, which may differ
                         // from logical order. It takes the first one not hidden; the fixed column
                         // is hidden, so it is never picked again.
                         for (int visual = 0; visual < cabecera->count(); ++visual)
                             if (const int c = cabecera->logicalIndex(visual);
                                 !grid->isColumnHidden(c)) {
                                 grid->setCurrentIndex(actual.sibling(actual.row(), c));
                                 return;
                             }
                     });
}
