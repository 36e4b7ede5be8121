#pragma once

// The data checks of the editing side handed to the engine's preparation:
// the engine does not know this target, so whoever starts a run passes
// these services down.

#include "editing/ServiciosMarcoDatos.h"

#include "engine/Comprobaciones.h"
#include "engine/Numerar.h"

#include "core/FicheroDatos.h"

class Interlocutor;
class TDataMod;

// Comprobaciones' services with dm's error table and every data check over
// dm. dm must outlive the services.
ServiciosComprobaciones ComprobacionesDeDatos(TDataMod& dm);

// Numerar's services whose checks are Comprobaciones with the data checks
// over dm. dm must outlive the services.
ServiciosNumerar ServiciosNumerarConComprobaciones(TDataMod& dm);

// The data frame's services with the real checks of its pages over dm,
// telling usuario. dm and usuario must outlive the services.
ServiciosMarcoDatos ServiciosMarcoConComprobaciones(TDataMod& dm, Interlocutor& usuario);

// What the program's loads of data files hand on: dm's look-up tables get the
// departments and cell texts, the engine gives each part read its
// subjects-of-teachers row. dm must outlive the services.
ServiciosDatos ServiciosLecturaDatos(TDataMod& dm);

// What the program's writes of the data set ask of the engine: when the
// lines changed since the sessions were last rebuilt from them (the
// sessions are not organised, or a change of the data's structure is still
// to be checked), the sessions the regeneration makes of them, worked out
// on a copy of the model (RegenerarParaEscribir), kept for the next write
// while the data stay the same (EscrituraAlDia); after such a write the user
// is told of the placed sessions it took out of the timetable. Each call
// gives services with a store of their own; ponerAlDia is the main window's
// to set.
ServiciosEscritura ServiciosEscrituraDatos();
