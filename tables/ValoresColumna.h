#pragma once

// What a grid column takes: the input rules of the columns and the field a
// column writes, and the message that says what a refused value should be.

#include <string>
#include <string_view>

struct DefCampo;

// Whether texto (Windows-1252) is accepted by an input rule: "#[#][#]"
// (one to three digits), "*n[...]" (up to n characters, each "#" for a
// digit or one of the listed characters) and "{ ,#}" (one blank or digit).
bool CumpleMascara(std::string_view mascara, std::string_view texto);

// Why a column refuses texto (Windows-1252): the translated message
// (Windows-1252) naming the column by titulo and saying what it takes, or
// "" when the field campo under the input rule mascara (UTF-8, "" none)
// takes it as it stands. A text longer than a character field, a number
// that is not a number or does not fit its field, a whole number with
// decimals and a text the rule refuses are refused: nothing typed is cut or
// rounded on its way to the table.
std::string RechazoDeValor(const DefCampo& campo, std::string_view mascara, std::string_view titulo,
                           std::string_view texto);
