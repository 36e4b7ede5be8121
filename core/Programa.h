#pragma once

// Start-up, shut-down and closing of the program, apart from its windows.

#include "core/FicheroDatos.h"
#include "core/SesionesRetenidas.h"

#include <functional>
#include <string>

class Interlocutor;

// Settings of the program kept by the main window.
extern bool ComprobacionesActivas; // the data checks run
extern bool GeneracionEnCurso;     // a generation (or another long run) is running
extern int AltoSolucGuardado;      // height the solution panel returns to
extern std::string NombreCentro;   // the school's name, Windows-1252

// The steps of start-up and shut-down that other parts of the program
// provide, in the order the main window runs them. Each can be replaced (the
// tests record the order this way); PasosPorDefecto gives the program's own.
struct PasosPrograma
{
    std::function<int()> ReservarMemoria;       // the model; 1 or 0
    std::function<void()> LeerConfiguracion;    // the program-wide configuration file
    std::function<void()> CrearTablas;          // the working tables, anew and empty
    std::function<void()> CrearRelojRespaldo;   // the backup clock
    // The clock's check, when idle and nothing is in hand; the backup is
    // written with the services given.
    std::function<void(Interlocutor& usuario, const ServiciosEscritura& escritura)>
        ComprobarRespaldo;
    std::function<void()> LiberarRelojRespaldo;
    std::function<void()> GuardarConfiguracion; // the program-wide configuration file
    std::function<void()> LiberarMemoria;
    // Write the data file to RutaDatos (with the services given) / ask a
    // name and write it; 1 when written, 0 when not (the step has told the
    // user why).
    std::function<int(Interlocutor& usuario, const ServiciosEscritura& escritura)> GuardarDatos;
    std::function<int(Interlocutor& usuario)> GuardarDatosComo;
    // What a load of a data file (a recovered state, an old solution's free
    // texts) hands to the tables and the engine.
    ServiciosDatos Lectura;
    // What every write of the data set asks of the engine.
    ServiciosEscritura Escritura;
};
PasosPrograma PasosPorDefecto();

// Model just reserved: the start-up flags (nothing changed, checks on, keys
// pending, no session edited).
void IniciarEstado();

// Whether the program may close now. Refused (with a message) while a
// generation runs. When the data or the solution changed since the last
// write, asks Yes/No/Cancel: Yes writes the data (to RutaDatos when the data
// set is named, else through GuardarDatosComo) and closes only when the write
// succeeded; No closes; Cancel stays.
bool PuedeCerrar(Interlocutor& usuario, const PasosPrograma& pasos);

// The offer to save before the data or the solution is replaced: when either
// changed since the last write, asks Yes/No/Cancel. Answers true to go on
// (No, or Yes and the write succeeded), false to stop (Cancel, or the write
// failed).
bool OfrecerGuardar(Interlocutor& usuario, const PasosPrograma& pasos);
