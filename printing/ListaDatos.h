#pragma once

// The plain list of one working table: a page header with the program, the
// date and time, the list's title, the school and one column title per field, then
// one row per record of the table's view, one column per field. Columns are
// measured in characters of the report's font ("O") and laid side by side
// from the left, without gaps; a column that passes the usable width is cut
// there and those after it are not printed, though the exports give them.

#include "printing/Informe.h"

#include "tables/TablaDatos.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Cursor;
class MedidorTexto;

enum class ListaTabla : std::uint8_t {
    Incidencias, // the incidents of a generation run
    Errores,     // the error list of the data checks
    NomAsig,     // subject names
    Asig,        // assignment lines
    Prof,        // teachers
    Grup,        // groups
    Aula,        // rooms
    AsigProf,    // subjects of teachers
};

// One column of the list: the field, its title (Windows-1252) and its width
// in characters.
struct ColumnaListado
{
    std::string campo;
    std::string titulo;
    int ancho = 3;
    // A title joined of words (SesionesCon) is printed on two lines, split
    // here ("Sesiones" over "Con"); 0 prints it on one.
    std::size_t corte = 0;
};

// The list's title, translated.
std::string TituloListado(ListaTabla lista);

// The columns of the list over a table with these fields, in the fields'
// order, the fields the list leaves out skipped.
std::vector<ColumnaListado> ColumnasListado(ListaTabla lista, const std::vector<DefCampo>& campos);

struct PeticionListado
{
    ListaTabla lista = ListaTabla::Prof;
    Papel papel = Papel::A4;
    Orientacion orientacion = Orientacion::Vertical;
    Fuente fuente;            // the report's font (the program's main font)
    std::string nombreCentro; // the school, under the title
};

// The whole report over the rows of tabla's view, in its order; the cursor
// is not moved. An empty view still gives the page of headings.
Informe ConstruirListado(const PeticionListado& peticion, Cursor& tabla, MedidorTexto& medidor);

// The page header the lists share: the program (programa) and the date and
// time on top, the report's title in bold, the school under it. Answers the top of
// the school's line. The report's title and font 0 must be set.
double CabeceraListado(Informe& informe, std::string_view programa, std::string_view centro,
                       MedidorTexto& medidor);

// An empty report of the request's paper, orientation and font, titled.
Informe InformeListado(const PeticionListado& peticion, std::string titulo);

// The records of the cursor's view, in its order; the cursor is not moved.
std::vector<int> RegistrosDeVista(Cursor& tabla);

// The page header of a list in columns: CabeceraListado with the program
// "Selvario O5", then room for lineasTitulos rows of column titles at the
// band's foot and a line under them. Answers the top of the first titles' row.
double CabeceraConTitulos(Informe& informe, std::string_view centro, MedidorTexto& medidor,
                          int lineasTitulos = 1);

// Puts a column's title into the page header: arriba on the titles' row at
// arr, abajo on the one under it (arr + the font's height), left at izq; a
// line wider than ancho takes the largest smaller size of the report's font
// it fits (down to 6 points), so that a narrow column keeps its words.
void TituloDeColumna(Informe& informe, double izq, double arr, double ancho,
                     const std::string& arriba, const std::string& abajo, int columna,
                     MedidorTexto& medidor);

// The gap the lists leave between a text and the next text of its row: a
// text cut at its box must not run into its neighbour ("HorasSesiones").
inline constexpr double SeparacionColumnas = 3;

// The width of a list's text placed at izq in a row of columns: at most
// ancho, ending SeparacionColumnas pixels short of siguiente (where the
// next text of the row starts) and at the band's edge anchoBanda; never
// negative. A text wider than that is cut at its box. A text that starts
// past the band's edge is not printed (only exported, see Paginar): the
// edge does not cut it.
double AnchoEnFila(double izq, double ancho, double siguiente, double anchoBanda);

// Which plain list the print command's choice names on the window's state:
// the incidents, the errors, or the data frame page's table. false when the
// choice is not a plain list (or the page has none).
enum class InformeElegido;
struct EstadoImpresion;
bool ListaDeEstado(InformeElegido informe, const EstadoImpresion& estado, ListaTabla& lista);
