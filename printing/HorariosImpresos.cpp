/*
 * Builds the report of many timetables, one row each, for teachers, groups or rooms, with one
 * column per shown hour of each day. MedirHorarios sizes the names column and the cells and has
 * MedirColumnas split the day-hour columns into column pages. ConstruirInformeHorarios makes one
 * page header per column page. For each column page it adds an opening band, then one detail band
 * per selected row, whose cells are written through a Relleno. With half hours, a cell holding the
 * same session in both halves is one frame.
 */
#include "printing/HorariosImpresos.h"

#include "printing/MedidorTexto.h"
#include "printing/RellenoCelda.h"

#include "solution/CeldaSoluc.h"

#include "core/Cadena.h"
#include "core/Modelo.h"
#include "core/Programa.h"
#include "core/Texto.h"
#include "core/TextosLibres.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace {

inline constexpr int MaxLineasMitad = 10;

// Both teacher view constants count as teachers.
bool VistaDeProfesores(int vista)
{
    return vista == VistaProfes || vista == VistaProf;
}

// The name a row shows: a teacher's NOMBRE, a group's or room's ABREV.
std::string_view NombreFila(int vista, const RegEntidad& entidad)
{
    return VistaDeProfesores(vista) ? TextoDe(entidad.NOMBRE) : TextoDe(entidad.ABREV);
}

std::string_view SinBlancosDcha(std::string_view texto)
{
    while (!texto.empty() && texto.back() == ' ')
        texto.remove_suffix(1);
    return texto;
}

// Rows outside the hours table give an empty label.
std::string TextoFilaHoras(int fila)
{
    return fila >= 0 && fila < NumFilasHoras ? std::string(TextoDe(TablaHoras[fila].Texto))
                                             : std::string();
}

} // namespace

GeometriaHorarios MedirHorarios(ConfigCelda& config, int vista, const Informe& informe,
                                MedidorTexto& medidor)
{
    GeometriaHorarios g;
    const int numHoras = std::clamp(NumHoras, 0, MaxHoras);
    const int numDias = std::clamp(NumDias, 0, MaxDias);
    const Fuente& fuente = config.FuenteTextos;
    g.altoTexto = medidor.Alto(fuente) + 2;
    g.lineas = std::clamp(static_cast<int>(config.NumLineas), 1, MaxLineasMitad);
    const int alto = std::max(0, static_cast<int>(config.Alto));
    g.altoFila = alto * g.lineas * (1 + (UsarMediasHoras ? 1 : 0)) + 4;
    g.anchoColumna = config.Ancho + 4 > 0 ? config.Ancho + 4 : 100;

    const RegEntidad* vector = VectorDeVista(vista);
    const int cuenta = CuentaDeVector(vector);
    double mayor = 10;
    // The names column fits the widest name, with a leading space, among entries whose Id is not
    // Ninguno, at least 10, plus 10.
    for (int e = 0; e < cuenta; ++e)
        if (vector[e].Id != Ninguno)
            mayor = std::max(mayor, medidor.Ancho(fuente, " " + std::string(NombreFila(
                                                                     vista, vector[e]))));
    g.anchoNombre = 10 + mayor;

    // Clamped and written back before the columns are split, so no column names an hour past
    // NumHoras.
    if (config.HastaHora > numHoras)
        config.HastaHora = numHoras;
    g.columnas = MedirColumnas(informe.AnchoColumna(), g.anchoNombre, g.anchoColumna, numDias,
                               config.DesdeHora, config.HastaHora);
    // Room for the two title lines and the page label, plus 60.
    g.altoCabecera = 2 * g.altoTexto + 60;
    // One row of cells plus 3, truncated.
    g.altoDetalle = std::trunc(g.altoFila + 3);
    return g;
}

Informe ConstruirInformeHorarios(const PeticionHorarios& peticion, MedidorTexto& medidor)
{
    Informe informe;
    informe.papel = peticion.seleccion.papel;
    informe.orientacion = peticion.seleccion.orientacion;
    // Only the one-row views are built; any other view gives an empty report.
    if (!peticion.config || !VistaUnaFila(peticion.vista))
        return informe;
    ConfigCelda& config = *peticion.config;
    const int vista = peticion.vista;
    RegEntidad* vector = VectorDeVista(vista);
    const int cuenta = CuentaDeVector(vector);
    int fuentesCampo[SlotsCelda];
    const int arial8 = FuentesDeHorario(config, informe, fuentesCampo);
    const Fuente textos = informe.fuentes[0];

    const GeometriaHorarios g = MedirHorarios(config, vista, informe, medidor);
    const std::string_view palabra = vista == VistaGrupos  ? TextoDe(TxtGrupo)
                                     : vista == VistaAulas ? TextoDe(TxtAula)
                                                           : TextoDe(TxtProfesor);
    informe.titulo = std::string(TextoDe(TxtHorario)) + " x " + std::string(palabra);
    informe.tablaEnBandas = true;

    const double anchoBanda = informe.AnchoColumna();
    const double h = g.altoTexto;
    const double cw = g.anchoColumna;
    const double rh = g.altoFila;
    const std::int32_t fondo = config.Borrador ? 0xFFFFFF : ColorPlata;
    const EstiloPluma pluma = !config.Lineas    ? EstiloPluma::Ninguna
                              : config.Borrador ? EstiloPluma::Punteada
                                                : EstiloPluma::Solida;
    // The table the exports read: the names' column, then one per column of
    // hours on the page (-1: a title outside the table).
    const auto texto = [&](Banda& banda, double izq, double arr, double ancho, double alto,
                           std::string_view valor, bool opaco, int columna) {
        Elemento e = Etiqueta(izq, arr, ancho, alto, valor);
        e.columna = columna;
        e.colorTexto = textos.Color;
        e.opaco = opaco;
        e.fondo = fondo;
        e.capa = 2;
        banda.elementos.push_back(std::move(e));
    };
    // Left edge of page column c: with anchoNombre 90 and cw 60, column 2 starts at 212.
    const auto equis = [&](int columna) { return columna * cw + g.anchoNombre + 2; };
    const int numDias = std::clamp(NumDias, 0, MaxDias);

    // One header per column page: the titles, then the headings of its
    // columns, each day's heading as wide as the day's columns on the page.
    for (int pagina = 0; pagina < g.columnas.paginas; ++pagina) {
        Banda& cabecera = informe.cabeceras.emplace_back();
        cabecera.alto = g.altoCabecera;
        Elemento numero = Etiqueta(264, 0, 100, 16, "P.: ");
        numero.tipo = TipoElemento::DatoSistema;
        numero.dato = DatoImpreso::NumeroPagina;
        cabecera.elementos.push_back(numero);
        cabecera.elementos.push_back(Etiqueta(1, 1, 200, 16, "Selvario O5", arial8));
        texto(cabecera, 0, 18, anchoBanda, h, informe.titulo, false, -1);
        texto(cabecera, 0, 37, anchoBanda, h, NombreCentro, false, -1);
        const std::vector<ColumnaHorario> columnas = ColumnasDePagina(g.columnas, pagina, numDias);
        // The widest column page, plus the names column, sets the table width.
        informe.columnasTabla =
            std::max(informe.columnasTabla, static_cast<int>(columnas.size()) + 1);
        for (std::size_t c = 0; c < columnas.size(); ++c) {
            const ColumnaHorario& col = columnas[c];
            const double x = equis(static_cast<int>(c));
            const int columna = static_cast<int>(c) + 1;
            if (col.cabezaDia) {
                // A day's heading starts at its first column on the page and spans as many columns
                // as the day has there.
                texto(cabecera, x, g.altoCabecera - 2 * h - 4, col.columnasDia * cw - 4, h - 2,
                      " " + std::string(TextoDe(NombresDias[col.dia])), true, columna);
                cabecera.elementos.back().repetido = col.hora >= g.columnas.desde;
            }
            // Each hour column shows the hours table's row 2*hora, as in the single timetables.
            texto(cabecera, x, g.altoCabecera - h - 2, cw - 4, h - 2,
                  " " + TextoFilaHoras(2 * col.hora), true, columna);
        }
    }

    Relleno relleno(vista, config, fuentesCampo, g.lineas, cw, true);
    const bool medias = UsarMediasHoras != 0;
    SeleccionImpresion seleccion = peticion.seleccion;
    seleccion.soloActual = false; // the one-row views have no current timetable to keep
    for (int pagina = 0; pagina < g.columnas.paginas; ++pagina) {
        // Starts the column page with its header even when no row follows.
        Banda& inicio = informe.detalles.emplace_back();
        // Every column page after the first starts a new page and uses its own header.
        inicio.paginaNueva = pagina > 0;
        inicio.cabecera = pagina;
        const std::vector<ColumnaHorario> columnas = ColumnasDePagina(g.columnas, pagina, numDias);
        // numero restarts on each page, so a range selects the same rows on every column page.
        int numero = 0;
        for (int e : peticion.filas) {
            ++numero;
            // Rows with a bad index or an empty entry still take a running number.
            if (e < 0 || e >= cuenta || vector[e].Id == Ninguno)
                continue;
            const RegEntidad& entidad = vector[e];
            if (!HorarioSeleccionado(seleccion, vista, SinBlancosDcha(TextoDe(entidad.ABREV)), {},
                                     numero, &entidad))
                continue;
            Banda& banda = informe.detalles.emplace_back();
            banda.alto = g.altoDetalle;
            texto(banda, 0, 2, g.anchoNombre - 4, h, " " + std::string(NombreFila(vista, entidad)),
                  true, 0);
            // A cell of more lines than one (a connection's sessions one
            // under the other) gives the CSV more records for the row: each
            // names the row's timetable.
            banda.elementos.back().altoFila = rh;
            relleno.Empezar(banda, e);
            for (std::size_t c = 0; c < columnas.size(); ++c) {
                const ColumnaHorario& col = columnas[c];
                const double x = equis(static_cast<int>(c));
                // c0 is the hour's first half cell; base is the day's first cell.
                const int c0 = 2 * col.hora;
                const int base = col.dia * CeldasDia();
                const int libre0 = BuscarTextoLibre(col.dia, c0, vector, e);
                const int libre1 = medias ? BuscarTextoLibre(col.dia, c0 + 1, vector, e) : -1;
                const std::size_t antes = banda.elementos.size();
                relleno.Contenido(x, 2, col.dia, c0, 0, libre0);
                // With half hours the first frame is half the row, unless both halves merge.
                double altoPrimero = medias ? (rh - 2) * 0.5 : rh - 2;
                if (medias) {
                    // The same session in both halves is one frame over the
                    // hour, written in the first half's lines.
                    const int p0 = relleno.ParteDeCelda(base + c0);
                    const int p1 = relleno.ParteDeCelda(base + c0 + 1);
                    // Both halves hold a part, and it is the same part or CompararCadenas accepts
                    // the two with their sessions' positions.
                    const bool misma =
                        p0 >= 0 && p1 >= 0
                        && (p0 == p1
                            || CompararCadenas(p0, p1, PtrSesion(p0)->Posicion,
                                               PtrSesion(p1)->Posicion));
                    // A free text in the second half keeps the halves apart.
                    if (misma && libre1 < 0) {
                        altoPrimero = rh - 2;
                    } else {
                        // The second-half frame: with rh 52 the first half is at 2, 25 high, and
                        // the second at 26, 25 high.
                        banda.elementos.push_back(Rectangulo(std::trunc(x),
                                                             2 + (rh - 4) * 0.5, cw - 4,
                                                             (rh - 2) * 0.5, pluma, 0xFFFFFF,
                                                             EstiloBrocha::Solida));
                        relleno.Contenido(x, 2, col.dia, c0 + 1, 1, libre1);
                    }
                }
                banda.elementos.push_back(Rectangulo(std::trunc(x), 2, cw - 4, altoPrimero,
                                                     pluma, 0xFFFFFF, EstiloBrocha::Solida));
                // Contents and frames of this cell all take page column c+1; column 0 is the
                // names.
                for (std::size_t k = antes; k < banda.elementos.size(); ++k)
                    banda.elementos[k].columna = static_cast<int>(c) + 1;
            }
        }
    }
    return informe;
}
