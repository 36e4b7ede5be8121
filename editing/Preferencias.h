#pragma once

// The preferences editor's work apart from its widgets: the week grid of one
// teacher, group or room (or the read-only availability of an assignment
// line) with the cells its conditions text sets, the codes typed into a cell,
// the write-back to the working tables and the model, the editor's own
// clipboard, the totals line and the texts of the preferences summary.
//
// Cells are counted as everywhere in the model: the cell of (day, half hour)
// is day * 2 * NumHoras + half hour. The strings hold MaxCeldas characters.

#include "editing/PaginasDatos.h"

#include "core/Modelo.h"

#include <string>
#include <string_view>
#include <vector>

class Cursor;
class Interlocutor;
class TDataMod;

// The seven codes a cell may hold: ".", "p", "o", "a", "d" allow a session,
// "x" and "z" prohibit one.
bool CodigoPrefValido(char codigo);

// The code a typed key gives a cell: a code as itself, its capital as the
// code, any other key ".".
char CodigoDeTecla(char tecla);

// The code after c in the cycle of the space bar: "." "p" "x" "z" "a" "d" "o"
// and back to "."; "." for anything else.
char SiguienteCodigoPref(char codigo);

// The cell of hour `hora` (0 = first) in grid column `columna` (0 = first
// half of the first day, 1 its second half, 2 the first half of the second
// day...).
int IndiceCeldaPref(int hora, int columna);

// The grid column after `columna` as typing moves on (hidden second halves
// skipped when half hours are off); at or past the last day's last column,
// column 0 of the next hour. False when there is no next hour (the cell
// stays).
bool SiguienteCeldaPref(int& hora, int& columna);

// What the editor shows: a teacher ('p'), group ('g') or room ('a') with
// its own grid and conditions text, or an assignment line ('s') whose grid
// is the combined availability of its group, teacher and room; 0 nothing.
struct EditorPref
{
    char TipoPref = 0;
    std::string NombrePref;     // the abbreviation (a line: its subject)
    int LineaPref = -1;         // a line's slot in VecAsig, -1 none
    std::string PrefBase = std::string(MaxCeldas, '.');
    std::string PrefMacro = std::string(MaxCeldas, '.');
    std::string PrefVista = std::string(MaxCeldas, '.');
    std::string TextoMacro;
    bool EdicionBase = false;   // grid edits reach PrefBase
    bool RejillaPendiente = false; // PrefBase changed since it was loaded or stored
    // Where the conditions and grid of a teacher, group or room are written
    // (the page's table, or the look-up view on the lines page), and the
    // record they were loaded from (-1 while it was still being inserted);
    // a line's text goes to TablaLinea.
    Cursor* TablaMaestra = nullptr;
    int RegistroMaestro = -1;
    // The model slot of the teacher, group or room (its ID column), which
    // stays with the record through a rename; -1 when the record had none.
    int SlotPref = -1;
    Cursor* TablaLinea = nullptr;
    int RegistroLinea = -1;
    // The clipboard of Cut and Copy, kept for the editor's life.
    std::string PortaPref;
    std::string PortaMacro;
    bool HayPorta = false;
};

// Redisplay: PrefMacro from the conditions text (every kind), PrefVista the
// macro's cells over PrefBase for an entity; for a line the combined
// availability (DisponibilidadAsig, without "a", "d", "o" of conditions),
// which PrefBase and PrefMacro take too. Nothing loaded: all ".".
void MostrarPreferencias(EditorPref& editor);

// Cargar: what the editor shows for the data frame's current record.
// pagina and tablaActual are the frame's; campo is the lines grid's column
// under the cursor ("GRUP", "PROF", "AULA" choose the line's group, teacher
// or room); lineaPGA the cross table's current line (Ninguno none). Sets
// the editor's fields, and MostrarPreferencias. A teacher, group or room
// that cannot be found, or a line with no model slot that matches, leaves
// the editor empty (TipoPref 0), so leaving it writes nothing.
void CargarPreferencias(EditorPref& editor, TDataMod& dm, PaginaMarco pagina, Cursor* tablaActual,
                        Cursor* tablaMaestra, std::string_view campo, int lineaPGA);

// A code typed into cell i of the week: the cell takes it unless the
// conditions text sets that cell or the editor shows a line (the shown
// availability springs back). For an entity PrefBase takes it too, and
// without half hours so does the second half of the hour. Sets
// DatosModificados when PrefBase changed. False when nothing changed
// (refused code, cell outside the week, covered cell, a line).
bool FijarCeldaPref(EditorPref& editor, int i, char codigo);

// Whether every group of the conditions text texto is written whole, as the
// parse (TextoACondiciones) reads it (PrimerGrupoNoLeido). When one is not
// (an unknown kind, a group cut short such as "Vx(0,", an interval without
// its second range, more than ten groups, words after the last group),
// usuario is told from which part on the text is not understood
// (SCondicNoValidas) and the answer is false: the caller keeps the
// conditions it had.
bool CondicionesLegibles(std::string_view texto, Interlocutor& usuario);

// Leaving the conditions box: texto normalised (parsed and written back),
// stored in PREF of the line's table or of the master table's record and in
// the model's Condiciones; then MostrarPreferencias. DatosModificados is
// set only when the stored text changed. A text the table's column cannot
// hold, or one CondicionesLegibles refuses, is refused: usuario is told, nothing is written and
// TextoMacro is left as it was. Answers 1 when stored (or nothing to
// store), 0 refused.
int SalirMacroPref(EditorPref& editor, std::string_view texto, Interlocutor& usuario);

// The editor's teacher, group or room renamed since it was loaded:
// NombrePref takes the model's abbreviation of its slot. True when it
// changed.
bool SeguirEntidadPref(EditorPref& editor);

// Leaving the grid (teachers, groups and rooms), when it was changed:
// PrefBase into CUAD1 (its first min(cells of the week, 200) characters) and
// CUAD2 (the rest) of the master table's record and into the model's
// Preferencias. DatosModificados is set only when a column changed (cells
// past the week do not count).
void SalirRejillaPref(EditorPref& editor);

// Cut, Copy and Paste of the whole grid and conditions text. Cut and Paste
// of a line store its text at once (as on leaving the box).
void CortarPref(EditorPref& editor, Interlocutor& usuario);
void CopiarPref(EditorPref& editor);
void PegarPref(EditorPref& editor, Interlocutor& usuario);

// After the week changed size, which re-lays the model's preference
// strings: CUAD1 and CUAD2 of every teacher, group and room record written
// again from its model slot (a record whose slot holds another abbreviation
// is left alone), so that the tables, the editor and the next read of the
// tables hold the same week as the model. DatosModificados is left as it
// was. Answers 1, or 0 when a table could not be walked or a record not
// written.
int ReescribirPreferenciasEnTablas(TDataMod& dm);

// The two lines beside the grid: the record's name ("ABREV >> NOMBRE", or
// the group's shift, level, course and letter; a line's subject and its
// name) and "Tot:%3.1f Real:%3.1f Disp:%3.1f " in hours.
struct RecuentoPref
{
    std::string nombre;
    std::string recuento;
};
RecuentoPref RecuentoPreferencias(const EditorPref& editor);

// The texts of the preferences summary grid from the counters that
// ResumenPreferencias filled: 2 * NumDias + 1 columns by NumHoras + 3 rows,
// [fila][columna]. Row 0 the day names over the first column of each day,
// row 1 "Hora" and, with half hours, "1ª/2" and "2ª/2", row 2 ".p/xz", then
// one row per hour: its number "%2d" and "allowed/prohibited" of each half.
// Texts are Windows-1252.
std::vector<std::vector<std::string>> TextosResumenPref(const int* tabla);
