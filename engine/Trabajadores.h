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
// round of SondeosPorRonda polls. The winner is the worker whole at the
// earliest round, the lowest number within it; a round is judged only once
// every worker that could still win it has reported it, so the winner does
// not depend on which process the machine ran faster. At the user's stop or
// the run's time every worker is asked for its best timetable and the best
// of them (CalidadHorario) stays.

#include "engine/Escalera.h"

#include <cstdint>
#include <string>
#include <vector>

// The command that starts a worker: the program and the arguments before the
// worker's own. The program's entry sets it to itself and its worker
// switch; empty, every try runs in this process.
extern std::vector<std::string> ProgramaTrabajador;

// The argument that starts the program's worker mode.
inline constexpr const char* ArgumentoTrabajador = "--trabajador";

// A worker's peak memory, measured on the largest school of the bench (the
// fixed arrays of the model and the search's tree): the default count keeps
// that much free for each.
inline constexpr long long MemoriaPorTrabajador = 400LL * 1024 * 1024;

// The workers of a run: NucleosGeneracion when set, else one per core, as
// many as the free memory holds (at least one).
int NucleosDeLaGeneracion();

// Runs the ladder in nucleos worker processes over the timetable in the
// model (the run's preparation done), and puts the winner's parts in its
// place. tope: the run's end on the host's clock (0 none). Shows the
// leading worker's progress through the host and polls it, so that the
// window answers and Parar stops every worker. Answers false when no worker
// could be started (nothing changed then: the caller runs the ladder
// itself); true otherwise, also when every worker failed (the user is told,
// the timetable stays as the run's preparation left it).
bool GenerarEnTrabajadores(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int nucleos,
                           int potencia, double tope);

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
