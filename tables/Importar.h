#pragma once

// Import of the basic data (subject names, teachers, groups, rooms and
// assignment lines) from the exchange tables of the school-management
// program (its editions up to 2001 in the Import folder, from 2002 on in the
// exchange folder) and of the group organiser (exchange folder). Every
// exchange table is read and checked into memory first; only then is
// anything of ours changed.

#include "tables/Intercambio.h"

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class Interlocutor;

enum class OrigenImportacion { Gestion2001, Gestion2002, Grupos };

// One record of a working table: its fields and their texts.
using FilaTrabajo = std::vector<std::pair<std::string, std::string>>;

struct TablaTrabajo
{
    std::string nombre; // working table: "NOMASG", "GRUP", "PROF", "AULA", "ASIG"
    std::vector<FilaTrabajo> filas;
};

// What an import writes: the working tables in their order of writing and,
// for the group organiser, the connection numbers of its CONEX table.
struct Importacion
{
    std::vector<TablaTrabajo> tablas;
    std::filesystem::path archivoConex;          // empty: nothing to write back
    std::vector<std::pair<int, std::string>> ncon; // physical record, new NCON text
};

// The folder an origin reads: the program folder's Import subfolder (any
// case) for the editions up to 2001, else the exchange folder.
std::filesystem::path CarpetaOrigen(OrigenImportacion origen,
                                    const std::filesystem::path& carpetaPrograma,
                                    const std::filesystem::path& carpetaIntercambio);

// Reads and checks the exchange tables of origen in carpeta and builds the
// working records. Missing tables give empty lists. numDias decides the
// group organiser's session notations. Answers true with importacion
// filled, or false with error filled; nothing is written. With avance, the
// rows read are told and the user's Stop ends the reading
// (FalloTabla::Parada).
bool LeerImportacion(OrigenImportacion origen, const std::filesystem::path& carpeta, int numDias,
                     Importacion& importacion, ErrorIntercambio& error, Avance* avance = nullptr);

// Empties the working tables of importacion in carpetaPrograma and fills
// them, telling the progress. Answers 1, or 0 (having told the user which
// table could not be written) when a write fails.
int GrabarImportacion(const Importacion& importacion,
                      const std::filesystem::path& carpetaPrograma, Interlocutor& usuario);

// Writes the group organiser's connection numbers into its CONEX table
// through a copy renamed over it, so the table is either renumbered whole or
// left as it was. Answers 1, or 0 after telling the user.
int GrabarConexiones(const Importacion& importacion, Interlocutor& usuario);

// The steps of an import that belong to the main window.
struct PasosImportacion
{
    // The offer to save changed data: false stops the import.
    std::function<bool()> OfrecerGuardar;
    // Closes the frames and side windows and re-creates the working tables
    // empty: false when they could not be created (the user was told).
    std::function<bool()> PrepararTablas;
    // After a failed write: the working tables anew from the model, which
    // is still the previous data set, and its frames shown again.
    std::function<void()> Restaurar;
    // The general parameters dialog (editions from 2002).
    std::function<void()> ParametrosGenerales;
    // The data frame reading the filled tables into the model, the first
    // solution window, the title and the panels of a new data set.
    std::function<void()> MostrarDatos;
    // The user's Stop while the exchange tables are read: set by the window
    // when the import polls the user (Interlocutor::Sondear). A stopped
    // import changes nothing, as a refused one.
    bool parar = false;
};

// The import command. Checks that the folder exists, offers to save the
// current data, shows the command's notice (OK / Cancel), reads and checks
// every exchange table (telling its progress; the user may stop it, see
// PasosImportacion::parar), and only then re-creates and fills the working tables,
// empties the model and the solution, names the data set "anonimo.dat" in
// CarpetaDatos and lets the data frame read the tables. Answers 1 when
// imported; 0 when cancelled, stopped or refused, with the model, the data file's
// path, the flags, the working tables and the exchange tables as they were.
int ImportarDatos(OrigenImportacion origen, const std::filesystem::path& carpetaPrograma,
                  const std::filesystem::path& carpetaIntercambio, PasosImportacion& pasos,
                  Interlocutor& usuario);
