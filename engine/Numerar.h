#pragma once

// Numbering by difficulty: the work arrays of a run, the weight of every
// assignment line and the order in which the lines are stacked.

#include "core/Modelo.h"

#include <cstdint>
#include <functional>
#include <vector>

class Interlocutor;

struct RegOrdenAsig
{
    std::int32_t Asig;            // index of the line in VecAsig
    std::int32_t HorasPermitidas; // cells of the line's availability that allow a session
    float Peso;                   // difficulty weight
};

struct RegTrabajoAula
{
    std::int32_t Valor[3];
};

// The work arrays of one preparation: whoever numbers creates one and passes
// it to Numerar, the data checks, Apilar and, in a run, the search (the run
// object holds the one it was prepared with). They are sized by the
// capacities, not the counts, so an index that is valid for the model is
// valid for them; reserved once by each Numerar, empty while not reserved.
// OrdenAsig lives until Apilar; the search's arrays (TrabajoAulas,
// TrabajoProfes, HorasClaseProfes, CargasPonderadas) until the next Numerar
// or Liberar; the occupation arrays and TamanoConex only during Numerar.
struct TrabajoNumerar
{
    std::vector<RegOrdenAsig> OrdenAsig;
    std::vector<RegTrabajoAula> TrabajoAulas;
    std::vector<std::int32_t> TrabajoProfes;
    std::vector<std::int32_t> HorasClaseProfes;
    std::vector<std::int32_t> HorasClaseGrupos;
    std::vector<std::int32_t> HorasClaseAulas;
    std::vector<std::uint8_t> CargasPonderadas;
    std::vector<float> OcupacionGrupos;
    std::vector<float> OcupacionProfes;
    std::vector<float> OcupacionAulas;
    std::vector<float> TamanoConex; // NumConexiones entries
    // Set by the data checks of the last Numerar when they stopped it for
    // errors in the data, which stand in the error list and were not told
    // otherwise: a generation's preparation tells the user.
    bool ErroresEnDatos = false;

    // Releases every array.
    void Liberar();
};

// The first element of a work array, or null while it is not reserved.
template <typename T>
T* Reservado(std::vector<T>& v)
{
    return v.empty() ? nullptr : v.data();
}
template <typename T>
const T* Reservado(const std::vector<T>& v)
{
    return v.empty() ? nullptr : v.data();
}

// What the numbering calls of the data checks and the resource measures.
// By default the checks are the engine's Comprobaciones without the data
// checks of the editing side (which has its own ServiciosNumerar with them
// wired in), and the group load is the model's measure.
struct ServiciosNumerar
{
    // Runs the data checks over the reserved, zeroed work arrays: fills
    // OrdenAsig (Asig, HorasPermitidas), the class hours, TamanoConex and,
    // when the warnings run, the occupations. 1 when no error was found.
    std::function<int(Interlocutor&, TrabajoNumerar&)> Comprobaciones;
    // For every group g of 0..grupos - 1, the average weighting of its
    // lines plus 1, given its class hours horas[g].
    std::function<std::vector<int>(const std::int32_t* horas, int grupos)> CargasPonderadasGrupos;

    ServiciosNumerar();
};

// Prepares a run: rebuilds the keys, reserves trabajo's arrays afresh, runs
// the data checks, weighs every line and sorts OrdenAsig by ascending
// weight. Answers 1 when the lines are ordered; 0 when the keys, a
// reservation (the user has been told) or the checks failed, with no array
// of trabajo left reserved after failed checks or reservations. Clears
// trabajo.ErroresEnDatos first, for the checks to set.
int Numerar(Interlocutor& usuario, TrabajoNumerar& trabajo, const ServiciosNumerar& servicios = {});

// The notation term of line i's weight (0 without work records or for an
// index out of range).
float DificultadAsig(int i);

// Comparison of records a and b of trabajo.OrdenAsig for the sort: 1 when a
// weighs more than b, -1 when less, 0 when equal.
int CompararPesos(const TrabajoNumerar& trabajo, int a, int b);
