#pragma once

// What the tests of the printed lists share: a measurer of fixed sizes and
// the look-up of an element by its text.

#include "printing/Informe.h"
#include "printing/MedidorTexto.h"

#include <string_view>
#include <vector>

// Every character 7 pixels wide; fonts alto pixels high.
class MedidorListas : public MedidorTexto
{
public:
    double alto = 14;
    double Ancho(const Fuente&, std::string_view texto) override { return 7.0 * texto.size(); }
    double Alto(const Fuente&) override { return alto; }
};

// The first element holding texto, or null.
inline const Elemento* ElementoConTexto(const std::vector<Elemento>& elementos,
                                        std::string_view texto)
{
    for (const Elemento& e : elementos)
        if (e.texto == texto)
            return &e;
    return nullptr;
}
