/*
 * Converts between the model's single-byte texts and QString one character at a time through
 * UnicodeDeAnsi and AnsiDeUnicode. The font and colour conversions for Fuente records and the
 * files' packed colour values are built on those two loops.
 */
#include "core/ui/TextoQt.h"

#include "core/CodigoPagina.h"
#include "core/Configuracion.h"

#include <QColor>
#include <QFont>
#include <QList>

#include <algorithm>
#include <cstring>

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
    // toUcs4 joins a surrogate pair into one code point, so a character outside the basic plane is
    // looked up once and gives a single "?".
    for (char32_t u : texto.toUcs4()) {
        const int c = AnsiDeUnicode(u);
        ansi += c < 0 ? '?' : static_cast<char>(c);
    }
    return ansi;
}

char32_t CaracterSinAnsi(const QString& texto)
{
    for (char32_t u : texto.toUcs4())
        if (AnsiDeUnicode(u) < 0)
            return u;
    return 0;
}

QFont FuenteQt(const Fuente& fuente)
{
    // Nombre may fill its whole array with no terminating zero; strnlen stops at the array's end
    // either way.
    const std::string_view nombre(fuente.Nombre, strnlen(fuente.Nombre, sizeof fuente.Nombre));
    QFont qt(TextoQt(nombre), fuente.Tamano > 0 ? fuente.Tamano : 9);
    qt.setBold(fuente.Negrita);
    qt.setItalic(fuente.Cursiva);
    return qt;
}

void FijarFuente(Fuente& fuente, const QFont& qt)
{
    const std::string nombre = TextoAnsi(qt.family());
    std::memset(fuente.Nombre, 0, sizeof fuente.Nombre);
    // Zeroing first and copying at most one byte less than the array keeps a terminating zero; a
    // longer family name is cut.
    std::memcpy(fuente.Nombre, nombre.data(), std::min(nombre.size(), sizeof fuente.Nombre - 1));
    // pointSize is -1 for a font sized in pixels, and then the stored size is kept.
    if (qt.pointSize() > 0)
        fuente.Tamano = qt.pointSize();
    fuente.Negrita = qt.bold();
    fuente.Cursiva = qt.italic();
}

QColor ColorQt(long valor)
{
    // For example, 0x0000FF gives red 255, green 0 and blue 0.
    return QColor(valor & 0xFF, (valor >> 8) & 0xFF, (valor >> 16) & 0xFF);
}

long ValorColor(const QColor& color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}
