#pragma once

// The data frame's work apart from its widgets: the first copy between the
// model and the working tables, the checks run when a page is left, the
// full check run and the read-back of every table before a generation.

#include <string_view>

class Interlocutor;
class TDataMod;
struct ServiciosMarcoDatos;

// The pages of the data frame, in tab order.
enum class PaginaMarco {
    NomAsg,
    Profes,
    Grupos,
    Aulas,
    PGA,
    Asig,
    AsigProf,
    Conex,
    ResPref,
    Coment
};

// The comments box holds at most this many characters of ComentariosDatos.
inline constexpr int LongComentarioMemo = 1190;

// Opens every table the data frame shows (subject names, teachers, groups,
// rooms, lines, subjects of teachers, connections, departments, the list
// views and the error table). false when one cannot be opened.
bool AbrirTablasMarcoDatos(TDataMod& dm);

// The data frame's first copy. direccion 0 writes the model's subject names,
// teachers, groups, rooms, lines and subjects-of-teachers lines into the
// tables; any other reads subject names, teachers, groups, rooms and lines
// from the tables with the checks off, assigns the keys and reads subject
// names and lines once more (subjects of teachers are not read). Then the
// checks are on, the error table is emptied and the solution panel
// adjusted; EstructuraModificada is set. Answers 1, or 0 when a table could
// not be opened or written.
int CopiaInicialMarcoDatos(TDataMod& dm, int direccion, const ServiciosMarcoDatos& servicios);

// ComentariosDatos := the first LongComentarioMemo characters of texto
// (Windows-1252), the rest of the buffer zeroed.
void GuardarComentariosDatos(std::string_view texto);

// The checks of the page being left, over the tables: subject names; an
// entity page's entities and the lines; the cross table (lines rewritten
// from the model first), the lines and connections pages: keys, missing
// subjects-of-teachers rows and the lines; subjects of teachers; the
// comments page stores comentario. A pending structural change
// (EstructuraModificada) clears SolucionOrganizada and is consumed. The
// check marks the data changed (DatosModificados) only where it changed
// them: a comment that differs, a subjects-of-teachers row it added.
// Answers HayErrores.
int ValidarPagina(TDataMod& dm, PaginaMarco pagina, const ServiciosMarcoDatos& servicios,
                  std::string_view comentario);

// Drops the new rows that the grids opened and nobody typed into, those
// that still hold just what the new-record handler gave them
// (dm.FilasNuevas): a row being inserted is cancelled; with registradas
// also a new teacher, group or room (stored at once by its handler) is
// deleted, unless a line names it. The model never held the dropped rows
// but those teachers, groups and rooms, whose slots the delete frees.
// DatosModificados is left as it was. Answers the rows dropped.
int DescartarFilasPorLlenar(TDataMod& dm, bool registradas);

// Leaving a page: the new rows being inserted that nobody typed into
// dropped (DescartarFilasPorLlenar), pending edits of the tables posted (a
// new subject name, teacher, group or room still without abbreviation
// dropped), the error table emptied, ValidarPagina, the solution panel
// adjusted. Answers HayErrores.
int SalirDePagina(TDataMod& dm, PaginaMarco pagina, const ServiciosMarcoDatos& servicios,
                  std::string_view comentario);

// Every check, after emptying the error table; HayErrores is 1 when any
// check found a fault (each check's result is summed, none clears what
// another found). DatosModificados is set only by what a check adds (the
// rows of CrearAsigProfIndet). Answers HayErrores.
int ComprobarTodo(TDataMod& dm, const ServiciosMarcoDatos& servicios);

// Every table read back into the model (subject names, teachers, groups,
// rooms, lines, subjects of teachers, each with its check) and the comments
// stored; run before every generation.
void LeerTablasAMemoria(TDataMod& dm, const ServiciosMarcoDatos& servicios,
                        std::string_view comentario);

// Empties dm's error table and clears HayErrores (or runs the
// services' own emptying when set).
void VaciarErrores(TDataMod& dm, const ServiciosMarcoDatos& servicios);

// Whether the error table holds an error or warning (a record of line 0 or
// more), headings apart.
bool HayErroresEnTabla(TDataMod& dm);
