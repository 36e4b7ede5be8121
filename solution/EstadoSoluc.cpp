/*
 * Definitions of the shared editing state; the free-text selection starts at none.
 */
#include "solution/EstadoSoluc.h"

RegTextoLibre TextoLibreSeleccionado = {-1, {}, {}, {}, {}};
std::string ResumenHorario;
RegCamposSesion CamposSesion = {};
