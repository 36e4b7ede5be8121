/*
 * Checks the subjects-of-teachers lines and writes each fault into the error table.
 * ComprobarAsigProf fills OrdenAsigProf from the table's order, writes a heading and calls
 * ComprobarLineaAsigProf for every slot below NumAsigProf. Each line's own fields are checked one
 * line at a time, and the call for the last slot also runs ComprobarReparto. That cross-check
 * counts, for each line, the assignment lines of teacher "*" that it serves, and compares that
 * count with the line's groups summed over its teacher columns. Messages take their numbers from
 * Numero, so OrdenAsigProf has to be filled before any line is checked.
 */
#include "editing/ComprobarAsigProf.h"

#include "editing/ComprobarDatos.h"
#include "editing/Errores.h"
#include "editing/Orden.h"

#include "engine/Avisos.h"

#include "tables/DataMod.h"

#include "core/Busqueda.h"
#include "core/Modelo.h"
#include "core/Programa.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// The display number is the slot's OrdenAsigProf entry when that entry exists and is positive,
// else slot + 1; slot 4 with no entry shows as 5.
int Numero(int slot)
{
    return slot >= 0 && slot < static_cast<int>(OrdenAsigProf.size()) && OrdenAsigProf[slot] > 0
               ? OrdenAsigProf[slot]
               : slot + 1;
}

std::string_view NivelGrupo(const RegEntidad& g)
{
    // Reads at most 5 bytes, so a level that fills its bytes without a terminator still gives a
    // bounded view.
    return std::string_view(g.NIVEL, strnlen(g.NIVEL, 5));
}

int SumaGrupos(const RegAsigProf& f)
{
    // Each NGR byte counts as signed, so 255 adds -1; columns 2, 1 and 255 sum to 2.
    int s = 0;
    for (const std::uint8_t n : f.NGR)
        s += static_cast<std::int8_t>(n);
    return s;
}

void Error(TDataMod& dm, const std::string& texto, int m, int item)
{
    AnadirError(dm, texto, "ASIGPROF", m - 1, item);
}

// The first line in use of subject asig for the level and course of group g.
int FilaDeGrupo(std::string_view asig, const RegEntidad& g, int filas)
{
    // The first matching line wins, so when several lines share a subject, level and course, every
    // count goes to the first and the rest count 0.
    for (int q = 0; q < filas; ++q) {
        const RegAsigProf& f = VecAsigProf[q];
        if (f.Id != Ninguno && TextoDe(f.ASIG) == asig && TextoDe(f.NIVEL) == NivelGrupo(g)
            && TextoDe(f.CURSO) == TextoDe(g.CURSO))
            return q;
    }
    return -1;
}

void ComprobarReparto(TDataMod& dm)
{
    const int filas = std::clamp(NumAsigProf, 0, CapAsigProf);
    // One counter per slot of the capacity: no line index can pass it.
    std::vector<int> contadores(CapAsigProf, 0);
    // Without VecAsig nothing is counted, and every line whose groups sum to anything but 0
    // reports a mismatch.
    const int lineas = VecAsig ? std::clamp(NumAsig, 0, CapAsig) : 0;
    const int grupos = std::clamp(NumGrup, 0, CapGrup);
    for (int i = 0; i < lineas; ++i) {
        const RegAsig& a = VecAsig[i];
        // Only lines of an undetermined teacher ("*") are shared out among the lines of this
        // table.
        if (a.PROF[0] != '*')
            continue;
        // Several groups can share an abbreviation; the break stops at the first one that has a
        // matching line, so an assignment line is counted at most once.
        for (int g = 0; g < grupos; ++g) {
            if (TextoDe(VecGrup[g].ABREV) != TextoDe(a.GRUP))
                continue;
            const int q = FilaDeGrupo(TextoDe(a.ASIG), VecGrup[g], filas);
            if (q >= 0) {
                ++contadores[q];
                break;
            }
        }
    }

    for (int q = 0; q < filas; ++q) {
        RegAsigProf& f = VecAsigProf[q];
        if (f.Id == Ninguno)
            continue;
        const int m = Numero(q);
        for (int c = 0; c < ProfesPorAsigProf; ++c) {
            QuitarBlancosCampo(f.PR[c]);
            // A column with no positive group count needs no teacher.
            if (static_cast<std::int8_t>(f.NGR[c]) <= 0)
                continue;
            if (!f.PR[c][0])
                Error(dm,
                      TextoFormateado("SErrSinProfCol", "Sin profesor en columna %d, línea %d.",
                                      c + 1, m),
                      m, 0);
            else if (BuscarEntidad(VecProf, TextoDe(f.PR[c]), -1, NumProf) == Ninguno)
                Error(dm,
                      TextoFormateado("SErrProfDescCol",
                                      "Profesor desconocido en columna %d línea %d.", c + 1, m),
                      m, 1);
        }
        const int suma = SumaGrupos(f);
        // A line with NGR 2 and 1 that serves three "*" lines passes; if it serves two, the report
        // reads "puestos: 3; en asignaturas:2".
        if (contadores[q] != suma)
            Error(dm,
                  TextoFormateado("SErrSimGrupIncorr",
                                  "Suma de grupos en línea %d incorrecto (puestos: %d; en "
                                  "asignaturas:%d)",
                                  m, suma, contadores[q]),
                  m, 0);
    }
}

} // namespace

void ComprobarAsigProf(TDataMod& dm)
{
    if (!ComprobacionesActivas || !VecAsigProf)
        return;
    // The numbering is rebuilt before the heading, because every error that follows reads it
    // through Numero.
    OrdenAsigProf = NumerosDeTabla(&dm.TablaAsigProf, CapAsigProf,
                                   [](int k) { return VecAsigProf[k].Id != Ninguno; });
    MientrasSeComprueba suspendida(dm);
    AnadirError(dm, Traducir("SErrAsigProf", "EN ASIGNATURAS DE PROFESORES"), "ASIGPROF", -1, -1);
    const int filas = std::clamp(NumAsigProf, 0, CapAsigProf);
    // Free slots are walked too, so the call for the last slot still starts the cross-check.
    for (int r = 0; r < filas; ++r)
        ComprobarLineaAsigProf(dm, r);
}

void ComprobarLineaAsigProf(TDataMod& dm, int r)
{
    // r is bounded by the capacity, not the count, so a single line can be checked on its own.
    if (!ComprobacionesActivas || !VecAsigProf || r < 0 || r >= CapAsigProf)
        return;
    RegAsigProf& f = VecAsigProf[r];
    if (f.Id != Ninguno) {
        const int n = Numero(r);
        // Trailing blanks are cut before the comparisons below, so "MAT  " matches "MAT".
        QuitarBlancosCampo(f.ASIG);
        QuitarBlancosCampo(f.NIVEL);
        QuitarBlancosCampo(f.CURSO);
        const std::string_view asig = TextoDe(f.ASIG);
        auto error = [&dm, n](const char* clave, const char* porDefecto, int item) {
            Error(dm, TextoFormateado(clave, porDefecto, n), n, item);
        };
        if (asig.empty())
            error("SErrSinAsig", "Sin asignatura en línea nº %d", 0);
        if (!f.NIVEL[0])
            error("SErrSinNivel", "Sin nivel en línea nº %d", 1);
        if (!f.CURSO[0])
            error("SErrSinCurso", "Sin curso en línea nº %d", 2);
        // An empty subject is not looked up, so it gets one error and not two.
        if (!asig.empty() && BuscarNomAsg(asig, -1) == Ninguno)
            error("SErrNoExistAsig", "No existe asignatura de línea nº %d", 0);
        bool nivelCurso = false;
        const int grupos = std::clamp(NumGrup, 0, CapGrup);
        // The loop stops at the first group with the same level and course.
        for (int g = 0; g < grupos && !nivelCurso; ++g)
            nivelCurso = NivelGrupo(VecGrup[g]) == TextoDe(f.NIVEL)
                         && TextoDe(VecGrup[g].CURSO) == TextoDe(f.CURSO);
        if (!nivelCurso)
            error("SErrNoExistNivCur", "No existe Nivel/Curso de línea nº %d", 1);
        if (SumaGrupos(f) < 1)
            error("SErrSinNGrup", "No se ha asignado ningún Nº de grupos en línea nº %d", 0);
        bool profesor = false;
        // A column counts when it holds any non-blank character; PR is trimmed only later, in the
        // cross-check.
        for (const auto& pr : f.PR)
            profesor = profesor || TextoDe(pr).find_first_not_of(' ') != std::string_view::npos;
        if (!profesor)
            error("SErrSinProf", "No se ha asignado ningún profesor en línea nº %d", 0);
    }
    // The cross-check runs after the last line even when its slot is free,
    // so the groups are always checked once per run.
    if (r >= NumAsigProf - 1)
        ComprobarReparto(dm);
}
