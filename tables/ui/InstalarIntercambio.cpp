#include "tables/ui/InstalarIntercambio.h"

#include "tables/DataMod.h"
#include "tables/Exportar.h"
#include "tables/Importar.h"

#include "core/Carpetas.h"
#include "core/Modelo.h"
#include "core/Programa.h"
#include "core/ui/AnfitrionSubsistemas.h"
#include "core/ui/RegistroComandos.h"
#include "core/ui/TFormParaGen.h"

#include <string>

namespace {

void Importar(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario,
              OrigenImportacion origen)
{
    PasosImportacion pasos;
    pasos.OfrecerGuardar = [&ventana] { return ventana.OfrecerGuardar(); };
    pasos.PrepararTablas = [&ventana, &dm, &usuario] {
        // Closing the frames lets the data frame leave its page first.
        ComprobacionesActivas = false;
        ventana.CerrarMarcos();
        ComprobacionesActivas = true;
        return dm.CrearTablas(usuario) == 1;
    };
    pasos.Restaurar = [&ventana, &dm, &usuario] {
        dm.CrearTablas(usuario);
        if (!HayDatos)
            return;
        ventana.MostrarMarcoDatos(0);
        ventana.AbrirMarcoSoluc();
    };
    pasos.ParametrosGenerales = [&ventana, &usuario] {
        TFormParaGen parametros(usuario, ventana.ComoPadre());
        parametros.exec();
    };
    pasos.MostrarDatos = [&ventana] {
        ventana.MostrarMarcoDatos(1);
        ventana.AbrirMarcoSoluc();
        ventana.ActualizarTitulo();
        ventana.DisponerNuevosDatos();
        if (QWidget* marco = ventana.MarcoDatos())
            marco->setFocus();
    };
    if (ImportarDatos(origen, dm.CarpetaPrograma(), CarpetaIntercambio(), pasos, usuario))
        ventana.ActualizarTitulo();
}

} // namespace

void InstalarIntercambio(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario)
{
    RegistroComandos& comandos = ventana.Comandos();
    const std::pair<IdComando, OrigenImportacion> importaciones[] = {
        {IdComando::ImportarGestion2001, OrigenImportacion::Gestion2001},
        {IdComando::ImportarGestion2002, OrigenImportacion::Gestion2002},
        {IdComando::ImportarGrupos, OrigenImportacion::Grupos},
    };
    for (const auto& [id, origen] : importaciones)
        comandos.Registrar(id, [&ventana, &dm, &usuario, origen = origen] {
            Importar(ventana, dm, usuario, origen);
        });
    comandos.Registrar(IdComando::ExportarGestion2001,
                       [&dm, &usuario] { ExportarGestion2001(dm.CarpetaPrograma(), usuario); });
    comandos.Registrar(IdComando::ExportarGestion2002, [&dm, &usuario] {
        ExportarGestion2002(dm.CarpetaPrograma(), CarpetaIntercambio(), usuario);
    });
}
