/*
 * A cursor over the file's bytes that reads the header's word and numbers, skipping white space
 * before each, plus the check of the word against the signature.
 */
#include "core/LectorCabecera.h"

#include "core/CodigoPagina.h"

#include <cstring>
#include <string_view>

namespace {

bool EsBlanco(std::uint8_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

bool LectorCabecera::Palabra(char (&destino)[LongCabeceraDatos])
{
    SaltarBlancos();
    std::size_t n = 0;
    while (m_p < m_b.size() && !EsBlanco(m_b[m_p])) {
        // Bytes past the 31st are consumed but dropped, so the cursor still ends after the whole
        // word and the terminator always fits.
        if (n < LongCabeceraDatos - 1)
            destino[n++] = static_cast<char>(m_b[m_p]);
        ++m_p;
    }
    destino[n] = 0;
    return n > 0;
}

bool LectorCabecera::Entero(int& valor)
{
    SaltarBlancos();
    bool negativo = false;
    if (m_p < m_b.size() && (m_b[m_p] == '-' || m_b[m_p] == '+'))
        negativo = m_b[m_p++] == '-';
    long long v = 0;
    std::size_t cifras = 0;
    while (m_p < m_b.size() && m_b[m_p] >= '0' && m_b[m_p] <= '9') {
        v = v * 10 + (m_b[m_p++] - '0');
        // Checked after each digit, so the long long stays small; 1000000001 fails, 1000000000
        // passes.
        if (v > 1000000000)
            return false;
        ++cifras;
    }
    valor = static_cast<int>(negativo ? -v : v);
    return cifras > 0;
}

bool LectorCabecera::SaltarUno()
{
    if (m_p >= m_b.size())
        return false;
    ++m_p;
    return true;
}

void LectorCabecera::SaltarBlancos()
{
    while (m_p < m_b.size() && EsBlanco(m_b[m_p]))
        ++m_p;
}

bool FirmaValida(const char* palabra)
{
    // Words shorter than eight characters fail before the comparison would read past them.
    return strnlen(palabra, LongCabeceraDatos) >= 8
           && IgualesSinMayusculas(std::string_view(palabra, 8), std::string_view(FirmaDatos, 8));
}
