#pragma once

// Stacking: the session parts of every line, in the order the numbering left,
// built into VecSesion as rings, with the timetable emptied.

class Interlocutor;
struct TrabajoNumerar;

// Builds VecSesion from trabajo.OrdenAsig: for each line, first its connection's grid
// blocks (once per connection), then its own sessions that are not connected
// (a connected session that FueraDeRejilla marks counts as not connected).
// Empties every part past the stack (UltimaSesion is 0 when no part was
// built). Sets UltimaSesion, HaySolucion and SolucionModificada, empties every cell
// array, marks the matched notation elements with 42 and releases OrdenAsig.
// Answers 1, or 0 after telling the user when the parts do not fit in
// VecSesion (then every part written is emptied again and UltimaSesion is 0)
// or when there is no order to stack (no message). Unless it answers 0 at
// once, the parts' numbering moves (NumerarPartesDeNuevo): the caller that
// knows what became of the parts held hands the renumbering on, else they
// resolve by identity when next read.
int Apilar(Interlocutor& usuario, TrabajoNumerar& trabajo);

// Empties the cells of the week of every teacher, group and room in use.
void LimpiarCeldasEntidades();
