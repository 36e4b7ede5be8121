#pragma once

#include <filesystem>

// The folder of the resources installed with the program (language files,
// help pages): $SELVARIO_RECURSOS when set; else share/selvario beside the
// program's bin folder (an installed program); else the resources of the
// source tree it was built from. Empty when none exists.
std::filesystem::path RutaRecursos();
