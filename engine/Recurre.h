#pragma once

// The recursive search that places one session: for each candidate position
// it takes the placed sessions in the way out, puts the session there and
// looks for new places for them, down to the depth of the try. Everything it
// moves is kept in a tree of nodes so a failed branch is undone exactly.

#include "engine/EstadoBusqueda.h"

#include "core/Modelo.h"

class AnfitrionGeneracion;

struct EntradaNodo
{
    std::int32_t Sesion = -1;             // first part of the session; -1 empty entry
    std::int32_t Origen = -1;             // ring position it was taken from; -1 none
    std::int32_t Destino = -1;            // ring position the search put it at; -1 none
    struct NodoBusqueda* Hijo = nullptr;  // the sessions this entry displaced
    struct NodoBusqueda* Padre = nullptr; // the node whose entry displaced this node's
    bool Anotada = false;                 // counted among the tree's sessions (AnotarEntrada)
};

inline constexpr int EntradasNodo = 10;
inline constexpr int BytesNodo = 200; // what a node counts in MemoriaBusqueda

struct NodoBusqueda
{
    EntradaNodo Entradas[EntradasNodo];
};

// A node, all entries empty, counted in MemoriaBusqueda; null when it cannot
// be reserved (or MaxMemoriaBusqueda would be passed).
NodoBusqueda* NuevoNodo(EstadoBusqueda& busqueda);

// Places every entry of nodo: 1 when all ended placed (empty entries count as
// placed), else 0, with what the node's failed entries did undone and its
// earlier entries left in place for the caller to undo. A child node that
// cannot be reserved tells the user, sets EstadoParada Saltar, SesionActual -111
// and MemoriaAgotada, and leaves every session where it was.
int Recurre(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, NodoBusqueda* nodo,
            int profundidad, NivelesBusqueda niveles);

// Fills lista (2 * NumDias * NumHoras + 1 entries) with the candidate ring
// positions of the session of part s, ended by -1; each day starts at a
// random cell drawn from the run's random numbers.
void Candidatos(EstadoBusqueda& busqueda, int s, int* lista);

// The days in the order the candidates visit them, from dia0: two apart,
// every day once (with an even number of days the days not reached continue
// from the next free day). Answers the number of days written.
int OrdenDias(int dia0, int* dias);

// The day on which the part's teacher has the fewest occupied cells (the
// earliest among equals); 0 without teacher.
int DiaMenosCargado(const RegSesion& parte);

// Whether the session of part s is in the tree below nodo (nodo included);
// false for s = -1.
bool EnArbol(const NodoBusqueda* nodo, int s);

// Takes out everything the tree below nodo placed, then puts back what it
// displaced, with their chosen teachers and rooms.
void DeshacerArbol(NodoBusqueda* nodo);
void QuitarArbol(NodoBusqueda* nodo);
void ReponerArbol(NodoBusqueda* nodo);

// Counts the ring of sesion among the sessions of the running tree (the
// search's fast EnArbol); LiberarNodo takes the marked entries off again.
void AnotarEntrada(EstadoBusqueda& busqueda, int sesion);

// Frees nodo and every child under it, taking them off MemoriaBusqueda.
void LiberarNodo(EstadoBusqueda& busqueda, NodoBusqueda* nodo);

// The blocked bit on every real part of i's ring / back to the fixed and
// marked bits only.
void BloquearCadena(int i);
void DesbloquearCadena(int i);
// Clears the blocked bit of every part the search has blocked.
void DesbloquearTodas(EstadoBusqueda& busqueda);
