#pragma once

// Puts the language commands into the main window: "Cambio de idioma" opens
// the language editor and "Cambio de textos en impresión de horarios" the
// printed-words editor, in both main menus.

class AnfitrionSubsistemas;
class Interlocutor;

// usuario must outlive ventana.
void InstalarIdiomas(AnfitrionSubsistemas& ventana, Interlocutor& usuario);

// Translates the program's open windows again after a language change: the
// main window with its title, message captions and day names, the data
// frame, and the current solution window when a solution is present.
void RetraducirVentanas(AnfitrionSubsistemas& ventana);
