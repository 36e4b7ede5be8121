#include "engine/CompletarInterno.h"

#include "engine/Anillos.h"
#include "engine/Avisos.h"
#include "engine/Bucles.h"
#include "engine/Choques.h"
#include "engine/ClausulasCompletar.h"
#include "engine/Colocar.h"
#include "engine/CondicionesBusqueda.h"
#include "engine/EleccionAulas.h"
#include "engine/Generacion.h"
#include "engine/Recurre.h"

#include "core/Cadena.h"
#include "core/Disponibilidad.h"
#include "core/Medidas.h"
#include "core/Texto.h"

#include <cadical.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace detalle_completar {

// The engine's evaluation of session s at ring position x against what
// stands, then PonerCadena there: true when the whole ring stands.
bool Completador::Cabe(int s, int x, const std::vector<Eleccion>* propias, bool aulasLibres)
{
    // Where it stood, a session stays with the rooms it had when they are
    // still free; else the evaluation chooses, and with aulasLibres, when
    // it refuses, a room free at all the parts that take it may do. A
    // refusal without an evaluation names no session in the way.
    m_evaluacion = PosicionImposible;
    bool cabe = false;
    if (propias) {
        Devolver(*propias);
        cabe = CabeComoEstaba(m_anfitrion, m_busqueda, s, x);
        if (!cabe)
            SoltarAulas(*propias);
    }
    if (!cabe) {
        m_evaluacion = EvaluarPosicion(m_anfitrion, m_busqueda, s, x, m_niveles, m_choques);
        if (m_evaluacion != 0)
            return aulasLibres && CabeConAulaLibre(s, x);
    }
    return PonerEntera(s, x);
}

// When the evaluation refused session s at ring position x, the room it
// chose for a pattern at the part it walks first may be taken at another
// part that it gives the same room (those of the same teacher): the session
// may still stand with, for each such group of parts, the first room of the
// pattern free at all their cells with places for the teacher's pupils,
// asked of the engine's clash test.
bool Completador::CabeConAulaLibre(int s, int x)
{
    if (!AulasPropiasAdmitidas())
        return false;
    struct Grupo
    {
        int prof, linea;
        std::vector<int> partes, celdas;
    };
    std::vector<Grupo> grupos;
    bool dentro = true;
    const int unidad = UnidadCeldas();
    RecorrerAnillo(s, [&](int j, const RegSesion& q) {
        if (!ParteDePatron(q))
            return true;
        const int prof = detalle_choques::ProfDeAula(q);
        auto g = std::find_if(grupos.begin(), grupos.end(),
                              [&](const Grupo& o) { return EsIndiceReal(prof) && o.prof == prof; });
        if (g == grupos.end())
            g = grupos.insert(grupos.end(), Grupo{prof, q.Asig, {}, {}});
        g->partes.push_back(j);
        const int desde = x + (q.Desplazamiento + q.NumParte) * unidad;
        for (int c = desde; c < desde + q.Duracion; ++c) {
            dentro = dentro && c >= 0 && c < MaxCeldas;
            g->celdas.push_back(c);
        }
        return dentro;
    });
    if (grupos.empty() || !dentro)
        return false;
    std::vector<std::pair<int, int>> tomadas; // (room, cell) given to a group before
    detalle_choques::ContarPupilos(m_busqueda, s);
    for (const Grupo& g : grupos) {
        int aula = Ninguno;
        for (int a : detalle_choques::AulasDelPatron(m_busqueda.Choques, g.linea))
            if (AulaLibreEn(a, g.celdas, s) && !Tomada(tomadas, a, g.celdas)
                && detalle_choques::CabenPupilos(m_busqueda, VecSesion[g.partes.front()], a)) {
                aula = a;
                break;
            }
        if (!DarAula(aula, g.partes, g.celdas, tomadas))
            return false;
    }
    return CabeConAulasPuestas(s, x);
}

// The session s at ring position x with the rooms its parts hold: the
// engine's clash test and the subject's day rule, and the preferences of
// its group, teacher and room as the evaluation asks them (no prohibited
// cell), then PonerCadena.
bool Completador::CabeConAulasPuestas(int s, int x)
{
    if (!CabeComoEstaba(m_anfitrion, m_busqueda, s, x))
        return false;
    bool admitida = true;
    RecorrerAnillo(s, [&](int, const RegSesion& q) {
        admitida = !EsParteReal(q) || CumplePreferencias(q, x, m_niveles.Prefer);
        return admitida;
    });
    return admitida && PonerEntera(s, x);
}

// An unplaced session of an undetermined-teacher line takes the teacher of
// its line's placed sessions (as a twin lends it in the search), or a new
// one from its subjects-of-teachers row when none is placed.
void Completador::Prestar(int s)
{
    bool falta = false;
    RecorrerAnillo(s, [&](int, RegSesion& q) {
        if (!EsParteReal(q) || q.Prof != Indeterminado || EsIndiceReal(q.ProfAsignado))
            return true;
        for (int k : PartesDeLinea(q.Asig))
            if (VecSesion[k].Posicion >= 0 && EsIndiceReal(VecSesion[k].ProfAsignado)) {
                q.ProfAsignado = VecSesion[k].ProfAsignado;
                return true;
            }
        falta = true;
        return true;
    });
    if (falta)
        AsignarProfIndet(s, 0);
}

// When the evaluation refused the session where the solver put it (its
// room for a pattern is taken at another part of the same teacher, or is
// one the solver gave another session), it may still stand with rooms free
// at all the cells of each group of parts that take one room: the engine's
// clash test (and the subject's day rule) asked with those rooms. The
// groups the solver gave a room take it first (the position is refused
// when one is taken already at one of the cells, as the evaluation never
// gives one room twice); then each group without one takes the room the
// evaluation gave it in the domain when it is among its free rooms and
// still free, else the first of its free rooms that still is. Only while
// no condition but those is kept, which the evaluation alone would test.
bool Completador::CabeConAulasLibres(int s, int x, int variable,
                                     const std::vector<std::pair<int, TramoPatron>>& patrones,
                                     CaDiCaL::Solver& sat)
{
    if (!AulasPropiasAdmitidas())
        return false;
    std::vector<std::pair<int, int>> tomadas; // (room, cell) given to a group before
    auto libre = [&](int a, const TramoPatron& tramo) {
        return AulaLibreEn(a, tramo.celdas, s) && !Tomada(tomadas, a, tramo.celdas);
    };
    // The groups the solver gave a room first: a group of the session the
    // solver was not told of must not take one of them at the same cells.
    std::vector<const TramoPatron*> grupos;
    for (const auto& [v, tramo] : patrones)
        if (v == variable)
            grupos.push_back(&tramo);
    std::stable_partition(grupos.begin(), grupos.end(),
                          [](const TramoPatron* t) { return t->primera != 0; });
    bool alguna = false;
    for (const TramoPatron* grupo : grupos) {
        const TramoPatron& tramo = *grupo;
        int aula = Ninguno;
        if (tramo.primera != 0) {
            for (std::size_t k = 0; k < tramo.aulas.size(); ++k)
                if (sat.val(tramo.primera + static_cast<int>(k)) > 0)
                    aula = tramo.aulas[k];
            if (Tomada(tomadas, aula, tramo.celdas))
                return false;
        } else if (std::find(tramo.aulas.begin(), tramo.aulas.end(), tramo.aula)
                       != tramo.aulas.end()
                   && libre(tramo.aula, tramo)) {
            aula = tramo.aula;
        } else {
            for (int a : tramo.aulas)
                if (libre(a, tramo)) {
                    aula = a;
                    break;
                }
        }
        if (!DarAula(aula, tramo.partes, tramo.celdas, tomadas))
            return false;
        alguna = true;
    }
    return alguna && CabeConAulasPuestas(s, x);
}

} // namespace detalle_completar
