#include "engine/NuevaSolucion.h"

#include "engine/Apilar.h"
#include "engine/Comprobaciones.h"

#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/SesionesRetenidas.h"

int NuevaSolucion(Interlocutor& usuario, const ServiciosNumerar& servicios)
{
    const RenumeracionPorLineas renumeracion;
    InicializarSolucion(1);
    // The checks that the numbering runs never ask whether to run the
    // warnings here: the generation that places the new parts asks.
    PreguntarComprobaciones = false;
    // Only the stacking reads the numbering here; the run that places the
    // parts numbers again.
    TrabajoNumerar trabajo;
    if (!Numerar(usuario, trabajo, servicios)) {
        renumeracion.Seguir(usuario);
        return -1;
    }
    if (!Apilar(usuario, trabajo)) {
        renumeracion.Seguir(usuario);
        return 0;
    }
    renumeracion.Seguir(usuario);
    PreguntarComprobaciones = true;
    HaySolucion = true;
    SolucionOrganizada = false;
    SolucionModificada = false;
    ClavesPendientes = true;
    return 1;
}
