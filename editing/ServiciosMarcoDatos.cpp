/*
 * These wrappers call a hook of ServiciosMarcoDatos only when it is set. Services built without
 * checks or without a main window therefore run on silently.
 */
#include "editing/ServiciosMarcoDatos.h"

#include "engine/Claves.h"

#include "core/Interlocutor.h"

void LlamarComprobarNomAsg(const ServiciosMarcoDatos& servicios)
{
    if (servicios.ComprobarNomAsg)
        servicios.ComprobarNomAsg();
}

void LlamarComprobarEntidades(const ServiciosMarcoDatos& servicios, std::string_view tipo)
{
    // Index -1 asks the check to cover every entity of the kind.
    if (servicios.ComprobarEntidades)
        servicios.ComprobarEntidades(tipo, -1);
}

void LlamarComprobarAsig(const ServiciosMarcoDatos& servicios)
{
    if (servicios.ComprobarAsig)
        servicios.ComprobarAsig();
}

void LlamarComprobarAsigProf(const ServiciosMarcoDatos& servicios)
{
    if (servicios.ComprobarAsigProf)
        servicios.ComprobarAsigProf();
}

void LlamarAjustarPanelSoluc(const ServiciosMarcoDatos& servicios)
{
    if (servicios.AjustarPanelSoluc)
        servicios.AjustarPanelSoluc();
}

// There is no emptiness test here, because the dialogue is a reference that the constructor
// requires.
int LlamarAsignarClaves(const ServiciosMarcoDatos& servicios)
{
    return AsignarClaves(servicios.Usuario);
}
