#pragma once

// Find and replace over one field of a grid's table view: the walk from the
// record after (or before) the current one, the match of a field's text
// with the text sought, and the replacement of the whole field's value.
// Texts are Windows-1252.

#include <string>
#include <string_view>

class Cursor;

struct OpcionesBusqueda
{
    bool palabraCompleta = false; // the whole value must equal the text
    bool mayoMin = true;          // upper and lower case are the same
    bool adelante = true;
};

// 1 when the field's value matches the text sought: with mayoMin both are
// compared in capitals; with palabraCompleta the whole value must equal
// it, without it the text may stand anywhere in the value.
int CoincideBusqueda(std::string_view valor, std::string_view texto, const OpcionesBusqueda& opciones);

// The value of field campo at row fila of tabla's view as the grid shows
// it (a number without its leading blanks); empty outside.
std::string ValorDeFila(Cursor& tabla, int fila, int campo);

// Tests the rows of tabla's view after (forwards) or before (backwards) the
// current one, never the current one itself, in the view's order. 1 when a
// row matched: the cursor then stands on it. 0 otherwise: the cursor stands
// on the last (forwards) or first (backwards) row. A pending edit is posted
// first.
int BuscarSiguiente(Cursor& tabla, int campo, std::string_view texto,
                    const OpcionesBusqueda& opciones);

enum class FalloReemplazo {
    Ninguno,
    SinRegistro,
    CampoDesconocido,
    NoEsNumero,
    NoCabe,
    NoAdmitido,
    Repetido, // an abbreviation (ABREV) another record has or would have
    NoGrabado // the table could not be written
};

// Whether texto may be the value of field campo of tabla: a number field
// takes a number that fits or nothing; a text field at most its width; the
// grid column's input rule mascara ("" none); the hour type (TIPO) blank, G
// or B; a subject's weighting (POND) 1 to 5.
FalloReemplazo ComprobarReemplazo(const Cursor& tabla, int campo, std::string_view mascara,
                                  std::string_view texto);

// The whole value of field campo of the current record := texto, posted.
// Refused (nothing written) when texto is not admitted, when it is an
// abbreviation another record of the table has, or no record is current.
FalloReemplazo Reemplazar(Cursor& tabla, int campo, std::string_view mascara,
                          std::string_view texto);

struct ResultadoReemplazo
{
    FalloReemplazo fallo = FalloReemplazo::Ninguno;
    int reemplazados = 0;
};

// Every row that BuscarSiguiente would find from the current one on, in
// its direction, gets the whole value texto, all posted in one write of the
// table (Cursor::EscribirVarios) and each row's data-change event fired.
// The text is checked once before anything is written, so a refused text
// changes no row; an abbreviation is refused when two rows would share it
// or another row of the table has it. The rows are chosen before the
// write, so a row that leaves the view or moves in its order on being
// changed is neither lost nor visited twice. A write that fails (NoGrabado)
// changes no row and leaves the model alone. The cursor ends on the last
// row changed.
ResultadoReemplazo ReemplazarTodo(Cursor& tabla, int campo, std::string_view mascara,
                                  std::string_view buscado, std::string_view texto,
                                  const OpcionesBusqueda& opciones);
