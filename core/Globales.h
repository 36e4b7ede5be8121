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

// The parts of RutaDatos split by PartirRutaDatos (UTF-8): the drive (always
// empty here), the folder with its trailing separator, the name without
// extension and the extension with its dot.
extern std::string UnidadDatos;
extern std::string DirDatos;
extern std::string ExtDatos;

// Splits RutaDatos into UnidadDatos, DirDatos, NombreDatos and ExtDatos, and
// sets CarpetaDatos. All empty when RutaDatos is empty. Kept with the globals
// it sets, so that the data file readers, which name the file they loaded,
// need nothing of the program's start-up and shut-down.
void PartirRutaDatos();
