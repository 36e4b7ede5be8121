#pragma once

// Seeded schools that are known to fit, built directly in the model, for
// measuring the search where every session can be placed: every group takes
// the same week of subjects, each subject has its own pool of teachers, most
// lessons are in the group's room and some in shared ones. (The tiers of
// selvario-bench school are denser and need not fit entirely.)

#include <cstdint>

// Groups of each tier: S 8, M 24, L 80.
int GruposDeNivel(char nivel);

// Reserves the model (the caller frees it with LiberarMemoria) and fills it
// with a school of that many groups, each taking 29 hours in a week of five
// days of `horas` hours; carga scales the groups each teacher takes (1: a
// teacher has 16 to 18 hours). Answers 0 when the model could not be
// reserved.
int CrearEscuelaHolgada(int grupos, std::uint32_t semilla, int horas = 7, double carga = 1);
