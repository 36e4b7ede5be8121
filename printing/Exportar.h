#pragma once

// The export filters of the preview that write text: plain text, CSV and
// HTML, from the elements of the laid-out pages. Each page's texts (labels,
// memos, filled system data; shapes carry none) are read as lines: the
// elements whose tops lie within half a line of each other form one line,
// read left to right. A timetable report's CSV is read from its bands
// instead (TablaDeBandas). Every filter writes UTF-8 (the texts are
// Windows-1252 in memory), as editors, terminals, browsers, spreadsheets
// and scripts on this platform read a file by default.

#include "printing/Informe.h"

#include <functional>
#include <string>
#include <vector>

// Plain text: every element's text at the column of its left edge (a
// character per CharAncho pixels), lines ended by CR LF, pages separated by
// a form feed.
inline constexpr double CharAncho = 7.0;
std::string ExportarTexto(const std::vector<Pagina>& paginas);
// A page that holds a table (Pagina::columnasTabla) is read as one: each of
// its lines gives a field per column of the table, an empty one where a cell
// printed nothing, the elements of one column joined by a blank; a text
// outside the columns takes the field after the text before it.
//
// CSV: one record per line, one field per element (per column in a table), every field in double
// quotes (a quote doubled), records ended by CR LF; an empty record between
// pages. UTF-8 without a byte order mark: Python's csv reads it as it is
// with its defaults, where a mark would stick to the first field (and keep
// its quotes); LibreOffice reads it told the character set is UTF-8, as it
// must be with or without a mark. A list (Pagina::lista) is written as the
// one table it is: TablaDeLista.
std::string ExportarCsv(const std::vector<Pagina>& paginas);
// The CSV of a report as the preview writes it: a grouped list as its one
// table (Informe::tablaAgrupada); a report whose tables stand in its bands
// (Informe::tablaEnBandas, the timetables, the cross table) as TablaDeBandas
// reads them; any other from its pages, as above.
std::string ExportarCsv(const Informe& informe, const std::vector<Pagina>& paginas);
// A list's table: one header row of its column titles, taken from the first
// page (a title printed on several lines is one field, its lines joined
// without a blank as the list joins the words of such a title), then the rows of every page, one
// field per column; the page titles, dates and page numbers are left out.
std::vector<std::vector<std::string>> TablaDeLista(const std::vector<Pagina>& paginas);
// The rows of a report whose tables stand in its bands (Informe::
// tablaEnBandas), read from the bands, so that neither the sheet nor its
// furniture (program, page number, report title, school, blank records
// between pages) gets in: the page header's table lines (the day and hour
// headings of the one-row printouts), then the table lines of each band (a
// single timetable: the title that names it, the days, the hours). Where
// the week was cut into column pages (Banda::cabecera), each page's columns
// follow the ones before, and the bands of one timetable, one per page, are
// read as one: its name once, then the whole week. Every row has a field per
// column of the whole table; a line of a row taller than a line (a cell's
// second session) is named by the row's heading (Elemento::altoFila).
std::vector<std::vector<std::string>> TablaDeBandas(const Informe& informe);
// HTML: one table per page, one row per line, one cell per field as in CSV; the
// texts escaped; the page declares UTF-8.
std::string ExportarHtml(const std::vector<Pagina>& paginas, const std::string& titulo);

// The lines of one page as the filters read them; of the elements admitir
// admits.
std::vector<std::vector<const Elemento*>> LineasDePagina(const Pagina& pagina);
std::vector<std::vector<const Elemento*>>
LineasDePagina(const Pagina& pagina, const std::function<bool(const Elemento&)>& admitir);
// The fields of one line: one per element with a text when columnas is 0,
// else exactly columnas.
std::vector<std::string> CeldasDeLinea(const std::vector<const Elemento*>& linea, int columnas);
// The fields a line of the page gives: its table's columns, 0 for no table.
int ColumnasDePagina(const Pagina& pagina);
