/*
 * Picks the report the print command prints by testing the window state in a fixed order. The
 * incidents window comes first, then the data frame's panel, then the solution window's panel.
 * Each panel's active page is mapped to a report by its own helper. Nothing that matches gives
 * Nada.
 */
#include "printing/DespachoImpresion.h"

#include <initializer_list>
#include <string_view>

namespace {

// Exact, case-sensitive comparison against each name. An empty list never matches.
bool Es(const std::string& pagina, std::initializer_list<std::string_view> nombres)
{
    for (std::string_view nombre : nombres)
        if (pagina == nombre)
            return true;
    return false;
}

InformeElegido PorPaginaDatos(const std::string& pagina)
{
    if (pagina == "TabConex")
        return InformeElegido::Conexiones;
    if (Es(pagina, {"TabNomAsg", "TabAsig", "TabAsigProf"}))
        return InformeElegido::ListaDatos;
    if (Es(pagina, {"TabProfes", "TabGrupos", "TabAulas"}))
        return InformeElegido::PreguntarEstructura;
    if (pagina == "TabResPref")
        return InformeElegido::ListasB;
    if (pagina == "TabPGA")
        return InformeElegido::ListasC;
    return InformeElegido::Nada;
}

// `otros` is consulted only when the solution page is none of the individual, multiple or
// placed/unplaced pages.
InformeElegido PorPaginaSoluc(const std::string& pagina, const std::string& otros)
{
    if (Es(pagina, {"TabProfe", "TabGrupo", "TabAula"}))
        return InformeElegido::HorarioIndividual;
    if (Es(pagina, {"TabProfes", "TabGrupos", "TabAulas"}))
        return InformeElegido::Horarios;
    if (Es(pagina, {"TabSinColocar", "TabColocadas"}))
        return InformeElegido::ListasD;
    // Any other page (the comments, "Otros informes"): the page last chosen
    // under "Otros informes" decides.
    if (Es(otros,
           {"TabFijas", "TabMarcadas", "TabLibres", "TabNoProhib", "TabNoPrefer", "TabNoAlter"}))
        return InformeElegido::ListasD;
    if (Es(otros, {"TabInfHorProf", "TabProfDisp"}))
        return InformeElegido::ListasB;
    return InformeElegido::Nada;
}

} // namespace

InformeElegido ElegirInforme(const EstadoImpresion& estado)
{
    // Wins even when a panel is visible.
    if (estado.incidenciasActiva)
        return InformeElegido::ListaIncidencias;
    if (estado.panelDatos) {
        if (estado.erroresConFoco)
            return InformeElegido::ListaErrores;
        return PorPaginaDatos(estado.paginaDatos);
    }
    // When both panels are visible, the data panel has already decided.
    if (estado.panelSoluc)
        return PorPaginaSoluc(estado.paginaSoluc, estado.paginaOtros);
    return InformeElegido::Nada;
}
