#pragma once

// Free texts on the timetable cells: which one an entity shows at a cell.

#include "core/Modelo.h"

#include <vector>

// The lowest slot of VecTextosLibres (below CapTextosLibres) whose Posicion is
// dia * 2 * NumHoras + celda and whose abbreviation of the kind of vec (Prof
// for VecProf, Grup for VecGrup, Aula for VecAula) equals the ABREV of entity
// indice of vec; -1 when there is none, when vec is none of the three arrays,
// or when dia, celda or indice is out of range. Reads the model only.
int BuscarTextoLibre(int dia, int celda, const RegEntidad* vec, int indice);

// Frees the free texts that the session of part parte now covers: each whose
// cell, in a timetable it names (teacher, group or room, looked up by
// abbreviation), holds a part of that session. A text under any other session
// stays: a generation puts sessions over the texts the user chose to keep, and
// only a session put by hand takes the cell from its text. Sets
// SolucionModificada when one was freed; nothing for a part out of range.
void PurgarTextosLibres(int parte);

// The slots of the free texts at cell posicion that name a teacher, group or
// room that texto names too (each abbreviation looked up; an empty or unknown
// one names none), in slot order: the texts that texto, put there by hand,
// replaces. Reads the model only.
std::vector<int> TextosLibresReemplazados(const RegTextoLibre& texto, int posicion);

// Frees the texts TextosLibresReemplazados answers, so a timetable shows the
// text put by hand and no older one at that cell (the lowest slot is the one
// shown). Sets SolucionModificada when one was freed.
void ReemplazarTextosLibres(const RegTextoLibre& texto, int posicion);
