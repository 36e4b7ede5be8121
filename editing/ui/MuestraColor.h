#pragma once

#include <QColor>
#include <QWidget>

#include <cstdint>

// The Qt brush of a stored brush style 0 to 7 (solid, clear, horizontal,
// vertical, diagonal, inverse diagonal, cross, diagonal cross); solid for
// any other number.
Qt::BrushStyle EstiloQt(int estilo);

// A colour sample: a square filled with the background colour in a brush
// style, with the word "Texto" in the font colour. The colour dialog and
// the subject and connection panels show two, one in the chosen style and
// one always solid.
class MuestraColor : public QWidget
{
public:
    explicit MuestraColor(QWidget* padre = nullptr);

    // Colours as stored (0x00BBGGRR).
    void FijarFondo(std::int32_t color);
    void FijarEstilo(int estilo);
    void FijarLetra(std::int32_t color);
    QColor Fondo() const { return m_fondo; }
    Qt::BrushStyle Estilo() const { return m_estilo; }
    QColor Letra() const { return m_letra; }
    QSize sizeHint() const override { return {56, 40}; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QColor m_fondo = Qt::white;
    Qt::BrushStyle m_estilo = Qt::SolidPattern;
    QColor m_letra = Qt::black;
};

struct ColoresRegistro;

// The two samples of a record's colours: both take the background and font
// colours (white and black where a colour is not set, as a text that is not
// a number reads), the first the brush style, the second stays solid.
void MostrarColores(const ColoresRegistro& colores, MuestraColor* estilo, MuestraColor* solido);
