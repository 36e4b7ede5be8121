#include "editing/ui/InstalarMarcoDatos.h"

#include "editing/ServiciosEdicion.h"
#include "editing/ServiciosMarcoDatos.h"
#include "editing/ui/TMarcoDatos.h"

#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/Traduccion.h"
#include "core/ui/TMainForm.h"
#include "core/ui/TextoQt.h"

#include <QAction>
#include <QFileDialog>

void InstalarMarcoDatos(TMainForm& ventana, TDataMod& dm, Interlocutor& usuario)
{
    // The main window's Tag says which way the frame's first copy goes;
    // writing the model into the tables needs its keys first.
    ventana.FijarCreadorMarcoDatos([&ventana, &dm, &usuario](QWidget* padre) -> QWidget* {
        ServiciosMarcoDatos servicios = ServiciosMarcoConComprobaciones();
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
    if (auto* abrir = ventana.findChild<QAction*>(QStringLiteral("MAbrirDatos0"))) {
        QObject::connect(abrir, &QAction::triggered, &ventana, [&ventana, &usuario] {
            const QString ruta = QFileDialog::getOpenFileName(
                &ventana, TextoQt(Traducir("SAbrirDatos", "Abrir datos")),
                QString::fromStdString(CarpetaDatos), QStringLiteral("*.DAT *.dat"));
            if (!ruta.isEmpty())
                AbrirDatosEnMarco(ventana, usuario, ruta.toStdString());
        });
        abrir->setEnabled(true);
    }
}

int AbrirDatosEnMarco(TMainForm& ventana, Interlocutor& usuario, const std::string& ruta)
{
    // A refused file leaves the model as it was, and with it the frames.
    if (!LeerDatos(usuario, ruta))
        return 0;
    ventana.CerrarMarcos();
    ventana.ActualizarTitulo();
    ventana.MostrarMarcoDatos(0);
    return 1;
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
