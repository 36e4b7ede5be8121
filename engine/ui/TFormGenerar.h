#pragma once

// The generation entry and its dialog.

#include <string>

class Interlocutor;
class TDataMod;
class TMainForm;

// Runs the generation command of mode (one of the seven mode strings).
void EjecutarGenerar(TMainForm& ventana, TDataMod& dm, Interlocutor& usuario,
                     const std::string& modo);
