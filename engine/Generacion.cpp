#include "engine/Generacion.h"

#include "engine/CondicionesBusqueda.h"

#include "core/Modelo.h"

#include <algorithm>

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
    busqueda = EstadoBusqueda{};
    busqueda.MaxMemoriaBusqueda = maxMemoria;
    busqueda.Aleatorio.seed(semilla);
    ModoGenerar = std::string(modo);
    busqueda.SesionActual = busqueda.SesionReanudar = UltimaSesion;
    InvalidarCachesBusqueda();
}
