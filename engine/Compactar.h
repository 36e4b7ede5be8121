#pragma once

// Rearranging a flexible connection's grid: its rows are rotated over the
// leading columns whose parts are not placed yet, keeping chains whole and
// teachers and rooms free of clashes. Repeated calls walk through the
// arrangements one after the other.

#include "core/Modelo.h"

#include <cstdint>

inline constexpr int FilasCompactar = 10;

// Columns of the grid being rearranged that may move: the leading columns
// before the first one that holds a placed part (Posicion 0 or more) and
// before the used width.
extern bool ColumnasMovibles[MaxCeldas];

// Where the rotation of each grid row 0..9 stands; kept between calls and
// shared by every connection (row 0 never moves).
extern std::int32_t ContadoresCompactar[FilasCompactar];

// Rotations one CompactarConex call makes at most (100000 unless changed).
// Each row runs through at most its movable width of rotations per
// arrangement tried, and every rotation is checked against the whole grid;
// past this many rotations the call gives up, puts the grid and the counters
// back as it found them and answers 0.
extern int LimiteRotacionesCompactar;

// Sets every counter to 0: before the search places a session and when the
// connections page is shown.
void ReiniciarCompactar();

// Moves flexible connection n's grid on to its next valid arrangement and
// renumbers its blocks and offsets. Answers 1 when a row was rotated in this
// call, 0 when n is out of range, not flexible, without grid, of one row, has
// used up its arrangements or ran out of rotations.
int CompactarConex(int n);

// Rotates row r of flexible connection n (with the rows that share a normal
// connection with it in the movable columns) left over the movable columns
// until the arrangement is valid or the row is back where it started.
// Answers the rotations made: the number of movable columns when none was
// valid, or at once when a row above r shares its normal connection (r may
// not move alone); 0 when r is not a row of the grid. Reads
// ColumnasMovibles as CompactarConex left it.
int DesplazarFilaConex(int n, int r);
