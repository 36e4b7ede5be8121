#pragma once

// The import of a school from a .fet file of the peer timetabler (FET), the
// command "Importar datos procedentes de FET (.fet)...".

#include "tables/ui/TFormOmitidasFet.h"

#include <string>

class AnfitrionSubsistemas;
class Interlocutor;
class TDataMod;

// Imports the .fet file ruta (UTF-8), chosen beforehand, into a new data
// set. The file is read and worked out first: one that cannot be imported
// (not XML, not a FET file, a version the program does not know, a week or
// a school larger than the program holds, over 20 MB) is refused with a
// message that says why, and nothing changes. Then, as the other imports,
// the offer to save the data in hand (Cancel stops, nothing changed);
// when the file holds its own timetable (starting times), the question
// whether to bring it. Then the frames close, the school replaces the data
// set (unsaved, "anonimo.dat" in CarpetaDatos, DatosModificados set), the
// data frame shows it and, with the timetable, the sessions are built and
// each placed, fixed, where the file puts it; a solution window opens; last,
// the window of what was brought and what was left out (imprimir prints
// its grid). Answers 1 when imported, 0 when refused or stopped.
int ImportarDatosFet(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario,
                     const std::string& ruta, const TFormOmitidasFet::Imprimir& imprimir);

// The command: asks the file with the program's file dialog, then
// ImportarDatosFet. Cancelling the dialog changes nothing.
void ImportarFet(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario,
                 const TFormOmitidasFet::Imprimir& imprimir);
