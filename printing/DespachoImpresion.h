#pragma once

// Which report the print command prints: it reads which window is in front
// and which page of it is shown, and names the report that belongs there.

#include <string>

// What the print command sees of the main window. Pages are named by the
// object names of their tab pages ("TabProfes", "TabFijas", ...).
struct EstadoImpresion
{
    bool incidenciasActiva = false; // the incidents window exists and is active
    bool panelDatos = false;        // the data frame's tool panel is visible
    bool panelSoluc = false;        // the solution window's tool panel is visible
    bool erroresConFoco = false;    // the data frame's error grid has the focus
    std::string paginaDatos;        // the data frame's active page
    std::string paginaSoluc;        // the solution window's active page
    std::string paginaOtros;        // the active page under "Otros informes"
};

enum class InformeElegido {
    Nada,
    ListaIncidencias,    // TFormListas: the incidents list
    ListaErrores,        // TFormListas: the error list
    Conexiones,          // TFormConexPrint
    ListaDatos,          // TFormListas: the page's data list
    PreguntarEstructura, // ask SIncluirListAsig: Yes TFormEstructPr, No TFormListas
    ListasB,             // TFormListasb
    ListasC,             // TFormListasc
    ListasD,             // TFormListasd
    HorarioIndividual,   // ImprimirHorarioIndividual
    Horarios,            // ImprimirHorarios
};

// The first rule that applies, in the order the print command keeps.
InformeElegido ElegirInforme(const EstadoImpresion& estado);
