/*
 * Turns a timetable of the peer timetabler into placed sessions of the model. PuestosDeActividades
 * reads each converted sub-activity's Id, Day and Hour into PuestoFet entries through the name
 * maps of InformeConversion. PonerHorarioFet then groups those positions by sorted lines and
 * length in cells, and gives each ring of parts of AnillosDePartes one matching position. It
 * counts each outcome in HorarioPuesto.
 */
#include "tables/HorarioFet.h"

#include "core/Cadena.h"
#include "core/Globales.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

namespace {

// One of the peer's hours is two cells.
constexpr int CeldasHora = 2;

} // namespace

bool PuestosDeActividades(const NodoXml& horario, const InformeConversion& informe,
                          std::vector<PuestoFet>& puestos, std::string& error)
{
    // Cleared first, so a failure anywhere leaves the caller no positions at all.
    puestos.clear();
    if (horario.nombre != "Activities_Timetable") {
        error = "no es un horario de actividades: falta <Activities_Timetable>";
        return false;
    }
    for (const NodoXml& a : horario.hijos) {
        if (a.nombre != "Activity")
            continue;
        // An Id that does not read as a number gives 0, which then has to be in lineasDeId to
        // count.
        const int id = std::atoi(a.Texto("Id").c_str());
        const auto d = informe.diasPorNombre.find(a.Texto("Day"));
        const auto h = informe.horasPorNombre.find(a.Texto("Hour"));
        // An activity that was not converted is skipped before its day and hour are checked, so a
        // bad day or hour on such an activity is no error.
        if (!informe.lineasDeId.count(id))
            continue; // not converted: left out or switched off
        if (d == informe.diasPorNombre.end() || h == informe.horasPorNombre.end()) {
            error =
                "la actividad " + a.Texto("Id") + " está en un día u hora que no es de la semana";
            puestos.clear();
            return false;
        }
        puestos.push_back({id, d->second, h->second});
    }
    return true;
}

void PonerHorarioFet(const std::vector<PuestoFet>& puestos, const InformeConversion& informe,
                     bool fijar, HorarioPuesto& puesto)
{
    // The counts start from zero on every call.
    puesto = HorarioPuesto{};
    const int celdasDia = CeldasHora * NumHoras;
    // The positions by the sorted lines and the length in cells.
    std::map<std::pair<std::vector<int>, int>, std::vector<int>> posiciones;
    for (const PuestoFet& p : puestos) {
        const auto id = informe.lineasDeId.find(p.id);
        if (id == informe.lineasDeId.end() || p.dia < 0 || p.dia >= NumDias || p.hora < 0
            || p.hora >= NumHoras)
            continue;
        std::vector<int> lineas = id->second.first;
        std::sort(lineas.begin(), lineas.end());
        // Each position is the first cell of the hour, two cells per hour. Were NumHoras 6, day 1
        // hour 3 gives 1·12 + 3·2 = 18. The key's length is in cells too: a two-hour sub-activity
        // gives 4.
        posiciones[{lineas, id->second.second * CeldasHora}].push_back(p.dia * celdasDia
                                                                       + p.hora * CeldasHora);
    }
    for (const AnilloDePartes& anillo : AnillosDePartes()) {
        auto hallada = posiciones.find({anillo.lineas, anillo.largo});
        if (hallada == posiciones.end() || hallada->second.empty()) {
            ++puesto.sinPuesto;
            continue;
        }
        // Positions of one key are used from the back, so the last one read goes to the first ring
        // of that key.
        const int x = hallada->second.back();
        hallada->second.pop_back();
        int choques = 0;
        const int cabeza = PonerCadena(anillo.partes.front(), x, &choques);
        if (cabeza < 0) {
            ++puesto.chocan;
            continue;
        }
        // A part put over another session would leave the two of them in
        // one cell: the whole session goes out again.
        if (choques > 0) {
            QuitarCadena(cabeza);
            ++puesto.chocan;
            continue;
        }
        ++puesto.puestas;
        // Only real parts are fixed; placeholder parts of the ring are left as they are.
        if (fijar)
            for (int k : anillo.partes)
                if (EsParteReal(VecSesion[k]))
                    VecSesion[k].Estado |= EstadoFija;
    }
    // Positions that no ring took are counted as positions with no session.
    for (const auto& [clave, quedan] : posiciones)
        puesto.sinSesion += static_cast<int>(quedan.size());
    // HaySolucion is set true whatever the counts are, even when nothing was placed.
    HaySolucion = true;
}
