#pragma once

// The rows of the session reports followed to their sessions. A report row
// names its session by a part number (the POSICION of its record), which
// the gate's regeneration and every other renumbering give to other
// sessions. So each report table keeps the numbering and the parts it was
// filled from; a table read after the parts were numbered anew is filled
// again first, and the row picked is followed to the same session of its
// line (CompletarPorLineas) or let go.
//
// Each solution window has report tables of its own (PrepararTablaInforme):
// the docked one the data module's, each floating one tables beside them,
// so that a window's rows never change because another window showed the
// same report.

#include "solution/Informes.h"

#include "tables/DataMod.h"

#include "core/IdentidadLineas.h"
#include "core/Modelo.h"

#include <array>
#include <vector>

class Cursor;
class Interlocutor;

// The data module's table of a report, and the name of the table component
// its grid shows ("TablaColocadas").
struct TablaInforme
{
    Informe informe;
    Cursor TDataMod::*tabla;
    const char* nombre;
};
// Every report's, in the order of Informe.
extern const std::array<TablaInforme, 8> TablasInformes;
// The table of informe (of the first report for Ninguno).
const TablaInforme& TablaDeInforme(Informe informe);

// Points tabla (closed) at the table of informe of the solution window of
// slot: the data module's for the docked window (slot 0, or a window in no
// slot), else a table of the same layout beside it named after the slot
// ("Coloc3.DBF"), created empty here. False when that table cannot be
// created.
bool PrepararTablaInforme(Cursor& tabla, const TDataMod& dm, Informe informe, int slot);
// Once the window of slot closed: its own table of informe deleted (none
// for the docked window), and what tabla was filled from forgotten.
void CerrarTablaInforme(Cursor& tabla, const TDataMod& dm, Informe informe, int slot);

// What a report table's rows were filled from: the numbering of the parts,
// a copy of the parts and the identities of the line slots they name
// (both empty when the copy could not be had: no row can be followed then).
// A row is followed by its line's identity, not its slot: a line that took
// a deleted line's slot since is another line.
struct FotoTabla
{
    unsigned long long numeracion = 0;
    std::vector<RegSesion> partes;
    std::vector<IdLinea> ids;
};

// What tabla was filled from last; null when it was never filled here.
const FotoTabla* FotoDeTabla(const Cursor& tabla);

// Whether the rows of tabla were filled under another numbering of the
// parts than the model's.
bool TablaDesfasada(const Cursor& tabla);

// The part now of the session that part viejo named when tabla was filled:
// viejo itself while the numbering is the same, -1 when the session is gone
// or its line is (or viejo is none). Reads the model only.
int SeguirParteDeTabla(const Cursor& tabla, int viejo);

// The session part the row fila of tabla names, -1 when there is no such
// row. Moves the table's current row.
int ParteDeFilaInforme(Cursor& tabla, int fila);

// The row of tabla that lists part parte, -1 when none does. Moves the
// table's current row.
int FilaDeParteInforme(Cursor& tabla, int parte);

// Fills tabla with the report (RellenarTablaInforme, which answers) and
// keeps what it was filled from, the part viejo, read from its rows before,
// followed: parteSeguida gets the part now of that session when the table
// filled again lists it, -1 otherwise (the row is let go).
int RellenarTablaSiguiendo(Cursor& tabla, Informe informe, const ComprobadorCondiciones& comprobar,
                           Interlocutor& usuario, int viejo, int& parteSeguida);
