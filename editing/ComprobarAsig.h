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

// Checks line i (a free slot or an index out of range is skipped): cuts
// trailing blanks from ASIG, GRUP, PROF, AULA, SESI and SESICON, zeroes the
// bytes after the end of SESI and SESICON, sets UsarMediasHoras when a half
// sign is met, and writes one error per fault found.
void ComprobarLineaAsig(TDataMod& dm, int i);
