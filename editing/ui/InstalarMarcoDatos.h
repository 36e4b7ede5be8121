#pragma once

// Puts the data frame into the program: the main window creates it through
// this creator, and the new-data and open items open it on an empty data set
// or on a data file. The open dialog starts in the data folder, or in the
// example school's when the data folder holds no data file.

#include <string>

class AnfitrionSubsistemas;
class Interlocutor;
class TDataMod;

// dm and usuario must outlive ventana's data frame.
void InstalarMarcoDatos(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario);

// A new, empty data set named "anonimo.dat" in CarpetaDatos: after the offer
// to save, the frames are closed, the working tables made anew, the general
// parameters set to their defaults and shown in their dialog (when
// mostrarParametros), and the data frame and a solution window opened.
void NuevosDatosVacios(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario,
                       bool mostrarParametros = true);

// Opens the data file ruta (UTF-8), chosen beforehand: after the check of its
// ".DAT" extension and the offer to save, the file is read; once it is
// accepted, the frames are closed and the working tables made anew before
// the model takes it, and the data frame and a solution window are opened
// (for an older file, on its old solution or a new one). Answers 1; 0 when
// nothing was opened: a refused file leaves the model, the working tables,
// the flags and the frames, each on its page, as they were.
int AbrirDatosEnMarco(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario,
                      const std::string& ruta);

// The offer of the first start: asks whether to open the example school
// (the program folder's copy, EjemploDelPrograma) and on Yes opens it as
// Abrir datos does. Answers 1 when it was opened; 0 when there is no example,
// the user said No (the empty start stays) or it could not be opened.
int OfrecerEjemplo(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario);
