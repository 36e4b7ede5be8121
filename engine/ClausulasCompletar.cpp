/*
 * Turns the completion's rules into SAT clauses on top of the solver primitives of Clausulas: the
 * guarded Anadir, the at-most-one and at-most-k encodings, and the clause builders that use them.
 * AnotarReglas collects, per placed session variable, the teacher cells and subject-day slots it
 * would fill; AnadirReglas later turns those maps into guarded limits. RomperGemelas,
 * AnadirCoberturas and AnadirHuecos each add a family of clauses over the variables of a
 * neighbourhood's domains. Each builder writes under whatever guard is set when it is called,
 * except AnadirCoberturas, which writes unguarded, and AnadirReglas, which sets its own guards and
 * leaves the guard at 0.
 */
#include "engine/ClausulasCompletar.h"

#include "engine/Anillos.h"
#include "engine/Choques.h"
#include "engine/ListaChoques.h"
#include "engine/PruebaColocacion.h"

#include "core/Cadena.h"
#include "core/Medidas.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <utility>

namespace detalle_completar {

long long Clave(long long clase, long long indice)
{
    // The class goes in the high 32 bits and the index, cast to unsigned, in the low ones, so a
    // negative index cannot spill into the class; readers recover it with a cast to std::uint32_t.
    return clase << 32 | static_cast<std::uint32_t>(indice);
}

long long ClaveCelda(long long clave, int celda)
{
    // Decoded by dividing by MaxCeldas (the key) and taking the remainder (the cell), so celda
    // must be below MaxCeldas.
    return clave * MaxCeldas + celda;
}

void Clausulas::Anadir(const int* desde, const int* hasta)
{
    if (!guarda) {
        AnadirClausula(desde, hasta);
        return;
    }
    // The clause becomes (literals or not guarda): it binds only when guarda is true, which is why
    // callers assume the guard.
    std::vector<int> clausula(desde, hasta);
    clausula.push_back(-guarda);
    AnadirClausula(clausula.data(), clausula.data() + clausula.size());
}

void Clausulas::AlMasUno(const std::vector<int>& literales)
{
    const std::size_t n = literales.size();
    if (n <= 1)
        return;
    // Up to five literals the pairwise encoding (at most 10 binary clauses) is used; beyond that
    // the chain of auxiliaries grows linearly.
    if (n <= 5) {
        for (std::size_t a = 0; a < n; ++a)
            for (std::size_t b = a + 1; b < n; ++b)
                Anadir({-literales[a], -literales[b]});
        return;
    }
    int previo = 0;
    for (int l : literales) {
        // s means "one of the literals so far is true"; each literal sets it, it carries forward
        // to the next s, and a true s forbids the current literal.
        const int s = Nueva();
        Anadir({-l, s});
        if (previo) {
            Anadir({-previo, s});
            Anadir({-previo, -l});
        }
        previo = s;
    }
}

void Clausulas::AlMasK(const std::vector<int>& literales, int k)
{
    const std::size_t n = literales.size();
    // With as many literals as k or fewer the bound cannot be broken; k at or below 0 forces every
    // literal false.
    if (k >= static_cast<int>(n))
        return;
    if (k <= 0) {
        for (int l : literales)
            Anadir({-l});
        return;
    }
    if (k == 1) {
        AlMasUno(literales);
        return;
    }
    const std::size_t m = static_cast<std::size_t>(k);
    std::vector<int> previa; // the counter over the literals before
    for (std::size_t i = 0; i < n; ++i) {
        const int x = literales[i];
        if (i + 1 == n) {
            // With k of at least 2 and more than k literals, the last index is at least 2, so
            // previa already holds m counters here.
            Anadir({-x, -previa[m - 1]});
            break;
        }
        std::vector<int> cuenta(m);
        for (int& c : cuenta)
            c = Nueva();
        Anadir({-x, cuenta[0]});
        if (i == 0) {
            // A single literal cannot make two or more true, so the higher counters of the first
            // literal start false.
            for (std::size_t j = 1; j < m; ++j)
                Anadir({-cuenta[j]});
        } else {
            for (std::size_t j = 0; j < m; ++j)
                Anadir({-previa[j], cuenta[j]});
            for (std::size_t j = 1; j < m; ++j)
                Anadir({-x, -previa[j - 1], cuenta[j]});
            // x cannot be true once k of the earlier literals already are.
            Anadir({-x, -previa[m - 1]});
        }
        previa = std::move(cuenta);
    }
}

void AnotarReglas(int s, int v, ReglasEntreSesiones& reglas)
{
    const int dia = std::max(CeldasDia(), 1);
    RecorrerAnillo(s, [&](int, const RegSesion& q) {
        if (!EsParteReal(q) || q.Posicion < 0)
            return true;
        // The clash test counts the cells of the part's own teacher; a part
        // of a teacher put in its place is left out (fewer cells counted
        // only weakens the limit).
        const int t = PrimeraReal(q.Prof, q.ProfAsignado);
        // Only limited teachers are collected, and only for parts that are not of type 'G' and not
        // reassigned, matching what the clash test counts. Cells past MaxCeldas are cut so
        // ClaveCelda stays decodable.
        if (q.Tipo != 'G' && !EsIndiceReal(q.ProfReasig) && CeldasDiaProf(t) >= 0)
            for (int x = q.Posicion; x < q.Posicion + q.Duracion && x < MaxCeldas; ++x)
                reglas.horasProf[ClaveCelda(Clave(ClaseProf, t), x)].push_back(v);
        const int grupo = GrupoDeParte(q);
        if (EsIndiceReal(grupo)) {
            // Day is the cell divided by the cells of a day, clamped to at least 1 above so a zero
            // day length cannot divide by zero.
            auto& tipos = reglas.asignaturaDia[{grupo, q.NomAsg, q.Grup, q.Posicion / dia}];
            // Each variable once: a session's parts do not refuse each other.
            bool vista = false;
            for (const auto& vs : tipos)
                vista = vista || std::find(vs.begin(), vs.end(), v) != vs.end();
            if (!vista)
                tipos[q.Tipo == 'B' ? 0 : q.Tipo == 'G' ? 1 : 2].push_back(v);
        }
        return true;
    });
}

void AnadirReglas(Clausulas& clausulas, const ReglasEntreSesiones& reglas, const Guardas& guarda)
{
    const int dia = std::max(CeldasDia(), 1);
    std::map<std::pair<int, int>, std::vector<int>> porDia; // (teacher, day) -> cells
    for (const auto& [clave, vars] : reglas.horasProf) {
        const int x = static_cast<int>(clave % MaxCeldas);
        // Reverses ClaveCelda and Clave: the remainder is the cell, the low 32 bits of the
        // quotient are the teacher index.
        const int t = static_cast<int>(static_cast<std::uint32_t>(clave / MaxCeldas));
        porDia[{t, x / dia}].push_back(x);
    }
    for (auto& [clave, celdas] : porDia) {
        const auto [t, d] = clave;
        const RegEntidad* maestro = EntidadEnUso(VecProf, CapProf, t);
        if (!maestro)
            continue;
        clausulas.guarda = guarda({static_cast<int>(Regla::HorasDia),
                                   static_cast<int>(ClaseEntidad::Profesor), t, d, -1, 0});
        // Cells the teacher already holds that day count against the same limit, so the
        // neighbourhood gets only what is left.
        const int ocupadas = detalle_choques::CeldasQueCuentan(maestro, d, -1);
        // A literal a cell: the teacher busy there.
        std::vector<int> ocupada;
        for (int x : celdas) {
            ocupada.push_back(clausulas.Nueva());
            // Each variable placing the teacher there implies the cell literal; the literal is
            // only bounded from below, which is enough for an upper limit.
            for (int v : reglas.horasProf.at(ClaveCelda(Clave(ClaseProf, t), x)))
                clausulas.Anadir({-v, ocupada.back()});
        }
        // If the standing cells already reach the limit, k is 0 or less and AlMasK forces every
        // one of these cells free.
        clausulas.AlMasK(ocupada, CeldasDiaProf(t) - ocupadas);
    }
    // The same subject of a group on a day, by the parts' types ('B', 'G',
    // any other): two types whose parts the placement test refuses
    // together (ChocaMismaAsignatura whichever goes in second) take at most
    // one of their parts between them, or one of each type that refuses
    // itself.
    static const unsigned char tipos[3] = {'B', 'G', 0};
    auto chocan = [](unsigned char a, unsigned char b) {
        // Dummy sessions with only Tipo set; tipos[2] (0) stands for any type other than 'B' and
        // 'G'.
        RegSesion x{}, y{};
        x.Tipo = a;
        y.Tipo = b;
        return detalle_choques::ChocaMismaAsignatura(x, y)
               && detalle_choques::ChocaMismaAsignatura(y, x);
    };
    for (const auto& [clave, porTipo] : reglas.asignaturaDia) {
        clausulas.guarda =
            guarda({static_cast<int>(Regla::Asignatura), static_cast<int>(ClaseEntidad::Grupo),
                    clave[2], clave[3], clave[1], 0});
        // A literal true when a part of the type is there.
        std::array<int, 3> alguna{};
        for (std::size_t k = 0; k < 3; ++k) {
            // One variable serves as its own literal; with several, a new literal is implied by
            // each, and with none alguna stays 0 and the type is skipped below.
            if (porTipo[k].size() == 1)
                alguna[k] = porTipo[k][0];
            if (porTipo[k].size() <= 1)
                continue;
            alguna[k] = clausulas.Nueva();
            for (int v : porTipo[k])
                clausulas.Anadir({-v, alguna[k]});
        }
        for (std::size_t k = 0; k < 3; ++k)
            for (std::size_t m = k; m < 3; ++m) {
                if (!alguna[k] || !alguna[m] || !chocan(tipos[k], tipos[m]))
                    continue;
                // Within one type the parts refuse each other, so at most one of them; across two
                // types, not both.
                if (k == m)
                    clausulas.AlMasUno(porTipo[k]);
                else
                    clausulas.Anadir({-alguna[k], -alguna[m]});
            }
    }
    // Cleared so later clauses are not added under the last rule's guard.
    clausulas.guarda = 0;
}

void RomperGemelas(Clausulas& clausulas, const std::vector<int>& partes,
                   const std::vector<std::vector<int>>& posiciones,
                   const std::vector<std::vector<int>>& variables, const std::vector<int>& origen)
{
    const std::size_t n = partes.size();
    std::vector<std::size_t> orden(n);
    for (std::size_t i = 0; i < n; ++i)
        orden[i] = i;
    // The unplaced (origin -1) last.
    std::sort(orden.begin(), orden.end(), [&](std::size_t a, std::size_t b) {
        // The cast makes -1 the largest value, so the unplaced sort after every placed session
        // while the placed keep their order.
        return static_cast<unsigned>(origen[a]) < static_cast<unsigned>(origen[b]);
    });
    auto variable = [&](std::size_t k, int x) {
        const auto it = std::find(posiciones[k].begin(), posiciones[k].end(), x);
        // Assumes x is in posiciones[k]; twins share the same sorted domain, so every position
        // looked up is present.
        return variables[k][static_cast<std::size_t>(it - posiciones[k].begin())];
    };
    std::vector<bool> vista(n, false);
    for (std::size_t a = 0; a < n; ++a) {
        const std::size_t i = orden[a];
        if (vista[i])
            continue;
        std::vector<int> dominio = posiciones[i];
        std::sort(dominio.begin(), dominio.end());
        // Twins are chained: each one found is ordered against the previous one, not against i, so
        // all take strictly increasing positions.
        std::size_t previa = i;
        for (std::size_t b = a + 1; b < n; ++b) {
            const std::size_t j = orden[b];
            if (vista[j] || posiciones[j].size() != dominio.size()
                || VecSesion[partes[j]].Asig != VecSesion[partes[i]].Asig
                || !SesionesGemelas(partes[i], partes[j]))
                continue;
            std::vector<int> otro = posiciones[j];
            std::sort(otro.begin(), otro.end());
            if (otro != dominio)
                continue;
            vista[j] = true;
            // j at a position only with the one before at an earlier one.
            for (std::size_t k = 0; k < dominio.size(); ++k) {
                // For sorted domain {5, 9, 12}: j may not take 5, takes 9 only with the previous
                // twin at 5, and 12 only with it at 5 or 9.
                std::vector<int> clausula{-variable(j, dominio[k])};
                for (std::size_t m = 0; m < k; ++m)
                    clausula.push_back(variable(previa, dominio[m]));
                clausulas.Anadir(clausula);
            }
            previa = j;
        }
    }
}

void AnadirCoberturas(Clausulas& clausulas,
                      const std::unordered_map<long long, std::vector<int>>& celdas,
                      const std::unordered_map<long long, Necesidad>& necesidades)
{
    std::unordered_map<long long, std::vector<long long>> alcance; // entity -> its cells reached
    for (const auto& [clave, variables] : celdas) {
        // The cell key divided by MaxCeldas gives back the entity's key.
        const long long entidad = clave / MaxCeldas;
        const auto it = necesidades.find(entidad);
        if (it != necesidades.end() && it->second.fija && !variables.empty())
            alcance[entidad].push_back(clave);
    }
    const int anterior = clausulas.guarda;
    // Coverage clauses are written with no guard; the previous guard is put back afterwards.
    clausulas.guarda = 0;
    for (auto& [entidad, claves] : alcance) {
        const Necesidad& necesidad = necesidades.at(entidad);
        // When the positions reach more cells than are needed, a cell may stay empty and nothing
        // is forced.
        if (necesidad.celdas < static_cast<int>(claves.size()))
            continue;
        if (necesidad.celdas > static_cast<int>(claves.size())) {
            // More cells needed than reachable: the empty clause makes the whole problem
            // unsatisfiable.
            clausulas.Anadir({});
            continue;
        }
        // Sorted so the clauses come out in the same order each run, whatever the unordered_map's
        // iteration order.
        std::sort(claves.begin(), claves.end());
        for (long long clave : claves)
            clausulas.Anadir(celdas.at(clave));
    }
    clausulas.guarda = anterior;
}

namespace {

// Literals of the gaps' clauses that may be known before the solver runs.
inline constexpr int Falso = 0;
// Falso (0) is never a variable and Cierto (INT_MAX) is beyond any made, so neither can be
// mistaken for a literal.
inline constexpr int Cierto = std::numeric_limits<int>::max();

// A literal true when a or b is (it may be true otherwise: the gaps are
// only bounded from above).
int Alguno(Clausulas& clausulas, int a, int b)
{
    if (a == Cierto || b == Cierto)
        return Cierto;
    if (a == Falso)
        return b;
    if (b == Falso)
        return a;
    // Only a implies o and b implies o: o may be true when neither is, which can only overcount
    // gaps, never hide one.
    const int o = clausulas.Nueva();
    clausulas.Anadir({-a, o});
    clausulas.Anadir({-b, o});
    return o;
}

} // namespace

bool AnadirHuecos(Clausulas& clausulas,
                  const std::unordered_map<long long, std::vector<int>>& celdas,
                  const std::vector<bool>& actual)
{
    std::set<int> profesores;
    // Keys whose class, in the bits above 32, is ClaseProf give the teachers to examine.
    for (const auto& [clave, vars] : celdas)
        if ((clave / MaxCeldas) >> 32 == ClaseProf)
            profesores.insert(static_cast<int>(static_cast<std::uint32_t>(clave / MaxCeldas)));
    const int dia = CeldasDia();
    const int dias = std::clamp(NumDias, 0, MaxDias);
    int ahora = 0; // the gaps of the bands the neighbourhood reaches, as they stand
    int fijos = 0; // the gaps there whatever the neighbourhood does
    std::vector<int> huecos;
    for (int t : profesores) {
        const RegEntidad* e = EntidadEnUso(VecProf, CapProf, t);
        if (!e || !e->Celdas)
            continue;
        for (int d = 0; d < dias; ++d)
            for (int h0 = 0; h0 < dia;) {
                int h1 = h0;
                // A band runs from h0 to the first cell that ends one, or to the day's last cell.
                while (h1 < dia - 1 && !AcabaBanda(h1))
                    ++h1;
                const int n = h1 - h0 + 1;
                // Whether the teacher is busy at each cell of the band, as a
                // literal, and as it stands.
                std::vector<int> ocupada(static_cast<std::size_t>(n), Falso);
                std::vector<bool> ocupadaAhora(static_cast<std::size_t>(n), false);
                bool alcanzada = false;
                for (int k = 0; k < n; ++k) {
                    const int c = d * dia + h0 + k;
                    const auto it = celdas.find(ClaveCelda(Clave(ClaseProf, t), c));
                    // A cell held outside the neighbourhood is busy whatever the solver does.
                    if (e->Celdas[c] >= 0) {
                        ocupada[static_cast<std::size_t>(k)] = Cierto;
                        ocupadaAhora[static_cast<std::size_t>(k)] = true;
                    } else if (it != celdas.end() && !it->second.empty()) {
                        alcanzada = true;
                        const int b = clausulas.Nueva();
                        // b is equivalent to "some variable holds the cell": each implies b, and b
                        // implies one of them.
                        std::vector<int> alguna{-b};
                        for (int v : it->second) {
                            clausulas.Anadir({-v, b});
                            alguna.push_back(v);
                            if (static_cast<std::size_t>(v) < actual.size()
                                && actual[static_cast<std::size_t>(v)])
                                ocupadaAhora[static_cast<std::size_t>(k)] = true;
                        }
                        clausulas.Anadir(alguna);
                        ocupada[static_cast<std::size_t>(k)] = b;
                    }
                }
                // Advanced before the skip below so a band not reached is passed over, not looped
                // on.
                h0 = h1 + 1;
                if (!alcanzada)
                    continue;
                int primera = n, ultima = -1, usadas = 0;
                for (int k = 0; k < n; ++k)
                    if (ocupadaAhora[static_cast<std::size_t>(k)]) {
                        primera = std::min(primera, k);
                        ultima = k;
                        ++usadas;
                    }
                // Gaps as they stand: the span from first to last busy cell less the busy cells;
                // busy at 1 and 4 of a band gives 4 - 1 + 1 - 2 = 2.
                if (ultima >= 0)
                    ahora += ultima - primera + 1 - usadas;
                // Busy before and after each cell, then a gap where it is
                // free between the two.
                std::vector<int> antes(static_cast<std::size_t>(n), Falso);
                std::vector<int> despues(static_cast<std::size_t>(n), Falso);
                for (int k = 1; k < n; ++k)
                    antes[static_cast<std::size_t>(k)] =
                        Alguno(clausulas, antes[static_cast<std::size_t>(k - 1)],
                               ocupada[static_cast<std::size_t>(k - 1)]);
                for (int k = n - 2; k >= 0; --k)
                    despues[static_cast<std::size_t>(k)] =
                        Alguno(clausulas, despues[static_cast<std::size_t>(k + 1)],
                               ocupada[static_cast<std::size_t>(k + 1)]);
                for (int k = 0; k < n; ++k) {
                    const int o = ocupada[static_cast<std::size_t>(k)];
                    const int a = antes[static_cast<std::size_t>(k)];
                    const int p = despues[static_cast<std::size_t>(k)];
                    // No gap possible here: the cell is surely busy, or nothing can be busy on one
                    // side of it.
                    if (o == Cierto || a == Falso || p == Falso)
                        continue;
                    // Free, with fixed busy cells on both sides: a gap the neighbourhood cannot
                    // remove.
                    if (o == Falso && a == Cierto && p == Cierto) {
                        ++fijos;
                        continue;
                    }
                    const int g = clausulas.Nueva();
                    // Free cell with busy cells before and after implies g; g is only bounded from
                    // below, so limiting the g's limits the real gaps.
                    std::vector<int> clausula{g};
                    if (o != Falso)
                        clausula.push_back(o);
                    if (a != Cierto)
                        clausula.push_back(-a);
                    if (p != Cierto)
                        clausula.push_back(-p);
                    clausulas.Anadir(clausula);
                    huecos.push_back(g);
                }
            }
    }
    // All current gaps are fixed ones, so the total cannot drop: nothing is added.
    if (ahora - fijos < 1)
        return false;
    // Fixed gaps plus at most ahora - fijos - 1 variable ones gives fewer than ahora: with 3 now
    // and 1 fixed, at most 1 may remain.
    clausulas.AlMasK(huecos, ahora - fijos - 1);
    return true;
}

} // namespace detalle_completar
