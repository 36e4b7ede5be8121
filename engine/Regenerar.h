#pragma once

// Rebuilds the session parts from the current assignment lines and puts back
// as much of the existing timetable as still fits.

#include "engine/Numerar.h"

class Interlocutor;

// 1 when the parts are rebuilt (SolucionOrganizada set); 0 when numbering or
// stacking refused the data or no memory was left (told to the user).
int Regenerar(Interlocutor& usuario, const ServiciosNumerar& servicios);
