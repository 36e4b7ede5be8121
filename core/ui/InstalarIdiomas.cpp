/*
 * Registers two commands in the main window's command registry, each running a modal editor and
 * then calling AplicarFuentes. The lambdas hold ventana and usuario by reference, so both must
 * outlive the registry. The language editor gets RetraducirVentanas as its callback, which
 * translates the main window, the data frame and, when a solution exists, the solution window.
 */
#include "core/ui/InstalarIdiomas.h"

#include "core/ui/AnfitrionSubsistemas.h"
#include "core/ui/InterfazMarcoDatos.h"
#include "core/ui/InterfazMarcoSoluc.h"
#include "core/ui/RegistroComandos.h"
#include "core/ui/TFormCambioIdioma.h"
#include "core/ui/TFormCambioIdioma2.h"
#include "core/ui/TraducirFormulario.h"

#include "core/Modelo.h"

#include <QScreen>

void InstalarIdiomas(AnfitrionSubsistemas& ventana, Interlocutor& usuario)
{
    RegistroComandos& comandos = ventana.Comandos();
    comandos.Registrar(IdComando::CambioIdioma, [&ventana, &usuario] {
        TFormCambioIdioma2 editor(
            usuario, [&ventana] { RetraducirVentanas(ventana); }, ventana.ComoPadre());
        // Without a window manager maximising does nothing: the editor
        // takes the screen's free area itself first.
        if (const QScreen* pantalla = ventana.ComoPadre()->screen())
            editor.setGeometry(pantalla->availableGeometry());
        // The maximised flag is set after the geometry, so a window manager that honours it
        // maximises the editor as well.
        editor.setWindowState(editor.windowState() | Qt::WindowMaximized);
        editor.exec();
        // Runs after the editor closes, however it was closed.
        ventana.AplicarFuentes();
    });
    comandos.Registrar(IdComando::CambioTextos, [&ventana, &usuario] {
        TFormCambioIdioma editor(usuario, ventana.ComoPadre());
        editor.exec();
        ventana.AplicarFuentes();
    });
}

void RetraducirVentanas(AnfitrionSubsistemas& ventana)
{
    ventana.FormActivate();
    if (QWidget* datos = ventana.MarcoDatos()) {
        TraducirFormulario(datos);
        // A frame that does not implement InterfazMarcoDatos gets only the generic form
        // translation.
        if (auto* marco = dynamic_cast<InterfazMarcoDatos*>(datos))
            marco->TraducirMarcoDatos();
    }
    // The solution window is translated only while HaySolucion is set.
    if (QWidget* soluc = ventana.MarcoSoluc(); soluc && HaySolucion) {
        TraducirFormulario(soluc);
        if (auto* marco = dynamic_cast<InterfazMarcoSoluc*>(soluc))
            marco->TraducirInformesSoluc();
    }
}
