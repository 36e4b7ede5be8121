/*
 * Reads a DIMACS problem, finds where its clauses spell "at most one" or "exactly one", and solves
 * it with CaDiCaL or with Gecode under a time limit. LeerDimacs fills a ProblemaCnf, and
 * DetectarGrupos turns it into GruposCnf. DetectarGrupos first takes the sequential counters found
 * by Contadores, then the pairwise exclusions. Both steps share one usadas vector, so a clause
 * absorbed by a group is never also posted as a plain clause. ResolverGecode turns those groups
 * into sums and channelled integers in ModeloGecode, then rebuilds the counters' auxiliary values
 * from the solution it finds. Satisface checks any model, indexed from 1, against every clause.
 */
#include "bench/solucionadores/ProblemaCnf.h"

#include <cadical.hpp>
#include <gecode/int.hh>
#include <gecode/search.hh>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace {

using Reloj = std::chrono::steady_clock;

// Elapsed seconds since inicio; serves both the stop tests and the reported times, which therefore
// include building the model.
double Desde(Reloj::time_point inicio)
{
    return std::chrono::duration<double>(Reloj::now() - inicio).count();
}

// CaDiCaL asks it whether to stop.
class Tope : public CaDiCaL::Terminator
{
public:
    // CaDiCaL polls terminate during solve; the limit counts from inicio, so time spent adding
    // clauses uses up part of it.
    Tope(Reloj::time_point inicio, double segundos) : m_inicio(inicio), m_segundos(segundos) {}
    bool terminate() override { return Desde(m_inicio) > m_segundos; }

private:
    Reloj::time_point m_inicio;
    double m_segundos;
};

class ModeloGecode : public Gecode::Space
{
public:
    // m_x has one Boolean per file variable, index v for variable v, plus index 0, which is pinned
    // to 0 below so it is never branched on.
    ModeloGecode(const ProblemaCnf& problema, const GruposCnf* grupos)
        : m_x(*this, problema.variables + 1, 0, 1)
    {
        using namespace Gecode;
        auto literales = [&](const std::vector<int>& variables) {
            BoolVarArgs vars;
            for (int v : variables)
                vars << m_x[v];
            return vars;
        };
        // Posts the disjunction of the positive variables and the negated negative ones, required
        // to equal 1.
        auto clausula = [&](const std::vector<int>& c) {
            BoolVarArgs positivas, negativas;
            for (int l : c)
                (l > 0 ? positivas : negativas) << m_x[std::abs(l)];
            clause(*this, BOT_OR, positivas, negativas, 1);
        };
        // Variable 0 stands for no variable of the file, and the auxiliary
        // variables of the counters are in no constraint: they are set when
        // a solution is read.
        std::vector<bool> fuera(static_cast<std::size_t>(m_x.size()), false);
        fuera[0] = true;
        if (grupos) {
            // A group of exactly one is also the choice of one of its
            // variables (a session's position): an integer channelled to
            // them, on which the search branches.
            m_eleccion = IntVarArray(*this, static_cast<int>(grupos->exactamenteUno.size()));
            // Example: a group {4, 7, 9} gets an integer in 0..2, and the channel makes it equal k
            // exactly when the k-th Boolean of the group is true.
            for (std::size_t g = 0; g < grupos->exactamenteUno.size(); ++g) {
                const BoolVarArgs vars = literales(grupos->exactamenteUno[g]);
                m_eleccion[static_cast<int>(g)] = IntVar(*this, 0, vars.size() - 1);
                linear(*this, vars, IRT_EQ, 1);
                channel(*this, vars, m_eleccion[static_cast<int>(g)]);
            }
            for (const auto& grupo : grupos->alMasUno)
                linear(*this, literales(grupo), IRT_LQ, 1);
            // Only the clauses that no group holds are posted one by one; the others are implied
            // by the sums.
            for (std::size_t c : grupos->clausulas)
                clausula(problema.clausulas[c]);
            // A counter's auxiliary variables, primera up to primera + nodos.size() - 1, are fixed
            // to 0 here; ResolverGecode writes their real values after the search.
            for (const ContadorCnf& contador : grupos->contadores)
                for (std::size_t k = 0; k < contador.nodos.size(); ++k)
                    fuera[static_cast<std::size_t>(contador.primera) + k] = true;
            // Posted before the Boolean brancher, so the search decides every integer before any
            // Boolean.
            branch(*this, m_eleccion, INT_VAR_SIZE_MIN(), INT_VAL_MIN());
        } else {
            for (const auto& c : problema.clausulas)
                clausula(c);
        }
        // Every variable is either fixed to 0 or branched on, so a solution has all of m_x
        // assigned, which Valores needs. Without grupos only variable 0 is fixed.
        BoolVarArgs ramas;
        for (int v = 0; v < m_x.size(); ++v)
            if (fuera[static_cast<std::size_t>(v)])
                rel(*this, m_x[v], IRT_EQ, 0);
            else
                ramas << m_x[v];
        // The variables in most failures first, true first (a session at a
        // position rules out its other positions at once). In the order of
        // the variables, DFS goes back one decision at a time and never
        // leaves the first sessions.
        branch(*this, ramas, BOOL_VAR_AFC_MAX(0.99), BOOL_VAL_MAX());
    }

    // Cloning constructor that Gecode calls through copy(); each array is updated into the new
    // space. m_eleccion is empty when the model was built without grupos.
    ModeloGecode(ModeloGecode& otro) : Gecode::Space(otro)
    {
        m_x.update(*this, otro.m_x);
        m_eleccion.update(*this, otro.m_eleccion);
    }

    Gecode::Space* copy() override { return new ModeloGecode(*this); }

    std::vector<bool> Valores() const
    {
        std::vector<bool> valores(static_cast<std::size_t>(m_x.size()));
        for (int v = 0; v < m_x.size(); ++v)
            valores[static_cast<std::size_t>(v)] = m_x[v].val() == 1;
        return valores;
    }

private:
    Gecode::BoolVarArray m_x;
    Gecode::IntVarArray m_eleccion;
};

// Key for an unordered pair, smaller value in the high 32 bits: Par(7, 3) and Par(3, 7) both give
// (3 << 32) | 7.
std::uint64_t Par(int a, int b)
{
    if (a > b)
        std::swap(a, b);
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32
           | static_cast<std::uint32_t>(b);
}

} // namespace

bool LeerDimacs(const std::string& ruta, ProblemaCnf& problema, std::string& error)
{
    // The problem is cleared first, so a failure at any point leaves it empty.
    problema = ProblemaCnf{};
    std::ifstream fichero(ruta);
    if (!fichero) {
        error = ruta + ": no se puede leer";
        return false;
    }
    auto fallo = [&](const std::string& motivo) {
        problema = ProblemaCnf{};
        error = ruta + ": " + motivo;
        return false;
    };
    std::string linea;
    bool cabecera = false;
    std::vector<int> clausula;
    // The current clause outlives each line, so a clause may span lines, and one line may hold
    // several clauses.
    while (std::getline(fichero, linea)) {
        if (linea.empty() || linea[0] == 'c')
            continue;
        std::istringstream palabras(linea);
        if (linea[0] == 'p') {
            std::string p, cnf;
            std::size_t clausulas = 0;
            // A second "p" line, a format other than cnf or a negative variable count is rejected.
            // The clause count only sizes the reserve and is never compared with the clauses
            // actually read.
            if (cabecera || !(palabras >> p >> cnf >> problema.variables >> clausulas)
                || cnf != "cnf" || problema.variables < 0)
                return fallo("cabecera \"p cnf\" incorrecta");
            cabecera = true;
            problema.clausulas.reserve(clausulas);
            continue;
        }
        if (!cabecera)
            return fallo("falta la cabecera \"p cnf\"");
        // Read as long long so that an out-of-range value is caught before the narrowing cast;
        // with 5 variables, -6 fails.
        long long literal;
        while (palabras >> literal) {
            if (literal == 0) {
                problema.clausulas.push_back(std::move(clausula));
                clausula.clear();
            } else if (std::abs(literal) > problema.variables) {
                return fallo("literal " + std::to_string(literal) + " fuera de rango");
            } else {
                clausula.push_back(static_cast<int>(literal));
            }
        }
        // Reading stops at end of line or at text that is not a number; only the first sets eof.
        if (!palabras.eof())
            return fallo("texto que no es un literal: " + linea);
    }
    if (!cabecera)
        return fallo("falta la cabecera \"p cnf\"");
    if (!clausula.empty())
        return fallo("la última cláusula no acaba en 0");
    return true;
}

namespace {

// The sequential counters of the problem, their clauses marked in usadas.
std::vector<ContadorCnf> Contadores(const ProblemaCnf& problema, std::vector<bool>& usadas)
{
    // fuentes[b] lists (a, k) for each two-literal clause k of the form (-a b), in either order.
    // excluyentes maps each pair {a, b} of a clause (-a -b) to that clause.
    const auto nv = static_cast<std::size_t>(problema.variables) + 1;
    std::vector<int> apariciones(nv, 0);
    // (-a b): b's sources a, with the clause; (-a -b): the clause by pair.
    std::vector<std::vector<std::pair<int, std::size_t>>> fuentes(nv);
    std::unordered_map<std::uint64_t, std::size_t> excluyentes;
    for (std::size_t k = 0; k < problema.clausulas.size(); ++k) {
        const auto& c = problema.clausulas[k];
        for (int l : c)
            ++apariciones[static_cast<std::size_t>(std::abs(l))];
        if (c.size() != 2)
            continue;
        if (c[0] < 0 && c[1] > 0)
            fuentes[static_cast<std::size_t>(c[1])].push_back({-c[0], k});
        else if (c[0] > 0 && c[1] < 0)
            fuentes[static_cast<std::size_t>(c[0])].push_back({-c[1], k});
        else if (c[0] < 0 && c[1] < 0)
            excluyentes.emplace(Par(-c[0], -c[1]), k);
    }
    // Returns the clause index as the "none" value when s has no successor variable or no link
    // clause.
    auto enlace = [&](int s) -> std::size_t { // the clause (-s s+1), or none
        if (s < 1 || s >= problema.variables)
            return problema.clausulas.size();
        for (const auto& [a, k] : fuentes[static_cast<std::size_t>(s) + 1])
            if (a == s)
                return k;
        return problema.clausulas.size();
    };
    const std::size_t ninguna = problema.clausulas.size();
    // The literal of counter variable s, besides the link from s - 1: 0
    // when none is left (a literal fixed at the root drops out of the
    // file), -1 when there are more than one.
    auto literal = [&](int s) -> std::pair<int, std::size_t> {
        std::pair<int, std::size_t> l{0, ninguna};
        for (const auto& p : fuentes[static_cast<std::size_t>(s)])
            if (p.first != s - 1) {
                if (l.first)
                    return {-1, ninguna};
                l = p;
            }
        return l;
    };
    std::vector<ContadorCnf> contadores;
    // A counter starts at s when no link arrives from s - 1 but one leaves s. Example: clauses (-3
    // 10), (-10 11), (-8 11) and (-10 -8) give primera 10, nodos {3, 8}, literales {3, 8}.
    for (int s = 1; s < problema.variables; ++s) {
        if (enlace(s - 1) != ninguna || enlace(s) == ninguna)
            continue;
        const auto [l1, c1] = literal(s);
        if (l1 < 0)
            continue;
        ContadorCnf contador{s, {l1}, {}};
        std::vector<std::size_t> suyas;
        if (l1) {
            contador.literales.push_back(l1);
            suyas.push_back(c1);
        }
        int t = s;
        // The walk ends at the last linked variable. When the literal of t + 1 is ambiguous or
        // lacks its exclusion clause, the counter stops at t without taking that link.
        for (std::size_t k = enlace(t); k != ninguna; k = enlace(++t)) {
            const auto [l, c] = literal(t + 1);
            // Each literal but the first excluded beside the one before.
            const auto excluye = l > 0 ? excluyentes.find(Par(t, l)) : excluyentes.end();
            if (l < 0 || (l > 0 && excluye == excluyentes.end()))
                break;
            suyas.push_back(k);
            contador.nodos.push_back(l);
            if (l) {
                contador.literales.push_back(l);
                suyas.insert(suyas.end(), {c, excluye->second});
            }
        }
        // The counter's variables s to t in its own clauses only.
        const int n = t - s + 1;
        std::vector<int> propias(static_cast<std::size_t>(n), 0);
        for (std::size_t k : suyas)
            for (int l : problema.clausulas[k])
                if (std::abs(l) >= s && std::abs(l) <= t)
                    ++propias[static_cast<std::size_t>(std::abs(l) - s)];
        bool propio = contador.literales.size() >= 2;
        for (int k = 0; k < n && propio; ++k)
            propio = apariciones[static_cast<std::size_t>(s + k)]
                     == propias[static_cast<std::size_t>(k)];
        for (int l : contador.literales)
            propio = propio && (l < s || l > t);
        if (propio) {
            for (std::size_t k : suyas)
                usadas[k] = true;
            contadores.push_back(std::move(contador));
        }
        // Skips past the variables just examined; the loop's ++s moves on to t + 1.
        s = t;
    }
    return contadores;
}

} // namespace

GruposCnf DetectarGrupos(const ProblemaCnf& problema)
{
    GruposCnf grupos;
    std::vector<bool> usadas(problema.clausulas.size(), false);
    // A counter with the clause of all its literals: exactly one.
    std::map<std::vector<int>, std::size_t> porLiterales;
    for (const ContadorCnf& contador : Contadores(problema, usadas)) {
        std::vector<int> literales = contador.literales;
        std::sort(literales.begin(), literales.end());
        porLiterales.emplace(literales, grupos.contadores.size());
        grupos.contadores.push_back(contador);
    }
    std::vector<bool> exacto(grupos.contadores.size(), false);
    for (std::size_t k = 0; k < problema.clausulas.size(); ++k) {
        std::vector<int> c = problema.clausulas[k];
        std::sort(c.begin(), c.end());
        const auto it = porLiterales.find(c);
        if (usadas[k] || it == porLiterales.end() || exacto[it->second])
            continue;
        exacto[it->second] = usadas[k] = true;
        grupos.exactamenteUno.push_back(c);
    }
    for (std::size_t k = 0; k < grupos.contadores.size(); ++k)
        if (!exacto[k])
            grupos.alMasUno.push_back(grupos.contadores[k].literales);

    // Only exclusion clauses not taken by a counter enter pares; a duplicate pair and a clause (-a
    // -a) are skipped.
    std::unordered_set<std::uint64_t> pares;
    std::vector<std::vector<int>> excluidas(static_cast<std::size_t>(problema.variables) + 1);
    for (std::size_t k = 0; k < problema.clausulas.size(); ++k) {
        const auto& c = problema.clausulas[k];
        if (!usadas[k] && c.size() == 2 && c[0] < 0 && c[1] < 0 && c[0] != c[1]
            && pares.insert(Par(-c[0], -c[1])).second) {
            excluidas[static_cast<std::size_t>(-c[0])].push_back(-c[1]);
            excluidas[static_cast<std::size_t>(-c[1])].push_back(-c[0]);
        }
    }
    std::unordered_set<std::uint64_t> cubiertos;
    auto cubrir = [&](const std::vector<int>& grupo) {
        for (std::size_t a = 0; a < grupo.size(); ++a)
            for (std::size_t b = a + 1; b < grupo.size(); ++b)
                cubiertos.insert(Par(grupo[a], grupo[b]));
    };
    // Whether v is excluded with the first n members of grupo.
    auto excluyen = [&](const std::vector<int>& grupo, std::size_t n, int v) {
        // v must differ from each of the first n members and be excluded with every one of them.
        return std::all_of(grupo.begin(), grupo.begin() + static_cast<long>(n),
                           [&](int w) { return w != v && pares.count(Par(v, w)) != 0; });
    };
    // Example: (1 2 3) together with (-1 -2), (-1 -3) and (-2 -3) becomes one exactly-one group.
    // Its pair clauses are marked as covered and dropped by the next loop.
    for (std::size_t k = 0; k < problema.clausulas.size(); ++k) {
        const auto& c = problema.clausulas[k];
        if (usadas[k] || c.size() < 2
            || !std::all_of(c.begin(), c.end(), [](int l) { return l > 0; }))
            continue;
        bool grupo = true;
        for (std::size_t a = 1; a < c.size() && grupo; ++a)
            grupo = excluyen(c, a, c[a]);
        if (!grupo)
            continue;
        usadas[k] = true;
        cubrir(c);
        grupos.exactamenteUno.push_back(c);
    }
    for (std::size_t k = 0; k < problema.clausulas.size(); ++k) {
        const auto& c = problema.clausulas[k];
        if (usadas[k] || c.size() != 2 || c[0] >= 0 || c[1] >= 0)
            continue;
        // A pair already inside a group is implied by that group's sum, so the clause is dropped
        // rather than posted.
        if (cubiertos.count(Par(-c[0], -c[1]))) {
            usadas[k] = true;
            continue;
        }
        // Grows greedily from the pair, in the order the exclusions of its first variable were
        // met. Under three members the clause stays plain.
        std::vector<int> grupo{-c[0], -c[1]};
        for (int v : excluidas[static_cast<std::size_t>(-c[0])])
            if (excluyen(grupo, grupo.size(), v))
                grupo.push_back(v);
        if (grupo.size() < 3)
            continue;
        usadas[k] = true;
        cubrir(grupo);
        grupos.alMasUno.push_back(std::move(grupo));
    }
    for (std::size_t k = 0; k < problema.clausulas.size(); ++k)
        if (!usadas[k])
            grupos.clausulas.push_back(k);
    return grupos;
}

const char* TextoVeredicto(Veredicto veredicto)
{
    switch (veredicto) {
    case Veredicto::Satisfacible:
        return "sat";
    case Veredicto::Insatisfacible:
        return "unsat";
    case Veredicto::Agotado:
        break;
    }
    // Agotado, and any value not listed, give "timeout".
    return "timeout";
}

ResultadoSolucionador ResolverCadical(const ProblemaCnf& problema, double segundosTope)
{
    const auto inicio = Reloj::now();
    ResultadoSolucionador resultado;
    CaDiCaL::Solver sat;
    sat.set("quiet", 1);
    for (const auto& clausula : problema.clausulas) {
        for (int l : clausula)
            sat.add(l);
        sat.add(0);
    }
    Tope tope(inicio, segundosTope);
    sat.connect_terminator(&tope);
    const int r = sat.solve();
    sat.disconnect_terminator();
    // 10 and 20 are the IPASIR codes for satisfiable and unsatisfiable; any other result, such as
    // a stop by the terminator, counts as timed out.
    resultado.veredicto = r == 10   ? Veredicto::Satisfacible
                          : r == 20 ? Veredicto::Insatisfacible
                                    : Veredicto::Agotado;
    if (r == 10) {
        // Index 0 stays false, so the model lines up with variable numbers.
        resultado.modelo.assign(static_cast<std::size_t>(problema.variables) + 1, false);
        for (int v = 1; v <= problema.variables; ++v)
            resultado.modelo[static_cast<std::size_t>(v)] = sat.val(v) > 0;
    }
    resultado.segundos = Desde(inicio);
    return resultado;
}

ResultadoSolucionador ResolverGecode(const ProblemaCnf& problema, double segundosTope,
                                     const GruposCnf* grupos)
{
    const auto inicio = Reloj::now();
    ResultadoSolucionador resultado;
    auto modelo = std::make_unique<ModeloGecode>(problema, grupos);
    // status() propagates the root constraints; a failure there already proves the problem
    // unsatisfiable.
    if (modelo->status() == Gecode::SS_FAILED) {
        resultado.veredicto = Veredicto::Insatisfacible;
        resultado.segundos = Desde(inicio);
        return resultado;
    }
    // Example: with a 10 s limit and 0.25 s spent building, the stop gets 9751 ms. The added
    // millisecond keeps the limit above zero.
    const double restante = std::max(segundosTope - Desde(inicio), 0.0);
    std::unique_ptr<Gecode::Search::Stop> parada(
        Gecode::Search::Stop::time(static_cast<unsigned long>(restante * 1000) + 1));
    Gecode::Search::Options opciones;
    opciones.stop = parada.get();
    Gecode::DFS<ModeloGecode> busqueda(modelo.get(), opciones);
    // The search engine works on its own clone of the root space, so the original can be released
    // here.
    modelo.reset();
    std::unique_ptr<ModeloGecode> solucion(busqueda.next());
    if (solucion) {
        resultado.veredicto = Veredicto::Satisfacible;
        resultado.modelo = solucion->Valores();
        // A counter's auxiliary variable k: one of its first k literals true.
        if (grupos)
            for (const ContadorCnf& contador : grupos->contadores) {
                // Auxiliary primera + k is true when any of nodos[0..k] is true, which satisfies
                // the counter's clauses. Nodes of 0 add nothing; for nodos {3, 0, 8} with only 8
                // true, the values are false, false, true.
                bool alguna = false;
                for (std::size_t k = 0; k < contador.nodos.size(); ++k) {
                    const auto l = static_cast<std::size_t>(contador.nodos[k]);
                    alguna = alguna || (l && resultado.modelo[l]);
                    resultado.modelo[static_cast<std::size_t>(contador.primera) + k] = alguna;
                }
            }
    } else {
        // With no solution, a stopped search means the limit ran out; otherwise the tree was
        // exhausted.
        resultado.veredicto = busqueda.stopped() ? Veredicto::Agotado : Veredicto::Insatisfacible;
    }
    resultado.segundos = Desde(inicio);
    return resultado;
}

bool Satisface(const ProblemaCnf& problema, const std::vector<bool>& modelo)
{
    // A model shorter than variables + 1 fails. An empty clause fails, because any_of over no
    // literals is false.
    if (modelo.size() < static_cast<std::size_t>(problema.variables) + 1)
        return false;
    return std::all_of(problema.clausulas.begin(), problema.clausulas.end(), [&](const auto& c) {
        return std::any_of(c.begin(), c.end(), [&](int l) {
            return modelo[static_cast<std::size_t>(std::abs(l))] == (l > 0);
        });
    });
}
