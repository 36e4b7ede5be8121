/*
 * Draws one solution cell by turning its list of drawing operations, held in coordinates relative
 * to the cell, into QPainter calls shifted to the cell's rectangle on screen. FuentesDeConfig
 * builds the fonts once from a cell layout, and PintarCeldaSoluc reads them for every cell it
 * paints. The operations run in list order, so a later operation paints over an earlier one.
 */
#include "solution/ui/PintarCeldaSoluc.h"

#include "solution/CeldaSoluc.h"

#include "core/Texto.h"
#include "core/ui/TextoQt.h"

#include <QPainter>

// Builds one QFont for the grid's text and one for each of the SlotsCelda field slots, with the
// slot's index matching its index in FuentesLineas.
FuentesCelda FuentesDeConfig(const ConfigCelda& config)
{
    FuentesCelda fuentes;
    fuentes.rejilla = FuenteQt(config.FuenteTextos);
    for (int i = 0; i < SlotsCelda; ++i)
        fuentes.campos[static_cast<std::size_t>(i)] = FuenteQt(config.FuentesLineas[i]);
    return fuentes;
}

void PintarCeldaSoluc(QPainter& pintor, const QRect& rect, const ContenidoCelda& contenido,
                      const FuentesCelda& fuentes)
{
    const QPoint origen = rect.topLeft();
    // Turns a cell-relative rectangle given by its four edges into a viewport QRect; e.g. origin
    // (100, 40) and edges izq 2, arr 3, der 52, aba 18 give QRect(102, 43, 50, 15).
    const auto aQt = [&origen](const RectCelda& r) {
        return QRect(origen.x() + r.izq, origen.y() + r.arr, r.der - r.izq, r.aba - r.arr);
    };
    for (int i = 0; i < contenido.numOps; ++i) {
        const OpCelda& op = contenido.ops[i];
        switch (op.tipo) {
        case TipoOp::Relleno:
            pintor.fillRect(aQt(op.rect), ColorQt(op.fondo));
            break;
        case TipoOp::Texto: {
            const QRect r = aQt(op.rect);
            // An empty or inverted rectangle paints nothing, not even its background.
            if (r.width() <= 0 || r.height() <= 0)
                break;
            if (op.rellenar)
                pintor.fillRect(r, ColorQt(op.fondo));
            // A font index outside 0..SlotsCelda-1 falls back to the grid's font, so a bad index
            // cannot read past the array.
            pintor.setFont(op.fuente >= 0 && op.fuente < SlotsCelda
                               ? fuentes.campos[static_cast<std::size_t>(op.fuente)]
                               : fuentes.rejilla);
            pintor.setPen(ColorQt(op.letra));
            // Without TextDontClip the text stays inside its rectangle.
            pintor.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                            TextoQt(op.texto));
            break;
        }
        case TipoOp::Etiqueta: {
            pintor.setFont(fuentes.rejilla);
            const QString texto = TextoQt(op.texto);
            const QFontMetrics medidas(fuentes.rejilla);
            // The label's box is sized to its text, 2 pixels wider than the text advance, at the
            // operation's top-left corner; the operation's der and aba are not used here.
            const QRect r(origen.x() + op.rect.izq, origen.y() + op.rect.arr,
                          medidas.horizontalAdvance(texto) + 2, medidas.height());
            pintor.fillRect(r, ColorQt(op.fondo));
            pintor.setPen(ColorQt(op.letra));
            pintor.drawText(r, Qt::AlignCenter, texto);
            break;
        }
        case TipoOp::Linea:
            pintor.setPen(QPen(ColorQt(op.letra), 1));
            // Here the four edges are the line's two end points, (izq, arr) to (der, aba), not a
            // rectangle.
            pintor.drawLine(origen.x() + op.rect.izq, origen.y() + op.rect.arr,
                            origen.x() + op.rect.der, origen.y() + op.rect.aba);
            break;
        case TipoOp::Foco: {
            QPen pluma(Qt::black, 1, Qt::DotLine);
            pintor.setPen(pluma);
            pintor.setBrush(Qt::NoBrush);
            // Shrunk by one pixel on the right and bottom, because a one-pixel pen draws those
            // sides just outside the rectangle's width and height.
            pintor.drawRect(aQt(op.rect).adjusted(0, 0, -1, -1));
            break;
        }
        }
    }
}
