#pragma once

// The working tables of the data set: their layouts, their re-creation at
// start and for every new, opened or imported data set, and the seed tables
// of the Import folder.

#include "tables/TablaDatos.h"

#include <filesystem>
#include <string>
#include <vector>

class Interlocutor;

struct DefTabla
{
    std::string nombre; // file name as created; matched without regard to case
    std::vector<DefCampo> campos;
    std::vector<DefIndice> indices;
};

// Width of the conditions text (PREF) of the working tables: room for the
// longest text CondicionesATexto writes (ten groups with their line breaks),
// so a line's conditions survive a round trip through the tables.
inline constexpr int LongPref = 160;

// Every working table, in the order of creation, work copies included.
const std::vector<DefTabla>& TablasDeTrabajo();
// The layout of one of them by name (any case); null when unknown.
const DefTabla* BuscarDefTabla(std::string_view nombre);
// The older layout of the Import folder's line table (with TIPOCON).
const DefTabla& TablaAsigImportacion();

// Re-creates every working table empty in carpeta (the program folder),
// with the work copies asigtemp, proftemp, gruptemp and aulatemp, deletes a
// leftover celda.dbf, and prepares the Import folder: the subject-name,
// teacher, group and room tables are copied there when it has none, and its
// line table gets the older layout; one without TIPOCON is renamed aside as
// a backup first. Nothing outside carpeta is touched. Answers 1, or 0 after
// telling the user when a table cannot be created (the tables after it are
// then not created).
int CrearTablas(const std::filesystem::path& carpeta, Interlocutor& usuario);
