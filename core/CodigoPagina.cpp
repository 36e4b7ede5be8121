/*
 * Converts between Windows-1252 bytes, Unicode code points and UTF-8. It also maps code page 850
 * bytes onto Windows-1252 through a 128-entry table and upper-cases text by Windows-1252 rules.
 * Only bytes 0x80 to 0x9F need the Unicode80 table; every other byte is its own code point, and
 * AnsiDeUnicode reverses this by scanning the same 32 entries. UTF-8 input is read one character
 * at a time by LeerUtf8, so a malformed sequence becomes "?" and the conversion carries on.
 */
#include "core/CodigoPagina.h"

#include "core/Texto.h"
#include "core/Traduccion.h"

#include <cstdint>
#include <cstdio>

namespace {

// Bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr char16_t Unicode80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Code page 850 bytes 0x80 to 0xFF as Windows-1252 bytes.
constexpr unsigned char Oem80[128] = {
    0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7, 0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xC4, 0xC5,
    0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9, 0xFF, 0xD6, 0xDC, 0xF8, 0xA3, 0xD8, 0xD7, 0x83,
    0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA, 0xBF, 0xAE, 0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB,
    0x23, 0x23, 0x23, 0x7C, 0x2B, 0xC1, 0xC2, 0xC0, 0xA9, 0x2B, 0x7C, 0x2B, 0x2B, 0xA2, 0xA5, 0x2B,
    0x2B, 0x2B, 0x2B, 0x2B, 0x2D, 0x2B, 0xE3, 0xC3, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2D, 0x2B, 0xA4,
    0xF0, 0xD0, 0xCA, 0xCB, 0xC8, 0x69, 0xCD, 0xCE, 0xCF, 0x2B, 0x2B, 0x23, 0x23, 0xA6, 0xCC, 0x23,
    0xD3, 0xDF, 0xD4, 0xD2, 0xF5, 0xD5, 0xB5, 0xFE, 0xDE, 0xDA, 0xDB, 0xD9, 0xFD, 0xDD, 0xAF, 0xB4,
    0xAD, 0xB1, 0x5F, 0xBE, 0xB6, 0xA7, 0xF7, 0xB8, 0xB0, 0xA8, 0xB7, 0xB9, 0xB3, 0xB2, 0x23, 0xA0,
};

void AnadirUtf8(std::string& s, char32_t u)
{
    // The length is chosen by value: one byte below 0x80, two below 0x800, three below 0x10000,
    // else four. For example, U+00E9 gives C3 A9.
    if (u < 0x80) {
        s += static_cast<char>(u);
    } else if (u < 0x800) {
        s += static_cast<char>(0xC0 | (u >> 6));
        s += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        s += static_cast<char>(0xE0 | (u >> 12));
        s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (u >> 18));
        s += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (u & 0x3F));
    }
}

// Reads one UTF-8 character at s[i], advancing i; -1 for a malformed one
// (after skipping its first byte).
std::int32_t LeerUtf8(std::string_view s, std::size_t& i)
{
    // When a continuation byte is missing or wrong, i stays after the continuation bytes already
    // taken, so the next read starts at the offending byte.
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80)
        return b0;
    int resto;
    std::int32_t u;
    if ((b0 & 0xE0) == 0xC0) {
        resto = 1;
        u = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        resto = 2;
        u = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        resto = 3;
        u = b0 & 0x07;
    } else {
        return -1;
    }
    for (int k = 0; k < resto; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            return -1;
        u = (u << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return u;
}

} // namespace

bool IndefinidoEnAnsi(unsigned char c)
{
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

char32_t UnicodeDeAnsi(unsigned char c)
{
    // For example, 0x80 reads Unicode80[0], and 0xA0 and above return the byte itself.
    if (c >= 0x80 && c < 0xA0)
        return Unicode80[c - 0x80];
    return c;
}

int AnsiDeUnicode(char32_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<int>(u);
    // Any other code point is searched among the 32 table entries, and the byte found is the table
    // index plus 0x80.
    for (int k = 0; k < 32; ++k)
        if (Unicode80[k] == u)
            return 0x80 + k;
    return -1;
}

std::string AnsiAUtf8(std::string_view ansi)
{
    std::string s;
    // The reserve allows one and a half bytes per input byte; upper bytes take two or three bytes
    // in UTF-8, so longer results simply grow.
    s.reserve(ansi.size() + ansi.size() / 2);
    for (char c : ansi)
        AnadirUtf8(s, UnicodeDeAnsi(static_cast<unsigned char>(c)));
    return s;
}

std::string Utf8AAnsi(std::string_view utf8)
{
    std::string s;
    s.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::int32_t u = LeerUtf8(utf8, i);
        // A malformed sequence and a character without a byte both give -1, and each becomes a
        // single "?".
        const int c = u < 0 ? -1 : AnsiDeUnicode(static_cast<char32_t>(u));
        s += c < 0 ? '?' : static_cast<char>(c);
    }
    return s;
}

unsigned char Cp850AAnsi(unsigned char c)
{
    // ASCII passes through; upper bytes index Oem80 from 0.
    return c < 0x80 ? c : Oem80[c - 0x80];
}

void Cp850AAnsi(char* texto, std::size_t longitud)
{
    for (std::size_t k = 0; k < longitud; ++k)
        texto[k] = static_cast<char>(Cp850AAnsi(static_cast<unsigned char>(texto[k])));
}

unsigned char MayusculaAnsi(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return c - 0x20;
    // Subtracting 0x20 pairs each accented lower-case byte with its upper-case one; for example,
    // 0xF1 gives 0xD1.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) // à..þ but ÷
        return c - 0x20;
    // The remaining four pairs sit apart in the code page, so each is listed on its own.
    switch (c) {
    case 0x9A: return 0x8A; // š
    case 0x9C: return 0x8C; // œ
    case 0x9E: return 0x8E; // ž
    case 0xFF: return 0x9F; // ÿ
    default: return c;
    }
}

std::string MayusculasAnsi(std::string_view texto)
{
    std::string s(texto);
    for (char& c : s)
        c = static_cast<char>(MayusculaAnsi(static_cast<unsigned char>(c)));
    return s;
}

bool IgualesSinMayusculas(std::string_view a, std::string_view b)
{
    // Texts of different lengths answer false at once. The test is byte by byte after
    // upper-casing, so UTF-8 multibyte letters are compared as raw bytes.
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (MayusculaAnsi(static_cast<unsigned char>(a[k]))
            != MayusculaAnsi(static_cast<unsigned char>(b[k])))
            return false;
    return true;
}

std::string AvisoSinAnsi(char32_t caracter)
{
    char codigo[16];
    // Sixteen bytes hold "U+", up to eight hex digits and the terminator; for example, 0x4E2D
    // gives "U+4E2D".
    std::snprintf(codigo, sizeof codigo, "U+%04X", static_cast<unsigned>(caracter));
    return RellenarTexto(TraducirFormato("SCaracterSinAnsi",
                                         "El carácter %s no cabe en el archivo de datos, que "
                                         "solo guarda los caracteres de Windows-1252: no se "
                                         "admite."),
                         {codigo});
}
