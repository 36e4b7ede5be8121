#pragma once

// Messages the preparation of a run shows on its own.

#include "core/Interlocutor.h"

#include <string_view>

// Tells the user that a work array could not be reserved, naming the place
// (such as "EN NUMERAR 3") so a report can say where it happened.
void MemoriaInsuficiente(Interlocutor& usuario, std::string_view lugar);
