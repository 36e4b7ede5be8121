#pragma once

// A school of the largest size built directly in the model, with a timetable
// that fills it without a clash: 400 groups, teachers and rooms, 12000
// session parts in one-part, two-part and connection rings, 6000 lines.

#include <vector>

struct AnilloXL
{
    int cabeza;   // index of the ring's head
    int posicion; // its ring position in the timetable
};

// Reserves the model (the caller frees it with LiberarMemoria) and fills it.
// Answers the rings, or an empty list when the model could not be reserved.
std::vector<AnilloXL> CrearEscuelaXL();
