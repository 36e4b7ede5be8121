#pragma once

// The copies between the model's assignment lines and subjects-of-teachers
// lines and their working tables, and the subjects-of-teachers rows that
// lines with an undetermined teacher need.

#include <vector>

class Cursor;
class TDataMod;
struct ServiciosMarcoDatos;

// Table asig := VecAsig: one record per used slot in slot order, N the
// running number from 1, which the line's work record (when the work
// records exist) takes too, so the lines are numbered without gaps. NALUM
// blank for 0, NCON and NCONFLEX "%03d" (blank outside 1..999), NIVELCON
// blank outside 1..9, PREF the conditions text. Answers 1, or 0 when the
// table cannot be opened or written. Changes no line.
int GrabarAsigEnTabla(TDataMod& dm);

// Column PROF of the records of table asig whose ID names one of lineas :=
// that line's PROF in the model, whatever filter the lines grid has; the
// other columns and records are left as they are. For a change the
// solution window makes to the lines' teachers, which the next read of the
// tables (every generation begins with one) must not undo. Answers 1, or 0
// when the table cannot be opened or a record cannot be written.
int GrabarProfAsigEnTabla(TDataMod& dm, const std::vector<int>& lineas);

// VecAsig := table asig, whatever filter the lines grid has (the filter
// stays); then the key assignment, the missing subjects-of-teachers rows,
// the line check and AjustarPanelSoluc. Every slot the table does not name
// is emptied. Answers 1, or 0 when the table cannot be opened (the model is
// left as it was).
int LeerAsigDeTabla(TDataMod& dm, const ServiciosMarcoDatos& servicios);

// The current record of tabla (a view of asig; its edit buffer while
// editing) into line s; nothing when s is outside the array. A connection
// number written otherwise than "%03d" (7, 07) is rewritten in the record;
// a value outside 1..999 reads as 29999 and leaves the column as it was.
// Raises NumAsig to s + 1 when s lies beyond it.
void LeerLineaAsig(Cursor& tabla, int s);

// A new line has taken slot s: the parts a deleted line left there are let
// go (SoltarPartesDeLinea), so the new line inherits none of its sessions,
// the uses of the subjects-of-teachers rows are counted again, and the line
// gets a new identity (DarIdLineaNueva).
void OcuparSlotLinea(int s);

// Gives every line with an undetermined teacher ("*...") and a known group
// a subjects-of-teachers row for its subject and its group's level and
// course, filling free rows in slot order; stops quietly when none is left.
// NumAsigProf becomes the highest used row + 1; a row added sets
// DatosModificados.
void CrearAsigProfIndet();

// Table AsigProf := VecAsigProf; OrdenAsigProf of each written row becomes
// its slot + 1. Answers 1, or 0 when the table cannot be opened or written.
int GrabarAsigProfEnTabla(TDataMod& dm);

// VecAsigProf := table AsigProf, then its check and AjustarPanelSoluc.
// Answers 1, or 0 when the table cannot be opened.
int LeerAsigProfDeTabla(TDataMod& dm, const ServiciosMarcoDatos& servicios);

// The current record of tabla into row s; a teacher entry naming no
// teacher keeps Prof 29999 and NGR 0.
void LeerRegAsigProf(const Cursor& tabla, int s);
