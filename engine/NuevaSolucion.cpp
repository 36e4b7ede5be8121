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
    const int resultado = !Numerar(usuario, trabajo, servicios) ? -1
                          : !Apilar(usuario, trabajo)           ? 0
                                                                : 1;
    renumeracion.Seguir(usuario);
    if (resultado != 1)
        return resultado;
    PreguntarComprobaciones = true;
    HaySolucion = true;
    SolucionOrganizada = false;
    SolucionModificada = false;
    ClavesPendientes = true;
    return 1;
}
