#pragma once

// A timetable of the peer timetabler (its activities file: each
// sub-activity's Id, Day and Hour) put into the parts of the school that
// ConvertirFet left in the model: the data file then holds the peer's
// answer, which selvario-bench can check against this program's own rules.

#include "tables/ConvertirFet.h"
#include "tables/NodoXml.h"

#include <string>

struct HorarioPuesto
{
    int puestas = 0;   // sessions put at the peer's position
    int sinPuesto = 0; // sessions of ours the peer's file gave no position
    int sinSesion = 0; // sub-activities of the file with no session of ours left
};

// Places each session of the parts (which the caller built from the lines)
// where the peer placed a sub-activity of the same lines and length (PonerCadena: a session whose
// place clashes with one put before stays unplaced). False, with error, when the file is not an
// activities timetable or names a day or hour outside the week.
bool PonerHorarioPar(const NodoXml& horario, const InformeConversion& informe,
                     HorarioPuesto& puesto, std::string& error);
