#pragma once

// The choice of a teacher or a room for the undetermined parts during the
// clash test, and the work values of the rooms and teachers it keeps between
// evaluations: shared by the clash test's own files.

class AnfitrionGeneracion;
struct EstadoBusqueda;
struct RegSesion;
struct TrabajoChoques;

namespace detalle_choques {

// The holders of the rooms set by the evaluations, and the pupils of the
// teachers counted for the room choice (trabajo.ProfesConTrabajo), back to none.
void ReiniciarTitulares(TrabajoChoques& trabajo);
void ReiniciarTrabajoProfes(TrabajoChoques& trabajo);
// Room aula is held by teacher prof for the choices of this evaluation.
void FijarTitular(TrabajoChoques& trabajo, int aula, int prof);

int ElegirProfesor(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int i,
                   RegSesion& parte, int c, int len);
int ElegirAula(TrabajoChoques& trabajo, int i, RegSesion& parte, int c, int len, int nivPrefer);

} // namespace detalle_choques
