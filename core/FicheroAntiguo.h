#pragma once

// Reading of data files of the older versions '2' to '9' and 'A' to 'G'.
// Their layouts are converted field by field into the current records; they
// carry no solution (that lived in a separate old solution file).

#include "core/FicheroDatos.h"
#include "core/Interlocutor.h"

#include <cstdint>
#include <string>
#include <vector>

// Reads the whole older data file held in bytes, read from ruta, into the
// model. The header, every count and the file's length are checked before
// the model is touched: a refused file (told through usuario: "Archivo
// incompatible." or "Este archivo no cabe en la memoria.") leaves the model,
// RutaDatos and the flags as they were. On success RutaDatos names ruta, the
// per-data configuration file is read (the header's values win over it), the
// teachers' departments are handed to servicios, and HayDatos and
// ClavesPendientes are set with no solution; a cut past the file's day is
// dropped, the user told and DatosModificados set. Answers 1 when loaded, 0
// when refused.
int LeerFormatoAntiguo(const std::vector<std::uint8_t>& bytes, const std::string& ruta,
                       Interlocutor& usuario, const ServiciosDatos& servicios = {});

// Converts, in place, the texts that files before version 'B' wrote in the
// OEM code page (850) into Windows-1252: the names and abbreviations of the
// subject names, entities and lines, their conditions, and the data comments.
void ConvertirOemAnsi();
