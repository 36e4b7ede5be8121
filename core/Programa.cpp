#include "core/Programa.h"

#include "core/CodigoPagina.h"
#include "core/FicheroConfig.h"
#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/GuardarComo.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Respaldo.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <cstdio>
#include <memory>

bool ComprobacionesActivas = true;
bool GeneracionEnCurso = false;
int AltoSolucGuardado = 250;
std::string NombreCentro;

namespace {

// The backup clock, from the main window's creation to its destruction.
std::unique_ptr<RelojRespaldo> Reloj;

} // namespace

PasosPrograma PasosPorDefecto()
{
    PasosPrograma pasos;
    pasos.ReservarMemoria = [] { return ::ReservarMemoria(); };
    pasos.LeerConfiguracion = [] { ::LeerConfiguracion(ConfigPrograma); };
    // The program entry gives the working tables, which belong to the data
    // module; tests run without them.
    pasos.CrearTablas = [] {};
    pasos.CrearRelojRespaldo = [] { Reloj = std::make_unique<RelojRespaldo>(); };
    pasos.ComprobarRespaldo = [](Interlocutor& usuario, const ServiciosEscritura& escritura) {
        if (Reloj)
            Reloj->ComprobarRespaldo(usuario, escritura);
    };
    pasos.LiberarRelojRespaldo = [] { Reloj.reset(); };
    pasos.GuardarConfiguracion = [] { ::GuardarConfiguracion(ConfigPrograma); };
    pasos.LiberarMemoria = [] { ::LiberarMemoria(); };
    pasos.GuardarDatos = [](Interlocutor& usuario, const ServiciosEscritura& escritura) {
        return ::GuardarDatos(usuario, {}, nullptr, escritura);
    };
    // Asking for a name is the window's: the main window gives its save-as
    // when this is left empty.
    return pasos;
}

void IniciarEstado()
{
    SolucionModificada = false;
    DatosModificados = false;
    ComprobacionesActivas = true;
    ClavesPendientes = true;
    SesionEditada = -1;
}

bool PuedeCerrar(Interlocutor& usuario, const PasosPrograma& pasos)
{
    if (GeneracionEnCurso) {
        usuario.Avisar(Titulo::Atencion,
                       Traducir("SSalirGenerando",
                                "No se puede salir del programa mientras se genera el horario."));
        return false;
    }
    return OfrecerGuardar(usuario, pasos);
}

bool OfrecerGuardar(Interlocutor& usuario, const PasosPrograma& pasos)
{
    if (!DatosModificados && !SolucionModificada)
        return true;

    const bool conNombre = !DatosSinNombre();
    std::string pregunta;
    if (conNombre) {
        const std::string formato = TraducirFormato(
            "SArchivActModif", "Archivo actual (%s) ha sido modificado. ¿Salvar?");
        pregunta = RellenarTexto(formato, {Utf8AAnsi(NombreDatos)});
    } else {
        pregunta = Traducir("SDatosSinNombreModif",
                            "Los datos actuales han sido modificados y no tienen nombre. "
                            "¿Salvar?");
    }
    switch (usuario.Preguntar(pregunta)) {
    case Respuesta::Si:
        if (conNombre)
            return pasos.GuardarDatos(usuario, pasos.Escritura) == 1;
        // Without a way to ask for a name nothing is written, and "not
        // written" keeps the data where they are.
        return pasos.GuardarDatosComo && pasos.GuardarDatosComo(usuario) == 1;
    case Respuesta::No:
        return true;
    case Respuesta::Cancelar:
        break;
    }
    return false;
}
