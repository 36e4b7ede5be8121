#pragma once

// The data checks of subject names, teachers, groups and rooms, and what
// every data check shares. A check writes a heading and then one error per
// fault it finds into the error table (AnadirError), each naming its record
// by display number; it never stops at the first fault, never empties the
// table and never clears HayErrores. While ComprobacionesActivas is clear
// the checks write nothing.

#include <cstddef>
#include <cstring>
#include <string_view>

class TDataMod;

// Checks every subject name: numbers them (OrdenNomAsg), writes the heading
// SErrNomAsig and checks each slot below NumNomAsg.
void ComprobarNomAsg(TDataMod& dm);
// Checks the subject name in slot `slot` (a free slot or one out of range is
// skipped): cuts trailing blanks from ABREV and NOMBRE, then reports an
// empty or repeated abbreviation and a weighting outside 1..5.
void ComprobarLineaNomAsg(TDataMod& dm, int slot);

// Checks the groups, teachers or rooms (clase "Grup", "Prof" or "Aula", any
// case): every slot below the count when indice is -1, else that slot only.
// Cuts trailing blanks from ABREV and turns every character of the week's
// preferences outside ".pxzoad" into "."; reports an empty or repeated
// abbreviation, a group without level, course or letter, and each wrong
// preference character. Answers 1 when this call wrote an error, else 0; 0
// at once while the checks are off, 1 at once (writing nothing) for an
// unknown clase.
int ComprobarEntidades(TDataMod& dm, std::string_view clase, int indice);

// Cuts trailing blanks from a fixed text of the model in place. A text that
// fills its array without a terminator (a damaged record) is cut to the
// array's size less one first, so no later read runs past it.
template <std::size_t N> void QuitarBlancosCampo(char (&texto)[N])
{
    std::size_t n = strnlen(texto, N);
    if (n == N)
        texto[--n] = 0;
    while (n > 0 && texto[n - 1] == ' ')
        texto[--n] = 0;
}
