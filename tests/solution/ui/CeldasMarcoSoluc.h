#pragma once

// A cell (dia, hora) of a solution window's timetable as the tests point at
// it: the part it holds, and where the user clicks it in the teacher view.

#include "solution/ui/RejillaSoluc.h"
#include "solution/ui/TMarcoSoluc.h"

#include "core/Configuracion.h"
#include "core/Modelo.h"

#include <QPoint>
#include <QRect>

// The part in the cell of the entity shown; negative when none is there.
inline int ParteEn(TMarcoSoluc& marco, int dia, int hora)
{
    return marco.VectorActual()[marco.EntidadActual()].Celdas[dia * 2 * NumHoras + 2 * hora];
}

// The grid cell of the teacher view showing (dia, hora), scrolled into view:
// a point near its top, where the session's first text line is.
inline QPoint Centro(TMarcoSoluc& marco, int dia, int hora)
{
    RejillaSoluc* rejilla = marco.RejillaActual();
    const int fila = hora - ConfigCeldas[CeldaProfesor].DesdeHora + 2;
    rejilla->MostrarCelda(dia + 1, fila);
    const QRect rect = rejilla->RectCelda(dia + 1, fila);
    return QPoint(rect.center().x(), rect.top() + 4);
}
