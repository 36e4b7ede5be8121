#include "tables/ConfGen.h"

#include "tables/DataMod.h"

#include "core/Configuracion.h"

int AbrirConfGen(TDataMod&, Interlocutor&)
{
    return 1;
}

void CopiarPesosConfGen(TDataMod&) {}

void CerrarConfGen(TDataMod&) {}

int VaciarIncidencias(TDataMod&, Interlocutor&)
{
    return 1;
}

int AnadirIncidencia(TDataMod&, int, std::string_view)
{
    return 1;
}

int ContarIncidencias(TDataMod&)
{
    return 0;
}
