/*
 * Moves the solution's comments between the ComentariosSoluc buffer and the memo's text, and
 * writes one comment text into every matching entity through the shared ComentarioEntidad buffer.
 */
#include "solution/ComentariosSoluc.h"

#include "solution/CeldaSoluc.h"

#include "core/FicheroComentarios.h"
#include "core/Texto.h"

#include <algorithm>
#include <cstring>

std::string SinUltimaLineaVacia(std::string texto)
{
    // Takes off one "\n" and then one "\r": "abc\r\n" gives "abc", while "abc\n\n" gives "abc\n",
    // so only the last line break goes.
    if (!texto.empty() && texto.back() == '\n')
        texto.pop_back();
    if (!texto.empty() && texto.back() == '\r')
        texto.pop_back();
    return texto;
}

std::string TextoComentariosSoluc()
{
    if (!ComentariosSoluc)
        return {};
    // strnlen stops at LongComentarioSoluc, so a buffer with no terminator still gives at most
    // that many characters.
    return SinUltimaLineaVacia(
        std::string(ComentariosSoluc, strnlen(ComentariosSoluc, LongComentarioSoluc)));
}

void GuardarComentariosSoluc(std::string_view texto)
{
    if (!ComentariosSoluc)
        return;
    // The buffer is cleared first so that a shorter new text leaves no tail of the old one.
    std::memset(ComentariosSoluc, 0, LongComentarios);
    const std::size_t n = std::min<std::size_t>(texto.size(), LongComentarioSoluc);
    std::memcpy(ComentariosSoluc, texto.data(), n);
}

int AplicarComentarioEntidad(const RegEntidad* vec, std::string_view patron,
                             std::string_view texto, Interlocutor& usuario)
{
    if (!ComentarioEntidad)
        return 0;
    // Only the first 4 characters of the pattern count, trailing spaces dropped: "AB  x" gives
    // "AB".
    std::string corto(patron.substr(0, 4));
    while (!corto.empty() && corto.back() == ' ')
        corto.pop_back();
    // ComentarioEntidad is filled once before the loop, so every GuardarComentario call in it runs
    // with the same text in place.
    std::memset(ComentarioEntidad, 0, LongComentarioEntidad);
    std::memcpy(ComentarioEntidad, texto.data(),
                std::min<std::size_t>(texto.size(), LongComentario));
    int escritos = 0;
    for (int e = 0; e < CuentaDeVector(vec); ++e) {
        // Skips unused slots (Id Ninguno) and abbreviations the pattern does not match.
        if (vec[e].Id == Ninguno || !CoincideComodin(corto, TextoDe(vec[e].ABREV), false))
            continue;
        if (!GuardarComentario(usuario, vec, e))
            break;
        ++escritos;
    }
    return escritos;
}
