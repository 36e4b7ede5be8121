// The error table filled by a run of checks: a heading and N error rows
// appended one by one, as a template whose every line is wrong gives them.

#include "tests/comun/CarpetaTemporal.h"

#include "editing/Errores.h"

#include "tables/DataMod.h"

#include "core/Interlocutor.h"
#include "core/Modelo.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// The working tables in a folder of their own, removed after the module.
struct TablasTrabajo
{
    TablasTrabajo() { dm->CrearTablas(mudo); }

    InterlocutorMudo mudo;
    CarpetaTemporal carpeta;
    std::unique_ptr<TDataMod> dm = std::make_unique<TDataMod>(carpeta.Ruta(), mudo);
};

// Arg: the error rows. The figure per row stays the same as the rows grow
// when appending is linear.
void BM_AnadirErrores(benchmark::State& estado)
{
    TablasTrabajo tablas;
    const int filas = static_cast<int>(estado.range(0));
    for (auto _ : estado) {
        estado.PauseTiming();
        VaciarTablaErrores(*tablas.dm);
        estado.ResumeTiming();
        MientrasSeComprueba suspendida(*tablas.dm);
        AnadirError(*tablas.dm, "EN ASIGNATURAS", "ASIG", -1, -1);
        for (int n = 1; n <= filas; ++n)
            AnadirError(*tablas.dm, "Asignatura desconocida en línea nº " + std::to_string(n),
                        "ASIG", n - 1, 1);
    }
    benchmark::DoNotOptimize(tablas.dm->TablaErrores.Cuenta());
    estado.SetComplexityN(filas);
    estado.counters["por_fila"] =
        benchmark::Counter(static_cast<double>(filas), benchmark::Counter::kIsIterationInvariantRate
                                                           | benchmark::Counter::kInvert);
    HayErrores = 0;
}
BENCHMARK(BM_AnadirErrores)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

} // namespace
