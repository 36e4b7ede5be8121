/*
 * Tests the subject-line filter in three layers. A parameterised table checks CumpleCriterio,
 * which decides whether one field text meets one criterion: exact, prefix or anywhere matches,
 * case folding, "or"/"and" terms, the null word, % wildcards and inclusive text or numeric ranges.
 * A second table checks that ComprobarCriterios refuses bad lists and reports the first bad index,
 * and that AplicarFiltroAsig then leaves all five rows of TablaAsig in view. Fixture tests check
 * which rows a filter leaves, that reading into the model and rewriting the table keep it, and
 * that an empty list removes it, renumbering N and keeping the current line.
 */
#include "editing/FiltroAsig.h"

#include "editing/ServiciosMarcoDatos.h"
#include "editing/TablaMemoriaAsig.h"

#include "TablasPrueba.h"

#include <string>

namespace {

// Builds a single-value criterion on ASIG. The default type Comienzo is a prefix match, so
// Valor("MA") accepts "MAT" but Valor("AT") does not. With mayusculas false, case is ignored, so
// "mat" matches "MAT".
CriterioFiltro Valor(const char* valor, TipoCoincidencia tipo = TipoCoincidencia::Comienzo,
                     bool mayusculas = false)
{
    CriterioFiltro c;
    c.campo = "ASIG";
    c.tipo = tipo;
    c.mayusculas = mayusculas;
    c.valor = valor;
    return c;
}

// Builds a range criterion on ASIG with both ends inclusive, so B..D accepts "D" but not "DA". An
// empty hasta leaves the top open and Rango("B", "") accepts "Z", yet Rango("", "B") still rejects
// "C".
CriterioFiltro Rango(const char* desde, const char* hasta, bool mayusculas = false)
{
    CriterioFiltro c;
    c.campo = "ASIG";
    c.porRango = true;
    c.mayusculas = mayusculas;
    c.desde = desde;
    c.hasta = hasta;
    return c;
}

// numerico makes CumpleCriterio compare as numbers, so "  10" lies in 9..12 while " 100" and an
// empty text do not.
struct CasoCriterio
{
    const char* nombre;
    CriterioFiltro criterio;
    const char* texto;
    bool numerico;
    bool esperado;
};

class CumpleCriterioTest : public ::testing::TestWithParam<CasoCriterio>
{
};

TEST_P(CumpleCriterioTest, Decide)
{
    const CasoCriterio& caso = GetParam();
    EXPECT_EQ(CumpleCriterio(caso.criterio, caso.texto, caso.numerico), caso.esperado);
}

using T = TipoCoincidencia;

// "X or M and T" is read as X or (M and T): "MT" passes and "M" fails. "or" inside a word such as
// FOR is not an operator, and a term may hold blanks. The % wildcard backtracks, so "%AB" matches
// "AAB". Each test is named after its case's nombre.
INSTANTIATE_TEST_SUITE_P(
    Criterios, CumpleCriterioTest,
    ::testing::Values(
        CasoCriterio{"ExactaIgual", Valor("MAT", T::Exacta), "MAT", false, true},
        CasoCriterio{"ExactaMasLarga", Valor("MAT", T::Exacta), "MATE", false, false},
        CasoCriterio{"ComienzoAlPrincipio", Valor("MA"), "MAT", false, true},
        CasoCriterio{"ComienzoEnMedio", Valor("AT"), "MAT", false, false},
        CasoCriterio{"CualquieraEnMedio", Valor("AT", T::Cualquiera), "MAT", false, true},
        CasoCriterio{"CualquieraAusente", Valor("X", T::Cualquiera), "MAT", false, false},
        CasoCriterio{"SinMayusculas", Valor("mat", T::Exacta), "MAT", false, true},
        CasoCriterio{"ConMayusculas", Valor("mat", T::Exacta, true), "MAT", false, false},
        CasoCriterio{"EnieSinMayusculas", Valor("\xF1", T::Exacta), "\xD1", false, true},
        CasoCriterio{"OrPrimero", Valor("LEN or MAT", T::Exacta), "LEN", false, true},
        CasoCriterio{"OrSegundo", Valor("LEN OR MAT", T::Exacta), "MAT", false, true},
        CasoCriterio{"OrNinguno", Valor("LEN or MAT", T::Exacta), "FIS", false, false},
        CasoCriterio{"AndAmbos", Valor("M and T", T::Cualquiera), "MAT", false, true},
        CasoCriterio{"AndUnoSolo", Valor("M and T", T::Cualquiera), "MA", false, false},
        CasoCriterio{"AndAntesQueOr", Valor("X or M and T", T::Cualquiera), "MT", false, true},
        CasoCriterio{"AndAntesQueOrFalla", Valor("X or M and T", T::Cualquiera), "M", false,
                     false},
        CasoCriterio{"TerminoConBlancos", Valor("Lengua Castellana", T::Exacta),
                     "Lengua Castellana", false, true},
        CasoCriterio{"OrDentroDePalabra", Valor("FOR", T::Exacta), "FOR", false, true},
        CasoCriterio{"NullVacio", Valor("null"), "", false, true},
        CasoCriterio{"NullLleno", Valor("null"), "A", false, false},
        CasoCriterio{"NullOrValor", Valor("null or MAT", T::Exacta), "MAT", false, true},
        CasoCriterio{"ComodinEnMedio", Valor("M%T"), "MAT", false, true},
        CasoCriterio{"ComodinCubreTodo", Valor("M%T"), "MATE", false, false},
        CasoCriterio{"ComodinAmbosLados", Valor("%AT%"), "MATE", false, true},
        CasoCriterio{"ComodinSolo", Valor("%"), "", false, true},
        CasoCriterio{"ComodinRetrocede", Valor("%AB"), "AAB", false, true},
        CasoCriterio{"ComodinSinMayusculas", Valor("m%"), "MAT", false, true},
        CasoCriterio{"RangoDentro", Rango("B", "D"), "C", false, true},
        CasoCriterio{"RangoExtremoIncluido", Rango("B", "D"), "D", false, true},
        CasoCriterio{"RangoFuera", Rango("B", "D"), "DA", false, false},
        CasoCriterio{"RangoSinMayusculas", Rango("b", "d"), "C", false, true},
        CasoCriterio{"RangoConMayusculas", Rango("b", "d", true), "C", false, false},
        CasoCriterio{"RangoAbiertoArriba", Rango("B", ""), "Z", false, true},
        CasoCriterio{"RangoAbiertoAbajo", Rango("", "B"), "C", false, false},
        CasoCriterio{"RangoNumerico", Rango("9", "12"), "  10", true, true},
        CasoCriterio{"RangoNumericoFuera", Rango("9", "12"), " 100", true, false},
        CasoCriterio{"RangoNumericoVacio", Rango("9", "12"), "", true, false}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Lineas writes the rows straight into TablaAsig through Fila and puts the cursor back on the
// first row before a test applies filters.
class FiltroAsigTest : public TablasPrueba
{
protected:
    // Lines 0..4: MAT/ANA, LEN/ANA, MAT/LUIS, FIS/EVA, MAT/EVA, numbered
    // 10, 20, ... so the renumbering shows.
    void Lineas()
    {
        const char* datos[][2] = {
            {"MAT", "ANA"}, {"LEN", "ANA"}, {"MAT", "LUIS"}, {"FIS", "EVA"}, {"MAT", "EVA"}};
        for (int k = 0; k < 5; ++k)
            Fila(m_dm->TablaAsig, {{"N", std::to_string(10 * (k + 1))},
                                   {"ID", std::to_string(k)},
                                   {"ASIG", datos[k][0]},
                                   {"PROF", datos[k][1]}});
        m_dm->TablaAsig.Primero();
    }

    // Reads the field from every row the cursor can reach, so a filter's effect shows as the rows
    // left over.
    std::vector<std::string> Vistas(const char* campo)
    {
        std::vector<std::string> valores;
        Cursor& t = m_dm->TablaAsig;
        for (t.Primero(); !t.Eof(); t.Siguiente())
            valores.push_back(t.Texto(campo));
        return valores;
    }

    // Uses the default match type, a case-ignoring prefix match on PROF.
    static CriterioFiltro Prof(const char* valor)
    {
        CriterioFiltro c;
        c.campo = "PROF";
        c.valor = valor;
        return c;
    }
};

// fallido is the index of the first refused criterion, or -1 when the list passes.
struct CasoFallo
{
    const char* nombre;
    std::vector<CriterioFiltro> criterios;
    FalloFiltro esperado;
    int fallido;
};

class ComprobarCriteriosTest : public FiltroAsigTest, public ::testing::WithParamInterface<CasoFallo>
{
};

TEST_P(ComprobarCriteriosTest, RechazaSinTocarLaTabla)
{
    Lineas();
    const CasoFallo& caso = GetParam();
    // Starts at 99 so the test proves ComprobarCriterios writes the index in every case, including
    // -1 on success.
    int fallido = 99;
    EXPECT_EQ(ComprobarCriterios(caso.criterios, *m_dm->TablaAsig.Tabla(), &fallido),
              caso.esperado);
    EXPECT_EQ(fallido, caso.fallido);
    // A refused list leaves the view as it was.
    EXPECT_EQ(AplicarFiltroAsig(*m_dm, caso.criterios), caso.esperado);
    // Only a refused list guarantees that all five rows stay, because an accepted one may hide
    // some.
    if (caso.esperado != FalloFiltro::Ninguno) {
        EXPECT_EQ(m_dm->TablaAsig.Cuenta(), 5);
    }
}

// On the numeric field N the two ends are compared as numbers. So 9..12 is accepted here, though
// as texts it would be inverted, and an end that is not a number counts as an inverted range.
CriterioFiltro RangoN(const char* desde, const char* hasta)
{
    CriterioFiltro c = Rango(desde, hasta);
    c.campo = "N";
    return c;
}

// Blank values, a value made only of operators and a blank range all give SinCriterio. With 21
// copies of one criterion, the twenty-first (index 20) is the one reported as Demasiados.
INSTANTIATE_TEST_SUITE_P(
    Fallos, ComprobarCriteriosTest,
    ::testing::Values(
        CasoFallo{"Ninguno", {Valor("MAT"), RangoN("1", "30")}, FalloFiltro::Ninguno, -1},
        CasoFallo{"ListaVacia", {}, FalloFiltro::Ninguno, -1},
        CasoFallo{"ValorVacio", {Valor("MAT"), Valor("  ")}, FalloFiltro::SinCriterio, 1},
        CasoFallo{"SoloOperadores", {Valor("or and")}, FalloFiltro::SinCriterio, 0},
        CasoFallo{"RangoVacio", {Rango("", " ")}, FalloFiltro::SinCriterio, 0},
        CasoFallo{"RangoTextoInvertido", {Rango("D", "B")}, FalloFiltro::RangoInvertido, 0},
        // As numbers 9 lies below 12, as texts above.
        CasoFallo{"RangoNumericoBien", {RangoN("9", "12")}, FalloFiltro::Ninguno, -1},
        CasoFallo{"RangoNumericoInvertido", {RangoN("12", "9")}, FalloFiltro::RangoInvertido, 0},
        CasoFallo{"RangoNumericoNoNumero", {RangoN("A", "9")}, FalloFiltro::RangoInvertido, 0},
        CasoFallo{"CampoDesconocido", {[] {
                                           CriterioFiltro c = Valor("X");
                                           c.campo = "NADA";
                                           return c;
                                       }()},
                  FalloFiltro::CampoDesconocido, 0},
        CasoFallo{"Demasiados", std::vector<CriterioFiltro>(21, Valor("MAT")),
                  FalloFiltro::Demasiados, 20}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(FiltroAsigTest, VariosCamposSeCumplenTodos)
{
    Lineas();
    ASSERT_EQ(AplicarFiltroAsig(*m_dm, {Valor("MAT"), Prof("EVA or ANA")}), FalloFiltro::Ninguno);
    EXPECT_EQ(Vistas("ID"), (std::vector<std::string>{"0", "4"}));
}

TEST_F(FiltroAsigTest, SigueTrasLeerYGrabarLasLineas)
{
    Lineas();
    ASSERT_EQ(AplicarFiltroAsig(*m_dm, {Prof("ANA")}), FalloFiltro::Ninguno);
    ASSERT_EQ(m_dm->TablaAsig.Cuenta(), 2);

    // The full read takes every line into the model, and the grid keeps
    // showing only the filtered ones.
    ASSERT_EQ(LeerAsigDeTabla(*m_dm, m_sinServicios), 1);
    // The read ignores the filter and takes all five lines, keeping Ids 0..4 in table order.
    EXPECT_EQ(NumAsig, 5);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(VecAsig[k].Id, k);
    EXPECT_EQ(m_dm->TablaAsig.Cuenta(), 2);

    // So does the rewrite of the table from the model.
    ASSERT_EQ(GrabarAsigEnTabla(*m_dm), 1);
    // After the rewrite only the two ANA rows are still in view.
    EXPECT_EQ(Vistas("PROF"), (std::vector<std::string>{"ANA", "ANA"}));
}

TEST_F(FiltroAsigTest, QuitarloRenumeraTodasLasLineas)
{
    Lineas();
    ASSERT_EQ(AplicarFiltroAsig(*m_dm, {Valor("MAT")}), FalloFiltro::Ninguno);
    m_dm->TablaAsig.IrAFila(1); // line 2, MAT/LUIS
    ASSERT_EQ(AplicarFiltroAsig(*m_dm, {}), FalloFiltro::Ninguno);
    EXPECT_EQ(Vistas("N"), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(Vistas("ID"), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(m_dm->TablaAsig.NombreIndice(), "N");
}

TEST_F(FiltroAsigTest, QuitarloConservaLaLineaActual)
{
    Lineas();
    ASSERT_EQ(AplicarFiltroAsig(*m_dm, {Valor("MAT")}), FalloFiltro::Ninguno);
    m_dm->TablaAsig.IrAFila(1);
    ASSERT_EQ(AplicarFiltroAsig(*m_dm, {}), FalloFiltro::Ninguno);
    // The current line is still Id 2, even though its row moves from 1 in the filtered view to 2
    // in the full one.
    EXPECT_EQ(m_dm->TablaAsig.Texto("ID"), "2");
}

} // namespace
