#pragma once

// Puts the data frame into the program: the main window creates it through
// this creator, and the start menu's new-data item opens it on an empty
// data set.

class Interlocutor;
class TDataMod;
class TMainForm;

// dm and usuario must outlive ventana's data frame.
void InstalarMarcoDatos(TMainForm& ventana, TDataMod& dm, Interlocutor& usuario);

// A new, empty data set in the data frame (the frames open before are
// closed). Nothing is asked: the start menu offers it only while no data
// set is open.
void NuevosDatosVacios(TMainForm& ventana);
