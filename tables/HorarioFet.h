#pragma once

// A timetable of the peer timetabler put into the parts of the school that
// ConvertirFet (or PonerEscuelaFet) left in the model: the .fet file's own
// timetable (its starting times, InformeConversion::horario), which the
// import brings when the user asks, or the peer's answer written apart (its
// activities file: each sub-activity's Id, Day and Hour), which the bench
// puts in the data file to check against this program's own rules.

#include "tables/ConvertirFet.h"
#include "tables/NodoXml.h"

#include <string>
#include <vector>

struct HorarioPuesto
{
    int puestas = 0;   // sessions put where the timetable says
    int chocan = 0;    // sessions it places where another already stands: left unplaced
    int sinPuesto = 0; // sessions of ours the timetable gave no position
    int sinSesion = 0; // positions of the timetable with no session of ours left
};

// The positions of the peer's activities file (its <Activities_Timetable>)
// for the sub-activities converted, in puestos. False, with error (UTF-8),
// when it is not an activities timetable or names a day or hour outside
// the week.
bool PuestosDeActividades(const NodoXml& horario, const InformeConversion& informe,
                          std::vector<PuestoFet>& puestos, std::string& error);

// Places each session of the parts (which the caller built from the lines)
// where puestos put a sub-activity of the same lines and length. A session
// that would stand, even in part, where another session already stands
// (the same group, teacher or room at once) stays unplaced and is counted.
// fijar: each session placed is fixed, as the file's starting times ask.
// Sets SolucionModificada when anything was placed.
void PonerHorarioFet(const std::vector<PuestoFet>& puestos, const InformeConversion& informe,
                     bool fijar, HorarioPuesto& puesto);
