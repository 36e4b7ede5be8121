#pragma once

// The column pages of the multiple-timetable printout: the week's columns
// (one per day and shown hour) are cut into blocks that fit across the
// sheet; every block is printed with all timetable rows before the next.

#include <vector>

struct ColumnasHorarios
{
    int horas = 0;     // hours shown per day, R
    int desde = 1;     // first hour shown, from 1
    int porPagina = 1; // columns per column page, C
    int paginas = 0;   // column pages
};

// anchoBanda: the detail band's width; anchoNombre: the name column;
// anchoColumna: one day-and-hour column. A sheet too narrow for a single
// column still takes one per page (cut at the edge) rather than none.
// No days or no hours shown: no column pages.
ColumnasHorarios MedirColumnas(double anchoBanda, double anchoNombre, double anchoColumna,
                               int numDias, int desdeHora, int hastaHora);

// One column of a column page.
struct ColumnaHorario
{
    int dia = 0;            // from 0
    int hora = 0;           // hour index from 0 (row 2 x hora of the hours table)
    bool cabezaDia = false; // the day heading starts here
    int columnasDia = 0;    // columns the day heading spans from here on this page
};

// The columns of column page pagina that hold a day of the week (the last
// page may hold fewer than porPagina).
std::vector<ColumnaHorario> ColumnasDePagina(const ColumnasHorarios& columnas, int pagina,
                                             int numDias);
