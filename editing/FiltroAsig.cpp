/*
 * Evaluates the assignment-line filter. A criterion's value is split into or-groups of and-terms,
 * and each term is tested as null, as a % pattern or as plain text under the match type. Ranges
 * are compared as numbers or as folded text. ComprobarCriterios validates a list against the
 * table's fields. PredicadoFiltro then resolves each criterion's field once and captures the
 * criteria in a predicate that requires all of them. AplicarFiltroAsig runs both on dm.TablaAsig
 * after posting any pending edit. When it lifts the filter with an empty list, it renumbers N
 * through RenumerarLineas.
 */
#include "editing/FiltroAsig.h"

#include "tables/Cursor.h"
#include "tables/DataMod.h"
#include "tables/TablaDatos.h"

#include "core/CodigoPagina.h"

#include <algorithm>
#include <optional>

namespace {

// Cuts only spaces and tabs at both ends, e.g. "  ab " gives "ab"; an all-blank text gives an
// empty view.
std::string_view Recortar(std::string_view texto)
{
    const auto inicio = texto.find_first_not_of(" \t");
    if (inicio == std::string_view::npos)
        return {};
    const auto fin = texto.find_last_not_of(" \t");
    return texto.substr(inicio, fin - inicio + 1);
}

bool EsPalabra(std::string_view palabra, std::string_view operador)
{
    return IgualesSinMayusculas(palabra, operador);
}

// A value's terms: groups joined by "or", each a list of terms joined by
// "and". The operators are whole words between blanks; whatever lies
// between two operators, blanks inside kept, is one term.
std::vector<std::vector<std::string>> Terminos(std::string_view valor)
{
    // Starts with one group, so terms before any "or" have a place to go; groups left empty by a
    // leading, trailing or doubled "or" are dropped at the end.
    std::vector<std::vector<std::string>> grupos(1);
    std::string termino;
    auto cerrar = [&] {
        const std::string_view t = Recortar(termino);
        if (!t.empty())
            grupos.back().emplace_back(t);
        termino.clear();
    };
    std::size_t k = 0;
    while (k < valor.size()) {
        const std::size_t inicio = valor.find_first_not_of(" \t", k);
        if (inicio == std::string_view::npos) {
            // Trailing blanks join the open term and are trimmed away when it is closed.
            termino.append(valor.substr(k));
            break;
        }
        std::size_t fin = valor.find_first_of(" \t", inicio);
        if (fin == std::string_view::npos)
            fin = valor.size();
        const std::string_view palabra = valor.substr(inicio, fin - inicio);
        if (EsPalabra(palabra, "or")) {
            cerrar();
            grupos.emplace_back();
        } else if (EsPalabra(palabra, "and")) {
            cerrar();
        } else {
            // Appends from k, so the blanks before the word are kept: "New York and Paris" gives
            // one group with the terms "New York" and "Paris", while "a or b and c" gives [a] and
            // [b, c].
            termino.append(valor.substr(k, fin - k));
        }
        k = fin;
    }
    cerrar();
    std::erase_if(grupos, [](const auto& grupo) { return grupo.empty(); });
    return grupos;
}

// "%" stands for any run of characters; the pattern covers the whole text.
bool CoincidePatron(std::string_view patron, std::string_view texto)
{
    // Greedy walk with one point of return: the last "%" seen.
    std::size_t p = 0, t = 0;
    std::size_t comodin = std::string_view::npos, desde = 0;
    while (t < texto.size()) {
        // Trace of "A%C" over "ABC": A matches; % is recorded at p 1 with desde 1; C fails against
        // B, so t restarts at 2 with p 2; C matches; the pattern is used up, so the result is
        // true.
        if (p < patron.size() && patron[p] == '%') {
            comodin = p++;
            desde = t;
        } else if (p < patron.size() && patron[p] == texto[t]) {
            ++p;
            ++t;
        } else if (comodin != std::string_view::npos) {
            // On a mismatch after a %, the % absorbs one more character and matching restarts just
            // after it.
            p = comodin + 1;
            t = ++desde;
        } else {
            // A mismatch before any % cannot be retried.
            return false;
        }
    }
    // Trailing % signs match the empty rest, so "AB%" matches "AB".
    while (p < patron.size() && patron[p] == '%')
        ++p;
    return p == patron.size();
}

bool CumpleTermino(std::string_view termino, std::string_view texto, TipoCoincidencia tipo)
{
    // "null" is checked before patterns and match type, without regard to case, and matches only
    // an empty text.
    if (EsPalabra(termino, "null"))
        return texto.empty();
    // A term holding % ignores the match type and must cover the whole text.
    if (termino.find('%') != std::string_view::npos)
        return CoincidePatron(termino, texto);
    switch (tipo) {
    case TipoCoincidencia::Exacta:
        return texto == termino;
    case TipoCoincidencia::Comienzo:
        // substr clamps at the text's end, so a term longer than the text never matches.
        return texto.substr(0, termino.size()) == termino;
    case TipoCoincidencia::Cualquiera:
        return texto.find(termino) != std::string_view::npos;
    }
    return false;
}

std::string Plegar(std::string_view texto, bool mayusculas)
{
    // mayusculas true means case matters, so the text is kept; otherwise MayusculasAnsi
    // upper-cases it on both sides of every comparison.
    return mayusculas ? std::string(texto) : MayusculasAnsi(texto);
}

std::optional<double> Numero(std::string_view texto)
{
    const std::string_view t = Recortar(texto);
    double valor = 0;
    if (t.empty() || !LeerNumero(t, valor))
        return std::nullopt;
    return valor;
}

// -1, 0 or 1 as a is below, equal to or above b; nullopt when numbers do
// not read.
std::optional<int> Comparar(std::string_view a, std::string_view b, bool numerico, bool mayusculas)
{
    if (numerico) {
        const auto x = Numero(a), y = Numero(b);
        if (!x || !y)
            return std::nullopt;
        // E.g. " 7" against "10" reads 7 and 10 and gives -1.
        return *x < *y ? -1 : *x > *y ? 1 : 0;
    }
    // Folded texts compare by std::string order.
    const int c = Plegar(a, mayusculas).compare(Plegar(b, mayusculas));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool EsNumerico(const TablaDatos& tabla, int campo)
{
    // Only field types 'N' and 'F' compare as numbers.
    const char tipo = tabla.Campos()[campo].tipo;
    return tipo == 'N' || tipo == 'F';
}

} // namespace

bool CriterioConContenido(const CriterioFiltro& criterio)
{
    // Blank range ends count as absent.
    if (criterio.porRango)
        return !Recortar(criterio.desde).empty() || !Recortar(criterio.hasta).empty();
    return !Terminos(criterio.valor).empty();
}

bool CumpleCriterio(const CriterioFiltro& criterio, std::string_view texto, bool numerico)
{
    // A number field is right-aligned: its leading blanks are no part of it.
    if (numerico)
        texto = Recortar(texto);
    // Each present end is tested alone, and an unreadable number fails the row: with desde "10"
    // and no hasta, the text "7" gives -1 and is rejected.
    if (criterio.porRango) {
        const std::string_view desde = Recortar(criterio.desde);
        const std::string_view hasta = Recortar(criterio.hasta);
        if (!desde.empty()) {
            const auto c = Comparar(texto, desde, numerico, criterio.mayusculas);
            if (!c || *c < 0)
                return false;
        }
        if (!hasta.empty()) {
            const auto c = Comparar(texto, hasta, numerico, criterio.mayusculas);
            if (!c || *c > 0)
                return false;
        }
        return true;
    }
    // The field text is folded once; each term is folded as it is tested.
    const std::string valor = Plegar(texto, criterio.mayusculas);
    // Groups are or-ed: the first group whose terms all match accepts the row, and a value with no
    // terms rejects every row.
    for (const auto& grupo : Terminos(criterio.valor)) {
        const bool todos = std::all_of(grupo.begin(), grupo.end(), [&](const std::string& t) {
            return CumpleTermino(Plegar(t, criterio.mayusculas), valor, criterio.tipo);
        });
        if (todos)
            return true;
    }
    return false;
}

FalloFiltro ComprobarCriterios(const std::vector<CriterioFiltro>& criterios,
                               const TablaDatos& tabla, int* fallido)
{
    auto fallo = [fallido](FalloFiltro f, int k) {
        if (fallido)
            *fallido = k;
        return f;
    };
    // For Demasiados, fallido receives MaxCriteriosFiltro rather than a criterion's position.
    if (static_cast<int>(criterios.size()) > MaxCriteriosFiltro)
        return fallo(FalloFiltro::Demasiados, MaxCriteriosFiltro);
    // Criteria are checked in order, and the first fault stops the check.
    for (int k = 0; k < static_cast<int>(criterios.size()); ++k) {
        const CriterioFiltro& c = criterios[k];
        const int campo = tabla.Campo(c.campo);
        if (campo < 0)
            return fallo(FalloFiltro::CampoDesconocido, k);
        if (!CriterioConContenido(c))
            return fallo(FalloFiltro::SinCriterio, k);
        if (!c.porRango)
            continue;
        const std::string_view desde = Recortar(c.desde);
        const std::string_view hasta = Recortar(c.hasta);
        if (desde.empty() || hasta.empty())
            continue;
        // Equal ends pass; desde "5" with hasta "3" on a number field gives 1, which is
        // RangoInvertido.
        const auto orden = Comparar(desde, hasta, EsNumerico(tabla, campo), c.mayusculas);
        // A number field's ends must be numbers.
        if (!orden || *orden > 0)
            return fallo(FalloFiltro::RangoInvertido, k);
    }
    return fallo(FalloFiltro::Ninguno, -1);
}

std::function<bool(const FilaTabla&)> PredicadoFiltro(const std::vector<CriterioFiltro>& criterios,
                                                      const TablaDatos& tabla)
{
    struct Prueba
    {
        CriterioFiltro criterio;
        bool numerico;
    };
    std::vector<Prueba> pruebas;
    // Criteria naming a field the table lacks are skipped here, not rejected.
    for (const CriterioFiltro& c : criterios) {
        const int campo = tabla.Campo(c.campo);
        if (campo >= 0)
            pruebas.push_back({c, EsNumerico(tabla, campo)});
    }
    // The tests are moved into the lambda, so the predicate keeps its own copies once criterios is
    // gone.
    return [pruebas = std::move(pruebas)](const FilaTabla& fila) {
        return std::all_of(pruebas.begin(), pruebas.end(), [&fila](const Prueba& p) {
            return CumpleCriterio(p.criterio, fila.Texto(p.criterio.campo), p.numerico);
        });
    };
}

void RenumerarLineas(Cursor& tabla)
{
    if (!tabla.Abierto())
        return;
    // A pending edit is posted, or cancelled if posting fails, before the cursor is walked.
    if (tabla.Estado() != EstadoCursor::Navegando && !tabla.Grabar())
        tabla.CancelarEdicion();
    const int actual = tabla.Marca();
    // The records in the view's order, taken first: each new N moves its
    // record in the N order when that is the active one.
    std::vector<int> registros;
    for (tabla.Primero(); !tabla.Eof(); tabla.Siguiente())
        registros.push_back(tabla.NumeroRegistro());
    // Views are suspended during the writes so they are not rebuilt at each record.
    tabla.Suspender();
    int n = 1;
    for (int registro : registros) {
        // A record that can no longer be reached is skipped without using a number.
        if (!tabla.IrAMarca(registro))
            continue;
        if (!tabla.EscribirNumero("N", n++) || !tabla.Grabar())
            tabla.CancelarEdicion();
    }
    tabla.FijarIndice("N");
    // With no valid current record, the cursor falls back to the first row.
    if (actual < 0 || !tabla.IrAMarca(actual))
        tabla.Primero();
    tabla.Reanudar();
}

FalloFiltro AplicarFiltroAsig(TDataMod& dm, const std::vector<CriterioFiltro>& criterios)
{
    Cursor& tabla = dm.TablaAsig;
    // A table that cannot be opened is reported as CampoDesconocido.
    if (!tabla.Abierto() && !tabla.Abrir())
        return FalloFiltro::CampoDesconocido;
    const FalloFiltro fallo = ComprobarCriterios(criterios, *tabla.Tabla());
    if (fallo != FalloFiltro::Ninguno)
        return fallo;
    if (tabla.Estado() != EstadoCursor::Navegando && !tabla.Grabar())
        tabla.CancelarEdicion();
    // The current record is kept across lifting the filter, then N is renumbered over every line.
    if (criterios.empty()) {
        const int actual = tabla.Marca();
        tabla.QuitarFiltro();
        if (actual >= 0)
            tabla.IrAMarca(actual);
        RenumerarLineas(tabla);
    } else {
        // A non-empty list only replaces the predicate; N is not touched.
        tabla.FijarFiltro(PredicadoFiltro(criterios, *tabla.Tabla()));
    }
    return FalloFiltro::Ninguno;
}
