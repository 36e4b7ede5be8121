#pragma once

// The fonts of the printouts: the layouts depend on font metrics, so a
// configured Windows face that is not installed (Arial, Times New Roman,
// Courier New) is replaced by its metric twin of the Liberation family.
// Sizes are set in pixels of 1/96 inch, the unit of the report layer, so a
// text measures the same on the preview, the printer and the PDF.

#include "printing/MedidorTexto.h"

#include <QFont>

struct Fuente;

QFont FuenteImpresa(const Fuente& fuente);

// Measures texts with FuenteImpresa's fonts.
class MedidorQt : public MedidorTexto
{
public:
    double Ancho(const Fuente& fuente, std::string_view texto) override;
    double Alto(const Fuente& fuente) override;
};
