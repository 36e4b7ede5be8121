#pragma once

// File helpers of the table layer: names matched without regard to case,
// and the plain byte copy (written whole through core/Rutas EscribirArchivo).

#include <filesystem>
#include <string>
#include <string_view>

// Compares two names with ASCII letters folded, as file and field names are
// matched.
bool IgualSinMayusculas(std::string_view a, std::string_view b);

// The path of the file of carpeta whose name equals nombre without regard
// to case (the exact spelling first); empty when there is none.
std::filesystem::path ResolverArchivo(const std::filesystem::path& carpeta,
                                      std::string_view nombre);

// Copies the source file byte for byte into the destination, creating or
// replacing it. Copies nothing when the source cannot be read or the
// destination cannot be written. Answers 1, as every caller expects.
int CopiarArchivo(const std::filesystem::path& destino, const std::filesystem::path& origen);
