#pragma once

// A new solution: every session part of the lines built anew, none placed.

#include "engine/Numerar.h"

class Interlocutor;

// Empties the solution and builds the session parts of every line (numbering,
// which assigns the keys and checks the data, then stacking). Answers 1 when
// the parts were built (HaySolucion set, nothing modified, the keys pending
// again); -1 when the numbering refused the data (the caller shows the data
// frame with the errors); 0 when the parts could not be stacked (the solution
// is left empty). The user has been told what failed. The checks are never
// asked about (PreguntarComprobaciones clear while they run, set again once
// the parts are built). The parts held by number follow to the same
// sessions among the new parts, or are let go (RenumeracionPorLineas).
int NuevaSolucion(Interlocutor& usuario, const ServiciosNumerar& servicios = {});
