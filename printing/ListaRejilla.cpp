/*
 * Prints a grid of texts that is already filled on screen. RejillaDeEstado picks which grid the
 * window shows and TituloRejilla names it. ConstruirListaRejilla puts row 0 into the header as the
 * column titles and prints rows 1 to UltimaFilaRejilla as one band each, every column as wide as
 * the grid's pixel width for it.
 */
#include "printing/ListaRejilla.h"

#include "printing/DespachoImpresion.h"
#include "printing/MedidorTexto.h"

#include "core/Traduccion.h"

#include <algorithm>
#include <cmath>

bool RejillaDeEstado(const EstadoImpresion& estado, RejillaListado& rejilla)
{
    // While the data panel is set, the solution panel is not looked at, so any page there but
    // TabResPref answers false.
    if (estado.panelDatos) {
        if (estado.paginaDatos != "TabResPref")
            return false;
        rejilla = RejillaListado::ResPref;
        return true;
    }
    if (!estado.panelSoluc)
        return false;
    // Any other page of the solution window answers false; OmitidasFet is never chosen here.
    if (estado.paginaOtros == "TabProfDisp")
        rejilla = RejillaListado::ProfDisp;
    else if (estado.paginaOtros == "TabInfHorProf")
        rejilla = RejillaListado::InfHorProf;
    else
        return false;
    return true;
}

std::string TituloRejilla(RejillaListado rejilla)
{
    switch (rejilla) {
    case RejillaListado::ResPref:
        return Traducir("SRecPref", "Recuento de preferencias");
    case RejillaListado::ProfDisp:
        return Traducir("SProfesSinClase", "Cuadro de profesores sin clase");
    case RejillaListado::InfHorProf:
        return Traducir("SInfoHorProf", "Informe de horarios de profesores");
    case RejillaListado::OmitidasFet:
        return Traducir("SFetTituloOmitidas", "Lo que no se ha traído del fichero de FET");
    }
    return {};
}

int UltimaFilaRejilla(const TextosRejilla& textos)
{
    // Row 0 holds the titles and is not tested. Trailing rows with an empty first cell are
    // dropped, while empty rows before the last filled one are kept.
    for (int f = static_cast<int>(textos.celdas.size()) - 1; f > 0; --f) {
        const auto& fila = textos.celdas[static_cast<std::size_t>(f)];
        if (!fila.empty() && !fila[0].empty())
            return f;
    }
    return 0;
}

Informe ConstruirListaRejilla(const PeticionListado& peticion, RejillaListado rejilla,
                              const TextosRejilla& textos, MedidorTexto& medidor)
{
    Informe informe = InformeListado(peticion, TituloRejilla(rejilla));
    const double h = medidor.Alto(peticion.fuente);
    const double arrTitulos = CabeceraConTitulos(informe, peticion.nombreCentro, medidor);
    const double anchoBanda = informe.AnchoColumna();

    struct Lugar
    {
        double izq, ancho;
    };
    std::vector<Lugar> lugares;
    const std::vector<std::string> sinTitulos;
    // A grid with no rows prints its columns with empty titles.
    const auto& titulos = textos.celdas.empty() ? sinTitulos : textos.celdas[0];
    double x = 5;
    for (std::size_t c = 0; c < textos.anchos.size(); ++c) {
        // Example: widths {120, 2} place one column at 5, 120 wide, and the next at 125, 3 wide.
        const double w = std::max(3.0, std::floor(static_cast<double>(textos.anchos[c])));
        const double ancho = AnchoEnFila(x, w, x + w, anchoBanda);
        Elemento titulo =
            Etiqueta(x, arrTitulos, ancho, h, c < titulos.size() ? titulos[c] : std::string());
        titulo.columna = static_cast<int>(c);
        informe.cabecera.elementos.push_back(std::move(titulo));
        lugares.push_back({x, ancho});
        x += w;
    }
    informe.columnasTabla = static_cast<int>(lugares.size());
    informe.lista = true;

    const double altoFila = std::max(20.0, h + 4);
    const int ultima = UltimaFilaRejilla(textos);
    for (int f = 1; f <= ultima; ++f) {
        const auto& fila = textos.celdas[static_cast<std::size_t>(f)];
        Banda banda;
        banda.alto = altoFila;
        // Cells past the columns or past a short row's end are ignored. Empty cells add no
        // element, but their band still prints as a blank line.
        for (std::size_t c = 0; c < lugares.size() && c < fila.size(); ++c) {
            if (fila[c].empty())
                continue;
            Elemento celda = Etiqueta(lugares[c].izq, 2, lugares[c].ancho, h, fila[c]);
            celda.columna = static_cast<int>(c);
            banda.elementos.push_back(std::move(celda));
        }
        informe.detalles.push_back(std::move(banda));
    }
    // A grid with nothing below its titles prints the page header alone.
    if (informe.detalles.empty())
        informe.detalles.push_back(Banda{});
    return informe;
}
