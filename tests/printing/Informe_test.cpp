/*
 * Tests for the report layer: sheet sizes in pixels, the mapping of fill-style numbers to brushes,
 * and Paginar, which lays an Informe's detail bands onto sheets under a header inside margins of
 * PixelesMm(10). Bandas builds a report of labelled bands under a header whose page-number field
 * Paginar fills in, and Buscar finds a laid-out element by its text. The Paginar cases check
 * breaks by height, columns filled before a new page, forced breaks, clipping of tall bands and of
 * elements past the right edge, headers chosen per band, the date field and drawing order by
 * layer.
 */
#include "printing/Informe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// One case of the sheet-size test; nombre also becomes the test's name through the lambda given to
// INSTANTIATE_TEST_SUITE_P.
struct CasoHoja
{
    const char* nombre;
    Papel papel;
    Orientacion orientacion;
    double ancho, alto; // pixels of 1/96 inch, rounded
};

class HojaTest : public ::testing::TestWithParam<CasoHoja>
{
};

// Sizes come from millimetres and are fractional, so both sides are rounded: A4's 210 mm at
// 96/25.4 pixels per mm is 793.7, giving 794.
TEST_P(HojaTest, MideLaHojaEnPixeles)
{
    const CasoHoja& c = GetParam();
    const TamanoHoja hoja = MedirHoja(c.papel, c.orientacion);
    EXPECT_EQ(std::lround(hoja.ancho), c.ancho);
    EXPECT_EQ(std::lround(hoja.alto), c.alto);
}

// Landscape swaps width and height, and A3's short side equals A4's long side, so 1123 appears in
// every case.
INSTANTIATE_TEST_SUITE_P(
    Hojas, HojaTest,
    ::testing::Values(CasoHoja{"A4Vertical", Papel::A4, Orientacion::Vertical, 794, 1123},
                      CasoHoja{"A4Horizontal", Papel::A4, Orientacion::Horizontal, 1123, 794},
                      CasoHoja{"A3Vertical", Papel::A3, Orientacion::Vertical, 1123, 1587},
                      CasoHoja{"A3Horizontal", Papel::A3, Orientacion::Horizontal, 1587, 1123}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Indices 0 to 7 follow EstiloFond's order; any value outside that range, such as 8 or -1, gives
// Solida.
TEST(EstiloBrocha, SigueElOrdenDeEstiloFond)
{
    EXPECT_EQ(BrochaDeEstilo(0), EstiloBrocha::Solida);
    EXPECT_EQ(BrochaDeEstilo(1), EstiloBrocha::Clara);
    EXPECT_EQ(BrochaDeEstilo(7), EstiloBrocha::CruzDiagonal);
    EXPECT_EQ(BrochaDeEstilo(8), EstiloBrocha::Solida);
    EXPECT_EQ(BrochaDeEstilo(-1), EstiloBrocha::Solida);
}

// A report of n detail bands of the given height, each with one label
// naming it, under a header with the page number.
Informe Bandas(int n, double alto, int columnas = 1)
{
    Informe informe;
    informe.columnas = columnas;
    informe.cabecera.alto = 24;
    // Being a DatoSistema, this label gets the page number appended by Paginar, so its text "P.: "
    // becomes "P.: 1", "P.: 2" and so on.
    Elemento numero = Etiqueta(248, 1, 100, 16, "P.: ");
    numero.tipo = TipoElemento::DatoSistema;
    informe.cabecera.elementos.push_back(numero);
    for (int i = 0; i < n; ++i) {
        Banda banda;
        banda.alto = alto;
        banda.elementos.push_back(Etiqueta(0, 0, 50, 16, "B" + std::to_string(i)));
        informe.detalles.push_back(banda);
    }
    return informe;
}

// Returns the first element with exactly this text, or nullptr; the pointer is only valid while
// pagina lives.
const Elemento* Buscar(const Pagina& pagina, const std::string& texto)
{
    for (const Elemento& e : pagina.elementos)
        if (e.texto == texto)
            return &e;
    return nullptr;
}

TEST(Paginar, SinBandasNoHayPaginas)
{
    // An empty report yields no sheet at all, not a sheet holding only its header.
    EXPECT_TRUE(Paginar(Bandas(0, 100), "").empty());
}

TEST(Paginar, CabeceraYNumeroEnCadaPagina)
{
    // A4 portrait: 1123 - 2 x 37.8 = 1047 high, less the 24 of the header:
    // two bands of 500 fit, the third goes to page 2.
    const auto paginas = Paginar(Bandas(3, 500), "");
    ASSERT_EQ(paginas.size(), 2u);
    ASSERT_NE(Buscar(paginas[0], "P.: 1"), nullptr);
    ASSERT_NE(Buscar(paginas[1], "P.: 2"), nullptr);
    const double margen = PixelesMm(10);
    // The header's label keeps its own offset of 1 below the top margin; bands follow the header's
    // 24, each 500 lower: 24, then 524.
    EXPECT_DOUBLE_EQ(Buscar(paginas[0], "P.: 1")->arr, margen + 1);
    EXPECT_DOUBLE_EQ(Buscar(paginas[0], "B0")->arr, margen + 24);
    EXPECT_DOUBLE_EQ(Buscar(paginas[0], "B1")->arr, margen + 524);
    EXPECT_DOUBLE_EQ(Buscar(paginas[1], "B2")->arr, margen + 24);
}

TEST(Paginar, ColumnasAntesQuePaginaNueva)
{
    // Two columns of about 1023 each hold two bands of 500, so B0 to B3 fill page 1 left then
    // right, and B4 starts page 2.
    const auto paginas = Paginar(Bandas(5, 500, 2), "");
    ASSERT_EQ(paginas.size(), 2u);
    const double margen = PixelesMm(10);
    const double columna = (MedirHoja(Papel::A4, Orientacion::Vertical).ancho - 2 * margen) / 2;
    EXPECT_DOUBLE_EQ(Buscar(paginas[0], "B1")->izq, margen);
    EXPECT_DOUBLE_EQ(Buscar(paginas[0], "B2")->izq, margen + columna);
    EXPECT_DOUBLE_EQ(Buscar(paginas[0], "B2")->arr, margen + 24);
    EXPECT_DOUBLE_EQ(Buscar(paginas[1], "B4")->izq, margen);
}

TEST(Paginar, PaginaNuevaPorBanda)
{
    Informe informe = Bandas(3, 100);
    for (Banda& banda : informe.detalles)
        banda.paginaNueva = true;
    // Three pages, not four: the first band's forced break adds no blank sheet before it.
    EXPECT_EQ(Paginar(informe, "").size(), 3u);
}

TEST(Paginar, BandaMasAltaQueLaColumnaSeCorta)
{
    // A band of 3000 is taller than the 1023 left under the header; it stays on one page, elements
    // starting below the bottom margin vanish and those crossing it are shortened, with 1e-9
    // allowing for rounding.
    Informe informe = Bandas(1, 3000);
    informe.detalles[0].elementos.push_back(Etiqueta(0, 2000, 50, 16, "fuera"));
    informe.detalles[0].elementos.push_back(Etiqueta(0, 1000, 50, 100, "borde"));
    const auto paginas = Paginar(informe, "");
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_EQ(Buscar(paginas[0], "fuera"), nullptr);
    const Elemento* borde = Buscar(paginas[0], "borde");
    ASSERT_NE(borde, nullptr);
    EXPECT_LE(borde->arr + borde->alto,
              MedirHoja(Papel::A4, Orientacion::Vertical).alto - PixelesMm(10) + 1e-9);
}

// Past the column's right edge nothing is printed; a text of the report's
// table stays on the page hidden, for the exports, whole; any other text and
// every shape goes.
TEST(Paginar, LoQuePasaDelBordeDerechoSoloSeExporta)
{
    Informe informe = Bandas(1, 100);
    const double ancho = informe.AnchoColumna();
    Banda& banda = informe.detalles[0];
    // Straddles the edge by 30, so it stays visible with only the 20 inside the column.
    banda.elementos.push_back(Etiqueta(ancho - 20, 2, 50, 16, "cortada"));
    banda.elementos.back().columna = 3;
    // Wholly past the edge but tied to a table column, so it is kept hidden at its full 50 for the
    // exports.
    banda.elementos.push_back(Etiqueta(ancho + 10, 2, 50, 16, "columna"));
    banda.elementos.back().columna = 4;
    banda.elementos.push_back(Etiqueta(ancho + 70, 2, 50, 16, "suelta"));
    banda.elementos.push_back(
        Rectangulo(ancho + 10, 2, 50, 16, EstiloPluma::Solida, 0, EstiloBrocha::Solida));
    const auto paginas = Paginar(informe, "");
    ASSERT_EQ(paginas.size(), 1u);
    const Elemento* cortada = Buscar(paginas[0], "cortada");
    ASSERT_NE(cortada, nullptr);
    EXPECT_FALSE(cortada->oculto);
    EXPECT_DOUBLE_EQ(cortada->ancho, 20);
    const Elemento* columna = Buscar(paginas[0], "columna");
    ASSERT_NE(columna, nullptr);
    EXPECT_TRUE(columna->oculto);
    EXPECT_DOUBLE_EQ(columna->ancho, 50);
    EXPECT_EQ(Buscar(paginas[0], "suelta"), nullptr);
    EXPECT_EQ(std::count_if(paginas[0].elementos.begin(), paginas[0].elementos.end(),
                            [](const Elemento& e) { return e.tipo == TipoElemento::Forma; }),
              0);
}

TEST(Paginar, CabeceraPropiaDesdeUnaBanda)
{
    // Band 2 switches to cabeceras[0] and breaks the page; that header has no page number, and its
    // height of 50 sets where B2 and B3 start.
    Informe informe = Bandas(4, 100);
    Banda otra;
    otra.alto = 50;
    otra.elementos.push_back(Etiqueta(0, 0, 100, 16, "Otra"));
    informe.cabeceras.push_back(otra);
    informe.detalles[2].paginaNueva = true;
    informe.detalles[2].cabecera = 0;
    informe.detalles[3].cabecera = 7; // none such: the header in use stays
    const auto paginas = Paginar(informe, "");
    ASSERT_EQ(paginas.size(), 2u);
    EXPECT_NE(Buscar(paginas[0], "P.: 1"), nullptr);
    EXPECT_EQ(Buscar(paginas[0], "Otra"), nullptr);
    EXPECT_EQ(Buscar(paginas[1], "P.: 2"), nullptr);
    EXPECT_NE(Buscar(paginas[1], "Otra"), nullptr);
    EXPECT_DOUBLE_EQ(Buscar(paginas[1], "B2")->arr, PixelesMm(10) + 50);
    EXPECT_DOUBLE_EQ(Buscar(paginas[1], "B3")->arr, PixelesMm(10) + 150);
}

TEST(Paginar, FechaYCapas)
{
    // A Fecha field takes the date string passed to Paginar; the layer-0 shape is added last yet
    // must come out first.
    Informe informe = Bandas(1, 100);
    Elemento fecha = Etiqueta(0, 40, 100, 16, "");
    fecha.tipo = TipoElemento::DatoSistema;
    fecha.dato = DatoImpreso::Fecha;
    informe.detalles[0].elementos.push_back(fecha);
    Elemento fondo = Rectangulo(0, 0, 10, 10, EstiloPluma::Solida, 0xFFFFFF, EstiloBrocha::Solida);
    fondo.capa = 0;
    informe.detalles[0].elementos.push_back(fondo);
    const auto paginas = Paginar(informe, "14/12/2026");
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_NE(Buscar(paginas[0], "14/12/2026"), nullptr);
    // The shape of layer 0 is drawn first, whatever its place in the band.
    EXPECT_EQ(paginas[0].elementos.front().tipo, TipoElemento::Forma);
}

} // namespace
