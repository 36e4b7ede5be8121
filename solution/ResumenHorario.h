#pragma once

// The summary of the timetable a solution frame shows: hours placed and not
// placed, gaps and time at school, and reassigned sessions.

#include "core/Modelo.h"

#include <string>

// Counts of entity e of vec in half-hour cells: placed, the gaps and the
// span (permanence) of each band of each day between its first and last taken
// cell, and the class time not placed (never below 0). Answers false, leaving
// the counts as they were, when the slot is not in use or out of range.
bool ContarHorasEntidad(const RegEntidad* vec, int e, int& permanencia, int& huecos, int& sinPoner,
                        int& puestas);

// Parts whose own teacher (group, room) is e and that have been reassigned
// to another.
int ContarReasignadas(const RegEntidad* vec, int e);

// The summary text (Windows-1252) of entity e in view vista (1 to 6), or
// false when the view's array is empty, e is out of range, or vista is no
// timetable view: the text then stays as it was.
bool TextoResumenHorario(int vista, int e, std::string& texto);
