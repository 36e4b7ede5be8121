/*
 * Defines the shared file and setting globals with their start-up values, and splits RutaDatos
 * into its folder, name and extension.
 */
#include "core/Globales.h"

#include <filesystem>

std::string RutaDatos;
std::string NombreDatos;
std::string CarpetaPrograma;
std::string CarpetaDatos;
std::string IdiomaActual = "Castellano";
std::string PlantillaActual = "general";
std::string NombreRespaldo = "RESPALDO";
int MinutosRespaldo = 10;
std::string UnidadDatos;
std::string DirDatos;
std::string ExtDatos;

void PartirRutaDatos()
{
    UnidadDatos.clear();
    DirDatos.clear();
    NombreDatos.clear();
    ExtDatos.clear();
    CarpetaDatos.clear();
    if (RutaDatos.empty())
        return;
    const std::filesystem::path ruta(RutaDatos);
    if (ruta.has_parent_path()) {
        CarpetaDatos = ruta.parent_path().string();
        // Appending an empty element adds the trailing separator: "/a/b/x.dat" gives DirDatos
        // "/a/b/", NombreDatos "x", ExtDatos ".dat".
        DirDatos = (ruta.parent_path() / "").string();
    }
    NombreDatos = ruta.stem().string();
    ExtDatos = ruta.extension().string();
}
