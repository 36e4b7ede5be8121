#pragma once

// The placement report of a manual change: before a session or a free text
// is put into a timetable cell by hand, what the change implies (sessions to
// displace, fixed sessions in the way, fit, conditions broken, free texts
// lost, the room a pattern gets) as report lines, flags and the change list
// of slot 200 of TablaCombinaciones.
//
// c is a cell index of the week: day c / (2 * NumHoras), half-hour
// c % (2 * NumHoras).

#include "solution/Primitivas.h"

#include <functional>
#include <string>
#include <vector>

class Interlocutor;

// The report's lines: at most 100 of at most 99 characters (Windows-1252);
// further lines are dropped.
inline constexpr int MaxLineasInforme = 100;
inline constexpr int LargoLineaInforme = 99;
struct InformeCambio
{
    std::vector<std::string> lineas;
    void Anadir(std::string texto);
};

// The impossible flag of the last InformeColocacionSesion.
extern bool ColocacionImposible;

// Displaced lists hold 20 part indexes, -1 unused.
inline constexpr int CapDesplazadasInforme = 20;

// Flags of ElegirAulaSesion (answer / 256).
inline constexpr int ConflictoYaExiste = 1;
inline constexpr int ConflictoNoCabe = 2;
inline constexpr int ConflictoFija = 4;
inline constexpr int ConflictoMaxHoras = 8;
inline constexpr int ConflictoCorte = 16;
inline constexpr int ConflictoEdificioProf = 32;
inline constexpr int ConflictoEdificioGrup = 64;

// The check of part p's session put at c: flags * 256 + the number of
// entries in lista (CapDesplazadasInforme, appended at the first -1) of the
// sessions in the way. A fixed or blocked session in the way answers at once
// with ConflictoFija and a count of 0. For a part whose room is a pattern and
// whose assigned room is not free the user chooses a room (ElegirAula); the
// room chosen is assigned to the parts of the session at once. A room that
// another line of the same session (another teacher's part) holds at that
// time counts as taken, so no room holds two parts of one session in one
// hour. Reads the model otherwise.
int ElegirAulaSesion(int p, int c, int* lista, Interlocutor& usuario);

// The same for the free text TextoLibreSeleccionado put at c: 4 * 256 when a
// fixed or blocked session holds the cell of its teacher, group or room, else
// the number of entries in lista.
int DesplazadasTextoLibre(int c, int* lista);

// 1 when part p at c is allowed by the prohibited, undesired and interval
// conditions of its group, teacher, room and subject, else the first code
// found: -1/-2/-3 prohibited for group/teacher/room, -4/-5/-6 undesired,
// -7 prohibited for the subject, -8 undesired, -10/-11/-12 interval
// conditions of group/teacher/room not met. 1 for a placeholder part.
int ComprobarCondicionesSesion(int p, int c);
// The same for the free text TextoLibreSeleccionado in cell c (-1 .. -6, 1).
int ComprobarCeldaTextoLibre(int c);

// Checks putting SesionSeleccionada (or, when -1, TextoLibreSeleccionado) at
// c: appends lines to informe and change entries to slot 200, fills lista;
// sets imposible (the change must not be made) and informar (the user must
// see the report); both are only ever set. ColocacionImposible takes the
// impossible flag.
void InformeColocacionSesion(InformeCambio& informe, int c, bool& imposible, bool& informar,
                             int* lista, Interlocutor& usuario);

// Rebuilds ListaDesplazadas from slot 200 (the lines of the sessions the
// change displaces, each once, every other entry -1) and makes slot 200 the
// changes viewer's combination. Answers whether a line was listed.
bool LlenarLineasDesplazadas();

// Shows the report (its lines and ColocacionImposible) and answers the
// user's choice: 1 put, 2 do not put, 6 put and place the displaced sessions
// again.
using MostrarInforme = std::function<int(const InformeCambio& informe)>;

// The report callback PonerSesion takes, built on InformeColocacionSesion:
// the report is shown through mostrar when the change must be refused or the
// user must be asked.
InformeColocacion InformeConDialogo(Interlocutor& usuario, MostrarInforme mostrar);
