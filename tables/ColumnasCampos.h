#pragma once

// The one table of the columns the data set's fields show in: every grid of
// the data frame and every printed list of a data table reads its columns
// here. A row is one field of one set of columns, with what the grid shows
// (title, width, whether it shows, input rule) and what the printed list
// shows (label and width), which for some fields differ from the grid's.
// The language-file key of a field's translated title is in the fields'
// title table (TitulosCampos).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One column of a grid over a table: the field, its caption (Spanish,
// UTF-8; "~" splits two title lines), display width in characters, whether
// it shows, and its input rule ("" none); and, where a printed list reads
// the column, the field's label on paper (UTF-8; "" its field name) and its
// width there in characters (0 the field's length).
struct ColumnaDatos
{
    std::string campo;
    std::string titulo;
    int ancho = 10;
    bool visible = true;
    std::string mascara;
    std::string etiqueta = {};
    int anchoImpreso = 0;
};

// The sets of columns: one per grid of the data frame (the grids of the
// lines of a teacher, group, room or connection share one). A printed list
// of a table reads the set of that table's grid.
enum class ConjuntoColumnas : std::uint8_t {
    NomAsg,      // subject names
    Asig,        // assignment lines, on their own page
    AsigEstruct, // the lines of a teacher, group, room or connection
    Prof,        // teachers
    Grup,        // groups
    Aula,        // rooms
    AsigProf,    // subjects of teachers
    Errores,     // the error list
};

// The columns of a set, in the grid's order (hidden ones included).
const std::vector<ColumnaDatos>& ColumnasDe(ConjuntoColumnas conjunto);

// The column of campo (compared without regard to case) in a set, or null
// when the set has none.
const ColumnaDatos* ColumnaDe(ConjuntoColumnas conjunto, std::string_view campo);
