#pragma once

// Adding teachers or rooms in numbered blocks. The rows are prepared in a
// work table (proftemp.dbf, aulatemp.dbf) holding a copy of the teachers or
// rooms, and reach prof.dbf or aula.dbf only when the user confirms; the
// data frame then reads the table back into the model. Texts are
// Windows-1252.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Interlocutor;
class TDataMod;

enum class ClaseBloque { Profesores, Aulas };

// One row of a block: its abbreviation and the number its name ends with.
struct FilaBloque
{
    std::string abrev;
    int numero = 0;
};

// What NumerarBloque and AnadirBloque answer.
enum class ResultadoBloque {
    Hecho,
    Vacio,      // a count below 1: nothing to do
    Lleno,      // the rows would pass the capacity
    AbrevLarga, // an abbreviation would not fit in the 4 characters of ABREV
};

// The numbering of a block of cuenta rows: each row takes prefijo followed
// by the first number n from 1 (two digits at least) whose abbreviation
// existe() does not know and no earlier row of the block took, so the block
// fills the gaps first. Refused, with filas empty, when ocupadas + cuenta
// would pass capacidad, or when an abbreviation would need more than four
// characters (cutting it would clash with one that exists).
ResultadoBloque NumerarBloque(int cuenta, std::string_view prefijo,
                              const std::function<bool(const std::string&)>& existe,
                              int ocupadas, int capacidad, std::vector<FilaBloque>& filas);

// The pattern of a block, as the dialog's boxes hold it.
struct PatronBloque
{
    int cuenta = 5;
    std::string prefijoAbrev;
    std::string prefijoNombre;
    std::string depart;   // teachers
    std::string edificio; // rooms
    int maxAlum = 0;      // rooms
};

// The dialog's opening: the work table emptied and filled with a copy of
// the table (up to the model's capacity; ID not copied, nor N for rooms),
// but for a single row with neither abbreviation nor name, an unfinished
// row that OK drops. The table is not changed. 0 when a table cannot be
// opened.
int PrepararAnadirBloque(TDataMod& dm, ClaseBloque clase);

// "Añadir este bloque": numbers the block against the table and the work
// table and appends its rows to the work table (teachers: the department,
// MaxHorasProf, MinHorasProf; rooms: the building and the pupils; both:
// every cell free). A refused block is told and nothing is appended.
ResultadoBloque AnadirBloque(TDataMod& dm, ClaseBloque clase, const PatronBloque& patron,
                             Interlocutor& usuario);

// Whenever a teachers' work row is posted: the department typed in the
// pattern is added to Depart.dbf when missing (and not empty).
void AnotarDepartamento(TDataMod& dm, std::string_view depart);

// "OK": the unfinished row the opening left out deleted, then every work
// row with an abbreviation, in ABREV order, into the table: a row whose
// abbreviation the table holds edits that row (N and ID kept); any other
// is appended with N = 10 x (rows + 1) and the first model slot that is
// free and no row of the table names. Before anything is written the new
// rows are counted: when the table or the model's free slots cannot take
// them all, the user is told and nothing is written. Answers the rows
// written, or -1 when refused or a table cannot be opened.
int ConfirmarAnadirBloque(TDataMod& dm, ClaseBloque clase, Interlocutor& usuario);

struct ServiciosMarcoDatos;

// What the data frame does when an adding dialog has closed, whatever the
// user did there: the data are marked changed (and the structure, so the
// sessions are organised again) and the tables are read back into the
// model: the teachers or the rooms; for groups the subject names, the lines
// (in N order) and the groups, since that dialog writes all three.
enum class Anadidos { Profesores, Aulas, Grupos };
void LeerTrasAnadir(TDataMod& dm, const ServiciosMarcoDatos& servicios, Anadidos anadidos);
