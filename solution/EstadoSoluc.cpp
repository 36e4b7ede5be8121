#include "solution/EstadoSoluc.h"

int SesionSeleccionada = -1;
RegTextoLibre TextoLibreSeleccionado = {-1, {}, {}, {}, {}};
int SesionCopiada = -1;
int TextoLibreCopiado = -1;
std::string ResumenHorario;
RegCamposSesion CamposSesion = {};
CeldaPermutar CeldasPermutar[NumCeldasPermutar] = {
    {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1},
    {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1},
};

void VaciarCeldasPermutar()
{
    for (CeldaPermutar& celda : CeldasPermutar)
        celda = {-1, -1};
}
