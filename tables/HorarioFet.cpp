#include "tables/HorarioFet.h"

#include "core/Cadena.h"
#include "core/Globales.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

bool PonerHorarioPar(const NodoXml& horario, const InformeConversion& informe,
                     HorarioPuesto& puesto, std::string& error)
{
    puesto = HorarioPuesto{};
    if (horario.nombre != "Activities_Timetable") {
        error = "no es un horario de actividades: falta <Activities_Timetable>";
        return false;
    }
    const int unidad = 2; // cells an hour of the peer's
    const int celdasDia = unidad * NumHoras;
    // The peer's positions by the sorted lines and the length in cells.
    std::map<std::pair<std::vector<int>, int>, std::vector<int>> posiciones;
    for (const NodoXml& a : horario.hijos) {
        if (a.nombre != "Activity")
            continue;
        const auto id = informe.lineasDeId.find(std::atoi(a.Texto("Id").c_str()));
        const auto d = informe.diasPorNombre.find(a.Texto("Day"));
        const auto h = informe.horasPorNombre.find(a.Texto("Hour"));
        if (id == informe.lineasDeId.end())
            continue; // not converted: left out or switched off
        if (d == informe.diasPorNombre.end() || h == informe.horasPorNombre.end()) {
            error =
                "la actividad " + a.Texto("Id") + " está en un día u hora que no es de la semana";
            return false;
        }
        std::vector<int> lineas = id->second.first;
        std::sort(lineas.begin(), lineas.end());
        posiciones[{lineas, id->second.second * unidad}].push_back(d->second * celdasDia
                                                                   + h->second * unidad);
    }

    for (const AnilloDePartes& anillo : AnillosDePartes()) {
        auto hallada = posiciones.find({anillo.lineas, anillo.largo});
        if (hallada == posiciones.end() || hallada->second.empty()) {
            ++puesto.sinPuesto;
            continue;
        }
        const int x = hallada->second.back();
        hallada->second.pop_back();
        // A ring whose first part meets a clash stays unplaced, and the
        // check reports it.
        puesto.puestas += PonerCadena(anillo.partes.front(), x) >= 0;
    }
    for (const auto& [clave, quedan] : posiciones)
        puesto.sinSesion += static_cast<int>(quedan.size());
    HaySolucion = true;
    return true;
}
