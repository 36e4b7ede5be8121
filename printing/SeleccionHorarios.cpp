/*
 * Connects the print-selection dialog to the printing settings. It decides which controls a view
 * offers and the title suffix, converts the layout's aspect flags to booleans and back, and turns
 * the dialog's texts into a SeleccionImpresion. LeerSeleccion consults ControlesDeVista, so
 * options a view lacks stay unset whatever the dialog holds: "only current" on one-row views, and
 * the department outside teacher views.
 */
#include "printing/SeleccionHorarios.h"

#include "solution/CeldaSoluc.h"

#include <charconv>

namespace {

std::string QuitarBlancosFinales(std::string texto)
{
    const auto ultimo = texto.find_last_not_of(' ');
    // An all-blank text becomes empty.
    texto.erase(ultimo == std::string::npos ? 0 : ultimo + 1);
    return texto;
}

} // namespace

ControlesSeleccion ControlesDeVista(int vista)
{
    ControlesSeleccion controles;
    controles.opcionesUnaVista = !VistaUnaFila(vista);
    controles.departamento = vista == VistaProf || vista == VistaProfes;
    return controles;
}

std::string SufijoSeleccion(int vista)
{
    switch (vista) {
    case VistaProf:
        return " de profesores";
    case VistaGrup:
        return " de grupos";
    case VistaAula:
    case VistaAulas:
        return " de horarios de aulas";
    case VistaProfes:
        return " de horarios de profesores";
    case VistaGrupos:
        return " de horarios de grupos";
    default:
        return {};
    }
}

OpcionesAspecto OpcionesDe(const ConfigCelda& config)
{
    OpcionesAspecto o;
    o.lineas = config.Lineas != 0;
    o.borrador = config.Borrador != 0;
    o.color = config.Color != 0;
    o.comentarios = config.Comentarios != 0;
    o.listaProf = config.ListaProf != 0;
    o.unoSolo = config.UnoSolo != 0;
    return o;
}

void EscribirOpciones(ConfigCelda& config, const OpcionesAspecto& o)
{
    config.Lineas = o.lineas;
    config.Borrador = o.borrador;
    config.Color = o.color;
    // Draft excludes colour, so Color is cleared whatever the dialog held.
    if (config.Borrador)
        config.Color = 0;
    config.Comentarios = o.comentarios;
    config.ListaProf = o.listaProf;
    config.UnoSolo = o.unoSolo;
}

// The trimmed text, after an optional plus, must be wholly a decimal integer: " 12 " gives 12,
// while "12a" or all blanks give 0, which the range filter treats as unset.
int NumeroSeleccion(std::string_view texto)
{
    const auto primero = texto.find_first_not_of(' ');
    if (primero == std::string_view::npos)
        return 0;
    texto.remove_prefix(primero);
    texto = texto.substr(0, texto.find_last_not_of(' ') + 1);
    if (!texto.empty() && texto.front() == '+')
        texto.remove_prefix(1);
    int numero = 0;
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), numero);
    if (error != std::errc() || fin != texto.data() + texto.size() || texto.empty())
        return 0;
    return numero;
}

SeleccionImpresion LeerSeleccion(const EntradaSeleccion& entrada, int vista)
{
    const ControlesSeleccion controles = ControlesDeVista(vista);
    SeleccionImpresion s;
    s.orientacion = entrada.horizontal ? Orientacion::Horizontal : Orientacion::Vertical;
    s.papel = entrada.a3 ? Papel::A3 : Papel::A4;
    s.soloActual = controles.opcionesUnaVista && entrada.soloActual;
    s.desde = NumeroSeleccion(entrada.desde);
    s.hasta = NumeroSeleccion(entrada.hasta);
    std::string lista = QuitarBlancosFinales(entrada.lista);
    // The list is cut to MaxListaSeleccion and then framed in commas, so each abbreviation can be
    // found as ",ABBR,".
    if (!lista.empty())
        s.lista = "," + lista.substr(0, MaxListaSeleccion) + ",";
    if (controles.departamento)
        s.departamento = QuitarBlancosFinales(entrada.departamento).substr(0, MaxDepartSeleccion);
    return s;
}
