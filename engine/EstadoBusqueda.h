#pragma once

// The state of one generation run: what the loops, the search and the clash
// test share while a run goes on. Whoever starts a run (the generation
// dialog, the headless runner, a test) creates one and passes it beside the
// host; a fresh object is a fresh run. The model stays in its global arrays.

#include "engine/Numerar.h"

#include <cstddef>
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

class AnfitrionGeneracion;
struct NodoBusqueda;
struct RegEntidad;

// What the run does after the position or session under way: go on, stop
// (the Stop button, a failed session, the memory ran out), give up the
// session and go on with the next (the Skip button, the session's time
// limit), or stop after the changes dialog applied a combination.
enum class Parada { EnMarcha, Parar, Saltar, TrasCambios };

// The levels of the conditions a search keeps (0 not kept): weighting,
// alternation, contiguity and preferences.
struct NivelesBusqueda
{
    int Ponder = 0;
    int Alter = 0;
    int Contig = 0;
    int Prefer = 0;
};

inline constexpr int SesionAbortada = -111; // SesionActual after a stopped search

// What the clash test keeps between the evaluations of a run: work buffers
// reserved once for the run, and values worked out from the model, each
// kept with the stamp it was worked out under (SelloCachesBusqueda,
// SelloDatosBusqueda, CambiosCeldas) and worked out again when that moved.

// For a ring in the clash list of an evaluation: the list's stamp and the
// ring's first entry (ListaChoques).
struct MarcaLista
{
    unsigned sello = 0;
    int entrada = 0;
};

// What the day's cells of one entity give, kept for the last few days asked
// while no cell has changed in the run: the key is the entity, the day and
// the rest of what the answer reads (fixed for a run), with CambiosCeldas,
// which every write of the placement moves, and the run's stamp.
struct DiaGuardado
{
    unsigned long long cambios = 0;
    unsigned sello = 0;
    const RegEntidad* e = nullptr;
    int dia0 = -1, dia = -1, a = 0, b = 0;
    int valor = 0;
};
inline constexpr std::size_t DiasGuardados = 64;

// What DescartarOcupada reads of the ring of the session whose candidates
// are under way: for each real part, the cells of its group, its teacher and
// its own room (not the room a pattern gets) from the part's start in the
// ring, and whether a teacher is still to choose. Gathered at its first
// candidate: the parts keep their entities until an evaluation (which may
// choose a teacher) or the end of the candidates forgets it.
struct TramoPlan
{
    const std::int32_t* celdas;
    int desde, largo;
};
struct PlanDescarte
{
    int s = -1;
    bool eleccion = false;
    // The advanced mode: the rooms of the ring were set as an evaluation
    // starts and no room was left to choose (DescartarOcupada).
    bool aulasPuestas = false;
    std::vector<TramoPlan> tramos; // kept: no allocation per session
};

// A position DescartarOcupada refused without its tests, whose rooms the
// tests would have chosen. The rooms chosen for a ring last until the next
// evaluation of the same ring clears them; until then they are what the
// timetable shows for it. So the tests run after all when anything else
// comes first.
struct Descartada
{
    AnfitrionGeneracion* anfitrion = nullptr;
    int s = -1, p = -1;
    NivelesBusqueda niveles;
};

struct TrabajoChoques
{
    // The room choice (EleccionAulas.cpp). Rooms whose holder the
    // evaluations have set since the last full reset, so that the next
    // evaluation clears only those; the same as bits, a word of rooms at a
    // time, for the room choice.
    std::vector<int> AulasConTitular;
    std::vector<std::uint64_t> BitsConTitular;
    const RegTrabajoAula* TrabajoAulasVisto = nullptr;
    unsigned SelloVisto = 0;
    // The same for the pupils of the numbering's TrabajoProfes.
    std::vector<int> ProfesConTrabajo;
    const std::int32_t* TrabajoProfesVisto = nullptr;
    unsigned SelloProfesVisto = 0;
    // Beside BitsDelPatron, by line: the maximum of pupils all the pattern's
    // rooms share, or SinComun; the first word of BitsDelPatron that holds a
    // room and the word after the last one.
    std::vector<int> MaximosComunes;
    std::vector<std::pair<int, int>> PalabrasPatron;
    // AulasQueRehusan: the bits of the refusing rooms (strict, not strict)
    // and what they were worked out from.
    std::vector<std::uint64_t> Rehusan[2];
    unsigned SelloRehusan = 0;
    const RegEntidad* VecRehusan = nullptr;
    int AulasRehusan = -1;
    // ElegirAula: the rooms out of the choice, a word at a time.
    std::vector<std::uint64_t> Fuera;
    // AulasDelPatron and BitsDelPatron, by line; each pattern with a line
    // that has it.
    std::vector<std::vector<int>> AulasPatron;
    std::vector<unsigned> SellosAulasPatron;
    std::vector<std::pair<std::string, int>> Patrones;
    unsigned SelloPatrones = 0;
    std::vector<std::vector<std::uint64_t>> BitsPatron;
    std::vector<unsigned> SellosBitsPatron;

    // The clash list (ListaChoques.cpp): the marks by IdAnillo, and the days
    // of MismaAsignaturaDelDia and ExcedeHorasDia.
    std::vector<MarcaLista> Marcas;
    unsigned SelloLista = 0;
    DiaGuardado MismaAsignatura[DiasGuardados];
    DiaGuardado HorasDia[DiasGuardados];

    // The evaluation (Choques.cpp): the (teacher, line) pairs whose pupils
    // were counted, the plan of the refusals and the pending refusal.
    std::vector<std::pair<int, int>> Contadas;
    PlanDescarte Plan;
    Descartada Pendiente;
};

// The nodes the search freed, kept for the next ones: it makes and frees a
// node for every displacement it tries. Deleted through Recurre.cpp, where a
// node is complete.
struct BorrarNodo
{
    void operator()(NodoBusqueda* nodo) const;
};

// The classes of the cells of a line's availability, in the order the
// candidates take them ('o', '.', 'a', 'd', 'p', 'x'): for each day, the
// cells of each class as bits (bit x for the day's cell x). Kept by line
// with the stamp (SelloDatosBusqueda) and the week they were worked out for.
inline constexpr int ClasesCandidatos = 6;
using ClasesSemana = std::array<std::array<std::uint64_t, ClasesCandidatos>, MaxDias>;
struct ClasesGuardadas
{
    unsigned sello = 0;
    int dia = -1, dias = -1;
    ClasesSemana clases;
};

// The copies of the choices (AulaAsignadaAnt, ProfAsignadoAnt) of part
// parte that the search overwrote when it displaced a session, so that a
// failed branch leaves the parts exactly as they were.
struct AntGuardado
{
    int parte;
    std::int32_t aulaAnt;
    std::int32_t profAnt;
};

// What the exact completion after the search did (engine/Completar.h).
struct ResultadoCompletar
{
    bool hecha = false;          // it ran, with sessions to place
    int colocadas = 0;           // sessions it placed
    int movidas = 0;             // sessions placed before it that it moved
    int vecindarios = 0;         // sub-problems it solved
    std::vector<int> imposibles; // highest parts of the sessions proved not to fit
    // The end's message, translated: the proof of the first of them and its
    // reason, then the sessions for which no place was found in the time.
    std::string motivo;
};

// What the ladder of tries past the search did (engine/Escalera.h): the
// processes it ran in, the worker and the rung of the timetable that stayed.
struct GanadorEscalera
{
    int trabajadores = 0; // 0: no ladder ran
    int trabajador = -1;  // -1: none stayed (every worker failed)
    int potencia = 0;
    std::uint32_t semilla = 0;
    int intentos = 0;
    bool entero = false;
    long long sondeos = 0;        // work of the winner's ladder, in polls
    long long sondeosEntero = -1; // its work when whole
    double segundosEntero = -1;   // the host's clock when the run had it whole
};

struct EstadoBusqueda
{
    Parada EstadoParada = Parada::EnMarcha;
    int SesionActual = 0;          // the part index the loop is at
    int SesionReanudar = 0;        // where "Generar" after a stop resumes
    int SesionPrevia = -1;         // last session handed to the placement, -1 none
    int ModoPoner = 1;             // 1 in the placing modes, 0 in the moving modes
    int Repasando = 0;             // 1 during the review pass of a full generation
    int RegenerarAntes = 0;        // 0 after a full generation's start, 1 after PrepararColocacion
    int ParadaUsuario = 0;         // 1 once the user stopped; no automatic restart then
    double InstanteReinicio = 0;   // total stopwatch reading when a session failed; 0 none
    int MemoriaAgotada = 0;        // 1 after the search could not reserve a node
    int NivMinSes = 0;             // minimum-sessions level of the running try
    int PotenciaRaiz = 0;          // depth of the running search at its root
    long MemoriaBusqueda = 0;      // bytes the running search holds (nodes and lists)
    long MaxMemoriaBusqueda = -1;  // bytes the search may hold; -1 no limit
    int IncidenciaEscrita = 0;     // the clash test wrote its incidence this session
    long long NumEvaluaciones = 0; // positions evaluated since the run began
    std::mt19937 Aleatorio;        // the search's random numbers, seeded at the start
    std::uint32_t Semilla = 0;     // the seed they were seeded with
    TrabajoChoques Choques;        // what the clash test keeps between evaluations
    // The numbering the run was prepared with (Numerar at a full
    // generation's start, the regeneration before a partial run): the search
    // reads its room holders, pupils, class hours and weightings here.
    TrabajoNumerar Numeracion;

    // The search's tree (Recurre.cpp): its root (null between searches), the
    // choices it overwrote, and how many entries of the tree hold each ring
    // (by IdAnillo), so that it asks whether a session is in the tree
    // without walking it.
    NodoBusqueda* RaizBusqueda = nullptr;
    std::vector<AntGuardado> AntGuardados;
    std::vector<int> EntradasPorAnillo;
    std::vector<std::unique_ptr<NodoBusqueda, BorrarNodo>> NodosLibres;

    // The candidates (Recurre.cpp): the classes of each line's cells, made
    // for the lines in use (NumAsig) at the first line asked for, not for
    // the whole capacity (a school uses a few hundred of the 6000 lines,
    // and every fresh page touched costs the run a fault); and the classes
    // of a part of no line, every cell '.'.
    std::vector<ClasesGuardadas> ClasesPorLinea;
    ClasesSemana TodasLibres;

    ResultadoCompletar Completado;
    GanadorEscalera Ganador;
    // A development aid kept across IniciarGeneracion: with a folder, the
    // completion of the run writes every problem it hands its solver there
    // (OpcionesCompletar::carpetaProblemas).
    std::string CarpetaProblemas;
};
