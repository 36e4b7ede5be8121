#include "solution/ui/InstalarSoluciones.h"

#include "solution/ui/ComandosSoluc.h"
#include "solution/ui/RejillaSoluc.h"
#include "solution/ui/TMarcoSoluc.h"

#include "editing/ServiciosEdicion.h"
#include "engine/Regenerar.h"

#include "core/ui/AnfitrionSubsistemas.h"
#include "core/ui/RegistroComandos.h"

#include "core/ModeloGuardado.h"

void InstalarSoluciones(AnfitrionSubsistemas& ventana, TDataMod& dm, Interlocutor& usuario,
                        PaneInfoSesion& infoSesion)
{
    ventana.FijarCreadorMarcoSoluc(
        [&ventana, &dm, &usuario, &infoSesion](QWidget* padre) -> QWidget* {
            return new TMarcoSoluc(ventana, dm, usuario, infoSesion, padre);
        });
    // The gate into the timetable brings the sessions up to date with the
    // engine's regeneration; every solution window then shows them as they
    // came out.
    RegistroComandos& comandos = ventana.Comandos();
    comandos.Registrar(IdComando::RegenerarHorario, [&ventana, &dm, &usuario, &infoSesion] {
        TrabajoNumerar trabajo; // outside a run: nothing reads it afterwards
        {
            // The last save may already hold these sessions: then there is
            // nothing new to save.
            const ConservarGuardado guardado;
            Regenerar(usuario, trabajo, ServiciosNumerarConComprobaciones(dm));
        }
        RedibujarMarcosSoluc(ventana);
        MostrarResumenHorario(ventana, infoSesion);
    });
    const auto marcoActual = [&ventana] {
        return qobject_cast<TMarcoSoluc*>(ventana.MarcoSoluc());
    };
    comandos.Registrar(IdComando::ConfigurarCelda, [&ventana, marcoActual] {
        if (TMarcoSoluc* marco = marcoActual(); marco && ventana.PuertaHorario())
            marco->ConfigurarCeldaSoluc();
    });
    // Every solution window selects its view again and fills its report page
    // again: after a generation the teachers, groups and rooms may stand at
    // other indexes, and each window finds its own again by its table; after
    // a font change each redraws in the new font. The current one goes last,
    // as the main window's tool panels follow it.
    comandos.Registrar(IdComando::ReseleccionarVista, [&ventana, marcoActual] {
        TMarcoSoluc* actual = marcoActual();
        for (int i = 0; i < VentanaPrincipal::MaxMarcosSoluc; ++i)
            if (auto* marco = qobject_cast<TMarcoSoluc*>(ventana.MarcoSolucDe(i));
                marco && marco != actual)
                marco->AplicarFuente();
        if (actual)
            actual->AplicarFuente();
    });
    // The timetable tool buttons and the "Sesión actual" items of the put
    // and move menus run the current solution window's own commands. Put
    // waits for a solution window to be activated.
    for (IdComando id : ComandosSoluc::Propios())
        comandos.Registrar(
            id,
            [marcoActual, id] {
                if (TMarcoSoluc* marco = marcoActual())
                    marco->Comandos().Ejecutar(id);
            },
            id != IdComando::PonerActual);
}
