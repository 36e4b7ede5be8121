#pragma once

#include <filesystem>

// The folder of the resources installed with the program (language files,
// help pages): $SELVARIO_RECURSOS when set; else share/selvario beside the
// program's bin folder (an installed program); else the resources of the
// source tree it was built from. Empty when none exists.
std::filesystem::path RutaRecursos();

// The example school installed with the program: ejemplos/IES-Almendros.DAT
// in the resources folder (RutaRecursos), else the source tree's it was
// built from. Empty when there is none.
std::filesystem::path EjemploInstalado();

// The program folder's copy of the example school
// (CarpetaPrograma/ejemplos/IES-Almendros.DAT), which the user may open,
// change and save: the seeding of the program folder makes it from the
// installed resources, and it is copied here from EjemploInstalado when
// missing. Empty when there is neither.
std::filesystem::path EjemploDelPrograma();
