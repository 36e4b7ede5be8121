#pragma once

// Puts the solution windows into the program: the main window creates each
// of its ten frames through this creator, its "Configurar celda" button
// runs the cell layout dialog of the current frame, and the gate into the
// timetable (VentanaPrincipal::PuertaHorario) regenerates the sessions
// through the engine when they must be brought up to date.

class AnfitrionSubsistemas;
class Interlocutor;
class PaneInfoSesion;
class TDataMod;

// dm, usuario and infoSesion (the session pane every frame shares) must
// outlive ventana's frames.
void InstalarSoluciones(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario,
                        PaneInfoSesion& infoSesion);
