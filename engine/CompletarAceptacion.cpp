#include "engine/CompletarInterno.h"

#include "engine/Anillos.h"
#include "engine/Avisos.h"
#include "engine/Bucles.h"
#include "engine/Choques.h"
#include "engine/ClausulasCompletar.h"
#include "engine/Colocar.h"
#include "engine/CondicionesBusqueda.h"
#include "engine/EleccionAulas.h"
#include "engine/Escalera.h"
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

// Each undetermined-teacher part of session s without a teacher takes its
// line's: the one another part of the line holds (as the evaluation gives
// it, ElegirProfesor), else the first teacher of its subjects-of-teachers
// row with a group to spare, given to every part of the line without one
// (as AsignarProfIndet, but touching no part that holds one: the sessions
// out of the timetable keep theirs).
void Completador::DarProfesor(int s)
{
    RecorrerAnillo(s, [&](int, RegSesion& q) {
        if (!EsParteReal(q) || q.Prof != Indeterminado || EsIndiceReal(q.ProfReasig)
            || EsIndiceReal(q.ProfAsignado))
            return true;
        const std::vector<int>& partes = PartesDeLinea(q.Asig);
        for (int k : partes)
            if (EntidadEnUso(VecProf, CapProf, VecSesion[k].ProfAsignado)) {
                q.ProfAsignado = VecSesion[k].ProfAsignado;
                return true;
            }
        if (q.AsigProf < 0 || q.AsigProf >= CapAsigProf || !VecAsigProf)
            return true;
        RecontarUsos(q.AsigProf);
        RegAsigProf& fila = VecAsigProf[q.AsigProf];
        for (int c = 0; c < ProfesPorAsigProf; ++c)
            if (EntidadEnUso(VecProf, CapProf, fila.Prof[c]) && fila.Usos[c] < fila.NGR[c]) {
                ++fila.Usos[c];
                for (int k : partes)
                    if (!EsIndiceReal(VecSesion[k].ProfAsignado))
                        VecSesion[k].ProfAsignado = fila.Prof[c];
                break;
            }
        return true;
    });
}

// Session s, out of the timetable, at ring position x: its undetermined
// teacher its line's (DarProfesor), each pattern part the room of a part
// of its teacher (AulaHeredada) or a room of the pattern free at all the
// cells of its teacher's parts, then the placement test as a session goes
// in; true, and the session put there, when it stands. The room a group of
// pattern parts (TramosPatron) takes: aulas[k] for group k when given (the
// solver's), else the one it held where it stood (propias, at its old
// position), else the one a placed part of its line holds, else the first
// free. rehuses, when given, gets every rule that refused it.
bool Completador::Cabe(int s, int x, const std::vector<Eleccion>* propias,
                       const std::vector<int>& aulas, std::vector<Rehuse>* rehuses)
{
    // The host is polled at every position tested, as at every evaluation
    // of the search: Parar stops the completion within one.
    MostrarMemoria(m_anfitrion, m_busqueda);
    DarProfesor(s);
    if (propias)
        Devolver(*propias);
    RecorrerAnillo(s, [&](int, RegSesion& q) {
        if (ParteDePatron(q)) {
            const int heredada = AulaHeredada(s, q);
            q.AulaAsignada = heredada != Ninguno ? heredada : q.AulaAsignada;
        }
        return true;
    });
    const std::vector<TramoPatron> tramos = TramosPatron(m_busqueda, s, x, false);
    // A room is held by one teacher of the session (the evaluation's choice
    // passes over a room another part of it holds): the own rooms of the
    // parts, and those given to a group before.
    std::vector<std::pair<int, int>> tomadas; // (room, teacher)
    RecorrerAnillo(s, [&](int, const RegSesion& q) {
        if (EsParteReal(q) && EsIndiceReal(q.Aula) && q.Aula >= 0)
            tomadas.emplace_back(q.Aula, PrimeraReal(q.Prof, q.ProfAsignado));
        return true;
    });
    for (std::size_t k = 0; k < tramos.size(); ++k) {
        const TramoPatron& tramo = tramos[k];
        const RegSesion& q = VecSesion[tramo.partes.front()];
        const int prof = detalle_choques::ProfDeAula(q);
        auto libre = [&](int a) {
            return EsIndiceReal(a) && a >= 0
                   && std::none_of(tomadas.begin(), tomadas.end(),
                                   [&](const auto& t) { return t.first == a && t.second != prof; })
                   && detalle_choques::AulaDelPatron(m_busqueda.Choques, q.Asig, a)
                   && AulaAdmitidaEn(a, tramo, s);
        };
        int aula = Ninguno;
        if (k < aulas.size() && aulas[k] != Ninguno) {
            aula = libre(aulas[k]) ? aulas[k] : Ninguno;
        } else if (libre(tramo.aula)) {
            aula = tramo.aula;
        } else {
            for (int parte : PartesDeLinea(q.Asig))
                if (VecSesion[parte].Posicion >= 0 && libre(VecSesion[parte].AulaAsignada)) {
                    aula = VecSesion[parte].AulaAsignada;
                    break;
                }
            for (int a : detalle_choques::AulasDelPatron(m_busqueda.Choques, q.Asig)) {
                if (aula != Ninguno)
                    break;
                if (libre(a))
                    aula = a;
            }
        }
        for (int j : tramo.partes)
            VecSesion[j].AulaAsignada = aula;
        if (aula == Ninguno) {
            // No room of the pattern left: the sessions that hold them at
            // these cells keep it off.
            if (rehuses) {
                Rehuse r{Regla::Aula, ClaseEntidad::Linea, q.Asig, x / std::max(CeldasDia(), 1), -1,
                         {}};
                for (int a : detalle_choques::AulasDelPatron(m_busqueda.Choques, q.Asig))
                    for (int c : tramo.celdas)
                        if (const int j = VecAula[a].Celdas[c]; ParteEn(j) && !MismoAnillo(j, s))
                            r.otras.push_back(j);
                rehuses->push_back(std::move(r));
            }
            return false;
        }
        tomadas.emplace_back(aula, prof);
    }
    if (!ProbarColocacion(m_busqueda, s, x, m_niveles, FormaPrueba::Entrada, rehuses))
        return false;
    return PonerEntera(s, x);
}

// Solves the neighbourhood of the sessions libres: Salida::Colocadas when
// its answer went in. Where the solver finds none, or none within its work,
// over a closed neighbourhood whose rules do not hang on the order
// (Demostrable), the neighbourhood is solved again for a proof: every
// clause under the guard of its rule, the positions refused with theirs,
// no count the solver is given beyond the rules (a proof costs more, and
// is asked only there).
Salida Completador::Resolver(const std::vector<int>& libres)
{
    const int agotados = m_agotados;
    Salida salida = ResolverUna(libres, false);
    if (salida == Salida::Fallo && (m_ninguna || m_agotados > agotados) && m_cerrado
        && m_paso == Paso::Colocar && Demostrable(libres))
        salida = ResolverUna(libres, true);
    return salida;
}

Salida Completador::ResolverUna(const std::vector<int>& libres, bool prueba)
{
    Vecindad v;
    Sacar(v, libres);
    v.prueba = prueba;
    m_ninguna = false;
    Salida salida = Dominios(v);
    if (salida == Salida::Colocadas && Codificar(v)) {
        // Each session that stood, where it stood (its variable there).
        for (std::size_t i = 0; m_quietas && !prueba && i < v.Tamano(); ++i)
            for (std::size_t k = 0; k < v.posiciones[i].size(); ++k)
                if (v.origen[i] >= 0 && v.posiciones[i][k] == v.origen[i])
                    v.quietas.push_back(v.variables[i][k]);
        salida = Responder(v);
    } else if (salida == Salida::Colocadas) {
        salida = Salida::Fallo;
    } else if (salida == Salida::Fallo)
        m_ninguna = true; // a session with no position at all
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
    // The work of building the formula, counted once it stands; then the
    // solver's, at each of its questions (Escalera.h weighs both).
    m_anfitrion.SondearVarias(SondeosVariableFormula * clausulas.Variables());
    long long contados = v.conflictos;
    auto parar = [&]() {
        const long long conflictos = clausulas.Conflictos();
        m_anfitrion.SondearVarias(
            SondeosPreguntaSolver(conflictos - contados, clausulas.Variables()));
        contados = conflictos;
        return Detener();
    };
    // Every guard assumed: every rule holds.
    const long long trabajo = m_quietas ? ConflictosSoltando : ConflictosVecindario;
    auto resolver = [&]() {
        for (const auto& [clave, literal] : v.guardas)
            clausulas.Asumir(literal);
        for (int literal : v.quietas)
            clausulas.Asumir(literal);
        const long long quedan = trabajo - (clausulas.Conflictos() - v.conflictos);
        return quedan > 0 ? clausulas.Resolver(quedan, parar) : Solucion::SinRespuesta;
    };
    for (int vuelta = 0; vuelta < VueltasSolver; ++vuelta) {
        if (!m_opciones.carpetaProblemas.empty()) {
            char nombre[32];
            std::snprintf(nombre, sizeof nombre, "/%05d-%03d.cnf",
                          m_busqueda.Completado.vecindarios, vuelta);
            clausulas.Escribir(m_opciones.carpetaProblemas + nombre);
        }
        const Solucion r = resolver();
        // No answer with the sessions assumed to stay where they stand: the
        // first of those the answer needed (in the neighbourhood's order,
        // the nearest to the session to place first) may move, and the
        // solver is asked again; the round is not counted.
        if (r == Solucion::Ninguna && SoltarQuietas(v)) {
            --vuelta;
            continue;
        }
        if (r != Solucion::Hallada) {
            // Every clause of a proof holds by the rules under its guard:
            // no solution, at any round, proves a session impossible.
            m_ninguna = r == Solucion::Ninguna;
            if (r == Solucion::Ninguna && v.prueba)
                Probado(v);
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

// Lets go the first MaxSoltadas of the sessions assumed to stay that the
// solver's last answer of no solution needed (its failed assumptions): true
// when one was let go.
bool Completador::SoltarQuietas(Vecindad& v)
{
    std::vector<int> quedan;
    std::size_t soltadas = 0;
    for (int literal : v.quietas)
        if (soltadas < MaxSoltadas && v.clausulas->Fallida(literal))
            ++soltadas;
        else
            quedan.push_back(literal);
    v.quietas = std::move(quedan);
    return soltadas > 0;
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
        // The rooms the solver chose for the session's groups of pattern
        // parts, in the order of TramosPatron (Ninguno where it chose none).
        std::vector<int> aulas;
        for (const auto& [w, tramo] : v.patrones) {
            if (w != v.variables[i][k])
                continue;
            int aula = Ninguno;
            for (std::size_t a = 0; tramo.primera != 0 && a < tramo.aulas.size(); ++a)
                if (v.clausulas->Valor(tramo.primera + static_cast<int>(a)))
                    aula = tramo.aulas[a];
            aulas.push_back(aula);
        }
        std::vector<Rehuse> rehuses;
        if (Cabe(v.partes[i], x, x == v.origen[i] ? &v.elecciones[i] : nullptr, aulas, &rehuses)) {
            puestas.push_back(i);
            continue;
        }
        Aprender(v, elegida, i, puestas, rehuses);
        for (std::size_t j : puestas) {
            QuitarCadena(v.partes[j]);
            SoltarAulas(v.elecciones[j]);
        }
        return false;
    }
    return true;
}

// The clause a refusal teaches: not session i at its position beside the
// other sessions of the neighbourhood put before it that the refusal reads
// (Rehuse::otras): of the rules that refused it, the one that reads fewest
// of them. Where a rule reads none, the position is refused whatever the
// neighbourhood does. The same subject of a group holds for the whole day:
// both sessions at any of their positions on that day refuse each other.
void Completador::Aprender(Vecindad& v, const std::vector<int>& elegida, std::size_t i,
                           const std::vector<std::size_t>& puestas,
                           const std::vector<Rehuse>& rehuses)
{
    Clausulas& clausulas = *v.clausulas;
    const int x = v.posiciones[i][static_cast<std::size_t>(elegida[i])];
    const int dia = std::max(CeldasDia(), 1);
    // The sessions put before that a refusal reads.
    auto leidas = [&](const Rehuse& r) {
        std::vector<std::size_t> sesiones;
        for (int l : r.otras) {
            const auto it = v.anilloLibre.find(IdAnillo(l));
            if (it != v.anilloLibre.end()
                && std::find(puestas.begin(), puestas.end(), it->second) != puestas.end()
                && std::find(sesiones.begin(), sesiones.end(), it->second) == sesiones.end())
                sesiones.push_back(it->second);
        }
        return sesiones;
    };
    const Rehuse* mejor = nullptr;
    std::vector<std::size_t> sesiones;
    for (const Rehuse& r : rehuses) {
        std::vector<std::size_t> estas = leidas(r);
        if (!mejor || estas.size() < sesiones.size()) {
            mejor = &r;
            sesiones = std::move(estas);
        }
    }
    if (!mejor)
        sesiones = puestas;
    // For a proof, under the guard of the rule that refused.
    clausulas.guarda = mejor ? v.Guarda(ClaveDe(*mejor)) : 0;
    std::vector<int> clausula{-v.variables[i][static_cast<std::size_t>(elegida[i])]};
    for (std::size_t j : sesiones) {
        clausula.push_back(-v.variables[j][static_cast<std::size_t>(elegida[j])]);
        const int y = v.posiciones[j][static_cast<std::size_t>(elegida[j])];
        if (mejor && mejor->regla == Regla::Asignatura && x / dia == y / dia)
            for (std::size_t a = 0; a < v.posiciones[i].size(); ++a)
                for (std::size_t b = 0; b < v.posiciones[j].size(); ++b)
                    if (v.posiciones[i][a] / dia == x / dia && v.posiciones[j][b] / dia == x / dia)
                        clausulas.Anadir({-v.variables[i][a], -v.variables[j][b]});
    }
    clausulas.Anadir(clausula);
    clausulas.guarda = 0;
}

} // namespace detalle_completar
