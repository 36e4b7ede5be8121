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
bool Completador::CabeConAulasLibres(int s, int x, int variable, const Vecindad& v)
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
    for (const auto& [w, tramo] : v.patrones)
        if (w == variable)
            grupos.push_back(&tramo);
    std::stable_partition(grupos.begin(), grupos.end(),
                          [](const TramoPatron* t) { return t->primera != 0; });
    bool alguna = false;
    for (const TramoPatron* grupo : grupos) {
        const TramoPatron& tramo = *grupo;
        int aula = Ninguno;
        if (tramo.primera != 0) {
            for (std::size_t k = 0; k < tramo.aulas.size(); ++k)
                if (v.clausulas->Valor(tramo.primera + static_cast<int>(k)))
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

Salida Completador::Resolver(const std::vector<int>& libres)
{
    Vecindad v;
    Sacar(v, libres);
    Salida salida = Dominios(v);
    if (salida == Salida::Colocadas)
        salida = Codificar(v) ? Responder(v) : Salida::Fallo;
    if (salida != Salida::Colocadas)
        Deshacer(v);
    return salida;
}

// Asks the solver for the neighbourhood's timetable and puts its answer
// in, until every session stands, the solver finds none, or the
// neighbourhood's work is spent: each answer refused teaches it a clause.
// The solver also stops at the user's stop or the completion's time.
Salida Completador::Responder(Vecindad& v)
{
    Clausulas& clausulas = *v.clausulas;
    v.conflictos = clausulas.Conflictos();
    auto parar = [&]() {
        m_anfitrion.Sondear();
        return Detener();
    };
    // Every guard assumed but that of sin.
    auto resolver = [&](long long sin) {
        for (const auto& [clave, literal] : v.guardas)
            if (clave != sin)
                clausulas.Asumir(literal);
        const long long quedan = ConflictosVecindario - (clausulas.Conflictos() - v.conflictos);
        return quedan > 0 ? clausulas.Resolver(quedan, parar) : Solucion::SinRespuesta;
    };
    for (int vuelta = 0; vuelta < VueltasSolver; ++vuelta) {
        if (!m_opciones.carpetaProblemas.empty()) {
            char nombre[32];
            std::snprintf(nombre, sizeof nombre, "/%05d-%03d.cnf",
                          m_busqueda.Completado.vecindarios, vuelta);
            clausulas.Escribir(m_opciones.carpetaProblemas + nombre);
        }
        const Solucion r = resolver(Ninguna);
        if (r != Solucion::Hallada) {
            // The session is the first one still to place whose guard the
            // answer needed; the cause, the first of its group, teacher and
            // room without whose rules it would find a position.
            if (r == Solucion::Ninguna && v.prueba && vuelta == 0)
                Probado(
                    v,
                    [&](long long clave) {
                        const auto it = v.guardas.find(clave);
                        return it != v.guardas.end() && clausulas.Fallida(it->second);
                    },
                    [&](long long clave) {
                        return v.guardas.count(clave) && resolver(clave) == Solucion::Hallada;
                    });
            if (r == Solucion::SinRespuesta && Detener())
                return Salida::Parada;
            m_agotados += r == Solucion::SinRespuesta;
            return Salida::Fallo;
        }
        std::vector<int> elegida(v.Tamano(), -1);
        for (std::size_t i = 0; i < v.Tamano(); ++i)
            for (std::size_t k = 0; k < v.posiciones[i].size(); ++k)
                if (clausulas.Valor(v.variables[i][k]))
                    elegida[i] = static_cast<int>(k);
        if (PonerRespuesta(v, elegida)) {
            for (std::size_t i = 0; i < v.Tamano(); ++i)
                if (v.origen[i] < 0) {
                    ++m_busqueda.Completado.colocadas;
                    m_porColocar.erase(v.libres[i]);
                }
            return Salida::Colocadas;
        }
        if (Detener())
            return Salida::Parada;
    }
    return Salida::Fallo;
}

// Puts the solver's answer in, those that stay where they were first (of
// those whose rooms the solver chose, then of the others): true when every
// session stands. A session the evaluation refuses where the solver put it
// (a room the pattern chose otherwise, a rule between sessions of the
// neighbourhood) makes a clause (Aprender), and what went in is taken out
// again.
bool Completador::PonerRespuesta(Vecindad& v, const std::vector<int>& elegida)
{
    std::vector<std::size_t>& orden = v.orden;
    if (orden.size() != v.Tamano())
        for (std::size_t i = orden.size(); i < v.Tamano(); ++i)
            orden.push_back(i);
    // Last, the sessions whose pattern rooms the evaluation chooses: a room
    // it takes for them could be the one another session needs, while after
    // the others one is left for each (the count of Codificar).
    auto clase = [&](std::size_t i) {
        const std::size_t k = static_cast<std::size_t>(elegida[i]);
        return (v.eligeAula[static_cast<std::size_t>(v.variables[i][k])] ? 2 : 0)
               + (v.posiciones[i][k] == v.origen[i] ? 0 : 1);
    };
    std::stable_sort(orden.begin(), orden.end(),
                     [&](std::size_t a, std::size_t b) { return clase(a) < clase(b); });
    std::vector<std::size_t> puestas;
    for (std::size_t i : orden) {
        const std::size_t k = static_cast<std::size_t>(elegida[i]);
        const int x = v.posiciones[i][k];
        SoltarAulas(v.elecciones[i]);
        if (Cabe(v.partes[i], x, x == v.origen[i] ? &v.elecciones[i] : nullptr, false)
            || CabeConAulasLibres(v.partes[i], x, v.variables[i][k], v)) {
            puestas.push_back(i);
            continue;
        }
        Aprender(v, elegida, i, puestas);
        for (std::size_t j : puestas) {
            QuitarCadena(v.partes[j]);
            SoltarAulas(v.elecciones[j]);
        }
        return false;
    }
    return true;
}

// The clause a refusal teaches: not session i at its position beside the
// sessions the evaluation found in the way among those put before; when it
// names none of them (a rule between sessions, a pattern with no room
// left), every session put before that shares something with it or its
// day.
void Completador::Aprender(Vecindad& v, const std::vector<int>& elegida, std::size_t i,
                           const std::vector<std::size_t>& puestas)
{
    Clausulas& clausulas = *v.clausulas;
    const int x = v.posiciones[i][static_cast<std::size_t>(elegida[i])];
    std::vector<int> clausula{-v.variables[i][static_cast<std::size_t>(elegida[i])]};
    auto anadir = [&](std::size_t j) {
        clausula.push_back(-v.variables[j][static_cast<std::size_t>(elegida[j])]);
    };
    const int dia = std::max(CeldasDia(), 1);
    if (m_evaluacion > 0 && m_evaluacion < PosicionImposible)
        for (int l : m_choques) {
            const auto it = v.anilloLibre.find(IdAnillo(l));
            if (l < 0 || it == v.anilloLibre.end()
                || std::find(puestas.begin(), puestas.end(), it->second) == puestas.end())
                continue;
            const std::size_t j = it->second;
            anadir(j);
            // In the way on another hour of the same day with the same
            // subject of the same group: the rule of the subject's days,
            // which holds for the whole day.
            const int y = v.posiciones[j][static_cast<std::size_t>(elegida[j])];
            if (x / dia == y / dia && MismaAsignatura(v.partes[i], v.partes[j]))
                for (std::size_t a = 0; a < v.posiciones[i].size(); ++a)
                    for (std::size_t b = 0; b < v.posiciones[j].size(); ++b)
                        if (v.posiciones[i][a] / dia == x / dia
                            && v.posiciones[j][b] / dia == x / dia)
                            clausulas.Anadir({-v.variables[i][a], -v.variables[j][b]});
        }
    if (clausula.size() == 1) {
        const auto& claves = m_sesiones[static_cast<std::size_t>(v.libres[i])].claves;
        for (std::size_t j : puestas) {
            const auto& otras = m_sesiones[static_cast<std::size_t>(v.libres[j])].claves;
            bool comparte = false;
            for (long long c : claves)
                comparte = comparte || std::binary_search(otras.begin(), otras.end(), c);
            if (comparte || x / dia == v.posiciones[j][static_cast<std::size_t>(elegida[j])] / dia)
                anadir(j);
        }
    }
    clausulas.Anadir(clausula);
}

} // namespace detalle_completar
