#pragma once

// The cell the user picked in one view of a solution window: what the
// highlight draws, what Editar opens and what every command of the window
// acts on. It is held by what it is (the teacher, group or room, the day,
// the hour row and its half), never by a grid row: the rows of a view are
// laid out anew when the teachers are sorted, one is added or deleted,
// other hours are shown or the navigator shows another one, and the grid's
// current cell then follows the pick, or the pick is let go when the view
// no longer shows it.
//
// Each window keeps its own pick for each of its six views. The
// configuration file keeps the docked window's (ConfigCelda's selection
// fields follow it, SeleccionAConfig), and a window starts from them
// (SeleccionDeConfig).
//
// A teacher, group or room is its slot while the slot holds one of the same
// abbreviation (the key the window's own navigation finds it by), else the
// one in use of that abbreviation: a slot freed and taken by another is not
// the same one.

#include "solution/CeldaSoluc.h"

#include "core/Configuracion.h"
#include "core/Modelo.h"
#include "core/SesionRetenida.h"

class Cursor;

struct SeleccionVista
{
    int entidad = -1;   // slot in the view's array; -1 nothing picked
    char abrev[5] = {}; // the entity's abbreviation when picked
    int dia = 0;        // 0-based
    int hora = 0;       // half-hour cell of the first half of the hour row
    int mitad = 0;      // 0 the first half, 1 the second (half hours only)
    // The part in the picked half-hour cell when it was picked, -1 none: the
    // session the grid draws as selected.
    SesionRetenida sesion;
};

inline bool HaySeleccion(const SeleccionVista& s)
{
    return s.entidad >= 0;
}

// Nothing picked any more.
void SoltarSeleccion(SeleccionVista& s);

// The entity of vector the pick names now: its slot while that holds one of
// the same abbreviation, else the first in use of that abbreviation; -1
// when none (or nothing is picked). Reads the model only.
int EntidadSeleccionada(const SeleccionVista& s, const RegEntidad* vector);

// Picks cell (dia, hora, mitad) of entity of vector, with the session that
// stands in that half-hour cell now.
void Seleccionar(SeleccionVista& s, const RegEntidad* vector, int entidad, int dia, int hora,
                 int mitad);

// Picks the timetable cell (columna, fila) of the view (PosicionCelda), in
// half mitad (kept 0 without half hours); false, changing nothing, when it
// names no timetable cell.
bool SeleccionarEnRejilla(SeleccionVista& s, const VistaSoluc& vista, int columna, int fila,
                          int mitad);

// Where the view's grid shows the pick: its column and row (1 and up);
// false when nothing is picked or the view does not show it (its entity
// gone or not among the rows of a one-row view, its hour outside the hours
// shown, its day outside the week).
bool CeldaDeSeleccion(const SeleccionVista& s, const VistaSoluc& vista, int& columna, int& fila);

// After the view was laid out anew: in a view of one timetable the pick
// moves to the entity shown, on the same day and hour (the session drawn
// selected stays the one picked); the pick takes the slot its entity has
// now; and it is let go when the view does not show it. Answers false when
// it was let go by this call, true otherwise (nothing picked included).
bool SeguirSeleccion(SeleccionVista& s, const VistaSoluc& vista);

// The cell the commands act on: the day, the half-hour cell of the day
// (with the half when half hours are in use) and the entity, which in a
// view of one timetable is the one shown. False when nothing is picked, its
// entity is gone, its hour is outside the hours shown or its day outside
// the week.
bool CeldaSeleccionada(const SeleccionVista& s, const VistaSoluc& vista, int& dia, int& celda,
                       int& entidad);

// The selection fields of a view's record as the pick: what the
// configuration file keeps, none (-1) when nothing is picked.
void SeleccionAConfig(const SeleccionVista& s, ConfigCelda& config);
// The pick a window's view (1 to 6) starts from: the record's selected
// cell, of the entity of the view's array it names when that is in use;
// nothing picked when it is not, but in a view of one timetable, where the
// pick is on the one shown (SeguirSeleccion).
SeleccionVista SeleccionDeConfig(const ConfigCelda& config, int vista);

// The rows of a one-row view: the slots of the entities of tabla (an open
// cursor over the working table of teachers, groups or rooms) in its order,
// a row whose ID is no slot of vector left out; without the table, the
// entities of vector in use in slot order. At most capacidad rows are
// written into filas; answers how many. Moves no cursor.
int FilasDeVista(Cursor* tabla, const RegEntidad* vector, int* filas, int capacidad);
