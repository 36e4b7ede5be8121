#include "engine/Generacion.h"

#include "engine/CondicionesBusqueda.h"

#include "core/Modelo.h"

#include <algorithm>

Parada EstadoParada = Parada::EnMarcha;

int SesionActual = 0;
int SesionReanudar = 0;
int SesionPrevia = -1;
int ModoPoner = 1;
int Repasando = 0;
int RegenerarAntes = 0;
int ParadaUsuario = 0;
double InstanteReinicio = 0;
int MemoriaAgotada = 0;
int NivMinSes = 0;
int PotenciaRaiz = 0;
long MemoriaBusqueda = 0;
long MaxMemoriaBusqueda = -1;
int IncidenciaEscrita = 0;
long long NumEvaluaciones = 0;
std::int32_t ListaDesplazadas[CapDesplazadas] = {-1};
std::vector<std::int32_t> HorasProfMinSes;
std::vector<std::int32_t> DiasCortosProf;
std::mt19937 Aleatorio;

void AnfitrionGeneracion::Parar()
{
    PararGeneracion();
}

void PararGeneracion()
{
    InstanteReinicio = 0;
    ParadaUsuario = 1;
    EstadoParada = Parada::Parar;
}

void SaltarSesion()
{
    EstadoParada = Parada::Saltar;
}

void ReiniciarCachesMinSes()
{
    const auto n = static_cast<std::size_t>(std::max(CapProf, 0));
    HorasProfMinSes.assign(n, -1);
    DiasCortosProf.assign(n, -1);
}

void IniciarGeneracion(std::string_view modo, std::uint32_t semilla)
{
    ReiniciarCachesMinSes();
    Aleatorio.seed(semilla);
    ModoGenerar = std::string(modo);
    SesionPrevia = -1;
    IncidenciaEscrita = 0;
    EstadoParada = Parada::EnMarcha;
    MemoriaBusqueda = 0;
    MemoriaAgotada = 0;
    Repasando = 0;
    ParadaUsuario = 0;
    InstanteReinicio = 0;
    NumEvaluaciones = 0;
    SesionActual = SesionReanudar = UltimaSesion;
    InvalidarCachesBusqueda();
}
