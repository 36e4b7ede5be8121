#include "editing/ServiciosEdicion.h"

#include "editing/ComprobarAsig.h"
#include "editing/ComprobarAsigProf.h"
#include "editing/ComprobarDatos.h"
#include "editing/Errores.h"
#include "editing/TablaMemoriaAsig.h"

#include "engine/Claves.h"

#include "tables/DataMod.h"

ServiciosComprobaciones ComprobacionesDeDatos()
{
    ServiciosComprobaciones servicios;
    servicios.VaciarTablaErrores = VaciarTablaErrores;
    servicios.AnadirError = AnadirError;
    servicios.ComprobarNomAsg = ComprobarNomAsg;
    servicios.ComprobarAsig = ComprobarAsig;
    servicios.CrearAsigProfIndet = CrearAsigProfIndet;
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

ServiciosMarcoDatos ServiciosMarcoConComprobaciones()
{
    ServiciosMarcoDatos servicios;
    servicios.ComprobarNomAsg = ComprobarNomAsg;
    servicios.ComprobarEntidades = ComprobarEntidades;
    servicios.ComprobarAsig = ComprobarAsig;
    servicios.ComprobarAsigProf = ComprobarAsigProf;
    servicios.VaciarTablaErrores = VaciarTablaErrores;
    return servicios;
}

ServiciosDatos ServiciosLecturaDatos(TDataMod& dm)
{
    ServiciosDatos servicios = dm.ServiciosLectura();
    servicios.asignarAsigProfParte = AsignarAsigProfParte;
    return servicios;
}
