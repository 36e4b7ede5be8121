#pragma once

// The changes the session editor makes to one session: reassigning the
// teacher, group or room of an unplaced session, splitting a session into
// one-unit sessions, and writing the free text of a cell.

#include "core/Modelo.h"

#include <array>
#include <string>
#include <string_view>

class Interlocutor;

// Reassigns the unplaced session of part s to the teacher, group and room
// named (Windows-1252 abbreviations, at most 4 characters; an empty name
// takes the reassignment off). The teacher and group go to every part of a
// real line of s's chain (s alone when it has none); the room also to the
// parts whose teacher is s's. Before anything changes every name is
// resolved and every clash with another part of the ring is put to the user
// as a Yes/No question. Answers 1 when applied (SolucionModificada set), 0
// when s is no session or is placed, -1 after telling the user that a name
// is unknown, -2 when the user answered No; on -1 and -2 nothing changed.
int ReasignarSesion(int s, std::string_view prof, std::string_view grup, std::string_view aula,
                    Interlocutor& usuario);

// Whether the session of part s may be split: more than one part and no
// flexible connection.
bool PuedeDisgregarse(int s);

// Splits the session of part s into one-part sessions marked as split
// (MarcaRegen 1); with a connection, every session of that connection, the
// parts of each connection column then forming one ring. Placed and fixed
// parts stay in their cells with their states. Answers 1 when split
// (SolucionModificada set); 0, changing nothing, when it cannot be split or
// when the connection's parts are not laid out as its grid says.
int DisgregarSesion(int s);

// Tells the user that every free-text slot is in use.
void AvisarLimiteTextosLibres(Interlocutor& usuario);

// Writes the free text of cell celda (day * 2 * NumHoras + half hour) into
// slot (a fresh one when slot is -1): its five lines, cut to 25 characters,
// and the teacher, group and room timetables that show it. A name must be an
// existing abbreviation and the cell free in that timetable, else the user
// is told and nothing is stored. With the three names empty the slot is
// freed. Answers the slot written (or freed), -1 when refused.
int GuardarTextoLibre(int slot, int celda, const std::array<std::string, LineasTextoLibre>& textos,
                      std::string_view prof, std::string_view grup, std::string_view aula,
                      Interlocutor& usuario);
