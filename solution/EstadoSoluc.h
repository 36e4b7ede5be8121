#pragma once

// State shared by the solution windows and the editing primitives: the
// selected and copied session or free text, the editing fields of the
// selected session and the permutation list.

#include "core/Modelo.h"

#include <string>

// The selected session part, -1 none: what PonerSesion puts.
extern int SesionSeleccionada;
// The selected free text; Posicion -1 means none.
extern RegTextoLibre TextoLibreSeleccionado;
// The session part and free text picked by the copy, cut and edit commands
// or a drag, -1 none.
extern int SesionCopiada;
extern int TextoLibreCopiado;

// The editing fields of the selected session (Windows-1252 texts).
struct RegCamposSesion
{
    char Asig[10];
    char Prof[10];
    char Grup[10];
    char Aula[10];
    char Sesion[10];
    char Tipo[10];
    char TextoPosicion[40];
    char ProfIndet[10];
    char AulaPatron[10];
    // Reassigned occupants, "(%s)" or empty, shown beside the names.
    char GrupReasig[12];
    char ProfReasig[12];
    char AulaReasig[12];
    int Posicion; // cell index, -1 unplaced
};
extern RegCamposSesion CamposSesion;

// One entry of the permutation list: a session part and the cell it was
// taken from; both -1 when unused. Entries 1 to 9 are numbered in the cells.
struct CeldaPermutar
{
    int Sesion;
    int Posicion;
};
inline constexpr int NumCeldasPermutar = 10;
extern CeldaPermutar CeldasPermutar[NumCeldasPermutar];

// The summary of the current timetable last written (Windows-1252); the
// session information pane shows it.
extern std::string ResumenHorario;

// Clears the permutation list.
void VaciarCeldasPermutar();
