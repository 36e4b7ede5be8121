#pragma once

// The one conversion between the model's Windows-1252 texts and QString, by
// the code page table of core (Qt's Latin-1 is wrong for 0x80 to 0x9F).

#include <QString>

#include <string>
#include <string_view>

QString TextoQt(std::string_view ansi);
// Characters without a Windows-1252 byte become "?".
std::string TextoAnsi(const QString& texto);
