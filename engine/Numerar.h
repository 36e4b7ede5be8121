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

// Work arrays of a run. They are sized by the capacities, not the counts, so
// an index that is valid for the model is valid for them. Null while not
// reserved. OrdenAsig lives until Apilar; the search's arrays until the next
// Numerar; the occupation arrays and TamanoConex only during Numerar.
extern RegOrdenAsig* OrdenAsig;
extern RegTrabajoAula* TrabajoAulas;
extern std::int32_t* TrabajoProfes;
extern std::int32_t* HorasClaseProfes;
extern std::int32_t* HorasClaseGrupos;
extern std::int32_t* HorasClaseAulas;
extern std::uint8_t* CargasPonderadas;
extern float* OcupacionGrupos;
extern float* OcupacionProfes;
extern float* OcupacionAulas;
extern float* TamanoConex; // NumConexiones entries

// What the numbering calls of the data checks and the resource measures.
// By default the checks are the engine's Comprobaciones without the data
// checks of the editing side (which has its own ServiciosNumerar with them
// wired in), and the group load is the model's measure.
struct ServiciosNumerar
{
    // Runs the data checks over the reserved, zeroed work arrays: fills
    // OrdenAsig (Asig, HorasPermitidas), the class hours, TamanoConex and,
    // when the warnings run, the occupations. 1 when no error was found.
    std::function<int(Interlocutor&)> Comprobaciones;
    // For every group g of 0..grupos - 1, the average weighting of its
    // lines plus 1, given its class hours horas[g].
    std::function<std::vector<int>(const std::int32_t* horas, int grupos)> CargasPonderadasGrupos;

    ServiciosNumerar();
};

// Prepares a run: rebuilds the keys, reserves the work arrays, runs the data
// checks, weighs every line and sorts OrdenAsig by ascending weight. Answers
// 1 when the lines are ordered; 0 when the keys, a reservation (the user has
// been told) or the checks failed, with no array left reserved after failed
// checks or reservations.
int Numerar(Interlocutor& usuario, const ServiciosNumerar& servicios = {});

// Releases every work array of the numbering.
void LiberarTrabajoNumerar();

// The notation term of line i's weight (0 without work records or for an
// index out of range).
float DificultadAsig(int i);

// Comparison and exchange of records a and b of OrdenAsig for the sort: 1
// when a weighs more than b, -1 when less, 0 when equal.
int CompararPesos(int a, int b);
void IntercambiarOrden(int a, int b);
