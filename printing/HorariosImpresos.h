#pragma once

// The multiple-timetable printout: every timetable of a teachers, groups or
// rooms view as one large table, as the view shows it: one row per
// timetable, its name on the left, one column per day and shown hour. When
// the week does not fit across the sheet its columns are cut into column
// pages: all rows for the first block of columns, then a new page and all
// rows again for the next block. The cells are written by the same filler
// as the single printout's.

#include "printing/ColumnasHorarios.h"
#include "printing/HorarioImpreso.h"
#include "printing/Informe.h"

#include "core/Configuracion.h"

#include <vector>

class MedidorTexto;

struct PeticionHorarios
{
    int vista = 4; // VistaProfes, VistaGrupos or VistaAulas
    // The view's cell layout record; its HastaHora is lowered to NumHoras.
    ConfigCelda* config = nullptr;
    // The rows of the view: indexes into its array, in the view's order.
    std::vector<int> filas;
    SeleccionImpresion seleccion;
};

// The measures of the table, in pixels.
struct GeometriaHorarios
{
    double altoTexto = 0;    // H: height of "O" + 2
    double altoFila = 0;     // RH
    double anchoColumna = 0; // CW
    double anchoNombre = 0;  // NW: the widest name + 10
    double altoCabecera = 0; // the page header: 2H + 60
    double altoDetalle = 0;  // one timetable row: RH + 3, truncated
    int lineas = 1;          // NumLineas, 1 to 10
    ColumnasHorarios columnas;
};

// Clamps the record's hour range (HastaHora lowered to NumHoras is written
// back, DesdeHora raised to 1) and measures the table for the report's
// sheet: the name column from every name of the view's array (a teacher's
// NOMBRE, a group's or room's ABREV), the column pages from what is left.
GeometriaHorarios MedirHorarios(ConfigCelda& config, int vista, const Informe& informe,
                                MedidorTexto& medidor);

// Builds the whole report: per column page a header with the day and hour
// headings of its columns, then one detail band per selected row (the first
// starting the page). The running number counts the rows of each column
// page from 1; the selection's range, list and (teachers) department apply.
// A view without rows, or with none selected, still gives its column pages
// with their headings. Reads the model and the printed words; writes only
// the clamped HastaHora.
Informe ConstruirInformeHorarios(const PeticionHorarios& peticion, MedidorTexto& medidor);
