// The placement report's analysis of a manual drop, over the XL school built
// in memory: the connection session of most groups, taken out and dropped into
// a busy cell, as a drag in the solution window checks it.

#include "EscuelaXL.h"

#include "solution/EstadoSoluc.h"
#include "solution/InformeColocacion.h"

#include "engine/Anillos.h"
#include "engine/Combinaciones.h"

#include "core/Cadena.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// The placed ring of most distinct groups of the XL school; head -1 when
// the school could not be built.
AnilloXL SesionDeMasGrupos()
{
    AnilloXL mejor{-1, -1};
    std::size_t grupos = 0;
    const std::vector<AnilloXL> anillos = CrearEscuelaXL();
    for (const AnilloXL& anillo : anillos)
        if (PonerCadena(anillo.cabeza, anillo.posicion) < 0)
            return mejor;
    for (const AnilloXL& anillo : anillos) {
        std::set<int> propios;
        int q = anillo.cabeza;
        for (int n = 0; n < CapSesion; ++n) {
            propios.insert(VecSesion[q].Grup);
            q = VecSesion[q].Siguiente;
            if (q == anillo.cabeza)
                break;
        }
        if (propios.size() > grupos) {
            grupos = propios.size();
            mejor = anillo;
        }
    }
    return mejor;
}

void BM_InformeColocacion(benchmark::State& estado)
{
    InterlocutorMudo usuario(Respuesta::Si);
    const AnilloXL anillo = SesionDeMasGrupos();
    const int s = anillo.cabeza;
    if (s < 0) {
        estado.SkipWithError("the XL school could not be built");
        LiberarMemoria();
        return;
    }
    // Dropped one day later, where the groups are busy.
    // The position where most of the groups of its parts are busy.
    const int dia = CeldasDia(), semana = CeldasSemana();
    int destino = -1, mayor = -1;
    for (int p = 0; p < semana; p += 2) {
        if (p == anillo.posicion || p % dia + 2 > dia)
            continue;
        int ocupados = 0;
        int q = s;
        for (int n = 0; n < CapSesion; ++n) {
            const int x = p + VecSesion[q].Posicion - anillo.posicion;
            const RegEntidad& g = VecGrup[VecSesion[q].Grup];
            if (x >= 0 && x < semana && g.Celdas[x] >= 0)
                ++ocupados;
            q = VecSesion[q].Siguiente;
            if (q == s)
                break;
        }
        if (ocupados > mayor) {
            mayor = ocupados;
            destino = p;
        }
    }
    QuitarCadena(s);
    SesionSeleccionada = s;
    int desplazadas = 0, lineas = 0;
    for (auto _ : estado) {
        BorrarCombinaciones(1);
        InformeCambio informe;
        bool imposible = false, informar = false;
        int lista[CapDesplazadasInforme];
        std::fill(std::begin(lista), std::end(lista), -1);
        InformeColocacionSesion(informe, destino, imposible, informar, lista, usuario);
        LlenarLineasDesplazadas();
        desplazadas = static_cast<int>(std::count_if(std::begin(lista), std::end(lista),
                                                     [](int x) { return x != -1; }));
        lineas = static_cast<int>(informe.lineas.size());
        benchmark::DoNotOptimize(informe);
    }
    estado.counters["partes"] = static_cast<double>(TamanoAnillo(s));
    estado.counters["desplazadas"] = desplazadas;
    estado.counters["lineas"] = lineas;
    LiberarMemoria();
}
BENCHMARK(BM_InformeColocacion)->Unit(benchmark::kMillisecond);

} // namespace
