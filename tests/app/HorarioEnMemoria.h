#pragma once

// The timetable the model holds, byte for byte: the parts in use and every
// cell of every teacher, group and room. Two equal answers mean nothing of
// the timetable moved, was renumbered or was let go in between.

#include "core/Modelo.h"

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
