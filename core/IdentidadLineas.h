#pragma once

// The identity of each line while it exists, in memory only (no file holds
// it): a number given by a counter, never given twice, kept beside the line
// slots. A line keeps it when it is sorted (its slot stays), recovered into
// its slot, or cut and pasted into another slot (HeredarIdLinea); a new line
// in a freed slot gets a new one (DarIdLineaNueva). The lines a file or a
// saved state brings get new identities, and those equal in content to a
// line held before take its identity back (EmparejarIdsPorContenido).
//
// What a solution window holds across the user's steps names a session by
// its line's identity, never by the slot alone: a slot is not a line.

#include "core/Modelo.h"

#include <vector>

using IdLinea = long long;
inline constexpr IdLinea SinIdLinea = 0;

// The identity of the line in slot s, or of the deleted line whose sessions
// still name the slot; SinIdLinea outside the slots.
IdLinea IdDeLinea(int s);

// Every slot gets a new identity: another data set was read.
void DarIdsNuevas();

// A new line took slot s: it gets a new identity.
void DarIdLineaNueva(int s);

// Before the line of slot s is deleted: its content is kept, so that the
// same line pasted back into another slot takes its identity.
void RecordarLineaBorrada(int s);

// The line now in slot a came from a row that named slot de: when de holds
// no line and the line deleted from it had the same content, slot a takes
// that line's identity (once). Answers whether it did.
bool HeredarIdLinea(int de, int a);

// Whether two lines hold the same subject, group, teacher, room, sessions,
// connections and conditions (their slots aside).
bool MismaLinea(const RegAsig& x, const RegAsig& y);

// The identities of every slot as they are, for an operation that may read
// other lines into the slots.
std::vector<IdLinea> IdsDeLineas();

// After other lines were read into the slots (a state recovered): each line
// that is equal in content to one of lineas (taken with ids before) takes
// that line's identity, the same slot first; the others keep the new ones
// they were given. An identity is taken once.
void EmparejarIdsPorContenido(const std::vector<IdLinea>& ids, const std::vector<RegAsig>& lineas);
