#pragma once

// Re-ordering a grid of the data frame by a click on a column title: the
// table is ordered by the clicked field, column N is renumbered 1, 2, ...
// in that order and the table shown in N order again, so the new order
// becomes the display numbers for good.

#include <string>
#include <string_view>

class Cursor;
class TDataMod;
struct ServiciosMarcoDatos;

// The name of the table component and the field of the column last used to
// re-order ("TablaAsigASIG"), in capitals; empty at start. The grids draw
// that column's title in red.
extern std::string ClaveOrdenDatos;

// The component name of one of dm's tables the titles re-order
// ("TablaNomAsg", "TablaAsig", "TablaAsigProf"); empty for any other.
std::string NombreTablaOrden(const TDataMod& dm, const Cursor& tabla);

// Whether the title of campo in a grid over tabla is the one last used to
// re-order (compared in capitals).
bool TituloResaltado(const TDataMod& dm, const Cursor& tabla, std::string_view campo);

// Re-orders tabla (dm's subject names, lines or subjects of teachers) by
// campo: ClaveOrdenDatos set, N renumbered in campo's order (records of
// equal key keep their order), the table ordered by N again, the error
// table emptied, the list read back into the model (its count rebuilt from
// the table) and checked; SolucionOrganizada cleared, the solution panel
// adjusted. Answers 1; 0, changing nothing, for the column N, a field the
// table lacks or another table.
int OrdenarPorTitulo(TDataMod& dm, Cursor& tabla, std::string_view campo,
                     const ServiciosMarcoDatos& servicios);
