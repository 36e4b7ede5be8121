#include "printing/ListaDatos.h"

#include "printing/DespachoImpresion.h"
#include "printing/MedidorTexto.h"

#include "tables/BaseDatos.h"
#include "tables/CrearTablas.h"
#include "tables/Cursor.h"

#include "tests/comun/CarpetaTemporal.h"

#include <gtest/gtest.h>

#include <string>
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
         {"N\xBA", "Asig.", "Grupo", "Prof.", "Aula", "Alum", "Horas", "Sesiones", "Tipo", "Conex",
          "SesionesCon", "ConexFlex", "NivelConFlex", "Edif"}},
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
    // Column titles sit on the band's foot: N at 5, NOMBRE 10 characters on.
    const Elemento* n = ConTexto(cab, "N\xBA");
    const Elemento* nombre = ConTexto(cab, "Nombre");
    ASSERT_TRUE(n && nombre);
    EXPECT_EQ(n->izq, 5);
    EXPECT_EQ(n->arr, informe.cabecera.alto - 14 - 2);
    EXPECT_EQ(nombre->izq, 5 + n->ancho);
    EXPECT_EQ(nombre->ancho, 40 * 7);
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
    // Too wide for A4 portrait: the last column ends at the band's edge.
    double derecha = 0;
    for (const Elemento& e : fila)
        derecha = std::max(derecha, e.izq + e.ancho);
    EXPECT_LE(derecha, informe.AnchoColumna());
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

} // namespace
