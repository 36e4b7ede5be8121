#pragma once

// Regeneration after data changes: rebuilds the session parts from the
// current assignment lines and puts back as much of the existing timetable as
// still fits.

#include "engine/Numerar.h"

#include "core/Modelo.h"

#include <string>

class Interlocutor;

// Rebuilds every part from the lines (keys, numbering, stacking), then pairs
// each old session with a new session of the same shape, gives it the old
// position and state, takes out the later of two sessions that now clash,
// brings back the parts of flexible connections and recounts the uses of
// undetermined teachers. Old parts stacked with the other unit (half hours
// switched on or off since) are first cut into this one (CortarPartes), so a
// placed session keeps its cells. Answers 1 when the parts were rebuilt,
// whatever was put back: SolucionOrganizada is then set, SolucionModificada
// too unless every part of a line came back as it was (its cells, state and
// occupants) under whatever number, VersionDatos is at
// least 'H', the cell arrays hold exactly the placed parts, and the user is
// warned when sessions that stood in the timetable are out of it, with
// their number, unless a write told that same removal (QuitadasAvisadas);
// new sessions left unplaced take nothing out and say nothing. Answers 0
// when no memory was left for the copy (told here) or the numbering or the
// stacking failed (told by them); then the parts, the cells, the use counts
// and the flags are as they were.
// The parts the solution windows hold by number follow to the same sessions
// (SeguirRenumeracion): the new part that took an old one's place when it is
// of the same line, else the same session of its line, which takes the
// teachers and rooms of an old session out of the timetable (a cut one); the
// user is told on the status line of those let go. On failure they are as
// they were.
// Shows its progress through usuario's status line and meter.
// The numbering goes into trabajo: a run's own, or the caller's outside a run.
// Of the equal sessions of a line, an old one takes first the new one at its
// place in the line (PorLugar: the column the stacking gave it, the line's
// session or the grid's), then the one standing at its index; so parts read
// in another order than the stacking's (a file) come back as the very same
// sessions, and a write of unchanged data keeps every number. PorIndice
// skips the first rule: the regeneration at the start of a partial run
// keeps it, so that seeded runs give their recorded results. On parts in the
// stacking's order the two agree.
enum class Emparejamiento { PorLugar, PorIndice };
int Regenerar(Interlocutor& usuario, TrabajoNumerar& trabajo, const ServiciosNumerar& servicios,
              Emparejamiento emparejamiento = Emparejamiento::PorLugar);

// Placed sessions a regeneration takes out of the timetable: how many, and
// the bytes of the parts, the lines and the unit it started from, which
// settle what it takes out.
struct SesionesQuitadas
{
    std::string huella;
    int cuantas = 0;
};

// The bytes of the parts 0..ultima of partes, of the lines and of the
// half-hour switch, as a regeneration's starting point, in the data set
// started last (DatosEmpezados). Reads the model.
std::string HuellaRegeneracion(const RegSesion* partes, int ultima);

// A removal from the timetable is told once. A write tells the user the
// sessions its rebuild takes out of the file while the model, not yet
// brought up to date, still holds them (AnotarQuitadasAvisadas); the next
// write, and the regeneration of the model that takes out the same number
// from the same start, tell it no more. A regeneration of the model ends
// what was told: its parts are new.
bool QuitadasAvisadas(const SesionesQuitadas& quitadas);
void AnotarQuitadasAvisadas(const SesionesQuitadas& quitadas);
// What the last call of Regenerar took out (none: cuantas 0).
SesionesQuitadas UltimasQuitadas();

// While one lives, the regenerations work on a copy of the model (a
// write's): when it ends, what the last one took out and what the user was
// told of are as it found them.
class ConservarQuitadas
{
public:
    ConservarQuitadas();
    ~ConservarQuitadas();
    ConservarQuitadas(const ConservarQuitadas&) = delete;
    ConservarQuitadas& operator=(const ConservarQuitadas&) = delete;

private:
    SesionesQuitadas m_ultimas;
    SesionesQuitadas m_avisadas;
};

// The uses of the subjects-of-teachers rows counted again from the placed
// parts, each undetermined-teacher part given its row (AsignarAsigProfParte),
// as a load of the data file counts them.
void RecontarUsosAsigProf();
