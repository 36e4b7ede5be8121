#pragma once

// Seeded synthetic schools for benchmarks and tests: a Spanish secondary
// school with its subjects, teachers, groups, rooms and assignment lines, and
// a timetable placed greedily, written straight into the model.

#include <cstdint>
#include <string_view>

enum class NivelEscuela { S, M, L, XL };

// "S", "M", "L" or "XL" (any case). Answers false for anything else.
bool NivelDeTexto(std::string_view texto, NivelEscuela& nivel);

// Empties the model (which must be reserved) and fills it with a school of
// the tier: S about 15 teachers, 8 groups, 10 rooms and 150 lines; M about
// 60, 24, 35 and 700; L about 130, 50, 80 and 2000 with half hours; XL close
// to the capacities. Each group's lines fill 90 to 100 % of its week; about
// 60 to 85 % of each teacher's week is taught; optional subjects run as
// connections; a few lines have an undetermined teacher. The parts are placed
// where group, teachers and rooms are free and no prohibited cell is hit;
// what does not fit stays unplaced. Sets HayDatos and HaySolucion. The same
// tier and seed always give the same model. Answers 1, or 0 when the model
// is not reserved.
int GenerarEscuela(NivelEscuela nivel, std::uint32_t semilla);

// Figures of the school in the model, in percent: parts placed; the least
// and most booked group and teacher (the hours of their lines, or of the
// lines assigned to them, against the week).
struct ResumenEscuela
{
    int colocadas, grupoMin, grupoMax, profeMin, profeMax;
};
ResumenEscuela Resumir();
