// Provisional definitions: the weights belong to the configuration file and
// SesionesMitadHora to the data file. This file goes away when those land.

#include "engine/Generacion.h"

int PesoHuecos = 50;
int PesoProhib = 20;
int PesoPrefer = 10;
int PesoPonder = 5;
int PesoAlter = 50;
int SesionesMitadHora = 0;
