#include "printing/CuadroPGA.h"

#include "printing/MedidorTexto.h"

#include "editing/TablaPGA.h"

#include "core/Traduccion.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

std::string TituloCuadroPGA(char filas, char columnas)
{
    struct Titulo
    {
        char filas, columnas;
        const char* clave;
        const char* defecto;
    };
    static constexpr Titulo titulos[] = {
        {'P', 'G', "SAsigProfGrup", "Cuadro de asignaturas por profesor y grupo"},
        {'P', 'A', "SGrupProfAsig", "Cuadro de grupos por profesor y asignatura"},
        {'G', 'P', "SAsigGrupProf", "Cuadro de asignaturas por grupo y profesor"},
        {'G', 'A', "SProfGrupAsig", "Cuadro de profesores por grupo y asignatura"},
        {'A', 'P', "SGrupAsigProf", "Cuadro de grupos por asignatura y profesor"},
        {'A', 'G', "SProfAsigGrup", "Cuadro de profesores por asignatura y grupo"},
    };
    for (const Titulo& t : titulos)
        if (t.filas == filas && t.columnas == columnas)
            return Traducir(t.clave, t.defecto);
    return {};
}

Informe ConstruirCuadroPGA(const PeticionListado& peticion, const TablaPGA& tabla,
                           MedidorTexto& medidor)
{
    Informe informe = InformeListado(peticion, TituloCuadroPGA(tabla.Filas(), tabla.Columnas()));
    const double h = medidor.Alto(peticion.fuente);
    const double w = medidor.Ancho(peticion.fuente, "O");
    const double arrTitulos = CabeceraConTitulos(informe, peticion.nombreCentro, medidor);
    const double anchoBanda = informe.AnchoColumna();

    const double columna = std::max(1.0, std::floor(4 * w));
    const double primera = std::floor(5 * w);
    const int filas = tabla.NumFilas();
    const int columnas = tabla.NumColumnas();
    // How many columns a page holds (at least one, cut at the edge when even
    // that one does not fit), and so how many runs of pages the table takes.
    const int porPagina =
        std::max(1, static_cast<int>(std::floor((anchoBanda - primera) / columna)));
    const int tramos = std::max(1, (columnas + porPagina - 1) / porPagina);
    const double altoFila = std::max(20.0, h + 4);
    // Every line of a cell is printed, one under the other in slot order,
    // whichever of them the screen shows: a row is as tall as its fullest
    // cell.
    const double paso = h + 2;
    const auto textosCelda = [&tabla](int f, int c) {
        std::vector<std::string> textos;
        for (const int linea : tabla.LineasDeCelda(f, c))
            textos.push_back(tabla.TextoLinea(linea));
        return textos;
    };
    // Each text stops short of the next column: abbreviations wider than
    // four characters are cut rather than run into their neighbours.
    // The row's title is the table's first column, a page's columns follow.
    const auto celda = [&](double izq, double siguiente, const std::string& texto, int enTabla) {
        Elemento e = Etiqueta(izq, 2, AnchoEnFila(izq, columna, siguiente, anchoBanda), h, texto);
        e.columna = enTabla;
        return e;
    };
    informe.columnasTabla = 1 + std::min(columnas, porPagina);
    // Its CSV puts the runs of pages back side by side: one row per row of
    // the table, under one row of column titles.
    informe.tablaEnBandas = true;

    for (int tramo = 0; tramo < tramos; ++tramo) {
        const int desde = tramo * porPagina;
        const int hasta = std::min(columnas, desde + porPagina);
        Banda cabecera = informe.cabecera;
        for (int c = desde; c < hasta; ++c) {
            const double izq = primera + (c - desde) * columna;
            Elemento titulo = celda(izq, izq + columna, tabla.TituloColumna(c + 1), c - desde + 1);
            titulo.arr = arrTitulos;
            cabecera.elementos.push_back(titulo);
        }
        if (tramos > 1)
            informe.cabeceras.push_back(std::move(cabecera));
        else
            informe.cabecera = std::move(cabecera);

        // An empty table still prints its headings: one empty row.
        for (int f = 0; f < std::max(filas, 1); ++f) {
            Banda banda;
            banda.alto = filas > 0 ? altoFila : 0;
            if (tramos > 1 && f == 0) {
                banda.paginaNueva = true;
                banda.cabecera = tramo;
            }
            if (f < filas) {
                // The row's height counts every column, so that its bands on
                // the column pages match.
                std::size_t lineas = 1;
                for (int c = 0; c < columnas; ++c)
                    lineas = std::max(lineas, textosCelda(f + 1, c + 1).size());
                banda.alto = altoFila + static_cast<double>(lineas - 1) * paso;
                Elemento titulo = celda(0, primera, tabla.TituloFila(f + 1), 0);
                // The CSV names each line of the row by its heading.
                titulo.altoFila = banda.alto;
                banda.elementos.push_back(titulo);
                for (int c = desde; c < hasta; ++c) {
                    const double izq = primera + (c - desde) * columna;
                    const std::vector<std::string> textos = textosCelda(f + 1, c + 1);
                    for (std::size_t k = 0; k < textos.size(); ++k) {
                        Elemento e = celda(izq, izq + columna, textos[k], c - desde + 1);
                        e.arr += static_cast<double>(k) * paso;
                        banda.elementos.push_back(std::move(e));
                    }
                }
            }
            informe.detalles.push_back(std::move(banda));
        }
    }
    return informe;
}
