/*
 * Wires the timetable clipboard copy to the main window. InstalarPortapapeles registers a command
 * that, when the window's solution frame casts to TMarcoSoluc and PuertaHorario holds, runs
 * CopiarPortapapeles with the dialog from PedirSeleccionPortapapeles. CopiarPortapapeles checks
 * the view, fills a PeticionPortapapeles with the view's cell layout record and the options asked
 * for, adds the frame's current entity, and hands the request to TextoPortapapeles.
 */
#include "printing/ui/CopiarPortapapeles.h"

#include "printing/ui/TFormSelecClip.h"
#include "printing/ui/TFormSelecImprimir.h"

#include "printing/Portapapeles.h"
#include "printing/SeleccionHorarios.h"

#include "solution/ui/TMarcoSoluc.h"

#include "solution/CeldaSoluc.h"

#include "core/ui/AnfitrionSubsistemas.h"
#include "core/ui/RegistroComandos.h"
#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"

#include <QApplication>
#include <QClipboard>

PedirPortapapeles PedirSeleccionPortapapeles(TDataMod& dm)
{
    // The lambda holds dm by reference, so dm must outlive every copy of the returned function.
    return [&dm](OpcionesPortapapeles& opciones, int vista, QWidget* padre) {
        const bool conDepart = ControlesDeVista(vista).departamento;
        // The departments are read only when the view offers the department control; other views
        // get an empty list.
        TFormSelecClip dialogo(vista, conDepart ? Departamentos(dm) : std::vector<std::string>(),
                               padre);
        TraducirFormulario(&dialogo);
        // A view outside the six adds an empty suffix, leaving the caption as it was.
        dialogo.setWindowTitle(dialogo.windowTitle() + TextoQt(SufijoSeleccion(vista)));
        if (dialogo.exec() != QDialog::Accepted)
            return false;
        opciones = dialogo.Opciones();
        return true;
    };
}

void CopiarPortapapeles(TMarcoSoluc& marco, const PedirPortapapeles& pedir, QWidget* padre)
{
    const int vista = marco.Vista();
    // The button shows only on the timetable pages; the view names the copy.
    if (vista < VistaProf || vista > VistaAulas)
        return;
    PeticionPortapapeles peticion;
    peticion.vista = vista;
    // The request points into the global ConfigCeldas table instead of holding a copy of the
    // record.
    peticion.config = &ConfigCeldas[ConfigDeVista(vista)];
    // An empty pedir counts as a cancel: nothing is asked and the clipboard is left untouched.
    if (!pedir || !pedir(peticion.opciones, vista, padre))
        return;
    peticion.actual = marco.EntidadActual();
    QClipboard* portapapeles = QApplication::clipboard();
    // The clipboard is emptied before the text is built, so when TextoPortapapeles yields nothing
    // it ends empty rather than keeping an older copy.
    portapapeles->clear();
    if (const std::optional<std::string> texto = TextoPortapapeles(peticion))
        portapapeles->setText(TextoQt(*texto));
}

void InstalarPortapapeles(AnfitrionSubsistemas& ventana, TDataMod& dm)
{
    ventana.Comandos().Registrar(
        IdComando::CopiaPortapapeles, [&ventana, pedir = PedirSeleccionPortapapeles(dm)] {
            if (auto* marco = qobject_cast<TMarcoSoluc*>(ventana.MarcoSoluc());
                marco && ventana.PuertaHorario())
                CopiarPortapapeles(*marco, pedir, ventana.ComoPadre());
        });
}
