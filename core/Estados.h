#pragma once

// Saved states: snapshots of the whole data set beside the data file, named
// like it with the extension ".Z01" to ".Z99".

#include "core/FicheroDatos.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class Interlocutor;
struct PasosPrograma;

inline constexpr int MaxEstados = 99;

// Numbers of the states of the data file RutaDatos names, in number order.
// Only files named like the data file (without regard to case) with the
// extension ".Z" and two digits from 01 to 99 count: the comments file
// (".ZOM") and the states of other data files are never among them.
std::vector<int> EstadosDeDatos();

// The path of state n of the data file.
std::filesystem::path RutaEstado(int n);

// The dialog's line of state n: its number in two digits, three blanks and
// the time its file was written, "%Y-%m-%d  %H:%M:%S" in local time.
std::string LineaEstado(int n);

// Writes the data set as the lowest free state. Answers the state's number;
// 0 when all 99 are in use (the user is told) or the write failed. The
// modified flags stay as they were: only a write of the data file itself
// clears them. The parts written are those of sesiones when given (a
// timetable kept aside while a change is in hand), else the model's, as
// GuardarDatos writes them with escritura.
int SalvarEstado(Interlocutor& usuario, const std::vector<RegSesion>* sesiones = nullptr,
                 const ServiciosEscritura& escritura = {});

// Deletes state n (n > 0), or every state of the data file (n = -1); any
// other n does nothing. A missing file is passed over.
void BorrarEstados(int n);

// Checks that state n exists and can be read as a data file, then offers to
// save changed data (Cancel stops) and loads it: RutaDatos still names the
// data file itself, so a later save writes the data file, not the state.
// Answers 1 when loaded; 0 when nothing was replaced. The parts held by
// number follow to the same sessions of the state (RenumeracionPorLineas).
// antesDeLeer runs once the state is known good and the offer was answered,
// right before the data set is replaced (the windows close there), and
// despuesDeLeer once it is loaded (the windows open again there); what was
// let go of the held parts is told after it, on the status line the
// windows opening have cleared.
int RecuperarEstado(int n, Interlocutor& usuario, const PasosPrograma& pasos,
                    const std::function<void()>& antesDeLeer = {},
                    const std::function<void()>& despuesDeLeer = {});
