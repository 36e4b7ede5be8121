#pragma once

// How the layouts measure texts: the Qt layer answers from the font's real
// metrics (the configured face, or its metric twin when that is missing);
// tests give fixed widths. Sizes are pixels of 1/96 inch; texts are
// Windows-1252.

#include "core/Configuracion.h"

#include <string_view>

class MedidorTexto
{
public:
    virtual ~MedidorTexto() = default;
    virtual double Ancho(const Fuente& fuente, std::string_view texto) = 0;
    virtual double Alto(const Fuente& fuente) = 0;
};
