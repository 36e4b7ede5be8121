#pragma once

// The state of one generation run: what the loops, the search and the clash
// test share while a run goes on. Whoever starts a run (the generation
// dialog, the headless runner, a test) creates one and passes it beside the
// host; a fresh object is a fresh run. The model stays in its global arrays.

#include <cstdint>
#include <random>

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
};
