#pragma once

// Translation of the program's texts through the language files. Defaults are
// written in the source as UTF-8 and come back as Windows-1252, like every
// text of the model.

#include <string>
#include <string_view>

// The text of clave in section "Otros" of the current language file, or the
// Spanish default when the file, the key or its value is missing. A backslash
// followed by n in the text becomes a blank and a line feed.
std::string Traducir(std::string_view clave, std::string_view porDefecto);
// The same for another section.
std::string TraducirSeccion(std::string_view seccion, std::string_view clave,
                            std::string_view porDefecto);
// A translated printf format: the language file's text when its conversions
// are those of the default, else the default, so a "%s" typed into a language
// file can never reach printf with the wrong argument.
std::string TraducirFormato(std::string_view clave, std::string_view porDefecto);
