#pragma once

// Puts the import and export commands into the main window: the four
// imports of the "ImportarDatos" submenus and the two exports of the
// "Exportar" submenu.

#include "tables/ui/TFormOmitidasFet.h"

class AnfitrionSubsistemas;
class Interlocutor;
class TDataMod;

// dm and usuario (the main window's) must outlive ventana. imprimirFet
// prints the grid of what an import of a .fet file left out.
void InstalarIntercambio(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario,
                         TFormOmitidasFet::Imprimir imprimirFet = {});
