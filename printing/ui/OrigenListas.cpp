/*
 * Finds, in the main window's data and solution frames, the grids and tables the list reports
 * print from; each lookup answers null when its frame or page is missing. The solution-window
 * lookups refill their tables from the sessions before answering, so what they hand back reflects
 * the sessions as they are at that moment.
 */
#include "printing/ui/OrigenListas.h"

#include "solution/ui/PaginasInformes.h"
#include "solution/ui/RejillaInforme.h"
#include "solution/ui/TMarcoSoluc.h"

#include "editing/ui/PaginaPGA.h"
#include "editing/ui/PaginaResPref.h"
#include "editing/ui/TMarcoDatos.h"

#include "core/ui/VentanaPrincipal.h"

const TablaPGA* CuadroPGADe(VentanaPrincipal& ventana)
{
    auto* datos = dynamic_cast<TMarcoDatos*>(ventana.MarcoDatos());
    return datos && datos->PGA() ? &datos->PGA()->Tabla() : nullptr;
}

QTableWidget* RejillaResPrefDe(VentanaPrincipal& ventana)
{
    auto* datos = dynamic_cast<TMarcoDatos*>(ventana.MarcoDatos());
    return datos && datos->ResPref() ? datos->ResPref()->SGResPref() : nullptr;
}

Cursor* TablaInformeActualDe(VentanaPrincipal& ventana, std::string& nombre)
{
    auto* marco = qobject_cast<TMarcoSoluc*>(ventana.MarcoSoluc());
    if (!marco)
        return nullptr;
    nombre = marco->InformeActual();
    // The refill runs before the name is checked, and a name that maps to Informe::Ninguno yields
    // null.
    marco->Informes().RellenarInforme(nombre);
    const Informe informe = InformeDeNombre(nombre);
    RejillaInforme* rejilla =
        informe == Informe::Ninguno ? nullptr : marco->Informes().Rejilla(informe);
    return rejilla ? &rejilla->Tabla() : nullptr;
}

QTableWidget* RejillaProfesDe(VentanaPrincipal& ventana, bool profDisp)
{
    auto* marco = qobject_cast<TMarcoSoluc*>(ventana.MarcoSoluc());
    if (!marco)
        return nullptr;
    marco->Informes().RellenarProfes(profDisp);
    // The refill comes first, so the grid handed back is the one just filled.
    return profDisp ? marco->Informes().SGProfDisp() : marco->Informes().SGInfHorProf();
}
