#pragma once

// The clipboard copies of the timetables of a solution window: plain text,
// one table cell per field ended by a tab, every line ended by a single line
// feed, to be pasted into a word processor or a spreadsheet. A single view
// gives one day-by-hour table per timetable, optionally framed by the lines
// "ZINICIO" and "ZFIN" for a word-processor macro; a one-row view gives one
// wide table with a band of rows per timetable. Texts are Windows-1252.

#include "printing/HorarioImpreso.h"

#include "core/Configuracion.h"

#include <optional>
#include <string>

// What the clipboard dialog settles besides the selection.
struct OpcionesPortapapeles
{
    SeleccionImpresion seleccion; // range, list, department, only current
    bool identificador = false;   // single views: the abbreviation first
    bool dias = false;            // day headings
    bool horas = false;           // hour headings
    bool marcas = true;           // single views: "ZINICIO" ... "ZFIN"
};

struct PeticionPortapapeles
{
    int vista = 1; // 1 to 6
    const ConfigCelda* config = nullptr;
    int actual = -1; // the view's current timetable, negative for none
    OpcionesPortapapeles opciones;
};

// The text of line k (from 0, within its half hour) of half-hour cell celda
// of day dia of timetable entidad, whose cell holds part p: the fields of
// the view's cell layout, each cut and padded to its width and followed by
// a blank, the last blank made a tab. 1: salida holds the text; -1: the
// session has no part of this timetable for that line; -2: the line is
// suppressed (accumulated groups past line 0) or p is negative.
int TextoCeldaPortapapeles(int vista, const ConfigCelda& config, int p, int k, int celda,
                           int dia, int entidad, std::string& salida);

// The whole text of the copy: the timetables of the view's array in array
// order (free slots skipped, the others numbered from 1) that the range, the
// list, the department (teacher views) and "only current" all select. No
// text (nullopt) when the view has no current timetable: the clipboard is
// then emptied. Tabs and line breaks inside names and free texts become
// blanks, so they never split a cell. Reads the model only.
std::optional<std::string> TextoPortapapeles(const PeticionPortapapeles& peticion);
