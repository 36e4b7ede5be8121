#pragma once

// Reads the text header that opens the data, state and old solution files
// the way the old program's formatted input did: a word, then integers each
// after any white space.

#include "core/Parametros.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class LectorCabecera
{
public:
    explicit LectorCabecera(const std::vector<std::uint8_t>& bytes) : m_b(bytes) {}

    // The first word, of which at most 31 characters are kept. False when the
    // file holds no word.
    bool Palabra(char (&destino)[LongCabeceraDatos]);
    // An optionally signed decimal integer after any white space. False when
    // there is no digit or the number passes a thousand million.
    bool Entero(int& valor);
    // Skips the one byte that follows the last number.
    bool SaltarUno();
    // Where the blocks after the header begin.
    std::size_t Posicion() const { return m_p; }

private:
    void SaltarBlancos();

    const std::vector<std::uint8_t>& m_b;
    std::size_t m_p = 0;
};

// True when the first eight characters of palabra are those of the data
// file's signature, without regard to case.
bool FirmaValida(const char* palabra);
