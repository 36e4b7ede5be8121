#pragma once

// What the Qt tests of the generation dialogs share: the generation
// parameters as at program start, and the Qt tests' modal helper.

#include "engine/Generacion.h"

#include "core/Parametros.h"
#include "core/ParametrosGeneracion.h"

#include "tests/comun/PruebaQt.h"

// The options of the conditions at their initial values.
inline void ParametrosIniciales()
{
    ParametrosGeneracionIniciales();
    SesionesMitadHora = 0;
}
