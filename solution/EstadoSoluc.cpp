#include "solution/EstadoSoluc.h"

RegTextoLibre TextoLibreSeleccionado = {-1, {}, {}, {}, {}};
int TextoLibreCopiado = -1;
std::string ResumenHorario;
RegCamposSesion CamposSesion = {};
