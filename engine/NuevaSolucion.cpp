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
    // Only the stacking reads the numbering here; the run that places the
    // parts numbers again.
    TrabajoNumerar trabajo;
    if (!Numerar(usuario, trabajo, servicios))
        return -1;
    if (!Apilar(usuario, trabajo))
        return 0;
    PreguntarComprobaciones = true;
    HaySolucion = true;
    SolucionOrganizada = false;
    SolucionModificada = false;
    ClavesPendientes = true;
    return 1;
}
