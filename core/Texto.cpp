/*
 * Trims, copies and matches the model's fixed-width texts, and builds messages from translated
 * formats. The in-place trims work on zero-terminated buffers, while SinBlancosAlFinal and
 * CopiarEnPosicion take views and need no terminator; LiteralDeFormato escapes a text so that
 * RellenarTexto or printf shows it as typed.
 */
#include "core/Texto.h"

#include "core/CodigoPagina.h"

#include <algorithm>
#include <string>

char* QuitarBlancosDcha(char* s)
{
    std::size_t n = std::strlen(s);
    while (n > 0 && s[n - 1] == ' ')
        s[--n] = 0;
    return s;
}

std::string SinBlancosAlFinal(std::string_view texto)
{
    // Zeros count as blanks too, since a fixed field's unused end holds them: "AB \0\0" gives
    // "AB".
    while (!texto.empty() && (texto.back() == ' ' || texto.back() == 0))
        texto.remove_suffix(1);
    return std::string(texto);
}

char* QuitarBlancosIzda(char* s)
{
    std::size_t blancos = 0;
    while (s[blancos] == ' ')
        ++blancos;
    if (blancos > 0)
        std::memmove(s, s + blancos, std::strlen(s + blancos) + 1);
    return s;
}

void CopiarEnPosicion(char* buffer, std::size_t capacidad, std::string_view texto,
                      std::size_t desplazamiento)
{
    if (desplazamiento >= capacidad)
        return;
    // With capacidad 10 and desplazamiento 8, only the first 2 characters of texto are written.
    const std::size_t n = std::min(texto.size(), capacidad - desplazamiento);
    std::memcpy(buffer + desplazamiento, texto.data(), n);
}

bool CoincideComodin(std::string_view patron, std::string_view nombre, bool ignorarMayusculas)
{
    // The data checks and the search match every line against every name:
    // the texts are copied only when their case must be changed.
    std::string mayusculasP, mayusculasN;
    std::string_view p = patron;
    std::string_view n = nombre;
    if (ignorarMayusculas) {
        mayusculasP = MayusculasAnsi(patron);
        mayusculasN = MayusculasAnsi(nombre);
        p = mayusculasP;
        n = mayusculasN;
    }
    if (p == n)
        return true;
    if (p == "*")
        return true;
    // Only the last '*' decides: "MA*" matches what begins with "MA", "*TE" matches what holds
    // "TE" anywhere, and a '*' elsewhere, as in "M*A", matches nothing but an equal text.
    const std::size_t ultima = p.rfind('*');
    if (ultima == std::string_view::npos)
        return false;
    if (ultima == p.size() - 1 && ultima != 0)
        return n.starts_with(p.substr(0, ultima));
    if (ultima == 0)
        return n.find(p.substr(1)) != std::string_view::npos;
    return false;
}

void OrdenarShell(int n, const std::function<int(int, int)>& comparar,
                  const std::function<void(int, int)>& intercambiar)
{
    // Gaps halve from n / 2 down to 1; with n 5 they are 2 and then 1, and the last pass is a
    // plain insertion sort.
    for (int g = n / 2; g >= 1; g /= 2)
        for (int i = 1; i <= n - g; ++i)
            for (int j = i; j >= 1 && comparar(j - 1, j - 1 + g) > 0; j -= g)
                intercambiar(j - 1, j - 1 + g);
}

std::string RellenarTexto(std::string_view formato, std::initializer_list<std::string_view> textos)
{
    std::string resultado;
    resultado.reserve(formato.size());
    auto siguiente = textos.begin();
    for (std::size_t i = 0; i < formato.size(); ++i) {
        const char c = formato[i];
        if (c == '%' && i + 1 < formato.size()
            && (formato[i + 1] == 's' || formato[i + 1] == '%')) {
            // A '%' followed by neither 's' nor '%' is copied as it stands, so "%d%%" gives "%d%".
            if (formato[++i] == '%')
                resultado += '%';
            else if (siguiente != textos.end())
                resultado += *siguiente++;
            continue;
        }
        resultado += c;
    }
    return resultado;
}

std::string LiteralDeFormato(std::string_view texto)
{
    std::string resultado;
    resultado.reserve(texto.size());
    for (const char c : texto) {
        resultado += c;
        if (c == '%')
            resultado += '%';
    }
    return resultado;
}
