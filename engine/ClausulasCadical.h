#pragma once

// The completion's SAT solver: CaDiCaL behind the Clausulas interface. The
// only file of the engine that knows the library; another solver would be
// another class like this one.

#include "engine/ClausulasCompletar.h"

#include <memory>

namespace detalle_completar {

// A fresh solver, set as the completion asks of it: the variables decided
// in the order they were made (the positions first), each first at its
// phase, a variable without one first false.
std::unique_ptr<Clausulas> NuevasClausulas();

} // namespace detalle_completar
