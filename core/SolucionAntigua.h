#pragma once

// Reading of the old solution files that accompanied data files older than
// version 'H': the session parts (extension beginning with R) and their free
// texts (the same name, extension beginning with T). Read only.

#include "core/Interlocutor.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

// What the reader needs of the engine and of the tables.
struct ServiciosSolucion
{
    // Rebuilds the keys of the lines, so the look-ups work on current indexes.
    std::function<void()> asignarClaves;
    // Gives a placed part of an undetermined-teacher line its subjects-of-
    // teachers row.
    std::function<void(int parte)> asignarAsigProfParte;
    // Offers one text of a free text to the cell-texts table.
    std::function<void(std::string_view texto)> anadirTextoCelda;
};

// Checks a chosen old solution file: its name must be the data file's name
// and its extension must begin with "R" (both without regard to case). Tells
// the user and answers 0 otherwise; 1 when it may be read.
int ComprobarRutaSolucion(const std::filesystem::path& ruta, std::string_view nombreDatos,
                          Interlocutor& usuario);

// The free-text companion of an old solution file: the extension's first
// letter becomes "T" (R03 gives T03), matched without regard to case.
std::filesystem::path RutaCompanero(const std::filesystem::path& ruta);

// Reads the old solution file at ruta, and its companion when there is one,
// into the solution. Both files are read and checked whole (signature, version
// '4' or later, counts, lengths, ring links) before the solution is touched: a
// refused file leaves the model as it was. Answers 1 when read (HaySolucion
// set, SolucionModificada clear), 0 after telling the user why not.
int LeerSolucion(const std::filesystem::path& ruta, Interlocutor& usuario,
                 const ServiciosSolucion& servicios = {});

// The same over files already in memory (companero null: no companion).
int LeerSolucionBytes(const std::vector<std::uint8_t>& solucion,
                      const std::vector<std::uint8_t>* companero, Interlocutor& usuario,
                      const ServiciosSolucion& servicios = {});
