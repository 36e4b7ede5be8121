#pragma once

// What the Qt tests of the generation dialogs share: the generation
// parameters as at program start, the open generation dialog, and the Qt
// tests' modal helper.

#include "engine/ui/TFormGenerar.h"

#include "engine/Generacion.h"

#include "core/Parametros.h"
#include "core/ParametrosGeneracion.h"

#include "tests/comun/PruebaQt.h"

#include <QApplication>

// The options of the conditions at their initial values.
inline void ParametrosIniciales()
{
    ParametrosGeneracionIniciales();
    SesionesMitadHora = 0;
}

// The generation dialog while one is open; null otherwise.
inline TFormGenerar* DialogoGenerar()
{
    for (QWidget* ventana : QApplication::topLevelWidgets())
        if (auto* dialogo = qobject_cast<TFormGenerar*>(ventana))
            return dialogo;
    return nullptr;
}
