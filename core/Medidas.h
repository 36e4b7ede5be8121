#pragma once

// Measures of a teacher's, group's or room's load and timetable, and the
// count, interval and band conditions tested on an occupancy row (a Celdas
// array: a cell is occupied when it holds a value >= 0).

#include "core/Modelo.h"

#include <string_view>
#include <vector>

// Bands of the day, derived from the cuts: NumBloques spans
// [LimitesBloques[b], LimitesBloques[b + 1]) in half-hour cells; unused
// limits are -1.
inline constexpr int MaxLimitesBloques = 10;
extern int NumBloques;
extern int LimitesBloques[MaxLimitesBloques];

// Recomputes NumBloques and LimitesBloques from Cortes and NumHoras: one band
// more for each cut above 0, the limits at twice each cut and the last at the
// day's end.
void CalcularBloques();

// The bands ContarHuecos counts gaps in, by the cell h of a day (0 to
// CeldasDia() - 1): whether one starts there (the day's first cell or a
// cut) and whether one ends there (the cell before a cut or the day's last).
bool EmpiezaBanda(int h);
bool AcabaBanda(int h);

// Measures the timetable of entity i of vec (VecProf, VecGrup or VecAula):
// huecos, the free half hours between the first and last occupied cell of
// each band of each day; prohibidas, the occupied cells its preferences and
// conditions prohibit ("x", "z"); nodeseadas, those that are "p", "x" or "z".
// All three are 0 for an unknown array or an index out of range. Pointers
// may be null.
void ContarHuecos(const RegEntidad* vec, int i, int* huecos, int* prohibidas, int* nodeseadas);

// Class hours, in half-hour cells, of group (TipoGrupo), teacher (TipoProf)
// or room (TipoAula) i; 0 for any other kind or an index out of range. The
// lines of a connection count the sessions they keep outside its grid, and
// the grid once per connection (the longest cell of each column that holds
// one of the entity's lines). A missing grid counts as empty.
int HorasClaseEntidad(int tipo, int i);
int HorasClaseGrupo(int g);
int HorasClaseProf(int t); // with the groups it takes in subjects-of-teachers rows
int HorasClaseAula(int a);
// HorasClaseEntidad(tipo, i) for every i of 0..cuenta - 1, in one pass over
// the lines instead of one per entity.
std::vector<int> HorasClaseEntidades(int tipo, int cuenta);

// Weekly half-hour cells of a subject taught by an undetermined teacher ("*")
// to a group of the given level and course: those of the first such line of
// a group in use of that level and course; 0 when there is none.
int HorasAsigGrupo(std::string_view asignatura, std::string_view nivel, std::string_view curso);

// The average weighting of group g's lines plus 1: the sum of their hours
// times their subject's weighting (each connection once) divided by horas,
// plus 1; 1 when horas is below 1.
int CargaPonderadaGrupo(int g, int horas);
// CargaPonderadaGrupo(g, horas[g]) for every g of 0..grupos - 1, in one pass
// over the lines instead of one per group.
std::vector<int> CargasPonderadasGrupos(const std::int32_t* horas, int grupos);

// Whether a session put at position p keeps the count, interval and band
// conditions of codigo over the row celdas: 0 when it does, else how many
// days, ranges or bands are missing. Count entries whose kind is below
// umbral are passed over. A p outside the week tests the row as it stands.
// entrada, when given, gets the entry of codigo that failed (-1 none).
int CumpleCondIntervalo(const std::int32_t* celdas, const char* codigo, int p, char umbral,
                        int* entrada = nullptr);

// How far the row celdas stands from the count, interval and band
// conditions of codigo: 0 when it keeps them all.
int CumpleCondSesiones(const std::int32_t* celdas, const char* codigo);
