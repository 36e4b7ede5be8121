#pragma once

// The size of a grid's rows and columns from its column set: each visible
// column takes its width in characters of the grid's font (never narrower
// than its title), each row the font's height.

#include "tables/DataMod.h"

#include <vector>

class QTableView;

void AjustarRejilla(QTableView* grid, const std::vector<ColumnaDatos>& columnas);
