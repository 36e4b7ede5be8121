#pragma once

// Key assignment: the abbreviations of every assignment line resolved to
// indexes, the session notations decoded into the work records, and every
// connection given its member list and its grid.

#include "core/Modelo.h"

#include <cstdint>
#include <string_view>
#include <vector>

class Interlocutor;

// Lines that name each connection number 0..999 in NCON or NCONFLEX, as the
// last key assignment counted them; the grid builder reads it as the rows of
// a normal connection.
extern std::int8_t LineasPorConex[NumConexiones];

// Per line (CapAsig entries after a key assignment), bit i set when element
// i of its decoded SesiCon is a session that its flexible connection's grid
// could not hold (no columns left, or no grid for its levels). The stacking
// keeps such a session among the line's own sessions instead of losing it.
extern std::vector<std::uint16_t> FueraDeRejilla;

// Decoded session-notation values besides the lengths 1..19 (half-hour cells).
inline constexpr std::uint8_t ElemAbre = 40;   // "("
inline constexpr std::uint8_t ElemCierra = 41; // ")"
inline constexpr std::uint8_t ElemUsado = 42;  // "*": matched while stacking
inline constexpr std::uint8_t ElemPunto = 46;  // "."

// True for a connection number that indexes the connection table (0..999).
inline bool EsConexion(int n)
{
    return n >= 0 && n < NumConexiones;
}

// Decodes a session notation into destino (MaxElementosSesion + 1 bytes,
// zero-filled first): element after element until one decodes to 0 or to no
// known value, and never more than MaxElementosSesion elements, so a longer
// notation keeps its first fourteen. Answers the number of elements stored.
int DecodificarNotacion(std::string_view notacion, std::uint8_t* destino);

// Rebuilds the keys when ClavesPendientes is set (otherwise answers 1 at
// once): the index fields of every line, the work records VecDatosAsig
// (reserved on the first call), LineasPorConex and, for every connection,
// Lineas, Flexible and the grid. Answers 1, or 0 after telling the user
// (no memory; more than 100 lines in one connection, after which every
// connection is left without list and grid and the work records are zeroed).
// Never changes ClavesPendientes.
int AsignarClaves(Interlocutor& usuario);

// Releases VecDatosAsig; the next key assignment reserves it again.
void LiberarDatosAsig();

// Member lines of connection n: 0 without a member list or for a number out
// of range, else the entries before the -1, counting at most 100.
float ContarLineasConex(int n);

// For a placed part s of an undetermined-teacher line, sets its AsigProf and
// counts its teacher's use in the subjects-of-teachers row (once per line and
// teacher). Parts of real teachers, unplaced parts and indexes out of range
// are left alone.
void AsignarAsigProfParte(int s);
