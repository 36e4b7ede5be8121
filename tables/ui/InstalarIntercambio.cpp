#include "tables/ui/InstalarIntercambio.h"

#include "tables/DataMod.h"
#include "tables/Exportar.h"
#include "tables/Importar.h"

#include "core/Carpetas.h"
#include "core/Modelo.h"
#include "core/Programa.h"
#include "core/ui/TFormParaGen.h"
#include "core/ui/TMainForm.h"

#include <string>

namespace {

OrigenImportacion Origen(const std::string& nombre)
{
    if (nombre == "Gestion2001")
        return OrigenImportacion::Gestion2001;
    if (nombre == "Grupos")
        return OrigenImportacion::Grupos;
    return OrigenImportacion::Gestion2002;
}

void Importar(TMainForm& ventana, TDataMod& dm, Interlocutor& usuario, const std::string& nombre)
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
        TFormParaGen parametros(usuario, &ventana);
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
    if (ImportarDatos(Origen(nombre), dm.CarpetaPrograma(), CarpetaIntercambio(), pasos, usuario))
        ventana.ActualizarTitulo();
}

} // namespace

void InstalarIntercambio(TMainForm& ventana, TDataMod& dm, Interlocutor& usuario)
{
    ventana.FijarIntercambio(
        [&ventana, &dm, &usuario](const std::string& origen) {
            Importar(ventana, dm, usuario, origen);
        },
        [&dm, &usuario](const std::string& origen) {
            if (origen == "Gestion2001")
                ExportarGestion2001(dm.CarpetaPrograma(), usuario);
            else
                ExportarGestion2002(dm.CarpetaPrograma(), CarpetaIntercambio(), usuario);
        });
}
