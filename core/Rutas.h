#pragma once

// File helpers shared by the data, configuration and comments files: names
// matched without regard to case, whole-file reads, and writes that never
// leave a half-written target.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

// p itself when it exists or when its folder holds no file of that name in
// another letter case; else the file that does (the first met).
std::filesystem::path ResolverMayusculas(const std::filesystem::path& p);

// The file beside rutaDatos with the same name and the extension extension
// (given with its dot, e.g. ".CFG"), matched without regard to case. Empty
// when rutaDatos is empty.
std::filesystem::path RutaHermana(const std::filesystem::path& rutaDatos,
                                  std::string_view extension);

// Reads the whole file into bytes. Answers 1, 0 when the file cannot be opened
// or read, -1 when it is larger than limite bytes (nothing is read then).
int LeerArchivo(const std::filesystem::path& ruta, std::vector<std::uint8_t>& bytes,
                std::uintmax_t limite);

// Renames the finished file temporal over destino. false when the rename
// fails: destino is then as it was and temporal is removed.
bool ReemplazarArchivo(const std::filesystem::path& temporal, const std::filesystem::path& destino);

// Writes n bytes to the file temporal, made or emptied, and closes it: the
// first step of a write that ReemplazarArchivo finishes. Answers 1; 0 when
// temporal cannot be created, -1 when a write or the close fails, and then
// temporal is removed.
int EscribirTemporal(const std::filesystem::path& temporal, const void* datos, std::size_t n);

// Writes n bytes to a temporary file beside destino and renames it over
// destino. Answers 1; 0 when the temporary file cannot be created, -1 when
// a write, the close or the rename fails. On failure destino is as it was and
// the temporary file is removed.
int EscribirArchivo(const std::filesystem::path& destino, const void* datos, std::size_t n);

// True when nombre (UTF-8) names one plain entry of a folder on every system
// the program's files travel to: no path separator nor "..", no control or
// reserved character, no blank at either end nor a dot at its end, and only
// characters Windows-1252 has (the configuration file keeps names in it).
// Says nothing of its length or emptiness.
bool NombreArchivoSimple(std::string_view nombre);

// The same path in a normal form, for telling whether two names are one file.
std::filesystem::path RutaNormal(const std::filesystem::path& p);
