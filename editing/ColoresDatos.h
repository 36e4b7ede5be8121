#pragma once

// The display colours of subject names and connections as the working tables
// store them: COLORFONDO and COLORFUENT decimal texts of a colour value with
// red in the low byte (0x00BBGGRR), ESTILOFOND a brush style 0 to 7 used
// only when printing.

#include <cstdint>
#include <string>
#include <string_view>

class Cursor;

// The brush styles in the order of their numbers: solid, clear, horizontal,
// vertical, diagonal, inverse diagonal, cross, diagonal cross.
inline constexpr int NumEstilosFondo = 8;

// Reads a stored colour text: true with its value when the text (blanks at
// both ends cut) is a decimal integer that fits in 32 bits; false when it is
// empty or not such a number (the caller keeps its own colour then).
bool LeerColorTexto(std::string_view texto, std::int32_t& valor);

// The decimal text stored for a colour value.
std::string TextoColor(std::int32_t valor);

// The three values of a record. A colour whose text is empty or not a
// number is not set (hay... false, valor 0); a style outside 0..7 reads as 0.
struct ColoresRegistro
{
    bool hayFondo = false;
    std::int32_t fondo = 0;
    int estilo = 0;
    bool hayFuente = false;
    std::int32_t fuente = 0;
};
ColoresRegistro LeerColoresRegistro(const Cursor& tabla);

// Stores the three values in the current record as decimal texts and posts
// it. false, with the edit cancelled, when there is no current record or a
// write or the post fails.
bool GrabarColoresRegistro(Cursor& tabla, std::int32_t fondo, int estilo, std::int32_t fuente);
