#pragma once

// Puts the solution windows into the program: the main window creates each
// of its ten frames through this creator, and its "Configurar celda" button
// runs the cell layout dialog of the current frame.

class AnfitrionSubsistemas;
class Interlocutor;
class PaneInfoSesion;
class TDataMod;

// dm, usuario and infoSesion (the session pane every frame shares) must
// outlive ventana's frames.
void InstalarSoluciones(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario,
                        PaneInfoSesion& infoSesion);
