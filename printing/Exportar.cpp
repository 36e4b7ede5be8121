/*
 * Reads laid-out pages back into text, CSV and HTML. LineasDePagina is the shared reader: it keeps
 * the readable elements, groups them into lines by their tops and orders each line left to right.
 * CeldasDeLinea turns a line into fields, by table column when the page has a table. TablaDeLista
 * and TablaDeBandas assemble whole-report tables for lists and for banded reports, and EscribirCsv
 * quotes them. Texts stay single-byte throughout and are converted to UTF-8 only as each filter
 * writes its output.
 */
#include "printing/Exportar.h"

#include "core/CodigoPagina.h"

#include <algorithm>
#include <cmath>

namespace {

bool ConTexto(const Elemento& e)
{
    // A text made only of blanks counts as no text.
    return e.tipo != TipoElemento::Forma && !e.texto.empty()
           && e.texto.find_first_not_of(' ') != std::string::npos;
}

// A cell of the report's table is read even when it printed nothing: it
// keeps its column's place in the row.
bool Leido(const Elemento& e)
{
    // An empty cell with a column still reaches CeldasDeLinea, so the columns after it keep their
    // places.
    return ConTexto(e) || (e.tipo != TipoElemento::Forma && e.columna >= 0);
}

// A memo's text on one line: its line breaks become blanks.
std::string TextoPlano(const Elemento& e)
{
    std::string texto = e.texto;
    for (char& c : texto)
        if (c == '\r' || c == '\n')
            c = ' ';
    return texto;
}

// A field's text: the blanks a label starts or ends with only place it.
std::string Campo(const Elemento& e)
{
    std::string texto = TextoPlano(e);
    const std::size_t a = texto.find_first_not_of(' ');
    if (a == std::string::npos)
        return {};
    // Trims blanks at both ends. A text of only blanks was already returned empty above.
    return texto.substr(a, texto.find_last_not_of(' ') - a + 1);
}

// Escapes the four characters shown. Every other byte, including the apostrophe, passes through.
std::string Escapar(const std::string& texto)
{
    std::string salida;
    for (char c : texto) {
        switch (c) {
        case '&':
            salida += "&amp;";
            break;
        case '<':
            salida += "&lt;";
            break;
        case '>':
            salida += "&gt;";
            break;
        case '"':
            salida += "&quot;";
            break;
        default:
            salida += c;
        }
    }
    return salida;
}

} // namespace

std::vector<std::vector<const Elemento*>> LineasDePagina(const Pagina& pagina)
{
    return LineasDePagina(pagina, [](const Elemento&) { return true; });
}

std::vector<std::vector<const Elemento*>>
LineasDePagina(const Pagina& pagina, const std::function<bool(const Elemento&)>& admitir)
{
    std::vector<const Elemento*> textos;
    for (const Elemento& e : pagina.elementos)
        if (Leido(e) && admitir(e))
            textos.push_back(&e);
    // Stable, so elements with equal tops keep the page's order.
    std::stable_sort(textos.begin(), textos.end(),
                     [](const Elemento* a, const Elemento* b) { return a->arr < b->arr; });
    std::vector<std::vector<const Elemento*>> lineas;
    double arriba = 0, alto = 0;
    for (const Elemento* e : textos) {
        // A new line starts when an element's top is more than half the smaller height below the
        // line's first top. It compares against that first top, so a line cannot drift downward
        // element by element. Example: the line starts at 100 with height 14. An element at 106
        // with height 20 gets tolerance 7 and joins; one at 108 opens a new line.
        const double tolerancia = std::max(1.0, std::min(alto, e->alto) / 2);
        if (lineas.empty() || e->arr - arriba > tolerancia) {
            lineas.emplace_back();
            arriba = e->arr;
            alto = e->alto;
        }
        lineas.back().push_back(e);
    }
    for (auto& linea : lineas)
        std::stable_sort(linea.begin(), linea.end(),
                         [](const Elemento* a, const Elemento* b) { return a->izq < b->izq; });
    return lineas;
}

std::vector<std::string> CeldasDeLinea(const std::vector<const Elemento*>& linea, int columnas)
{
    std::vector<std::string> celdas;
    // Without a table, each element with text gives one field, and blank ones give none.
    if (columnas <= 0) {
        for (const Elemento* e : linea)
            if (ConTexto(*e))
                celdas.push_back(Campo(*e));
        return celdas;
    }
    celdas.resize(static_cast<std::size_t>(columnas));
    int celda = -1;
    for (const Elemento* e : linea) {
        // An explicit column wins. Otherwise the element takes the field after the previous one,
        // which for the first element is 0. The clamp folds overflow into the last field. Example
        // with 3 columns: elements with columns -1, 2 and -1 land in 0, 2 and 2.
        celda = e->columna >= 0 ? e->columna : celda + 1;
        celda = std::clamp(celda, 0, columnas - 1);
        // Checked after the position moves, so an empty cell still advances the field.
        if (!ConTexto(*e))
            continue;
        std::string& texto = celdas[static_cast<std::size_t>(celda)];
        if (!texto.empty())
            texto += ' ';
        texto += Campo(*e);
    }
    return celdas;
}

int ColumnasDePagina(const Pagina& pagina)
{
    // A page without a table gives 0 even if its elements carry columns. Otherwise any element
    // with a higher column widens the table.
    if (pagina.columnasTabla <= 0)
        return 0;
    int columnas = pagina.columnasTabla;
    for (const Elemento& e : pagina.elementos)
        columnas = std::max(columnas, e.columna + 1);
    return columnas;
}

std::string ExportarTexto(const std::vector<Pagina>& paginas)
{
    std::string salida;
    for (std::size_t p = 0; p < paginas.size(); ++p) {
        if (p > 0)
            salida += '\f';
        for (const auto& linea : LineasDePagina(paginas[p])) {
            std::string texto;
            for (const Elemento* e : linea) {
                if (!ConTexto(*e))
                    continue;
                // Example: izq 30 gives floor(30/7) = 4. When the line already reaches that far, a
                // single blank separates the texts instead.
                const auto columna =
                    static_cast<std::size_t>(std::max(0.0, std::floor(e->izq / CharAncho)));
                if (texto.size() < columna)
                    texto.append(columna - texto.size(), ' ');
                else if (!texto.empty())
                    texto += ' ';
                texto += TextoPlano(*e);
            }
            // Trailing blanks go because elements laid over empty space would leave them.
            while (!texto.empty() && texto.back() == ' ')
                texto.pop_back();
            salida += texto;
            salida += "\r\n";
        }
    }
    // Laid out in the texts' own single-byte code, so that a column is a
    // character; written in UTF-8, as the CSV is and as a Linux terminal or
    // editor reads it.
    return AnsiAUtf8(salida);
}

std::vector<std::vector<std::string>> TablaDeLista(const std::vector<Pagina>& paginas)
{
    std::vector<std::vector<std::string>> filas;
    if (paginas.empty())
        return filas;
    // Every row is as wide as the widest table on any page.
    int columnas = 0;
    for (const Pagina& pagina : paginas)
        columnas = std::max(columnas, ColumnasDePagina(pagina));
    std::vector<std::string>& titulos = filas.emplace_back(static_cast<std::size_t>(columnas));
    const auto titulo = [](const Elemento& e) { return e.deCabecera && e.columna >= 0; };
    // Only the first page's heading elements with a column give the titles. A title's lines are
    // appended to its field with no blank between them.
    for (const auto& linea : LineasDePagina(paginas.front(), titulo)) {
        const std::vector<std::string> celdas = CeldasDeLinea(linea, columnas);
        for (std::size_t k = 0; k < celdas.size(); ++k) {
            titulos[k] += celdas[k];
        }
    }
    // Rows come from every page, and only from non-heading elements that carry a column.
    const auto celda = [](const Elemento& e) { return !e.deCabecera && e.columna >= 0; };
    for (const Pagina& pagina : paginas)
        for (const auto& linea : LineasDePagina(pagina, celda))
            filas.push_back(CeldasDeLinea(linea, columnas));
    return filas;
}

namespace {

// One column page of a timetable report: the header its sheets print and
// its bands that hold a table, in order.
struct PaginaDeColumnas
{
    // Points into the Informe, and is set for every page the first loop in TablaDeBandas creates.
    const Banda* cabecera = nullptr;
    std::vector<const Banda*> bandas;
    int columnas = 0; // of its table, the names' column included
    int desde = 1;    // where its column 1 stands in the whole table
};

int ColumnasDeBanda(const Banda& banda)
{
    // Counts only read elements with a column. 0 marks a band with no table line.
    int columnas = 0;
    for (const Elemento& e : banda.elementos)
        if (Leido(e) && e.columna >= 0)
            columnas = std::max(columnas, e.columna + 1);
    return columnas;
}

std::string EscribirCsv(const std::vector<std::vector<std::string>>& registros)
{
    std::string salida;
    for (const std::vector<std::string>& celdas : registros) {
        for (std::size_t i = 0; i < celdas.size(); ++i) {
            if (i > 0)
                salida += ',';
            salida += '"';
            // Each field is converted to UTF-8 on its own, and its quotes are doubled. An empty
            // record writes just CR LF.
            for (char c : AnsiAUtf8(celdas[i])) {
                if (c == '"')
                    salida += '"';
                salida += c;
            }
            salida += '"';
        }
        salida += "\r\n";
    }
    return salida;
}

} // namespace

std::vector<std::vector<std::string>> TablaDeBandas(const Informe& informe)
{
    std::vector<PaginaDeColumnas> paginas;
    const int cabeceras = static_cast<int>(informe.cabeceras.size());
    for (const Banda& banda : informe.detalles) {
        // A band naming a valid header starts a new column page. Bands before any such band fall
        // under the report's single header. A band without table columns can open a page but is
        // not added to it.
        if (banda.cabecera >= 0 && banda.cabecera < cabeceras)
            paginas.emplace_back().cabecera =
                &informe.cabeceras[static_cast<std::size_t>(banda.cabecera)];
        else if (paginas.empty())
            paginas.emplace_back().cabecera = &informe.cabecera;
        if (ColumnasDeBanda(banda) > 0)
            paginas.back().bandas.push_back(&banda);
    }
    // Starts at 1 because column 0 holds the names. Each page adds its columns minus the names
    // column. Example: pages of 5 and 4 columns get desde 1 and 5, for 8 columns in all.
    int total = 1;
    std::size_t filas = 0;
    for (PaginaDeColumnas& pagina : paginas) {
        pagina.columnas = ColumnasDeBanda(*pagina.cabecera);
        for (const Banda* banda : pagina.bandas)
            pagina.columnas = std::max(pagina.columnas, ColumnasDeBanda(*banda));
        pagina.desde = total;
        total += std::max(0, pagina.columnas - 1);
        // The number of table rows is the most bands any one page holds.
        filas = std::max(filas, pagina.bandas.size());
    }

    // The bands of one table row, one per column page, are read as one
    // sheet: their lines meet, as the pages print them at the same heights
    // of their bands, and each column takes its place in the whole table.
    std::vector<std::vector<std::string>> tabla;
    // Merges one band from each column page into a single page, renumbering columns into the whole
    // table, and reads its lines at the full width.
    const auto leer = [&](const auto& banda) {
        Pagina juntas;
        for (const PaginaDeColumnas& pagina : paginas) {
            const Banda* leida = banda(pagina);
            if (!leida)
                continue;
            for (const Elemento& e : leida->elementos) {
                // The names' column is the same on every column page.
                if (!Leido(e) || e.columna < 0 || e.repetido
                    || (e.columna == 0 && &pagina != &paginas[0]))
                    continue;
                // The copy lets the column be renumbered without touching the report.
                Elemento& copia = juntas.elementos.emplace_back(e);
                if (e.columna > 0)
                    copia.columna = pagina.desde + e.columna - 1;
            }
        }
        // A line below a row's heading within the row's height (a second
        // session in a cell, its own line on the sheet) is named by it too.
        const Elemento* cabeza = nullptr;
        // A line with a name in column 0 becomes the row's heading if it records a row height.
        // Later lines without a name whose tops lie within that height take the name in field 0.
        // Example: a heading at 50 with height 40 names lines starting above 89.
        for (const auto& linea : LineasDePagina(juntas)) {
            std::vector<std::string>& celdas = tabla.emplace_back(CeldasDeLinea(linea, total));
            const auto primera = std::find_if(linea.begin(), linea.end(), [](const Elemento* e) {
                return e->columna == 0 && ConTexto(*e);
            });
            if (primera != linea.end())
                cabeza = (*primera)->altoFila > 0 ? *primera : nullptr;
            else if (cabeza && linea.front()->arr < cabeza->arr + cabeza->altoFila - 1)
                celdas[0] = Campo(*cabeza);
        }
    };
    // The header's lines come first. Then, for each row n, the n-th band of every page is read; a
    // page with fewer bands adds nothing to that row.
    leer([](const PaginaDeColumnas& pagina) { return pagina.cabecera; });
    for (std::size_t fila = 0; fila < filas; ++fila)
        leer([fila](const PaginaDeColumnas& pagina) {
            return fila < pagina.bandas.size() ? pagina.bandas[fila] : nullptr;
        });
    return tabla;
}

std::string ExportarCsv(const std::vector<Pagina>& paginas)
{
    std::vector<std::vector<std::string>> registros;
    // Whether the pages are read as a list depends only on the first page's flag.
    if (!paginas.empty() && paginas.front().lista) {
        registros = TablaDeLista(paginas);
    } else {
        for (std::size_t p = 0; p < paginas.size(); ++p) {
            if (p > 0)
                registros.emplace_back();
            const int columnas = ColumnasDePagina(paginas[p]);
            for (const auto& linea : LineasDePagina(paginas[p]))
                registros.push_back(CeldasDeLinea(linea, columnas));
        }
    }
    return EscribirCsv(registros);
}

std::string ExportarCsv(const Informe& informe, const std::vector<Pagina>& paginas)
{
    // A grouped table takes precedence over the banded reading, which takes precedence over the
    // page-by-page reading.
    if (!informe.tablaAgrupada.empty())
        return EscribirCsv(informe.tablaAgrupada);
    return informe.tablaEnBandas ? EscribirCsv(TablaDeBandas(informe)) : ExportarCsv(paginas);
}

std::string ExportarHtml(const std::vector<Pagina>& paginas, const std::string& titulo)
{
    // The title is escaped here, while still single-byte, and the whole document is converted to
    // UTF-8 at the end.
    std::string salida = "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n"
                         "<meta http-equiv=\"Content-Type\" content=\"text/html; "
                         "charset=utf-8\">\r\n<title>"
                         + Escapar(titulo) + "</title>\r\n</head>\r\n<body>\r\n";
    for (const Pagina& pagina : paginas) {
        // Each page becomes its own table, followed by a rule.
        salida += "<table>\r\n";
        const int columnas = ColumnasDePagina(pagina);
        for (const auto& linea : LineasDePagina(pagina)) {
            salida += "<tr>";
            for (const std::string& celda : CeldasDeLinea(linea, columnas))
                salida += "<td>" + Escapar(celda) + "</td>";
            salida += "</tr>\r\n";
        }
        salida += "</table>\r\n<hr>\r\n";
    }
    salida += "</body>\r\n</html>\r\n";
    return AnsiAUtf8(salida);
}
