#pragma once

// The colours of a cell of the data frame's grids of lines and of subjects
// of teachers: a subject abbreviation takes its subject's colours, a
// connection number those of its connection.

#include <cstdint>
#include <string_view>

// Colours are values with red in the low byte (0x00BBGGRR).
struct ColoresCelda
{
    std::int32_t fondo = 0;
    std::int32_t fuente = 0;
};

// The colours of a selected record's cell: white on blue.
inline constexpr ColoresCelda ColoresSeleccion{16711680, 16777215};

// The colours of a cell of column campo holding texto (Windows-1252, as the
// table holds it): for ASIG the named subject's COLORFONDO and COLORFUENT,
// for NCON and NCONFLEX those of the connection of that number (1 to 999).
// false (colores untouched) for any other column or text. Reads the model.
bool ColoresDeCelda(std::string_view campo, std::string_view texto, ColoresCelda& colores);
