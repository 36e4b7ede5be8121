#pragma once

// Registers the generation commands of the main window: the six "Poner" and
// "Mover" items (and the placement of the sessions a manual command
// displaced) run the generation entry with their modes, "Nueva Solución"
// builds the sessions anew and "Reorganizar sistema" rebuilds them from the
// data.

#include "engine/Numerar.h"

#include <string>
#include <vector>

class AnfitrionSubsistemas;
class Interlocutor;
class QString;
class TDataMod;

// dm and usuario must outlive ventana. programaTrabajador: the command that
// starts a worker process of a run (ProgramaTrabajador of the run's host);
// empty: every run in the program's own process.
void InstalarGenerar(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario,
                     std::vector<std::string> programaTrabajador = {});

// The old solution file of a data file older than version 'H': chosen in
// a file dialog among the files named like the data file with an extension
// beginning with R, then read (LeerSolucionElegida).
void MAbrirSolClick(AnfitrionSubsistemas& ventana, Interlocutor& usuario);
// Reads the chosen old solution file (and its free-text companion) and
// opens the first solution window. Answers 1 when read.
int LeerSolucionElegida(AnfitrionSubsistemas& ventana, Interlocutor& usuario, const QString& ruta);

// "Nueva Solución": after the offer to save and a question, every session
// part built anew from the lines, none placed, and the first solution
// window opened. Refused while a run goes on. servicios: the data checks of
// the numbering; the command gives those over the data frame, as the
// generation does.
void NuevaSolucClick(AnfitrionSubsistemas& ventana, Interlocutor& usuario,
                     const ServiciosNumerar& servicios = {});

// "Reorganizar sistema": through the gate into the timetable
// (VentanaPrincipal::PuertaHorario), the sessions marked as not organised, the
// preparation of a partial placement (the checks and the regeneration from
// the data, the checks over dm), then the data frame shown. Refused while a run goes on.
void ReorganizarSistema(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario);

// The generation command of mode (one of the seven mode strings): through
// the gate into the timetable (VentanaPrincipal::PuertaHorario), the model
// brought up to date from the data frame's tables, the run state and the
// random numbers started (seeded from the clock), the incidences emptied,
// the dialog shown modally; then a solution window when none is open and
// the data have no errors, and the incidences when the run wrote any.
// Refused while another run goes on. programaTrabajador: as InstalarGenerar's.
void EjecutarGenerar(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario,
                     const std::string& modo,
                     const std::vector<std::string>& programaTrabajador = {});
