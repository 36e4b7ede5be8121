#pragma once

// Connection grids: one row per member line (normal connection) or per level
// (flexible connection), one column per time unit of the week, and an extra
// last row whose Duracion numbers the column blocks that are stacked as one
// ring each.

#include "core/Modelo.h"

#include <cstdint>
#include <vector>

class Interlocutor;

// Running chain number: -1 at the start of every grid built, one more for
// each chain opened; the stacking continues from the last grid's value.
extern int ContadorCadenas;

// Orders of a level's lines the flexible layout tries per phase at most. A
// level of m lines has m! orders; past this many the layout goes on to its
// next phase instead of searching for hours.
inline constexpr int MaxOrdenesConex = 5040;

// Block numbers written in the extra row run 1..MaxBloqueConex and then start
// again at 1, so they never read as 255, the mark of a column that holds
// nothing.
inline constexpr int MaxBloqueConex = 254;

// Builds the grid of connection n from its member list (any older grid is
// released first) and numbers its blocks. Answers 1 when a grid was built;
// 0 when n is out of range or has no members, when a flexible connection's
// levels are not all 0..9 with the highest 1..9 (no grid then), or when the
// grid cannot be reserved: the user has then been told and VecDatosAsig is
// released. A flexible connection's sessions that find no columns, and all
// of them when it gets no grid, are marked in FueraDeRejilla. Changes
// ContadorCadenas.
int DistribuirConexion(int n, Interlocutor& usuario);

// 1 when putting line linea into column columna of n's grid would give a
// teacher or a room two places at once, 0 otherwise (also for arguments out
// of range).
int ConflictoConex(int n, int linea, int columna);

// Writes permutation k (0 <= k < n!) of 0..n-1 into p (n entries):
// permutation 0 is n-1, ..., 1, 0 and the last one 0, 1, ..., n-1.
void Permutacion(int n, std::int64_t k, int* p);

// n! saturated at the largest int; 1 for n of 1 or less.
int Factorial(int n);

// Recomputes the offsets of the cells and the block numbers of the extra row
// of n's grid. Nothing when n has no grid.
void NumerarBloquesConex(int n);

// Used width of n's grid: 1 + the highest column that holds a real line in
// any row; 0 without a grid.
int AnchoUsadoConex(int n);
