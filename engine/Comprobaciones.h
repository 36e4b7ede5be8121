#pragma once

// The checks that open a run: the data checks of the editing side, through
// the services the caller gives, then the measures the numbering needs and,
// when asked, the warnings about capacity.

#include <functional>
#include <string_view>

class Interlocutor;
struct TrabajoNumerar;

// Ask whether to run the capacity warnings. The generation entry sets it for
// a whole generation; the regeneration and the new solution clear it around
// their own numbering.
extern bool PreguntarComprobaciones;

// What the checks call outside the engine. An empty member is skipped; the
// defaults (all empty) make a run that lists nothing and finds no error in
// the data, but still measures and warns.
struct ServiciosComprobaciones
{
    // Empties the error list and clears HayErrores.
    std::function<void()> VaciarTablaErrores;
    // Appends one entry to the error list (text Windows-1252); sets
    // HayErrores when linea is 0 or more.
    std::function<void(std::string_view texto, std::string_view tabla, int linea, int item)>
        AnadirError;
    // Lets the main window size its panels to the new list.
    std::function<void()> AjustarPanelSoluc;
    // The data checks. Each adds its errors through AnadirError and leaves
    // HayErrores set when it wrote one; none clears it.
    std::function<void()> ComprobarNomAsg;
    std::function<void()> ComprobarAsig;
    std::function<void()> CrearAsigProfIndet;
    std::function<void()> ComprobarAsigProf;
    std::function<int(std::string_view clase, int indice)> ComprobarEntidades;
};

// The checks of a run, over the work arrays of trabajo that Numerar has
// reserved and zeroed: empties the error list, runs the data checks, rebuilds
// the keys, fills the class hours, OrdenAsig (Asig, HorasPermitidas) and
// TamanoConex, and, when PreguntarComprobaciones is set and the user answers
// Yes, the occupations and the capacity warnings. Answers 1 when no error was found;
// 0 when there are no subject names or lines, the data checks found errors,
// the keys failed or a summary could not be reserved (the user told). Leaves
// HayErrores set when it answers 0 for errors; a warning listed leaves it
// clear;
// sets trabajo.ErroresEnDatos when it answers 0 for errors (no lines, or the
// data checks'); ClavesPendientes is left set from the key rebuild on.
int Comprobaciones(Interlocutor& usuario, TrabajoNumerar& trabajo,
                   const ServiciosComprobaciones& servicios);

// Cells of the week in a preference string that allow a session: the
// characters below "x".
inline bool CeldaLibre(char c)
{
    return static_cast<unsigned char>(c) < 'x';
}
