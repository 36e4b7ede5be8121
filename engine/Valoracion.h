#pragma once

// What the changes dialog shows of one combination of TablaCombinaciones:
// its scores as label texts and one row per session it moves. Texts are
// Windows-1252.

#include <array>
#include <string>
#include <vector>

// The combination shown by the changes dialog and its viewer, from 0; the
// viewer of a manual change sets it to the scratch slot (200). Keeps its last
// value after the dialog closes.
extern int CombinacionActual;

// Columns of a row of the changes grid.
inline constexpr int ColumnasCambios = 10;
using FilaCambio = std::array<std::string, ColumnasCambios>;

// Keys and Spanish defaults of the grid's column titles, in column order.
struct TituloColumna
{
    const char* clave;
    const char* porDefecto;
};
extern const TituloColumna TitulosCambios[ColumnasCambios];

// The position text of cell c: the day's name from NombresDias, then "(", the
// hour counted from 1 with ".5" for the second half hour ("%1.1f"), then ")".
// Empty for a negative cell, or when the week has no hours; a day past the
// seventh has no name.
std::string TextoHoraCambio(int c);

// The seven score texts of combination k, in the order of the dialog's head:
// total (score 7), teachers' gaps (0) and their mean per teacher (0 / NumProf,
// two decimals; 0 without teachers), 'x' cells (2), 'p' cells (1), neighbouring
// days (6) and weighting (5). Every text "0.0" (mean "0.00") for a k outside
// the table.
struct TextosValoracion
{
    std::string valor;
    std::string huecos;
    std::string huecosMedia;
    std::string prohibidas;
    std::string preferidas;
    std::string alternas;
    std::string ponderacion;
};
TextosValoracion ValoracionCombinacion(int k);

// The rows of combination k: for each of its NumCambios entries in order
// whose Sesion names a part in use (negative, separator or out-of-range
// entries are passed over), one row per first part (NumParte below 1) of a
// real line in that part's ring, each with the entry's origin and
// destination. Column 0 is the row number from 1 ("%3d"). Empty for a k
// outside the table. Reads the model only; every ring walk is bounded.
std::vector<FilaCambio> FilasCombinacion(int k);
