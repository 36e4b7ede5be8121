#pragma once

// The selection dialog of the timetable printouts as data: which of its
// controls a view offers, the caption's suffix, the values a printout reads
// from what was typed, and the look options it shares with the view's cell
// layout record.

#include "printing/HorarioImpreso.h"

#include "core/Configuracion.h"

#include <string>
#include <string_view>

// The longest abbreviation list and department the dialog takes.
inline constexpr int MaxListaSeleccion = 97;
inline constexpr int MaxDepartSeleccion = 99;

// Which controls the dialog shows in a view (1 to 6).
struct ControlesSeleccion
{
    // Comments, subject list, only current and one per sheet: single views.
    bool opcionesUnaVista = true;
    bool departamento = false; // teacher views only
};
ControlesSeleccion ControlesDeVista(int vista);

// " de profesores", ... by view; empty for a view that is none of the six.
std::string SufijoSeleccion(int vista);

// The six look options, as the dialog's check boxes show them.
struct OpcionesAspecto
{
    bool lineas = false;
    bool borrador = false;
    bool color = false;
    bool comentarios = false;
    bool listaProf = false;
    bool unoSolo = false;
};
OpcionesAspecto OpcionesDe(const ConfigCelda& config);
// Writes the options back; plain print (Borrador) clears the colour.
void EscribirOpciones(ConfigCelda& config, const OpcionesAspecto& opciones);

// What the dialog holds when closed with OK, as typed.
struct EntradaSeleccion
{
    bool soloActual = false;
    std::string desde, hasta;
    std::string lista;
    std::string departamento;
    bool a3 = false;
    bool horizontal = false;
};

// A running number as typed: a decimal integer, blanks around it allowed;
// anything else (and a number past the int range) reads as 0.
int NumeroSeleccion(std::string_view texto);

// The values a printout takes: the list framed by commas, the department
// kept only in the teacher views, only current only in the single views.
SeleccionImpresion LeerSeleccion(const EntradaSeleccion& entrada, int vista);
