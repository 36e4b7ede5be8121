#pragma once

#include <string>
#include <string_view>

class TDataMod;

// The data checks of the assignment lines: each field, the session
// notations against the weekly hours, and the normal and flexible
// connections of every line against those of every other line.

// Numbers the lines by the assignment table's order (RegDatosAsig::N,
// reserving the work records when they are missing), writes the heading
// SErrAsig, recounts NumAsig and checks every line below it. Nothing while
// ComprobacionesActivas is clear.
void ComprobarAsig(TDataMod& dm);

// Why a line's field refuses texto as typed (Windows-1252), "" when it
// takes it: a half hour in Nº Hor, Sesiones or Sesiones Conexión while the
// data are in whole hours, when half hours would need more parts than a
// data file holds. slot is the line's (-1 for a line not yet stored).
std::string RechazoMediaHora(int slot, std::string_view campo, std::string_view texto);
