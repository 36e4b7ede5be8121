/*
 * Turns the conditions text typed by the user into the fixed 40-byte code of ten four-byte entries
 * and back, and reports how far a text parses as written. TextoACondiciones scans for each "(",
 * reads the kind letter just before it and an optional day before that, and stores the range as
 * two half-hour bytes offset from '0'. An interval kind consumes a second parenthesis as a second
 * entry of kind 'i'. PrimerGrupoNoLeido applies a stricter grammar to find where the parse and the
 * text would disagree, and CondicionesATexto writes entries back in that grammar. LeerMedias and
 * ElementoPatron read hours in half-hour units, using CaracterMedia as the half mark.
 */
#include "core/Condiciones.h"

#include "core/CodigoPagina.h"

#include <algorithm>
#include <cstring>

namespace {

// A day letter's index gives its code, so L is 'A' and D is 'G'; CondicionesATexto indexes back
// with dia - 'A'.
constexpr std::string_view LetrasDia = "LMXJVSD";
constexpr std::string_view Clases = ".pxzoadBI";

// Day code of a day letter: "A" to "G", or "@" for anything else.
char DiaDeLetra(unsigned char c)
{
    const std::size_t k = LetrasDia.find(static_cast<char>(c));
    return k == std::string_view::npos || c == 0 ? '@' : static_cast<char>('A' + k);
}

// A boundary of the day read from the text, kept between 0 and the day's end.
char Limite(std::string_view texto)
{
    // The value is clamped to 0..2*NumHoras so the byte stays within the day; for example, with
    // NumHoras 8, "12" reads 24 and is stored as '0'+16.
    const int v = std::clamp(LeerMedias(texto), 0, 2 * NumHoras);
    return static_cast<char>('0' + v);
}

std::string TextoHora(int v)
{
    // Values are half hours: 1 is the half mark alone, 5 is "2" followed by the half mark, and 4
    // is "2".
    if (v == 1)
        return "\xBD";
    if (v % 2 != 0)
        return std::to_string(v / 2) + "\xBD";
    return std::to_string(v / 2);
}

bool Blanco(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool LetraDia(char c)
{
    const unsigned char u = MayusculaAnsi(static_cast<unsigned char>(c));
    return u != 0 && LetrasDia.find(static_cast<char>(u)) != std::string_view::npos;
}

// The kind a code letter stands for, as the parse reads it ("B" and "I" in
// upper case, the others in lower case); 0 for none.
char ClaseDe(char c)
{
    // Upper-case letters are folded to lower case first and then b and i are raised, so "p" and
    // "P" both give 'p' and "b" gives 'B'.
    if (c >= 'A' && c <= 'Z')
        c = static_cast<char>(c - 'A' + 'a');
    if (c == 'b' || c == 'i')
        c = static_cast<char>(c - 'a' + 'A');
    return c != 0 && Clases.find(c) != std::string_view::npos ? c : 0;
}

// Reads an hour ("2", "12", "1½", "½") at p; false when there is none.
bool LeerHora(std::string_view t, std::size_t& p)
{
    const char media = static_cast<char>(CaracterMedia);
    std::size_t k = p;
    // An hour is digits followed by at most one half mark, so the half mark alone counts but an
    // empty read does not.
    while (k < t.size() && t[k] >= '0' && t[k] <= '9')
        ++k;
    if (k < t.size() && t[k] == media)
        ++k;
    if (k == p)
        return false;
    p = k;
    return true;
}

// Reads "(from,to)" at p; false when it is not there whole.
bool LeerRango(std::string_view t, std::size_t& p)
{
    if (p >= t.size() || t[p] != '(')
        return false;
    ++p;
    if (!LeerHora(t, p) || p >= t.size() || t[p] != ',')
        return false;
    ++p;
    if (!LeerHora(t, p) || p >= t.size() || t[p] != ')')
        return false;
    ++p;
    return true;
}

} // namespace

std::size_t PrimerGrupoNoLeido(std::string_view texto)
{
    // Text after a NUL is ignored, just as TextoACondiciones stops at the first NUL through
    // strnlen.
    const std::string_view t = texto.substr(0, texto.find('\0'));
    int entradas = 0;
    std::size_t p = 0;
    for (;;) {
        while (p < t.size() && Blanco(t[p]))
            ++p;
        if (p >= t.size())
            return std::string_view::npos;
        const std::size_t inicio = p;
        const std::size_t abre = t.find('(', p);
        // The "(" must follow one or two prefix characters; a blank or any longer text before the
        // kind leaves the group unread.
        if (abre == std::string_view::npos || abre == p || abre - p > 2)
            return inicio;
        const char clase = ClaseDe(t[abre - 1]);
        if (clase == 0)
            return inicio;
        const bool conDia = abre - p == 2;
        const char dia = conDia ? t[p] : 0;
        // A digit day counts only from 1 to NumDias, capped at 9 since it takes one character; for
        // example, with NumDias 5, "6p(1,2)" stops here.
        const bool cifra = conDia && dia >= '1' && dia <= '0' + std::clamp(NumDias, 0, 9);
        if (conDia && !cifra && !LetraDia(dia))
            return inicio;
        p = abre;
        if (clase == 'B') {
            // B takes exactly one digit from 1 to 7 followed by ")", as in "B(3)".
            if (p + 2 >= t.size() || t[p + 1] < '1' || t[p + 1] > '7' || t[p + 2] != ')')
                return inicio;
            p += 3;
        } else if (!LeerRango(t, p)) {
            return inicio;
        }
        if (clase == 'I') {
            // The second half names a day, in upper case as the parse reads
            // it, when the first names a day or a count; else the parse
            // would drop the first's.
            if (conDia) {
                if (p >= t.size() || LetrasDia.find(t[p]) == std::string_view::npos)
                    return inicio;
                ++p;
            }
            if (!LeerRango(t, p))
                return inicio;
        }
        // An interval fills two of the ten entries, so the group that would overflow them is where
        // the check stops.
        entradas += clase == 'I' ? 2 : 1;
        if (entradas > 10)
            return inicio;
    }
}

void TextoACondiciones(char* codigo, char* texto, std::size_t longitud)
{
    // The code is zeroed first so that entries not reached stay zero bytes, which
    // CondicionesATexto skips.
    std::memset(codigo, 0, LongCondiciones);
    longitud = strnlen(texto, longitud);
    const std::string_view t(texto, longitud);
    // desde gives an empty view past the end, so Limite reads 0 there.
    auto desde = [&](std::size_t i) { return i < longitud ? t.substr(i) : std::string_view(); };

    int n = 0;
    std::size_t p = 0;
    while (p < longitud && n < 10) {
        const std::size_t abre = t.find('(', p);
        if (abre == std::string_view::npos)
            break;

        char dia = '@';
        // The day sits two characters before "(" and is upper-cased in place in the caller's text.
        // A digit within NumDias is kept as it is; anything else becomes a day code or '@'.
        if (abre >= 2) {
            char& c = texto[abre - 2];
            c = static_cast<char>(MayusculaAnsi(static_cast<unsigned char>(c)));
            if (c >= '1' && c <= '0' + NumDias)
                dia = c;
            else
                dia = DiaDeLetra(static_cast<unsigned char>(c));
        }

        char clase = abre >= 1 ? texto[abre - 1] : 0;
        if (clase >= 'A' && clase <= 'Z')
            clase = static_cast<char>(clase - 'A' + 'a');
        if (clase == 'b' || clase == 'i')
            clase = static_cast<char>(clase - 'a' + 'A');
        // A parenthesis without a known kind before it ends the parse, and the entries already
        // stored stay.
        if (clase == 0 || Clases.find(clase) == std::string_view::npos)
            break;

        char entrada[4] = {dia, clase, 0, 0};
        char segunda[4] = {};
        std::size_t ultima = abre;
        if (clase == 'B') {
            const char c = abre + 1 < longitud ? t[abre + 1] : 0;
            // B keeps the single character after "(", forced into '1'..'7', and puts '@' in its
            // last byte.
            entrada[2] = std::clamp(c, '1', '7');
            entrada[3] = '@';
        } else {
            auto rango = [&](std::size_t a, char* e) {
                // A comma counts only when it comes before the next "("; without one, the second
                // bound is read three characters after "(". For example, "p(2,4)" gives '0'+4 and
                // '0'+8, and "p(4,2)" is swapped to the same.
                const std::size_t coma = t.find(',', a);
                const std::size_t siguiente = t.find('(', a + 1);
                const bool conComa = coma != std::string_view::npos
                                     && (siguiente == std::string_view::npos || coma < siguiente);
                e[2] = Limite(desde(a + 1));
                e[3] = Limite(desde(conComa ? coma + 1 : a + 3));
                if (e[2] > e[3])
                    std::swap(e[2], e[3]);
            };
            rango(abre, entrada);
            if (clase == 'I') {
                // An interval takes two entries; with one left it would be
                // stored without its second half, and that half-interval
                // reads back as nothing.
                const std::size_t otra = t.find('(', abre + 1);
                if (otra == std::string_view::npos || n + 2 > 10)
                    break;
                // The second half's day is the character just before its "(", taken as it stands
                // without upper-casing. When only one half names a day, both halves are set to
                // '@'.
                segunda[0] = DiaDeLetra(static_cast<unsigned char>(t[otra - 1]));
                segunda[1] = 'i';
                rango(otra, segunda);
                if (entrada[0] == '@' || segunda[0] == '@')
                    entrada[0] = segunda[0] = '@';
                ultima = otra;
            }
        }

        // n advances by 1, or by 2 for an interval; together with the n+2 check, this keeps every
        // entry within the ten slots.
        std::memcpy(codigo + 4 * n++, entrada, 4);
        if (clase == 'I')
            std::memcpy(codigo + 4 * n++, segunda, 4);
        // Scanning resumes after the last "(" used, so the second half of an interval is not read
        // again as a group.
        p = ultima + 1;
    }
}

void TextoACondiciones(char* codigo, std::string& texto)
{
    TextoACondiciones(codigo, texto.data(), texto.size());
}

std::string CondicionesATexto(const char* codigo)
{
    std::string texto;
    for (int e = 0; e < 10; ++e) {
        const char* entrada = codigo + 4 * e;
        const char dia = entrada[0];
        const char clase = entrada[1];
        std::string prefijo;
        // Entries are recognised by their day byte (a digit, 'A'..'G' or '@'); a zeroed entry
        // matches none and is skipped. The second half of an interval is written with its day
        // letter only, so "LI(1,2)M(3,4)" comes back unchanged.
        if (dia >= '1' && dia <= '9')
            prefijo = {dia, clase};
        else if (dia >= 'A' && dia <= 'G')
            prefijo = clase == 'i' ? std::string(1, LetrasDia[dia - 'A'])
                                   : std::string{LetrasDia[dia - 'A'], clase};
        else if (dia == '@')
            prefijo = clase == 'i' ? std::string() : std::string(1, clase);
        else
            continue;

        // No line break goes before the second half of an interval, which keeps its two ranges
        // together.
        const bool salto = e > 0 && clase != 'i';
        if (salto && !texto.empty())
            texto += "\r\n";
        texto += prefijo;
        texto += '(';
        if (clase == 'B') {
            texto += std::to_string(entrada[2] - '0');
        } else {
            texto += TextoHora(entrada[2] - '0');
            texto += ',';
            texto += TextoHora(entrada[3] - '0');
        }
        texto += ')';
    }
    return texto;
}

int LeerMedias(std::string_view texto)
{
    // Only three characters are read. Blanks are trimmed at both ends, and then digits and half
    // marks are kept up to and including the first half mark.
    std::string_view t = texto.substr(0, std::min<std::size_t>(3, texto.size()));
    t = t.substr(0, t.find('\0'));
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);

    const char media = static_cast<char>(CaracterMedia);
    std::size_t fin = 0;
    while (fin < t.size() && ((t[fin] >= '0' && t[fin] <= '9') || t[fin] == media))
        ++fin;
    t = t.substr(0, fin);
    const std::size_t m = t.find(media);
    if (m != std::string_view::npos)
        t = t.substr(0, m + 1);

    int valor = 0;
    int potencia = 1;
    // Digits are counted from the right, each worth twice its place value, and a half mark adds 1:
    // "12" gives 2*2*1 + 2*1*10 = 24.
    for (std::size_t k = t.size(); k-- > 0;) {
        if (t[k] == media) {
            valor += 1;
            continue;
        }
        valor += 2 * (t[k] - '0') * potencia;
        potencia *= 10;
    }
    return valor;
}

unsigned char ElementoPatron(std::string_view notacion, int i)
{
    notacion = notacion.substr(0, notacion.find('\0'));
    const char media = static_cast<char>(CaracterMedia);
    int elemento = 0;
    // A digit followed by the half mark counts as one element. For example, in "3½(2)" element 0
    // is 7, element 1 is '(' and element 2 is 4.
    for (std::size_t k = 0; k < notacion.size(); ++k) {
        const char c = notacion[k];
        const bool conMedia = c >= '0' && c <= '9' && k + 1 < notacion.size()
                              && notacion[k + 1] == media;
        if (elemento == i) {
            if (c == '(' || c == ')' || c == '.')
                return static_cast<unsigned char>(c);
            if (conMedia)
                return static_cast<unsigned char>((c - '0') * 2 + 1);
            return static_cast<unsigned char>((c - '0') * 2);
        }
        if (conMedia)
            ++k;
        ++elemento;
    }
    return 0;
}
