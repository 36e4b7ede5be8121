#include "engine/Completar.h"

#include "engine/Anillos.h"
#include "engine/ClausulasCompletar.h"
#include "engine/Avisos.h"
#include "engine/Bucles.h"
#include "engine/Choques.h"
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

using namespace detalle_completar;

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

// Whether part q takes its room from its line's pattern: a real part of an
// undetermined room that was not given one of its own.
bool ParteDePatron(const RegSesion& q)
{
    return EsParteReal(q) && q.Aula == Indeterminado && !EsIndiceReal(q.AulaReasig);
}

// The records of the group, teacher and own room of part q, null where it
// has none.
std::array<RegEntidad*, 3> EntidadesDeParte(const RegSesion& q)
{
    return {EntidadEnUso(VecGrup, CapGrup, GrupoDeParte(q)),
            EntidadEnUso(VecProf, CapProf, ProfDeParte(q)),
            EntidadEnUso(VecAula, CapAula, AulaDeParte(q))};
}

// The parts of a session that take one room of a pattern, as they stand:
// the engine chooses the room for the first of them its evaluation walks
// and gives it to every part of the ring with the same teacher
// (ElegirAula), so those parts are one choice, read from the rooms the
// evaluation gave them. Their cells, the rooms of the pattern free at all
// of them that the rooms' preferences admit, and the room the evaluation
// gave.
struct TramoPatron
{
    std::vector<int> partes;
    std::vector<int> celdas;
    std::vector<int> aulas;
    int aula = Ninguno;
    int primera = 0; // the solver's variable of the first room
};

// Whether room a is free at every cell of celdas (held by no placed session
// but of s's ring) and its preferences admit a pattern's part there at the
// completion's levels.
bool AulaLibreEn(int a, const std::vector<int>& celdas, int s)
{
    const RegEntidad* e = EntidadEnUso(VecAula, CapAula, a);
    const unsigned char tope = NivelesCompletar().Prefer != 0 ? 'o' : 'p';
    bool libre = e != nullptr;
    for (std::size_t c = 0; libre && c < celdas.size(); ++c) {
        const int x = celdas[c];
        libre = (e->Celdas[x] < 0 || VecSesion[e->Celdas[x]].Posicion < 0
                 || MismoAnillo(e->Celdas[x], s))
                && static_cast<unsigned char>(e->Preferencias[x]) <= tope;
    }
    return libre;
}

// Whether room a at a cell of celdas is among tomadas (room, cell).
bool Tomada(const std::vector<std::pair<int, int>>& tomadas, int a, const std::vector<int>& celdas)
{
    for (const auto& [aula, celda] : tomadas)
        if (aula == a && std::find(celdas.begin(), celdas.end(), celda) != celdas.end())
            return true;
    return false;
}

// PonerCadena of session s at ring position x: true when the whole ring
// stands, else nothing of it.
bool PonerEntera(int s, int x)
{
    int partes = 0;
    if (PonerCadena(s, x, &partes) < 0)
        return false;
    if (partes != 0 || !Colocada(s)) {
        QuitarCadena(s);
        return false;
    }
    return true;
}

// Whether the completion may place a session with rooms of its own choice
// asked of the engine's clash test (and the subject's day rule), instead
// of the evaluation's: only while no condition but those is kept, which
// the evaluation alone would test.
bool AulasPropiasAdmitidas()
{
    const NivelesBusqueda niveles = NivelesCompletar();
    return !niveles.Ponder && !niveles.Contig && !niveles.Prefer && !MinSesProfOpt;
}

// Gives room aula to the parts of a group and notes it taken at their
// cells; false when aula is no room.
bool DarAula(int aula, const std::vector<int>& partes, const std::vector<int>& celdas,
             std::vector<std::pair<int, int>>& tomadas)
{
    if (!EsIndiceReal(aula))
        return false;
    for (int j : partes)
        VecSesion[j].AulaAsignada = aula;
    for (int c : celdas)
        tomadas.emplace_back(aula, c);
    return true;
}

std::vector<TramoPatron> TramosPatron(EstadoBusqueda& busqueda, int s)
{
    std::vector<TramoPatron> tramos;
    std::vector<int> profes; // the teacher of each entry of tramos, or Ninguno
    RecorrerAnillo(s, [&](int j, const RegSesion& q) {
        if (!ParteDePatron(q) || q.Posicion < 0)
            return true;
        const int prof = detalle_choques::ProfDeAula(q);
        std::size_t k = 0;
        while (k < tramos.size()
               && !(EsIndiceReal(prof) && profes[k] == prof && tramos[k].aula == q.AulaAsignada))
            ++k;
        if (k == tramos.size()) {
            tramos.emplace_back();
            tramos.back().aula = q.AulaAsignada;
            profes.push_back(prof);
        }
        TramoPatron& t = tramos[k];
        t.partes.push_back(j);
        for (int x = q.Posicion; x < q.Posicion + q.Duracion && x < MaxCeldas; ++x)
            t.celdas.push_back(x);
        return true;
    });
    // A room too small for the pupils of the group's teacher is none of its
    // rooms, as for the evaluation's choice.
    detalle_choques::ContarPupilos(busqueda, s);
    for (TramoPatron& t : tramos) {
        std::sort(t.celdas.begin(), t.celdas.end());
        t.celdas.erase(std::unique(t.celdas.begin(), t.celdas.end()), t.celdas.end());
        const RegSesion& q = VecSesion[t.partes.front()];
        for (int a : detalle_choques::AulasDelPatron(busqueda.Choques, q.Asig))
            if (AulaLibreEn(a, t.celdas, s) && detalle_choques::CabenPupilos(busqueda, q, a))
                t.aulas.push_back(a);
    }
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

// Whether every room of a pattern that session s's parts hold has places
// for the pupils of the part's teacher, as the evaluation's room choice
// requires: the clash test, asked with the rooms set, does not look.
bool CabenPupilos(EstadoBusqueda& busqueda, int s)
{
    detalle_choques::ContarPupilos(busqueda, s);
    bool caben = true;
    RecorrerAnillo(s, [&](int, const RegSesion& q) {
        caben = !ParteDePatron(q) || !EsIndiceReal(q.AulaAsignada)
                || detalle_choques::CabenPupilos(busqueda, q, q.AulaAsignada);
        return caben;
    });
    return caben;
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

// The abbreviation of a group, teacher or room, without trailing blanks.
std::string Abreviatura(const RegEntidad& e)
{
    char abrev[sizeof e.ABREV + 1] = {};
    std::memcpy(abrev, e.ABREV, sizeof e.ABREV);
    return QuitarBlancosDcha(abrev);
}

// The end message for a session that cannot stand: with the group, teacher
// or room that leaves it no room when one is known.
std::string TextoImposible(const std::string& sesion, const std::string& causa)
{
    if (causa.empty())
        return TextoFormateado("SCompletarImposible",
                               "La sesión %s no cabe en ninguna posición con las sesiones fijas.",
                               sesion.c_str());
    return TextoFormateado("SCompletarImposibleCausa",
                           "La sesión %s no cabe: %s no tiene horas libres para ella.",
                           sesion.c_str(), causa.c_str());
}

enum class Salida { Colocadas, Fallo, Parada };

// No key: every guard.
inline constexpr long long Ninguna = std::numeric_limits<long long>::min();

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

// The solver's solutions tried in one neighbourhood before a larger one is
// taken: each refusal teaches it one clause.
inline constexpr int VueltasSolver = 200;
// Nor more seconds than these: a neighbourhood drawn anew may do better.
// (With 5, on the converted real schools the solver spent most of the
// minute on neighbourhoods it did not answer; those of the bench's L and
// XL schools do not reach 2.)
inline constexpr double SegundosVecindario = 2;
// A pattern of more rooms than these is left to the evaluation: a variable
// a room and a cell would make the problem too large to build.
inline constexpr std::size_t MaxAulasPatron = 16;
// The sessions outside its neighbourhoods found in the way that a session
// still to place takes into its next ones, at most.
inline constexpr std::size_t MaxEstorbos = 30;
// A window of days is drawn only where its days hold no more sessions than
// these a day: on a school whose days hold more (the bench's XL, some 700
// a day), its windows were large neighbourhoods mostly without a solution
// or stopped by their time, and the neighbourhoods grow by keys alone.
inline constexpr std::size_t MaxSesionesDia = 400;
// The sessions of a neighbourhood for fewer gaps, at most. (With 200 the
// step took 24 s more on the converted SPAIN_20-21 and 63 s more on
// ConcordiaY2016T1b, mostly on neighbourhoods whose gaps could not fall;
// with 60, 3.3 and 1.4 s, for most of the gain.)
inline constexpr std::size_t MaxHuecos = 60;

// The sessions in the way (EstorbosEnCadena) a window of days takes too.
inline constexpr std::size_t EstorbosVentana = 100;

// How a neighbourhood is drawn: the sessions of a few whole days (Dias,
// the number of days) or grown by the keys from the session to place
// (Claves, the number of sessions).
struct Tope
{
    enum Clase { Dias, Claves } clase;
    std::size_t tamano;
};

class Completador
{
public:
    Completador(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda)
        : m_anfitrion(anfitrion), m_busqueda(busqueda), m_niveles(NivelesCompletar())
    {
        Indexar();
    }

    void Ejecutar();
    void DevolverMovidas();
    void MenosHuecos();
    // Where each session stood when the completion began (the timetable as
    // it found it, unless told otherwise here).
    void Empezar(const std::unordered_map<int, int>& inicio) { m_origen = inicio; }

private:
    void Indexar();
    bool Detener() const;
    std::vector<int> Vecindario(int semilla, std::size_t tope);
    std::vector<int> VentanaDias(int semilla, int dias);
    std::vector<std::vector<int>> EstorbosPorPosicion(int u);
    std::vector<int> EstorbosEnCadena(int semilla, std::size_t tope);
    Salida Resolver(const std::vector<int>& libres);
    bool Cabe(int s, int x, const std::vector<Eleccion>* propias = nullptr,
              bool aulasLibres = true);
    bool CabeConAulaLibre(int s, int x);
    bool CabeConAulasPuestas(int s, int x);
    bool CabeConAulasLibres(int s, int x, int variable,
                            const std::vector<std::pair<int, TramoPatron>>& patrones,
                            CaDiCaL::Solver& sat);
    void ProbarImposibles(std::vector<int>& semillas);
    std::string Motivo(int s);
    void AnotarEstorbos(int s, int x, const std::unordered_map<int, std::size_t>& dentro);
    void Probado(const std::vector<int>& libres, const std::vector<int>& origen,
                 const std::function<bool(long long)>& fallida,
                 const std::function<bool(long long)>& causa);
    void Prestar(int s);
    int Inicio(int s, const std::vector<int>& posiciones) const;
    int Movida(int k) const;
    std::vector<int> MovidasDelDia(int dia);
    bool Mejorar(const std::vector<int>& sesiones);
    std::vector<int> MovidasDelProfesor(int t);

    AnfitrionGeneracion& m_anfitrion;
    EstadoBusqueda& m_busqueda;
    NivelesBusqueda m_niveles;
    double m_tope = 0;
    std::vector<SesionCompletar> m_sesiones;
    std::unordered_map<int, int> m_indice; // highest part -> entry of m_sesiones
    std::unordered_map<long long, std::vector<int>> m_porClave;
    std::unordered_map<int, int> m_origen; // highest part -> ring position at the start
    std::unordered_set<int> m_porColocar;  // entries of m_sesiones still to place
    std::unordered_map<int, int> m_porAnillo; // IdAnillo -> entry of m_sesiones
    // For each session still to place, the sessions outside a
    // neighbourhood of it where it found no position that kept it from
    // its candidates.
    std::unordered_map<int, std::vector<int>> m_estorbos;
    int m_semilla = -1;                    // the session whose neighbourhood is being solved
    bool m_cerrado = false;                // of the last Vecindario
    std::array<int, MaxCeldas + 1> m_lista{};
    int m_choques[CapListaChoques]{};
    int m_evaluacion = 0; // the answer of the last evaluation Cabe asked
    int m_agotados = 0;   // neighbourhoods of the current size stopped by their time
    // What the neighbourhoods are solved for: to place sessions, then to put
    // moved ones back (DevolverMovidas), then for fewer gaps (MenosHuecos).
    enum class Paso { Colocar, Devolver, Huecos } m_paso = Paso::Colocar;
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
        m_porAnillo[id] = n;
        if (Colocada(k))
            m_origen[k] = PosicionAnillo(k);
        m_sesiones.push_back(std::move(sesion));
    }
}

// The session s and the placed sessions that may move around it: those that
// share a group, teacher, room or line with it, then those that share one
// with these, and so on, each round in a random order, up to tope sessions.
// Notes in m_cerrado whether no session was left out for the size, and none
// has a part of a room pattern or of an undetermined teacher: then no
// session outside has any bearing on those inside.
std::vector<int> Completador::Vecindario(int semilla, std::size_t tope)
{
    std::vector<int> elegidas{semilla};
    std::unordered_set<int> vistas{semilla};
    std::vector<int> frente{semilla};
    bool cortado = false;
    for (int w : EstorbosEnCadena(semilla, tope / 2))
        if (vistas.insert(w).second) {
            elegidas.push_back(w);
            frente.push_back(w);
        }
    while (!frente.empty()) {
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
            if (elegidas.size() >= tope) {
                cortado = true;
                break;
            }
            elegidas.push_back(w);
            frente.push_back(w);
        }
    }
    m_cerrado = !cortado;
    // The sessions outside that kept this one from every candidate in an
    // earlier neighbourhood: a room of a pattern is not one of the keys
    // above, so they may share none with it; inside, the solver may move
    // them.
    for (int w : m_estorbos[semilla])
        if (m_sesiones[static_cast<std::size_t>(w)].movible
            && Colocada(m_sesiones[static_cast<std::size_t>(w)].s) && vistas.insert(w).second)
            elegidas.push_back(w);
    for (int v : elegidas)
        RecorrerAnillo(m_sesiones[static_cast<std::size_t>(v)].s, [&](int, const RegSesion& q) {
            if (EsParteReal(q) && (q.Aula == Indeterminado || q.Prof == Indeterminado))
                m_cerrado = false;
            return m_cerrado;
        });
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
                     e && posible && c < desde + q.Duracion && c < MaxCeldas; ++c) {
                    const int l = e->Celdas[c];
                    if (l < 0 || VecSesion[l].Posicion < 0 || MismoAnillo(l, s))
                        continue;
                    const auto it = m_porAnillo.find(IdAnillo(l));
                    posible = it != m_porAnillo.end()
                              && m_sesiones[static_cast<std::size_t>(it->second)].movible;
                    if (posible)
                        estorbos.push_back(it->second);
                }
            }
            return posible;
        });
        if (!posible)
            continue;
        std::sort(estorbos.begin(), estorbos.end());
        estorbos.erase(std::unique(estorbos.begin(), estorbos.end()), estorbos.end());
        porPosicion.push_back(std::move(estorbos));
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
    auto nuevas = [&](const std::vector<int>& estorbos) {
        std::size_t k = 0;
        for (int w : estorbos)
            k += !vistas.count(w);
        return k;
    };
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

// The engine's evaluation of session s at ring position x against what
// stands, then PonerCadena there: true when the whole ring stands.
bool Completador::Cabe(int s, int x, const std::vector<Eleccion>* propias, bool aulasLibres)
{
    // Where it stood, a session stays with the rooms it had when they are
    // still free; else the evaluation chooses, and with aulasLibres, when
    // it refuses, a room free at all the parts that take it may do. A
    // refusal without an evaluation names no session in the way.
    m_evaluacion = PosicionImposible;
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
            return aulasLibres && CabeConAulaLibre(s, x);
    }
    return PonerEntera(s, x);
}

// When the evaluation refused session s at ring position x, the room it
// chose for a pattern at the part it walks first may be taken at another
// part that it gives the same room (those of the same teacher): the session
// may still stand with, for each such group of parts, the first room of the
// pattern free at all their cells with places for the teacher's pupils,
// asked of the engine's clash test.
bool Completador::CabeConAulaLibre(int s, int x)
{
    if (!AulasPropiasAdmitidas())
        return false;
    struct Grupo
    {
        int prof, linea;
        std::vector<int> partes, celdas;
    };
    std::vector<Grupo> grupos;
    bool dentro = true;
    const int unidad = UnidadCeldas();
    RecorrerAnillo(s, [&](int j, const RegSesion& q) {
        if (!ParteDePatron(q))
            return true;
        const int prof = detalle_choques::ProfDeAula(q);
        auto g = std::find_if(grupos.begin(), grupos.end(),
                              [&](const Grupo& o) { return EsIndiceReal(prof) && o.prof == prof; });
        if (g == grupos.end())
            g = grupos.insert(grupos.end(), Grupo{prof, q.Asig, {}, {}});
        g->partes.push_back(j);
        const int desde = x + (q.Desplazamiento + q.NumParte) * unidad;
        for (int c = desde; c < desde + q.Duracion; ++c) {
            dentro = dentro && c >= 0 && c < MaxCeldas;
            g->celdas.push_back(c);
        }
        return dentro;
    });
    if (grupos.empty() || !dentro)
        return false;
    std::vector<std::pair<int, int>> tomadas; // (room, cell) given to a group before
    detalle_choques::ContarPupilos(m_busqueda, s);
    for (const Grupo& g : grupos) {
        int aula = Ninguno;
        for (int a : detalle_choques::AulasDelPatron(m_busqueda.Choques, g.linea))
            if (AulaLibreEn(a, g.celdas, s) && !Tomada(tomadas, a, g.celdas)
                && detalle_choques::CabenPupilos(m_busqueda, VecSesion[g.partes.front()], a)) {
                aula = a;
                break;
            }
        if (!DarAula(aula, g.partes, g.celdas, tomadas))
            return false;
    }
    return CabeConAulasPuestas(s, x);
}

// The session s at ring position x with the rooms its parts hold: the
// engine's clash test and the subject's day rule, and the preferences of
// its group, teacher and room as the evaluation asks them (no prohibited
// cell), then PonerCadena.
bool Completador::CabeConAulasPuestas(int s, int x)
{
    if (!CabeComoEstaba(m_anfitrion, m_busqueda, s, x))
        return false;
    bool admitida = true;
    RecorrerAnillo(s, [&](int, const RegSesion& q) {
        admitida = !EsParteReal(q) || CumplePreferencias(q, x, m_niveles.Prefer);
        return admitida;
    });
    return admitida && PonerEntera(s, x);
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

// When the evaluation refused the session where the solver put it (its
// room for a pattern is taken at another part of the same teacher, or is
// one the solver gave another session), it may still stand with rooms free
// at all the cells of each group of parts that take one room: the engine's
// clash test (and the subject's day rule) asked with those rooms. The
// groups the solver gave a room take it first (the position is refused
// when one is taken already at one of the cells, as the evaluation never
// gives one room twice); then each group without one takes the room the
// evaluation gave it in the domain when it is among its free rooms and
// still free, else the first of its free rooms that still is. Only while
// no condition but those is kept, which the evaluation alone would test.
bool Completador::CabeConAulasLibres(int s, int x, int variable,
                                     const std::vector<std::pair<int, TramoPatron>>& patrones,
                                     CaDiCaL::Solver& sat)
{
    if (!AulasPropiasAdmitidas())
        return false;
    std::vector<std::pair<int, int>> tomadas; // (room, cell) given to a group before
    auto libre = [&](int a, const TramoPatron& tramo) {
        return AulaLibreEn(a, tramo.celdas, s) && !Tomada(tomadas, a, tramo.celdas);
    };
    // The groups the solver gave a room first: a group of the session the
    // solver was not told of must not take one of them at the same cells.
    std::vector<const TramoPatron*> grupos;
    for (const auto& [v, tramo] : patrones)
        if (v == variable)
            grupos.push_back(&tramo);
    std::stable_partition(grupos.begin(), grupos.end(),
                          [](const TramoPatron* t) { return t->primera != 0; });
    bool alguna = false;
    for (const TramoPatron* grupo : grupos) {
        const TramoPatron& tramo = *grupo;
        int aula = Ninguno;
        if (tramo.primera != 0) {
            for (std::size_t k = 0; k < tramo.aulas.size(); ++k)
                if (sat.val(tramo.primera + static_cast<int>(k)) > 0)
                    aula = tramo.aulas[k];
            if (Tomada(tomadas, aula, tramo.celdas))
                return false;
        } else if (std::find(tramo.aulas.begin(), tramo.aulas.end(), tramo.aula)
                       != tramo.aulas.end()
                   && libre(tramo.aula, tramo)) {
            aula = tramo.aula;
        } else {
            for (int a : tramo.aulas)
                if (libre(a, tramo)) {
                    aula = a;
                    break;
                }
        }
        if (!DarAula(aula, tramo.partes, tramo.celdas, tomadas))
            return false;
        alguna = true;
    }
    return alguna && CabeConAulasPuestas(s, x);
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

// Notes, for the session whose neighbourhood is solved, the sessions outside
// the neighbourhood (dentro) that may move and keep session s from ring
// position x: those the last evaluation found in the way, or, when it named
// none, those holding at their cells the rooms of s's patterns of at most
// MaxAulasPatron rooms (for a pattern with no room left the evaluation
// answers the position impossible and names no session). Its next
// neighbourhoods take them.
void Completador::AnotarEstorbos(int s, int x, const std::unordered_map<int, std::size_t>& dentro)
{
    if (m_evaluacion <= 0 || m_semilla < 0)
        return;
    std::vector<int>& estorbos = m_estorbos[m_semilla];
    auto anotar = [&](int l) {
        if (l < 0 || VecSesion[l].Posicion < 0 || estorbos.size() >= MaxEstorbos
            || dentro.count(IdAnillo(l)))
            return false;
        const auto it = m_porAnillo.find(IdAnillo(l));
        if (it == m_porAnillo.end() || !m_sesiones[static_cast<std::size_t>(it->second)].movible
            || std::find(estorbos.begin(), estorbos.end(), it->second) != estorbos.end())
            return false;
        estorbos.push_back(it->second);
        return true;
    };
    bool nombrada = false;
    for (int k = 0; m_evaluacion < PosicionImposible && k < CapListaChoques && m_choques[k] >= 0;
         ++k) {
        anotar(m_choques[k]);
        nombrada = true;
    }
    if (nombrada)
        return;
    RecorrerAnillo(s, [&](int, const RegSesion& q) {
        if (!ParteDePatron(q))
            return true;
        const auto& aulas = detalle_choques::AulasDelPatron(m_busqueda.Choques, q.Asig);
        if (aulas.size() > MaxAulasPatron)
            return true;
        const int desde = x + (q.Desplazamiento + q.NumParte) * UnidadCeldas();
        for (int a : aulas)
            if (const RegEntidad* e = EntidadEnUso(VecAula, CapAula, a))
                for (int c = std::max(desde, 0); c < desde + q.Duracion && c < MaxCeldas; ++c)
                    anotar(e->Celdas[c]);
        return true;
    });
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
        for (const RegEntidad* e : EntidadesDeParte(q)) {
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
                causa = Abreviatura(*e);
                return false;
            }
        }
        return true;
    });
    return TextoImposible(sesion, causa);
}

// A closed neighbourhood without a solution: the first session still to
// place whose guard the answer needed (fallida) cannot stand with the
// others; named with the first of its group, teacher and room that esCausa
// answers for.
void Completador::Probado(const std::vector<int>& libres, const std::vector<int>& origen,
                          const std::function<bool(long long)>& fallida,
                          const std::function<bool(long long)>& esCausa)
{
    for (std::size_t i = 0; i < libres.size(); ++i) {
        if (origen[i] >= 0 || !fallida(-1 - static_cast<long long>(i)))
            continue;
        const SesionCompletar& sesion = m_sesiones[static_cast<std::size_t>(libres[i])];
        std::string causa;
        for (long long c : sesion.claves) {
            const int clase = static_cast<int>(c >> 32);
            RegEntidad* const vectores[] = {VecGrup, VecProf, VecAula};
            const int caps[] = {CapGrup, CapProf, CapAula};
            if (clase > ClaseAula || !esCausa(c))
                continue;
            if (const RegEntidad* e =
                    EntidadEnUso(vectores[clase], caps[clase],
                                 static_cast<int>(static_cast<std::uint32_t>(c)))) {
                causa = Abreviatura(*e);
                break;
            }
        }
        char texto[32];
        TextoSesion(sesion.s, texto);
        m_busqueda.Completado.imposibles.push_back(sesion.s);
        if (m_busqueda.Completado.motivo.empty())
            m_busqueda.Completado.motivo = TextoImposible(QuitarBlancosDcha(texto), causa);
        m_porColocar.erase(libres[i]);
        return;
    }
}

// The ring position where session s stood when the completion began, when
// it is one of posiciones; -1 otherwise.
int Completador::Inicio(int s, const std::vector<int>& posiciones) const
{
    const auto it = m_origen.find(s);
    if (it == m_origen.end()
        || std::find(posiciones.begin(), posiciones.end(), it->second) == posiciones.end())
        return -1;
    return it->second;
}

// Where entry k of m_sesiones stood when the completion began, when it may
// move and now stands placed elsewhere; -1 otherwise.
int Completador::Movida(int k) const
{
    const SesionCompletar& sesion = m_sesiones[static_cast<std::size_t>(k)];
    const auto it = m_origen.find(sesion.s);
    if (!sesion.movible || it == m_origen.end() || !Colocada(sesion.s)
        || PosicionAnillo(sesion.s) == it->second)
        return -1;
    return it->second;
}

// The placed sessions that may move and stand away from where they stood
// when the completion began, now or then on day dia.
std::vector<int> Completador::MovidasDelDia(int dia)
{
    const int celdas = std::max(CeldasDia(), 1);
    std::vector<int> movidas;
    for (int k = 0; k < static_cast<int>(m_sesiones.size()); ++k) {
        const int antes = Movida(k);
        if (antes >= 0
            && (PosicionAnillo(m_sesiones[static_cast<std::size_t>(k)].s) / celdas == dia
                || antes / celdas == dia))
            movidas.push_back(k);
    }
    return movidas;
}

// Solves the neighbourhood of a last step (no session to place in it, no
// proof drawn): whether its answer went in.
bool Completador::Mejorar(const std::vector<int>& sesiones)
{
    m_semilla = -1;
    m_cerrado = false;
    ++m_busqueda.Completado.vecindarios;
    return Resolver(sesiones) == Salida::Colocadas;
}

// Once no session is left to place, the fewest moves: the sessions moved on
// each day (now or then) are one neighbourhood, solved with fewer of them away
// from where they stood than before, until the solver finds no such
// answer; the week is gone through again while a day gains. Sessions that
// stand where they stood are not moved, and no cell marked 'p' is taken
// that was not held before, so the moves only fall. Each neighbourhood put
// in is whole and valid: a stop keeps what stands.
void Completador::DevolverMovidas()
{
    const int semana = std::clamp(NumDias, 1, MaxDias);
    m_paso = Paso::Devolver;
    for (bool mejora = true; mejora && !Detener();) {
        mejora = false;
        for (int d = 0; d < semana && !Detener(); ++d)
            for (;;) {
                const std::vector<int> movidas = MovidasDelDia(d);
                if (movidas.empty() || !Mejorar(movidas))
                    break;
                mejora = true;
            }
    }
    m_paso = Paso::Colocar;
}

// The placed sessions that may move and stand away from where they stood
// when the completion began, with a part of teacher t, and those that share
// a group, teacher or room with one of them, up to MaxHuecos.
std::vector<int> Completador::MovidasDelProfesor(int t)
{
    auto movida = [&](int k) { return Movida(k) >= 0; };
    std::vector<int> movidas;
    std::unordered_set<int> vistas;
    for (int k : m_porClave[Clave(ClaseProf, t)])
        if (movida(k) && vistas.insert(k).second)
            movidas.push_back(k);
    const std::size_t delProfesor = movidas.size();
    for (std::size_t j = 0; j < delProfesor && movidas.size() < MaxHuecos; ++j)
        for (long long c : m_sesiones[static_cast<std::size_t>(movidas[j])].claves)
            if (c >> 32 != ClaseLinea)
                for (int k : m_porClave[c])
                    if (movidas.size() < MaxHuecos && movida(k) && vistas.insert(k).second)
                        movidas.push_back(k);
    return movidas;
}

// Teacher t's gaps, as ContarHuecos counts them.
int HuecosProfesor(int t)
{
    int huecos = 0;
    ContarHuecos(VecProf, t, &huecos, nullptr, nullptr);
    return huecos;
}

// The teachers' gaps of the timetable.
int HuecosProfesores()
{
    int total = 0;
    for (int t = 0; t < NumProf; ++t)
        total += HuecosProfesor(t);
    return total;
}

// Then fewer teachers' gaps without more moves: for each teacher with gaps,
// most first, those sessions (MovidasDelProfesor) solved with no more of
// them away from where they stood and fewer gaps of the teachers they hold,
// again while it gains. Once through the teachers: a second time gained
// little for its time.
void Completador::MenosHuecos()
{
    m_paso = Paso::Huecos;
    std::vector<std::pair<int, int>> profesores; // (- gaps, teacher)
    for (int t = 0; t < NumProf; ++t)
        if (const int huecos = HuecosProfesor(t); huecos > 0)
            profesores.emplace_back(-huecos, t);
    std::sort(profesores.begin(), profesores.end());
    for (const auto& [menos, t] : profesores) {
        if (Detener())
            break;
        // Each answer put in must leave fewer gaps in all, as counted on
        // the timetable: that is what ends the loop.
        for (int antes = HuecosProfesores();;) {
            const std::vector<int> movidas = MovidasDelProfesor(t);
            if (movidas.empty() || !Mejorar(movidas))
                break;
            const int despues = HuecosProfesores();
            if (despues >= antes)
                break;
            antes = despues;
        }
    }
    m_paso = Paso::Colocar;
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
    // Each session grows its neighbourhood until it is placed. Many small
    // neighbourhoods first: each is drawn at random, and a small one is
    // built and solved in a fraction of a larger one's time. Then windows
    // of one, two and three days (VentanaDias), where the days are small
    // enough for them: on schools whose groups have no free hour, the
    // neighbourhoods by keys mostly have no solution, and a window that
    // holds the free cells of the session's groups has. With a time limit,
    // the sizes are taken again until it (the neighbourhoods are drawn anew
    // each time).
    static constexpr Tope Topes[] = {{Tope::Claves, 30},  {Tope::Claves, 100}, {Tope::Claves, 300},
                                     {Tope::Dias, 1},     {Tope::Dias, 2},     {Tope::Dias, 3},
                                     {Tope::Claves, 1000}};
    std::vector<int> pendientes = semillas;
    m_porColocar.insert(semillas.begin(), semillas.end());
    while (!pendientes.empty() && !Detener()) {
        for (const Tope& tope : Topes) {
            std::vector<int> siguen;
            m_agotados = 0;
            std::vector<int> sinProbar; // the sessions of this size left for the next round
            for (int u : pendientes) {
                // Placed in the neighbourhood of another, or proved impossible.
                if (!m_porColocar.count(u))
                    continue;
                if (Detener()) {
                    siguen.push_back(u);
                    continue;
                }
                // With a time limit, a neighbourhood stopped by its own
                // time ends the round: one of this size or larger would
                // often be stopped too, and the smaller ones drawn anew
                // place more in the same seconds. The sessions not tried
                // go first in the next round.
                if (m_tope > 0 && m_agotados > 0) {
                    sinProbar.push_back(u);
                    continue;
                }
                if (SoloVentanas && tope.clase != Tope::Dias) {
                    siguen.push_back(u);
                    continue;
                }
                m_anfitrion.Usuario().Progreso(resultado.colocadas, total);
                m_semilla = u;
                const std::vector<int> vecindario =
                    tope.clase == Tope::Dias ? VentanaDias(u, static_cast<int>(tope.tamano))
                                             : Vecindario(u, tope.tamano);
                if (vecindario.empty()) {
                    siguen.push_back(u);
                    continue;
                }
                ++resultado.vecindarios;
                if (Resolver(vecindario) != Salida::Colocadas)
                    siguen.push_back(u);
                m_anfitrion.Mostrar(Rotulo::SinColSes, std::to_string(ContarNoColocadas()));
            }
            sinProbar.insert(sinProbar.end(), siguen.begin(), siguen.end());
            pendientes = sinProbar;
            if (pendientes.empty() || Detener() || (m_tope > 0 && m_agotados > 0))
                break;
        }
        if (m_tope <= 0)
            break;
    }
    if (m_porColocar.empty() && !Detener()) {
        DevolverMovidas();
        MenosHuecos();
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

namespace {

// Runs hacer with the engine as the completion needs it: the advanced
// mode's weighing off, the placing mode's evaluation; as it was after.
void EnModoCompletar(EstadoBusqueda& busqueda, const std::function<void()>& hacer)
{
    const int avanzada = GenAvanzada;
    const int modoPoner = busqueda.ModoPoner;
    GenAvanzada = 0;
    busqueda.ModoPoner = 1;
    busqueda.EstadoParada = Parada::EnMarcha;
    CompletarDescartada(busqueda);
    hacer();
    GenAvanzada = avanzada;
    busqueda.ModoPoner = modoPoner;
}

} // namespace

void CompletarHorario(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda)
{
    busqueda.Completado = ResultadoCompletar{};
    if (busqueda.ParadaUsuario)
        return;
    EnModoCompletar(busqueda, [&]() { Completador(anfitrion, busqueda).Ejecutar(); });
}

void MejorarCompletado(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda,
                       const std::unordered_map<int, int>& inicio)
{
    EnModoCompletar(busqueda, [&]() {
        Completador completador(anfitrion, busqueda);
        completador.Empezar(inicio);
        completador.DevolverMovidas();
        completador.MenosHuecos();
    });
}

void EscribirProblemasCompletar(const std::string& carpeta)
{
    CarpetaProblemas = carpeta;
}

void SoloVentanasCompletar(bool solo)
{
    SoloVentanas = solo;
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
        const bool caben = CabenPupilos(busqueda, k);
        const int p = QuitarCadena(k);
        const bool cabe = CabeComoEstaba(anfitrion, busqueda, k, p) && caben;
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
