#pragma once

// Small utilities over the model's fixed-width Windows-1252 texts.

#include <cstddef>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

// Remove trailing or leading blanks in place; both answer s.
char* QuitarBlancosDcha(char* s);
char* QuitarBlancosIzda(char* s);
// A copy of texto without its trailing blanks (and the zeros a fixed
// field's unused end holds).
std::string SinBlancosAlFinal(std::string_view texto);

// Copies the characters of texto, without its terminator, into buffer from
// desplazamiento on (fixed-width texts). Nothing is written at or past
// capacidad, the size of buffer.
void CopiarEnPosicion(char* buffer, std::size_t capacidad, std::string_view texto,
                      std::size_t desplazamiento);

// Copies texto into a fixed char array, cut at its first zero byte and to
// the array's size less one; the rest of the array becomes zeros, so the
// array holds nothing beyond what TextoDe reads (a zero byte inside a table's
// field would otherwise leave bytes past the terminator that a data file
// saves and a second save does not). Answers the array.
template <std::size_t N>
char* CopiarTexto(char (&destino)[N], std::string_view texto)
{
    texto = texto.substr(0, texto.find('\0'));
    const std::size_t n = texto.size() < N - 1 ? texto.size() : N - 1;
    std::memmove(destino, texto.data(), n);
    std::memset(destino + n, 0, N - n);
    return destino;
}

// The text of a fixed char array up to its terminator, never past the array.
template <std::size_t N>
std::string_view TextoDe(const char (&origen)[N])
{
    return std::string_view(origen, strnlen(origen, N));
}

// Wildcard match of an abbreviation: equal texts; the pattern "*"; a pattern
// ending in "*" that name begins with; a pattern starting with "*" whose rest
// name contains. With ignorarMayusculas both are compared in upper case.
bool CoincideComodin(std::string_view patron, std::string_view nombre, bool ignorarMayusculas);

// Shell sort of n items known only by index: comparar(a, b) > 0 when items
// a and b are out of order; intercambiar(a, b) exchanges them. Not stable.
void OrdenarShell(int n, const std::function<int(int, int)>& comparar,
                  const std::function<void(int, int)>& intercambiar);

// A message from its translated format: each "%s" of formato, in order, by the
// next of textos (nothing once they run out) and "%%" by "%"; any other "%"
// stays as typed. Whatever a language file puts in the format, nothing is
// read past the texts given.
std::string RellenarTexto(std::string_view formato, std::initializer_list<std::string_view> textos);

// texto with every "%" doubled, to stand as typed inside a printf format (a
// translated word put into a format must not add conversions to it).
std::string LiteralDeFormato(std::string_view texto);
