#pragma once

// The choice of a teacher or a room for the undetermined parts during the
// clash test, and the work values of the rooms and teachers it keeps between
// evaluations: shared by the clash test's own files.

#include <vector>

class AnfitrionGeneracion;
struct EstadoBusqueda;
struct RegSesion;

namespace detalle_choques {

// The holders of the rooms set by the evaluations, and the pupils of the
// teachers counted for the room choice, back to none.
void ReiniciarTitulares();
void ReiniciarTrabajoProfes();
// The teachers whose pupils the evaluation counted (ReiniciarTrabajoProfes
// clears only those).
extern std::vector<int> ProfesConTrabajo;
// Room aula is held by teacher prof for the choices of this evaluation.
void FijarTitular(int aula, int prof);

int ElegirProfesor(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int i,
                   RegSesion& parte, int c, int len);
int ElegirAula(int i, RegSesion& parte, int c, int len, int nivPrefer);

} // namespace detalle_choques
