#pragma once

// A small XML tree: what the converter reads from a .fet file and writes
// back as the peer's reduced file. Texts are UTF-8.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct NodoXml
{
    std::string nombre;
    std::string texto; // the element's own text, blanks around it trimmed
    std::vector<std::pair<std::string, std::string>> atributos;
    std::vector<NodoXml> hijos;

    // The first child named nombre, or null.
    const NodoXml* Hijo(std::string_view nombreHijo) const;
    // The text of the first child named nombreHijo, or porDefecto.
    std::string Texto(std::string_view nombreHijo, std::string_view porDefecto = {}) const;
    // The texts of every child named nombreHijo, in order.
    std::vector<std::string> Textos(std::string_view nombreHijo) const;
};

// Reads the XML file at ruta into raiz (with expat). Answers false, with
// the reason in error (UTF-8, without the path), when the file cannot be
// opened or read, is not well-formed XML, nests more than 64 elements or
// declares entities; raiz is then left empty.
bool LeerXml(const std::string& ruta, NodoXml& raiz, std::string& error);

// The tree as an XML document in UTF-8, one element a line, indented by
// tabs, with the declaration first.
std::string EscribirXml(const NodoXml& raiz);
