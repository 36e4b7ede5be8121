#pragma once

// Session parts cut again for another unit, when half hours are switched on
// or off: each part of a session is one unit long (Apilar), so the same
// session is two half-hour parts where it was one one-hour part. A placed
// session keeps its cells, its state and its teacher, group and room.

#include "core/Modelo.h"

#include <vector>

// The unit (cells per part: 1 with half hours, 2 without) in which parts
// 0..ultima were stacked, read from the lengths of their real parts (those of
// a line): 0 when they tell none, that is when there is no real part or one
// is not one unit long, and always for data older than 'E' (VersionDatos),
// which hold one part per session, as long as the session.
int UnidadDePartes(const RegSesion* partes, int ultima);

// What IgualarUnidadPartes made of a file's parts.
struct UnidadIgualada
{
    int unidad = 0;   // the parts' unit: 1, 2, or 0 when no real part tells one
    int partes = 0;   // real parts of the other length made one unit long
    int sesiones = 0; // placed sessions of those parts taken out of the timetable
};

// The parts 0..ultima of a data file as the reader takes them: their unit is
// the length (1 or 2 cells) of their real parts. When some are one cell long
// and others two (a file that disagrees with itself, which the writer never
// writes), the length most of them have is the unit (the header's,
// unidadCabecera, on a tie); each part of the other length is made one unit
// long and its session taken out of the timetable (every part of its ring
// unplaced), so the rest of the timetable stands as it was. Parts of
// another length, placeholders and emptied parts are left as they are.
// Answers the unit and what was mended. Reads no other global.
UnidadIgualada IgualarUnidadPartes(RegSesion* partes, int ultima, int unidadCabecera);

// How many parts the lines would be stacked into with half hours: one per
// half hour of each line's number of hours (a line that tells none counts
// none). The limit of the parts is the data file's (CapSesion). Reads the
// lines only.
int PartesEnMediasHoras();

struct PartesEnUnidad
{
    // The parts in the new unit: every ring at consecutive indexes, its
    // first part linking to its last, each other to the one before, as
    // Apilar leaves them, the rings in the order of their lowest old part.
    std::vector<RegSesion> partes;
    // Per old part, the new parts that hold its cells, in cell order.
    std::vector<std::vector<int>> piezas;
    // Placed sessions that could not be cut (see CortarPartes).
    int sinCortar = 0;
};

// Cuts parts 0..ultima, made in unit desde, into unit hasta (1 or 2). Going
// to half hours every part becomes two: the first one on its first cell, the
// second one on its second. Going to whole hours the two half-hour parts of
// each hour of a line become one; a session that cannot be so joined (a part
// that stands alone in its hour, a session that starts at a half hour, two
// halves that differ in line or state) keeps one part per old part, each one
// unit long, and is unplaced: sinCortar counts those that were placed. A
// damaged ring is one session with every part it touches (SesionDeCadaParte),
// and an emptied part (of no line and no connection grid) stays as it is. New
// chains take numbers above every chain number of the old parts. Answers no
// parts when desde is hasta or hasta is neither 1 nor 2. Reads the model
// only (the line bounds).
PartesEnUnidad CortarPartes(const RegSesion* partes, int ultima, int desde, int hasta);

// Puts corte, cut from the parts of the model, in their place: VecSesion
// and UltimaSesion, and every cell of every teacher, group and room that held
// an old part holds the new part on that cell (a cell of no new part is
// freed); the parts left over are emptied, and the parts held by number
// follow to their new parts (SeguirRenumeracion; the caller tells the user
// of those let go). Answers 0, changing nothing, when the new parts do not
// fit VecSesion; else 1, with SolucionModificada set and CambiosCeldas moved
// on.
int PonerPartesEnUnidad(const PartesEnUnidad& corte);
