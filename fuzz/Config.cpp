// Configuration files, of the program (mode 1) and of a data file (mode 2);
// the input's first byte chooses the mode. A refused file of a data file
// changes no setting; what is read stays in range and writes an image that
// reads back to the same image.

#include "fuzz/Comun.h"

#include "core/Configuracion.h"
#include "core/FicheroConfig.h"
#include "core/Modelo.h"
#include "core/Parametros.h"

#include <cstddef>
#include <cstdint>

namespace {

fuzz::Bytes Imagen()
{
    fuzz::Bytes b(TamFicheroConfig);
    CodificarConfiguracion(b.data());
    return b;
}

void EnRango()
{
    fuzz::Exigir(NumDias >= 1 && NumDias <= MaxDias && NumHoras >= 1 && NumHoras <= MaxHoras,
                 "the week read is one the program can have");
    for (int corte : Cortes)
        fuzz::Exigir(corte >= 0 && corte <= NumHoras, "every cut lies within the day");
    for (const ConfigCelda& c : ConfigCeldas)
        fuzz::Exigir(c.DesdeHora >= 1 && c.DesdeHora <= c.HastaHora && c.HastaHora <= NumHoras,
                     "every layout shows hours of the day, the first before the last");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Carpeta();
    RutaDatos = (fuzz::Carpeta() / "escuela.DAT").string();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n)
{
    if (n < 1)
        return 0;
    const int modo = datos[0] % 2 == 0 ? ConfigPrograma : ConfigDatos;
    ConfiguracionPorDefecto(ConfigPrograma);
    const auto ruta = RutaConfiguracion(modo);
    fuzz::Escribir(ruta, datos + 1, n - 1);
    const fuzz::Bytes antes = Imagen();
    LeerConfiguracion(modo);
    std::error_code error;
    if (modo == ConfigDatos && !std::filesystem::exists(ruta, error)) {
        // The reader deletes a file that is not a configuration file.
        fuzz::Exigir(Imagen() == antes, "a refused configuration file changes nothing");
        return 0;
    }
    EnRango();

    const fuzz::Bytes primera = Imagen();
    fuzz::Escribir(ruta, primera);
    LeerConfiguracion(modo);
    EnRango();
    fuzz::Exigir(Imagen() == primera, "a configuration read, written and read gives its image");
    return 0;
}
