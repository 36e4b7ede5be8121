#pragma once

class TDataMod;

// The data checks of the assignment lines: each field, the session
// notations against the weekly hours, and the normal and flexible
// connections of every line against those of every other line.

// Numbers the lines by the assignment table's order (RegDatosAsig::N,
// reserving the work records when they are missing), writes the heading
// SErrAsig, recounts NumAsig and checks every line below it. Nothing while
// ComprobacionesActivas is clear.
void ComprobarAsig(TDataMod& dm);
