#pragma once

// The one placement test: whether a session stands where it is placed by
// every rule of the generation, at the levels of the conditions a
// placement keeps at the least (NivelesCompletar). The search's clash test
// and evaluation (Choques.h) decide, as the search goes, what a session
// pushes away; this test says whether a timetable keeps the rules. The
// completion builds its domains and clauses from it and puts every answer
// of its solver through it, and the check of a timetable
// (ComprobarColocadas, the bench's "valid", the tests and the fuzzing
// harnesses) asks it; no other file states a rule again. The rules
// between two parts (the building, the same subject a day) and the count
// of a teacher's cells are the clash test's own functions
// (ListaChoques.h); the prohibitions and conditions are the search's
// condition tests (CondicionesBusqueda.h).
//
// The rules, for each real part of the session at ring position p:
// - Dia: the part stays within its day and crosses no cut it could keep
//   within a band (FueraDeDia).
// - Profesor: a part of an undetermined teacher holds a teacher in use.
// - Aula: a part of a room pattern holds a room: the own room of a part of
//   the session with the same teacher, or a room of the pattern whose
//   preferences admit it at its cells, with places for the pupils of its
//   teacher's lines in the session, that no part of another teacher of the
//   session holds.
// - Celdas: no cell of its group, teacher or room is held by another
//   session.
// - Prohibida, Condicion: its cells are allowed to its group, teacher,
//   room and line, and the count, interval and band conditions of its
//   group, teacher and room hold (CumplePreferencias, asked at every cell
//   of the part, over the rows with the whole session in them: a session
//   whose own parts fill both ranges of an interval breaks it).
// - Asignatura: the same subject of the same group once a day, but for the
//   types 'B' and 'G'.
// - HorasDia: its teacher's cells of the day that count, with the
//   session's, within the teacher's most.
// - Edificio: with "Cambio de edificio solo en cortes", no part of its
//   teacher in another building in the same band of the day.
// - Alternancia, Ponderacion, Contiguidad: as the search asks them, at the
//   levels given.
// The minimum of sessions per teacher is not a rule a placement keeps: the
// search lowers it to 0 before it gives a session up.
//
// How a rule the search applies in the order sessions go in is read over a
// whole timetable (FormaPrueba::Horario):
// - The building and the same subject are rules between two parts, which
//   the search asks of the part that goes in second only: a line that
//   names a building against a part standing in another, a session of
//   another type than 'B' against one of the same subject on the day (and
//   only the first one it finds). Over a timetable, two parts are refused
//   only when the rule refuses them whichever goes in second: both lines
//   name buildings and they differ; neither part is of type 'B' and not
//   both are of type 'G'. Where a pair is refused in one order only, the
//   timetable has an order in which the search's rule lets every session
//   in (the parts of lines without a building, and of type 'B', last), so
//   it keeps the rule. The same reading holds when a session goes in
//   (FormaPrueba::Entrada): the completion places no stricter than that.
// - The hours per day, the conditions and the prohibited cells only grow
//   stricter as sessions go in: the session judged as if it went in last
//   sees what every order ends with.
// - Alternation at "Obligatoria" wants the first session placed of a line
//   with two days to spare on the first day (in the advanced mode, the
//   second): the search may move that session later, so no timetable shows
//   which went first, and over a timetable only the days next to a
//   session are asked.
// - Contiguity and the alternate order of heavy subjects (PondAlta 'A')
//   judge a session by the day as it stands when it goes in, and the search
//   does not keep them once it moves another session of that day: they are
//   asked as a session goes in, never of a timetable.

#include "engine/EstadoBusqueda.h"

#include <vector>

// A rule of the test.
enum class Regla {
    Ninguna,
    Dia,
    Profesor,
    Aula,
    Celdas,
    Prohibida,
    Condicion,
    Asignatura,
    HorasDia,
    Edificio,
    Alternancia,
    Ponderacion,
    Contiguidad,
};

// Whose rule refused: a group, a teacher, a room, or a line (its own
// conditions, its room pattern or its undetermined teacher).
enum class ClaseEntidad { Ninguna = -1, Grupo = 0, Profesor = 1, Aula = 2, Linea = 3 };

// What refused a session: the rule, whose (clase, entidad), the day (-1
// none), for a condition its entry in the conditions code (for the subject
// once a day, the subject: its NomAsg), and the parts of
// the other sessions the refusal reads (for a rule over two parts, the
// other's; for a count, every session of the entity it counts), so that a
// refusal holds wherever those stand as they do.
struct Rehuse
{
    Regla regla = Regla::Ninguna;
    ClaseEntidad clase = ClaseEntidad::Ninguna;
    int entidad = -1;
    int dia = -1;
    int entrada = -1;
    std::vector<int> otras;
};

enum class FormaPrueba {
    Entrada, // as the session goes in (every rule)
    Horario, // over a whole timetable (the rules that do not hang on the order)
};

// The levels of the conditions a placement must keep at the least: the
// lowest levels the search tries (the ...Ini parameters).
NivelesBusqueda NivelesCompletar();

// Whether session s (any part of its ring), with the teachers and rooms its
// parts hold, stands at ring position p by every rule at the levels given,
// against the sessions placed (its own ring's cells are not looked at:
// whether it stands there or is out). Reads the run's numbering (the
// weightings and class hours of the conditions) and the generation
// parameters. With rehuses, every rule that refuses is listed (at most one
// per rule and entity); without, the test stops at the first. Changes
// nothing.
bool ProbarColocacion(const EstadoBusqueda& busqueda, int s, int p, NivelesBusqueda niveles,
                      FormaPrueba forma, std::vector<Rehuse>* rehuses = nullptr);

// A session the check refused: its highest part and why.
struct SesionRehusada
{
    int parte;
    Rehuse rehuse;
};

// The check of a timetable by the test: each placed session of a real line
// asked where it stands (FormaPrueba::Horario, NivelesCompletar()), its
// own ring's cells out of the count. Answers how many were refused; their
// highest parts, and why, go to rehusadas when given. Changes nothing.
int ComprobarColocadas(const EstadoBusqueda& busqueda,
                       std::vector<SesionRehusada>* rehusadas = nullptr);
