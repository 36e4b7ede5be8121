#pragma once

// File and setting globals shared by the whole program. Paths are UTF-8 file
// system paths.

#include <string>

extern std::string RutaDatos;       // full path of the open data file; empty when unnamed
extern std::string NombreDatos;     // its name, without folder or extension
extern std::string CarpetaPrograma; // the program folder
extern std::string CarpetaDatos;    // the folder of the data file
extern std::string IdiomaActual;    // name of the current language file, without extension
extern std::string PlantillaActual; // current curriculum template
extern std::string NombreRespaldo;  // backup file name, without extension
extern int MinutosRespaldo;         // backup interval
