#pragma once

// Small helpers of the search over the rings of session parts and the
// entities a part occupies.

#include "engine/CondicionesBusqueda.h"

#include "core/Modelo.h"

#include <cstddef>
#include <vector>

// Calls visitar(indice, parte) for each part of the ring from inicio, once;
// stops at a link out of range, after CapSesion links, or when visitar
// answers false.
template <typename F> void RecorrerAnillo(int inicio, F visitar)
{
    int j = inicio;
    for (int pasos = 0; pasos < CapSesion; ++pasos) {
        RegSesion* s = PtrSesion(j);
        if (!s || j < 0)
            return;
        if (!visitar(j, *s))
            return;
        j = s->Siguiente;
        if (j == inicio)
            return;
    }
}

// The record of a real index of vec whose slot is in use and has cells.
inline RegEntidad* EntidadEnUso(RegEntidad* vec, int capacidad, int indice)
{
    if (!vec || indice < 0 || indice >= capacidad || !EsIndiceReal(indice))
        return nullptr;
    RegEntidad* e = &vec[indice];
    return e->Id < Ninguno && e->Celdas ? e : nullptr;
}

inline int PrimeraReal(int a, int b)
{
    return EsIndiceReal(a) ? a : (EsIndiceReal(b) ? b : Ninguno);
}

inline int PrimeraReal(int a, int b, int c)
{
    return EsIndiceReal(a) ? a : PrimeraReal(b, c);
}

// The part of index q, or null outside the array (no count check: the cells
// and clash lists hold indexes the search wrote).
inline RegSesion* ParteEn(int q)
{
    return q >= 0 && q < CapSesion && VecSesion ? &VecSesion[q] : nullptr;
}

// The entries a kept value by part (or by ring, IdAnillo) grows to when it
// must hold index indice (below CapSesion): the school's parts at least, in
// one go, not the whole capacity, so that the memory a run touches follows
// the school and the vector is not moved at every new part.
inline std::size_t EntradasPorParte(int indice)
{
    const int partes = UltimaSesion + 1 < CapSesion ? UltimaSesion + 1 : CapSesion;
    return static_cast<std::size_t>(indice + 1 > partes ? indice + 1 : partes);
}

// The entry of index indice (below CapSesion) of a value kept by part or by
// ring, the vector grown by EntradasPorParte first where it is short, the
// new entries nuevo.
template <typename T>
T& EntradaPorParte(std::vector<T>& entradas, int indice, const T& nuevo = T{})
{
    const auto k = static_cast<std::size_t>(indice);
    if (k >= entradas.size())
        entradas.resize(EntradasPorParte(indice), nuevo);
    return entradas[k];
}

namespace detalle_anillos {
// What IdAnillo keeps, by part: the identity and the stamp it holds for,
// grown to the parts asked for, and the capacity they were kept under.
extern std::vector<int> Ids;
extern std::vector<unsigned> Sellos;
extern int CapacidadIds;
int IdAnilloNuevo(int i);
} // namespace detalle_anillos

// The lowest index of the ring of part i, kept for the run (the rings do not
// change while the search runs; InvalidarCachesBusqueda forgets them). -1
// for an index out of range or a ring that does not close. Inline: the
// search asks it for every session of every clash list.
inline int IdAnillo(int i)
{
    using namespace detalle_anillos;
    if (i >= 0 && i < CapSesion && VecSesion && CapacidadIds == CapSesion
        && static_cast<std::size_t>(i) < Sellos.size()
        && Sellos[static_cast<std::size_t>(i)] == SelloCachesBusqueda())
        return Ids[static_cast<std::size_t>(i)];
    return IdAnilloNuevo(i);
}

// MismaCadena through IdAnillo.
inline bool MismoAnillo(int a, int b)
{
    if (a == b)
        return a >= 0;
    const int x = IdAnillo(a);
    return x >= 0 && x == IdAnillo(b);
}

// The parts of line linea, lowest index first, kept for the run like
// IdAnillo. Empty for a line out of range.
const std::vector<int>& PartesDeLinea(int linea);

// CabezaCadena of part i, kept for the run; i itself out of range.
int CabezaDe(int i);

// Parts in the ring of part i (0 for a ring that does not close), kept for
// the run.
int TamanoAnillo(int i);

// The first part, walking the ring from q, whose NomAsg and Grup are the
// given ones, or -1. The ring's parts are kept for the run, with their
// subjects and groups as PartesReescritas last left them.
int ParteDeAsignatura(int q, int nomAsg, int grup);
// The records of some parts were rewritten in place while the rings are
// kept (a flexible grid's block in a new order): ParteDeAsignatura reads
// the kept parts' subjects and groups again.
void PartesReescritas();
