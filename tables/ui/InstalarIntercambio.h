#pragma once

// Puts the import and export commands into the main window: the three
// imports of the "ImportarDatos" submenus and the two exports of the
// "Exportar" submenu.

class AnfitrionSubsistemas;
class Interlocutor;
class TDataMod;

// dm and usuario (the main window's) must outlive ventana.
void InstalarIntercambio(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario);
