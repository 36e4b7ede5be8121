#pragma once

// Reading of data files of the older versions '2' to '9' and 'A' to 'G'.
// Their layouts are converted field by field into the current records; they
// carry no solution (that lived in a separate old solution file).

#include "core/Interlocutor.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// Called once for each teacher's department text while a file is read, so the
// departments table can offer it.
using AnadirDepartamento = std::function<void(std::string_view depart)>;

// Reads the whole older data file held in bytes into the model. The header,
// every count and the file's length are checked before the model is touched:
// a refused file (told through usuario: "Archivo incompatible." or "Este
// archivo no cabe en la memoria.") leaves the model and the flags as they
// were. Answers 1 when the data set was loaded (HayDatos set, no solution,
// ClavesPendientes set), 0 when refused.
int LeerFormatoAntiguo(const std::vector<std::uint8_t>& bytes, Interlocutor& usuario,
                       const AnadirDepartamento& departamento = {});

// Converts, in place, the texts that files before version 'B' wrote in the
// OEM code page (850) into Windows-1252: the names and abbreviations of the
// subject names, entities and lines, their conditions, and the data comments.
void ConvertirOemAnsi();
