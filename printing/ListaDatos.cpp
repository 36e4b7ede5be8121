/*
 * Builds the plain list of a working table and holds the header and column helpers that the other
 * lists share. ColumnasListado turns a table's fields into columns: each field's label and width
 * come from its list's column set, the fields the list leaves out are dropped, and a title is
 * chosen by field name. ConstruirListado starts from InformeListado, which sets font 0 and the
 * title that CabeceraListado reads. It then asks CabeceraConTitulos for the top of the titles'
 * row, places each title through TituloDeColumna and AnchoEnFila, and adds one band per record of
 * the view.
 */
#include "printing/ListaDatos.h"

#include "printing/DespachoImpresion.h"
#include "printing/MedidorTexto.h"

#include "tables/Archivos.h"
#include "tables/Cursor.h"
#include "tables/ColumnasCampos.h"
#include "tables/TitulosCampos.h"

#include "core/CodigoPagina.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace {

// True for the teachers', groups' and rooms' lists, whose preferences field ColumnasListado forces
// to 30 characters.
bool EsEntidad(ListaTabla lista)
{
    return lista == ListaTabla::Prof || lista == ListaTabla::Grup || lista == ListaTabla::Aula;
}

// The column set a list reads its fields' labels and widths in; the
// incidents have none.
bool ConjuntoDeLista(ListaTabla lista, ConjuntoColumnas& conjunto)
{
    // Incidencias has no entry, so it answers false and the incidents' fields keep their own names
    // and lengths.
    constexpr std::pair<ListaTabla, ConjuntoColumnas> conjuntos[] = {
        {ListaTabla::Errores, ConjuntoColumnas::Errores},
        {ListaTabla::NomAsig, ConjuntoColumnas::NomAsg},
        {ListaTabla::Asig, ConjuntoColumnas::Asig},
        {ListaTabla::Prof, ConjuntoColumnas::Prof},
        {ListaTabla::Grup, ConjuntoColumnas::Grup},
        {ListaTabla::Aula, ConjuntoColumnas::Aula},
        {ListaTabla::AsigProf, ConjuntoColumnas::AsigProf},
    };
    for (const auto& [deLista, deConjunto] : conjuntos)
        if (deLista == lista) {
            conjunto = deConjunto;
            return true;
        }
    return false;
}

// The label and width a field shows with: those its list's column set
// gives it on paper, else the field's name and length.
void Presentacion(ListaTabla lista, const DefCampo& campo, std::string& etiqueta, int& ancho)
{
    etiqueta = campo.nombre;
    ancho = campo.longitud;
    // This starting value only fills the variable: it is read only after ConjuntoDeLista answers
    // true and overwrites it.
    ConjuntoColumnas conjunto = ConjuntoColumnas::Errores;
    if (!ConjuntoDeLista(lista, conjunto))
        return;
    // A field the column set does not know keeps the name and length set above.
    const ColumnaDatos* columna = ColumnaDe(conjunto, campo.nombre);
    if (!columna)
        return;
    // The column set's label is UTF-8 and the list's titles are Windows-1252, hence the
    // conversion. An empty label, or a printed width of 0 or less, leaves the field's own value.
    if (!columna->etiqueta.empty())
        etiqueta = Utf8AAnsi(columna->etiqueta);
    if (columna->anchoImpreso > 0)
        ancho = columna->anchoImpreso;
}

// The display name: the label with its first "~" removed.
std::string SinTilde(std::string texto)
{
    // Only the first tilde goes: "A~B~C" gives "AB~C".
    const std::size_t k = texto.find('~');
    if (k != std::string::npos)
        texto.erase(k, 1);
    return texto;
}

// The titles the lists give by field name; composite titles join their
// translated words without blanks, and are printed with their first word
// over the rest (corte).
std::string TituloPorCampo(std::string_view campo, const std::string& nombreMostrado,
                           std::size_t& corte)
{
    // Lambdas, so that a word is translated only for the titles that use it.
    const auto con = [] { return Traducir("SCon", "Con"); };
    const auto flex = [] { return Traducir("SFlex", "Flex"); };
    const auto dos = [&corte](const std::string& arriba, const std::string& abajo) {
        // corte is the upper part's length: an upper part of 5 characters cuts at 5. When either
        // part is empty, the title prints on one line (0).
        corte = arriba.empty() || abajo.empty() ? 0 : arriba.size();
        return arriba + abajo;
    };
    corte = 0;
    // The lists' own words for two fields; the joined titles.
    if (campo == "NALUM")
        return Traducir("SAlum", "Alum");
    if (campo == "NHORAS")
        return Traducir("SHoras", "Horas");
    if (campo == "SESICON")
        return dos(TituloDeCampo("SESI"), con());
    if (campo == "NCONFLEX")
        return dos(TituloDeCampo("NCON"), flex());
    if (campo == "NIVELCON")
        return dos(TituloDeCampo("NIVEL"), con() + flex());
    // Any other field takes the shared field title when one is keyed for it, else the list's
    // displayed name.
    if (ClaveTituloDe(campo))
        return TituloDeCampo(campo);
    return nombreMostrado;
}

// The report's font, or the largest smaller size of it (down to 6 points)
// in which texto fits ancho pixels; the smallest when none does.
constexpr int MenorTamano = 6;

int FuenteQueCabe(Informe& informe, std::string_view texto, double ancho, MedidorTexto& medidor)
{
    // A copy of font 0, so that lowering Tamano leaves the report's own font unchanged.
    Fuente fuente = informe.fuentes[0];
    // 0 is font 0's index: the text already fits, or the font is at or below 6 points and cannot
    // shrink.
    if (medidor.Ancho(fuente, texto) <= ancho || fuente.Tamano <= MenorTamano)
        return 0;
    // Example: a 10-point font that fits at 8 tries 9, then 8, and stops there. If 9, 8 and 7 all
    // fail, the loop ends at 6 without measuring it, so a text too wide at any size gets the
    // 6-point font and is cut at its box.
    for (--fuente.Tamano; fuente.Tamano > MenorTamano; --fuente.Tamano)
        if (medidor.Ancho(fuente, texto) <= ancho)
            break;
    // Each shrink adds a font to the report; the answer is the index AnadirFuente gives it.
    return informe.AnadirFuente(fuente);
}

// Field names are compared without case. The teachers', groups' and rooms' lists also drop the
// fields whose displayed name is exactly CUAD1 or CUAD2.
bool FueraDeLista(ListaTabla lista, std::string_view campo, std::string_view nombreMostrado)
{
    const auto es = [&](std::initializer_list<std::string_view> nombres) {
        return std::any_of(nombres.begin(), nombres.end(),
                           [&](std::string_view n) { return IgualSinMayusculas(n, campo); });
    };
    switch (lista) {
    case ListaTabla::Incidencias:
        return es({"NASIG"});
    case ListaTabla::NomAsig:
        return es({"COLORFUENT", "COLORFONDO", "ESTILOFOND", "ID"});
    case ListaTabla::Asig:
        return es({"PREF", "ID"});
    case ListaTabla::Prof:
    case ListaTabla::Grup:
    case ListaTabla::Aula:
        return es({"ID"}) || nombreMostrado == "CUAD1" || nombreMostrado == "CUAD2";
    case ListaTabla::Errores:
    case ListaTabla::AsigProf:
        return false;
    }
    return false;
}

// Drops only the leading blanks, since the caller has already removed the trailing ones. A text of
// blanks alone gives an empty string.
std::string Recortar(std::string texto)
{
    const std::size_t k = texto.find_first_not_of(' ');
    return k == std::string::npos ? std::string() : texto.substr(k);
}

} // namespace

double CabeceraListado(Informe& informe, std::string_view programa, std::string_view centro,
                       MedidorTexto& medidor)
{
    // A bold copy of font 0 for the title; its height decides where the school's line goes.
    Fuente negrita = informe.fuentes[0];
    negrita.Negrita = true;
    const int fuenteTitulo = informe.AnadirFuente(negrita);
    const int arial8 = informe.AnadirFuente(Fuente{0, "Arial", 8, false, false});
    const double altoTitulo = medidor.Alto(negrita);
    const double anchoBanda = informe.AnchoColumna();
    Banda& cabecera = informe.cabecera;
    // The program's name at the top left and the date share the first 16 pixels. The date is
    // right-aligned in a 200-pixel box that ends 5 pixels short of the band's right edge.
    cabecera.elementos.push_back(Etiqueta(5, 1, 200, 16, programa, arial8));
    Elemento fecha = Etiqueta(anchoBanda - 205, 1, 200, 16, "", arial8);
    fecha.tipo = TipoElemento::DatoSistema;
    fecha.dato = DatoImpreso::Fecha;
    fecha.alineacion = Alineacion::Derecha;
    cabecera.elementos.push_back(fecha);
    cabecera.elementos.push_back(
        Etiqueta(5, 18, anchoBanda - 10, altoTitulo, informe.titulo, fuenteTitulo));
    // The title starts at 18, under the top row, and the school goes 2 pixels below the title. Its
    // top is answered so that callers can stack more below it.
    const double arrCentro = 18 + altoTitulo + 2;
    cabecera.elementos.push_back(
        Etiqueta(5, arrCentro, anchoBanda - 10, medidor.Alto(informe.fuentes[0]), centro));
    return arrCentro;
}

Informe InformeListado(const PeticionListado& peticion, std::string titulo)
{
    Informe informe;
    informe.papel = peticion.papel;
    informe.orientacion = peticion.orientacion;
    informe.titulo = std::move(titulo);
    informe.fuentes = {peticion.fuente};
    return informe;
}

std::vector<int> RegistrosDeVista(Cursor& tabla)
{
    std::vector<int> registros;
    // Without a table the view has no rows. Rows whose record is negative are skipped, so the
    // result can be shorter than the count.
    const int filas = tabla.Tabla() ? tabla.Cuenta() : 0;
    for (int fila = 0; fila < filas; ++fila) {
        const int registro = tabla.RegistroDeFila(fila);
        if (registro >= 0)
            registros.push_back(registro);
    }
    return registros;
}

double CabeceraConTitulos(Informe& informe, std::string_view centro, MedidorTexto& medidor,
                          int lineasTitulos)
{
    const double h = medidor.Alto(informe.fuentes[0]);
    Banda& cabecera = informe.cabecera;
    // The header's height is the school's top, its line plus 4, then lineasTitulos rows of titles
    // (at least one, also for 0 or less), then 2. Example with h 14 and two rows: top + 14 + 4 +
    // 28 + 2.
    cabecera.alto = CabeceraListado(informe, "Selvario O5", centro, medidor) + h + 4
                    + std::max(1, lineasTitulos) * h + 2;
    Elemento linea;
    linea.tipo = TipoElemento::Forma;
    linea.forma = TipoForma::LineaHorizontal;
    linea.izq = 0;
    // The rule lies on the band's last pixel, under the titles.
    linea.arr = cabecera.alto - 1;
    linea.ancho = informe.AnchoColumna();
    linea.alto = 1;
    cabecera.elementos.push_back(linea);
    // The height less the titles' rows and the 2-pixel margin, which is the school's top + h + 4.
    return cabecera.alto - std::max(1, lineasTitulos) * h - 2;
}

void TituloDeColumna(Informe& informe, double izq, double arr, double ancho,
                     const std::string& arriba, const std::string& abajo, int columna,
                     MedidorTexto& medidor)
{
    const double h = medidor.Alto(informe.fuentes[0]);
    // Each line goes at its own height. An empty line, such as the upper line of a single-line
    // title, adds nothing.
    for (const auto& [texto, y] : {std::pair{&arriba, arr}, std::pair{&abajo, arr + h}}) {
        if (texto->empty())
            continue;
        Elemento titulo =
            Etiqueta(izq, y, ancho, h, *texto, FuenteQueCabe(informe, *texto, ancho, medidor));
        titulo.columna = columna;
        informe.cabecera.elementos.push_back(std::move(titulo));
    }
}

double AnchoEnFila(double izq, double ancho, double siguiente, double anchoBanda)
{
    // A start at or past the band's edge makes the edge no limit, so the text keeps its width.
    // Example with band 500: izq 5, ancho 50, siguiente 55 gives 47; izq 480 with siguiente 530
    // gives 20; izq 510 gives 47 again.
    const double borde = izq >= anchoBanda ? izq + ancho : anchoBanda;
    // max keeps the width at 0 when the next text starts less than 3 pixels to the right.
    return std::max(0.0, std::min({izq + ancho, siguiente - SeparacionColumnas, borde}) - izq);
}

std::string TituloListado(ListaTabla lista)
{
    switch (lista) {
    case ListaTabla::Incidencias:
        return Traducir("SListaInciden", "Lista de incidencias");
    case ListaTabla::Errores:
        return Traducir("SListaErrores", "Errores");
    case ListaTabla::NomAsig:
        return Traducir("SListaNomAsig", "Lista de nombres de asignaturas");
    case ListaTabla::Asig:
        return Traducir("SListaAsig", "Lista de asignaturas");
    case ListaTabla::Prof:
        return Traducir("SListaProf", "Lista de profesores");
    case ListaTabla::Grup:
        return Traducir("SListaGrup", "Lista de grupos");
    case ListaTabla::Aula:
        return Traducir("SListaAulas", "Lista de aulas");
    case ListaTabla::AsigProf:
        return Traducir("SListaAsigProf", "Lista de asignaturas de profesores");
    }
    // Reached only for a value outside the enumerators: it gives an empty title.
    return {};
}

std::vector<ColumnaListado> ColumnasListado(ListaTabla lista, const std::vector<DefCampo>& campos)
{
    std::vector<ColumnaListado> columnas;
    for (const DefCampo& campo : campos) {
        std::string etiqueta;
        int ancho = 0;
        Presentacion(lista, campo, etiqueta, ancho);
        // FueraDeLista and the preferences test use the displayed name without its tilde; the
        // title is picked by the field's own name.
        const std::string mostrado = SinTilde(etiqueta);
        if (FueraDeLista(lista, campo.nombre, mostrado))
            continue;
        if (EsEntidad(lista) && mostrado == "Preferencias")
            ancho = 30;
        std::size_t corte = 0;
        std::string titulo = TituloPorCampo(campo.nombre, mostrado, corte);
        // Widths under 3 characters are raised to 3.
        columnas.push_back({campo.nombre, std::move(titulo), std::max(ancho, 3), corte});
    }
    // The lines table holds its building last among its fields; the list
    // prints it beside the room.
    if (lista == ListaTabla::Asig) {
        const auto columnaDe = [&](std::string_view nombre) {
            return std::find_if(columnas.begin(), columnas.end(), [&](const ColumnaListado& c) {
                return IgualSinMayusculas(c.campo, nombre);
            });
        };
        const auto aula = columnaDe("AULA");
        const auto edificio = columnaDe("EDIFICIO");
        // Rotating from just after AULA through EDIFICIO moves the building next to the room and
        // shifts the columns between them one place right: AULA, X, Y, EDIFICIO becomes AULA,
        // EDIFICIO, X, Y. A building placed before the room stays where it is.
        if (aula != columnas.end() && edificio != columnas.end() && edificio > aula)
            std::rotate(aula + 1, edificio, edificio + 1);
    }
    return columnas;
}

Informe ConstruirListado(const PeticionListado& peticion, Cursor& tabla, MedidorTexto& medidor)
{
    Informe informe = InformeListado(peticion, TituloListado(peticion.lista));
    // Row height and character width come from the request's font, which InformeListado made font
    // 0.
    const double h = medidor.Alto(peticion.fuente);
    const double w = medidor.Ancho(peticion.fuente, "O");
    const double anchoBanda = informe.AnchoColumna();
    const TablaDatos* datos = tabla.Tabla();
    // Without a table there are no columns and no rows, so only the headings print.
    const std::vector<ColumnaListado> columnas =
        datos ? ColumnasListado(peticion.lista, datos->Campos()) : std::vector<ColumnaListado>{};
    // One joined title is enough to give every column two rows of titles.
    const bool dosLineas = std::any_of(columnas.begin(), columnas.end(),
                                       [](const ColumnaListado& c) { return c.corte > 0; });
    const double arrTitulos =
        CabeceraConTitulos(informe, peticion.nombreCentro, medidor, dosLineas ? 2 : 1);

    // The columns, left to right, without gaps; titles and data stop short
    // of the next column. One that passes the band is cut at its edge and
    // the rest are not printed (only exported). A title wider than its
    // column is printed whole: a joined one on two lines, in a smaller font
    // where a line needs it.
    struct Lugar
    {
        int campo;
        bool numero;
        double izq, ancho;
    };
    std::vector<Lugar> lugares;
    // A column is at least as wide as its title's lines in the smallest font.
    Fuente menor = peticion.fuente;
    // Never above 6 points; a font that is already smaller keeps its size.
    menor.Tamano = std::min(menor.Tamano, MenorTamano);
    double x = 5;
    for (const ColumnaListado& c : columnas) {
        const std::string arriba = c.titulo.substr(0, c.corte);
        const std::string abajo = c.titulo.substr(c.corte);
        const double titulo = std::max(medidor.Ancho(menor, arriba), medidor.Ancho(menor, abajo))
                              + SeparacionColumnas;
        // Example: width 3 with an "O" 7 pixels wide gives 21. A title measuring 25 pixels at the
        // small size needs 28, so the column is 28.
        const double columna = std::floor(std::max(c.ancho * w, std::ceil(titulo)));
        // Title and data stop 3 pixels before the next column and are cut at the band's edge.
        const double ancho = AnchoEnFila(x, columna, x + columna, anchoBanda);
        // With one row of titles, corte is 0 and the whole title is the lower line. Passing arr
        // one height higher puts that line on the single titles' row.
        TituloDeColumna(informe, x, dosLineas ? arrTitulos : arrTitulos - h, ancho, arriba, abajo,
                        static_cast<int>(lugares.size()), medidor);
        // The columns come from these same fields, so the index is found; datos is set whenever
        // there are columns.
        const int campo = datos->Campo(c.campo);
        const char tipo = datos->Campos()[campo].tipo;
        // Fields of type N or F count as numbers.
        lugares.push_back({campo, tipo == 'N' || tipo == 'F', x, ancho});
        // x advances by the full column width, not the cut one, so the columns past the edge keep
        // their places for the exports.
        x += columna;
    }
    informe.columnasTabla = static_cast<int>(lugares.size());
    informe.lista = true;

    // One band per row; a font taller than the row takes the room it needs.
    const double altoFila = std::max(20.0, h + 4);
    for (const int registro : RegistrosDeVista(tabla)) {
        Banda banda;
        banda.alto = altoFila;
        for (std::size_t k = 0; k < lugares.size(); ++k) {
            const Lugar& l = lugares[k];
            std::string texto(datos->Valor(registro, l.campo));
            // Trailing blanks of the stored value are removed for every field.
            while (!texto.empty() && texto.back() == ' ')
                texto.pop_back();
            // Numbers are stored right-aligned: printed without their blanks.
            if (l.numero)
                texto = Recortar(std::move(texto));
            Elemento celda = Etiqueta(l.izq, 2, l.ancho, h, texto);
            celda.columna = static_cast<int>(k);
            banda.elementos.push_back(std::move(celda));
        }
        informe.detalles.push_back(std::move(banda));
    }
    // An empty table still prints its page of headings: one empty row.
    if (informe.detalles.empty())
        informe.detalles.push_back(Banda{});
    return informe;
}

bool ListaDeEstado(InformeElegido informe, const EstadoImpresion& estado, ListaTabla& lista)
{
    // The incidents and errors lists follow from the command alone. ListaDatos and
    // PreguntarEstructura depend on the data frame's page.
    if (informe == InformeElegido::ListaIncidencias) {
        lista = ListaTabla::Incidencias;
        return true;
    }
    if (informe == InformeElegido::ListaErrores) {
        lista = ListaTabla::Errores;
        return true;
    }
    if (informe != InformeElegido::ListaDatos && informe != InformeElegido::PreguntarEstructura)
        return false;
    // Any other page answers false, and lista is then left as it was.
    const std::pair<std::string_view, ListaTabla> paginas[] = {
        {"TabNomAsg", ListaTabla::NomAsig}, {"TabAsig", ListaTabla::Asig},
        {"TabProfes", ListaTabla::Prof},    {"TabGrupos", ListaTabla::Grup},
        {"TabAulas", ListaTabla::Aula},     {"TabAsigProf", ListaTabla::AsigProf},
    };
    for (const auto& [pagina, cual] : paginas)
        if (estado.paginaDatos == pagina) {
            lista = cual;
            return true;
        }
    return false;
}
