#include "engine/CompletarInterno.h"

#include "engine/Anillos.h"
#include "engine/Avisos.h"
#include "engine/Bucles.h"
#include "engine/Choques.h"
#include "engine/ClausulasCompletar.h"
#include "engine/Colocar.h"
#include "engine/CondicionesBusqueda.h"
#include "engine/EleccionAulas.h"
#include "engine/Generacion.h"
#include "engine/Recurre.h"

#include "core/Cadena.h"
#include "core/Disponibilidad.h"
#include "core/Medidas.h"
#include "core/Texto.h"

#include <cadical.hpp>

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

// The solver asks it whether to stop: the host is polled there, so Parar
// works while it thinks.
class Freno : public CaDiCaL::Terminator
{
public:
    Freno(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, double tope)
        : m_anfitrion(anfitrion), m_busqueda(busqueda), m_tope(tope)
    {
    }
    bool terminate() override
    {
        m_anfitrion.Sondear();
        return m_busqueda.EstadoParada == Parada::Parar
               || (m_tope > 0 && m_anfitrion.TiempoTotal() > m_tope);
    }

private:
    AnfitrionGeneracion& m_anfitrion;
    EstadoBusqueda& m_busqueda;
    double m_tope;
};

// Counts what a session holds of each group, teacher and own room at a
// position of its domain (its cells there, once each: parts of one session
// may share a teacher at the same cells). At the first position (primera
// empty) the counts go into necesidades, with the key of the session's
// guard (Ninguna: none); at the others, an entity held there by a different
// count is noted as such.
void Necesitar(const std::vector<long long>& ocupadas, std::map<long long, int>& primera,
               long long guarda, std::unordered_map<long long, Necesidad>& necesidades)
{
    std::vector<long long> unicas = ocupadas;
    std::sort(unicas.begin(), unicas.end());
    unicas.erase(std::unique(unicas.begin(), unicas.end()), unicas.end());
    std::map<long long, int> cuenta;
    for (long long c : unicas)
        ++cuenta[c / MaxCeldas];
    if (primera.empty()) {
        primera = cuenta;
        for (const auto& [entidad, k] : cuenta) {
            Necesidad& necesidad = necesidades[entidad];
            necesidad.celdas += k;
            if (guarda != Ninguna)
                necesidad.guardas.push_back(guarda);
        }
    } else if (cuenta != primera) {
        for (const auto* lado : {&cuenta, &primera})
            for (const auto& par : *lado)
                necesidades[par.first].fija = false;
    }
}

std::string CarpetaProblemas; // where each problem is written before it is solved; empty: nowhere
bool SoloVentanas = false;    // the neighbourhoods are windows of days only

void EscribirProblema(CaDiCaL::Solver& sat, int vecindario, int vuelta)
{
    char nombre[32];
    std::snprintf(nombre, sizeof nombre, "/%05d-%03d.cnf", vecindario, vuelta);
    sat.write_dimacs((CarpetaProblemas + nombre).c_str());
}

Salida Completador::Resolver(const std::vector<int>& libres)
{
    const std::size_t n = libres.size();
    std::vector<int> partes(n), origen(n, -1);
    std::vector<std::vector<Eleccion>> elecciones(n);
    std::unordered_map<int, std::size_t> anilloLibre; // IdAnillo -> entry of libres
    for (std::size_t i = 0; i < n; ++i) {
        const int s = m_sesiones[static_cast<std::size_t>(libres[i])].s;
        partes[i] = s;
        elecciones[i] = Elecciones(s);
        origen[i] = QuitarCadena(s);
        anilloLibre[IdAnillo(s)] = i;
    }
    // Everything back as it stood: the sessions put where they were with
    // the rooms and teachers they had.
    auto deshacer = [&]() {
        for (std::size_t i = 0; i < n; ++i)
            QuitarCadena(partes[i]);
        for (std::size_t i = 0; i < n; ++i) {
            Devolver(elecciones[i]);
            if (origen[i] >= 0)
                PonerCadena(partes[i], origen[i]);
        }
    };

    // The domains: every candidate of the engine's own list that its
    // evaluation accepts with the neighbourhood out, or, for a session it
    // accepts at none, those where a room free at all the parts that take it
    // may do; and what the session occupies there.
    std::vector<std::vector<int>> posiciones(n);
    std::vector<std::vector<int>> variables(n);
    std::unordered_map<long long, std::vector<int>> celdas;
    std::vector<std::pair<int, TramoPatron>> patrones; // variable -> a pattern part's free rooms
    ReglasEntreSesiones reglas;
    std::vector<bool> conP; // by variable - 1
    std::unordered_map<long long, Necesidad> necesidades;
    int nvars = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (origen[i] < 0)
            Prestar(partes[i]);
        elecciones[i] = Elecciones(partes[i]);
        Candidatos(m_busqueda, partes[i], m_lista.data());
        std::vector<int> lista;
        for (int k = 0; m_lista[static_cast<std::size_t>(k)] != -1; ++k)
            lista.push_back(m_lista[static_cast<std::size_t>(k)]);
        if (origen[i] >= 0 && std::find(lista.begin(), lista.end(), origen[i]) == lista.end())
            lista.push_back(origen[i]);
        // Those in the way of the session still to place are kept only
        // when it finds no position at all (taken in at every refusal, they
        // made the neighbourhoods larger and placed fewer).
        const std::size_t estorbos = m_estorbos[m_semilla].size();
        // The evaluation's positions; only when it gives none, those where a
        // room free at all the parts that take it may do (taken always,
        // they made the domains larger and placed fewer).
        std::map<long long, int> primera; // what the session holds at its first position
        for (const bool conAulasLibres : {false, true}) {
            if (!posiciones[i].empty())
                break;
            for (int x : lista) {
                if (Detener()) {
                    SoltarAulas(elecciones[i]);
                    deshacer();
                    return Salida::Parada;
                }
                SoltarAulas(elecciones[i]);
                if (!Cabe(partes[i], x, x == origen[i] ? &elecciones[i] : nullptr,
                          conAulasLibres)) {
                    if (origen[i] < 0)
                        AnotarEstorbos(partes[i], x, anilloLibre);
                    continue;
                }
                const std::vector<long long> ocupadas = CeldasOcupadas(partes[i]);
                for (long long c : ocupadas)
                    celdas[c].push_back(nvars + 1);
                Necesitar(ocupadas, primera,
                          origen[i] < 0 ? -1 - static_cast<long long>(i) : Ninguna, necesidades);
                AnotarReglas(partes[i], nvars + 1, reglas);
                for (TramoPatron& t : TramosPatron(m_busqueda, partes[i]))
                    patrones.push_back({nvars + 1, std::move(t)});
                // Whether a group, teacher or room there has the cell marked 'p'.
                bool marcada = false;
                RecorrerAnillo(partes[i], [&](int, const RegSesion& q) {
                    marcada = EsParteReal(q) && CumplePreferencias(q, x, 1) == 0;
                    return !marcada;
                });
                QuitarCadena(partes[i]);
                posiciones[i].push_back(x);
                variables[i].push_back(++nvars);
                conP.push_back(marcada);
            }
        }
        SoltarAulas(elecciones[i]);
        if (posiciones[i].empty()) {
            deshacer();
            return Salida::Fallo;
        }
        m_estorbos[m_semilla].resize(estorbos);
    }

    CaDiCaL::Solver sat;
    sat.set("quiet", 1);
    // The variables in the order they were made: the positions first. By
    // default the solver decides the last made first, the auxiliary
    // variables of the counters, and either value of one forbids some of
    // the positions it counts: sessions were pushed from where they stood
    // before their own phase was tried (on XL three times the moves, and
    // most of the neighbourhood's time).
    sat.set("reverse", 1);
    // A variable without a phase of its own (a room, a counter's) is tried
    // false first: nothing taken that the positions do not ask for.
    sat.set("phase", 0);
    Clausulas clausulas(sat, nvars);
    // In a closed neighbourhood every clause is one that any timetable
    // where all its sessions stand keeps, until a refusal adds one: the
    // first answer of no solution is a proof. The clauses of each session
    // still to place and of each group, teacher and room then stand under a
    // guard assumed at every solve; the guards the answer needed say which.
    const bool prueba = m_cerrado;
    std::unordered_map<long long, int> guardas; // key (-1 - entry for a session) -> literal
    auto guarda = [&](long long clave) {
        if (!prueba)
            return 0;
        auto [it, nueva] = guardas.try_emplace(clave, 0);
        if (nueva)
            it->second = clausulas.Nueva();
        return it->second;
    };
    for (std::size_t i = 0; i < n; ++i) {
        clausulas.guarda = origen[i] < 0 ? guarda(-1 - static_cast<long long>(i)) : 0;
        clausulas.Anadir(variables[i]);
        clausulas.guarda = 0;
        clausulas.AlMasUno(variables[i]);
        // The fewest moves: a session tries first where it stood; one still
        // to place, the positions without cells marked 'p'.
        const int meta = m_paso == Paso::Devolver ? Inicio(partes[i], posiciones[i]) : -1;
        for (std::size_t k = 0; k < posiciones[i].size(); ++k) {
            const int v = variables[i][k];
            const bool preferida = origen[i] < 0
                                       ? !conP[static_cast<std::size_t>(v - 1)]
                                       : posiciones[i][k] == (meta >= 0 ? meta : origen[i]);
            sat.phase(preferida ? v : -v);
        }
    }
    AnadirCoberturas(clausulas, celdas, necesidades, guarda);
    // A pattern part takes one of the pattern's rooms free at its cells; a
    // room at a cell holds one part at most, with the parts of its own. A
    // part with more free rooms than there are parts of other sessions that
    // could take one of them at its cells finds one, whatever those take:
    // the solver is not told of its rooms (nor of what it takes), and the
    // evaluation chooses. The session's own other parts are not counted:
    // with several groups of one session at the same cells, one may find
    // its rooms taken by the others, and the position is then refused when
    // the session goes in (CabeConAulasLibres gives the solver's rooms
    // first) and the solver told.
    std::vector<std::size_t> sesionDe(static_cast<std::size_t>(nvars) + 1);
    for (std::size_t i = 0; i < n; ++i)
        for (int v : variables[i])
            sesionDe[static_cast<std::size_t>(v)] = i;
    std::unordered_map<int, std::vector<std::size_t>> tramosEn; // cell -> entries of patrones
    for (std::size_t k = 0; k < patrones.size(); ++k)
        for (int x : patrones[k].second.celdas)
            tramosEn[x].push_back(k);
    // The other parts are counted at each cell and room (one counted more
    // than once only makes the count safer).
    auto holgado = [&](int v, const TramoPatron& tramo) {
        const std::size_t propia = sesionDe[static_cast<std::size_t>(v)];
        std::size_t otras = 0;
        for (int x : tramo.celdas) {
            for (std::size_t k : tramosEn[x])
                otras += sesionDe[static_cast<std::size_t>(patrones[k].first)] != propia;
            for (int a : tramo.aulas) {
                if (otras >= tramo.aulas.size())
                    return false;
                const auto it = celdas.find(ClaveCelda(Clave(ClaseAula, a), x));
                if (it != celdas.end())
                    for (int w : it->second)
                        otras += sesionDe[static_cast<std::size_t>(w)] != propia;
            }
        }
        return otras < tramo.aulas.size();
    };
    std::vector<bool> conAulas(patrones.size(), false);
    // The variables with a pattern part whose room the evaluation chooses.
    std::vector<bool> eligeAula(static_cast<std::size_t>(nvars) + 1, false);
    for (std::size_t k = 0; k < patrones.size(); ++k) {
        conAulas[k] = !patrones[k].second.aulas.empty()
                      && patrones[k].second.aulas.size() <= MaxAulasPatron
                      && !holgado(patrones[k].first, patrones[k].second);
        if (!conAulas[k])
            eligeAula[static_cast<std::size_t>(patrones[k].first)] = true;
    }
    for (std::size_t k = 0; k < patrones.size(); ++k) {
        auto& [v, tramo] = patrones[k];
        if (!conAulas[k])
            continue;
        std::vector<int> aulas{-v};
        tramo.primera = clausulas.Variables() + 1;
        for (int a : tramo.aulas) {
            aulas.push_back(clausulas.Nueva());
            for (int x : tramo.celdas)
                celdas[ClaveCelda(Clave(ClaseAula, a), x)].push_back(aulas.back());
            clausulas.Anadir({-aulas.back(), v});
        }
        clausulas.Anadir(aulas);
    }
    for (auto& [clave, vars] : celdas) {
        std::sort(vars.begin(), vars.end());
        vars.erase(std::unique(vars.begin(), vars.end()), vars.end());
        clausulas.guarda = guarda(clave / MaxCeldas);
        clausulas.AlMasUno(vars);
    }
    clausulas.guarda = 0;
    AnadirReglas(clausulas, reglas, guarda);
    RomperGemelas(clausulas, partes, posiciones, variables, origen);
    if (m_paso != Paso::Colocar) {
        // Putting moved sessions back: fewer of them away from where they
        // stood when the completion began than now. For fewer gaps: no
        // more of them away, and fewer teachers' gaps. Neither takes a
        // cell marked 'p' that the session holds neither now nor then.
        std::vector<int> fuera; // by session: not where it stood
        std::vector<bool> actual(static_cast<std::size_t>(nvars) + 1, false);
        int lejos = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const int inicio = Inicio(partes[i], posiciones[i]);
            for (std::size_t k = 0; k < posiciones[i].size(); ++k) {
                const int v = variables[i][k];
                actual[static_cast<std::size_t>(v)] = posiciones[i][k] == origen[i];
                if (posiciones[i][k] == inicio)
                    fuera.push_back(-v);
                else if (conP[static_cast<std::size_t>(v - 1)] && posiciones[i][k] != origen[i])
                    clausulas.Anadir({-v});
            }
            lejos += inicio >= 0 && origen[i] != inicio;
        }
        const bool mejor =
            m_paso == Paso::Devolver ? lejos > 0 : AnadirHuecos(clausulas, celdas, actual);
        if (!mejor) {
            deshacer();
            return Salida::Fallo;
        }
        clausulas.AlMasK(fuera, m_paso == Paso::Devolver ? lejos - 1 : lejos);
    }
    // The solver stops at the neighbourhood's time as well: a larger one
    // may do better.
    const double fin = m_anfitrion.TiempoTotal() + SegundosVecindario;
    Freno freno(m_anfitrion, m_busqueda, m_tope > 0 ? std::min(m_tope, fin) : fin);
    sat.connect_terminator(&freno);
    // Every guard assumed but that of sin.
    auto resolver = [&](long long sin) {
        for (const auto& [clave, literal] : guardas)
            if (clave != sin)
                sat.assume(literal);
        return sat.solve();
    };

    // The sessions go in with those that stay where they were first (of
    // those whose rooms the solver chose, then of the others); a
    // session the evaluation refuses where the solver put it (a room the
    // pattern chose otherwise, a rule between sessions of the neighbourhood)
    // makes a clause against that position beside the sessions put before it
    // that share something with it, and the solver is asked again.
    std::vector<std::size_t> orden(n);
    for (std::size_t i = 0; i < n; ++i)
        orden[i] = i;
    for (int vuelta = 0; vuelta < VueltasSolver && m_anfitrion.TiempoTotal() < fin; ++vuelta) {
        if (!CarpetaProblemas.empty())
            EscribirProblema(sat, m_busqueda.Completado.vecindarios, vuelta);
        const int r = resolver(Ninguna);
        if (r != 10) {
            // The session is the first one still to place whose guard the
            // answer needed; the cause, the first of its group, teacher and
            // room without whose rules it would find a position.
            if (r == 20 && prueba && vuelta == 0)
                Probado(
                    libres, origen,
                    [&](long long clave) {
                        const auto it = guardas.find(clave);
                        return it != guardas.end() && sat.failed(it->second);
                    },
                    [&](long long clave) { return guardas.count(clave) && resolver(clave) == 10; });
            m_agotados += r != 20;
            deshacer();
            return r == 20 || !Detener() ? Salida::Fallo : Salida::Parada;
        }
        std::vector<int> elegida(n, -1);
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t k = 0; k < posiciones[i].size(); ++k)
                if (sat.val(variables[i][k]) > 0)
                    elegida[i] = static_cast<int>(k);
        // Last, the sessions whose pattern rooms the evaluation chooses: a
        // room it takes for them could be the one another session needs,
        // while after the others one is left for each (the count above).
        auto clase = [&](std::size_t i) {
            const std::size_t k = static_cast<std::size_t>(elegida[i]);
            return (eligeAula[static_cast<std::size_t>(variables[i][k])] ? 2 : 0)
                   + (posiciones[i][k] == origen[i] ? 0 : 1);
        };
        std::stable_sort(orden.begin(), orden.end(),
                         [&](std::size_t a, std::size_t b) { return clase(a) < clase(b); });
        std::vector<std::size_t> puestas;
        bool todas = true;
        for (std::size_t i : orden) {
            const int x = posiciones[i][static_cast<std::size_t>(elegida[i])];
            SoltarAulas(elecciones[i]);
            if (Cabe(partes[i], x, x == origen[i] ? &elecciones[i] : nullptr, false)
                || CabeConAulasLibres(partes[i], x,
                                      variables[i][static_cast<std::size_t>(elegida[i])], patrones,
                                      sat)) {
                puestas.push_back(i);
                continue;
            }
            todas = false;
            // The clause names the sessions the evaluation found in the way
            // among those put before; when it names none of them (a rule
            // between sessions, a pattern with no room left), every session
            // put before that shares something with it or its day.
            std::vector<int> clausula{-variables[i][static_cast<std::size_t>(elegida[i])]};
            auto anadir = [&](std::size_t j) {
                clausula.push_back(-variables[j][static_cast<std::size_t>(elegida[j])]);
            };
            const int dia = std::max(CeldasDia(), 1);
            if (m_evaluacion > 0 && m_evaluacion < PosicionImposible)
                for (int l : m_choques) {
                    const auto it = anilloLibre.find(IdAnillo(l));
                    if (l < 0 || it == anilloLibre.end()
                        || std::find(puestas.begin(), puestas.end(), it->second) == puestas.end())
                        continue;
                    const std::size_t j = it->second;
                    anadir(j);
                    // In the way on another hour of the same day with the
                    // same subject of the same group: the rule of the
                    // subject's days, which holds for the whole day.
                    const int y = posiciones[j][static_cast<std::size_t>(elegida[j])];
                    if (x / dia == y / dia && MismaAsignatura(partes[i], partes[j]))
                        for (std::size_t a = 0; a < posiciones[i].size(); ++a)
                            for (std::size_t b = 0; b < posiciones[j].size(); ++b)
                                if (posiciones[i][a] / dia == x / dia
                                    && posiciones[j][b] / dia == x / dia)
                                    clausulas.Anadir({-variables[i][a], -variables[j][b]});
                }
            if (clausula.size() == 1) {
                const auto& claves = m_sesiones[static_cast<std::size_t>(libres[i])].claves;
                for (std::size_t j : puestas) {
                    const auto& otras = m_sesiones[static_cast<std::size_t>(libres[j])].claves;
                    bool comparte = false;
                    for (long long c : claves)
                        comparte = comparte || std::binary_search(otras.begin(), otras.end(), c);
                    if (comparte
                        || x / dia == posiciones[j][static_cast<std::size_t>(elegida[j])] / dia)
                        anadir(j);
                }
            }
            clausulas.Anadir(clausula);
            break;
        }
        if (todas) {
            for (std::size_t i = 0; i < n; ++i)
                if (origen[i] < 0) {
                    ++m_busqueda.Completado.colocadas;
                    m_porColocar.erase(libres[i]);
                }
            return Salida::Colocadas;
        }
        for (std::size_t j : puestas) {
            QuitarCadena(partes[j]);
            SoltarAulas(elecciones[j]);
        }
        if (Detener()) {
            deshacer();
            return Salida::Parada;
        }
    }
    m_agotados += m_anfitrion.TiempoTotal() >= fin;
    deshacer();
    return Salida::Fallo;
}

} // namespace detalle_completar
