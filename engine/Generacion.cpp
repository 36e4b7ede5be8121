#include "engine/Generacion.h"

#include "engine/CondicionesBusqueda.h"

#include "core/Modelo.h"

#include <algorithm>
#include <string>

std::int32_t ListaDesplazadas[CapDesplazadas] = {-1};

void AnfitrionGeneracion::Parar(EstadoBusqueda& busqueda)
{
    PararGeneracion(busqueda);
}

void PararGeneracion(EstadoBusqueda& busqueda)
{
    busqueda.InstanteReinicio = 0;
    busqueda.ParadaUsuario = 1;
    busqueda.EstadoParada = Parada::Parar;
}

void SaltarSesion(EstadoBusqueda& busqueda)
{
    busqueda.EstadoParada = Parada::Saltar;
}

void IniciarGeneracion(EstadoBusqueda& busqueda, std::string_view modo, std::uint32_t semilla)
{
    ReiniciarCachesMinSes();
    const long maxMemoria = busqueda.MaxMemoriaBusqueda;
    // A numbering made before the start (a test's, a bench's) is the run's.
    TrabajoNumerar numeracion = std::move(busqueda.Numeracion);
    std::string carpetaProblemas = std::move(busqueda.CarpetaProblemas);
    busqueda = EstadoBusqueda{};
    busqueda.MaxMemoriaBusqueda = maxMemoria;
    busqueda.CarpetaProblemas = std::move(carpetaProblemas);
    busqueda.Numeracion = std::move(numeracion);
    busqueda.Aleatorio.seed(semilla);
    busqueda.Semilla = semilla;
    ModoGenerar = std::string(modo);
    busqueda.SesionActual = busqueda.SesionReanudar = UltimaSesion;
    InvalidarCachesBusqueda();
}

void MostrarMemoriaMovida(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda)
{
    // The host is only asked about its display, and the text only built,
    // when the counter moved, so that a run keeps its pace with the dialog
    // open or without it.
    anfitrion.MemoriaMostrada = busqueda.MemoriaBusqueda;
    if (anfitrion.ConPantalla())
        anfitrion.Mostrar(Rotulo::MemDisp, std::to_string(busqueda.MemoriaBusqueda * 100));
}
