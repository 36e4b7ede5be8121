#pragma once

// Databases and table files. A database is a folder, reached by a name
// registered with FijarBaseDatos ("Talvio") or by the folder's own path. Table
// and database names are matched without regard to case; a table's file is
// its name with ".dbf" added when the name has no extension. No index file
// is ever written: indexes are built in memory from the fields.

#include "tables/TablaDatos.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Points the database nombre at carpeta.
void FijarBaseDatos(std::string_view nombre, const std::filesystem::path& carpeta);
// The folder of a registered database, or baseDatos itself taken as a path.
std::filesystem::path CarpetaBaseDatos(std::string_view baseDatos);

// File name of a table: nombre, with ".dbf" when it has no extension.
std::string NombreArchivoTabla(std::string_view tabla);
// The existing file of the table in carpeta, any case; empty when none.
std::filesystem::path ArchivoTabla(const std::filesystem::path& carpeta, std::string_view tabla);

// Creates the table empty with these fields, replacing any table of that
// name (in any case). Every index must name a field or a known compound
// index. false, leaving an old table as it was, when anything fails.
bool CrearTabla(const std::filesystem::path& carpeta, std::string_view tabla,
                const std::vector<DefCampo>& campos, const std::vector<DefIndice>& indices);
// Deletes the table's file (and a leftover index file); true when none is left.
bool BorrarTabla(const std::filesystem::path& carpeta, std::string_view tabla);
// Renames the table's file to the new name, replacing a table of that name.
bool RenombrarTabla(const std::filesystem::path& carpeta, std::string_view tabla,
                    std::string_view nuevoNombre);
// The fields of a table; empty when it cannot be read.
std::vector<DefCampo> LeerCampos(const std::filesystem::path& carpeta, std::string_view tabla);
// Creates an empty table with the fields of another.
bool CopiarEstructura(const std::filesystem::path& carpetaOrigen, std::string_view origen,
                      const std::filesystem::path& carpetaDestino, std::string_view destino);
// Whether two tables have the same fields (names, kinds, sizes) in order.
bool MismaEstructura(const std::filesystem::path& carpetaA, std::string_view tablaA,
                     const std::filesystem::path& carpetaB, std::string_view tablaB);
bool TieneCampo(const std::filesystem::path& carpeta, std::string_view tabla,
                std::string_view campo);
