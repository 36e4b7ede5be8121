#pragma once

// The exact completion after the search: the sessions the search left
// unplaced are placed by a SAT solver, which may move other sessions that
// are not fixed, one neighbourhood at a time. Every position the solver may
// give a session is one the engine's placement test (ProbarColocacion,
// PruebaColocacion.h) accepts against the sessions left standing, with a
// room of its pattern and a teacher of its row where it needs them; every
// session of an answer, one that stays where it stood too, goes in through
// that test and PonerCadena, and the answer is kept only when every
// session of the neighbourhood stands: otherwise the neighbourhood goes
// back as it was.

#include "engine/EstadoBusqueda.h"
#include "engine/PruebaColocacion.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class AnfitrionGeneracion;

// What a caller may ask of the completion besides the run's parameters;
// the program's own run takes the defaults.
struct OpcionesCompletar
{
    // A development aid for measuring solvers: with a folder given, every
    // problem the completion hands its solver is written there in DIMACS
    // right before it is solved, as NEIGHBOURHOOD-ROUND.cnf.
    std::string carpetaProblemas;
    // For the tests: the neighbourhoods are drawn as windows of days only
    // (none grown by keys), so that the small schools of the tests, which
    // a neighbourhood by keys takes whole, go through them too.
    bool soloVentanas = false;
    // For the tests: the neighbourhoods are drawn by what is in the way
    // only (grown along what keeps each session from its other positions),
    // whatever the school's size.
    bool soloEstorbos = false;
    // For the tests: called with the highest parts of each neighbourhood's
    // sessions, in the order it took them, before it is solved.
    std::function<void(const std::vector<int>&)> alVecindario = nullptr;
    // The bound of the last steps (moved sessions put back, fewer teachers'
    // gaps) once no session is left to place, in seconds on the host's
    // clock from that moment, within the completion's own limit: below 0
    // none but that limit; 0, the steps are skipped.
    double segundosMejora = -1;
    // Called once, when no session is left to place, before the last
    // steps: the model holds the whole timetable then.
    std::function<void()> alEntero = nullptr;
};

// Places the unplaced sessions of real lines, moving placed sessions that are
// neither fixed nor held, until none is left, SegundosCompletar seconds have
// passed on the host's total stopwatch, or the user stops (EstadoParada
// Parar; what stands then is the last complete neighbourhood, never a half
// solved one). Sessions that cannot stand anywhere even with every session
// that is not fixed taken out, or that the solver finds no place for among
// every session that bears on them (a neighbourhood closed under
// everything that bears on them), are proved impossible:
// busqueda.Completado names them and the rules that keep them out, read
// from the solver's refusal (the group, teacher, room or line, the days,
// and the rule). What is left unplaced and unproved is said to have found
// no place in the time given.
// Every limit inside counts work (the solver's conflicts, rounds and sizes
// of the neighbourhoods), so that what it does before SegundosCompletar is
// the same on any machine for the same seed.
// Polls the host at every evaluation and while the solver works; shows the
// step in the banner and the status line. Fills busqueda.Completado; sets
// SolucionModificada when it changed the timetable. The advanced mode's
// weighing is off while it works (prohibited cells are refused as
// NivProhib says). Once it placed every session, it ends with the steps of
// MejorarCompletado over the timetable it began with, within
// opciones.segundosMejora.
void CompletarHorario(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda,
                      const OpcionesCompletar& opciones = {});

// The completion's last steps, once no session is left to place. First the
// fewest moves: the placed sessions that may move and stand away from where
// inicio (highest part -> ring position) says they stood are put back, as
// many as the rules let, a day's at a time (those standing or having stood
// on it), by the solver. Then fewer teachers' gaps, as ContarHuecos counts
// them: for each teacher with gaps, its sessions that stand away from
// where they stood and those sharing a group, teacher or room with them
// are solved again with no more of them away. A session standing where it
// stood never moves, nor does one take a cell marked 'p' it did not hold.
// Stops at the user's stop or the completion's time, keeping what stands
// (each answer goes in whole).
void MejorarCompletado(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda,
                       const std::unordered_map<int, int>& inicio);
