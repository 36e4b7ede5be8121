#pragma once

// The configurations of the advanced generation (confgen.DBF in the program
// folder: one record per named set of five weights) and the incidences a
// run writes (inciden.dbf).

#include <string_view>

class Cursor;
class Interlocutor;
class TDataMod;

// Width of DESCRIP in the confgen.DBF this program writes, and of TEXTO in
// the incidences table.
inline constexpr int LongDescripConfGen = 200;
inline constexpr int LongTextoIncidencia = 200;

// Opens TablaConfGen on its first record (its data-change event fires),
// writing confgen.DBF with the default configuration (HUECOS 50, PROHIB 20,
// PREFER 10, ALTER 50, PONDER 5) first when the program folder has none.
// A present file that is not a readable dBase table with DESCRIP and the
// five weight fields is refused and left untouched. 1 opened (or already
// open); 0 when the table could not be written or was refused (told).
int AbrirConfGen(TDataMod& dm, Interlocutor& usuario);
// Copies the five weights of the current record of TablaConfGen (its edit
// buffer while one is pending) into PesoHuecos, PesoProhib, PesoPrefer,
// PesoPonder and PesoAlter, each rounded and kept to 0..100; all 0 when the
// table has no current record or is closed.
void CopiarPesosConfGen(TDataMod& dm);
void CerrarConfGen(TDataMod& dm);
// A weight field of the current record (or edit buffer) of a configurations
// table, rounded and kept to 0..100 (0 when blank or not a number).
int LeerPesoConfGen(const Cursor& tabla, std::string_view campo);

// The incidences table: emptied before every run, one record per line that
// the run asks the user to check. A missing or unreadable inciden.dbf is
// created again (it only ever holds the last run's incidences).
// VaciarIncidencias: 1 done; 0 when the table cannot be made (told).
int VaciarIncidencias(TDataMod& dm, Interlocutor& usuario);
// Appends line linea's incidence, its text (Windows-1252) cut to
// LongTextoIncidencia bytes, unless the table holds one for that line
// already. 1 written or already there; 0 on a table error.
int AnadirIncidencia(TDataMod& dm, int linea, std::string_view texto);
// Records of the incidences table; 0 when it is missing or unreadable.
int ContarIncidencias(TDataMod& dm);
