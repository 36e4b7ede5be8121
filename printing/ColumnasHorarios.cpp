/*
 * Splits a timetable printout's week into column pages. MedirColumnas measures them: the hours per
 * day, the columns that fit the band's width, and the page count. ColumnasDePagina then walks
 * column page `pagina` by a global column index: the index divided by the hours gives the day, and
 * the remainder gives the hour. Both calls need the same numDias. For example, hours 8 to 10 over
 * 5 days with 4 columns per page gives 15 columns on 4 pages.
 */
#include "printing/ColumnasHorarios.h"

#include <algorithm>
#include <cmath>

ColumnasHorarios MedirColumnas(double anchoBanda, double anchoNombre, double anchoColumna,
                               int numDias, int desdeHora, int hastaHora)
{
    ColumnasHorarios c;
    c.desde = std::max(1, desdeHora);
    // Zero when hastaHora is below the first hour shown, which makes the total zero and leaves no
    // pages.
    c.horas = std::max(0, hastaHora - c.desde + 1);
    if (anchoColumna > 0) {
        const double cabe = std::trunc((anchoBanda - anchoNombre) / anchoColumna);
        // The cap keeps the int conversion in range. A negative or fractional fit falls back to
        // one column.
        c.porPagina = cabe >= 1 ? static_cast<int>(std::min(cabe, 1e6)) : 1;
    }
    const int total = std::max(0, numDias) * c.horas;
    // Ceiling division. porPagina is at least 1, so a zero total gives zero pages.
    c.paginas = (total + c.porPagina - 1) / c.porPagina;
    return c;
}

std::vector<ColumnaHorario> ColumnasDePagina(const ColumnasHorarios& columnas, int pagina,
                                             int numDias)
{
    std::vector<ColumnaHorario> lista;
    if (columnas.horas <= 0 || pagina < 0 || pagina >= columnas.paginas)
        return lista;
    for (int c = 0; c < columnas.porPagina; ++c) {
        // Computed in long long so that the page-times-width product cannot overflow int.
        const long long g = static_cast<long long>(pagina) * columnas.porPagina + c;
        const int dia = static_cast<int>(g / columnas.horas);
        if (dia >= numDias)
            break;
        const int desplazamiento = static_cast<int>(g % columnas.horas);
        ColumnaHorario col;
        col.dia = dia;
        col.hora = columnas.desde - 1 + desplazamiento;
        // Example with 3 hours and 4 per page: page 1 starts mid-day 1 (offset 1), so its heading
        // spans min(3-1, 4-0) = 2 columns. Day 2 starts at c=2 and spans min(3, 4-2) = 2.
        col.cabezaDia = c == 0 || desplazamiento == 0;
        if (col.cabezaDia)
            col.columnasDia = std::min(columnas.horas - desplazamiento, columnas.porPagina - c);
        lista.push_back(col);
    }
    return lista;
}
