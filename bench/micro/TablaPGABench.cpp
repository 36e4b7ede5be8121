/*
 * Times TablaPGA::Construir on the generated XL school with its lines copied until every line slot
 * is used. All three orders are set to every slot before timing; after timing, the cells that hold
 * a value are counted and reported beside the table's size.
 */
#include "editing/TablaPGA.h"

#include "bench/EscuelaSintetica.h"

#include "core/Modelo.h"

#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

namespace {

// The cross table of the XL school (400 teachers by 250 groups), its lines
// copied until all 6000 slots are used.
void BM_ConstruirTablaPGA(benchmark::State& estado)
{
    if (ReservarMemoria() != 1 || GenerarEscuela(NivelEscuela::XL, 1) != 1) {
        estado.SkipWithError("no memory for the model");
        return;
    }
    const int reales = NumAsig;
    for (int s = reales; s < CapAsig && reales > 0; ++s) {
        VecAsig[s] = VecAsig[s % reales];
        VecAsig[s].Id = s;
    }
    NumAsig = CapAsig;
    TablaPGA tabla;
    std::vector<int> slots(TablaPGA::MaxEntidades);
    std::iota(slots.begin(), slots.end(), 0);
    for (char tipo : {'P', 'G', 'A'})
        tabla.FijarOrden(tipo, slots);
    for (auto _ : estado)
        benchmark::DoNotOptimize(tabla.Construir());
    int llenas = 0;
    for (int f = 1; f <= tabla.NumFilas(); ++f)
        for (int c = 1; c <= tabla.NumColumnas(); ++c)
            llenas += tabla.ValorCelda(f, c) != Ninguno;
    estado.counters["filas"] = tabla.NumFilas();
    estado.counters["columnas"] = tabla.NumColumnas();
    estado.counters["lineas"] = NumAsig;
    estado.counters["celdas_llenas"] = llenas;
    LiberarMemoria();
}
BENCHMARK(BM_ConstruirTablaPGA)->Unit(benchmark::kMillisecond);

} // namespace
