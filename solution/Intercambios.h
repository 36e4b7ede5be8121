#pragma once

// The changes of several sessions at once that the solution window's
// "Permutar" and "Intercambiar" commands make: a cycle of up to nine marked
// cells, the exchange of two day/hour bands, the exchange of the teachers of
// two subject-and-group combinations. Each is checked by the placement
// report first; a refused or impossible change leaves the solution as it
// was. Each answers the report's answer: 1 done, 2 nothing done, 6 done and
// the displaced sessions to be placed again by the generation.

#include "solution/InformeColocacion.h"

#include <vector>

class Interlocutor;

// "&Marcar": when an entry 1..9 of CeldasPermutar holds part p or a part of
// its session, that entry is removed (the later ones move down); otherwise p
// and its cell index go into the first empty entry (none added when all nine
// are taken). Nothing for p < 0.
void MarcarCeldaPermutar(int p, int celda);
// The entries of CeldasPermutar in use.
int ContarCeldasPermutar();

// "&Permutar": the session of each marked cell goes to the next marked cell,
// the last to the first. Each mark is first put on its session's cell now,
// or let go with the message (SeguirMarcas, AvisarSoltadas). Nothing
// (answer 2) with fewer than two entries.
// An accepted permutation empties CeldasPermutar.
int PermutarCeldas(Interlocutor& usuario, const MostrarInforme& mostrar);

// What the exchange dialog asked for (texts Windows-1252).
struct RegPeticionIntercambio
{
    // 0-based days and hours of the two sides; -1 the whole band.
    int Dia1 = -1, Hora1 = -1, Dia2 = -1, Hora2 = -1;
    char PatronProf[5] = {};
    char PatronGrup[5] = {};
    char PatronAula[5] = {};
    char Asig1[5] = {}, Grup1[5] = {}, Prof1[5] = {};
    char Asig2[5] = {}, Grup2[5] = {}, Prof2[5] = {};
};
extern RegPeticionIntercambio PeticionIntercambio;

// Exchanges the sessions placed in the two day/hour bands of
// PeticionIntercambio whose group, teacher and room match its patterns.
int IntercambiarDiasHoras(Interlocutor& usuario, const MostrarInforme& mostrar);

// Exchanges the teachers of the two combinations of PeticionIntercambio:
// every session of the first gets the second teacher and the other way
// round, each in its own cell; the lines get the new teacher too (sets
// DatosModificados). Tells the user and changes nothing when a field is
// empty, the teachers are the same or a combination has no session. When
// the exchange is made, lineas (when given) receives the lines whose
// teacher changed, for the caller to write into the working table.
int IntercambiarProfesores(Interlocutor& usuario, const MostrarInforme& mostrar,
                           std::vector<int>* lineas = nullptr);
