#pragma once

// The drag of a session or free text from one timetable cell to another, as
// the solution grids do it with the mouse: the source is armed when the
// button goes down and the move made, through the placement report, when it
// is released over another cell.

#include "solution/Primitivas.h"

// Where the button went down: day, half-hour cell, entity, and the part and
// free text shown there (-1 none).
struct RegOrigenArrastre
{
    int Dia = -1;
    int Celda = -1;
    int Entidad = -1;
    int Parte = -1;
    int TextoLibre = -1;
};
extern RegOrigenArrastre OrigenArrastre;

// Arms the drag from cell (dia, celda) of timetable entidad of vec.
void ArmarArrastre(const RegEntidad* vec, int entidad, int dia, int celda);

// The release over cell (dia, celda) of the same grid: the session (from its
// first cell, whichever of its cells was picked) or free text is taken out
// of the source and put there through PonerSesion. Answers 0 when nothing
// was done (the same cell, nothing picked), 2 when the report refused or the
// put was impossible (the solution is then as it was, states and room
// choices included), else the report's answer (1, or 6: place the displaced
// sessions again). SesionCopiada and TextoLibreCopiado take the moved
// session or text (-1 after a refused session).
int SoltarArrastre(const RegEntidad* vec, int dia, int celda, Interlocutor& usuario,
                   const InformeColocacion& informe);
