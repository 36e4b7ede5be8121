#pragma once

// An independent check of a whole timetable after a change: every placed
// part of a real line stands in its group's, teacher's and room's cells over
// its length, and every taken cell names a placed part that covers it, so no
// cell is booked twice and no part is half put. Answers what is wrong, or an
// empty text.

#include "core/Cadena.h"
#include "core/Modelo.h"

#include <string>

inline std::string FalloHorario()
{
    const int u = UnidadCeldas();
    RegEntidad* vecs[3] = {VecGrup, VecProf, VecAula};
    for (int i = 0; i <= UltimaSesion; ++i) {
        const RegSesion& s = VecSesion[i];
        if (s.Posicion < 0 || s.Asig < 0 || s.Asig >= CapAsig)
            continue;
        const int len = s.Duracion > 0 ? s.Duracion : u;
        const int ents[3] = {GrupoDeParte(s), ProfDeParte(s), AulaDeParte(s)};
        for (int k = 0; k < 3; ++k) {
            if (ents[k] < 0 || ents[k] >= Ninguno)
                continue;
            // The parts of one connection may share a cell of a group.
            for (int x = s.Posicion; x < s.Posicion + len; ++x)
                if (vecs[k][ents[k]].Celdas[x] != i && !MismaCadena(vecs[k][ents[k]].Celdas[x], i))
                    return "part " + std::to_string(i) + " missing from cell " + std::to_string(x)
                           + " of kind " + std::to_string(k);
        }
    }
    const int cuentas[3] = {NumGrup, NumProf, NumAula};
    for (int k = 0; k < 3; ++k)
        for (int e = 0; e < cuentas[k]; ++e)
            for (int x = 0; x < CeldasSemana() && vecs[k][e].Celdas; ++x) {
                const int q = vecs[k][e].Celdas[x];
                if (q < 0)
                    continue;
                const RegSesion& s = VecSesion[q];
                if (q > UltimaSesion || s.Posicion < 0 || x < s.Posicion
                    || x >= s.Posicion + (s.Duracion > 0 ? s.Duracion : u))
                    return "cell " + std::to_string(x) + " of kind " + std::to_string(k)
                           + " names part " + std::to_string(q);
            }
    return {};
}
