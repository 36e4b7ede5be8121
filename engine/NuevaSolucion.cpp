#include "engine/NuevaSolucion.h"

#include "engine/Apilar.h"

#include "core/Modelo.h"
#include "core/Parametros.h"

int NuevaSolucion(Interlocutor& usuario, const ServiciosNumerar& servicios)
{
    InicializarSolucion(1);
    if (!Numerar(usuario, servicios))
        return -1;
    if (!Apilar(usuario))
        return 0;
    HaySolucion = true;
    SolucionOrganizada = false;
    SolucionModificada = false;
    ClavesPendientes = true;
    return 1;
}
