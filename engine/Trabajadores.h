#pragma once

// The generation on every core. The model is global, so the tries of the
// ladder (engine/Escalera.h) run in worker processes: worker 0 is the
// parent itself, which climbs its rungs on its own model (the run already
// prepared there) with a worker's own run state and host; each of the
// others is this program started in its worker mode, which reads a copy of
// the prepared data that the program's own writer wrote, climbs its own
// rungs of the ladder and writes back, on its standard output, only what a
// run leaves: the parts (their places, rooms and teachers chosen), the
// incidences, the completion's figures and its counters. Worker 0's ladder
// does exactly what its process would, from the same state, so the same
// seed gives the same timetable; what it leaves reaches the user's data
// only when it wins, as a worker's result does. Nothing else of the user's
// data changes, and a worker that fails is reported and changes nothing.
//
// The others start first, so that they read their copies while worker 0
// climbs; at the end of each of its rounds worker 0 reads their pipes
// without waiting, judges, shows the best so far and answers the stop, and
// ends its ladder as soon as another worker won. A small school whole on
// worker 0's first rung pays no worker's start.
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

// Runs the ladder on nucleos workers, worker 0 in this process and the
// others started with the host's ProgramaTrabajador, over the timetable in
// the model (the run's preparation done), and puts the winner's parts in
// its place. tope: the run's end on the host's clock (0 none);
// segundosMejora: the bound of each worker's last steps once whole
// (AnfitrionContado). Once the winner is known the others stop and the run
// waits only for the winner's last steps. Shows the best timetable handed
// over so far through the host and polls it (at every poll of worker 0's
// ladder, as a run in one process does), so that the window answers and
// Parar stops every worker, worker 0 at once.
// Answers false when the host names no worker program or no worker process
// could be started (nothing changed then: the caller runs the ladder
// itself); true otherwise. The workers that failed are told to the user;
// the timetable stays as the run's preparation left it when the winner's
// parts do not fit.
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
