#pragma once

// The clash test of one part at a ring position and the evaluation of a
// whole session there: which placed sessions are in the way, or why the
// position is impossible.

#include "engine/EstadoBusqueda.h"

class AnfitrionGeneracion;
struct RegSesion;

// A clash list: 20 first parts (heads) of the sessions in the way, -1 empty.
inline constexpr int CapListaChoques = 20;

// Result codes of BuscarChoques beyond the count of the list (0..20).
enum class Choque {
    Gemela = 31, // a twin session stands at this very cell
    FueraDia,    // past the day's end or across a cut
    Bloqueada,   // a session in the way is fixed or held
    MaxHoras,    // the teacher's hours per day exceeded
    SinAula,     // no room matches the pattern
    SinProfesor, // no teacher of the row is free
};

// The answer of BuscarChoques for a clash code.
constexpr int Codigo(Choque choque)
{
    return static_cast<int>(choque);
}

inline constexpr int PosicionImposible = 11; // answer of EvaluarPosicion

// Whether the session of part s can go at ring position p at these levels:
// 11 when not, else the number of sessions in lista (0: free). Fills lista
// (CapListaChoques entries); polls the host first; in a placing mode gives
// the ring's room patterns the rooms of its parts. May choose a teacher or a
// room for undetermined parts (ProfAsignado, AulaAsignada, the use counts of
// the subjects-of-teachers rows). A failure outside the advanced mode clears
// the rooms chosen for the ring. The minimum-sessions level is NivMinSes.
int EvaluarPosicion(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int s, int p,
                    NivelesBusqueda niveles, int* lista);

// For the search at depth 0, where only a free position is taken: answers 1
// when the session of part s certainly cannot be free at ring position p at
// these levels (a cell of a part's group, teacher or own room is taken) and
// no teacher would be chosen on the way; the position then counts as
// evaluated and the host is polled, without building the clash list.
// Otherwise 0, and the caller evaluates the position. What the evaluation
// would leave in the ring's rooms is left there before anything but the
// next evaluation of the same ring, or CompletarDescartada, looks at them.
int DescartarOcupada(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int s, int p,
                     NivelesBusqueda niveles);

// DescartarOcupada for the candidates of lista (ended by -1) from entry k
// on, passing over the position origen, while it refuses them and
// EstadoParada is Parada::EnMarcha: answers the entry of the first candidate
// not refused, the entry at which EstadoParada was found set, or the end of
// the list.
int DescartarOcupadas(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int s,
                      const int* lista, int k, int origen, NivelesBusqueda niveles);

// Leaves the rooms as the evaluation of the last position DescartarOcupada
// refused would have left them. The search calls it when it is done with
// the candidates of a session.
void CompletarDescartada(EstadoBusqueda& busqueda);

// Forgets the last position DescartarOcupada refused without its tests: for
// a session the search displaced and could not place again, whose rooms
// and teachers the undoing of the branch sets back before anything reads
// them.
void OlvidarDescartada(EstadoBusqueda& busqueda);

// The clash test of part i (a part of a real line) when its session stands
// at ring position p: a code from 31, or the number of entries now in lista.
int BuscarChoques(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int i, int p,
                  int* lista, int nivPrefer);

// The most cells of parts of another type than 'G' that teacher t may hold
// on one day (the clash test refuses a part that would pass it), or -1 when
// its hours per day are not limited.
int CeldasDiaProf(int t);

// 1 when sessions a and b are interchangeable (both 0 or more, and equal, or
// rings of as many parts where every part of a's has a part in b's with the
// same line and length), else 0.
int SesionesGemelas(int a, int b);

// Adds the session of part i (its head) to lista unless a part of its ring
// is among the first ten entries or the list is full; 1 when added.
int AnadirChoque(int* lista, int i);

// Writes the 31-character description of part i into buffer (32 bytes):
// subject, group, teacher, room, length (in hours, of the whole session of
// the part's line, whichever of its parts i is), type and connection at
// fixed columns; empty for a placeholder or an index out of range.
char* TextoSesion(int i, char* buffer);
