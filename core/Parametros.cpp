#include "core/Parametros.h"

char CabeceraDatos[LongCabeceraDatos] = {};
char VersionDatos = VersionActual;

int SesionesMitadHora = 0;
int UsarPrGrAs = 0;
int UsarProfIndet = 0;
int UsarAulaIndet = 0;
int UsarConexFlex = 0;
int UsarMacrosPref = 0;

int NumBloques = 1;
int LimitesBloques[MaxLimitesBloques] = {0, 2 * 6, -1, -1, -1, -1, -1, -1, -1, -1};

bool SolucionOrganizada = false;

void CalcularBloques()
{
    for (int& limite : LimitesBloques)
        limite = -1;
    NumBloques = 1;
    LimitesBloques[0] = 0;
    LimitesBloques[1] = 2 * NumHoras;
    for (int k = 1; k <= NumCortes; ++k)
        if (Cortes[k - 1] > 0) {
            ++NumBloques;
            LimitesBloques[k] = 2 * Cortes[k - 1];
            LimitesBloques[k + 1] = 2 * NumHoras;
        }
}
