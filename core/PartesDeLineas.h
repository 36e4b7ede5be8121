#pragma once

// What the session parts owe to their lines. A part names its line by slot;
// when the line is deleted the slot is freed, and a new line may take it
// later. The parts of a line that is gone are let go: emptied and taken out
// of their rings, so no part is written naming a free slot or inherited by
// the next line of the slot. And the subjects-of-teachers row whose use an
// undetermined-teacher part counts, as the data file's reader derives it.

#include "core/Modelo.h"

#include <cstdint>
#include <functional>
#include <vector>

// True when asig is a line slot (0..CapAsig-1) that holds no line: free, or
// past NumAsig. A placeholder's 29999 and any other value is no slot.
bool LineaLibre(std::int32_t asig);

// The free line slot for a new line: the first free slot (LineaLibre) that
// no part names, so that a deleted line keeps its sessions for as long as it
// can come back (Recuperar línea, a paste, the next regeneration); else the
// first free slot; -1 when none is free. Slots for which excluido answers
// true (slots already promised to other new lines) are passed over.
int SlotLineaNueva(const std::function<bool(int)>& excluido = {});
// The slots for n new lines at once, in the same order of preference
// (SlotLineaNueva): fewer when not so many are free.
std::vector<int> SlotsLineaNuevos(int n, const std::function<bool(int)>& excluido = {});

// In the parts 0..ultima of partes, whose cells are not touched (a copy about
// to be written, or parts just read and not yet in any cell): every part that
// names a free line slot (LineaLibre) is emptied as VaciarParte empties it,
// and each ring it stood in closes over its other parts, which keep their
// positions. Answers the parts let go.
int SoltarPartesDeLineasLibres(RegSesion* partes, int ultima);

// As SoltarPartesDeLineasLibres, for the parts that name a line slot at or
// past lineas (a file's line count) only. Answers the parts let go.
int SoltarPartesTrasLineas(RegSesion* partes, int ultima, int lineas);

// In the model: every part among 0..UltimaSesion that names line slot linea
// is taken out of the timetable and emptied; the other parts of each ring it
// stood in go back to the ring's place. For a slot that a new line takes:
// the new line inherits nothing of the one deleted from it. Sets
// SolucionModificada when a part was let go, and lets go of the parts held
// by number that were among them (SeguirRenumeracion; told at the next
// AvisarSoltadas). Answers the parts let go.
int SoltarPartesDeLinea(int linea);

// The first subjects-of-teachers row with the line's subject and its group's
// level and course, or 29999. Only for an undetermined teacher with a group.
int FilaAsigProf(const RegAsig& a);

// Gives part s of partes its subjects-of-teachers row as the data file's
// reader does: a placed part of an undetermined teacher and group takes the
// row (AsigProf) of an earlier part of partes with the same line and assigned
// teacher, else the row of its line (FilaAsigProf). Answers the column of that
// row whose use the part counts (the first whose teacher is the one
// assigned), or -1 when it counts none: not such a part, an earlier part
// counted it already, no row, or the teacher assigned is not in the row.
// The caller adds the use. partes holds at least s + 1 parts. The lines are
// those of lineas when given (a copy about to be written), else the model's.
int AsigProfDeParte(RegSesion* partes, int s, const std::vector<RegAsig>* lineas = nullptr);
