#pragma once

// The printed session lists: one of the report tables that the solution
// window's report tabs fill (unplaced, placed, reassigned, marked, fixed
// sessions, and those that break preferences, prohibitions or alternation),
// in fourteen columns at fixed places, one row per record in the table's
// order.

#include "printing/ListaDatos.h"

#include <string>
#include <string_view>

class Cursor;
class MedidorTexto;

// The title of the report named nombre ("sincolocar", "colocadas",
// "libres", "marcadas", "fijas", "nopref", "noprohib", "noalter"),
// translated; "" for any other name.
std::string TituloListaSesiones(std::string_view nombre);

// The whole report over the rows of tabla's view (the report table of
// nombre), in its order; the cursor is not moved. An empty table still
// prints its page of headings. peticion.lista is not read.
Informe ConstruirListaSesiones(const PeticionListado& peticion, std::string_view nombre,
                               Cursor& tabla, MedidorTexto& medidor);
