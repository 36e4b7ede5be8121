#pragma once

// The connections page of the data frame: the table of connections,
// rebuilt from the model each time the page is shown, and the lines of the
// connection shown, seen through the second view of the lines table.

#include <string_view>

class Cursor;
class TDataMod;

// Table conex := one record per connection number 0..999 that has a
// member list (built by the key assignment), in number order: ABREV the
// number as "%03d", COLORFONDO, ESTILOFOND and COLORFUENT the connection's
// colours as decimal texts. Answers the records written, -1 when the table
// cannot be opened or written.
int GrabarConexEnTabla(TDataMod& dm);

// Whether the connection of conex's current record is flexible (its lines
// name it in NCONFLEX).
bool ConexFlexible(const Cursor& conex);

// TablaAsigEstruct shows the lines of conex's current connection: ordered
// by NCONFLEX for a flexible one, else by NCON, and following TablaConex's
// ABREV. New lines typed there take the connection's number. Answers
// whether the connection is flexible.
bool MostrarLineasConex(TDataMod& dm);

// The page shown: conex rebuilt, TablaConex on the connection whose number
// is the nearest not below conexActual (the last when none), its lines in
// TablaAsigEstruct. Answers the number of connections (-1 when the table
// could not be written).
int PrepararPaginaConex(TDataMod& dm, std::string_view conexActual);
