#pragma once

// Seeded synthetic schools for benchmarks and tests: a Spanish secondary
// school with its subjects, teachers, groups, rooms and assignment lines, and
// a timetable placed greedily, written straight into the model.

#include <cstdint>
#include <string_view>

enum class NivelEscuela { S, M, L, XL, T, TL };

// "S", "M", "L", "XL", "T" or "TL" (any case). Answers false for anything else.
bool NivelDeTexto(std::string_view texto, NivelEscuela& nivel);

// Empties the model (which must be reserved) and fills it with a school of
// the tier: S about 15 teachers, 8 groups, 15 rooms and 150 lines; M about
// 60, 24, 55 and 550; L about 130, 50, 120 and 1400 with half hours; XL 400,
// 250, 400 and 4500. The tight tiers T (sized like M, with about 34
// teachers and 30 rooms) and TL (like L, with 70 and 60) book each group's
// week 95 to 100 %, teachers up to 90 % of the cells they may teach, few
// spare rooms, half of the long lines in two-hour sessions and more
// undetermined teachers. The school fits by construction: in the other
// tiers each group's lines fill 78 to 88 % of its week and no teacher
// teaches more than 70 % of the cells it may teach; the shared rooms are enough for the lines that take
// any free room, a group meets a subject at most once a day, and a
// timetable that keeps every rule the search applies is built with the
// data: a session it could not place is left out of the school. Optional
// subjects and split classes run as connections; a few lines have an
// undetermined teacher, with subjects-of-teachers rows that add up. The
// timetable is written as the solution (every part placed), in the parts the
// engine's numbering and stacking build from the lines. Sets HayDatos
// and HaySolucion. The same tier and seed always give the same model.
// Answers 1, or 0 when the model is not reserved.
int GenerarEscuela(NivelEscuela nivel, std::uint32_t semilla);

// Figures of the school in the model, in percent: parts placed; the least
// and most booked group and teacher (the hours of their lines, or of the
// lines assigned to them, against the week).
struct ResumenEscuela
{
    int colocadas, grupoMin, grupoMax, profeMin, profeMax;
};
ResumenEscuela Resumir();
