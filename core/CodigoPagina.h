#pragma once

// The single-byte code page of the model's texts (Windows-1252), its
// conversion to and from UTF-8 and Unicode, its upper-case mapping, and the
// conversion of old files' OEM text (code page 850) into it.

#include <string>
#include <string_view>

// Unicode of a Windows-1252 byte. The five bytes the code page leaves
// undefined map to the C1 control of the same value, so every byte survives
// a round trip.
char32_t UnicodeDeAnsi(unsigned char c);
// One of the five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D): a text holding them was written in another code page.
bool IndefinidoEnAnsi(unsigned char c);
// Windows-1252 byte of a Unicode character, or -1 when it has none.
int AnsiDeUnicode(char32_t u);

std::string AnsiAUtf8(std::string_view ansi);
// Characters without a Windows-1252 byte, and malformed UTF-8, become "?".
std::string Utf8AAnsi(std::string_view utf8);

// Windows-1252 byte of a code page 850 byte. Box-drawing and block
// characters, which Windows-1252 lacks, become "+", "-", "|" and "#".
unsigned char Cp850AAnsi(unsigned char c);
void Cp850AAnsi(char* texto, std::size_t longitud);

// Upper case by the Windows-1252 mapping, not the C locale's: a-z, the
// accented letters (á to Á, ñ to Ñ), š, œ, ž and ÿ.
unsigned char MayusculaAnsi(unsigned char c);
std::string MayusculasAnsi(std::string_view texto);
bool IgualesSinMayusculas(std::string_view a, std::string_view b);

// The message refusing a character that has no Windows-1252 byte, naming it
// by its code ("U+4E2D"; the message itself is Windows-1252), translated.
std::string AvisoSinAnsi(char32_t caracter);
