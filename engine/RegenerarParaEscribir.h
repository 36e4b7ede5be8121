#pragma once

// What a write holds when the lines changed since the sessions were last
// rebuilt from them: what the regeneration makes of the sessions, worked
// out on the model set aside (ResguardoModelo), so that the file holds
// exactly what the timetable will show once it is brought up to date,
// while the model, the windows and the sessions held by number stay as
// they are.

#include "core/Modelo.h"

#include <vector>

// The parts the regeneration makes of the lines as they stand and of
// partes (the parts about to be written: the model's when null, else a
// timetable kept aside). Answers 1 with them in nuevas. Otherwise nuevas is
// empty and the caller writes the parts as they are: 0 when they are
// already what the regeneration makes of them but for the numbers of the
// parts and chains (each part keeps its number), -1 when the regeneration
// cannot run (no data, the numbering or the stacking refused the lines, no
// memory). The numbering runs the engine's own checks only, whatever the
// data frame's checks last found (HayErrores), so the same lines and parts
// always give the same answer. The model comes back as it was, byte for
// byte; the user is told nothing.
int RegenerarParaEscribir(const std::vector<RegSesion>* partes, std::vector<RegSesion>& nuevas);
