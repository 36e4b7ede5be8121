#pragma once

// What a write holds when the lines changed since the sessions were last
// rebuilt from them: what the regeneration makes of the sessions, worked
// out on the model set aside (ResguardoModelo), so that the file holds
// exactly what the timetable will show once it is brought up to date,
// while the model, the windows and the sessions held by number stay as
// they are.

#include "engine/Regenerar.h"

#include "core/Modelo.h"

#include <string>
#include <vector>

// The parts the regeneration makes of the lines as they stand and of
// partes (the parts about to be written: the model's when null, else a
// timetable kept aside). Answers 1 with them in nuevas. Otherwise nuevas is
// empty and the caller writes the parts as they are: 0 when they are
// already what the regeneration makes of them but for the numbers of the
// parts and chains (each part keeps its number), -1 when the regeneration
// cannot run (no data, the numbering or the stacking refused the lines, no
// memory). The numbering runs the engine's own checks only, whatever the
// data frame's checks last found (HayErrores), so the same lines and parts
// always give the same answer. The parts are stacked in the unit the file's
// header will name: half hours when a line asks for them, whether or not
// the checks have switched them on yet. The model comes back as it was,
// byte for byte (the half-hour switch too, and what the regenerations took
// out and told, ConservarQuitadas); the user is told nothing, quitadas,
// when given, receives what the regeneration would have told of the placed
// sessions it took out of the timetable ("" for none, or for a removal
// told already), and cuales which they are (UltimasQuitadas).
int RegenerarParaEscribir(const std::vector<RegSesion>* partes, std::vector<RegSesion>& nuevas,
                          std::string* quitadas = nullptr, SesionesQuitadas* cuales = nullptr);

// RegenerarParaEscribir kept for the next write: while the data it reads
// (the parts to write, the lines, subject names, subjects of teachers,
// connections, teachers, groups, rooms, free texts, the week and the
// switches) are byte for byte those of the last answer, the answer is given
// again without a search, so a backup with nothing new does no work.
class EscrituraAlDia
{
public:
    // As RegenerarParaEscribir.
    int Sesiones(const std::vector<RegSesion>* partes, std::vector<RegSesion>& nuevas);
    // What the regeneration would have told of the placed sessions the last
    // answer took out of the timetable: its own message, "" for none; and
    // which removal that is.
    const std::string& Quitadas() const { return m_quitadas; }
    const SesionesQuitadas& Cuales() const { return m_cuales; }
    // How many times the regeneration itself ran.
    int Regeneraciones() const { return m_regeneraciones; }

private:
    std::vector<unsigned char> m_huella;
    bool m_guardada = false;
    int m_respuesta = -1;
    std::vector<RegSesion> m_nuevas;
    std::string m_quitadas;
    SesionesQuitadas m_cuales;
    int m_regeneraciones = 0;
};
