#pragma once

// Puts the generation commands into the main window: the six "Poner" and
// "Mover" items run the generation entry with their modes, and "Reorganizar
// sistema" rebuilds the sessions from the data.

class Interlocutor;
class TDataMod;
class TMainForm;

// dm and usuario must outlive ventana.
void InstalarGenerar(TMainForm& ventana, TDataMod& dm, Interlocutor& usuario);

// "Reorganizar sistema": the sessions marked as not organised, the
// preparation of a partial placement (the checks and the regeneration from
// the data), then the data frame shown. Refused while a run goes on.
void ReorganizarSistema(TMainForm& ventana, Interlocutor& usuario);
