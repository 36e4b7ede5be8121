#include "editing/ServiciosEdicion.h"

#include "editing/ComprobarAsig.h"
#include "editing/ComprobarAsigProf.h"
#include "editing/ComprobarDatos.h"
#include "editing/Errores.h"

ServiciosComprobaciones ComprobacionesDeDatos()
{
    ServiciosComprobaciones servicios;
    servicios.VaciarTablaErrores = VaciarTablaErrores;
    servicios.AnadirError = AnadirError;
    servicios.ComprobarNomAsg = ComprobarNomAsg;
    servicios.ComprobarAsig = ComprobarAsig;
    // TODO(#7): CrearAsigProfIndet, once the table copies of the data frame
    // provide it.
    servicios.ComprobarAsigProf = ComprobarAsigProf;
    servicios.ComprobarEntidades = ComprobarEntidades;
    return servicios;
}

ServiciosNumerar ServiciosNumerarConComprobaciones()
{
    ServiciosNumerar servicios;
    servicios.Comprobaciones = [datos = ComprobacionesDeDatos()](Interlocutor& usuario) {
        return Comprobaciones(usuario, datos);
    };
    return servicios;
}
