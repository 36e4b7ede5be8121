// Data files of every version, through the entry of every load. A refused
// file leaves the model, its path and its flags as they were; an accepted
// one saves to a current file that the reader accepts, and saving what that
// loads gives the same bytes again.

#include "fuzz/Comun.h"

#include "core/FicheroDatos.h"
#include "core/Modelo.h"
#include "core/Parametros.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

struct Estado
{
    fuzz::Bytes datos;
    std::string ruta;
    char version;
    bool hayDatos, haySolucion, datosModificados, solucionModificada;
    bool operator==(const Estado&) const = default;
};

Estado Tomar()
{
    Estado e{{}, RutaDatos, VersionDatos, HayDatos, HaySolucion, DatosModificados,
             SolucionModificada};
    fuzz::Exigir(CodificarDatos(e.datos) == 1, "the model can be saved");
    return e;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Carpeta();
    fuzz::Exigir(ReservarMemoria() == 1, "the model is reserved");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n)
{
    static Estado antes = Tomar();
    const auto entrada = fuzz::Carpeta() / "entrada.DAT";
    fuzz::Escribir(entrada, datos, n);
    InterlocutorMudo usuario;
    if (LeerDatos(usuario, entrada.string()) != 1) {
        fuzz::Exigir(Tomar() == antes, "a refused data file changes nothing");
        return 0;
    }

    fuzz::Bytes primera;
    fuzz::Exigir(CodificarDatos(primera) == 1, "an accepted data file can be saved");
    const auto ida = fuzz::Carpeta() / "ida.DAT";
    fuzz::Escribir(ida, primera);
    fuzz::Exigir(DatosLegibles(ida.string()) == 1,
                 "what an accepted data file saves, the current reader accepts");
    fuzz::Exigir(LeerDatos(usuario, ida.string()) == 1, "the saved copy loads");
    fuzz::Bytes segunda;
    fuzz::Exigir(CodificarDatos(segunda) == 1, "the saved copy can be saved");
    fuzz::Exigir(segunda == primera, "save, load and save again give the same bytes");
    antes = Tomar();
    return 0;
}
