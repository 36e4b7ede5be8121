// .fet files of the peer timetabler through the program's import: read, the
// school worked out, and when accepted put in the model, its sessions
// stacked and the file's own timetable placed. A refused file says why and
// changes nothing; an accepted one fits the model, leaves no cell with two
// sessions, and saves to a data file the reader accepts, which saves again
// to the same bytes.

#include "fuzz/Comun.h"

#include "bench/GeneracionSinVentana.h"

#include "tables/ConvertirFet.h"
#include "tables/HorarioFet.h"

#include "core/Cadena.h"
#include "core/FicheroDatos.h"
#include "core/Modelo.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

struct Estado
{
    fuzz::Bytes datos;
    std::string ruta;
    bool hayDatos, haySolucion, datosModificados, solucionModificada;
    bool operator==(const Estado&) const = default;
};

Estado Tomar()
{
    Estado e{{}, RutaDatos, HayDatos, HaySolucion, DatosModificados, SolucionModificada};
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
    const auto entrada = fuzz::Carpeta() / "entrada.fet";
    fuzz::Escribir(entrada, datos, n);
    NodoXml fet;
    std::string error;
    EscuelaFet escuela;
    InformeConversion informe;
    if (!LeerFet(entrada.string(), fet, error) || !AnalizarFet(fet, escuela, informe)) {
        fuzz::Exigir(!error.empty() || !informe.error.empty(), "a refused file says why");
        fuzz::Exigir(Tomar() == antes, "a refused file changes nothing");
        return 0;
    }
    fuzz::Exigir(informe.profes <= CapProf && informe.grupos <= CapGrup && informe.aulas <= CapAula
                     && informe.asignaturas <= CapNomAsg && informe.lineas <= CapAsig
                     && informe.partes <= CapSesion && informe.conexiones < NumConexiones,
                 "an accepted school fits the model");
    PonerEscuelaFet(escuela);
    InterlocutorMudo usuario(Respuesta::Si);
    if (ApilarPartes(usuario)) {
        const int sesiones = static_cast<int>(AnillosDePartes().size());
        HorarioPuesto puesto;
        PonerHorarioFet(informe.horario, informe, true, puesto);
        fuzz::Exigir(puesto.puestas + puesto.chocan + puesto.sinPuesto == sesiones,
                     "every session is placed, clashes or has no time");
        const ComprobacionHorario c = ComprobarHorario({}, true);
        fuzz::Exigir(c.dobles == 0 && c.celdasErroneas == 0 && c.anillosRotos == 0,
                     "the file's timetable leaves no cell with two sessions");
        HaySolucion = true;
    }

    fuzz::Bytes primera;
    fuzz::Exigir(CodificarDatos(primera) == 1, "an imported school can be saved");
    const auto ida = fuzz::Carpeta() / "ida.DAT";
    fuzz::Escribir(ida, primera);
    fuzz::Exigir(DatosLegibles(ida.string()) == 1, "what an import saves, the reader accepts");
    fuzz::Exigir(LeerDatos(usuario, ida.string()) == 1, "the saved import loads");
    fuzz::Bytes segunda;
    fuzz::Exigir(CodificarDatos(segunda) == 1, "the loaded import can be saved");
    fuzz::Exigir(segunda == primera, "save, load and save again give the same bytes");
    antes = Tomar();
    return 0;
}
