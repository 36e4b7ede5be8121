#pragma once

// State shared by the solution windows and the editing primitives: the
// selected free text and the editing fields of the selected session. The
// session parts they hold by number (the selected and copied session, the
// permutation list) and the free text copied are core/SesionesRetenidas's,
// which keeps them in step with the parts and lets them go when another data
// set is read.

#include "core/Modelo.h"
#include "core/SesionesRetenidas.h"

#include <string>

// The selected free text; Posicion -1 means none.
extern RegTextoLibre TextoLibreSeleccionado;
// The free text picked by the copy, cut and edit commands or a drag
// (TextoLibreCopiado) is held with the sessions, in core/SesionesRetenidas.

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

// The summary of the current timetable last written (Windows-1252); the
// session information pane shows it.
extern std::string ResumenHorario;
