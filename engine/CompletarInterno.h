#pragma once

// What the files of the exact completion share (Completar.cpp and the
// Completar*.cpp beside it): the sessions as the completion sees them, the
// helpers over their parts, and the Completador that draws, solves and
// improves the neighbourhoods. The rest of the engine uses Completar.h.

#include "engine/Choques.h"
#include "engine/ClausulasCompletar.h"
#include "engine/Completar.h"
#include "engine/ConstantesCompletar.h"
#include "engine/EstadoBusqueda.h"
#include "engine/PruebaColocacion.h"

#include "core/Modelo.h"

#include <array>
#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class AnfitrionGeneracion;

namespace detalle_completar {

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
    std::vector<long long> aulasPatron; // the room keys its patterns may take
    bool movible = true;
};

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
    int primera = 0;          // the solver's variable of the first room
    mutable int pupilos = -1; // of its teacher in the session, once counted
};

// Whether every real part of session s is placed.
bool Colocada(int s);
// The choices (room of a pattern, undetermined teacher) of s's real parts.
std::vector<Eleccion> Elecciones(int s);
void Devolver(const std::vector<Eleccion>& elecciones);
// The rooms of a session's patterns are chosen afresh at each evaluation,
// as the search does before it places a session; the undetermined teacher
// stays the line's.
void SoltarAulas(const std::vector<Eleccion>& elecciones);
// The ring position of placed session s (where its first part starts).
int PosicionAnillo(int s);
// The (entity, cell) keys a placed session occupies, read from its parts as
// PonerCadena left them: group, teacher and own room (not a pattern's).
std::vector<long long> CeldasOcupadas(int s);
// Whether part q takes its room from its line's pattern: a real part of an
// undetermined room that was not given one of its own.
bool ParteDePatron(const RegSesion& q);
// The records of the group, teacher and own room of part q, null where it
// has none.
std::array<RegEntidad*, 3> EntidadesDeParte(const RegSesion& q);
// Whether room a is free at every cell of celdas (held by no placed session
// but of s's ring) and its preferences, with its conditions written in,
// admit a pattern's part there at the completion's levels.
bool AulaLibreEn(int a, const std::vector<int>& celdas, int s);
// Whether room a at a cell of celdas is among tomadas (room, cell).
bool Tomada(const std::vector<std::pair<int, int>>& tomadas, int a, const std::vector<int>& celdas);
// PonerCadena of session s at ring position x: true when the whole ring
// stands, else nothing of it.
bool PonerEntera(int s, int x);
// The own room of a part of ring s with pattern part q's teacher, which the
// evaluation gives q (AulasAntesDePrueba), or Ninguno.
int AulaHeredada(int s, const RegSesion& q);
// The groups of pattern parts of session s at ring position x that take one
// room between them, as the evaluation gives one to the parts of one
// teacher (ElegirAula), but those that take a room of a part of their
// teacher (AulaHeredada); each with its cells there, the room its first
// part holds now and, with conAulas, the rooms of the pattern that may
// take them there (AulaAdmitidaEn).
std::vector<TramoPatron> TramosPatron(EstadoBusqueda& busqueda, int s, int x, bool conAulas);
// Whether room a of the group's pattern may take the group of session s:
// free at all its cells, its preferences admitting it there, with places
// for the pupils of the group's teacher.
bool AulaAdmitidaEn(int a, const TramoPatron& tramo, int s);
// Whether sessions a and b have a part each of the same subject and group.
bool MismaAsignatura(int a, int b);
// The abbreviation of a group, teacher or room, without trailing blanks.
std::string Abreviatura(const RegEntidad& e);

enum class Salida { Colocadas, Fallo, Parada };

// No key: every guard.
inline constexpr long long Ninguna = std::numeric_limits<long long>::min();

// A neighbourhood while it is solved: its sessions taken out, their
// positions and what they hold there, and the solver's problem.
struct Vecindad
{
    std::vector<int> libres;                          // entries of m_sesiones
    std::vector<int> partes;                          // their highest parts
    std::vector<int> origen;                          // ring positions they left; -1 none
    std::vector<std::vector<Eleccion>> elecciones;    // their choices then
    std::unordered_map<int, std::size_t> anilloLibre; // IdAnillo -> entry of libres
    // The domains: each session's positions and their variables.
    std::vector<std::vector<int>> posiciones, variables;
    // For a proof, each session's literals of the positions the rules refuse
    // (LiteralRehusada).
    std::vector<std::vector<int>> rehusos;
    // (entity, cell) -> the variables holding it.
    std::unordered_map<long long, std::vector<int>> celdas;
    std::vector<std::pair<int, TramoPatron>> patrones; // variable -> a pattern part's free rooms
    ReglasEntreSesiones reglas;
    std::vector<bool> conP; // by variable - 1: a cell marked 'p' there
    std::unordered_map<long long, Necesidad> necesidades;
    // The problem.
    std::unique_ptr<Clausulas> clausulas;
    // Whether an answer of no solution is a proof: every clause holds in any
    // timetable by the placement test where every session of the
    // neighbourhood stands, each under the guard of its rule, entity and day
    // (or of the session still to place).
    bool prueba = false;
    std::map<ClaveRegla, int> guardas;
    // A literal for each set of rules that keep a session from a position
    // (the position is the session's only when all of them are dropped).
    std::map<std::vector<int>, int> rehusadas;
    std::vector<bool> eligeAula;    // by variable: a pattern's room left to the choice
    // The literals of the sessions assumed to stay where they stood (each
    // the variable of its starting position): those the solver's answer of
    // no solution needed are let go, and it is asked again.
    std::vector<int> quietas;
    long long conflictos = 0;       // the solver's work when the neighbourhood began
    std::vector<std::size_t> orden; // the order the answers go in, kept between them

    std::size_t Tamano() const { return partes.size(); }
    // The guard literal of a rule, made the first time (0 outside a proof).
    int Guarda(const ClaveRegla& clave);
    // The guard of session i still to place.
    int GuardaSesion(std::size_t i);
};

// The key of a refusal's rule as a guard.
ClaveRegla ClaveDe(const Rehuse& r);
// Whether a refusal is of a session that leaves its day or crosses a cut:
// a cell it never starts at, whatever the timetable.
bool FueraDelDia(const std::vector<Rehuse>& rehuses);
// The description of session s (TextoSesion) with its blanks run together.
std::string NombreSesion(int s);

class Completador
{
public:
    Completador(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda,
                const OpcionesCompletar& opciones)
        : m_anfitrion(anfitrion), m_busqueda(busqueda), m_opciones(opciones),
          m_niveles(NivelesCompletar())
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
    // Completar.cpp: the steps and the proofs.
    bool Detener() const;
    void ProbarImposibles(std::vector<int>& semillas);
    // CompletarPruebas.cpp: what is proved impossible, and why.
    bool Demostrable(const std::vector<int>& sesiones);
    void Probado(Vecindad& v);
    void Imposible(int s, const std::vector<ClaveRegla>& reglas);
    std::string Causas(const std::vector<ClaveRegla>& reglas) const;
    // CompletarVecindarios.cpp: the neighbourhoods.
    void Indexar();
    std::vector<int> Vecindario(int semilla, std::size_t tope, bool cierre);
    std::vector<int> PorAulas(int w) const;
    std::vector<int> VentanaDias(int semilla, int dias);
    bool Estorbo(int l, int s, std::vector<int>& estorbos) const;
    std::vector<std::vector<int>> EstorbosPorPosicion(int u);
    std::vector<int> EstorbosEnCadena(int semilla, std::size_t tope);
    std::vector<std::vector<int>> EstorbosSegunPrueba(int u);
    std::vector<int> VecindarioEstorbos(int semilla, std::size_t tope);
    void AnotarEstorbos(const std::vector<Rehuse>& rehuses,
                        const std::unordered_map<int, std::size_t>& dentro);
    // CompletarCodificacion.cpp: a neighbourhood taken out, its domains and
    // its clauses.
    void Sacar(Vecindad& v, const std::vector<int>& libres);
    void Deshacer(const Vecindad& v);
    Salida Dominios(Vecindad& v);
    int LiteralRehusada(Vecindad& v, const std::vector<Rehuse>& rehuses);
    bool Codificar(Vecindad& v);
    // CompletarAceptacion.cpp: a session put in by the placement test, the
    // solver's answers put in, or refused.
    Salida Resolver(const std::vector<int>& libres);
    Salida ResolverUna(const std::vector<int>& libres, bool prueba);
    Salida Responder(Vecindad& v);
    bool SoltarQuietas(Vecindad& v);
    bool PonerRespuesta(Vecindad& v, const std::vector<int>& elegida);
    void Aprender(Vecindad& v, const std::vector<int>& elegida, std::size_t i,
                  const std::vector<std::size_t>& puestas, const std::vector<Rehuse>& rehuses);
    bool Cabe(int s, int x, const std::vector<Eleccion>* propias = nullptr,
              const std::vector<int>& aulas = {}, std::vector<Rehuse>* rehuses = nullptr);
    void DarProfesor(int s);
    // CompletarMejora.cpp: the last steps.
    int Inicio(int s, const std::vector<int>& posiciones) const;
    int Movida(int k) const;
    std::vector<int> MovidasDelDia(int dia);
    bool Mejorar(const std::vector<int>& sesiones);
    std::vector<int> MovidasDelProfesor(int t);

    AnfitrionGeneracion& m_anfitrion;
    EstadoBusqueda& m_busqueda;
    OpcionesCompletar m_opciones;
    NivelesBusqueda m_niveles;
    double m_tope = 0; // the user's limit on the host's total stopwatch; 0 none
    std::vector<SesionCompletar> m_sesiones;
    std::unordered_map<int, int> m_indice; // highest part -> entry of m_sesiones
    std::unordered_map<long long, std::vector<int>> m_porClave;
    std::unordered_map<long long, std::vector<int>> m_porAulaPatron; // room key -> sessions
    std::unordered_map<int, int> m_origen;    // highest part -> ring position at the start
    std::unordered_set<int> m_porColocar;     // entries of m_sesiones still to place
    std::unordered_map<int, int> m_porAnillo; // IdAnillo -> entry of m_sesiones
    // For each session still to place, the sessions outside a
    // neighbourhood of it where it found no position that kept it from
    // its candidates.
    std::unordered_map<int, std::vector<int>> m_estorbos;
    int m_semilla = -1;     // the session whose neighbourhood is being solved
    bool m_cerrado = false; // of the last Vecindario
    bool m_ninguna = false; // the last neighbourhood solved has no solution
    std::array<int, MaxCeldas + 1> m_lista{};
    int m_agotados = 0; // neighbourhoods of the current size stopped by their work
    // The next neighbourhood starts with its sessions assumed to stay where
    // they stand (Vecindad::quietas).
    bool m_quietas = false;
    // What the neighbourhoods are solved for: to place sessions, then to put
    // moved ones back (DevolverMovidas), then for fewer gaps (MenosHuecos).
    enum class Paso { Colocar, Devolver, Huecos } m_paso = Paso::Colocar;
};

} // namespace detalle_completar
