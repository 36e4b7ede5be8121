#pragma once

// The copies between the model's subject names, teachers, groups and rooms
// and their working tables. The slot of a record in its array is the value
// of the table's ID column; each count is the highest slot read + 1.

#include "core/Modelo.h"

#include <functional>
#include <string>
#include <vector>

class Cursor;
class TDataMod;
struct ServiciosMarcoDatos;

// Cells of the week in use: 2 x NumDias x NumHoras, within 0..MaxCeldas.
int LongitudPreferencias();

// The preference text a table keeps in CUAD1 (desde 0) or CUAD2 (desde 200):
// the characters of preferencias from desde up to the week's length and at
// most 200, stopping at a zero byte.
std::string ParteCuad(const char* preferencias, int desde);

// Walks every record of vista's table in the order of vista's index,
// whatever range, master or filter vista has, through a cursor of its own
// that porRegistro may edit. Posts vista's pending edit first. false when
// vista's table cannot be opened (nothing is walked).
bool RecorrerTabla(Cursor& vista, const std::function<void(Cursor&)>& porRegistro);

// Opens vista when closed and posts its pending edit (dropping it when the
// post is refused); false when the table cannot be opened.
bool PrepararVista(Cursor& vista);

// While a writer rewrites a table: DataMod's GrabandoTablas set (the
// new-record handlers do nothing) and the given views (the first is the one
// written) suspended, so a grid is told once, at the end, not at every
// record. The written view ends on its first record.
class ReescrituraTabla
{
public:
    ReescrituraTabla(TDataMod& dm, std::vector<Cursor*> vistas);
    ~ReescrituraTabla();
    ReescrituraTabla(const ReescrituraTabla&) = delete;
    ReescrituraTabla& operator=(const ReescrituraTabla&) = delete;

private:
    TDataMod& m_dm;
    std::vector<Cursor*> m_vistas;
};

// The slot a record names in its ID column, or -1 when the column is blank,
// negative or at or beyond capacidad.
int SlotDeRegistro(const Cursor& tabla, int capacidad);

// Table := array. Each empties its table and appends one record per used
// slot in slot order, with DataMod's GrabandoTablas set (the new-record
// handlers do nothing) and the table's views suspended; the display-number
// entry of each written slot becomes its slot + 1. Subject names are
// numbered 1, 2, ... in column N; teachers, groups and rooms keep their own
// N. Answer 1, or 0 when the table cannot be opened or written (the table
// then holds the records written so far). Change no model record.
int GrabarNomAsgEnTabla(TDataMod& dm);
int GrabarProfEnTabla(TDataMod& dm);
int GrabarGrupEnTabla(TDataMod& dm);
int GrabarAulaEnTabla(TDataMod& dm);

// Array := table, then the list's check and AjustarPanelSoluc. Subject
// names: every slot emptied first, so slots the table does not name stay
// free. Teachers, groups and rooms: slots the table no longer names are
// emptied (their cell arrays kept), the others keep their cells; the
// display numbers become the running number of each record in the view's
// order. Records whose ID is blank or out of the array are skipped. Answer
// 1, or 0 when the table cannot be opened (the model is left as it was).
int LeerNomAsgDeTabla(TDataMod& dm, const ServiciosMarcoDatos& servicios);
int LeerProfDeTabla(TDataMod& dm, const ServiciosMarcoDatos& servicios);
int LeerGrupDeTabla(TDataMod& dm, const ServiciosMarcoDatos& servicios);
int LeerAulaDeTabla(TDataMod& dm, const ServiciosMarcoDatos& servicios);

// The current record of tabla (its edit buffer while editing) into slot s;
// nothing when s is outside the array. A record without abbreviation leaves
// the slot free (subject names) or untouched (entities). Raise the count to
// s + 1 when the slot is used and lies beyond it.
void LeerRegNomAsg(const Cursor& tabla, int s);
void LeerRegProf(const Cursor& tabla, int s);
void LeerRegGrup(const Cursor& tabla, int s);
void LeerRegAula(const Cursor& tabla, int s);

