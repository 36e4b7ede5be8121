#include "printing/ui/DibujoInforme.h"

#include "printing/ui/FuentesImpresion.h"

#include "core/ui/TextoQt.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>

namespace {

Qt::BrushStyle EstiloQt(EstiloBrocha estilo)
{
    switch (estilo) {
    case EstiloBrocha::Solida:
        return Qt::SolidPattern;
    case EstiloBrocha::Clara:
        return Qt::NoBrush;
    case EstiloBrocha::Horizontal:
        return Qt::HorPattern;
    case EstiloBrocha::Vertical:
        return Qt::VerPattern;
    case EstiloBrocha::Diagonal:
        return Qt::FDiagPattern;
    case EstiloBrocha::DiagonalInversa:
        return Qt::BDiagPattern;
    case EstiloBrocha::Cruz:
        return Qt::CrossPattern;
    case EstiloBrocha::CruzDiagonal:
        return Qt::DiagCrossPattern;
    }
    return Qt::SolidPattern;
}

void DibujarForma(QPainter& pintor, const Elemento& e)
{
    const QRectF caja(e.izq, e.arr, e.ancho, e.alto);
    const Qt::BrushStyle brocha = EstiloQt(e.brocha);
    if (brocha == Qt::SolidPattern)
        pintor.fillRect(caja, ColorQt(e.colorBrocha));
    else if (brocha != Qt::NoBrush)
        pintor.fillRect(caja, QBrush(ColorQt(e.colorBrocha), brocha));
    if (e.pluma == EstiloPluma::Ninguna)
        return;
    // The pen lies inside the shape, as the report forms draw it: a line
    // along the top of its box, a rectangle along its edges.
    QPen pluma(ColorQt(e.colorPluma), 1);
    pluma.setStyle(e.pluma == EstiloPluma::Punteada ? Qt::DotLine : Qt::SolidLine);
    pintor.setPen(pluma);
    pintor.setBrush(Qt::NoBrush);
    if (e.forma == TipoForma::LineaHorizontal)
        pintor.drawLine(QLineF(caja.left(), caja.top() + 0.5, caja.right(), caja.top() + 0.5));
    else
        pintor.drawRect(caja.adjusted(0.5, 0.5, -0.5, -0.5));
}

// The report's fonts as the painter draws them, with their metrics on the
// painter's device, made once for all the pages drawn: a page of a list
// draws hundreds of texts in two or three fonts.
class FuentesInforme
{
public:
    FuentesInforme(const std::vector<Fuente>& fuentes, QPaintDevice* dispositivo)
    {
        for (const Fuente& f : fuentes) {
            m_fuentes.push_back(FuenteImpresa(f));
            m_metricas.emplace_back(m_fuentes.back(), dispositivo);
        }
        m_letras.resize(m_fuentes.size());
    }
    // The font an element names; the report's font when the index is out
    // of range.
    int Indice(int fuente) const
    {
        return fuente >= 0 && fuente < static_cast<int>(m_fuentes.size()) ? fuente : 0;
    }
    const QFont& Qt(int k) const { return m_fuentes[static_cast<std::size_t>(k)]; }
    const QFontMetricsF& Metricas(int k) const { return m_metricas[static_cast<std::size_t>(k)]; }

    // The sum of the widths of the text's characters in font k, each
    // measured once: without kerning no text is wider, so a text whose sum
    // fits its box needs no measuring of its own.
    double SumaDeLetras(int k, const QString& texto)
    {
        QHash<QChar, double>& letras = m_letras[static_cast<std::size_t>(k)];
        double suma = 0;
        for (const QChar c : texto) {
            auto it = letras.constFind(c);
            if (it == letras.constEnd())
                it = letras.insert(c, Metricas(k).horizontalAdvance(c));
            suma += *it;
        }
        return suma;
    }

private:
    std::vector<QFont> m_fuentes;
    std::vector<QFontMetricsF> m_metricas;
    std::vector<QHash<QChar, double>> m_letras;
};

// What the painter holds between texts, so that a run of texts in one font
// and colour does not set them again for each. Shapes change the pen.
struct EstadoTexto
{
    int fuente = -1;
    std::int64_t color = -1; // none set: colours are 0x00BBGGRR
};

// The beginning of a one-line text that fits in ancho: the characters
// that fit whole.
QString LoQueCabe(const QString& texto, double ancho, const QFontMetricsF& metricas)
{
    qsizetype cabe = 0, sobra = texto.size();
    while (sobra - cabe > 1) {
        const qsizetype medio = (cabe + sobra) / 2;
        if (metricas.horizontalAdvance(texto.left(medio)) > ancho)
            sobra = medio;
        else
            cabe = medio;
    }
    return texto.left(cabe);
}

void DibujarTexto(QPainter& pintor, const Elemento& e, FuentesInforme& fuentes,
                  EstadoTexto& estado)
{
    const QRectF caja(e.izq, e.arr, e.ancho, e.alto);
    if (e.opaco)
        pintor.fillRect(caja, ColorQt(e.fondo));
    if (e.texto.empty())
        return;
    const int fuente = fuentes.Indice(e.fuente);
    if (estado.fuente != fuente) {
        pintor.setFont(fuentes.Qt(fuente));
        estado.fuente = fuente;
    }
    if (estado.color != e.colorTexto) {
        pintor.setPen(ColorQt(e.colorTexto));
        estado.color = e.colorTexto;
    }
    int banderas = Qt::AlignTop;
    banderas |= e.alineacion == Alineacion::Centro    ? Qt::AlignHCenter
                : e.alineacion == Alineacion::Derecha ? Qt::AlignRight
                                                      : Qt::AlignLeft;
    if (e.tipo == TipoElemento::Memo)
        banderas |= Qt::TextWordWrap;
    else
        banderas |= Qt::TextSingleLine;
    // A text longer than its label is cut by the label. A left-aligned line
    // prints the characters that fit whole: no half letter stands against
    // the next column, and the PDF's text holds what the page shows, so a
    // title cut at its column does not read as joined to the next one.
    // Otherwise drawText clips the text to its box when it does not fit, and
    // only then, which spares the saved state and the clip path in the PDF
    // of every text that fits.
    QString texto = TextoQt(e.texto);
    if (e.tipo != TipoElemento::Memo && e.alineacion == Alineacion::Izquierda) {
        const QFontMetricsF& metricas = fuentes.Metricas(fuente);
        // Without kerning no text is wider than the sum of its characters;
        // the half pixel covers the rounding of the sum.
        const double suma = fuentes.SumaDeLetras(fuente, texto);
        if (suma <= caja.width() - 0.5 && metricas.height() <= caja.height()
            && std::none_of(texto.cbegin(), texto.cend(), [](QChar c) { return c < u' '; })) {
            // It fits: drawn on its baseline where drawText(caja) would put
            // it, without laying out a line first (the same glyphs at the
            // same places).
            pintor.drawText(QPointF(caja.left(), caja.top() + metricas.ascent()), texto);
            return;
        }
        if (suma > caja.width() - 0.5 && metricas.horizontalAdvance(texto) > caja.width()) {
            texto = LoQueCabe(texto, caja.width(), metricas);
            if (texto.isEmpty())
                return;
        }
    }
    pintor.drawText(caja, banderas, texto);
}

QPageLayout Disposicion(const Informe& informe)
{
    return QPageLayout(QPageSize(informe.papel == Papel::A3 ? QPageSize::A3 : QPageSize::A4),
                       informe.orientacion == Orientacion::Horizontal ? QPageLayout::Landscape
                                                                      : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

void DibujarElementos(QPainter& pintor, const Pagina& pagina, FuentesInforme& fuentes)
{
    EstadoTexto estado;
    for (const Elemento& e : pagina.elementos) {
        if (e.oculto)
            continue;
        if (e.tipo == TipoElemento::Forma) {
            DibujarForma(pintor, e);
            estado.color = -1;
        } else {
            DibujarTexto(pintor, e, fuentes, estado);
        }
    }
}

const std::vector<Fuente>& FuentesOPorDefecto(const std::vector<Fuente>& fuentes)
{
    static const std::vector<Fuente> porDefecto{Fuente{}};
    return fuentes.empty() ? porDefecto : fuentes;
}

} // namespace

void DibujarPagina(QPainter& pintor, const Pagina& pagina, const std::vector<Fuente>& fuentes)
{
    FuentesInforme lista(FuentesOPorDefecto(fuentes), pintor.device());
    DibujarElementos(pintor, pagina, lista);
}

QImage ImagenPagina(const Pagina& pagina, const std::vector<Fuente>& fuentes, double escala)
{
    QImage imagen(std::max(1, static_cast<int>(pagina.hoja.ancho * escala)),
                  std::max(1, static_cast<int>(pagina.hoja.alto * escala)), QImage::Format_RGB32);
    imagen.fill(Qt::white);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    pintor.scale(escala, escala);
    DibujarPagina(pintor, pagina, fuentes);
    return imagen;
}

bool DibujarPaginas(QPagedPaintDevice& dispositivo, const Informe& informe,
                    const std::vector<Pagina>& paginas)
{
    dispositivo.setPageLayout(Disposicion(informe));
    QPainter pintor;
    if (!pintor.begin(&dispositivo))
        return false;
    const double escala = dispositivo.logicalDpiX() / 96.0;
    FuentesInforme fuentes(FuentesOPorDefecto(informe.fuentes), &dispositivo);
    for (std::size_t i = 0; i < paginas.size(); ++i) {
        if (i > 0 && !dispositivo.newPage())
            return false;
        pintor.save();
        pintor.scale(escala, escala);
        DibujarElementos(pintor, paginas[i], fuentes);
        pintor.restore();
    }
    return pintor.end();
}

bool EscribirPdf(const QString& ruta, const Informe& informe, const std::vector<Pagina>& paginas)
{
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter pdf(&archivo);
        pdf.setResolution(600);
        pdf.setTitle(TextoQt(informe.titulo));
        pdf.setCreator("Selvario");
        if (!DibujarPaginas(pdf, informe, paginas)) {
            archivo.cancelWriting();
            return false;
        }
    }
    return archivo.commit();
}
