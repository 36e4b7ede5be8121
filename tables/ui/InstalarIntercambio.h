#pragma once

// Puts the import and export commands into the main window: the three
// imports of the "ImportarDatos" submenus and the two exports of the
// "Exportar" submenu.

class Interlocutor;
class TDataMod;
class TMainForm;

// dm and usuario (the main window's) must outlive ventana.
void InstalarIntercambio(TMainForm& ventana, TDataMod& dm, Interlocutor& usuario);
