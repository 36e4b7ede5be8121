/*
 * Places a peer's activity timetable into the model. Positions are collected first, keyed by the
 * sorted lines of each activity and its length in cells; then Numerar and Apilar form the
 * sessions. Each ring is walked once, matched to a position with the same key and placed, marking
 * the cells of its groups, teachers and rooms. The counts in puesto say how many rings were
 * placed, found no position, or left positions unused.
 */
#include "bench/par/HorarioPar.h"

#include "bench/GeneracionSinVentana.h"

#include "engine/Apilar.h"
#include "engine/Numerar.h"

#include "core/Cadena.h"
#include "core/Globales.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Answers yes to every question and drops every message and progress report.
class InterlocutorCallado : public Interlocutor
{
public:
    void Avisar(Titulo, std::string_view) override {}
    Respuesta Preguntar(std::string_view) override { return Respuesta::Si; }
    void Estado(std::string_view) override {}
    void Ocupado(bool) override {}
    void Progreso(int, int) override {}
    void Sondear() override {}
};

// Marks cells [desde, desde + largo) of entity e as held by part m.
void Ocupar(RegEntidad* vec, int cap, int e, int desde, int largo, int m)
{
    if (e < 0 || e >= cap)
        return;
    for (int c = desde; c < desde + largo && c < MaxCeldas; ++c)
        vec[e].Celdas[c] = m;
}

} // namespace

bool PonerHorarioPar(const NodoXml& horario, const InformeConversion& informe,
                     HorarioPuesto& puesto, std::string& error)
{
    // Cleared first, so the counts start from zero even when the call fails.
    puesto = HorarioPuesto{};
    if (horario.nombre != "Activities_Timetable") {
        error = "no es un horario de actividades: falta <Activities_Timetable>";
        return false;
    }
    // With 8 hours a day, a day has 16 cells, and day 2 hour 3 starts at 2 * 16 + 3 * 2 = 38.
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
        // The peer's length is in hours, so it is doubled to cells so that it can be matched
        // against the ring lengths worked out below.
        posiciones[{lineas, id->second.second * unidad}].push_back(d->second * celdasDia
                                                                   + h->second * unidad);
    }

    InterlocutorCallado callado;
    ServiciosNumerar servicios;
    servicios.Comprobaciones = ComprobacionesGeneracion;
    ClavesPendientes = true;
    TrabajoNumerar trabajo;
    if (!Numerar(callado, trabajo, servicios) || !Apilar(callado, trabajo)) {
        error = "no se pudieron formar las sesiones de las líneas";
        return false;
    }
    for (int n = 0; n < NumConexiones; ++n) {
        RegConex& c = VecConex[n];
        delete[] c.Rejilla;
        c.Rejilla = nullptr;
        c.NumFilas = c.NumColumnas = 0;
    }
    // Marks sessions already walked, so each ring is handled once, from its lowest index.
    std::vector<char> visto(static_cast<std::size_t>(UltimaSesion) + 1, 0);
    for (int i = 0; i <= UltimaSesion; ++i) {
        if (visto[static_cast<std::size_t>(i)])
            continue;
        std::vector<int> anillo, lineas;
        int largo = 0;
        // Follows Siguiente until it meets a session already seen, which closes the ring, or
        // leaves the session range.
        for (int k = i; k >= 0 && k <= UltimaSesion && !visto[static_cast<std::size_t>(k)];
             k = VecSesion[k].Siguiente) {
            visto[static_cast<std::size_t>(k)] = 1;
            anillo.push_back(k);
            const RegSesion& s = VecSesion[k];
            if (EsParteReal(s)) {
                lineas.push_back(s.Asig);
                // The ring's length is the furthest end of its parts; a part at offset 1 of unit 2
                // lasting 2 cells ends at 1 * 2 + 2 = 4.
                largo =
                    std::max(largo, (s.Desplazamiento + s.NumParte) * UnidadCeldas() + s.Duracion);
            }
        }
        std::sort(lineas.begin(), lineas.end());
        lineas.erase(std::unique(lineas.begin(), lineas.end()), lineas.end());
        // Rings with no real part are skipped and counted nowhere.
        if (lineas.empty())
            continue;
        auto hallada = posiciones.find({lineas, largo});
        if (hallada == posiciones.end() || hallada->second.empty()) {
            ++puesto.sinPuesto;
            continue;
        }
        // Positions are taken from the back, so rings with the same key get them in reverse order
        // of reading.
        const int x = hallada->second.back();
        hallada->second.pop_back();
        ++puesto.puestas;
        for (int m : anillo) {
            RegSesion& s = VecSesion[m];
            if (!EsParteReal(s))
                continue;
            // Each part goes to the ring's start plus its own offset, the same offset used for the
            // ring's length.
            s.Posicion = x + (s.Desplazamiento + s.NumParte) * UnidadCeldas();
            Ocupar(VecGrup, CapGrup, GrupoDeParte(s), s.Posicion, s.Duracion, m);
            Ocupar(VecProf, CapProf, ProfDeParte(s), s.Posicion, s.Duracion, m);
            Ocupar(VecAula, CapAula, AulaDeParte(s), s.Posicion, s.Duracion, m);
        }
    }
    // Positions left in any list are peer activities that no session matched.
    for (const auto& [clave, quedan] : posiciones)
        puesto.sinSesion += static_cast<int>(quedan.size());
    // Set whenever the call gets this far, even if some rings found no position.
    HaySolucion = true;
    return true;
}
