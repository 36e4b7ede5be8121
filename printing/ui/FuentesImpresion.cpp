#include "printing/ui/FuentesImpresion.h"

#include "core/ui/TextoQt.h"

#include "core/Configuracion.h"

#include <QFontDatabase>
#include <QHash>
#include <QFontMetricsF>

#include <cmath>

namespace {

// The Liberation face with the metrics of a Windows face, or an empty text.
QString Gemela(const QString& familia)
{
    const QString f = familia.trimmed().toLower();
    if (f == "arial" || f == "helvetica" || f == "ms sans serif")
        return "Liberation Sans";
    if (f == "times new roman" || f == "times")
        return "Liberation Serif";
    if (f == "courier new" || f == "courier")
        return "Liberation Mono";
    if (f == "arial narrow")
        return "Liberation Sans Narrow";
    return {};
}

// Whether the face is installed, asked of the font database once per face:
// the printouts ask it for every text they draw.
bool Instalada(const QString& familia)
{
    static QHash<QString, bool> instaladas;
    const auto it = instaladas.constFind(familia);
    if (it != instaladas.constEnd())
        return *it;
    const bool hay = QFontDatabase::hasFamily(familia);
    instaladas.insert(familia, hay);
    return hay;
}

} // namespace

QFont FuenteImpresa(const Fuente& fuente)
{
    QFont qt = FuenteQt(fuente);
    const QString gemela = Gemela(qt.family());
    if (!gemela.isEmpty() && !Instalada(qt.family()))
        qt.setFamily(gemela);
    const double puntos = fuente.Tamano > 0 ? fuente.Tamano : 9;
    qt.setPixelSize(std::max(1, static_cast<int>(std::lround(puntos * 96.0 / 72.0))));
    qt.setStyleStrategy(QFont::PreferMatch);
    qt.setKerning(false);
    return qt;
}

double MedidorQt::Ancho(const Fuente& fuente, std::string_view texto)
{
    return QFontMetricsF(FuenteImpresa(fuente)).horizontalAdvance(TextoQt(texto));
}

double MedidorQt::Alto(const Fuente& fuente)
{
    return QFontMetricsF(FuenteImpresa(fuente)).height();
}
