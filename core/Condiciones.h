#pragma once

// The conditions of a line, teacher, group or room: the text the user types
// (such as "LI(1,2)M(3,4)") and the 40-byte code the model and the search
// read, ten entries of [day][kind][from][to]. Unused entries are zero bytes.

#include "core/Modelo.h"

#include <cstddef>
#include <string>
#include <string_view>

// Parses texto into codigo (LongCondiciones bytes). The day letters of the
// text are turned into upper case in place. Parsing stops quietly at the
// first malformed group; the entries read so far stay. The whole text is
// read, so the text written by CondicionesATexto, which can pass 80
// characters with its line breaks, always parses back to the same code.
void TextoACondiciones(char* codigo, char* texto, std::size_t longitud);
void TextoACondiciones(char* codigo, std::string& texto);

// Where texto stops being a conditions text read whole: the index of the
// first group that is not written in full as [day]code(from,to), [day]B(n) or
// [day]I(from,to)[day](from,to), with blanks and line breaks only between
// groups; npos when every group is. A group the parse would read otherwise
// than it is written (an hour missing, a day count past the week, a blank
// inside, an interval with a day on one half only, a group past the tenth
// entry) is where it stops. The hours past the day's end are read; the parse
// keeps them at the end of the day.
std::size_t PrimerGrupoNoLeido(std::string_view texto);

// The text form of codigo: one group per entry, a line break (CR LF) before
// each group but the first and the second range of an interval.
std::string CondicionesATexto(const char* codigo);

// The hour number at the start of texto in half-hour units: "2" gives 4, "2½"
// 5, "½" 1, "12" 24. Only the first three characters are read; 0 when they
// start with no digit and no "½".
int LeerMedias(std::string_view texto);

// Element i (from 0) of a session notation: a session length in half-hour
// cells, or "(", ")" and "." as themselves; 0 beyond the notation's end.
unsigned char ElementoPatron(std::string_view notacion, int i);
