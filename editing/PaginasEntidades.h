#pragma once

// The work of the teachers, groups and rooms pages of the data frame apart
// from their widgets: the list of the current teacher's subjects and the
// re-ordering by the sort buttons.

#include "editing/PaginasDatos.h"

#include <string>
#include <string_view>
#include <vector>

class TDataMod;
struct ServiciosMarcoDatos;

// The subjects-of-teachers entries whose teacher abbreviation is exactly
// abrev, one text each: "%d grups de %s niv %s cur %s (%2.1f h)" from the
// entry's number of groups, the line's subject, level and course, and the
// hours (HorasAsigGrupo half hours x 0.5 x the groups). Reads the model.
std::vector<std::string> ResumenAsigProf(std::string_view abrev);

// The index a sort button of a page chooses (boton 1 to 4: teachers "N",
// "ABREV", "NOMBRE", "DEPART"; groups "N", "ABREV", "TNCG"; rooms "N",
// "NOMBRE", "ABREV", "EDIFICIO"); empty for another page or button.
std::string IndiceOrden(PaginaMarco pagina, int boton);

// Re-orders a teachers, groups or rooms page by the index of its sort
// button: set on the page's table, its list view and its work copy; the
// error table emptied and the page's list read back into the model (its
// running order follows the new one) with its check; the solution panel
// adjusted. Answers 1, or 0 for another page or button (nothing changes).
int OrdenarEntidades(TDataMod& dm, PaginaMarco pagina, int boton,
                     const ServiciosMarcoDatos& servicios);
