#pragma once

// The filter of the assignment lines: a list of criteria, one per field,
// turned into a predicate over the rows of the lines table. A criterion
// holds either a value or a range. A value is one or more terms joined by
// the words "or" and "and" ("and" binds first); the term "null" matches an
// empty field and a term holding "%" is a pattern over the whole field in
// which "%" stands for any run of characters. The criteria of different
// fields must all be met. Texts are Windows-1252.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Cursor;
class FilaTabla;
class TablaDatos;
class TDataMod;

enum class TipoCoincidencia { Exacta, Comienzo, Cualquiera };

struct CriterioFiltro
{
    std::string campo;
    TipoCoincidencia tipo = TipoCoincidencia::Comienzo;
    bool mayusculas = false; // true: upper and lower case differ
    bool porRango = false;
    std::string valor;
    std::string desde; // range ends, both included; an empty end is open
    std::string hasta;
};

// The criteria kept by the filter: one per field of the lines table, which
// has fewer fields than this.
inline constexpr int MaxCriteriosFiltro = 20;

// Whether a field's text (trailing blanks cut) meets the criterion; with
// numerico the range compares numbers (an empty or unreadable text meets
// no range).
bool CumpleCriterio(const CriterioFiltro& criterio, std::string_view texto, bool numerico);

// Whether a criterion has something to test: a value with at least one
// term, or a range with at least one end.
bool CriterioConContenido(const CriterioFiltro& criterio);

enum class FalloFiltro { Ninguno, SinCriterio, RangoInvertido, CampoDesconocido, Demasiados };

// Checks criteria against tabla's fields before they are applied:
// SinCriterio when a criterion has nothing to test, RangoInvertido when a
// range ends before it starts, CampoDesconocido when the table lacks the
// field, Demasiados past MaxCriteriosFiltro. fallido receives the position
// of the faulty criterion (-1 when none).
FalloFiltro ComprobarCriterios(const std::vector<CriterioFiltro>& criterios,
                               const TablaDatos& tabla, int* fallido = nullptr);

// The predicate of criterios over the rows of tabla (checked beforehand);
// every row passes when criterios is empty.
std::function<bool(const FilaTabla&)> PredicadoFiltro(const std::vector<CriterioFiltro>& criterios,
                                                      const TablaDatos& tabla);

// Puts criterios on the lines grid's view dm.TablaAsig. An empty list lifts
// the filter and renumbers N from 1 over every line in the view's order,
// which then becomes the N order (the model's lines follow through the
// table's handlers). Answers the fault of the criteria; on a fault nothing
// changes. The filter stays through every read and rewrite of the table.
FalloFiltro AplicarFiltroAsig(TDataMod& dm, const std::vector<CriterioFiltro>& criterios);

// N := 1, 2, ... over the rows of tabla in its present order, then tabla is
// ordered by N; the current record stays current.
void RenumerarLineas(Cursor& tabla);
