#include "editing/ServiciosEdicion.h"

#include "editing/ComprobarAsig.h"
#include "editing/ComprobarAsigProf.h"
#include "editing/ComprobarDatos.h"
#include "editing/Errores.h"
#include "editing/TablaMemoriaAsig.h"

#include "engine/Claves.h"
#include "engine/Regenerar.h"
#include "engine/RegenerarParaEscribir.h"

#include "tables/DataMod.h"

#include "core/Parametros.h"

#include <memory>

ServiciosComprobaciones ComprobacionesDeDatos(TDataMod& dm)
{
    ServiciosComprobaciones servicios;
    servicios.VaciarTablaErrores = [&dm] { VaciarTablaErrores(dm); };
    servicios.AnadirError = [&dm](std::string_view texto, std::string_view tabla, int linea,
                                  int item) { AnadirError(dm, texto, tabla, linea, item); };
    servicios.ComprobarNomAsg = [&dm] { ComprobarNomAsg(dm); };
    servicios.ComprobarAsig = [&dm] { ComprobarAsig(dm); };
    servicios.CrearAsigProfIndet = CrearAsigProfIndet;
    servicios.ComprobarAsigProf = [&dm] { ComprobarAsigProf(dm); };
    servicios.ComprobarEntidades = [&dm](std::string_view clase, int indice) {
        return ComprobarEntidades(dm, clase, indice);
    };
    return servicios;
}

ServiciosNumerar ServiciosNumerarConComprobaciones(TDataMod& dm)
{
    ServiciosNumerar servicios;
    servicios.Comprobaciones = [datos = ComprobacionesDeDatos(dm)](Interlocutor& usuario,
                                                                   TrabajoNumerar& trabajo) {
        return Comprobaciones(usuario, trabajo, datos);
    };
    return servicios;
}

ServiciosMarcoDatos ServiciosMarcoConComprobaciones(TDataMod& dm, Interlocutor& usuario)
{
    ServiciosMarcoDatos servicios(usuario);
    servicios.ComprobarNomAsg = [&dm] { ComprobarNomAsg(dm); };
    servicios.ComprobarEntidades = [&dm](std::string_view tipo, int indice) {
        return ComprobarEntidades(dm, tipo, indice);
    };
    servicios.ComprobarAsig = [&dm] { ComprobarAsig(dm); };
    servicios.ComprobarAsigProf = [&dm] { ComprobarAsigProf(dm); };
    servicios.VaciarTablaErrores = [&dm] { VaciarTablaErrores(dm); };
    return servicios;
}

ServiciosDatos ServiciosLecturaDatos(TDataMod& dm)
{
    ServiciosDatos servicios = dm.ServiciosLectura();
    servicios.asignarAsigProfParte = AsignarAsigProfParte;
    return servicios;
}

ServiciosEscritura ServiciosEscrituraDatos()
{
    ServiciosEscritura servicios;
    // One kept regeneration for every write that takes these services: a
    // backup with nothing new to write does no search.
    auto alDia = std::make_shared<EscrituraAlDia>();
    servicios.sesionesAlDia = [alDia](const std::vector<RegSesion>* partes,
                                      std::vector<RegSesion>& nuevas) {
        nuevas.clear();
        if (SolucionOrganizada && !EstructuraModificada)
            return 0;
        return alDia->Sesiones(partes, nuevas);
    };
    // The file holds the sessions without what the regeneration took out:
    // the user hears it now, with the regeneration's own words, and not
    // from the file reopened, even while the timetable in the window, not
    // yet brought up to date, still shows them.
    // Once: the next write, and the regeneration of the model that takes
    // the same sessions out, say it no more.
    servicios.avisarQuitadas = [alDia](Interlocutor& usuario) {
        if (alDia->Quitadas().empty() || QuitadasAvisadas(alDia->Cuales()))
            return;
        usuario.AvisarExclamacion(Titulo::Atencion, alDia->Quitadas());
        AnotarQuitadasAvisadas(alDia->Cuales());
    };
    return servicios;
}
