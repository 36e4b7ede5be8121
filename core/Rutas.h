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

// Whether the user may write the file ruta: true when nothing of that name
// exists (making it is then the folder's business). An existing file needs a
// write bit in its mode and the system's leave to write it. The super-user
// has that leave for every file, so for it the mode alone decides: a file
// whose mode grants nobody a write (0444) is read-only for every user, as
// the super-user's leave to run a file needs some execute bit.
bool PuedeEscribirse(const std::filesystem::path& ruta);

// Renames the finished file temporal over destino. An existing destino is
// replaced only when the user may write it (PuedeEscribirse), and the new
// file takes its mode and, where the system lets it, its group. false when
// destino may not be written or the rename fails: destino is then as it was
// and temporal is removed.
bool ReemplazarArchivo(const std::filesystem::path& temporal, const std::filesystem::path& destino);

// Writes n bytes to the file temporal, made or emptied, and closes it: the
// first step of a write that ReemplazarArchivo finishes. Answers 1; 0 when
// temporal cannot be created, -1 when a write or the close fails, and then
// temporal is removed.
int EscribirTemporal(const std::filesystem::path& temporal, const void* datos, std::size_t n);

// Writes n bytes to a temporary file beside destino and renames it over
// destino (ReemplazarArchivo). Answers 1; 0 when destino may not be written
// (PuedeEscribirse) or the temporary file cannot be created, -1 when a
// write, the close or the rename fails. On failure destino is as it was and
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
