/*
 * Turns stored colour values and brush-style numbers into Qt colours and brushes, and paints them
 * in a sample widget. Each setter converts its value and calls update, so paintEvent always draws
 * from the three members. MostrarColores feeds two samples at once from one record's colours.
 */
#include "editing/ui/MuestraColor.h"

#include "editing/ColoresDatos.h"

#include "core/ui/TextoQt.h"

#include <QPainter>

Qt::BrushStyle EstiloQt(int estilo)
{
    static constexpr Qt::BrushStyle estilos[] = {
        Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
        Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    // A number outside the table, such as 8 or -1, falls back to solid instead of reading past the
    // array.
    return estilo >= 0 && estilo < 8 ? estilos[estilo] : Qt::SolidPattern;
}

MuestraColor::MuestraColor(QWidget* padre) : QWidget(padre)
{
    setMinimumSize(40, 30);
}

void MuestraColor::FijarFondo(std::int32_t color)
{
    m_fondo = ColorQt(color);
    update();
}

void MuestraColor::FijarEstilo(int estilo)
{
    m_estilo = EstiloQt(estilo);
    update();
}

void MuestraColor::FijarLetra(std::int32_t color)
{
    m_letra = ColorQt(color);
    update();
}

void MuestraColor::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    // The rectangle is shrunk by one pixel so the one-pixel border drawn by drawRect stays inside
    // the widget. White is filled first so a hatched or clear brush shows its pattern over white.
    const QRect cuadro = rect().adjusted(0, 0, -1, -1);
    pintor.fillRect(cuadro, Qt::white);
    pintor.fillRect(cuadro, QBrush(m_fondo, m_estilo));
    pintor.setPen(Qt::black);
    pintor.drawRect(cuadro);
    pintor.setPen(m_letra);
    pintor.drawText(cuadro, Qt::AlignCenter, QStringLiteral("Texto"));
}

void MostrarColores(const ColoresRegistro& colores, MuestraColor* estilo, MuestraColor* solido)
{
    for (MuestraColor* muestra : {estilo, solido}) {
        muestra->FijarFondo(colores.hayFondo ? colores.fondo : 0xFFFFFF);
        muestra->FijarLetra(colores.hayFuente ? colores.fuente : 0x000000);
    }
    estilo->FijarEstilo(colores.estilo);
    solido->FijarEstilo(0);
}
