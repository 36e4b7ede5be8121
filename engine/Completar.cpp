#include "engine/Completar.h"

#include "engine/Anillos.h"
#include "engine/Avisos.h"
#include "engine/Bucles.h"
#include "engine/Choques.h"
#include "engine/Colocar.h"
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
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// What a part had chosen (room of a pattern, undetermined teacher) before
// the completion took its session out.
struct Eleccion
{
    int parte, aula, prof;
};

// A session of the timetable: its highest part (the index the loops pass),
// the keys of what it occupies (group, teacher, room, and its line) and
// whether the completion may move it.
struct SesionCompletar
{
    int s = -1;
    std::vector<long long> claves;
    bool movible = true;
};

enum Clase : long long { ClaseGrupo = 0, ClaseProf = 1, ClaseAula = 2, ClaseLinea = 3 };

long long Clave(long long clase, long long indice)
{
    return clase << 32 | static_cast<std::uint32_t>(indice);
}

// A cell an entity is busy at: (class, entity) key and cell, in one number.
long long ClaveCelda(long long clave, int celda)
{
    return clave * MaxCeldas + celda;
}

bool Colocada(int s)
{
    bool colocada = true;
    RecorrerAnillo(s, [&](int, const RegSesion& q) {
        colocada = !EsParteReal(q) || q.Posicion >= 0;
        return colocada;
    });
    return colocada;
}

std::vector<Eleccion> Elecciones(int s)
{
    std::vector<Eleccion> e;
    RecorrerAnillo(s, [&](int q, const RegSesion& p) {
        if (EsParteReal(p))
            e.push_back({q, p.AulaAsignada, p.ProfAsignado});
        return true;
    });
    return e;
}

void Devolver(const std::vector<Eleccion>& elecciones)
{
    for (const Eleccion& e : elecciones) {
        VecSesion[e.parte].AulaAsignada = e.aula;
        VecSesion[e.parte].ProfAsignado = e.prof;
    }
}

// The rooms of a session's patterns are chosen afresh at each evaluation,
// as the search does before it places a session; the undetermined teacher
// stays the line's.
void SoltarAulas(const std::vector<Eleccion>& elecciones)
{
    for (const Eleccion& e : elecciones) {
        VecSesion[e.parte].AulaAsignada = Ninguno;
        VecSesion[e.parte].ProfAsignado = e.prof;
    }
}

// The ring position of placed session s (where its first part starts).
int PosicionAnillo(int s)
{
    const RegSesion& p = VecSesion[s];
    return p.Posicion - (p.Desplazamiento + p.NumParte) * UnidadCeldas();
}

// The (entity, cell) keys a placed session occupies, read from its parts as
// PonerCadena left them: group, teacher and own room. The room a pattern
// gets is left out: each evaluation takes the first free room of the
// pattern, the same one for every session freed at that hour, which would
// keep all but one of them from the hour; the evaluation at the placing
// refuses a pattern with no room left, and the solver is told then.
std::vector<long long> CeldasOcupadas(int s)
{
    std::vector<long long> celdas;
    RecorrerAnillo(s, [&](int, const RegSesion& q) {
        if (!EsParteReal(q) || q.Posicion < 0)
            return true;
        const std::array<std::pair<long long, int>, 3> entidades = {
            std::pair<long long, int>{ClaseGrupo, GrupoDeParte(q)},
            {ClaseProf, ProfDeParte(q)},
            {ClaseAula, PrimeraReal(q.AulaReasig, q.Aula)}};
        for (const auto& [clase, e] : entidades) {
            if (!EsIndiceReal(e))
                continue;
            for (int x = q.Posicion; x < q.Posicion + q.Duracion && x < MaxCeldas; ++x)
                celdas.push_back(ClaveCelda(Clave(clase, e), x));
        }
        return true;
    });
    return celdas;
}

// A part of a room pattern as it stands: its cells and the rooms of the
// pattern free at all of them.
struct TramoPatron
{
    int parte = -1;
    int desde = 0, largo = 0;
    std::vector<int> aulas;
    int primera = 0; // the solver's variable of the first room
};

std::vector<TramoPatron> TramosPatron(EstadoBusqueda& busqueda, int s)
{
    std::vector<TramoPatron> tramos;
    RecorrerAnillo(s, [&](int j, const RegSesion& q) {
        if (!EsParteReal(q) || q.Posicion < 0 || q.Aula != Indeterminado
            || EsIndiceReal(q.AulaReasig))
            return true;
        TramoPatron t;
        t.parte = j;
        t.desde = q.Posicion;
        t.largo = q.Duracion;
        for (int a : detalle_choques::AulasDelPatron(busqueda.Choques, q.Asig)) {
            const RegEntidad* e = EntidadEnUso(VecAula, CapAula, a);
            bool libre = e != nullptr;
            for (int x = t.desde; libre && x < t.desde + t.largo && x < MaxCeldas; ++x)
                libre = e->Celdas[x] < 0 || VecSesion[e->Celdas[x]].Posicion < 0
                        || MismoAnillo(e->Celdas[x], s);
            if (libre)
                t.aulas.push_back(a);
        }
        tramos.push_back(std::move(t));
        return true;
    });
    return tramos;
}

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

// At most one of the literals true: pairs for a few, a sequential counter
// (one auxiliary variable a literal) for more.
void AlMasUno(CaDiCaL::Solver& sat, const std::vector<int>& lits, int& variables)
{
    const std::size_t n = lits.size();
    if (n <= 1)
        return;
    if (n <= 5) {
        for (std::size_t a = 0; a < n; ++a)
            for (std::size_t b = a + 1; b < n; ++b) {
                sat.add(-lits[a]);
                sat.add(-lits[b]);
                sat.add(0);
            }
        return;
    }
    int previo = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const int s = ++variables;
        sat.add(-lits[k]);
        sat.add(s);
        sat.add(0);
        if (previo) {
            sat.add(-previo);
            sat.add(s);
            sat.add(0);
            sat.add(-previo);
            sat.add(-lits[k]);
            sat.add(0);
        }
        previo = s;
    }
}

// The engine's clash test (BuscarChoques) of every real part of session s
// at ring position x with the rooms and teachers its parts hold, and the
// rule of the same subject on neighbouring days: whether the session may
// stand there as it is. The evaluation of a position chooses the rooms of
// patterns afresh, and its choice depends on the order the rooms are asked
// in: a session may be refused where it stands with rooms that are free.
bool CabeComoEstaba(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int s, int x)
{
    const NivelesBusqueda niveles = NivelesCompletar();
    bool cabe = true;
    RecorrerAnillo(s, [&](int j, const RegSesion& q) {
        if (!EsParteReal(q))
            return true;
        int lista[CapListaChoques];
        std::fill(lista, lista + CapListaChoques, -1);
        cabe = BuscarChoques(anfitrion, busqueda, j, x, lista, niveles.Prefer) == 0
               && DiasSeguidos(&q, x, niveles.Alter) >= niveles.Alter;
        return cabe;
    });
    return cabe;
}

// Whether sessions a and b have a part each of the same subject and group.
bool MismaAsignatura(int a, int b)
{
    bool misma = false;
    RecorrerAnillo(a, [&](int, const RegSesion& p) {
        if (EsParteReal(p))
            RecorrerAnillo(b, [&](int, const RegSesion& q) {
                misma =
                    EsParteReal(q) && q.NomAsg == p.NomAsg && GrupoDeParte(q) == GrupoDeParte(p);
                return !misma;
            });
        return !misma;
    });
    return misma;
}

enum class Salida { Colocadas, Fallo, Parada };

std::string CarpetaProblemas; // where each problem is written before it is solved; empty: nowhere

void EscribirProblema(CaDiCaL::Solver& sat, int vecindario, int vuelta)
{
    char nombre[32];
    std::snprintf(nombre, sizeof nombre, "/%05d-%03d.cnf", vecindario, vuelta);
    sat.write_dimacs((CarpetaProblemas + nombre).c_str());
}

// The solver's solutions tried in one neighbourhood before a larger one is
// taken: each refusal teaches it one clause.
inline constexpr int VueltasSolver = 200;
// Nor more seconds than these: a larger neighbourhood may do better.
inline constexpr double SegundosVecindario = 5;

class Completador
{
public:
    Completador(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda)
        : m_anfitrion(anfitrion), m_busqueda(busqueda), m_niveles(NivelesCompletar())
    {
        Indexar();
    }

    void Ejecutar();

private:
    void Indexar();
    bool Detener() const;
    std::vector<int> Vecindario(int semilla, std::size_t tope);
    Salida Resolver(int semilla, const std::vector<int>& libres);
    bool Cabe(int s, int x, const std::vector<Eleccion>* propias = nullptr);
    bool CabeConAulasDelSolver(int s, int x, int variable,
                               const std::vector<std::pair<int, TramoPatron>>& patrones,
                               CaDiCaL::Solver& sat);
    void ProbarImposibles(std::vector<int>& semillas);
    std::string Motivo(int s);
    void Prestar(int s);

    AnfitrionGeneracion& m_anfitrion;
    EstadoBusqueda& m_busqueda;
    NivelesBusqueda m_niveles;
    double m_tope = 0;
    std::vector<SesionCompletar> m_sesiones;
    std::unordered_map<int, int> m_indice; // highest part -> entry of m_sesiones
    std::unordered_map<long long, std::vector<int>> m_porClave;
    std::unordered_map<int, int> m_origen; // highest part -> ring position at the start
    std::array<int, MaxCeldas + 1> m_lista{};
    int m_choques[CapListaChoques]{};
    int m_evaluacion = 0; // the answer of the last evaluation Cabe asked
};

bool Completador::Detener() const
{
    return m_busqueda.EstadoParada == Parada::Parar
           || (m_tope > 0 && m_anfitrion.TiempoTotal() > m_tope);
}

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
        const int n = static_cast<int>(m_sesiones.size());
        for (long long c : sesion.claves)
            m_porClave[c].push_back(n);
        m_indice[k] = n;
        if (Colocada(k))
            m_origen[k] = PosicionAnillo(k);
        m_sesiones.push_back(std::move(sesion));
    }
}

// The session s and the placed sessions that may move around it: those that
// share a group, teacher, room or line with it, then those that share one
// with these, and so on, each round in a random order, up to tope sessions.
std::vector<int> Completador::Vecindario(int semilla, std::size_t tope)
{
    std::vector<int> elegidas{semilla};
    std::unordered_set<int> vistas{semilla};
    std::vector<int> frente{semilla};
    while (!frente.empty() && elegidas.size() < tope) {
        std::vector<int> siguiente;
        for (int v : frente)
            for (long long c : m_sesiones[static_cast<std::size_t>(v)].claves)
                for (int w : m_porClave[c]) {
                    const SesionCompletar& sw = m_sesiones[static_cast<std::size_t>(w)];
                    if (sw.movible && vistas.insert(w).second && Colocada(sw.s))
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
    return elegidas;
}

// The engine's evaluation of session s at ring position x against what
// stands, then PonerCadena there: true when the whole ring stands.
bool Completador::Cabe(int s, int x, const std::vector<Eleccion>* propias)
{
    // Where it stood, a session stays with the rooms it had when they are
    // still free; else the evaluation chooses.
    bool cabe = false;
    if (propias) {
        Devolver(*propias);
        cabe = CabeComoEstaba(m_anfitrion, m_busqueda, s, x);
        if (!cabe)
            SoltarAulas(*propias);
    }
    if (!cabe) {
        m_evaluacion = EvaluarPosicion(m_anfitrion, m_busqueda, s, x, m_niveles, m_choques);
        if (m_evaluacion != 0)
            return false;
    }
    int partes = 0;
    if (PonerCadena(s, x, &partes) < 0)
        return false;
    if (partes != 0 || !Colocada(s)) {
        QuitarCadena(s);
        return false;
    }
    return true;
}

// An unplaced session of an undetermined-teacher line takes the teacher of
// its line's placed sessions (as a twin lends it in the search), or a new
// one from its subjects-of-teachers row when none is placed.
void Completador::Prestar(int s)
{
    bool falta = false;
    RecorrerAnillo(s, [&](int, RegSesion& q) {
        if (!EsParteReal(q) || q.Prof != Indeterminado || EsIndiceReal(q.ProfAsignado))
            return true;
        for (int k : PartesDeLinea(q.Asig))
            if (VecSesion[k].Posicion >= 0 && EsIndiceReal(VecSesion[k].ProfAsignado)) {
                q.ProfAsignado = VecSesion[k].ProfAsignado;
                return true;
            }
        falta = true;
        return true;
    });
    if (falta)
        AsignarProfIndet(s, 0);
}

// When the evaluation chose the room of a pattern otherwise than the solver
// did, the session may still stand with the solver's rooms: the engine's
// clash test (and the subject's day rule) asked with those rooms. Only while
// no condition but those is kept, which the evaluation alone would test.
bool Completador::CabeConAulasDelSolver(int s, int x, int variable,
                                        const std::vector<std::pair<int, TramoPatron>>& patrones,
                                        CaDiCaL::Solver& sat)
{
    if (m_niveles.Ponder || m_niveles.Contig || m_niveles.Prefer || MinSesProfOpt)
        return false;
    bool alguna = false;
    for (const auto& [v, tramo] : patrones) {
        if (v != variable || tramo.aulas.empty())
            continue;
        for (std::size_t k = 0; k < tramo.aulas.size(); ++k)
            if (sat.val(tramo.primera + static_cast<int>(k)) > 0) {
                VecSesion[tramo.parte].AulaAsignada = tramo.aulas[k];
                alguna = true;
            }
    }
    if (!alguna || !CabeComoEstaba(m_anfitrion, m_busqueda, s, x))
        return false;
    int partes = 0;
    if (PonerCadena(s, x, &partes) >= 0 && partes == 0 && Colocada(s))
        return true;
    QuitarCadena(s);
    return false;
}

Salida Completador::Resolver(int semilla, const std::vector<int>& libres)
{
    const std::size_t n = libres.size();
    std::vector<int> partes(n), origen(n, -1);
    std::vector<std::vector<Eleccion>> elecciones(n);
    for (std::size_t i = 0; i < n; ++i) {
        const int s = m_sesiones[static_cast<std::size_t>(libres[i])].s;
        partes[i] = s;
        elecciones[i] = Elecciones(s);
        const int antes = QuitarCadena(s);
        if (libres[i] != semilla)
            origen[i] = antes;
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
    // evaluation accepts with the neighbourhood out, and what the session
    // occupies there.
    std::vector<std::vector<int>> posiciones(n);
    std::vector<std::vector<int>> variables(n);
    std::unordered_map<long long, std::vector<int>> celdas;
    std::vector<std::pair<int, TramoPatron>> patrones; // variable -> a pattern part's free rooms
    int nvars = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (libres[i] == semilla)
            Prestar(partes[i]);
        elecciones[i] = Elecciones(partes[i]);
        Candidatos(m_busqueda, partes[i], m_lista.data());
        std::vector<int> lista;
        for (int k = 0; m_lista[static_cast<std::size_t>(k)] != -1; ++k)
            lista.push_back(m_lista[static_cast<std::size_t>(k)]);
        if (origen[i] >= 0 && std::find(lista.begin(), lista.end(), origen[i]) == lista.end())
            lista.push_back(origen[i]);
        for (int x : lista) {
            if (Detener()) {
                SoltarAulas(elecciones[i]);
                deshacer();
                return Salida::Parada;
            }
            SoltarAulas(elecciones[i]);
            if (!Cabe(partes[i], x, x == origen[i] ? &elecciones[i] : nullptr))
                continue;
            for (long long c : CeldasOcupadas(partes[i]))
                celdas[c].push_back(nvars + 1);
            for (TramoPatron& t : TramosPatron(m_busqueda, partes[i]))
                patrones.push_back({nvars + 1, std::move(t)});
            QuitarCadena(partes[i]);
            posiciones[i].push_back(x);
            variables[i].push_back(++nvars);
        }
        SoltarAulas(elecciones[i]);
        if (posiciones[i].empty()) {
            deshacer();
            return Salida::Fallo;
        }
    }

    CaDiCaL::Solver sat;
    sat.set("quiet", 1);
    int auxiliares = nvars;
    for (std::size_t i = 0; i < n; ++i) {
        for (int v : variables[i])
            sat.add(v);
        sat.add(0);
        AlMasUno(sat, variables[i], auxiliares);
        // The fewest moves: a session tries first where it stood.
        for (std::size_t k = 0; k < posiciones[i].size(); ++k)
            sat.phase(posiciones[i][k] == origen[i] ? variables[i][k] : -variables[i][k]);
    }
    // A pattern part takes one of the pattern's rooms free at its cells; a
    // room at a cell holds one part at most, with the parts of its own.
    for (auto& [v, tramo] : patrones) {
        if (tramo.aulas.empty())
            continue;
        sat.add(-v);
        const int primera = auxiliares + 1;
        tramo.primera = primera;
        for (int a : tramo.aulas) {
            ++auxiliares;
            for (int x = tramo.desde; x < tramo.desde + tramo.largo && x < MaxCeldas; ++x)
                celdas[ClaveCelda(Clave(ClaseAula, a), x)].push_back(auxiliares);
            sat.add(auxiliares);
        }
        sat.add(0);
        for (int a = primera; a <= auxiliares; ++a) {
            sat.add(-a);
            sat.add(v);
            sat.add(0);
        }
    }
    for (auto& [clave, vars] : celdas) {
        std::sort(vars.begin(), vars.end());
        vars.erase(std::unique(vars.begin(), vars.end()), vars.end());
        AlMasUno(sat, vars, auxiliares);
    }
    Freno freno(m_anfitrion, m_busqueda, m_tope);
    sat.connect_terminator(&freno);

    // The sessions go in with those that stay where they were first; a
    // session the evaluation refuses where the solver put it (a room the
    // pattern chose otherwise, a rule between sessions of the neighbourhood)
    // makes a clause against that position beside the sessions put before it
    // that share something with it, and the solver is asked again.
    std::unordered_map<int, std::size_t> anilloLibre; // IdAnillo -> entry of libres
    for (std::size_t i = 0; i < n; ++i)
        anilloLibre[IdAnillo(partes[i])] = i;
    std::vector<std::size_t> orden(n);
    for (std::size_t i = 0; i < n; ++i)
        orden[i] = i;
    const double fin = m_anfitrion.TiempoTotal() + SegundosVecindario;
    for (int vuelta = 0; vuelta < VueltasSolver && m_anfitrion.TiempoTotal() < fin; ++vuelta) {
        if (!CarpetaProblemas.empty())
            EscribirProblema(sat, m_busqueda.Completado.vecindarios, vuelta);
        const int r = sat.solve();
        if (r != 10) {
            deshacer();
            return r == 20 ? Salida::Fallo : Salida::Parada;
        }
        std::vector<int> elegida(n, -1);
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t k = 0; k < posiciones[i].size(); ++k)
                if (sat.val(variables[i][k]) > 0)
                    elegida[i] = static_cast<int>(k);
        std::stable_sort(orden.begin(), orden.end(), [&](std::size_t a, std::size_t b) {
            return (posiciones[a][static_cast<std::size_t>(elegida[a])] == origen[a])
                   > (posiciones[b][static_cast<std::size_t>(elegida[b])] == origen[b]);
        });
        std::vector<std::size_t> puestas;
        bool todas = true;
        for (std::size_t i : orden) {
            const int x = posiciones[i][static_cast<std::size_t>(elegida[i])];
            SoltarAulas(elecciones[i]);
            if (Cabe(partes[i], x, x == origen[i] ? &elecciones[i] : nullptr)
                || CabeConAulasDelSolver(partes[i], x,
                                         variables[i][static_cast<std::size_t>(elegida[i])],
                                         patrones, sat)) {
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
                                    && posiciones[j][b] / dia == x / dia) {
                                    sat.add(-variables[i][a]);
                                    sat.add(-variables[j][b]);
                                    sat.add(0);
                                }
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
            for (int l : clausula)
                sat.add(l);
            sat.add(0);
            break;
        }
        if (todas) {
            ++m_busqueda.Completado.colocadas;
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
    deshacer();
    return Salida::Fallo;
}

// With every session that may move taken out, a session that the evaluation
// refuses at each of its candidates cannot stand anywhere: proved, given
// what is fixed and the rules. The timetable is put back afterwards.
void Completador::ProbarImposibles(std::vector<int>& semillas)
{
    std::vector<std::pair<int, int>> sacadas;
    std::vector<std::vector<Eleccion>> elecciones;
    for (const SesionCompletar& sesion : m_sesiones)
        if (sesion.movible && Colocada(sesion.s)) {
            elecciones.push_back(Elecciones(sesion.s));
            sacadas.emplace_back(sesion.s, QuitarCadena(sesion.s));
        }
    std::vector<int> quedan;
    for (int u : semillas) {
        const int s = m_sesiones[static_cast<std::size_t>(u)].s;
        if (Detener()) {
            quedan.push_back(u);
            continue;
        }
        const std::vector<Eleccion> propias = Elecciones(s);
        Prestar(s);
        const std::vector<Eleccion> antes = Elecciones(s);
        Candidatos(m_busqueda, s, m_lista.data());
        bool cabe = false;
        for (int k = 0; m_lista[static_cast<std::size_t>(k)] != -1 && !cabe; ++k) {
            SoltarAulas(antes);
            if (Cabe(s, m_lista[static_cast<std::size_t>(k)])) {
                cabe = true;
                QuitarCadena(s);
            }
        }
        Devolver(propias);
        if (cabe || Detener()) {
            quedan.push_back(u);
            continue;
        }
        m_busqueda.Completado.imposibles.push_back(s);
        if (m_busqueda.Completado.motivo.empty())
            m_busqueda.Completado.motivo = Motivo(s);
    }
    for (std::size_t k = 0; k < sacadas.size(); ++k) {
        Devolver(elecciones[k]);
        PonerCadena(sacadas[k].first, sacadas[k].second);
    }
    semillas = quedan;
}

// Says why session s cannot stand: the group, teacher or room of one of its
// parts that has no run of free, permitted cells as long as the part on any
// day once the sessions that may move are out (the fixed ones and the
// prohibited cells fill its week); the session alone when no single one does.
std::string Completador::Motivo(int s)
{
    char texto[32];
    TextoSesion(s, texto);
    const std::string sesion = QuitarBlancosDcha(texto);
    std::string causa;
    const int dia = std::max(CeldasDia(), 1);
    const int dias = std::clamp(NumDias, 0, MaxDias);
    RecorrerAnillo(s, [&](int, const RegSesion& q) {
        if (!EsParteReal(q))
            return true;
        const std::array<std::pair<RegEntidad*, int>, 3> entidades = {
            std::pair<RegEntidad*, int>{VecGrup, GrupoDeParte(q)},
            {VecProf, ProfDeParte(q)},
            {VecAula, AulaDeParte(q)}};
        const int caps[3] = {CapGrup, CapProf, CapAula};
        for (int t = 0; t < 3; ++t) {
            RegEntidad* e = EntidadEnUso(entidades[static_cast<std::size_t>(t)].first, caps[t],
                                         entidades[static_cast<std::size_t>(t)].second);
            if (!e)
                continue;
            char w[MaxCeldas + 1];
            std::fill(w, w + MaxCeldas, '.');
            w[MaxCeldas] = 0;
            CombinarPreferencias(w, e->Preferencias, 0);
            AplicarCondicionesPref(w, e->Condiciones, 0);
            bool hay = false;
            for (int d = 0; d < dias && !hay; ++d) {
                int seguidas = 0;
                for (int c = d * dia; c < (d + 1) * dia && !hay; ++c) {
                    const bool libre =
                        e->Celdas[c] < 0 && w[c] != 'z' && (w[c] != 'x' || !NivProhib);
                    seguidas = libre ? seguidas + 1 : 0;
                    hay = seguidas >= q.Duracion;
                }
            }
            if (!hay) {
                char abrev[sizeof e->ABREV + 1] = {};
                std::memcpy(abrev, e->ABREV, sizeof e->ABREV);
                causa = QuitarBlancosDcha(abrev);
                return false;
            }
        }
        return true;
    });
    if (causa.empty())
        return TextoFormateado("SCompletarImposible",
                               "La sesión %s no cabe en ninguna posición con las sesiones fijas.",
                               sesion.c_str());
    return TextoFormateado("SCompletarImposibleCausa",
                           "La sesión %s no cabe: %s no tiene horas libres para ella.",
                           sesion.c_str(), causa.c_str());
}

void Completador::Ejecutar()
{
    ResultadoCompletar& resultado = m_busqueda.Completado;
    const double inicio = m_anfitrion.TiempoTotal();
    m_tope = SegundosCompletar > 0 ? inicio + SegundosCompletar : 0;

    std::vector<int> semillas;
    for (std::size_t k = 0; k < m_sesiones.size(); ++k)
        if (!Colocada(m_sesiones[k].s))
            semillas.push_back(static_cast<int>(k));
    if (semillas.empty())
        return;
    resultado.hecha = true;
    m_anfitrion.BotonesEnMarcha(true);
    const std::string rotulo = Traducir("SCompletando", "Completando con búsqueda exacta...");
    m_anfitrion.Mostrar(Rotulo::TextoGen, rotulo);
    m_anfitrion.Usuario().Estado(rotulo);
    ProbarImposibles(semillas);

    const int total = static_cast<int>(semillas.size());
    // Each session grows its neighbourhood until it is placed; the last
    // size takes every session that may move.
    static constexpr std::size_t Topes[] = {60, 200, 600, 1500};
    std::vector<int> pendientes = semillas;
    for (const std::size_t tope : Topes) {
        std::vector<int> siguen;
        for (int u : pendientes) {
            if (Detener()) {
                siguen.push_back(u);
                continue;
            }
            m_anfitrion.Usuario().Progreso(resultado.colocadas, total);
            ++resultado.vecindarios;
            if (Resolver(u, Vecindario(u, tope)) != Salida::Colocadas)
                siguen.push_back(u);
            m_anfitrion.Mostrar(Rotulo::SinColSes, std::to_string(ContarNoColocadas()));
        }
        pendientes = siguen;
        if (pendientes.empty() || Detener())
            break;
    }
    // Moves counted once per session: one moved back where it stood in a
    // later neighbourhood is no move.
    resultado.movidas = 0;
    for (const auto& [s, posicion] : m_origen)
        if (!Colocada(s) || PosicionAnillo(s) != posicion)
            ++resultado.movidas;
}

} // namespace

NivelesBusqueda NivelesCompletar()
{
    return {NivPonderIni, NivAlterIni, NivContigIni, NivPreferIni};
}

void CompletarHorario(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda)
{
    busqueda.Completado = ResultadoCompletar{};
    if (busqueda.ParadaUsuario)
        return;
    const int avanzada = GenAvanzada;
    const int modoPoner = busqueda.ModoPoner;
    GenAvanzada = 0;
    busqueda.ModoPoner = 1;
    busqueda.EstadoParada = Parada::EnMarcha;
    CompletarDescartada(busqueda);
    Completador(anfitrion, busqueda).Ejecutar();
    GenAvanzada = avanzada;
    busqueda.ModoPoner = modoPoner;
}

void EscribirProblemasCompletar(const std::string& carpeta)
{
    CarpetaProblemas = carpeta;
}

int ComprobarColocadas(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda,
                       std::vector<int>* rehusadas)
{
    const int modoPoner = busqueda.ModoPoner;
    busqueda.ModoPoner = 1;
    CompletarDescartada(busqueda);
    std::unordered_set<int> vistas;
    int refusadas = 0;
    const int ultima = std::min(UltimaSesion, CapSesion - 1);
    for (int k = ultima; k >= 0; --k) {
        if (!EsParteReal(VecSesion[k]) || !vistas.insert(IdAnillo(k)).second || !Colocada(k))
            continue;
        const std::vector<Eleccion> elecciones = Elecciones(k);
        const int p = QuitarCadena(k);
        const bool cabe = CabeComoEstaba(anfitrion, busqueda, k, p);
        Devolver(elecciones);
        PonerCadena(k, p);
        if (!cabe) {
            ++refusadas;
            if (rehusadas)
                rehusadas->push_back(k);
        }
    }
    busqueda.ModoPoner = modoPoner;
    return refusadas;
}
