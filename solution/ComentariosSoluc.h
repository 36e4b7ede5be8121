#pragma once

// The comments page of a solution window: the comments of the whole
// solution and the individual comment of one or more timetables.

#include "core/Modelo.h"

#include <string>
#include <string_view>

class Interlocutor;

inline constexpr int LongComentarioSoluc = 1190;

// ComentariosSoluc as the memo shows it, without an empty last line.
std::string TextoComentariosSoluc();
// ComentariosSoluc := the first LongComentarioSoluc characters of texto.
void GuardarComentariosSoluc(std::string_view texto);

// The memo's text with an empty last line taken off.
std::string SinUltimaLineaVacia(std::string texto);

// Writes texto (at most 300 characters) as the comment of every entity in
// use of vec (VecProf, VecGrup or VecAula) whose abbreviation matches the
// first 4 characters of patron ("*" every one). Answers how many were
// written; stops at the first write that fails (the user was told).
int AplicarComentarioEntidad(const RegEntidad* vec, std::string_view patron,
                             std::string_view texto, Interlocutor& usuario);
