#pragma once

// A problem in conjunctive normal form as the exact completion hands it to
// its SAT solver, read back from DIMACS, and solved by each of the two exact
// solvers Debian offers as libraries: CaDiCaL (SAT) and Gecode (constraint
// programming). A development tool, for choosing the completion's solver by
// measuring both on the same problems.

#include <string>
#include <vector>

struct ProblemaCnf
{
    int variables = 0;
    std::vector<std::vector<int>> clausulas; // literals: +v or -v, v from 1 to variables
};

// Reads a DIMACS file: comment lines ("c ..."), the header "p cnf V C" and
// clauses of literals each ended by 0. False, with the reason in error, when
// the file cannot be read, the header is missing, a literal is out of range
// or the last clause has no 0; problema is then left empty.
bool LeerDimacs(const std::string& ruta, ProblemaCnf& problema, std::string& error);

// A sequential counter: "at most one of the literals" written with one
// auxiliary variable a literal, primera, primera + 1, ...: clauses (-l1 s1),
// and for k > 1 (-lk sk), (-s(k-1) sk), (-s(k-1) -lk). A literal fixed at
// the root is left out of the file with its clauses.
struct ContadorCnf
{
    int primera = 0;
    std::vector<int> nodos;     // the literal of auxiliary variable primera + k, or 0
    std::vector<int> literales; // those that are not 0
};

// The groups of variables where "at most one true" is written as clauses:
// sequential counters, and sets of clauses (-a -b) for every pair. With the
// clause of all of them positive beside it, exactly one. Gecode's natural
// model posts them as one sum each instead.
struct GruposCnf
{
    std::vector<std::vector<int>> exactamenteUno;
    std::vector<std::vector<int>> alMasUno;
    std::vector<ContadorCnf> contadores; // their auxiliary variables are in no other clause
    std::vector<std::size_t> clausulas;  // the clauses no group holds
};

// The groups found by a greedy walk over the clauses. First the sequential
// counters whose auxiliary variables appear in their own clauses only (the
// auxiliary variables then drop out of the model); then, among the clauses of
// two negative literals left, every positive clause whose variables are
// pairwise excluded is a group of exactly one, and each pair left grows into
// a group with the variables excluded with all of its members (kept as a
// group from three variables). A positive clause over the literals of a
// counter makes it a group of exactly one.
GruposCnf DetectarGrupos(const ProblemaCnf& problema);

enum class Veredicto { Satisfacible, Insatisfacible, Agotado };

const char* TextoVeredicto(Veredicto veredicto);

struct ResultadoSolucionador
{
    Veredicto veredicto = Veredicto::Agotado;
    double segundos = 0;      // building the model and solving
    std::vector<bool> modelo; // the values found, index 1 to variables, when satisfiable
};

// A fresh CaDiCaL solver given the clauses and asked once; stops after
// segundosTope seconds.
ResultadoSolucionador ResolverCadical(const ProblemaCnf& problema, double segundosTope);

// Gecode: one Boolean variable per variable and one clause constraint
// (BOT_OR of the positive and the negated literals) per clause. With grupos,
// its natural model instead: a sum (= 1 or <= 1) per group, an integer
// channelled to the variables of each group of exactly one (the position of
// a session), a clause per clause left; the search branches on those
// integers first, fewest values first. Then on the Boolean variables, those
// in most failures first, true first. Depth-first search with a time stop of
// segundosTope seconds.
ResultadoSolucionador ResolverGecode(const ProblemaCnf& problema, double segundosTope,
                                     const GruposCnf* grupos = nullptr);

// Whether the values satisfy every clause.
bool Satisface(const ProblemaCnf& problema, const std::vector<bool>& modelo);
