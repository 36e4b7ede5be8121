#pragma once

// Where an error of the error table points: the page of the data frame,
// the table, the record and the column the message is about.

#include "editing/PaginasDatos.h"

#include <optional>
#include <string_view>

class Cursor;
class TDataMod;

struct DestinoError
{
    bool valido = false;          // false: the record names no list
    PaginaMarco pagina = PaginaMarco::NomAsg;
    Cursor* tabla = nullptr;      // the page's table (TablaNomAsg, TablaAsig, ...)
    int registro = -1;            // record number, -1 when the table is empty
    int columna = -1;             // the grid's column, -1 for none
};

// The page that lists the records of an error record's TABLA code
// ("ASIGPROF": the subjects of teachers); none for a code of no list (the
// run-wide records of a generation's checks have an empty one).
std::optional<PaginaMarco> PaginaDeTablaError(std::string_view tabla);

// The destination of the error table's current record (TABLA, LINEA,
// ITEM): LINEA counts records from 0 in the order of the page's table,
// every record counted whatever filter the grid has (a heading's -1 is the
// first record; past the last, the last); ITEM counts the columns of the
// list's grid after its leading N column, so the grid's column is ITEM + 1
// (subject names, lines and subjects of teachers only). Reads only.
DestinoError DestinoDeError(TDataMod& dm);
