#include "printing/ListaDatos.h"

#include "printing/CuadroPGA.h"
#include "printing/DespachoImpresion.h"
#include "printing/Exportar.h"
#include "printing/ListaConexiones.h"
#include "printing/ListaRejilla.h"
#include "printing/ListaSesiones.h"
#include "printing/MedidorTexto.h"

#include "editing/TablaPGA.h"

#include "tables/BaseDatos.h"
#include "tables/CrearTablas.h"
#include "tables/Cursor.h"

#include "core/CodigoPagina.h"

#include "tests/comun/CarpetaTemporal.h"
#include "tests/editing/EscuelaPrueba.h"
#include "tests/printing/LeerCsv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Every character 7 pixels wide; fonts alto pixels high.
class MedidorFijo : public MedidorTexto
{
public:
    double alto = 14;
    double Ancho(const Fuente&, std::string_view texto) override { return 7.0 * texto.size(); }
    double Alto(const Fuente&) override { return alto; }
};

std::vector<std::string> Titulos(ListaTabla lista, std::string_view tabla)
{
    const DefTabla* def = BuscarDefTabla(tabla);
    EXPECT_TRUE(def) << tabla;
    std::vector<std::string> titulos;
    for (const ColumnaListado& c :
         ColumnasListado(lista, def ? def->campos : std::vector<DefCampo>{}))
        titulos.push_back(c.titulo);
    return titulos;
}

int Ancho(ListaTabla lista, std::string_view tabla, std::string_view campo)
{
    for (const ColumnaListado& c : ColumnasListado(lista, BuscarDefTabla(tabla)->campos))
        if (c.campo == campo)
            return c.ancho;
    return -1;
}

TEST(ColumnasListado, CadaListaSusCamposYTitulos)
{
    struct Caso
    {
        ListaTabla lista;
        const char* tabla;
        std::vector<std::string> titulos;
    };
    const Caso casos[] = {
        {ListaTabla::NomAsig, "NomAsg.dbf", {"N\xBA", "Abrev", "Abrev.larga", "Nombre", "Pond."}},
        {ListaTabla::Asig,
         "asig",
         {"N\xBA", "Asig.", "Grupo", "Prof.", "Aula", "Edif", "Alum", "Horas", "Sesiones", "Tipo",
          "Conex", "SesionesCon", "ConexFlex", "NivelConFlex"}},
        {ListaTabla::Prof,
         "prof",
         {"N\xBA", "Nombre", "Abrev", "MaxHDia", "MinHDia", "Departamento", "Preferencias"}},
        {ListaTabla::Grup,
         "grup",
         {"N\xBA", "Abrev", "Turno", "Nivel", "Curso", "Grupo", "MaxAlum", "Preferencias"}},
        {ListaTabla::Aula, "aula", {"N\xBA", "Abrev", "Nombre", "MaxAlum", "Edif", "Preferencias"}},
        {ListaTabla::Incidencias, "inciden.dbf", {"TEXTO"}},
        {ListaTabla::Errores, "errores", {"TEXTO", "TABLA", "LINEA", "ITEM"}},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(Titulos(caso.lista, caso.tabla), caso.titulos) << caso.tabla;
}

TEST(ColumnasListado, AnchosEnCaracteres)
{
    // The preferences print 30 characters wide; a one-character field gets three.
    EXPECT_EQ(Ancho(ListaTabla::Prof, "prof", "PREF"), 30);
    EXPECT_EQ(Ancho(ListaTabla::Aula, "aula", "EDIFICIO"), 3);
    EXPECT_EQ(Ancho(ListaTabla::Asig, "asig", "EDIFICIO"), 3);
    EXPECT_EQ(Ancho(ListaTabla::Prof, "prof", "NOMBRE"), 40);
    EXPECT_EQ(Ancho(ListaTabla::Prof, "prof", "DEPART"), 40);
    EXPECT_EQ(Ancho(ListaTabla::Grup, "grup", "TURNO"), 4);
    EXPECT_EQ(Ancho(ListaTabla::Asig, "asig", "SESI"), 8);
}

// The lists keep their own widths where the grids of the same tables are
// narrower or wider: the subject names, the teachers', groups' and rooms'
// limits, and the fields the lists size by their length.
TEST(ColumnasListado, AnchosPropiosDelPapel)
{
    struct Caso
    {
        ListaTabla lista;
        const char* tabla;
        const char* campo;
        int ancho;
    };
    const Caso casos[] = {
        {ListaTabla::NomAsig, "NomAsg.dbf", "N", 10},
        {ListaTabla::NomAsig, "NomAsg.dbf", "ABREV", 4},
        {ListaTabla::NomAsig, "NomAsg.dbf", "NOMBRE", 40},
        {ListaTabla::NomAsig, "NomAsg.dbf", "POND", 10},
        {ListaTabla::Asig, "asig", "NHORAS", 3},
        {ListaTabla::Asig, "asig", "NCON", 4},
        {ListaTabla::Prof, "prof", "MAXHDIA", 10},
        {ListaTabla::Grup, "grup", "CURSO", 4},
        {ListaTabla::Grup, "grup", "MAXALUM", 10},
        {ListaTabla::Aula, "aula", "NOMBRE", 40},
        {ListaTabla::AsigProf, "AsigProf", "PR1", 4},
        {ListaTabla::Errores, "errores", "TEXTO", 100},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(Ancho(caso.lista, caso.tabla, caso.campo), caso.ancho)
            << caso.tabla << " " << caso.campo;
}

// The print command's choice and the window's page name the list.
TEST(ListaDeEstado, CadaPaginaSuTabla)
{
    struct Caso
    {
        bool incidencias, errores;
        const char* pagina;
        bool lista;
        ListaTabla tabla;
    };
    const Caso casos[] = {
        {true, false, "TabProfes", true, ListaTabla::Incidencias},
        {false, true, "TabProfes", true, ListaTabla::Errores},
        {false, false, "TabNomAsg", true, ListaTabla::NomAsig},
        {false, false, "TabAsig", true, ListaTabla::Asig},
        {false, false, "TabAsigProf", true, ListaTabla::AsigProf},
        {false, false, "TabProfes", true, ListaTabla::Prof},
        {false, false, "TabGrupos", true, ListaTabla::Grup},
        {false, false, "TabAulas", true, ListaTabla::Aula},
        {false, false, "TabConex", false, ListaTabla::Prof},
        {false, false, "TabPGA", false, ListaTabla::Prof},
    };
    for (const Caso& caso : casos) {
        EstadoImpresion estado;
        estado.incidenciasActiva = caso.incidencias;
        estado.panelDatos = true;
        estado.erroresConFoco = caso.errores;
        estado.paginaDatos = caso.pagina;
        ListaTabla lista = ListaTabla::Prof;
        EXPECT_EQ(ListaDeEstado(ElegirInforme(estado), estado, lista), caso.lista) << caso.pagina;
        if (caso.lista) {
            EXPECT_EQ(lista, caso.tabla) << caso.pagina;
        }
    }
}

class ListadoTest : public ::testing::Test
{
protected:
    // A table made as the program makes it, with filas records.
    void Crear(const char* nombre, int filas)
    {
        const DefTabla* def = BuscarDefTabla(nombre);
        ASSERT_TRUE(def);
        ASSERT_TRUE(CrearTabla(m_carpeta.Ruta(), nombre, def->campos, def->indices));
        ASSERT_TRUE(m_tabla.AbrirArchivo(ArchivoTabla(m_carpeta.Ruta(), nombre)));
        for (int i = 0; i < filas; ++i) {
            m_tabla.Anadir();
            m_tabla.Escribir("N", std::to_string(i + 1));
            m_tabla.Escribir("ABREV", "P" + std::to_string(i + 1));
            m_tabla.Escribir("NOMBRE", "Profesor " + std::to_string(i + 1));
            ASSERT_TRUE(m_tabla.Grabar());
        }
    }

    Informe Construir(ListaTabla lista)
    {
        PeticionListado peticion;
        peticion.lista = lista;
        peticion.nombreCentro = "IES Prueba";
        return ConstruirListado(peticion, m_tabla, m_medidor);
    }

    CarpetaTemporal m_carpeta;
    Cursor m_tabla;
    MedidorFijo m_medidor;
};

const Elemento* ConTexto(const std::vector<Elemento>& elementos, std::string_view texto)
{
    for (const Elemento& e : elementos)
        if (e.texto == texto)
            return &e;
    return nullptr;
}

TEST_F(ListadoTest, UnaFilaPorRegistroYColumnasSeguidas)
{
    Crear("prof", 2);
    const Informe informe = Construir(ListaTabla::Prof);
    EXPECT_EQ(informe.titulo, "Lista de profesores");
    ASSERT_EQ(informe.detalles.size(), 2u);
    EXPECT_EQ(informe.detalles[0].alto, 20);
    const auto& cab = informe.cabecera.elementos;
    ASSERT_TRUE(ConTexto(cab, "IES Prueba"));
    ASSERT_TRUE(ConTexto(cab, "Lista de profesores"));
    // Column titles sit on the band's foot: N at 5, NOMBRE where N's column
    // ends; each title stops a few pixels short of the next column.
    const Elemento* n = ConTexto(cab, "N\xBA");
    const Elemento* nombre = ConTexto(cab, "Nombre");
    ASSERT_TRUE(n && nombre);
    EXPECT_EQ(n->izq, 5);
    EXPECT_EQ(n->arr, informe.cabecera.alto - 14 - 2);
    EXPECT_EQ(nombre->izq, 5 + n->ancho + SeparacionColumnas);
    EXPECT_EQ(nombre->ancho, 40 * 7 - SeparacionColumnas);
    // The rows: the number without its blanks, the text cut at its box.
    const auto& fila = informe.detalles[1].elementos;
    const Elemento* numero = ConTexto(fila, "2");
    ASSERT_TRUE(numero);
    EXPECT_EQ(numero->izq, 5);
    EXPECT_EQ(numero->arr, 2);
    const Elemento* texto = ConTexto(fila, "Profesor 2");
    ASSERT_TRUE(texto);
    EXPECT_EQ(texto->izq, nombre->izq);
    EXPECT_EQ(texto->ancho, nombre->ancho);
    EXPECT_EQ(texto->tipo, TipoElemento::Etiqueta);
    // Too wide for A4 portrait: the last column that starts on the band
    // ends at its edge; those after it start past it (Paginar keeps them
    // for the exports only).
    double derecha = 0;
    int fuera = 0;
    for (const Elemento& e : fila) {
        if (e.izq < informe.AnchoColumna())
            derecha = std::max(derecha, e.izq + e.ancho);
        else
            ++fuera;
    }
    EXPECT_LE(derecha, informe.AnchoColumna());
    EXPECT_GT(fuera, 0);
}

// The lines list exported to CSV and read by Python's csv module (UTF-8):
// its titles, then its rows, every row as wide as the list has columns, an
// empty cell an empty field, so every value stands under its own title
// however many cells before it are empty. The HTML gives the same cells.
TEST_F(ListadoTest, ExportadoConUnCampoPorColumna)
{
    const DefTabla* def = BuscarDefTabla("asig");
    ASSERT_TRUE(def);
    ASSERT_TRUE(CrearTabla(m_carpeta.Ruta(), "asig", def->campos, def->indices));
    ASSERT_TRUE(m_tabla.AbrirArchivo(ArchivoTabla(m_carpeta.Ruta(), "asig")));
    using Registro = std::map<std::string, std::string>;
    const Registro registros[] = {
        {{"N", "1"}, {"ASIG", "MAT"}, {"GRUP", "1A"}, {"PROF", "P1"}, {"TIPO", "T"}},
        {{"N", "2"}, {"ASIG", "LEN"}, {"AULA", "A1"}, {"EDIFICIO", "B"}, {"TIPO", "S"}},
    };
    for (const Registro& r : registros) {
        m_tabla.Anadir();
        for (const auto& [campo, valor] : r)
            ASSERT_TRUE(m_tabla.Escribir(campo, valor)) << campo;
        ASSERT_TRUE(m_tabla.Grabar());
    }
    PeticionListado peticion;
    peticion.lista = ListaTabla::Asig;
    peticion.papel = Papel::A3;
    peticion.orientacion = Orientacion::Horizontal;
    peticion.nombreCentro = "IES Prueba";
    const std::vector<Pagina> paginas =
        Paginar(ConstruirListado(peticion, m_tabla, m_medidor), "hoy");
    ASSERT_EQ(paginas.size(), 1u);

    // Rows of cells, as Python read them.
    const std::vector<std::vector<std::string>> filas =
        FilasCsv(ExportarCsv(paginas), ',', "utf-8");
    ASSERT_EQ(filas.size(), 3u); // titles, two lines
    const std::vector<std::string>& titulos = filas[0];
    ASSERT_EQ(titulos.size(), 14u);
    for (const auto& fila : filas)
        EXPECT_EQ(fila.size(), titulos.size());
    const auto bajo = [&](std::size_t f, const char* titulo) {
        const auto k = std::find(titulos.begin(), titulos.end(), titulo) - titulos.begin();
        return static_cast<std::size_t>(k) < filas[f].size() ? filas[f][static_cast<std::size_t>(k)]
                                                             : "(sin columna)";
    };
    const struct
    {
        std::size_t fila;
        const char* titulo;
        const char* valor;
    } casos[] = {
        {1, "N\xC2\xBA", "1"}, {1, "Asig.", "MAT"}, {1, "Prof.", "P1"},    {1, "Aula", ""},
        {1, "Edif", ""},       {1, "Tipo", "T"},    {2, "N\xC2\xBA", "2"}, {2, "Prof.", ""},
        {2, "Aula", "A1"},     {2, "Edif", "B"},    {2, "Tipo", "S"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(bajo(caso.fila, caso.titulo), caso.valor) << caso.fila << " " << caso.titulo;

    const std::string html = ExportarHtml(paginas, "Lista");
    EXPECT_NE(html.find("<tr><td>2</td><td>LEN</td><td></td><td></td><td>A1</td>"),
              std::string::npos)
        << html;
}

// A list wider than the sheet prints the columns that fit; every export
// (CSV, text, HTML) gives every column all the same, in either orientation:
// the subjects of teachers, twenty columns of teachers and groups.
TEST_F(ListadoTest, ExportaLasColumnasQueLaHojaNoImprime)
{
    const DefTabla* def = BuscarDefTabla("AsigProf");
    ASSERT_TRUE(def);
    ASSERT_TRUE(CrearTabla(m_carpeta.Ruta(), "AsigProf", def->campos, def->indices));
    ASSERT_TRUE(m_tabla.AbrirArchivo(ArchivoTabla(m_carpeta.Ruta(), "AsigProf")));
    m_tabla.Anadir();
    for (const auto& [campo, valor] : {std::pair{"N", "1"},
                                       {"ASIG", "MAT"},
                                       {"PR1", "P01"},
                                       {"NGR1", "1"},
                                       {"PR10", "P10"},
                                       {"NGR10", "9"}})
        ASSERT_TRUE(m_tabla.Escribir(campo, valor)) << campo;
    ASSERT_TRUE(m_tabla.Grabar());
    const std::vector<std::string> titulos = Titulos(ListaTabla::AsigProf, "AsigProf");
    ASSERT_EQ(titulos.back(), "NGR10");
    for (const Orientacion orientacion : {Orientacion::Vertical, Orientacion::Horizontal}) {
        SCOPED_TRACE(orientacion == Orientacion::Vertical ? "portrait" : "landscape");
        PeticionListado peticion;
        peticion.lista = ListaTabla::AsigProf;
        peticion.orientacion = orientacion;
        const std::vector<Pagina> paginas =
            Paginar(ConstruirListado(peticion, m_tabla, m_medidor), "hoy");
        ASSERT_EQ(paginas.size(), 1u);

        const auto filas = FilasCsv(ExportarCsv(paginas), ',', "utf-8");
        ASSERT_EQ(filas.size(), 2u);
        ASSERT_EQ(filas[0].size(), titulos.size());
        for (std::size_t k = 0; k < titulos.size(); ++k)
            EXPECT_EQ(filas[0][k], AnsiAUtf8(titulos[k]));
        EXPECT_EQ(filas[1].size(), titulos.size());
        EXPECT_EQ(filas[1][titulos.size() - 2], "P10");
        EXPECT_EQ(filas[1].back(), "9");
        EXPECT_NE(ExportarTexto(paginas).find("P10"), std::string::npos);
        const std::string html = ExportarHtml(paginas, "Lista");
        EXPECT_NE(html.find("<td>NGR10</td>"), std::string::npos);
        EXPECT_NE(html.find("<td>P10</td><td>9</td></tr>"), std::string::npos) << html;

        // What is printed stays on the sheet; only what the sheet has no
        // room for is hidden, and portrait has less room than landscape.
        int ocultos = 0;
        for (const Elemento& e : paginas[0].elementos) {
            if (e.oculto) {
                ++ocultos;
            } else {
                EXPECT_LE(e.izq + e.ancho, paginas[0].hoja.ancho) << e.texto;
            }
        }
        if (orientacion == Orientacion::Vertical) {
            EXPECT_GT(ocultos, 0);
        }
    }
}

// A list of several pages is one table in CSV: one header row, its titles
// whole (a joined title printed on two lines is one field), then every row
// of every page, without the page titles, dates, page numbers or blank
// records the pages repeat. A teachers' list and the lines list.
TEST_F(ListadoTest, ExportadoComoUnaSolaTabla)
{
    Crear("prof", 120);
    const std::vector<Pagina> profes = Paginar(Construir(ListaTabla::Prof), "01/02/2026 10:00");
    ASSERT_GE(profes.size(), 3u);
    const auto filas = FilasCsv(ExportarCsv(profes), ',', "utf-8");
    ASSERT_EQ(filas.size(), 121u);
    // Every column, those A4 portrait does not print too, under its title.
    const std::vector<std::string> titulos = Titulos(ListaTabla::Prof, "prof");
    ASSERT_EQ(filas[0].size(), titulos.size());
    for (std::size_t k = 0; k < filas[0].size(); ++k)
        EXPECT_EQ(filas[0][k], AnsiAUtf8(titulos[k]));
    for (std::size_t k = 1; k < filas.size(); ++k) {
        ASSERT_EQ(filas[k].size(), filas[0].size()) << k;
        EXPECT_EQ(filas[k][0], std::to_string(k));
        EXPECT_EQ(filas[k][1], "Profesor " + std::to_string(k));
    }

    const DefTabla* def = BuscarDefTabla("asig");
    ASSERT_TRUE(def);
    ASSERT_TRUE(CrearTabla(m_carpeta.Ruta(), "asig", def->campos, def->indices));
    ASSERT_TRUE(m_tabla.AbrirArchivo(ArchivoTabla(m_carpeta.Ruta(), "asig")));
    for (int i = 1; i <= 90; ++i) {
        m_tabla.Anadir();
        m_tabla.Escribir("N", std::to_string(i));
        m_tabla.Escribir("ASIG", "MAT");
        ASSERT_TRUE(m_tabla.Grabar());
    }
    const std::vector<Pagina> lineas = Paginar(Construir(ListaTabla::Asig), "hoy");
    ASSERT_GE(lineas.size(), 2u);
    const auto leidas = FilasCsv(ExportarCsv(lineas), ',', "utf-8");
    ASSERT_EQ(leidas.size(), 91u);
    EXPECT_EQ(leidas[0],
              (std::vector<std::string>{"N\xC2\xBA", "Asig.", "Grupo", "Prof.", "Aula", "Edif",
                                        "Alum", "Horas", "Sesiones", "Tipo", "Conex", "SesionesCon",
                                        "ConexFlex", "NivelConFlex"}));
    EXPECT_EQ(leidas[90][0], "90");
}

TEST_F(ListadoTest, TablaVaciaImprimeLosTitulos)
{
    Crear("aula", 0);
    const Informe informe = Construir(ListaTabla::Aula);
    const std::vector<Pagina> paginas = Paginar(informe, "hoy");
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_TRUE(ConTexto(paginas[0].elementos, "Lista de aulas"));
    EXPECT_TRUE(ConTexto(paginas[0].elementos, "MaxAlum"));
}

TEST_F(ListadoTest, MilesDeFilasPaginan)
{
    Crear("prof", 3000);
    const std::vector<Pagina> paginas = Paginar(Construir(ListaTabla::Prof), "hoy");
    ASSERT_GT(paginas.size(), 50u);
    for (const Pagina& p : paginas)
        ASSERT_TRUE(ConTexto(p.elementos, "Nombre"));
    EXPECT_TRUE(ConTexto(paginas.back().elementos, "3000"));
}

TEST_F(ListadoTest, LetraAltaNoSolapaLasFilas)
{
    Crear("prof", 1);
    m_medidor.alto = 30;
    const Informe informe = Construir(ListaTabla::Prof);
    ASSERT_EQ(informe.detalles.size(), 1u);
    EXPECT_GE(informe.detalles[0].alto, 30 + 2);
}

// Every list, on A4 portrait and landscape, as the print command builds
// it: no text box may reach the next text of its line (a text wider than
// its column is cut SeparacionColumnas short of its neighbour, never run
// into it) nor pass the page's usable width.
class ListasSinSolapesTest : public EscuelaPrueba
{
protected:
    void SetUp() override
    {
        EscuelaPrueba::SetUp();
        Escuela();
        // Abbreviations wider than the cross table's four characters.
        for (const char* g : {"1ESOA", "1ESOB", "2BACHC", "3DIVER"})
            Grupo(g, "ESO", "1", "A");
        const std::tuple<const char*, const char*, int, int> lineas[] = {
            {"MAT", "1A", 0, 0}, {"LEN", "1ESOA", 1, 4}, {"MAT", "2BACHC", 0, 6}};
        for (const auto& [asig, grup, nomAsg, indice] : lineas) {
            RegAsig& a = VecAsig[Linea({.asig = asig, .grup = grup, .prof = "P1"})];
            a.IdxNomAsg = static_cast<std::int16_t>(nomAsg);
            a.IdxGrup = static_cast<std::int16_t>(indice);
            a.IdxProf = 0;
        }
        // A connection with a line whose texts fill its columns.
        Tabla("conex", {{{"ABREV", "1"}}});
        Tabla("asig", {{{"N", "2"}, {"ASIG", "WWWWWW"}, {"NCON", "1"}}});
    }

    using Registro = std::map<std::string, std::string>;

    // The table as the program makes it, one record with every text field
    // full and every number 1, so that each column has a text to cut.
    Cursor& Tabla(const std::string& nombre, std::initializer_list<Registro> extra = {})
    {
        Cursor& cursor = m_tablas[nombre];
        if (cursor.Tabla())
            return cursor;
        const DefTabla* def = BuscarDefTabla(nombre);
        if (!def) {
            ADD_FAILURE() << nombre;
            return cursor;
        }
        EXPECT_TRUE(CrearTabla(m_listas.Ruta(), nombre, def->campos, def->indices));
        EXPECT_TRUE(cursor.AbrirArchivo(ArchivoTabla(m_listas.Ruta(), nombre)));
        cursor.Anadir();
        for (const DefCampo& c : def->campos)
            cursor.Escribir(c.nombre, c.tipo == 'C' ? std::string(c.longitud, 'W') : "1");
        EXPECT_TRUE(cursor.Grabar());
        for (const Registro& r : extra) {
            cursor.Anadir();
            for (const auto& [campo, valor] : r)
                EXPECT_TRUE(cursor.Escribir(campo, valor)) << campo;
            EXPECT_TRUE(cursor.Grabar());
        }
        return cursor;
    }

    // The first text box on a page that reaches its right-hand neighbour
    // on the same line, or passes the usable width; "" when none does.
    // Boxes of no width print nothing and are left out.
    static std::string Solape(const Informe& informe)
    {
        const std::vector<Pagina> paginas = Paginar(informe, "01/02/2026");
        for (std::size_t p = 0; p < paginas.size(); ++p) {
            std::vector<const Elemento*> textos;
            // What is printed: a text the sheet has no room for is only
            // exported.
            for (const Elemento& e : paginas[p].elementos)
                if (e.tipo != TipoElemento::Forma && !e.oculto && e.ancho > 0 && e.alto > 0)
                    textos.push_back(&e);
            std::stable_sort(textos.begin(), textos.end(),
                             [](const Elemento* a, const Elemento* b) { return a->izq < b->izq; });
            const double derecha = paginas[p].hoja.ancho - informe.margen;
            const auto nombre = [&](const Elemento& e) {
                return "'" + e.texto + "' at " + std::to_string(e.izq) + "+"
                       + std::to_string(e.ancho) + " on page " + std::to_string(p + 1);
            };
            for (std::size_t i = 0; i < textos.size(); ++i) {
                const Elemento& a = *textos[i];
                if (a.izq + a.ancho > derecha + 1e-9)
                    return nombre(a) + " passes the usable width";
                for (std::size_t j = i + 1; j < textos.size(); ++j) {
                    const Elemento& b = *textos[j];
                    const bool mismaLinea = a.arr < b.arr + b.alto && b.arr < a.arr + a.alto;
                    if (mismaLinea && a.izq + a.ancho + SeparacionColumnas > b.izq + 1e-9)
                        return nombre(a) + " reaches " + nombre(b);
                }
            }
        }
        return {};
    }

    CarpetaTemporal m_listas;
    std::map<std::string, Cursor> m_tablas;
    MedidorFijo m_medidor;
};

TEST_F(ListasSinSolapesTest, NingunTextoAlcanzaAlSiguiente)
{
    TablaPGA cuadro;
    std::vector<int> grupos(static_cast<std::size_t>(NumGrup));
    std::iota(grupos.begin(), grupos.end(), 0);
    cuadro.FijarOrden('P', {0, 1, 2});
    cuadro.FijarOrden('G', grupos);
    cuadro.FijarOrden('A', {0, 1});
    cuadro.FijarEjes('G', 'P');
    ASSERT_TRUE(cuadro.Construir());
    TextosRejilla rejilla;
    rejilla.celdas = {{"Profesor", "Oculta", "Lunes", "Martes", "Miercoles"},
                      {"Profesora de Matematicas", "x", "WWWWWWWWWWWW", "", "1 2 3 4 5 6"}};
    rejilla.anchos = {70, 0, 40, 40, 40};

    using Construir = std::function<Informe(PeticionListado&)>;
    const auto lista = [&](ListaTabla cual, const char* tabla) -> Construir {
        return [this, cual, tabla](PeticionListado& p) {
            p.lista = cual;
            return ConstruirListado(p, Tabla(tabla), m_medidor);
        };
    };
    const auto estructura = [&](ListaTabla cual, const char* tabla) -> Construir {
        return [this, cual, tabla](PeticionListado& p) {
            p.lista = cual;
            return ConstruirEstructura(p, Tabla(tabla), Tabla("asig"), Tabla("NomAsg.dbf"),
                                       m_medidor);
        };
    };
    struct Caso
    {
        const char* nombre;
        Construir construir;
    };
    const Caso casos[] = {
        {"NombresDeAsignaturas", lista(ListaTabla::NomAsig, "NomAsg.dbf")},
        {"Lineas", lista(ListaTabla::Asig, "asig")},
        {"Profesores", lista(ListaTabla::Prof, "prof")},
        {"Grupos", lista(ListaTabla::Grup, "grup")},
        {"Aulas", lista(ListaTabla::Aula, "aula")},
        {"AsignaturasDeProfesores", lista(ListaTabla::AsigProf, "AsigProf")},
        {"Errores", lista(ListaTabla::Errores, "errores")},
        {"Incidencias", lista(ListaTabla::Incidencias, "inciden.dbf")},
        {"CuadroGruposPorProfesores",
         [&](PeticionListado& p) { return ConstruirCuadroPGA(p, cuadro, m_medidor); }},
        {"SesionesColocadas",
         [&](PeticionListado& p) {
             return ConstruirListaSesiones(p, "colocadas", Tabla("Coloc.DBF"), m_medidor);
         }},
        {"InformeDeHorarios",
         [&](PeticionListado& p) {
             return ConstruirListaRejilla(p, RejillaListado::InfHorProf, rejilla, m_medidor);
         }},
        {"Conexiones",
         [&](PeticionListado& p) {
             return ConstruirConexiones(
                 p, Tabla("conex"), Tabla("asig"), m_medidor);
         }},
        {"EstructuraProfesores", estructura(ListaTabla::Prof, "prof")},
        {"EstructuraGrupos", estructura(ListaTabla::Grup, "grup")},
        {"EstructuraAulas", estructura(ListaTabla::Aula, "aula")},
    };
    for (const Caso& caso : casos)
        for (const Orientacion orientacion : {Orientacion::Vertical, Orientacion::Horizontal}) {
            PeticionListado peticion;
            peticion.papel = Papel::A4;
            peticion.orientacion = orientacion;
            peticion.nombreCentro = "IES Prueba";
            const Informe informe = caso.construir(peticion);
            EXPECT_EQ(Solape(informe), "")
                << caso.nombre
                << (orientacion == Orientacion::Vertical ? " portrait" : " landscape");
        }
}

} // namespace
