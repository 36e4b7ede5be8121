// Salvar datos on the synthetic XL school: with nothing changed since the
// sessions were rebuilt (the parts written as they stand), with the
// sessions not organised and the lines as they were (the rebuild worked out
// on a copy finds the same sessions and the parts are written as they
// stand), and with a line changed (the file holds the rebuilt sessions).
// guardada 1 writes through one set of write services, as the program's
// backup does tick after tick, whose rebuild is kept while the data stay
// the same; 0 takes new services for every write, so the rebuild runs at
// each one, as it did before it was kept.

#include "bench/EscuelaSintetica.h"

#include "editing/ServiciosEdicion.h"

#include "engine/Numerar.h"
#include "engine/Regenerar.h"

#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Texto.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

enum class Caso { SinCambios, SinOrganizar, LineaCambiada };

void BM_SalvarDatosXL(benchmark::State& estado)
{
    const auto caso = static_cast<Caso>(estado.range(0));
    const std::filesystem::path carpeta = std::filesystem::temp_directory_path()
                                          / ("selvario-bench-salvar-" + std::to_string(::getpid()));
    std::filesystem::create_directories(carpeta);
    CarpetaPrograma = carpeta.string();
    InterlocutorMudo usuario;
    if (ReservarMemoria() != 1 || GenerarEscuela(NivelEscuela::XL, 1) != 1) {
        estado.SkipWithError("the XL school could not be built");
        LiberarMemoria();
        return;
    }
    // As the timetable window leaves it once it was brought up to date.
    TrabajoNumerar trabajo;
    if (Regenerar(usuario, trabajo, ServiciosNumerar()) != 1) {
        estado.SkipWithError("the XL school could not be regenerated");
        LiberarMemoria();
        return;
    }
    if (caso != Caso::SinCambios)
        SolucionOrganizada = false;
    if (caso == Caso::LineaCambiada) {
        // A line of one session of two hours made two of one hour.
        for (int k = 0; k < NumAsig; ++k)
            if (TextoDe(VecAsig[k].SESI) == "2" && VecAsig[k].NCON == Ninguno
                && VecAsig[k].NCONFLEX == Ninguno) {
                CopiarTexto(VecAsig[k].SESI, "11");
                break;
            }
    }
    const bool guardada = estado.range(1) != 0;
    const ServiciosEscritura servicios = ServiciosEscrituraDatos();
    const std::string ruta = (carpeta / "XL.DAT").string();
    for (auto _ : estado)
        benchmark::DoNotOptimize(
            GuardarDatos(usuario, ruta, nullptr, guardada ? servicios : ServiciosEscrituraDatos()));
    estado.counters["partes"] = UltimaSesion + 1;
    trabajo.Liberar();
    LiberarMemoria();
    std::error_code error;
    std::filesystem::remove_all(carpeta, error);
}
BENCHMARK(BM_SalvarDatosXL)
    ->ArgsProduct({{static_cast<int>(Caso::SinCambios), static_cast<int>(Caso::SinOrganizar),
                    static_cast<int>(Caso::LineaCambiada)},
                   {0, 1}})
    ->ArgNames({"caso", "guardada"})
    ->Unit(benchmark::kMillisecond);

} // namespace
