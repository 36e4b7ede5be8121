/*
 * Sizes a grid from its column set. Rows get the font's height plus 4 pixels, and the visible
 * entries of columnas are numbered from 0 in order as grid columns, so a hidden entry takes no
 * grid column.
 */
#include "editing/ui/AnchosRejilla.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

void AjustarRejilla(QTableView* grid, const std::vector<ColumnaDatos>& columnas)
{
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    const int letra = grid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    int c = 0;
    for (const ColumnaDatos& columna : columnas)
        if (columna.visible) {
            // Width is the entry's ancho clamped to 2..60 digit widths plus 12 pixels, raised to
            // the header's size hint if that is wider. For example, ancho 10 with an 8-pixel '0'
            // gives 92.
            grid->setColumnWidth(c, std::max(std::clamp(columna.ancho, 2, 60) * letra + 12,
                                             grid->horizontalHeader()->sectionSizeHint(c)));
            ++c;
        }
}
