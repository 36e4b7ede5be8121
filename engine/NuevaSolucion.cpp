#include "engine/NuevaSolucion.h"

#include "engine/Apilar.h"
#include "engine/Comprobaciones.h"

#include "core/Modelo.h"
#include "core/Parametros.h"

int NuevaSolucion(Interlocutor& usuario, const ServiciosNumerar& servicios)
{
    InicializarSolucion(1);
    // The checks that the numbering runs never ask whether to run the
    // warnings here: the generation that places the new parts asks.
    PreguntarComprobaciones = false;
    if (!Numerar(usuario, servicios))
        return -1;
    if (!Apilar(usuario))
        return 0;
    PreguntarComprobaciones = true;
    HaySolucion = true;
    SolucionOrganizada = false;
    SolucionModificada = false;
    ClavesPendientes = true;
    return 1;
}
