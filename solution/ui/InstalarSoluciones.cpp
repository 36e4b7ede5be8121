#include "solution/ui/InstalarSoluciones.h"

#include "solution/ui/TFormEditarSesion1.h"
#include "solution/ui/TMarcoSoluc.h"

#include "core/ui/TMainForm.h"

void InstalarSoluciones(TMainForm& ventana, TDataMod& dm, Interlocutor& usuario)
{
    ventana.FijarCreadorMarcoSoluc([&ventana, &dm, &usuario](QWidget* padre) -> QWidget* {
        return new TMarcoSoluc(ventana, dm, usuario, padre);
    });
    ventana.FijarEditarSesion([&ventana, &dm, &usuario] {
        if (auto* marco = qobject_cast<TMarcoSoluc*>(ventana.MarcoSoluc()))
            EditarSesionMarco(*marco, dm, usuario);
    });
    ventana.FijarConfigurarCelda([&ventana] {
        if (auto* marco = qobject_cast<TMarcoSoluc*>(ventana.MarcoSoluc()))
            marco->ConfigurarCeldaSoluc();
    });
}
