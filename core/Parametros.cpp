#include "core/Parametros.h"

char CabeceraDatos[LongCabeceraDatos] = {};
char VersionDatos = VersionActual;

int SesionesMitadHora = 0;
int UsarPrGrAs = 0;
int UsarProfIndet = 0;
int UsarAulaIndet = 0;
int UsarConexFlex = 0;
int UsarMacrosPref = 0;

bool SolucionOrganizada = false;

