#pragma once

// The clauses the exact completion gives the SAT solver beyond "one
// position a session": at most one, at most k, the rules the clash test
// keeps between sessions, and the order of interchangeable sessions. Shared
// by the completion's own files (Completar*.cpp).

#include <array>
#include <functional>
#include <initializer_list>
#include <compare>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace detalle_completar {

enum Clase : long long { ClaseGrupo = 0, ClaseProf = 1, ClaseAula = 2, ClaseLinea = 3 };

// A group, teacher, room or line as one number.
long long Clave(long long clase, long long indice);
// A cell an entity is busy at: (class, entity) key and cell, in one number.
long long ClaveCelda(long long clave, int celda);

// What a solver answers: a solution, none (the clauses cannot all hold), or
// no answer within its work (the conflicts it was given, the user's stop,
// the completion's time).
enum class Solucion { Hallada, Ninguna, SinRespuesta };

// The SAT solver of the completion, and the clauses added to it. The solver
// itself is behind the few primitives below (one class per solver: the
// completion uses CaDiCaL, ClausulasCadical.h); the clauses the completion
// writes (at most one, at most k, the rules, the counts) are built on them
// here. With a guard literal set, each clause is added with its negation:
// the clauses then hold only while the guard is assumed, and a failed guard
// tells which of them the solver needed to answer that there is no
// solution.
class Clausulas
{
public:
    virtual ~Clausulas() = default;

    // A new variable (1, 2, ... in the order they are made).
    virtual int Nueva() = 0;
    virtual int Variables() const = 0;
    // The clause of the literals, as they are (the guard not added).
    virtual void AnadirClausula(const int* desde, const int* hasta) = 0;
    // The value the solver tries first for variable |literal|: the
    // literal's.
    virtual void Fase(int literal) = 0;
    // Assumed true for the next Resolver only.
    virtual void Asumir(int literal) = 0;
    // Solves with the assumptions given since the last call, stopping after
    // conflictos conflicts more (at most) or when parar answers true (asked
    // now and then while it works). The work a solver does for the same
    // clauses, assumptions and limit is the same on any machine.
    virtual Solucion Resolver(long long conflictos, const std::function<bool()>& parar) = 0;
    // After a solution: the value of a variable.
    virtual bool Valor(int variable) const = 0;
    // After no solution: whether the answer needed the assumed literal.
    virtual bool Fallida(int literal) const = 0;
    // The conflicts of every Resolver so far: the solver's work.
    virtual long long Conflictos() const = 0;
    // Writes the clauses as they stand in DIMACS; false when it could not.
    virtual bool Escribir(const std::string& ruta) = 0;

    void Anadir(std::initializer_list<int> literales)
    {
        Anadir(literales.begin(), literales.end());
    }
    void Anadir(const std::vector<int>& literales)
    {
        Anadir(literales.data(), literales.data() + literales.size());
    }
    // The clause, with the guard's negation when a guard is set.
    void Anadir(const int* desde, const int* hasta);
    // At most one of the literals true: pairs for a few, a sequential
    // counter (one auxiliary variable a literal) for more.
    void AlMasUno(const std::vector<int>& literales);
    // At most k of the literals true: a sequential counter, whose auxiliary
    // variable (i, j) says that j + 1 of the first i + 1 literals are true.
    void AlMasK(const std::vector<int>& literales, int k);

    int guarda = 0;
};

// The rules the clash test keeps between sessions that the cells alone do
// not hold, read from the positions of the domains and given to the solver
// before it starts, so that its answers need not be refused for them.
struct ReglasEntreSesiones
{
    // The teacher's hours per day: (teacher, cell) -> the variables whose
    // session holds the teacher there with a part that counts.
    std::unordered_map<long long, std::vector<int>> horasProf;
    // The subject once a day in a group: (group's cells, subject, group,
    // day) -> the variables with a part of it that day, by the part's type:
    // 'B', 'G', any other.
    std::map<std::array<int, 4>, std::array<std::vector<int>, 3>> asignaturaDia;
};

// A rule of the placement test over one entity and day (Rehuse), as the key
// of a guard of the solver; a session still to place (its one position)
// has the rule Ninguna and its entry in the neighbourhood as entidad. fija:
// a cell held by a fixed session.
struct ClaveRegla
{
    int regla = 0;
    int clase = -1;
    int entidad = -1;
    int dia = -1;
    int entrada = -1;
    int fija = 0;
    auto operator<=>(const ClaveRegla&) const = default;
};
// The guard literal of a rule's clauses, 0 for none.
using Guardas = std::function<int(const ClaveRegla&)>;

// Notes what session s, placed, gives the rules as the solver's variable v.
void AnotarReglas(int s, int v, ReglasEntreSesiones& reglas);

// The clauses of the rules over what stands (the neighbourhood out), each
// rule of an entity and day under its guard (0: none). A teacher's
// cells of a day that count stay within its maximum less those that stand.
// Two parts of a subject and group on one day refuse each other as the
// placement test refuses them: neither of type 'B', and not both of type
// 'G'.
void AnadirReglas(Clausulas& clausulas, const ReglasEntreSesiones& reglas, const Guardas& guarda);

// What the sessions of a neighbourhood hold of one group, teacher or own
// room: how many of its cells (each session counted once, the same at every
// position of its domain).
struct Necesidad
{
    int celdas = 0;
    bool fija = true; // false: a session holds a different number at another position
};

// A count the solver does not find by itself: where the sessions of a
// neighbourhood hold as many cells of an entity as their positions reach
// (celdas: (entity, cell) -> the variables holding it), each of those cells
// is held by one of them, and where they hold more there is no solution.
// Both follow from "one position a session" and "at most one a cell", but a
// solver proves them only by trying every way of filling the cells (a full
// group leaves it a pigeonhole), and on schools whose groups have no free
// hour that took most of its time. Not for a proof: they take the sessions'
// domains as given.
void AnadirCoberturas(Clausulas& clausulas,
                      const std::unordered_map<long long, std::vector<int>>& celdas,
                      const std::unordered_map<long long, Necesidad>& necesidades);

// Interchangeable sessions (the engine's SesionesGemelas) with the same
// positions to choose from take them in the order they stood in (the
// unplaced, origen -1, last): the same answer is not searched in every order
// and the timetable as it stood is still an answer. partes[i] is session
// i's highest part; posiciones[i] and variables[i] its domain.
void RomperGemelas(Clausulas& clausulas, const std::vector<int>& partes,
                   const std::vector<std::vector<int>>& posiciones,
                   const std::vector<std::vector<int>>& variables, const std::vector<int>& origen);

// Fewer teachers' gaps than now: for each teacher with a cell in celdas
// ((entity, cell) -> the variables holding it) and each band of a day
// (EmpiezaBanda, AcabaBanda) where one of them holds a cell, the free cells
// between two busy ones, as ContarHuecos counts them, are fewer in all
// than where the sessions stand (actual: by variable, whether it is the
// session's position now); the teacher's cells held by sessions outside
// the neighbourhood are busy. False, and nothing added, when they cannot
// be fewer.
bool AnadirHuecos(Clausulas& clausulas,
                  const std::unordered_map<long long, std::vector<int>>& celdas,
                  const std::vector<bool>& actual);

} // namespace detalle_completar
