// Session notations as typed in a line ("2(11).2"). The decoded elements are
// lengths of 1 to 19 half-hour cells, "(", ")" or ".", at most fourteen,
// followed by zeros.

#include "fuzz/Comun.h"

#include "core/Condiciones.h"
#include "engine/Claves.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n)
{
    const std::string_view notacion(reinterpret_cast<const char*>(datos), n);
    std::uint8_t destino[MaxElementosSesion + 1];
    const int elementos = DecodificarNotacion(notacion, destino);
    fuzz::Exigir(elementos >= 0 && elementos <= MaxElementosSesion, "at most fourteen elements");
    for (int k = 0; k <= MaxElementosSesion; ++k) {
        const std::uint8_t e = destino[k];
        if (k >= elementos) {
            fuzz::Exigir(e == 0, "zeros follow the elements");
            continue;
        }
        fuzz::Exigir((e >= 1 && e <= 19) || e == ElemAbre || e == ElemCierra || e == ElemPunto,
                     "an element is a length, a parenthesis or a dot");
        fuzz::Exigir(ElementoPatron(notacion, k) == e, "an element decodes alike each time");
    }
    return 0;
}
