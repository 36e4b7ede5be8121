#pragma once

// Puts printing into the program: the main window's print command prints
// the contents of the current window, choosing the report by the active
// frame and page, and its printer set-up item runs the printer set-up.

#include "printing/ui/ImprimirHorario.h"

#include "printing/DespachoImpresion.h"

class AnfitrionSubsistemas;
class Interlocutor;
class QPrinter;
class TDataMod;

// What the print command sees of the main window now.
EstadoImpresion LeerEstadoImpresion(AnfitrionSubsistemas& ventana);

// Runs the report chosen for the main window's state; the solution
// window's timetables and reports through the gate into the timetable
// (VentanaPrincipal::PuertaHorario). pedir asks the selection of the
// timetable printouts.
// impresora is the program's printer (null: each preview keeps its own).
void ImprimirInforme(InformeElegido informe, AnfitrionSubsistemas& ventana, TDataMod& dm,
                     Interlocutor& usuario, const PedirSeleccion& pedir,
                     QPrinter* impresora = nullptr);

// The set-up of the program's printer, which the previews then print on:
// says so when no printer is installed.
void ConfigurarImpresora(AnfitrionSubsistemas& ventana, Interlocutor& usuario, QPrinter& impresora);

// dm and usuario must outlive ventana. pedir asks the selection of the timetable
// printouts (PedirSeleccionHorarios).
void InstalarImpresion(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario,
                       PedirSeleccion pedir);
