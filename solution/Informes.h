#pragma once

// The session reports of a solution: which sessions each report lists
// (unplaced, placed, fixed, marked, reassigned, and those that break
// prohibitions, preferences or alternations), the record written for each,
// and the refilling of a report table from the solution.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Cursor;
class Interlocutor;

enum class Informe { Ninguno, SinColocar, Colocadas, Fijas, Marcadas, Libres, NoProhib, NoPref,
                     NoAlter };

// The report of a name ("sincolocar", "colocadas", "fijas", "marcadas",
// "libres", "noprohib", "nopref", "noalter"); Ninguno for any other.
Informe InformeDeNombre(std::string_view nombre);
// The name of a report ("" for Ninguno).
const char* NombreInforme(Informe informe);

// The check of a placed part against the prohibited, interval and undesired
// cells of its group, teacher, room and subject at a position: 0 when it
// holds; -1, -2, -3, -7 a prohibited cell of the group, teacher, room or
// subject; -4, -5, -6, -8 an undesired one; -10 to -12 an interval condition.
using ComprobadorCondiciones = std::function<int(int parte, int posicion)>;

// The check the condition reports ask: ComprobarCondicionesSesion
// (InformeColocacion.h) of part parte at posicion, with 0 where it answers 1.
int ComprobarCondicionesInforme(int parte, int posicion);

// Whether part i, the first part of a session of a real line, is listed in
// the report. comprobar is asked only by NoProhib and NoPref.
bool EntraEnInforme(Informe informe, int i, const ComprobadorCondiciones& comprobar);

// The parts the report lists, in index order.
std::vector<int> PartesInforme(Informe informe, const ComprobadorCondiciones& comprobar);

// The placed sessions that stand on a cell prohibited to their group,
// teacher, room or subject: as many as the report of prohibitions lists
// (NoProhib with ComprobarCondicionesInforme). Reads the model only.
int ContarSesionesEnProhibidas();

// The record of a report for part i (Windows-1252 texts).
struct FilaInforme
{
    int num = 0;
    int posicion = 0;
    std::string asig, prof, profr, grup, grupr, aula, aular, sesion, tipo, con, conflex,
        nivelcon, diahora;
};
FilaInforme FilaDeParte(int i, int num);

// Empties the report table behind tabla (indexed by NUM afterwards) and
// appends one record per part the report lists. Answers the records written,
// or -1 when the table could not be opened, emptied or written: the user is
// told once and the cursor is left closed, so that no grid shows what the
// table held before.
int RellenarTablaInforme(Cursor& tabla, Informe informe, const ComprobadorCondiciones& comprobar,
                         Interlocutor& usuario);
