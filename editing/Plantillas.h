#pragma once

// Curriculum templates: one folder per template under the program folder's
// plantillas folder, each holding the subject names (NomAsgpl.dbf), the
// levels/courses (NivCurPl.dbf) and the subjects of each level/course
// (AsigCurPl.DBF). Blank copies of the three tables lie directly in the
// plantillas folder and seed every new template. Names are UTF-8.

#include "tables/CrearTablas.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class Cursor;
class Interlocutor;
class TDataMod;

// The layouts of the three tables of a template.
const std::vector<DefTabla>& TablasPlantilla();

// carpetaPrograma/plantillas.
std::filesystem::path CarpetaPlantillas(const std::filesystem::path& carpetaPrograma);

// The templates: every folder directly inside the plantillas folder that is
// neither hidden (a name beginning with ".") nor read-only, nor a link, in
// name order without regard to case. Empty when the folder is missing.
std::vector<std::string> ListarPlantillas(const std::filesystem::path& carpetaPrograma);

// The template to open: actual when listed, else the first one; empty when
// the list is empty.
std::string PlantillaAAbrir(const std::vector<std::string>& lista, std::string_view actual);

// Why a name cannot be a new template's folder name.
enum class NombrePlantilla {
    Valido,
    Vacio,
    Largo,       // more than the 40 characters the configuration keeps
    Invalido,    // a path separator, "." or "..", a control or reserved character,
                 // a character the program's code page lacks, or blanks at an end
    Existente,   // a file or folder of that name (any case) is already there
};
NombrePlantilla ComprobarNombrePlantilla(const std::filesystem::path& carpetaPrograma,
                                         std::string_view nombre);

// The first of the three tables missing from a template folder (its file
// name), or empty when all three are there.
std::string TablaQueFaltaEnPlantilla(const std::filesystem::path& carpetaPlantilla);

// Makes the blank tables of the plantillas folder that are missing, from
// the layouts; tables already there are left as they are. false when one
// cannot be made.
bool AsegurarTablasEnBlanco(const std::filesystem::path& carpetaPrograma);

// "Crear Plantilla": checks the name (an empty one ends quietly; any other
// refusal is told), creates the folder and copies into it every .dbf and
// .mdx file lying directly in the plantillas folder that it lacks (the
// blank tables first made when missing). Answers 1 when created, 0 when
// refused or when the folder or a table could not be made (told; a folder
// left half made is removed again).
int CrearPlantilla(const std::filesystem::path& carpetaPrograma, std::string_view nombre,
                   Interlocutor& usuario);

// Points TalvioPl at the template nombre and opens its five views (subject
// names by N and by ABREV, levels/courses twice, the subjects of the
// levels/courses). A template folder that is missing or lacks a table is
// told and nothing is opened: answers 0; else 1.
int AbrirPlantilla(TDataMod& dm, std::string_view nombre, Interlocutor& usuario);

// Shows in the subjects of levels/courses only the rows of nivCur, in N order.
void FiltrarAsigCurso(Cursor& asigCurso, const std::string& nivCur);

// Renumbers N of the rows tabla shows, 1..n in its current order, then
// orders it by N again and goes back to the row that was current. false
// when a row cannot be written.
bool RenumerarTablaPlantilla(Cursor& tabla);

// Orders tabla by campo and renumbers it, so the new order is the stored
// one. N itself, or a field with no column in the table, changes nothing:
// false.
bool OrdenarTablaPlantilla(Cursor& tabla, std::string_view campo);

// The key filter of the hours and sessions columns: a typed double quote
// becomes the half sign (byte 0xBD); any other character stays.
char FiltroMedio(char tecla);
