#pragma once

// Translation of the program's texts through the language files. Defaults are
// written in the source as UTF-8 and come back as Windows-1252, like every
// text of the model.
//
// The language file of a language is <program folder>/<language>.IDI (the
// name matched without regard to case); beside it the clean copy
// <language>.INI, which the program only reads. Section "Otros" holds the
// message keys; every window has a section of its own (SeccionFormulario).

#include "core/Configuracion.h"
#include "core/FicheroIni.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// The longest text a translation puts into a destination buffer.
inline constexpr std::size_t MaxTraduccion = 499;

// The reader of the current language file; null before AbrirFicheroIdioma and
// after CerrarFicheroIdioma, when every text is its Spanish default.
extern std::unique_ptr<FicheroIni> FicheroIdioma;

// Shared destinations of translated texts (Windows-1252, NUL-terminated).
extern char Mensaje[500];
extern char Mensaje2[500];
extern char TituloAtencion[50];
extern char TituloAdvertencia[50];
extern char TituloInformacion[50];
// NombresDias, the translated day names, is one of the configuration's
// settings (core/Configuracion.h).

// IdiomaActual is kept in 40 characters of the configuration file.
inline constexpr std::size_t MaxNombreIdioma = 40;
// The language whose file stands in for a missing or unusable one, and whose
// clean copy is the reference of every translation.
inline constexpr const char* IdiomaCastellano = "Castellano";

// True when idioma (UTF-8) can name a language file: a plain file name
// (NombreArchivoSimple) of 1 to MaxNombreIdioma characters, not starting
// with a dot.
bool NombreIdiomaValido(std::string_view idioma);

// Path of the file of language idioma with the given extension ("IDI" or
// "INI") in CarpetaPrograma. An existing file whose name differs only in case
// is preferred; otherwise the path as it would be created. A name that is no
// valid language name (a folder in it, "..", a control character or one
// Windows-1252 lacks) is never used as a path: the Spanish file stands in.
std::filesystem::path RutaIdioma(std::string_view idioma, std::string_view extension);
// Opens FicheroIdioma on the language file of IdiomaActual (a missing file
// reads as empty) / frees it.
void AbrirFicheroIdioma();
void CerrarFicheroIdioma();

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

// "MEMORIA INSUFICIENTE " followed by lugar (Windows-1252), translated.
std::string TextoMemoriaInsuficiente(const std::string& lugar);

// The forms with a destination buffer of capacidad bytes: the text (with the
// backslash-n turned into a blank and a line feed) is copied into destino,
// cut to capacidad - 1 bytes and at most MaxTraduccion, and terminated. They
// answer the text as read, whose backslash-n stay as two characters.
std::string TraducirSeccion(std::string_view seccion, std::string_view clave,
                            std::string_view porDefecto, char* destino, std::size_t capacidad);
template <std::size_t N>
std::string Traducir(std::string_view clave, std::string_view porDefecto, char (&destino)[N])
{
    return TraducirSeccion("Otros", clave, porDefecto, destino, N);
}
template <std::size_t N>
std::string TraducirSeccion(std::string_view seccion, std::string_view clave,
                            std::string_view porDefecto, char (&destino)[N])
{
    return TraducirSeccion(seccion, clave, porDefecto, destino, N);
}

// The text of a destination as the language file keeps it: each blank and
// line feed that a backslash-n became, and any other line feed, written back
// as the backslash-n, so a translated text saved again reads the same.
std::string TextoParaFichero(std::string_view destino);

// True when formato takes the same printf arguments as patron: the same
// conversions, with the same length modifiers and '*' fields, in the same
// order. A "%n", a positional "%1$" or an unknown conversion never matches.
bool ConversionesIguales(std::string_view formato, std::string_view patron);

// Section of a window's captions, from its object name: "MainForm" gives
// "Menu"; the name is cut at its first '_'; a leading "Form" or "Marco" is
// dropped and at most 20 characters kept; "Soluc" becomes "Soluciones".
std::string SeccionFormulario(std::string_view nombreObjeto);

// Reloads the message-box captions and the day names (the main window does it
// at every activation).
void TraducirTitulosYDias();
