#pragma once

// The tuning constants of the exact completion, in one place, each with the
// measurement that chose it (docs/completar.md has the tables). Every limit
// inside a run counts work (the solver's conflicts, the rounds of a
// neighbourhood, sessions), never seconds, so that the same seed and options
// give the same timetable on an idle or a loaded machine; only the user's
// own limit (SegundosCompletar) is in seconds.

#include <cstddef>

namespace detalle_completar {

// How a neighbourhood is drawn: the sessions of a few whole days (Dias,
// the number of days), grown by the keys from the session to place
// (Claves, the number of sessions), or grown along what keeps each session
// from its other positions and solved with the sessions let go as the
// solver's answers need them (Estorbos, the number of sessions by each
// growth: VecindarioEstorbos).
struct Tope
{
    enum Clase { Dias, Claves, Estorbos } clase;
    std::size_t tamano;
};

// The sizes of the neighbourhoods of a session still to place, in order.
// Many small neighbourhoods by keys first: each is drawn at random, and a
// small one is built and solved in a fraction of a larger one's time (60,
// 200, 600, 1 500 before: 30 to 1 000 placed more of XL in the same
// minute). Then windows of one, two and three days after 300 (on the
// converted ConcordiaY15T1a, SPAIN_20-21 and ConcordiaY2016T1b, keys alone
// left 13, 9 and 2 sessions; with the windows here all three were whole,
// in 25 to 36, 9 to 16 and 1.3 to 2.5 s; the other orders measured are in
// "Windows of days"), and 1 000 last. After the first, 100 by what is in
// the way: the converted Orar_4_6 with one worker (the ladder climbing
// powers 2 to 5 in turn), whole within 60 s on seeds 1 to 4 (23, 12, 15
// and 39 s; seed 5 still 1 left) where it was
// left with one session on seeds 1, 4 and 5 (docs/completar.md, "Grown
// along what is in the way": the whole school by what is in the way
// instead or after it, 1 left on seed 2; after the keys of 100, 1 left on
// seed 1).
inline constexpr Tope Topes[] = {{Tope::Claves, 30},  {Tope::Estorbos, 100}, {Tope::Claves, 100},
                                 {Tope::Claves, 300}, {Tope::Dias, 1},       {Tope::Dias, 2},
                                 {Tope::Dias, 3},     {Tope::Claves, 1000}};

// A size by keys (but the last) is skipped where it would take more than
// 1 / DivisorClaves of the sessions that may move: then the windows of days
// come before the whole school. With 2, the converted Orar_4_6 (392
// sessions: 300 skipped) was whole on seeds 2 and 3 with one worker where
// it was left with 1 to 3 sessions after 60 s, and Horario_ISJ (116: 100
// and 300 skipped) and Brazil (400) were whole with a half to a fifth of
// the work. Taking the whole school before the windows (the sizes not
// smaller than the school kept) took Horario_ISJ from 0.2-0.3 to 0.6-2.5
// million polls of work. (docs/completar.md, "Small schools".)
inline constexpr std::size_t DivisorClaves = 2;

// The solver's solutions tried in one neighbourhood before a larger one is
// taken: each refusal teaches it one clause. (Set with the first
// completion; no neighbourhood of the bench's schools nor of the converted
// ones reached it.)
inline constexpr int VueltasSolver = 200;

// The conflicts the solver may spend on one neighbourhood before a
// neighbourhood drawn anew is tried; it replaces a limit of 2 s on the
// clock (with 5 s the converted real schools spent most of the minute on
// neighbourhoods never answered). Measured with no limit on the converted
// ConcordiaY15T1a, SPAIN_20-21, ConcordiaY2016T1b and XL seed 1 (one run
// each, 999 neighbourhoods): every neighbourhood but one answered within
// 1 600 conflicts, at 150 to 1 600 conflicts a second on the loaded
// development machine; the one left ran 386 590 conflicts in 41.5 s (9 300
// a second). 10 000 lets every neighbourhood that answered answer, and
// stops that one after about a second of its pace.
inline constexpr long long ConflictosVecindario = 10000;

// A neighbourhood by what is in the way (Tope::Estorbos) starts with every
// session but the one to place assumed where it stands; at each answer of
// no solution, the first MaxSoltadas of those the answer needed (its
// failed assumptions, in the neighbourhood's order) are let go. All of
// them at once let go 200 to 350 of Orar_4_6's 392 sessions and the whole
// school's work ran out; with 10 at a time a neighbourhood of 100 placed
// its session in about half the draws (106 of 197 on seed 2), with 3 the
// same share. Its solver's work is ConflictosSoltando (3 000: the whole
// school grown so placed within 0.15-2 s of work when it placed at all,
// and ran out at 10 000).
inline constexpr std::size_t MaxSoltadas = 10;
// Neighbourhoods by what is in the way are drawn only where no more
// sessions than these may move: before the windows of days on the larger
// schools, they took the rungs' work the windows placed with (one worker,
// seed 1: CONCORDIA left with 2 sessions where it was whole at 5 s,
// ConColY13T1a with 3 where it was whole at 30 s, JMSS one try more).
inline constexpr std::size_t MaxMoviblesEstorbos = 500;
inline constexpr long long ConflictosSoltando = 3000;

// The answers a proof's reasons are made fewer with (Probado: the guards
// of each rule and entity dropped together, then each alone), and the
// conflicts each may spend: the rules named are then a set that together
// keep the session out, none of which may be left out. (The proof of the
// test HorasDelProfesorAlDia, a pigeonhole of six sessions in five days,
// takes some 8 000 conflicts; with 2 000 a drop was never shown to keep it
// without a solution, and the reason named every rule the first answer
// needed.)
inline constexpr int MaxResolucionesNucleo = 60;
inline constexpr long long ConflictosNucleo = 20000;

// A pattern of more rooms than these is left to the choice of a free room:
// a variable a room and a cell would make the problem too large to build
// (counters of up to 200 rooms on XL: 56 to 67 neighbourhoods a minute
// instead of several hundred).
inline constexpr std::size_t MaxAulasPatron = 16;

// The sessions outside its neighbourhoods found in the way that a session
// still to place takes into its next ones, at most (the test
// ColocaMoviendoLaQueOcupaElAulaDelPatron; taking them in at every refusal
// placed fewer).
inline constexpr std::size_t MaxEstorbos = 30;

// A window of days is drawn only where its days hold no more sessions than
// these a day: on a school whose days hold more (the bench's XL, some 700
// a day), its windows were large neighbourhoods mostly without a solution
// or stopped by their work (windows alone left 23, 16 and 25 sessions of
// XL seeds 1, 3 and 5), and the neighbourhoods grow by keys alone.
inline constexpr std::size_t MaxSesionesDia = 400;

// The sessions in the way (EstorbosEnCadena) a window of days takes too
// (200 instead: ConcordiaY15T1a 57.6 s against 25 to 34 s).
inline constexpr std::size_t EstorbosVentana = 100;

// The sessions of a neighbourhood for fewer gaps, at most. (With 200 the
// step took 24 s more on the converted SPAIN_20-21 and 63 s more on
// ConcordiaY2016T1b, mostly on neighbourhoods whose gaps could not fall;
// with 60, 3.3 and 1.4 s, for most of the gain.)
inline constexpr std::size_t MaxHuecos = 60;

} // namespace detalle_completar
