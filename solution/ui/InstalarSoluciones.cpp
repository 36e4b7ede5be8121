#include "solution/ui/InstalarSoluciones.h"

#include "solution/ui/ComandosSoluc.h"
#include "solution/ui/TMarcoSoluc.h"

#include "core/ui/TMainForm.h"

void InstalarSoluciones(TMainForm& ventana, TDataMod& dm, Interlocutor& usuario,
                        PaneInfoSesion& infoSesion)
{
    ventana.FijarCreadorMarcoSoluc(
        [&ventana, &dm, &usuario, &infoSesion](QWidget* padre) -> QWidget* {
            return new TMarcoSoluc(ventana, dm, usuario, infoSesion, padre);
        });
    ventana.FijarConfigurarCelda([&ventana] {
        if (auto* marco = qobject_cast<TMarcoSoluc*>(ventana.MarcoSoluc()))
            marco->ConfigurarCeldaSoluc();
    });
    ventana.FijarComandosSoluc([&ventana](const QString& nombre) {
        auto* marco = qobject_cast<TMarcoSoluc*>(ventana.MarcoSoluc());
        if (!marco)
            return;
        if (nombre == QLatin1String("PageControlChange"))
            marco->PageControlChange();
        else
            marco->Comandos().Ejecutar(nombre);
    });
}
