#pragma once

// The generation on every core. The model is global, so the tries of the
// ladder (engine/Escalera.h) run in worker processes: each is this program
// started in its worker mode, which reads a copy of the prepared data that
// the program's own writer wrote, climbs its own rungs of the ladder and
// writes back, on its standard output, only what a run leaves: the parts
// (their places, rooms and teachers chosen), the incidences, the
// completion's figures and its counters. Nothing else of the user's data
// changes, and a worker that fails is reported and changes nothing.
//
// Judging is by work, not by time: every worker reports at the end of each
// round of SondeosPorRonda polls, and hands over its timetable as soon as
// it is whole, before its last steps. The winner is the worker whole at the
// earliest round, the lowest number within it; a round is judged only once
// every worker that could still win it has reported it, so the winner does
// not depend on which process the machine ran faster. A worker hands over
// its best timetable whenever it gets better; at the user's stop or the
// run's time every worker is told to stop, and the best of what they handed
// over (CalidadHorario) stays after at most SegundosGraciaParada, whatever
// a worker the machine runs slowly still owes.

#include "engine/Escalera.h"

#include <cstdint>
#include <string>
#include <vector>

// The argument that starts the program's worker mode: the host's
// ProgramaTrabajador, then this, then the worker's own arguments.
inline constexpr const char* ArgumentoTrabajador = "--trabajador";

// A worker's peak memory, measured on the largest school of the bench (the
// fixed arrays of the model and the search's tree): the default count keeps
// that much free for each.
inline constexpr long long MemoriaPorTrabajador = 400LL * 1024 * 1024;

// At a stop (Parar, the run's time), how long the parent waits for the
// workers' last timetables, each from the try it was on, cut short: on the
// steady clock, as a wait on other processes. What each worker handed over
// before the stop (its best at the end of each search and completion) stays
// whatever comes after; a worker that has not answered by then is ended.
inline constexpr double SegundosGraciaParada = 0.25;

// The workers of a run: NucleosGeneracion when set, else one per core, as
// many as the free memory holds (at least one).
int NucleosDeLaGeneracion();

// Runs the ladder in nucleos worker processes, started with the host's
// ProgramaTrabajador, over the timetable in the model (the run's
// preparation done), and puts the winner's parts in its place. tope: the
// run's end on the host's clock (0 none); segundosMejora: the bound of each
// worker's last steps once whole (AnfitrionContado). Once the winner is
// known the others stop and the run waits only for the winner's last
// steps. Shows the best timetable handed over so far through the host and
// polls it, so that the window answers and Parar stops every worker.
// Answers false when the host names no worker program or no worker could
// be started (nothing changed then: the caller runs the ladder itself);
// true otherwise, also when every worker failed (the user is told, the
// timetable stays as the run's preparation left it).
bool GenerarEnTrabajadores(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int nucleos,
                           int potencia, double tope, double segundosMejora);

// The worker mode's entry: args are the arguments after ArgumentoTrabajador.
// Answers the process's exit code.
int EjecutarTrabajador(const std::vector<std::string>& args);

// What comes back from a worker, as the parent reads it (for the tests).
struct ResultadoTrabajador
{
    ResultadoEscalera escalera;
    long long evaluaciones = 0;
    ResultadoCompletar completado;
    std::vector<std::pair<int, std::string>> incidencias;
    std::vector<RegSesion> partes;
};
std::string CodificarResultado(const ResultadoTrabajador& r);
bool DecodificarResultado(const std::string& bytes, ResultadoTrabajador& r);
