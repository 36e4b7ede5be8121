#pragma once

// Puts the data frame into the program: the main window creates it through
// this creator, and the start menu's new-data and open items open it on an
// empty data set or on a data file.

#include <string>

class Interlocutor;
class TDataMod;
class TMainForm;

// dm and usuario must outlive ventana's data frame.
void InstalarMarcoDatos(TMainForm& ventana, TDataMod& dm, Interlocutor& usuario);

// A new, empty data set in the data frame (the frames open before are
// closed). Nothing is asked: the start menu offers it only while no data
// set is open.
void NuevosDatosVacios(TMainForm& ventana);

// Loads the data file ruta (UTF-8) and shows it in a new data frame.
// Answers 1; 0 when the file was refused (the user was told, and the model
// and the frames are as they were).
int AbrirDatosEnMarco(TMainForm& ventana, Interlocutor& usuario, const std::string& ruta);
