#pragma once

// Free texts on the timetable cells: which one an entity shows at a cell.

#include "core/Modelo.h"

// The lowest slot of VecTextosLibres (below CapTextosLibres) whose Posicion is
// dia * 2 * NumHoras + celda and whose abbreviation of the kind of vec (Prof
// for VecProf, Grup for VecGrup, Aula for VecAula) equals the ABREV of entity
// indice of vec; -1 when there is none, when vec is none of the three arrays,
// or when dia, celda or indice is out of range. Reads the model only.
int BuscarTextoLibre(int dia, int celda, const RegEntidad* vec, int indice);
