#pragma once

// The configurations of the advanced generation (confgen.DBF in the program
// folder: one record per named set of five weights) and the incidences a
// run writes (inciden.dbf).

#include <string_view>

class Interlocutor;
class TDataMod;

// Opens TablaConfGen on its first record, writing confgen.DBF with the
// default configuration (50/20/10/5/50) first when the program folder has
// none. 1 opened; 0 when the table could not be written or read (told).
int AbrirConfGen(TDataMod& dm, Interlocutor& usuario);
// Copies the five weights of the current record of TablaConfGen into
// PesoHuecos, PesoProhib, PesoPrefer, PesoPonder and PesoAlter (all 0 when
// the table has no record or is closed).
void CopiarPesosConfGen(TDataMod& dm);
void CerrarConfGen(TDataMod& dm);

// The incidences table: emptied before every run, one record per line that
// the run asks the user to check. 1 done; 0 on a table error (told).
int VaciarIncidencias(TDataMod& dm, Interlocutor& usuario);
int AnadirIncidencia(TDataMod& dm, int linea, std::string_view texto);
int ContarIncidencias(TDataMod& dm);
