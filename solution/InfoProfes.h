#pragma once

// The teachers' week as the two teacher tabs of a solution window show it:
// the hours in which each teacher is free, and per teacher the class time
// placed and not placed, the gaps, the time at school, the free time
// outside it and whether the general daily limits hold. Texts are
// Windows-1252; row 0 of each table holds the titles.

#include <string>
#include <vector>

using TablaTextos = std::vector<std::vector<std::string>>;

// Columns: the row number, the teacher's name, then per day and hour "D"
// when both half-hour cells of that hour are free (titles "%c%d": the day
// name's first letter and the hour). One row per teacher in use.
TablaTextos TablaProfDisp();

// Columns: number, abbreviation, name, placed, not placed, gaps,
// permanence, free hours outside the permanence, and "Si"/"No" for the
// general maximum and minimum of class time per day.
TablaTextos TablaInfHorProf();

// The class time of teacher t on day d in half-hour cells, each part counted
// once by its Duracion, type "G" parts left out; -1 for a teacher or day out
// of range.
int HorasClaseDiaProf(int t, int d);
