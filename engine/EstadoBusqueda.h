#pragma once

// The state of one generation run: what the loops, the search and the clash
// test share while a run goes on.

// What the run does after the position or session under way: go on, stop
// (the Stop button, a failed session, the memory ran out), give up the
// session and go on with the next (the Skip button, the session's time
// limit), or stop after the changes dialog applied a combination.
enum class Parada { EnMarcha, Parar, Saltar, TrasCambios };

// The levels of the conditions a search keeps (0 not kept): weighting,
// alternation, contiguity and preferences.
struct NivelesBusqueda
{
    int Ponder = 0;
    int Alter = 0;
    int Contig = 0;
    int Prefer = 0;
};
