#include "printing/CuadroPGA.h"

#include "printing/Exportar.h"

#include "editing/TablaPGA.h"

#include "core/Modelo.h"

#include "tests/editing/EscuelaPrueba.h"
#include "tests/printing/ListasPrueba.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The small school of the data checks (teachers P1 P2 P3, groups 1A 1B 1C
// 2A, subjects MAT and LEN); lines MAT/1A/P1, LEN/1B/P2, MAT/2A/P2.
class CuadroPGATest : public EscuelaPrueba
{
protected:
    void SetUp() override
    {
        EscuelaPrueba::SetUp();
        Escuela();
        Anadir({.asig = "MAT", .grup = "1A", .prof = "P1"}, 0, 0, 0);
        Anadir({.asig = "LEN", .grup = "1B", .prof = "P2"}, 1, 1, 1);
        Anadir({.asig = "MAT", .grup = "2A", .prof = "P2"}, 0, 3, 1);
        m_tabla.FijarOrden('P', {0, 1, 2});
        m_tabla.FijarOrden('G', {0, 1, 2, 3});
        m_tabla.FijarOrden('A', {0, 1});
    }

    static void Anadir(const DatosLinea& l, int asig, int grup, int prof)
    {
        RegAsig& a = VecAsig[Linea(l)];
        a.IdxNomAsg = static_cast<std::int16_t>(asig);
        a.IdxGrup = static_cast<std::int16_t>(grup);
        a.IdxProf = static_cast<std::int16_t>(prof);
    }

    Informe Construir(char filas, char columnas, Orientacion orientacion = Orientacion::Vertical)
    {
        m_tabla.FijarEjes(filas, columnas);
        EXPECT_TRUE(m_tabla.Construir());
        PeticionListado peticion;
        peticion.orientacion = orientacion;
        peticion.nombreCentro = "IES Prueba";
        return ConstruirCuadroPGA(peticion, m_tabla, m_medidor);
    }

    // The texts of a row band, by column index (-1 the row label).
    static std::vector<std::string> Textos(const Banda& banda)
    {
        std::vector<std::string> textos(5);
        for (const Elemento& e : banda.elementos)
            textos[static_cast<std::size_t>(e.izq == 0 ? 0 : (e.izq - 35) / 28 + 1)] = e.texto;
        return textos;
    }

    TablaPGA m_tabla;
    MedidorListas m_medidor;
};

TEST_F(CuadroPGATest, TituloPorEjes)
{
    struct Caso
    {
        char filas, columnas;
        const char* titulo;
    };
    const Caso casos[] = {
        {'P', 'G', "Cuadro de asignaturas por profesor y grupo"},
        {'P', 'A', "Cuadro de grupos por profesor y asignatura"},
        {'G', 'P', "Cuadro de asignaturas por grupo y profesor"},
        {'G', 'A', "Cuadro de profesores por grupo y asignatura"},
        {'A', 'P', "Cuadro de grupos por asignatura y profesor"},
        {'A', 'G', "Cuadro de profesores por asignatura y grupo"},
    };
    for (const Caso& caso : casos) {
        const Informe informe = Construir(caso.filas, caso.columnas);
        EXPECT_EQ(informe.titulo, caso.titulo);
        EXPECT_TRUE(ElementoConTexto(informe.cabecera.elementos, caso.titulo)) << caso.titulo;
    }
}

// Rows of teachers, columns of groups: the row label at 0, the columns four
// characters wide from the fifth character on, the cells the subjects.
TEST_F(CuadroPGATest, ProfesoresPorGrupos)
{
    const Informe informe = Construir('P', 'G');
    ASSERT_EQ(informe.detalles.size(), 3u);
    EXPECT_TRUE(informe.cabeceras.empty());
    const Elemento* titulo1B = ElementoConTexto(informe.cabecera.elementos, "1B");
    ASSERT_TRUE(titulo1B);
    EXPECT_EQ(titulo1B->izq, 35 + 28);
    EXPECT_EQ(titulo1B->ancho, 28 - SeparacionColumnas);
    EXPECT_EQ(titulo1B->arr, informe.cabecera.alto - 14 - 2);
    EXPECT_EQ(informe.detalles[0].alto, 20);
    EXPECT_EQ(Textos(informe.detalles[0]), (std::vector<std::string>{"P1", "MAT", "", "", ""}));
    // Each cell's box stops short of the next column: a wider text is cut,
    // neither overprinted nor run into its neighbour.
    EXPECT_EQ(Textos(informe.detalles[1]), (std::vector<std::string>{"P2", "", "LEN", "", "MAT"}));
    const Elemento* lengua = ElementoConTexto(informe.detalles[1].elementos, "LEN");
    ASSERT_TRUE(lengua);
    EXPECT_EQ(lengua->ancho, 28 - SeparacionColumnas);
    // A row below a filled cell prints that column blank.
    EXPECT_EQ(Textos(informe.detalles[2]), (std::vector<std::string>{"P3", "", "", "", ""}));
}

// A cell of several lines prints them all, one under the other in slot
// order, whichever the screen shows; the row is as tall as its fullest
// cell, and the CSV gives each line a record named by the row.
TEST_F(CuadroPGATest, CeldaDeVariasLineasLasImprimeTodas)
{
    Anadir({.asig = "LEN", .grup = "1A", .prof = "P1"}, 1, 0, 0);
    Anadir({.asig = "ING", .grup = "1A", .prof = "P1"}, 1, 0, 0);
    m_tabla.FijarEjes('P', 'G');
    ASSERT_TRUE(m_tabla.Construir());
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        SCOPED_TRACE(vuelta);
        PeticionListado peticion;
        const Informe informe = ConstruirCuadroPGA(peticion, m_tabla, m_medidor);
        ASSERT_EQ(informe.detalles.size(), 3u);
        const Banda& p1 = informe.detalles[0];
        std::vector<std::pair<double, std::string>> celda;
        for (const Elemento& e : p1.elementos)
            if (e.columna == 1)
                celda.emplace_back(e.arr, e.texto);
        ASSERT_EQ(celda.size(), 3u);
        EXPECT_EQ(celda[0].second, "MAT");
        EXPECT_EQ(celda[1].second, "LEN");
        EXPECT_EQ(celda[2].second, "ING");
        EXPECT_LT(celda[0].first, celda[1].first);
        EXPECT_LT(celda[1].first, celda[2].first);
        EXPECT_GE(p1.alto, celda[2].first + 14);
        EXPECT_EQ(informe.detalles[1].alto, 20);

        const auto tabla = TablaDeBandas(informe);
        const std::vector<std::vector<std::string>> esperadas = {
            {"", "1A", "1B", "1C", "2A"}, {"P1", "MAT", "", "", ""},    {"P1", "LEN", "", "", ""},
            {"P1", "ING", "", "", ""},    {"P2", "", "LEN", "", "MAT"}, {"P3", "", "", "", ""}};
        EXPECT_EQ(tabla, esperadas);
        // "Otra Asig." changes what the screen shows, not what is printed.
        m_tabla.OtraAsig(1, 1);
    }
}

// Rows of groups, columns of subjects: every group gets its row, though
// there are fewer teachers; the cells name the teachers.
TEST_F(CuadroPGATest, GruposPorAsignaturas)
{
    const Informe informe = Construir('G', 'A');
    ASSERT_EQ(informe.detalles.size(), 4u);
    EXPECT_EQ(Textos(informe.detalles[0]), (std::vector<std::string>{"1A", "P1", "", "", ""}));
    EXPECT_EQ(Textos(informe.detalles[1]), (std::vector<std::string>{"1B", "", "P2", "", ""}));
    EXPECT_EQ(Textos(informe.detalles[3]), (std::vector<std::string>{"2A", "P2", "", "", ""}));
}

TEST_F(CuadroPGATest, SinFilasImprimeLosTitulos)
{
    m_tabla.FijarOrden('P', {});
    const std::vector<Pagina> paginas = Paginar(Construir('P', 'G'), "hoy");
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_TRUE(ElementoConTexto(paginas[0].elementos, "2A"));
}

// More groups than a page holds: the columns go on over further pages, each
// with its own titles and the row labels again; none is lost or cut.
TEST_F(CuadroPGATest, ColumnasDeMasSiguenEnOtrasPaginas)
{
    std::vector<int> grupos;
    for (int g = 0; g < 60; ++g) {
        if (g >= NumGrup)
            Entidad(VecGrup, NumGrup, ("G" + std::to_string(g)).c_str());
        grupos.push_back(g);
    }
    m_tabla.FijarOrden('G', grupos);
    const Informe informe = Construir('P', 'G');
    // (718 - 35) / 28: 24 columns a page of A4 portrait.
    ASSERT_EQ(informe.cabeceras.size(), 3u);
    ASSERT_EQ(informe.detalles.size(), 9u);
    const std::vector<Pagina> paginas = Paginar(informe, "hoy");
    ASSERT_EQ(paginas.size(), 3u);
    int titulos = 0;
    for (const Pagina& p : paginas) {
        EXPECT_TRUE(ElementoConTexto(p.elementos, "P3"));
        EXPECT_TRUE(ElementoConTexto(p.elementos, "IES Prueba"));
        for (const Elemento& e : p.elementos) {
            titulos += e.texto.size() > 1 && (e.texto[0] == 'G' || e.texto == "1A"
                                              || e.texto == "1B" || e.texto == "1C"
                                              || e.texto == "2A");
            EXPECT_LE(e.izq + e.ancho, p.hoja.ancho);
        }
    }
    EXPECT_EQ(titulos, 60);
    EXPECT_TRUE(ElementoConTexto(paginas[2].elementos, "G59"));
    // Landscape holds them in two runs.
    EXPECT_EQ(Construir('P', 'G', Orientacion::Horizontal).cabeceras.size(), 2u);
}

} // namespace
