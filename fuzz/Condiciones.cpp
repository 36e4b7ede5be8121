// The conditions text typed in a grid. The input's first two bytes give the
// days (1 to 7) and hours (1 to 20) of the week; the rest is the text. Every
// entry parsed stays in range, an interval keeps both halves, and the code
// written as text parses back to the same code, whose text is the same and
// is read whole.

#include "fuzz/Comun.h"

#include "core/Condiciones.h"
#include "core/Modelo.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void EnRango(const char* codigo)
{
    const std::string_view clases = ".pxzoadBIi";
    for (int e = 0; e < 10; ++e) {
        const char* entrada = codigo + 4 * e;
        if (std::memcmp(entrada, "\0\0\0\0", 4) == 0) {
            for (int resto = e; resto < 10; ++resto)
                fuzz::Exigir(std::memcmp(codigo + 4 * resto, "\0\0\0\0", 4) == 0,
                             "entries are filled from the first on");
            return;
        }
        const char dia = entrada[0];
        const char clase = entrada[1];
        fuzz::Exigir((dia >= '1' && dia < '1' + NumDias) || (dia >= 'A' && dia <= 'G')
                         || dia == '@',
                     "an entry's day is a count, a day or every day");
        fuzz::Exigir(clase != 0 && clases.find(clase) != std::string_view::npos,
                     "an entry's kind is known");
        if (clase == 'B') {
            fuzz::Exigir(entrada[2] >= '1' && entrada[2] <= '7', "a band number is 1 to 7");
            continue;
        }
        fuzz::Exigir(entrada[2] >= '0' && entrada[2] <= entrada[3]
                         && entrada[3] <= '0' + 2 * NumHoras,
                     "a range lies within the day, its start first");
        fuzz::Exigir((clase == 'I') == (e < 9 && entrada[5] == 'i'),
                     "an interval's first half is followed by its second");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n)
{
    if (n < 2)
        return 0;
    NumDias = 1 + datos[0] % MaxDias;
    NumHoras = 1 + datos[1] % MaxHoras;
    std::string texto(reinterpret_cast<const char*>(datos) + 2, n - 2);
    char codigo[LongCondiciones + 1] = {};
    TextoACondiciones(codigo, texto);
    EnRango(codigo);

    std::string escrito = CondicionesATexto(codigo);
    char releido[LongCondiciones + 1] = {};
    TextoACondiciones(releido, escrito);
    fuzz::Exigir(std::memcmp(codigo, releido, LongCondiciones) == 0,
                 "a code written as text parses back to the same code");
    fuzz::Exigir(CondicionesATexto(releido) == escrito, "and its text is the same");
    fuzz::Exigir(PrimerGrupoNoLeido(escrito) == std::string_view::npos,
                 "the text the program writes is read whole when typed back");
    return 0;
}
