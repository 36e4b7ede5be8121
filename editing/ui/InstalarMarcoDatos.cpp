#include "editing/ui/InstalarMarcoDatos.h"

#include "editing/ServiciosMarcoDatos.h"
#include "editing/ui/TMarcoDatos.h"

#include "core/Modelo.h"
#include "core/ui/TMainForm.h"

#include <QAction>

void InstalarMarcoDatos(TMainForm& ventana, TDataMod& dm, Interlocutor& usuario)
{
    // The main window's Tag says which way the frame's first copy goes;
    // writing the model into the tables needs its keys first.
    ventana.FijarCreadorMarcoDatos([&ventana, &dm, &usuario](QWidget* padre) -> QWidget* {
        ServiciosMarcoDatos servicios;
        servicios.AjustarPanelSoluc = [&ventana] { ventana.AjustarPanelSoluc(); };
        servicios.Usuario = &usuario;
        if (ventana.Tag() == 0)
            LlamarAsignarClaves(servicios);
        return new TMarcoDatos(dm, ventana.Tag(), servicios, padre);
    });
    // The item waits, disabled in the design, for a command to run.
    if (auto* nuevo = ventana.findChild<QAction*>(QStringLiteral("MNuevosdatos0"))) {
        QObject::connect(nuevo, &QAction::triggered, &ventana,
                         [&ventana] { NuevosDatosVacios(ventana); });
        nuevo->setEnabled(true);
    }
}

void NuevosDatosVacios(TMainForm& ventana)
{
    ventana.CerrarMarcos();
    InicializarDatos();
    InicializarSolucion(1);
    HayDatos = true;
    HaySolucion = false;
    DatosModificados = false;
    ClavesPendientes = true;
    ventana.MostrarMarcoDatos(0);
}
