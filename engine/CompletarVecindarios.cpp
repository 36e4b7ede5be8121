#include "engine/CompletarInterno.h"

#include "engine/Anillos.h"
#include "engine/Avisos.h"
#include "engine/Bucles.h"
#include "engine/Choques.h"
#include "engine/EleccionAulas.h"
#include "engine/ClausulasCompletar.h"
#include "engine/Colocar.h"
#include "engine/CondicionesBusqueda.h"
#include "engine/EleccionAulas.h"
#include "engine/Generacion.h"
#include "engine/PruebaColocacion.h"
#include "engine/Recurre.h"

#include "core/Cadena.h"
#include "core/Disponibilidad.h"
#include "core/Medidas.h"
#include "core/Texto.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace detalle_completar {

namespace {

// How many of the sessions estorbos are not among vistas.
std::size_t Nuevas(const std::vector<int>& estorbos, const std::unordered_set<int>& vistas)
{
    std::size_t k = 0;
    for (int w : estorbos)
        k += !vistas.count(w);
    return k;
}

// The sessions estorbos in order, once each.
std::vector<int> UnaVez(std::vector<int> estorbos)
{
    std::sort(estorbos.begin(), estorbos.end());
    estorbos.erase(std::unique(estorbos.begin(), estorbos.end()), estorbos.end());
    return estorbos;
}

} // namespace

void Completador::Indexar()
{
    const int ultima = std::min(UltimaSesion, CapSesion - 1);
    std::unordered_set<int> vistas;
    for (int k = ultima; k >= 0; --k) {
        if (!EsParteReal(VecSesion[k]))
            continue;
        const int id = IdAnillo(k);
        if (id < 0 || !vistas.insert(id).second)
            continue;
        // The first part met from the top is the ring's highest.
        SesionCompletar sesion;
        sesion.s = k;
        RecorrerAnillo(k, [&](int, const RegSesion& q) {
            if (q.Estado & (EstadoFija | EstadoBloqueada))
                sesion.movible = false;
            if (!EsParteReal(q))
                return true;
            for (auto [clase, e] : {std::pair<long long, int>{ClaseGrupo, GrupoDeParte(q)},
                                    {ClaseProf, ProfDeParte(q)},
                                    {ClaseAula, AulaDeParte(q)},
                                    {ClaseLinea, q.Asig}})
                if (EsIndiceReal(e))
                    sesion.claves.push_back(Clave(clase, e));
            return true;
        });
        std::sort(sesion.claves.begin(), sesion.claves.end());
        sesion.claves.erase(std::unique(sesion.claves.begin(), sesion.claves.end()),
                            sesion.claves.end());
        // The rooms its patterns may take: a session holding one of them
        // bears on it.
        RecorrerAnillo(k, [&](int, const RegSesion& q) {
            if (ParteDePatron(q))
                for (int a : detalle_choques::AulasDelPatron(m_busqueda.Choques, q.Asig))
                    sesion.aulasPatron.push_back(Clave(ClaseAula, a));
            return true;
        });
        std::sort(sesion.aulasPatron.begin(), sesion.aulasPatron.end());
        sesion.aulasPatron.erase(std::unique(sesion.aulasPatron.begin(), sesion.aulasPatron.end()),
                                 sesion.aulasPatron.end());
        const int n = static_cast<int>(m_sesiones.size());
        for (long long c : sesion.claves)
            m_porClave[c].push_back(n);
        for (long long c : sesion.aulasPatron)
            m_porAulaPatron[c].push_back(n);
        m_indice[k] = n;
        m_porAnillo[id] = n;
        if (Colocada(k))
            m_origen[k] = PosicionAnillo(k);
        m_sesiones.push_back(std::move(sesion));
    }
}

// The sessions that bear on session w through a room: those whose own room
// or pattern takes a room w's own room or patterns may take.
std::vector<int> Completador::PorAulas(int w) const
{
    std::vector<int> otras;
    const SesionCompletar& sesion = m_sesiones[static_cast<std::size_t>(w)];
    auto anadir = [&](const std::unordered_map<long long, std::vector<int>>& mapa, long long c) {
        const auto it = mapa.find(c);
        if (it != mapa.end())
            otras.insert(otras.end(), it->second.begin(), it->second.end());
    };
    for (long long c : sesion.aulasPatron) {
        anadir(m_porClave, c);
        anadir(m_porAulaPatron, c);
    }
    for (long long c : sesion.claves)
        if (c >> 32 == ClaseAula)
            anadir(m_porAulaPatron, c);
    return otras;
}

// The session s and the placed sessions that may move around it: those that
// share a group, teacher, room or line with it, then those that share one
// with these, and so on, each round in a random order, up to tope sessions;
// with cierre, those that may take a room one of them may take too
// (PorAulas). Notes in m_cerrado whether no placed session that may move
// and bears on one inside (a key, or a room) was left out: then no session
// outside but those that may not move has any bearing on those inside.
std::vector<int> Completador::Vecindario(int semilla, std::size_t tope, bool cierre)
{
    std::vector<int> elegidas{semilla};
    std::unordered_set<int> vistas{semilla};
    std::vector<int> frente{semilla};
    for (int w : EstorbosEnCadena(semilla, tope / 2))
        if (vistas.insert(w).second) {
            elegidas.push_back(w);
            frente.push_back(w);
        }
    auto tomable = [&](int w) {
        const SesionCompletar& sw = m_sesiones[static_cast<std::size_t>(w)];
        return sw.movible && Colocada(sw.s);
    };
    while (!frente.empty()) {
        std::vector<int> siguiente;
        for (int v : frente) {
            for (long long c : m_sesiones[static_cast<std::size_t>(v)].claves)
                for (int w : m_porClave[c])
                    if (tomable(w) && vistas.insert(w).second)
                        siguiente.push_back(w);
            if (cierre)
                for (int w : PorAulas(v))
                    if (tomable(w) && vistas.insert(w).second)
                        siguiente.push_back(w);
        }
        std::shuffle(siguiente.begin(), siguiente.end(), m_busqueda.Aleatorio);
        frente.clear();
        for (int w : siguiente) {
            if (elegidas.size() >= tope)
                break;
            elegidas.push_back(w);
            frente.push_back(w);
        }
    }
    // The sessions outside that kept this one from every candidate in an
    // earlier neighbourhood: a room of a pattern is not one of the keys
    // above, so they may share none with it; inside, the solver may move
    // them.
    for (int w : m_estorbos[semilla])
        if (tomable(w) && vistas.insert(w).second)
            elegidas.push_back(w);
    const std::unordered_set<int> dentro(elegidas.begin(), elegidas.end());
    auto cerrado = [&]() {
        auto fuera = [&](int w) { return tomable(w) && !dentro.count(w); };
        for (int v : elegidas) {
            for (long long c : m_sesiones[static_cast<std::size_t>(v)].claves)
                if (std::any_of(m_porClave[c].begin(), m_porClave[c].end(), fuera))
                    return false;
            const std::vector<int> porAulas = PorAulas(v);
            if (std::any_of(porAulas.begin(), porAulas.end(), fuera))
                return false;
        }
        return true;
    };
    m_cerrado = cerrado();
    return elegidas;
}

// The sessions of a window of days around session semilla, still to place:
// every placed session that may move whose ring starts on one of the days,
// and the sessions in its way (EstorbosEnCadena), on any day. The days are
// those where semilla's groups have the most free cells, in random order
// among equals, then the others at random. On a school whose groups have no
// free hour, the session to place needs one of its groups' free cells
// filled by a session that leaves its place to it: a neighbourhood of whole
// days that holds the free cells lets the solver move every session of
// those days, with the covering clauses counting each group's cells
// exactly. Empty when even the days that hold the fewest sessions hold more
// than MaxSesionesDia a day.
std::vector<int> Completador::VentanaDias(int semilla, int dias)
{
    const int dia = std::max(CeldasDia(), 1);
    const int semana = std::clamp(NumDias, 1, MaxDias);
    // The day of each placed session that may move; -1 for the others.
    std::vector<int> diaDe(m_sesiones.size(), -1);
    std::vector<std::size_t> porDia(static_cast<std::size_t>(semana), 0);
    for (std::size_t w = 0; w < m_sesiones.size(); ++w) {
        const SesionCompletar& sw = m_sesiones[w];
        const int d = sw.movible && Colocada(sw.s) ? PosicionAnillo(sw.s) / dia : -1;
        if (d >= 0 && d < semana) {
            diaDe[w] = d;
            ++porDia[static_cast<std::size_t>(d)];
        }
    }
    // Too large even on the days that hold the fewest: none, and nothing
    // drawn (the neighbourhoods by keys are drawn as without windows).
    std::sort(porDia.begin(), porDia.end());
    std::size_t menos = 0;
    for (int k = 0; k < dias && k < semana; ++k)
        menos += porDia[static_cast<std::size_t>(k)];
    if (menos > MaxSesionesDia * static_cast<std::size_t>(dias))
        return {};
    std::vector<int> libres(static_cast<std::size_t>(semana), 0);
    RecorrerAnillo(m_sesiones[static_cast<std::size_t>(semilla)].s, [&](int, const RegSesion& q) {
        const RegEntidad* e =
            EsParteReal(q) ? EntidadEnUso(VecGrup, CapGrup, GrupoDeParte(q)) : nullptr;
        for (int c = 0; e && c < semana * dia; ++c)
            if ((e->Celdas[c] < 0 || VecSesion[e->Celdas[c]].Posicion < 0)
                && static_cast<unsigned char>(e->Preferencias[c]) <= 'p')
                ++libres[static_cast<std::size_t>(c / dia)];
        return true;
    });
    std::vector<int> orden(static_cast<std::size_t>(semana));
    for (int d = 0; d < semana; ++d)
        orden[static_cast<std::size_t>(d)] = d;
    std::shuffle(orden.begin(), orden.end(), m_busqueda.Aleatorio);
    std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
        return libres[static_cast<std::size_t>(a)] > libres[static_cast<std::size_t>(b)];
    });
    std::vector<bool> dentro(static_cast<std::size_t>(semana), false);
    for (int k = 0; k < dias && k < semana; ++k)
        dentro[static_cast<std::size_t>(orden[static_cast<std::size_t>(k)])] = true;
    std::vector<int> elegidas{semilla};
    std::unordered_set<int> vistas{semilla};
    auto tomar = [&](int w) {
        const SesionCompletar& sw = m_sesiones[static_cast<std::size_t>(w)];
        if (sw.movible && Colocada(sw.s) && vistas.insert(w).second)
            elegidas.push_back(w);
    };
    for (std::size_t w = 0; w < m_sesiones.size(); ++w)
        if (diaDe[w] >= 0 && dentro[static_cast<std::size_t>(diaDe[w])])
            tomar(static_cast<int>(w));
    for (int w : EstorbosEnCadena(semilla, EstorbosVentana))
        tomar(w);
    m_cerrado = false;
    return elegidas;
}

// Adds to estorbos the session of part l, in the way of session s: false
// when that session may not move (a part not placed, or of s's own ring,
// is in nobody's way).
bool Completador::Estorbo(int l, int s, std::vector<int>& estorbos) const
{
    if (l < 0 || VecSesion[l].Posicion < 0 || MismoAnillo(l, s))
        return true;
    const auto it = m_porAnillo.find(IdAnillo(l));
    if (it == m_porAnillo.end() || !m_sesiones[static_cast<std::size_t>(it->second)].movible)
        return false;
    estorbos.push_back(it->second);
    return true;
}

// The placed sessions that keep session u from each of its candidate
// positions other than where it stands: those holding a cell of its groups,
// teachers or own rooms there. A position that a session that may not move
// holds is left out.
std::vector<std::vector<int>> Completador::EstorbosPorPosicion(int u)
{
    const int s = m_sesiones[static_cast<std::size_t>(u)].s;
    const int actual = Colocada(s) ? PosicionAnillo(s) : -1;
    Candidatos(m_busqueda, s, m_lista.data());
    const int unidad = UnidadCeldas();
    std::vector<std::vector<int>> porPosicion;
    for (int k = 0; m_lista[static_cast<std::size_t>(k)] != -1; ++k) {
        const int x = m_lista[static_cast<std::size_t>(k)];
        if (x == actual)
            continue;
        std::vector<int> estorbos;
        bool posible = true;
        RecorrerAnillo(s, [&](int, const RegSesion& q) {
            if (!EsParteReal(q))
                return true;
            const int desde = x + (q.Desplazamiento + q.NumParte) * unidad;
            for (const RegEntidad* e : EntidadesDeParte(q)) {
                for (int c = std::max(desde, 0);
                     e && posible && c < desde + q.Duracion && c < MaxCeldas; ++c)
                    posible = Estorbo(e->Celdas[c], s, estorbos);
            }
            return posible;
        });
        if (posible)
            porPosicion.push_back(UnaVez(std::move(estorbos)));
    }
    return porPosicion;
}

// The sessions in the way of session semilla, still to place, and of those
// in its way, as a chain: for the session to place, the sessions at its
// positions with the fewest of them; for each of those in turn, the
// sessions at its position (other than where it stands) with the fewest not
// taken yet; until tope. A neighbourhood drawn at random among the sessions
// sharing a group or teacher with it seldom holds every session in the way
// of any one position, nor room for those to move.
std::vector<int> Completador::EstorbosEnCadena(int semilla, std::size_t tope)
{
    std::vector<int> elegidas;
    std::unordered_set<int> vistas{semilla};
    auto nuevas = [&](const std::vector<int>& estorbos) { return Nuevas(estorbos, vistas); };
    std::vector<int> cola{semilla};
    for (std::size_t c = 0; c < cola.size() && elegidas.size() < tope; ++c) {
        auto porPosicion = EstorbosPorPosicion(cola[c]);
        std::shuffle(porPosicion.begin(), porPosicion.end(), m_busqueda.Aleatorio);
        std::stable_sort(porPosicion.begin(), porPosicion.end(),
                         [&](const auto& a, const auto& b) { return nuevas(a) < nuevas(b); });
        // The session to place takes the sessions of its best positions up
        // to a third of the size; each other, those of its best one.
        const std::size_t hasta = c == 0 ? std::max<std::size_t>(tope / 3, 1) : tope;
        for (const auto& estorbos : porPosicion) {
            if (elegidas.size() + nuevas(estorbos) > std::min(hasta, tope))
                break;
            for (int w : estorbos)
                if (vistas.insert(w).second) {
                    elegidas.push_back(w);
                    cola.push_back(w);
                }
            if (c != 0)
                break;
        }
    }
    return elegidas;
}

// The placed sessions that keep session u from each of its candidate
// positions other than where it stands, as the placement test reads them
// (the sessions a refusal reads: in the way of its cells, holding the rooms
// of its pattern, a part of the same subject on the day, a part in another
// building, the teacher's sessions of a full day). A position refused by a
// rule that reads no other session (its day, a prohibited cell, a
// condition), or by a session that may not move, is left out; a position
// the test accepts has none in the way.
std::vector<std::vector<int>> Completador::EstorbosSegunPrueba(int u)
{
    const int s = m_sesiones[static_cast<std::size_t>(u)].s;
    const int actual = Colocada(s) ? PosicionAnillo(s) : -1;
    Candidatos(m_busqueda, s, m_lista.data());
    std::vector<int> lista;
    for (int k = 0; m_lista[static_cast<std::size_t>(k)] != -1; ++k)
        if (m_lista[static_cast<std::size_t>(k)] != actual)
            lista.push_back(m_lista[static_cast<std::size_t>(k)]);
    std::vector<std::vector<int>> porPosicion;
    for (int x : lista) {
        // Weighed as a position tested by the completion.
        MostrarMemoria(m_anfitrion, m_busqueda);
        std::vector<Rehuse> rehuses;
        if (ProbarColocacion(m_busqueda, s, x, m_niveles, FormaPrueba::Entrada, &rehuses)) {
            porPosicion.emplace_back();
            continue;
        }
        std::vector<int> estorbos;
        bool posible = !rehuses.empty();
        for (const Rehuse& r : rehuses) {
            posible = posible && !r.otras.empty()
                      && (r.regla == Regla::Celdas || r.regla == Regla::Aula
                          || r.regla == Regla::Asignatura || r.regla == Regla::Edificio
                          || r.regla == Regla::HorasDia);
            for (std::size_t k = 0; posible && k < r.otras.size(); ++k)
                posible = Estorbo(r.otras[k], s, estorbos);
        }
        if (posible)
            porPosicion.push_back(UnaVez(std::move(estorbos)));
    }
    return porPosicion;
}

// The session semilla, still to place, and the sessions grown from it along
// what keeps each from its other positions (EstorbosSegunPrueba), breadth
// first: those in the way of semilla's positions, then those in the way of
// theirs, and so on, up to tope. Within a level every session takes its
// position with the fewest sessions not yet taken, then its next, in turn,
// so that each has somewhere to go before any has a second choice. Then the
// sessions outside an earlier neighbourhood found in its way (m_estorbos),
// and those of a neighbourhood by keys of size tope (Vecindario), in that
// order: the order in which the solver lets them go (Vecindad::quietas).
std::vector<int> Completador::VecindarioEstorbos(int semilla, std::size_t tope)
{
    std::vector<int> elegidas{semilla};
    std::unordered_set<int> vistas{semilla};
    auto nuevas = [&](const std::vector<int>& estorbos) { return Nuevas(estorbos, vistas); };
    std::vector<int> nivel{semilla};
    while (!nivel.empty() && elegidas.size() < tope) {
        std::vector<std::vector<std::vector<int>>> porSesion;
        for (int v : nivel) {
            auto porPosicion = EstorbosSegunPrueba(v);
            std::shuffle(porPosicion.begin(), porPosicion.end(), m_busqueda.Aleatorio);
            porSesion.push_back(std::move(porPosicion));
        }
        std::vector<int> siguiente;
        std::vector<std::size_t> cursor(nivel.size(), 0);
        for (bool alguna = true; alguna && elegidas.size() < tope;) {
            alguna = false;
            for (std::size_t i = 0; i < nivel.size() && elegidas.size() < tope; ++i) {
                auto& porPosicion = porSesion[i];
                // The position with the fewest not yet taken among those left.
                std::size_t& c = cursor[i];
                if (c >= porPosicion.size())
                    continue;
                std::stable_sort(
                    porPosicion.begin() + static_cast<std::ptrdiff_t>(c), porPosicion.end(),
                    [&](const auto& a, const auto& b) { return nuevas(a) < nuevas(b); });
                const std::vector<int>& estorbos = porPosicion[c++];
                alguna = true;
                if (elegidas.size() + nuevas(estorbos) > tope)
                    continue;
                for (int w : estorbos)
                    if (vistas.insert(w).second) {
                        elegidas.push_back(w);
                        siguiente.push_back(w);
                    }
            }
        }
        nivel = std::move(siguiente);
    }
    for (int w : m_estorbos[semilla]) {
        const SesionCompletar& sw = m_sesiones[static_cast<std::size_t>(w)];
        if (sw.movible && Colocada(sw.s) && vistas.insert(w).second)
            elegidas.push_back(w);
    }
    // Then those a neighbourhood by keys of the same size takes: what
    // surrounds the chain, for its sessions to move into.
    for (int w : Vecindario(semilla, tope, false))
        if (vistas.insert(w).second)
            elegidas.push_back(w);
    // Solved with the sessions assumed to stay, a neighbourhood that grows
    // by the solver's answers proves nothing.
    m_cerrado = false;
    return elegidas;
}

// Notes, for the session whose neighbourhood is solved, the sessions outside
// the neighbourhood (dentro) that may move and that a refusal of the
// placement test reads (Rehuse::otras: in the way, or holding the rooms of
// a pattern with none left). A room of a pattern is none of the keys a
// neighbourhood grows by: its next neighbourhoods take them.
void Completador::AnotarEstorbos(const std::vector<Rehuse>& rehuses,
                                 const std::unordered_map<int, std::size_t>& dentro)
{
    if (m_semilla < 0)
        return;
    std::vector<int>& estorbos = m_estorbos[m_semilla];
    for (const Rehuse& r : rehuses) {
        if (r.regla != Regla::Celdas && r.regla != Regla::Aula && r.regla != Regla::Asignatura
            && r.regla != Regla::Edificio)
            continue;
        for (int l : r.otras) {
            if (l < 0 || VecSesion[l].Posicion < 0 || estorbos.size() >= MaxEstorbos
                || dentro.count(IdAnillo(l)))
                continue;
            const auto it = m_porAnillo.find(IdAnillo(l));
            if (it != m_porAnillo.end() && m_sesiones[static_cast<std::size_t>(it->second)].movible
                && std::find(estorbos.begin(), estorbos.end(), it->second) == estorbos.end())
                estorbos.push_back(it->second);
        }
    }
}

} // namespace detalle_completar
