#pragma once

// The comments file beside the data file (its name with the extension ZOM):
// a 14-byte header (the signature and one blank), then one 316-byte record
// per commented teacher, group or room: the kind ("P", "G", "A"), the
// entity's abbreviation and a comment of at most 300 characters.

#include "core/Interlocutor.h"
#include "core/Modelo.h"

#include <filesystem>

inline constexpr int TamCabeceraComentarios = 14;
inline constexpr int TamRegComentario = 316;
inline constexpr int LongComentario = 300;

// Answers of LeerComentario besides a record's index.
inline constexpr int SinComentario = -1;         // the file holds no record of the entity
// No comments file, or one shorter than its header.
inline constexpr int SinFicheroComentarios = -2;
inline constexpr int ComentariosIlegibles = -3;  // the file exists but could not be read

// The comments file of RutaDatos, matched without regard to case; empty when
// RutaDatos is.
std::filesystem::path RutaComentarios();

// Reads the comment of slot of vec (VecProf, VecGrup or VecAula) into
// ComentarioEntidad, which is emptied first. Answers the index of the
// entity's record, SinComentario, SinFicheroComentarios, or
// ComentariosIlegibles after telling the user. Opens the file for reading
// only; records of an unknown kind are skipped.
int LeerComentario(Interlocutor& usuario, const RegEntidad* vec, int slot);

// Stores ComentarioEntidad (cut to 300 characters) as the comment of slot of
// vec, replacing the entity's record or appending one; the file is created
// when missing. Records of an unknown kind and repeated records of one entity
// are dropped on the way. Writes through a temporary file. Answers 1, or 0
// after telling the user (the old file stays). ComentarioEntidad is kept.
int GuardarComentario(Interlocutor& usuario, const RegEntidad* vec, int slot);
