// The INI engine of the language files. The input's first three bytes give
// the lengths (0 to 15) of a section, a key and a value that follow them;
// the rest is the file. A refused write leaves the file's bytes as they
// were; an accepted one reads back as written, leaves every other entry as
// it read, and written again changes nothing.

#include "fuzz/Comun.h"

#include "core/CodigoPagina.h"
#include "core/FicheroIni.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Entradas = std::vector<std::tuple<std::string, std::string, std::string>>;

Entradas Todas(FicheroIni& ini)
{
    Entradas todas;
    for (const std::string& seccion : ini.Secciones())
        for (const std::string& clave : ini.Claves(seccion)) {
            std::string valor;
            fuzz::Exigir(ini.Leer(seccion, clave, valor), "every listed key reads");
            todas.emplace_back(seccion, clave, valor);
        }
    return todas;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n)
{
    if (n < 3)
        return 0;
    std::size_t p = 3;
    auto tomar = [&](int largo) {
        const std::size_t fin = std::min(n, p + static_cast<std::size_t>(largo % 16));
        std::string t(reinterpret_cast<const char*>(datos) + p, fin - p);
        p = fin;
        return t;
    };
    const std::string seccion = tomar(datos[0]);
    const std::string clave = tomar(datos[1]);
    const std::string valor = tomar(datos[2]);
    const auto ruta = fuzz::Carpeta() / "Prueba.IDI";
    fuzz::Escribir(ruta, datos + p, n - p);
    const fuzz::Bytes original = fuzz::Leer(ruta);

    FicheroIni ini(ruta);
    const Entradas antes = Todas(ini);
    if (!ini.Escribir(seccion, clave, valor)) {
        fuzz::Exigir(fuzz::Leer(ruta) == original, "a refused write leaves the file as it was");
        return 0;
    }
    std::string leido;
    fuzz::Exigir(ini.Leer(seccion, clave, leido) && leido == valor,
                 "a written value reads back as written");
    FicheroIni otro(ruta);
    fuzz::Exigir(otro.Leer(seccion, clave, leido) && leido == valor,
                 "a written value reads back from the file");
    for (const auto& [s, c, v] : antes) {
        if (IgualesSinMayusculas(s, seccion) && IgualesSinMayusculas(c, clave))
            continue;
        fuzz::Exigir(otro.Leer(s, c, leido) && leido == v, "a write keeps every other entry");
    }
    const fuzz::Bytes primera = fuzz::Leer(ruta);
    fuzz::Exigir(otro.Escribir(seccion, clave, valor), "the same write is accepted again");
    fuzz::Exigir(fuzz::Leer(ruta) == primera, "the same write again changes nothing");
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Carpeta();
    return 0;
}
