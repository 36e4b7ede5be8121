#pragma once

// The report layer: a report is a page header band, a run of detail bands
// and a summary band, each a list of elements (labels, memos, shapes and
// system data) placed in pixels of 1/96 inch inside its band. Paginar lays
// the bands out on pages of A4 or A3, portrait or landscape, in one or more
// columns, and answers every page as a list of elements placed on the sheet.
// The Qt layer only draws those lists (preview, printer, PDF); the export
// filters write them as text.
//
// Texts are Windows-1252; colours are 0x00BBGGRR values.

#include "core/Configuracion.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class Papel : std::uint8_t { A4, A3 };
enum class Orientacion : std::uint8_t { Vertical, Horizontal };

// The sheet in pixels of 1/96 inch: A4 210 x 297 mm, A3 297 x 420 mm.
struct TamanoHoja
{
    double ancho = 0;
    double alto = 0;
};
TamanoHoja MedirHoja(Papel papel, Orientacion orientacion);
// Millimetres to pixels of 1/96 inch, and points (1/72 inch) to pixels.
inline constexpr double PixelesMm(double mm)
{
    return mm * 96.0 / 25.4;
}
inline constexpr double PixelesPunto(double puntos)
{
    return puntos * 96.0 / 72.0;
}

enum class TipoElemento : std::uint8_t {
    Etiqueta,    // one line of text, cut at its box
    Memo,        // text wrapped at word boundaries inside its box
    Forma,       // rectangle or line with pen and brush
    DatoSistema, // a text the pagination fills: page number, date
};
enum class TipoForma : std::uint8_t { Rectangulo, LineaHorizontal };
enum class EstiloPluma : std::uint8_t { Solida, Punteada, Ninguna };
// The brush styles in the order a subject's ESTILOFOND stores them.
enum class EstiloBrocha : std::uint8_t {
    Solida,
    Clara,
    Horizontal,
    Vertical,
    Diagonal,
    DiagonalInversa,
    Cruz,
    CruzDiagonal
};
// ESTILOFOND (0 to 7) as a brush; anything else is solid.
EstiloBrocha BrochaDeEstilo(int estilo);
enum class DatoImpreso : std::uint8_t { NumeroPagina, Fecha };
enum class Alineacion : std::uint8_t { Izquierda, Centro, Derecha };

inline constexpr std::int32_t ColorPlata = 0xC0C0C0;

struct Elemento
{
    TipoElemento tipo = TipoElemento::Etiqueta;
    double izq = 0, arr = 0, ancho = 0, alto = 0;
    // Drawing order: lower layers first, then the order of the list.
    std::uint8_t capa = 1;
    // Labels, memos, system data: the text (for system data its prefix),
    // the font (an index into Informe::fuentes), the text colour, and the
    // background when the element is opaque.
    std::string texto;
    int fuente = 0;
    std::int32_t colorTexto = 0;
    bool opaco = false;
    std::int32_t fondo = 0xFFFFFF;
    Alineacion alineacion = Alineacion::Izquierda;
    DatoImpreso dato = DatoImpreso::NumeroPagina;
    // The column of the report's table this text stands in (its title, or a
    // cell of a row), -1 for none: the exports give every row of the table
    // all its columns, an empty field where a cell printed nothing.
    int columna = -1;
    // A text only the exports read, never drawn: a session the sheet prints
    // once over the hours it takes is read in each of them.
    bool oculto = false;
    // A heading a column page prints again for the reader, as a day begun
    // on the page before: the CSV, which puts the column pages back side by
    // side, reads it once.
    bool repetido = false;
    // The heading of a table row that is taller than a line of text (an
    // hour of a timetable whose cell holds two sessions, one under the
    // other): the row's height from the heading's top. The CSV names with it
    // every line that begins within that height, so that each row of the
    // file says which row of the table it belongs to. 0: its own line only.
    double altoFila = 0;
    // Set by Paginar on the elements of the page header band: a list's
    // exports take its column titles from the first page only.
    bool deCabecera = false;
    // Shapes.
    TipoForma forma = TipoForma::Rectangulo;
    EstiloPluma pluma = EstiloPluma::Solida;
    std::int32_t colorPluma = 0;
    EstiloBrocha brocha = EstiloBrocha::Clara;
    std::int32_t colorBrocha = 0xFFFFFF;
};

struct Banda
{
    double alto = 0;
    // Starts a new page (in the first column) unless it is the first band.
    bool paginaNueva = false;
    // From this band on, the pages begun take Informe::cabeceras[cabecera]
    // as their header (a report whose headings change from one run of pages
    // to the next, as the column pages of a wide table); -1 keeps the one in
    // use. Give it with paginaNueva: a page already begun keeps its header.
    int cabecera = -1;
    std::vector<Elemento> elementos;
};

struct Informe
{
    std::string titulo; // the document's name for the printer and the exports
    Papel papel = Papel::A4;
    Orientacion orientacion = Orientacion::Vertical;
    double margen = PixelesMm(10);
    int columnas = 1;
    // Fonts the elements name by index; 0 is the report's font.
    // (Filled rather than listed: GCC 12 takes the copy out of a braced list
    // for a read of uninitialised bytes.)
    std::vector<Fuente> fuentes = std::vector<Fuente>(1, Fuente{0, "Arial", 10, false, false});
    Banda cabecera;               // printed at the top of every page; none when alto is 0
    std::vector<Banda> cabeceras; // the headers bands name, in place of cabecera
    std::vector<Banda> detalles;
    Banda resumen; // after the last detail; none when alto is 0
    // The columns of the report's table (see Elemento::columna); 0 for none.
    // With several report columns on a sheet, the tables stand side by side.
    int columnasTabla = 0;
    // A list: one table under the page headers, one report column. Its CSV
    // holds the table alone, once (see ExportarCsv).
    bool lista = false;
    // A report whose tables stand in its bands (the timetables, the cross
    // table): each detail band that holds a table is one table, or one row,
    // or its part on one column page. Its CSV reads the tables from the
    // bands, not from the sheets (see TablaDeBandas).
    bool tablaEnBandas = false;
    // A list grouped under master records (each teacher with its lines, each
    // connection with its lines), whose sheets print every master's heading
    // and the column titles again over its rows: the one table its CSV
    // writes instead, the column titles first, then a row per record with
    // its master's fields before its own (a master without records, a row of
    // its fields alone). Empty for any other report.
    std::vector<std::vector<std::string>> tablaAgrupada;

    // The usable width of the sheet, and of one column.
    double AnchoUtil() const;
    double AnchoColumna() const;
    // Adds a font and answers its index.
    int AnadirFuente(const Fuente& fuente);
};

// Element builders with the defaults of the report forms: labels and memos
// left-aligned, transparent, black, in the report's font.
Elemento Etiqueta(double izq, double arr, double ancho, double alto, std::string_view texto,
                  int fuente = 0);
Elemento Rectangulo(double izq, double arr, double ancho, double alto, EstiloPluma pluma,
                    std::int32_t colorBrocha, EstiloBrocha brocha);

struct Pagina
{
    TamanoHoja hoja;
    std::vector<Elemento> elementos; // on the sheet, in drawing order
    // The table's columns across the sheet: Informe::columnasTabla times the
    // report's columns, each element's columna counted across the sheet.
    int columnasTabla = 0;
    bool lista = false; // Informe::lista
};

// Lays the report out: the header band at the top of every page, the detail
// bands down the first column, then the next, then a new page; a band taller
// than the room left moves on; a band taller than a whole column is cut at
// the column's foot. What starts past a column's right edge is not printed;
// of it, the texts of the report's table (Elemento::columna) are kept on the
// page hidden, for the exports, which give a table every column whatever
// the sheet holds. Elements are moved onto the sheet, sorted by layer,
// system data filled in (fecha is the date and time text), table columns
// counted across the sheet. No detail band and no summary: no page ("not
// printed when empty").
std::vector<Pagina> Paginar(const Informe& informe, std::string_view fecha);
