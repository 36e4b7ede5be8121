/*
 * Micro-benchmarks over the XL school that CrearEscuelaXL builds in memory: putting and taking
 * every ring, composing every cell of the teachers view, checking condition codes against teacher
 * cells, and the preferences summary. Most of them place every ring first with PonerTodas and skip
 * with an error when that fails; the summary runs on the school as built, with nothing placed.
 * Each one frees the model with LiberarMemoria on every exit after it was built, so the next
 * benchmark starts from nothing. BENCHMARK_MAIN here supplies the program's main.
 */
#include "EscuelaXL.h"

#include "solution/CeldaSoluc.h"

#include "core/Cadena.h"
#include "core/FicheroConfig.h"
#include "core/Disponibilidad.h"
#include "core/Interlocutor.h"
#include "core/Medidas.h"
#include "core/Modelo.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Puts every ring of the school at its position; false when one could not
// go whole (the school is built to fit, so that is a fault of the fixture).
bool PonerTodas(const std::vector<AnilloXL>& anillos)
{
    for (const AnilloXL& a : anillos) {
        int choques = 0;
        // A clash counts as a failure just as a negative return does, so success means every ring
        // went in with no cell shared.
        if (PonerCadena(a.cabeza, a.posicion, &choques) < 0 || choques > 0)
            return false;
    }
    return true;
}

void BM_PonerQuitarCadena(benchmark::State& estado)
{
    const std::vector<AnilloXL> anillos = CrearEscuelaXL();
    if (anillos.empty()) {
        estado.SkipWithError("no memory for the model");
        return;
    }
    if (!PonerTodas(anillos)) {
        estado.SkipWithError("the XL school does not fit its own timetable");
        LiberarMemoria();
        return;
    }
    // The fit is only checked here; the rings are taken out again so that each timed iteration
    // starts and ends with every ring out of the timetable.
    for (const AnilloXL& a : anillos)
        QuitarCadena(a.cabeza);

    for (auto _ : estado) {
        for (const AnilloXL& a : anillos)
            benchmark::DoNotOptimize(PonerCadena(a.cabeza, a.posicion));
        for (const AnilloXL& a : anillos)
            benchmark::DoNotOptimize(QuitarCadena(a.cabeza));
    }
    // Each iteration puts and takes every ring once, hence two items per ring.
    estado.SetItemsProcessed(estado.iterations() * static_cast<long long>(anillos.size()) * 2);
    estado.counters["anillos"] = static_cast<double>(anillos.size());
    estado.counters["partes"] = UltimaSesion + 1;
    LiberarMemoria();
}
BENCHMARK(BM_PonerQuitarCadena)->Unit(benchmark::kMillisecond);

// The cell data of every cell of the teachers view (one row per teacher)
// with the default cell layout: what a whole repaint of that view builds.
void BM_ComponerVistaProfes(benchmark::State& estado)
{
    const std::vector<AnilloXL> anillos = CrearEscuelaXL();
    if (anillos.empty() || !PonerTodas(anillos)) {
        estado.SkipWithError("the XL school could not be built and placed");
        LiberarMemoria();
        return;
    }
    ConfigCelda& config = ConfigCeldas[CeldaProfesores];
    // The view starts from the default layout, then AjustarConfigCelda adapts it to the teachers
    // view, as the window would before painting.
    ConfigCeldaPorDefecto(config);
    AjustarConfigCelda(CeldaProfesores, config);
    // Rows are the teachers in index order, one per row.
    std::vector<int> filas(static_cast<std::size_t>(NumProf));
    for (int i = 0; i < NumProf; ++i)
        filas[static_cast<std::size_t>(i)] = i;
    VistaSoluc vista;
    vista.vista = VistaProfes;
    vista.config = &config;
    vista.vector = VecProf;
    vista.filas = filas.data();
    vista.numFilas = NumProf;
    // The grid is measured once, outside the loop, so only ComponerCelda is timed; its cell width
    // and height are passed unchanged to every call.
    const MedidasRejilla medidas = MedirRejilla(vista);
    auto contenido = std::make_unique<ContenidoCelda>();
    for (auto _ : estado)
        for (int f = 0; f < medidas.filas; ++f)
            for (int c = 0; c < medidas.columnas; ++c) {
                ComponerCelda(vista, c, f, medidas.anchoColumna, medidas.altoFila, *contenido);
                benchmark::DoNotOptimize(contenido->numOps);
            }
    estado.SetItemsProcessed(estado.iterations() * medidas.filas * medidas.columnas);
    estado.counters["celdas"] = medidas.filas * medidas.columnas;
    LiberarMemoria();
}
BENCHMARK(BM_ComponerVistaProfes)->Unit(benchmark::kMillisecond);

void BM_CumpleCondiciones(benchmark::State& estado)
{
    const std::vector<AnilloXL> anillos = CrearEscuelaXL();
    if (anillos.empty() || !PonerTodas(anillos)) {
        estado.SkipWithError("the XL school could not be built");
        LiberarMemoria();
        return;
    }
    // Cortes[0] and the blocks CalcularBloques derives from it are set before timing and put back
    // to 0 at the end, so later benchmarks see the defaults.
    Cortes[0] = 4;
    CalcularBloques();
    // A count, an interval and a band condition.
    char codigo[LongCondiciones + 1] = {};
    // The array was zeroed, so the 16 copied characters stay terminated while LongCondiciones is
    // at least 16.
    std::memcpy(codigo, "2x04@I8:@i:<@B2@", 16);

    const int semana = CeldasSemana();
    for (auto _ : estado) {
        int suma = 0;
        for (int t = 0; t < NumProf; ++t) {
            const std::int32_t* celdas = VecProf[t].Celdas;
            // The interval condition is tried at every second cell, starting from cell 0.
            for (int p = 0; p < semana; p += 2)
                suma += CumpleCondIntervalo(celdas, codigo, p, 'p');
            suma += CumpleCondSesiones(celdas, codigo);
        }
        benchmark::DoNotOptimize(suma);
    }
    // Per teacher: one interval check per even start plus one sessions check; with 60 cells a week
    // that is 30 + 1 = 31 items.
    estado.SetItemsProcessed(estado.iterations() * NumProf * (semana / 2 + 1));
    Cortes[0] = 0;
    CalcularBloques();
    LiberarMemoria();
}
BENCHMARK(BM_CumpleCondiciones)->Unit(benchmark::kMicrosecond);

void BM_ResumenPreferencias(benchmark::State& estado)
{
    // The rings are not placed, so the summary runs over lines with no sessions in the timetable.
    if (CrearEscuelaXL().empty()) {
        estado.SkipWithError("no memory for the model");
        return;
    }
    // The type comes from the argument, 0 to 3, one run each.
    const int tipo = static_cast<int>(estado.range(0));
    InterlocutorMudo usuario;
    int tabla[LongResumenPreferencias];
    for (auto _ : estado) {
        ResumenPreferencias("*", "*", "*", "*", tipo, tabla, usuario);
        benchmark::DoNotOptimize(tabla[0]);
    }
    estado.counters["lineas"] = NumAsig;
    LiberarMemoria();
}
BENCHMARK(BM_ResumenPreferencias)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
