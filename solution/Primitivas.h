#pragma once

// The editing primitives through which every manual change of a solution
// passes: fixing and marking, clearing a cell, putting a session or a free
// text, the use counts of the subjects-of-teachers rows, the selection of a
// session or free text, the look-ups of free texts and sessions.
//
// A timetable is one of VecProf, VecGrup, VecAula and an index into it; a
// cell is a 0-based day and half-hour of that day. A primitive given a
// timetable or cell out of range changes nothing.

#include "core/Modelo.h"

#include <functional>
#include <string>

class Interlocutor;

// Toggles the fixed (marked) state of every part of the session in the cell,
// taking the other state off first; nothing for a free cell. Sets
// SolucionModificada when anything changed.
void FijarSesion(RegEntidad* vec, int entidad, int dia, int media);
void MarcarSesion(RegEntidad* vec, int entidad, int dia, int media);
// Gives every session of the timetable (FijarTodo, MarcarTodo) or every placed
// part of the solution (FijarHorario) the fixed (marked) state of the session
// in the cell, clearing the other state; nothing for a free cell.
void FijarTodo(RegEntidad* vec, int entidad, int dia, int media);
void MarcarTodo(RegEntidad* vec, int entidad, int dia, int media);
void FijarHorario(RegEntidad* vec, int entidad, int dia, int media);

// Clears the cell: a free cell loses the free text this timetable shows
// there; a taken one has its session's states cleared, the session taken out
// and its teacher's use given back. Sets SolucionModificada when anything
// changed.
void QuitarSesion(RegEntidad* vec, int entidad, int dia, int media);

// The part in the cell, or -1 when the cell is free or out of range.
int ParteEnCelda(const RegEntidad* vec, int entidad, int dia, int media);

// Copiar and Cortar on a cell: the session part and the free text there
// become what a paste puts (SesionCopiada, TextoLibreCopiado; -1 for none).
void CopiarCelda(const RegEntidad* vec, int entidad, int dia, int media);
// Cortar, after CopiarCelda: clears the cell (QuitarSesion); a free text
// taken out stays selected, its contents kept, for a paste after it is gone.
void QuitarCeldaCopiada(RegEntidad* vec, int entidad, int dia, int media);
// Pegar, before PonerSesion: the cut or copied session becomes the selected
// one, and the copied free text the selected text while it stands in the
// timetable; with a session copied, or no free text, no text is selected.
void SeleccionarCopiadaParaPoner();

// The use count of the teacher chosen for an undetermined-teacher part after
// its session was put (Contar) or taken out (Descontar): changed by one when
// no other placed session of the same line has that teacher. Never below 0
// nor above 255.
void ContarProfAsigProf(int parte);
void DescontarProfAsigProf(int parte);

// The report of a put, given by the window: sets imposible when the session
// cannot go there, informar when the user must be asked, fills desplazadas
// (40 entries, -1 unused) with the parts to take out, and answers the user's
// choice (1 put, 2 do not put, 6 put and place the displaced ones again).
using InformeColocacion =
    std::function<int(int celda, bool& imposible, bool& informar, int* desplazadas)>;

// Puts SesionSeleccionada (or, when none, TextoLibreSeleccionado) at the cell
// of the timetable named by the free text's abbreviations or, for a session,
// at cell index dia * 2 * NumHoras + media. Answers 1 at once when nothing is
// selected; 0 after telling the user when every session like the selected,
// placed one is placed; 2 when the report refused (nothing changed);
// otherwise the report's answer. A session put takes its cells from the free
// texts there (PurgarTextosLibres); a free text put takes the place of the
// texts of its own timetables at that cell (ReemplazarTextosLibres). usuario
// hears the messages and shows the busy state.
int PonerSesion(int dia, int media, Interlocutor& usuario, const InformeColocacion& informe);

// Selects a session part (-1 none): fills CamposSesion, sets SesionSeleccionada
// and SesionEditada, forgets the selected free text. Answers the status-line
// text (empty when nothing real is selected).
std::string SeleccionarSesion(int i);
// Selects a free text (-1 none) and answers the status-line text.
std::string SeleccionarTextoLibre(int i);
// Translated position text of a cell index ("Sin colocar" for -1).
std::string TextoPosicion(int posicion);

// A fresh free-text slot (zeroed, Posicion -1), or -1 when all are in use.
int NuevoTextoLibre();

// Resolves the names of CamposSesion: 0 with the four indexes, 1 after
// telling the user which name is unknown.
int ResolverCamposSesion(Interlocutor& usuario, int& asig, int& grup, int& prof, int& aula);
// The next part from inicio matching CamposSesion (first the unplaced ones
// when inicio is 0), selected and answered; -1 after telling the user.
int BuscarSesion(int inicio, Interlocutor& usuario);
// The next first part of a session like part i's (same subject, group and
// teacher), selected and answered; -1 when none (i itself when it is one).
int BuscarSesionIgual(int i);
// The index before the run of parts preceding i that share its connection
// and its position.
int SesionAnteriorBloque(int i);
