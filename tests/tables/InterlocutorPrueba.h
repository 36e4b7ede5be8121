#pragma once

// The shared scripted user under the name the table tests use.

#include "tests/comun/InterlocutorGuion.h"

using InterlocutorPrueba = InterlocutorGuion;
