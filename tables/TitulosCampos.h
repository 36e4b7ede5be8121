#pragma once

// The one table of the titles the working tables' fields show under: the
// data frame's grids and the printed lists read a field's key in the
// language file and its Spanish default here. Titles made of several words
// (a two-line grid title, a list's joined words) are built by their users
// from these words and their own.

#include <string>
#include <string_view>

struct ClaveTitulo
{
    std::string_view campo;
    std::string_view clave;
    std::string_view defecto; // Spanish, UTF-8
};

// The entry of the field named campo (exact name), or null when it has none.
const ClaveTitulo* ClaveTituloDe(std::string_view campo);
// The translated title of campo (Windows-1252); empty when it has no entry.
std::string TituloDeCampo(std::string_view campo);
