#pragma once

// Text measures for the layout tests: every character 7 pixels wide, every
// font 14 high, so H (the height of "O" + 2) is 16 and W is 7.

#include "printing/MedidorTexto.h"

class MedidorFijo : public MedidorTexto
{
public:
    double Ancho(const Fuente&, std::string_view texto) override { return 7.0 * texto.size(); }
    double Alto(const Fuente&) override { return 14; }
};
