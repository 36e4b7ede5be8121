#include "core/Globales.h"

std::string RutaDatos;
std::string NombreDatos;
std::string CarpetaPrograma;
std::string CarpetaDatos;
std::string IdiomaActual = "Castellano";
std::string PlantillaActual = "general";
std::string NombreRespaldo = "RESPALDO";
int MinutosRespaldo = 10;
