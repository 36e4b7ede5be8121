/*
 * Finds children by name and writes a tree back as XML: EscribirXml puts the declaration and a
 * blank line first, then Escribir walks the tree depth first, one tab of indent for each level.
 */
#include "tables/NodoXml.h"

namespace {

// Escapes the four characters that could end a text or a double-quoted attribute; an apostrophe
// stays as it is, since values are always written between double quotes.
std::string Escapar(std::string_view texto)
{
    std::string s;
    s.reserve(texto.size());
    for (char c : texto) {
        if (c == '&')
            s += "&amp;";
        else if (c == '<')
            s += "&lt;";
        else if (c == '>')
            s += "&gt;";
        else if (c == '"')
            s += "&quot;";
        else
            s += c;
    }
    return s;
}

void Escribir(const NodoXml& nodo, int sangria, std::string& salida)
{
    salida.append(static_cast<std::size_t>(sangria), '\t');
    salida += "<" + nodo.nombre;
    for (const auto& [nombre, valor] : nodo.atributos)
        salida += " " + nombre + "=\"" + Escapar(valor) + "\"";
    // A leaf goes on one line with its text; an element with children writes none of its own text,
    // only the children between its opening and closing lines.
    if (nodo.hijos.empty()) {
        salida += ">" + Escapar(nodo.texto) + "</" + nodo.nombre + ">\n";
        return;
    }
    salida += ">\n";
    for (const NodoXml& hijo : nodo.hijos)
        Escribir(hijo, sangria + 1, salida);
    salida.append(static_cast<std::size_t>(sangria), '\t');
    salida += "</" + nodo.nombre + ">\n";
}

} // namespace

const NodoXml* NodoXml::Hijo(std::string_view nombreHijo) const
{
    for (const NodoXml& h : hijos)
        if (h.nombre == nombreHijo)
            return &h;
    return nullptr;
}

std::string NodoXml::Texto(std::string_view nombreHijo, std::string_view porDefecto) const
{
    const NodoXml* h = Hijo(nombreHijo);
    return h ? h->texto : std::string(porDefecto);
}

std::vector<std::string> NodoXml::Textos(std::string_view nombreHijo) const
{
    std::vector<std::string> textos;
    for (const NodoXml& h : hijos)
        if (h.nombre == nombreHijo)
            textos.push_back(h.texto);
    return textos;
}

std::string EscribirXml(const NodoXml& raiz)
{
    std::string salida = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n";
    Escribir(raiz, 0, salida);
    return salida;
}
