#pragma once

// Placing one session: the normal placement runs the search over and over,
// each time with the conditions a little less strict; the advanced placement
// collects combinations of changes and applies the best. Lines with an
// undetermined teacher get a teacher of their subjects-of-teachers row, and a
// flexible connection's grid is rearranged when its session does not fit.

#include "engine/EstadoBusqueda.h"

class AnfitrionGeneracion;

// Places the session of part s (the loops pass its highest part). origen is
// -1 in the placing modes, the ring position the session was taken from in
// the moving modes. 1 when placed (or the search was stopped), 0 when not,
// with EstadoParada Parar (or still Saltar when a skip was asked meanwhile). May set
// SesionActual (undetermined-teacher lines).
int ColocarSesion(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int s, int origen);

// ColocaAvanzada when GenAvanzada is set, else ColocaNormal.
int Coloca(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int s, int origen);
// Tries from the strictest levels down, each power from 0 up: 1 placed or
// stopped, 0 not placed.
int ColocaNormal(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int s, int origen);
// Collects the combinations of every power, sorts them and applies the best
// (or the user's pick): 1 applied, 0 not.
int ColocaAvanzada(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int s, int origen);

// One try of the search for the session of part s at the given power and
// levels: the blocked bits cleared, a fresh root, Recurre, the tree freed.
// 1 placed, 0 not (everything as before the try, bar the undetermined
// choices of the session itself), -1 when the root could not be reserved
// (the user was told, EstadoParada Parar, SesionActual -111).
int IntentarColocar(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int s, int origen,
                    int potencia, NivelesBusqueda niveles);

// k = 0: gives the lines concerned (the line of s, or every line of its
// connection) a teacher from their subjects-of-teachers rows, after their
// unplaced parts have given theirs back and the rows' use counts have been
// recounted from the parts. Answers 1; 0 for any other k (no further choice
// is offered).
int AsignarProfIndet(int s, int k);

// Sets the use counts of subjects-of-teachers row r from the parts: how many
// lines of undetermined teacher have a part with that column's teacher.
// Counting up on every choice and never down would use the row up over a
// run (the evaluations choose teachers for positions they then refuse).
void RecontarUsos(int r);

// 1 when the parts of s's flexible connection were rebuilt from a new
// arrangement of its grid (full generations only). The parts held by number
// follow the rewrite (SeguirRenumeracion).
int RedistribuirConexFlex(int s);

// The highest part of the session below the one of part i (-1 below the
// first); i itself for i < 0.
int SesionAnterior(int i);
// The index from which SesionAnterior gives back the session of part i (or a
// session placed just before it).
int SesionSiguiente(int i);
