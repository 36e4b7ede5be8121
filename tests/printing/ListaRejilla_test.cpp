#include "printing/ListaRejilla.h"

#include "printing/DespachoImpresion.h"

#include "tests/printing/ListasPrueba.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(RejillaDeEstado, CadaPaginaSuRejilla)
{
    struct Caso
    {
        const char* nombre;
        bool datos, soluc;
        const char* paginaDatos;
        const char* paginaOtros;
        bool hay;
        RejillaListado rejilla;
    };
    const Caso casos[] = {
        {"ResumenPref", true, false, "TabResPref", "", true, RejillaListado::ResPref},
        {"ProfDisp", false, true, "TabResPref", "TabProfDisp", true, RejillaListado::ProfDisp},
        {"InfHorProf", false, true, "", "TabInfHorProf", true, RejillaListado::InfHorProf},
        {"DatosOtraPagina", true, false, "TabProfes", "TabProfDisp", false, {}},
        {"SolucOtroInforme", false, true, "TabResPref", "TabFijas", false, {}},
        {"SinMarco", false, false, "TabResPref", "TabProfDisp", false, {}},
    };
    for (const Caso& caso : casos) {
        EstadoImpresion estado;
        estado.panelDatos = caso.datos;
        estado.panelSoluc = caso.soluc;
        estado.paginaDatos = caso.paginaDatos;
        estado.paginaOtros = caso.paginaOtros;
        RejillaListado rejilla = RejillaListado::ResPref;
        EXPECT_EQ(RejillaDeEstado(estado, rejilla), caso.hay) << caso.nombre;
        if (caso.hay) {
            EXPECT_EQ(rejilla, caso.rejilla) << caso.nombre;
        }
    }
}

// A grid of titles and filas rows "r1".. in the first column, "x" in the
// second; three columns of 30, 0 and 50 pixels.
TextosRejilla Rejilla(int filas)
{
    TextosRejilla t;
    t.celdas.push_back({"Hora", "Lunes", "Martes"});
    for (int f = 1; f <= filas; ++f)
        t.celdas.push_back({"r" + std::to_string(f), "x", ""});
    t.anchos = {30, 0, 50};
    return t;
}

Informe Construir(const TextosRejilla& textos)
{
    MedidorListas medidor;
    PeticionListado peticion;
    peticion.nombreCentro = "IES Prueba";
    return ConstruirListaRejilla(peticion, RejillaListado::ResPref, textos, medidor);
}

// Twelve rows print twelve lines under the grid's own titles, the columns
// as wide as the grid's, a column of no width three pixels; each text stops
// a few pixels short of the next column (the narrow one's text has no room).
TEST(ListaRejilla, FilasYColumnasDeLaRejilla)
{
    const Informe informe = Construir(Rejilla(12));
    EXPECT_EQ(informe.titulo, "Recuento de preferencias");
    ASSERT_EQ(informe.detalles.size(), 12u);
    const auto& cab = informe.cabecera.elementos;
    const std::tuple<const char*, double, double> titulos[] = {
        {"Hora", 5, 30 - SeparacionColumnas}, {"Lunes", 35, 0}, {"Martes", 38, 50 - SeparacionColumnas}};
    for (const auto& [texto, izq, ancho] : titulos) {
        const Elemento* e = ElementoConTexto(cab, texto);
        ASSERT_TRUE(e) << texto;
        EXPECT_EQ(e->izq, izq) << texto;
        EXPECT_EQ(e->ancho, ancho) << texto;
    }
    const Elemento* ultima = ElementoConTexto(informe.detalles[11].elementos, "r12");
    ASSERT_TRUE(ultima);
    EXPECT_EQ(ultima->izq, 5);
    EXPECT_EQ(ultima->arr, 2);
    EXPECT_TRUE(ElementoConTexto(informe.detalles[11].elementos, "x"));
}

// A row with an empty first cell between filled rows prints; rows after the
// last filled first cell do not.
TEST(ListaRejilla, HastaLaUltimaPrimeraCeldaLlena)
{
    TextosRejilla t = Rejilla(5);
    t.celdas[2][0].clear();
    t.celdas[4][0].clear();
    t.celdas[5][0].clear();
    EXPECT_EQ(UltimaFilaRejilla(t), 3);
    const Informe informe = Construir(t);
    ASSERT_EQ(informe.detalles.size(), 3u);
    EXPECT_FALSE(ElementoConTexto(informe.detalles[1].elementos, "r2"));
    EXPECT_TRUE(ElementoConTexto(informe.detalles[1].elementos, "x"));
}

TEST(ListaRejilla, SoloTitulosImprimeLaCabecera)
{
    for (const TextosRejilla& t : {Rejilla(0), TextosRejilla{}}) {
        EXPECT_EQ(UltimaFilaRejilla(t), 0);
        const std::vector<Pagina> paginas = Paginar(Construir(t), "hoy");
        ASSERT_EQ(paginas.size(), 1u);
        EXPECT_TRUE(ElementoConTexto(paginas[0].elementos, "Recuento de preferencias"));
    }
}

// A grid wider than the page is cut at its edge: a column that starts past
// it is not printed, only exported.
TEST(ListaRejilla, AnchaSeCortaEnElBorde)
{
    TextosRejilla t = Rejilla(1);
    t.anchos = {400, 400, 400};
    const Informe informe = Construir(t);
    const Elemento* lunes = ElementoConTexto(informe.cabecera.elementos, "Lunes");
    ASSERT_TRUE(lunes);
    EXPECT_DOUBLE_EQ(lunes->izq + lunes->ancho, informe.AnchoColumna());
    const std::vector<Pagina> paginas = Paginar(informe, "hoy");
    ASSERT_EQ(paginas.size(), 1u);
    const Elemento* martes = ElementoConTexto(paginas[0].elementos, "Martes");
    ASSERT_TRUE(martes);
    EXPECT_TRUE(martes->oculto);
    EXPECT_FALSE(ElementoConTexto(paginas[0].elementos, "Lunes")->oculto);
}

} // namespace
