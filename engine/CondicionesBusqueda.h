#pragma once

// The condition tests of the search: whether a session part may stand at a
// ring position under the generation options, each at a level that the
// placement lowers when a session does not fit. Each answers 0 when the
// condition is not met; a level of 0 always passes (preferences excepted,
// whose level 0 still refuses prohibited cells).

#include "core/Modelo.h"

struct TrabajoNumerar;

// Preferences and prohibitions of the line, group, teacher and room over the
// part's span: 0 fails, 1 holds, 2 holds and the span touches an 'o' cell.
// Level 0 or 1. Reads NivProhib and GenAvanzada.
// motivo, when given and the test fails, says what refused: the entity
// (0 group, 1 teacher, 2 room, 3 the line's own conditions), the cell, and
// for a count, interval or band condition its entry in the entity's
// conditions code (-1: a prohibited cell). The count, interval and band
// conditions are asked at the span's first cell but at level 0, where every
// cell is; with cadaCelda at every cell whatever the level (a session
// covering a range with a later cell takes it as surely as with its first).
struct MotivoPreferencias
{
    int entidad = -1;
    int celda = -1;
    int entrada = -1;
};
int CumplePreferencias(const RegSesion& parte, int p, int nivel,
                       MotivoPreferencias* motivo = nullptr, bool cadaCelda = false);

// Contiguity of the teacher's day with the part put at p: level 0, 1, 2, or
// 100 (no gap at all, for the moving of sessions that break conditions).
// Reads NivContig and the numbering's HorasClaseProfes (none: 0 hours).
int CumpleContiguidad(const TrabajoNumerar& numeracion, const RegSesion& parte, int p, int nivel);

// Weighting of subjects in the group's day (level 0 or 1). Reads the
// numbering's CargasPonderadas (none: always met) and PondAlta. With
// alternas false, PondAlta 'A' (heavy and light subjects alternate, judged
// by the neighbours the part finds) is not asked.
int CumplePonderacion(const TrabajoNumerar& numeracion, const RegSesion& parte, int p, int nivel,
                      bool alternas = true);

// Minimum of sessions per teacher and day (level 0 or 1). t is a teacher
// index, or -1 (or 29999) for the part's teacher; parte may be null when t is
// given; p = -1 tests the teacher's week as it stands. Fills the caches
// HorasProfMinSes and DiasCortosProf.
int CumpleMinSesionesProf(int t, const RegSesion* parte, int p, int nivel);

// Empties the caches of the minimum-sessions test (CapProf entries of -1).
void ReiniciarCachesMinSes();

// The preference strings the tests and the candidates read, kept for a run:
// an entity's preferences with its conditions written in (mode 1), a line's
// own conditions on a string of '.', and a line's combined availability
// (modes 0 then 1). Each answers at least the cells of the week, or null for
// an index out of range.
const char* PreferenciasEntidad(const RegEntidad* vec, int indice);
const char* CondicionesLinea(int linea);
const char* DisponibilidadLinea(int linea);
// Forgets what the functions above keep, and the work values of the
// placement below; at every run's start and whenever preferences,
// conditions or lines change.
void InvalidarCachesBusqueda();
// Forgets only the work values that depend on the placement (the ones
// stamped by SelloCachesBusqueda), keeping the strings above: for a run
// that resumes on the same data.
void InvalidarCachesColocacion();

// Start cell, length and day cell of a part at ring position p, as the tests
// count them: c = p + Desplazamiento * unit; len = Duracion when above the
// unit, else the rest of the session from this part.
// The limits of the bands of a day: 0, the cut cells ascending, the day's
// end. Answers how many were written (at most MaxLimitesBandas).
inline constexpr int MaxLimitesBandas = NumCortes + 2;
int LimitesBandas(int* limites);

struct SpanParte
{
    int c, len, dia, h;
};
SpanParte SpanCondiciones(const RegSesion& parte, int p);

// Changes whenever InvalidarCachesBusqueda runs: lets other work values of a
// run know they must be set afresh. Read at every lookup of those values.
extern unsigned SelloBusqueda;
inline unsigned SelloCachesBusqueda()
{
    return SelloBusqueda;
}

// Changes only when InvalidarCachesBusqueda runs, not on
// InvalidarCachesColocacion: for values worked out from the data alone
// (preferences, conditions, lines, rooms), which a restart keeps.
extern unsigned SelloDatos;
inline unsigned SelloDatosBusqueda()
{
    return SelloDatos;
}
