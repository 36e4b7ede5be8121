#pragma once

// A grid's fixed column: the field is shown as the rows' titles, so it
// stays in place when the grid scrolls sideways, edits nothing, and Tab,
// Enter and the arrow keys pass it by. Its own column is hidden.

#include <string_view>

class QTableView;

// The rows' titles take the width the column set gives the field. Nothing
// when the grid's model shows no such field.
void FijarColumnaFija(QTableView* grid, std::string_view campo);
