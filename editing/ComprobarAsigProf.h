#pragma once

class TDataMod;

// The data checks of the subjects-of-teachers lines: each line's fields,
// and the groups each line shares out against the assignment lines of an
// undetermined teacher ("*") that it serves.

// Numbers the lines (OrdenAsigProf), writes the heading SErrAsigProf and
// checks every slot below NumAsigProf, the cross-check included. Nothing
// while ComprobacionesActivas is clear.
void ComprobarAsigProf(TDataMod& dm);

// Checks line r (a free slot is skipped): cuts trailing blanks from ASIG,
// NIVEL and CURSO and reports an empty or unknown subject, an empty level or
// course, a level and course no group has, no groups and no teachers. The
// call for the last slot (r >= NumAsigProf - 1) then runs the cross-check
// over every line, which cuts trailing blanks from every PR and reports a
// column with groups but no teacher or an unknown one, and a line whose
// groups do not add up to the undetermined-teacher lines it serves.
void ComprobarLineaAsigProf(TDataMod& dm, int r);
