#pragma once

// The printed copy of a grid of texts that the program fills on screen: the
// preference count of the data frame, and the solution window's tables of
// teachers without class and of the teachers' timetables. The grid's first
// row gives the column titles, its other rows the lines, its column widths
// the printed widths.

#include "printing/ListaDatos.h"

#include <cstdint>
#include <string>
#include <vector>

class MedidorTexto;
struct EstadoImpresion;

enum class RejillaListado : std::uint8_t {
    ResPref,     // the data frame's "Resumen de pref." page
    ProfDisp,    // "Prof. disp" under the solution window's "Otros informes"
    InfHorProf,  // "Info. prof" under "Otros informes"
    OmitidasFet, // what an import of a .fet file left out
};

// The grid as printed: its texts row by row (Windows-1252; row 0 the
// titles) and the width in pixels of each column.
struct TextosRejilla
{
    std::vector<std::vector<std::string>> celdas;
    std::vector<int> anchos;
};

// The grid the print command names on the window's state: the data frame's
// preference count when the data frame is in front, else the solution
// window's page under "Otros informes". false when neither applies.
bool RejillaDeEstado(const EstadoImpresion& estado, RejillaListado& rejilla);

// The list's title, translated.
std::string TituloRejilla(RejillaListado rejilla);

// The rows printed: 1 to the last row whose first cell holds text, those
// with an empty first cell among them too. 0 when none.
int UltimaFilaRejilla(const TextosRejilla& textos);

// The whole report. Columns go side by side from the left, each at least 3
// pixels wide; one that passes the usable width is cut there and those
// after it are left out. peticion.lista is not read.
Informe ConstruirListaRejilla(const PeticionListado& peticion, RejillaListado rejilla,
                              const TextosRejilla& textos, MedidorTexto& medidor);
