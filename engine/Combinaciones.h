#pragma once

// Combinations of changes: in the advanced mode the search records every
// complete arrangement it finds for a session, scored by the weights of the
// advanced configuration, and the placement applies the best one.

#include "core/Modelo.h"
#include "core/ParametrosGeneracion.h"

#include <cstddef>
#include <vector>

class AnfitrionGeneracion;
struct NodoBusqueda;
struct TrabajoNumerar;

// Slots 0..199 hold the combinations found; slot 200 is the scratch slot.
inline constexpr int MaxCombinaciones = 200;
inline constexpr int RanuraCambios = 200;

// n = 1 empties slot 200 only; any other n empties slots 0..200. An emptied
// slot has every change at -1, no changes and nine zero scores. Either way
// NumCombinaciones becomes 0.
void BorrarCombinaciones(int n);

// Writes the moves of the tree below nodo into slot 200, depth first; never
// more than its 200 entries.
void CopiarCambiosArbol(const NodoBusqueda* nodo);

// Records the arrangement in place (the tree below nodo) as a new
// combination unless an equal one is recorded (same count of changes, same
// changes) or 200 are recorded already; scores it on the timetable as it
// stands, with the run's numbering. Shows the count through the host.
void RegistrarCombinacion(AnfitrionGeneracion& anfitrion, const TrabajoNumerar& numeracion,
                          const NodoBusqueda* nodo);

// The rings noted by AnotarAnillo since the last scoring of the advanced
// mode; kept here so that the note, made at every evaluation, is inlined.
struct AnillosAnotados
{
    bool siguiendo = false;    // the last scoring is followed up
    std::vector<char> anotado; // by part index, CapSesion entries
    std::vector<int> anillos;  // the parts noted, each once
};
extern AnillosAnotados Anotados;
// AnotarAnillo for a ring not noted yet (or before the notes are sized).
void AnotarAnilloNuevo(int s);

// Notes that the teachers or rooms chosen for the parts of s's ring may
// have changed (an evaluation looked at it, or the placement chose them
// afresh): the next scoring of the advanced mode must see them.
inline void AnotarAnillo(int s)
{
    if (!GenAvanzada || !Anotados.siguiendo || s < 0)
        return;
    const std::size_t n = Anotados.anotado.size();
    if (n == static_cast<std::size_t>(CapSesion) && static_cast<std::size_t>(s) < n
        && Anotados.anotado[static_cast<std::size_t>(s)])
        return;
    AnotarAnilloNuevo(s);
}

// Compare and swap of two slots for the sort by total score (score 7):
// 1 when a's total is above b's, -1 below, 0 equal.
int CompararCombinaciones(int a, int b);
void IntercambiarCombinaciones(int a, int b);

// Sorts slots 0..NumCombinaciones - 1, the lowest total first.
void OrdenarCombinaciones();
