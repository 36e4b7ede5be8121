#pragma once

// The choice of a teacher or a room for the undetermined parts during the
// clash test, and the work values of the rooms and teachers it keeps between
// evaluations: shared by the clash test's own files.

class AnfitrionGeneracion;
struct EstadoBusqueda;
struct RegSesion;
struct TrabajoChoques;

#include <vector>

namespace detalle_choques {

// The holders of the rooms set by the evaluations, and the pupils of the
// teachers counted for the room choice (busqueda.Choques.ProfesConTrabajo),
// back to none. Both live in the run's numbering (TrabajoAulas,
// TrabajoProfes); nothing is done without one.
void ReiniciarTitulares(EstadoBusqueda& busqueda);
void ReiniciarTrabajoProfes(EstadoBusqueda& busqueda);
// The pupils of ring s's parts for each teacher, as the room choice weighs
// them (each line's once), into TrabajoProfes; the evaluation counts them in
// the placing modes.
void ContarPupilos(EstadoBusqueda& busqueda, int s);
// The pupils of ring s for teacher prof, as ContarPupilos counts them.
int PupilosDelProfesor(int s, int prof);
// Whether room aula of a pattern has places for the pupils of part's
// teacher in ring s, as ElegirAula requires: a room without a maximum, or
// a part without a teacher of its own, always has.
bool CabenPupilos(int s, const RegSesion& parte, int aula);
// The same for pupils counted (PupilosDelProfesor) of a part with a teacher
// of its own.
bool CabenPupilosEn(int aula, int pupilos);
// Whether room aula (in use) matches line linea's room pattern; with
// trabajo, through the rooms of the pattern kept for the run
// (AulasDelPatron).
bool AulaDelPatron(int linea, int aula);
bool AulaDelPatron(TrabajoChoques& trabajo, int linea, int aula);
// Whether a room's preference at a cell keeps it from a pattern's part at
// preferences level nivPrefer: above 'o' at a level above 0, above 'p' at 0.
bool AulaRehusaPatron(unsigned char preferencia, int nivPrefer);
// The teacher a pattern room is chosen for and given with (ElegirAula): the
// part's own, or the one chosen for an undetermined teacher.
int ProfDeAula(const RegSesion& parte);
// Room aula is held by teacher prof for the choices of this evaluation.
void FijarTitular(EstadoBusqueda& busqueda, int aula, int prof);

int ElegirProfesor(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int i,
                   RegSesion& parte, int c, int len);
int ElegirAula(EstadoBusqueda& busqueda, int i, RegSesion& parte, int c, int len, int nivPrefer);
// The rooms in use whose abbreviation matches line linea's room pattern,
// kept for the run.
const std::vector<int>& AulasDelPatron(TrabajoChoques& trabajo, int linea);

} // namespace detalle_choques
