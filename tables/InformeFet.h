#pragma once

// What an import of a .fet file tells the user: what it brought, and one
// row per kind of what it left out, with how many and why, to show, print
// and copy. Texts are translated, Windows-1252.

#include "tables/ConvertirFet.h"
#include "tables/HorarioFet.h"

#include <string>
#include <vector>

struct FilaOmitida
{
    std::string que;    // what: a kind of constraint, the activities, the timetable's sessions
    std::string tipo;   // the peer's name of the constraint's kind; empty for the other rows
    int cuenta = 0;     // how many
    std::string porQue; // why they were left out
};

// The rows of what was left out: the activities by why, the sessions of
// the file's timetable that could not be placed (puesto, when the
// timetable was brought), the constraints by kind and why (the most
// numerous first), and last what the file itself switches off. Empty when
// nothing was left out.
std::vector<FilaOmitida> FilasOmitidas(const InformeConversion& informe,
                                       const HorarioPuesto* puesto = nullptr);

// One sentence of what was brought: teachers, groups, rooms, subjects,
// lines, session parts and, with puesto, the sessions of the timetable
// placed.
std::string ResumenImportacion(const InformeConversion& informe,
                               const HorarioPuesto* puesto = nullptr);

// The rows as text for the clipboard: a line of titles, then a line per
// row, the fields separated by tabs, each line ended by CR LF.
std::string TextoFilasOmitidas(const std::vector<FilaOmitida>& filas);

// The titles of the rows' columns: what, how many, why, the peer's name
// (the least needed last, where a printed page across cuts).
std::vector<std::string> TitulosFilasOmitidas();
