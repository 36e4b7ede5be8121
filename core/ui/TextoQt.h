#pragma once

// The one conversion between the model's Windows-1252 texts and QString, by
// the code page table of core (Qt's Latin-1 is wrong for 0x80 to 0x9F).

#include <QString>

#include <string>
#include <string_view>

QString TextoQt(std::string_view ansi);
// Characters without a Windows-1252 byte become "?".
std::string TextoAnsi(const QString& texto);
// The first character of texto without a Windows-1252 byte, 0 when none.
char32_t CaracterSinAnsi(const QString& texto);

struct Fuente;
class QColor;
class QFont;

// The main font and the cell fonts of the configuration as Qt fonts and
// back: the face name (Windows-1252) and the size in points (a size of 0 or
// less gives 9).
QFont FuenteQt(const Fuente& fuente);
void FijarFuente(Fuente& fuente, const QFont& qt);

// A colour as the files keep it (0x00BBGGRR: red in the low byte) and back.
QColor ColorQt(long valor);
long ValorColor(const QColor& color);
