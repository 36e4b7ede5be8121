// Old solution files with their free-text companions, read over a school of
// the older fixtures. The input is the solution file's length (4 bytes, little
// endian), the solution file, and the companion (none when empty). A refused
// pair leaves the model as it was; an accepted one gives a model that saves
// to a data file the reader accepts and that saves to the same bytes again.

#include "fuzz/Comun.h"

#include "tests/core/ConstructorAntiguo.h"

#include "core/FicheroAntiguo.h"
#include "core/FicheroDatos.h"
#include "core/Modelo.h"
#include "core/SolucionAntigua.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

fuzz::Bytes Modelo()
{
    fuzz::Bytes b;
    fuzz::Exigir(CodificarDatos(b) == 1, "the model can be saved");
    return b;
}

// The school every input is read over, as a current data file.
std::filesystem::path Base()
{
    return fuzz::Carpeta() / "base.DAT";
}

void CargarBase()
{
    InterlocutorMudo usuario;
    fuzz::Exigir(LeerDatos(usuario, Base().string()) == 1, "the base school loads");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Carpeta();
    fuzz::Exigir(ReservarMemoria() == 1, "the model is reserved");
    InterlocutorMudo usuario;
    fuzz::Exigir(LeerFormatoAntiguo(prueba::Escuela('G').b, "/antigua.DAT", usuario) == 1,
                 "the older fixture loads");
    fuzz::Escribir(Base(), Modelo());
    CargarBase();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n)
{
    static const fuzz::Bytes base = Modelo();
    if (n < 4)
        return 0;
    const std::size_t largo = std::min<std::size_t>(
        n - 4, datos[0] | datos[1] << 8 | datos[2] << 16 | std::size_t(datos[3]) << 24);
    const fuzz::Bytes solucion(datos + 4, datos + 4 + largo);
    const fuzz::Bytes companero(datos + 4 + largo, datos + n);

    InterlocutorMudo usuario;
    if (LeerSolucionBytes(solucion, companero.empty() ? nullptr : &companero, usuario) != 1) {
        fuzz::Exigir(Modelo() == base, "a refused old solution changes nothing");
        return 0;
    }
    const fuzz::Bytes primera = Modelo();
    const auto ida = fuzz::Carpeta() / "ida.DAT";
    fuzz::Escribir(ida, primera);
    fuzz::Exigir(DatosLegibles(ida.string()) == 1,
                 "what an accepted old solution saves, the data file reader accepts");
    fuzz::Exigir(LeerDatos(usuario, ida.string()) == 1, "the saved copy loads");
    fuzz::Exigir(Modelo() == primera, "save, load and save again give the same bytes");
    CargarBase();
    return 0;
}
