// The evaluation of one position by the search, over the XL synthetic school
// prepared as a generation prepares it, with sessions taken out of their
// places and offered every cell of the week.

#include "bench/EscuelaSintetica.h"
#include "bench/GeneracionSinVentana.h"

#include "engine/Choques.h"
#include "engine/CondicionesBusqueda.h"
#include "engine/Generacion.h"
#include "engine/Numerar.h"

#include "core/Cadena.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Every 40th session of the school, taken out of its place.
std::vector<int> Preparar(Interlocutor& usuario, EstadoBusqueda& busqueda)
{
    std::vector<int> sesiones;
    if (!ReservarMemoria() || !GenerarEscuela(NivelEscuela::XL, 1))
        return sesiones;
    ClavesPendientes = true;
    if (!Numerar(usuario, busqueda.Numeracion))
        return sesiones;
    IniciarGeneracion(busqueda, "PonerTodas", 1);
    busqueda.ModoPoner = 1;
    InvalidarCachesBusqueda();
    int cuenta = 0;
    for (int s = 0; s <= UltimaSesion; ++s)
        if (CabezaCadena(s) == s && VecSesion[s].Posicion >= 0 && cuenta++ % 40 == 0) {
            QuitarCadena(s);
            sesiones.push_back(s);
        }
    return sesiones;
}

// Arg 0: EvaluarPosicion at every cell. Arg 1: as the search does at depth
// 0, where a taken position is refused before the clash list is built.
void BM_EvaluarPosicion(benchmark::State& estado)
{
    InterlocutorMudo usuario(Respuesta::Si);
    EstadoBusqueda busqueda;
    const std::vector<int> sesiones = Preparar(usuario, busqueda);
    if (sesiones.empty()) {
        estado.SkipWithError("the XL school could not be prepared");
        LiberarMemoria();
        return;
    }
    AnfitrionSinVentana anfitrion(OpcionesGeneracion{});
    const bool profundidad0 = estado.range(0) == 1;
    const int semana = CeldasSemana();
    int lista[CapListaChoques];
    for (auto _ : estado) {
        for (int s : sesiones) {
            for (int p = 0; p < semana; ++p) {
                if (profundidad0 && DescartarOcupada(anfitrion, busqueda, s, p, {}))
                    continue;
                benchmark::DoNotOptimize(EvaluarPosicion(anfitrion, busqueda, s, p, {}, lista));
            }
            CompletarDescartada(busqueda);
        }
    }
    estado.SetItemsProcessed(estado.iterations() * static_cast<long long>(sesiones.size())
                             * semana);
    estado.counters["sesiones"] = static_cast<double>(sesiones.size());
    LiberarMemoria();
}
BENCHMARK(BM_EvaluarPosicion)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
