#pragma once

// The timetable the model holds, byte for byte: the parts in use and every
// cell of every teacher, group and room. Two equal answers mean nothing of
// the timetable moved, was renumbered or was let go in between.

#include "core/Modelo.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

inline std::vector<char> HorarioEnMemoria()
{
    std::vector<char> horario(reinterpret_cast<const char*>(VecSesion),
                              reinterpret_cast<const char*>(VecSesion + UltimaSesion + 1));
    for (const auto& [vec, cuenta] :
         {std::pair{VecGrup, NumGrup}, std::pair{VecProf, NumProf}, std::pair{VecAula, NumAula}})
        for (int k = 0; k < cuenta; ++k)
            if (vec[k].Celdas)
                horario.insert(horario.end(), reinterpret_cast<const char*>(vec[k].Celdas),
                               reinterpret_cast<const char*>(vec[k].Celdas + MaxCeldas));
    return horario;
}

// For every line, under clave(its slot), the cells its placed parts cover,
// each with its state and the teachers and rooms it took: the timetable
// whatever the parts it is cut in and however they are numbered.
using CeldasDeLinea = std::vector<std::tuple<int, int, int, int, int, int>>;

template <class Clave>
std::map<Clave, CeldasDeLinea> HorarioPorLineas(Clave (*clave)(int linea))
{
    std::map<Clave, CeldasDeLinea> h;
    for (int k = 0; k <= UltimaSesion; ++k) {
        const RegSesion& s = VecSesion[k];
        if (s.Asig < 0 || s.Asig >= CapAsig || s.Posicion < 0)
            continue;
        for (int c = s.Posicion; c < s.Posicion + s.Duracion; ++c)
            h[clave(s.Asig)].emplace_back(c, s.Estado, s.ProfAsignado, s.AulaAsignada, s.ProfReasig,
                                          s.AulaReasig);
    }
    for (auto& [linea, celdas] : h)
        std::sort(celdas.begin(), celdas.end());
    return h;
}
