#pragma once

// Saving the data set under another name.

#include <string>

class Interlocutor;
struct ServiciosEscritura;

// The name chosen in the save dialog with its extension made ".DAT".
std::string NormalizarRutaDatos(const std::string& ruta);

// True when the data set has no name of its own yet ("anonimo" in any case,
// or none), so saving must ask for one.
bool DatosSinNombre();

// Writes the data set to ruta (its extension made ".DAT"), which becomes
// RutaDatos. Another existing file is replaced only when the user says Yes.
// The comments file beside the old data file is copied beside the new one
// (the old one stays). When the write fails, RutaDatos names the old file
// again and the modified flags stay set. The data set is written as
// GuardarDatos writes it with escritura. Answers 1 when written.
int GuardarDatosEn(const std::string& ruta, Interlocutor& usuario,
                   const ServiciosEscritura& escritura);
