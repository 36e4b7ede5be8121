/*
 * Checks a text typed into a field against the field's type and width and against an input rule,
 * and builds the translated message that rejects it. LeerMascara reads the rule again on each call
 * into a Mascara. Cumple then checks the text's length against the rule's limits and each
 * character against the rule's list. RechazoDeValor checks number form and width first, then the
 * rule, and picks its message by the rule's kind.
 */
#include "tables/ValoresColumna.h"

#include "tables/TablaDatos.h"

#include "core/CodigoPagina.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// An input rule read: one listed character ("{...}"), up to maximo of the
// listed characters ("*n[...]"), minimo to maximo digits ("#[#]..."), or
// an unreadable rule, which takes nothing.
struct Mascara
{
    // Ninguna comes from an empty rule and accepts every text. Mala rejects every text given to
    // Cumple. Uno and Lista check the length and the characters; Cifras also checks a minimum
    // length.
    enum class Clase { Ninguna, Uno, Lista, Cifras, Mala } clase = Clase::Ninguna;
    // Apart from "#", only one-character elements can match, so a longer element never accepts
    // anything.
    std::vector<std::string> lista; // "#" any digit, others themselves
    int minimo = 0;
    int maximo = 0;
};

std::vector<std::string> Elementos(const std::string& lista)
{
    std::vector<std::string> elementos;
    std::size_t inicio = 0;
    while (inicio <= lista.size()) {
        // The search starts one past the element's start, so a comma that opens an element stays
        // as that element: ",,a" gives "," then "a". A trailing comma or an empty list adds an
        // empty element, which matches nothing.
        const std::size_t coma = lista.find(',', inicio + 1); // "," itself may be listed first
        elementos.push_back(lista.substr(inicio, coma - inicio));
        if (coma == std::string::npos)
            break;
        inicio = coma + 1;
    }
    return elementos;
}

Mascara LeerMascara(std::string_view mascaraUtf8)
{
    // The rule is converted to single-byte text so that each listed character is compared with one
    // byte of the checked text.
    const std::string texto = Utf8AAnsi(mascaraUtf8);
    Mascara mascara;
    if (texto.empty())
        return mascara;
    mascara.clase = Mascara::Clase::Mala;
    if (texto.front() == '{' && texto.back() == '}' && texto.size() >= 2) {
        mascara.clase = Mascara::Clase::Uno;
        mascara.lista = Elementos(texto.substr(1, texto.size() - 2));
        mascara.minimo = mascara.maximo = 1;
        return mascara;
    }
    if (texto.front() == '*') {
        const std::size_t abre = texto.find('[');
        if (abre == std::string::npos || texto.back() != ']')
            return mascara;
        mascara.clase = Mascara::Clase::Lista;
        // "*3[A,B]" gives maximo 3 and the list A, B. A count that atoi cannot read gives 0, so
        // every non-empty text then fails.
        mascara.maximo = std::atoi(texto.substr(1, abre - 1).c_str());
        mascara.lista = Elementos(texto.substr(abre + 1, texto.size() - abre - 2));
        return mascara;
    }
    // "#" required digits, then "[#]" optional ones.
    for (std::size_t k = 0; k < texto.size();) {
        // "##[#]" gives minimo 2 and maximo 3. Any other character returns the rule still marked
        // Mala.
        if (texto[k] == '#') {
            ++mascara.minimo, ++mascara.maximo, ++k;
        } else if (texto.compare(k, 3, "[#]") == 0) {
            ++mascara.maximo, k += 3;
        } else {
            return mascara;
        }
    }
    mascara.clase = Mascara::Clase::Cifras;
    mascara.lista = {"#"};
    return mascara;
}

bool EnLista(const std::vector<std::string>& lista, unsigned char c)
{
    for (const std::string& elemento : lista)
        if ((elemento == "#" && c >= '0' && c <= '9')
            || (elemento.size() == 1 && static_cast<unsigned char>(elemento[0]) == c))
            return true;
    return false;
}

bool Cumple(const Mascara& mascara, std::string_view texto)
{
    const int largo = static_cast<int>(texto.size());
    switch (mascara.clase) {
    case Mascara::Clase::Ninguna:
        return true;
    case Mascara::Clase::Mala:
        return false;
    case Mascara::Clase::Cifras:
        if (largo < mascara.minimo)
            return false;
        break;
    case Mascara::Clase::Uno:
    case Mascara::Clase::Lista:
        break;
    }
    // Uno has maximo 1, so it accepts a single character.
    if (largo > mascara.maximo)
        return false;
    for (char c : texto)
        if (!EnLista(mascara.lista, static_cast<unsigned char>(c)))
            return false;
    return true;
}

// The characters a rule lists, as the user reads them: "0-9" for the
// digits, a blank between quotes.
std::string ListaLegible(const std::vector<std::string>& lista)
{
    std::string legible;
    for (const std::string& elemento : lista) {
        if (!legible.empty())
            legible += ' ';
        // {"#", " ", "A"} reads as "0-9 ' ' A".
        legible += elemento == "#" ? std::string("0-9") : elemento == " " ? "' '" : elemento;
    }
    return legible;
}

std::string AvisoValor(const char* clave, const char* porDefecto,
                       std::initializer_list<std::string_view> datos)
{
    return RellenarTexto(TraducirFormato(clave, porDefecto), datos);
}

} // namespace

bool CumpleMascara(std::string_view mascara, std::string_view texto)
{
    return texto.empty() || Cumple(LeerMascara(mascara), texto); // no field is required
}

std::string RechazoDeValor(const DefCampo& campo, std::string_view mascaraUtf8,
                           std::string_view titulo, std::string_view texto)
{
    const std::string ancho = std::to_string(campo.longitud);
    // Commas become points, so "3,5" reads as 3.5. A field without decimals rejects a fraction. A
    // non-blank number is also rejected when FormatearNumero finds no room: 1234 in a field of
    // width 3.
    if (campo.tipo == 'N' || campo.tipo == 'F') {
        std::string numero(texto);
        std::replace(numero.begin(), numero.end(), ',', '.');
        double valor = 0;
        const bool entero = campo.decimales == 0;
        if (!LeerNumero(numero, valor) || (entero && valor != std::floor(valor))
            || (numero.find_first_not_of(' ') != std::string::npos
                && FormatearNumero(valor, campo.longitud, campo.decimales).empty())) {
            if (entero)
                return AvisoValor("SValorEntero",
                                  "La columna %s admite solo un número entero de hasta %s cifras.",
                                  {titulo, ancho});
            return AvisoValor("SValorNumero",
                              "La columna %s admite solo un número de hasta %s caracteres.",
                              {titulo, ancho});
        }
    } else if (static_cast<int>(texto.size()) > campo.longitud) {
        return AvisoValor("SValorLargo", "La columna %s admite hasta %s caracteres.",
                          {titulo, ancho});
    }
    // An empty text passes here, after the width checks, whatever the rule.
    if (texto.empty())
        return {};
    const Mascara mascara = LeerMascara(mascaraUtf8);
    if (Cumple(mascara, texto))
        return {};
    const std::string lista = ListaLegible(mascara.lista);
    // Ninguna never reaches this switch, because Cumple accepts any text under it. A Mala rule
    // falls through to the general message.
    switch (mascara.clase) {
    case Mascara::Clase::Cifras:
        return AvisoValor("SValorCifras", "La columna %s admite solo un número de %s a %s cifras.",
                          {titulo, std::to_string(mascara.minimo), std::to_string(mascara.maximo)});
    case Mascara::Clase::Uno:
        return AvisoValor("SValorUno", "La columna %s admite solo uno de estos valores: %s.",
                          {titulo, lista});
    case Mascara::Clase::Lista:
        return AvisoValor("SValorLista",
                          "La columna %s admite hasta %s caracteres, solo de estos: %s.",
                          {titulo, std::to_string(mascara.maximo), lista});
    case Mascara::Clase::Ninguna:
    case Mascara::Clase::Mala:
        break;
    }
    return AvisoValor("SValorNoValido", "La columna %s no admite este valor.", {titulo});
}
