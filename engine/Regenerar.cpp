#include "engine/Regenerar.h"

#include "engine/Claves.h"
#include "engine/CondicionesBusqueda.h"

#include "core/Modelo.h"

int Regenerar(Interlocutor& usuario, const ServiciosNumerar& servicios)
{
    // Until the parts are rebuilt from the lines, a partial run prepares what
    // the search reads: the keys and the work arrays of the numbering.
    ClavesPendientes = true;
    if (!Numerar(usuario, servicios))
        return 0;
    delete[] OrdenAsig;
    OrdenAsig = nullptr;
    InvalidarCachesBusqueda();
    return 1;
}
