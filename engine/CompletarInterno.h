#pragma once

// What the files of the exact completion share (Completar.cpp and the
// Completar*.cpp beside it): the sessions as the completion sees them, the
// helpers over their parts, and the Completador that draws, solves and
// improves the neighbourhoods. The rest of the engine uses Completar.h.

#include "engine/Choques.h"
#include "engine/Completar.h"
#include "engine/EstadoBusqueda.h"

#include "core/Modelo.h"

#include <array>
#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class AnfitrionGeneracion;

namespace CaDiCaL {
class Solver;
}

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
    int primera = 0; // the solver's variable of the first room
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
// but of s's ring) and its preferences admit a pattern's part there at the
// completion's levels.
bool AulaLibreEn(int a, const std::vector<int>& celdas, int s);
// Whether room a at a cell of celdas is among tomadas (room, cell).
bool Tomada(const std::vector<std::pair<int, int>>& tomadas, int a, const std::vector<int>& celdas);
// PonerCadena of session s at ring position x: true when the whole ring
// stands, else nothing of it.
bool PonerEntera(int s, int x);
// Whether the completion may place a session with rooms of its own choice
// asked of the engine's clash test (and the subject's day rule), instead
// of the evaluation's: only while no condition but those is kept.
bool AulasPropiasAdmitidas();
// Gives room aula to the parts of a group and notes it taken at their
// cells; false when aula is no room.
bool DarAula(int aula, const std::vector<int>& partes, const std::vector<int>& celdas,
             std::vector<std::pair<int, int>>& tomadas);
// The groups of pattern parts of placed session s, with their free rooms.
std::vector<TramoPatron> TramosPatron(EstadoBusqueda& busqueda, int s);
// The engine's clash test of every real part of session s at ring position
// x with the rooms and teachers its parts hold, and the rule of the same
// subject on neighbouring days: whether the session may stand there as it is.
bool CabeComoEstaba(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int s, int x);
// Whether every room of a pattern that session s's parts hold has places
// for the pupils of the part's teacher.
bool CabenPupilos(EstadoBusqueda& busqueda, int s);
// Whether sessions a and b have a part each of the same subject and group.
bool MismaAsignatura(int a, int b);
// The abbreviation of a group, teacher or room, without trailing blanks.
std::string Abreviatura(const RegEntidad& e);
// The end message for a session that cannot stand.
std::string TextoImposible(const std::string& sesion, const std::string& causa);

enum class Salida { Colocadas, Fallo, Parada };

// No key: every guard.
inline constexpr long long Ninguna = std::numeric_limits<long long>::min();

extern std::string
    CarpetaProblemas;     // where each problem is written before it is solved; empty: nowhere
extern bool SoloVentanas; // the neighbourhoods are windows of days only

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
    std::unordered_map<int, int> m_origen;    // highest part -> ring position at the start
    std::unordered_set<int> m_porColocar;     // entries of m_sesiones still to place
    std::unordered_map<int, int> m_porAnillo; // IdAnillo -> entry of m_sesiones
    // For each session still to place, the sessions outside a
    // neighbourhood of it where it found no position that kept it from
    // its candidates.
    std::unordered_map<int, std::vector<int>> m_estorbos;
    int m_semilla = -1;     // the session whose neighbourhood is being solved
    bool m_cerrado = false; // of the last Vecindario
    std::array<int, MaxCeldas + 1> m_lista{};
    int m_choques[CapListaChoques]{};
    int m_evaluacion = 0; // the answer of the last evaluation Cabe asked
    int m_agotados = 0;   // neighbourhoods of the current size stopped by their time
    // What the neighbourhoods are solved for: to place sessions, then to put
    // moved ones back (DevolverMovidas), then for fewer gaps (MenosHuecos).
    enum class Paso { Colocar, Devolver, Huecos } m_paso = Paso::Colocar;
};

} // namespace detalle_completar
