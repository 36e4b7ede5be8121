#include "core/ui/TextoQt.h"

#include "core/CodigoPagina.h"

#include <QList>

QString TextoQt(std::string_view ansi)
{
    QString texto;
    texto.reserve(static_cast<qsizetype>(ansi.size()));
    for (char c : ansi)
        texto += QChar(static_cast<char16_t>(UnicodeDeAnsi(static_cast<unsigned char>(c))));
    return texto;
}

std::string TextoAnsi(const QString& texto)
{
    std::string ansi;
    ansi.reserve(static_cast<std::size_t>(texto.size()));
    for (char32_t u : texto.toUcs4()) {
        const int c = AnsiDeUnicode(u);
        ansi += c < 0 ? '?' : static_cast<char>(c);
    }
    return ansi;
}
