/*
 * Tests find and replace on cursor tables. CoincideBusqueda judges one value against the searched
 * text under the whole-word and mayoMin options. BuscarSiguiente moves the cursor to the next
 * matching row, forward or backward, without testing the row it starts on. Reemplazar writes one
 * row and ReemplazarTodo writes every match; both give a FalloReemplazo. In ReemplazarLineasTest
 * the data frame's change handlers are connected, so a replace on the lines table must also reach
 * the VecAsig model, and a refusal or failed write must leave both unchanged.
 */
#include "editing/BuscarReemplazar.h"

#include "editing/CambiosDatos.h"
#include "editing/ServiciosMarcoDatos.h"
#include "editing/TablaMemoria.h"
#include "editing/TablaMemoriaAsig.h"

#include "core/Texto.h"

#include "TablasPrueba.h"

#include <filesystem>
#include <string>

namespace {

// One row of the match table, where esperado is CoincideBusqueda's result: 1 for a match and 0 for
// none.
struct CasoCoincide
{
    const char* nombre;
    const char* valor;
    const char* texto;
    bool palabraCompleta;
    bool mayoMin;
    int esperado;
};

class CoincideBusquedaTest : public ::testing::TestWithParam<CasoCoincide>
{
};

TEST_P(CoincideBusquedaTest, Decide)
{
    const CasoCoincide& caso = GetParam();
    OpcionesBusqueda opciones;
    opciones.palabraCompleta = caso.palabraCompleta;
    opciones.mayoMin = caso.mayoMin;
    EXPECT_EQ(CoincideBusqueda(caso.valor, caso.texto, opciones), caso.esperado);
}

// With mayoMin true, case is ignored: MAT matches ma, but with it false the same pair fails.
// Whole-word needs the whole value to be equal, so MAT does not match MA. CompletaConMayusculas
// shows that whole-word matching still keeps case when mayoMin is false.
INSTANTIATE_TEST_SUITE_P(
    Casos, CoincideBusquedaTest,
    ::testing::Values(CasoCoincide{"AlComienzo", "MATE", "MA", false, true, 1},
                      CasoCoincide{"EnMedio", "EMAT", "MA", false, true, 1},
                      CasoCoincide{"Ausente", "LEN", "MA", false, true, 0},
                      CasoCoincide{"CompletaIgual", "MA", "MA", true, true, 1},
                      CasoCoincide{"CompletaMasLarga", "MAT", "MA", true, true, 0},
                      CasoCoincide{"MinusculasIgualan", "MAT", "ma", false, true, 1},
                      CasoCoincide{"MinusculasDistinguen", "MAT", "ma", false, false, 0},
                      CasoCoincide{"AcentosIgualan", "\xC1REA", "\xE1r", false, true, 1},
                      CasoCoincide{"CompletaConMayusculas", "Mat", "MAT", true, false, 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

class BuscarReemplazarTest : public TablasPrueba
{
protected:
    // Subject names MAT, LEN, MATE, FIS, ma in N order.
    void Nombres()
    {
        // Rows 0..4 hold these names in N order with IDs 0..4. The lowercase ma shows whether a
        // search ignores case.
        const char* abrevs[] = {"MAT", "LEN", "MATE", "FIS", "ma"};
        for (int k = 0; k < 5; ++k)
            Fila(m_dm->TablaNomAsg, {{"N", std::to_string(k + 1)},
                                     {"ID", std::to_string(k)},
                                     {"ABREV", abrevs[k]},
                                     {"POND", "1"}});
    }

    // Resolves the field index from the table itself, so an unknown name such as NADA yields
    // whatever index the table gives for a missing field.
    int Campo(Cursor& tabla, const char* nombre) { return tabla.Tabla()->Campo(nombre); }

    // Left at their defaults, the options match regardless of case: the forward search below lands
    // on ma.
    OpcionesBusqueda m_opciones;
};

// Starting on row 0 (MAT), the first search skips that row and stops at MATE (row 2). The second
// continues from there to ma (row 4).
TEST_F(BuscarReemplazarTest, HaciaDelanteNoPruebaLaFilaActual)
{
    Nombres();
    Cursor& t = m_dm->TablaNomAsg;
    t.Primero();
    ASSERT_EQ(BuscarSiguiente(t, Campo(t, "ABREV"), "MA", m_opciones), 1);
    EXPECT_EQ(t.Texto("ABREV"), "MATE");
    ASSERT_EQ(BuscarSiguiente(t, Campo(t, "ABREV"), "MA", m_opciones), 1);
    EXPECT_EQ(t.Texto("ABREV"), "ma");
}

// No row follows row 4, so the search fails and the cursor stays where it was.
TEST_F(BuscarReemplazarTest, EnLaUltimaFilaNoEncuentraNada)
{
    Nombres();
    Cursor& t = m_dm->TablaNomAsg;
    t.Ultimo();
    EXPECT_EQ(BuscarSiguiente(t, Campo(t, "ABREV"), "MA", m_opciones), 0);
    EXPECT_EQ(t.Fila(), 4);
}

// From row 4 back to LEN at row 1. The next search finds nothing further back and leaves the
// cursor on row 0, not on the row it started from.
TEST_F(BuscarReemplazarTest, HaciaAtrasAcabaEnLaPrimera)
{
    Nombres();
    Cursor& t = m_dm->TablaNomAsg;
    m_opciones.adelante = false;
    t.Ultimo();
    ASSERT_EQ(BuscarSiguiente(t, Campo(t, "ABREV"), "LEN", m_opciones), 1);
    EXPECT_EQ(t.Fila(), 1);
    EXPECT_EQ(BuscarSiguiente(t, Campo(t, "ABREV"), "LEN", m_opciones), 0);
    EXPECT_EQ(t.Fila(), 0);
}

// The whole-word test on the numeric N field compares the value without padding blanks, so "4"
// equals FIS's N.
TEST_F(BuscarReemplazarTest, EnUnCampoNumericoSinBlancos)
{
    Nombres();
    Cursor& t = m_dm->TablaNomAsg;
    t.Primero();
    m_opciones.palabraCompleta = true;
    ASSERT_EQ(BuscarSiguiente(t, Campo(t, "N"), "4", m_opciones), 1);
    EXPECT_EQ(t.Texto("ABREV"), "FIS");
}

// The replacement takes the whole NOMBRE value. The empty third argument is the field mask, and
// the row is posted afterwards, leaving the cursor Navegando.
TEST_F(BuscarReemplazarTest, ReemplazarCambiaElValorEntero)
{
    Nombres();
    Cursor& t = m_dm->TablaNomAsg;
    t.IrAFila(2);
    ASSERT_EQ(Reemplazar(t, Campo(t, "NOMBRE"), "", "Matem\xE1ticas"), FalloReemplazo::Ninguno);
    EXPECT_EQ(t.Estado(), EstadoCursor::Navegando);
    EXPECT_EQ(t.Texto("NOMBRE"), "Matem\xE1ticas");
}

// A line table and its model, kept in step by the data frame's handlers.
class ReemplazarLineasTest : public BuscarReemplazarTest
{
protected:
    // Five model lines, all MAT, with rooms A1, B2, A1, A11, C3. They are written to the table
    // first, and only then are the handlers connected, so the edits that follow go from the table
    // to the model.
    void SetUp() override
    {
        BuscarReemplazarTest::SetUp();
        const char* aulas[] = {"A1", "B2", "A1", "A11", "C3"};
        for (int k = 0; k < 5; ++k) {
            RegAsig& a = VecAsig[k];
            VaciarAsig(a);
            a.Id = k;
            CopiarTexto(a.ASIG, "MAT");
            CopiarTexto(a.AULA, aulas[k]);
            NumAsig = k + 1;
        }
        ASSERT_EQ(GrabarAsigEnTabla(*m_dm), 1);
        ConectarCambiosDatos(*m_dm, m_servicios);
        m_dm->TablaAsig.Primero();
    }
    // Disconnects the handlers before the base fixture tears down the tables they watch.
    void TearDown() override
    {
        DesconectarCambiosDatos(*m_dm);
        BuscarReemplazarTest::TearDown();
    }

    // The column in the table, in N order, and the same field of the model.
    std::vector<std::string> Tabla(const char* campo)
    {
        return Columna(m_dm->TablaAsig, campo, "N");
    }
    // Reads the AULA of each model slot below NumAsig, in slot order, which SetUp made equal to
    // the table's N order.
    static std::vector<std::string> Modelo()
    {
        std::vector<std::string> aulas;
        for (int k = 0; k < NumAsig; ++k)
            aulas.emplace_back(TextoDe(VecAsig[k].AULA));
        return aulas;
    }

    ServiciosMarcoDatos m_servicios{m_mudo};
};

struct CasoTodo
{
    const char* nombre;
    bool palabraCompleta;
    bool adelante;
    const char* buscado;
    const char* texto;
    int reemplazados;
    std::vector<std::string> esperado; // the rooms of lines 0..4 afterwards
};

class ReemplazarTodoTest : public ReemplazarLineasTest,
                           public ::testing::WithParamInterface<CasoTodo>
{
};

// From the first line forwards (from the last backwards): the current line
// is never tested; the whole value of each match is replaced, in the table
// and in the model.
TEST_P(ReemplazarTodoTest, TablaYModeloIguales)
{
    const CasoTodo& caso = GetParam();
    m_opciones.palabraCompleta = caso.palabraCompleta;
    m_opciones.adelante = caso.adelante;
    Cursor& t = m_dm->TablaAsig;
    // A forward run starts on row 0, where SetUp left the cursor. A backward run starts on row 4.
    // In both cases the starting row is skipped.
    if (!caso.adelante)
        t.Ultimo();
    const ResultadoReemplazo r =
        ReemplazarTodo(t, Campo(t, "AULA"), "", caso.buscado, caso.texto, m_opciones);
    EXPECT_EQ(r.fallo, FalloReemplazo::Ninguno);
    EXPECT_EQ(r.reemplazados, caso.reemplazados);
    EXPECT_EQ(Tabla("AULA"), caso.esperado);
    EXPECT_EQ(Modelo(), caso.esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Todos, ReemplazarTodoTest,
    ::testing::Values(
        CasoTodo{"PalabraCompleta", true, true, "A1", "D4", 1, {"A1", "B2", "D4", "A11", "C3"}},
        CasoTodo{"ValorEntero", false, true, "A1", "D4", 2, {"A1", "B2", "D4", "D4", "C3"}},
        // The new value still matches: each line is changed once.
        CasoTodo{"SigueCoincidiendo", false, true, "A", "AA", 2, {"A1", "B2", "AA", "AA", "C3"}},
        CasoTodo{"HaciaAtras", false, false, "A1", "D4", 3, {"D4", "B2", "D4", "D4", "C3"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

struct CasoRechazo
{
    const char* nombre;
    const char* campo;
    const char* mascara;
    const char* texto;
    FalloReemplazo esperado;
};

class RechazoTest : public ReemplazarLineasTest, public ::testing::WithParamInterface<CasoRechazo>
{
};

TEST_P(RechazoTest, NadaAMedias)
{
    const CasoRechazo& caso = GetParam();
    Cursor& t = m_dm->TablaAsig;
    const auto tablaAntes = Tabla(caso.campo);
    const auto modeloAntes = Modelo();
    // Each case is refused before anything is written: zero rows change in the table and in the
    // model.
    const ResultadoReemplazo r =
        ReemplazarTodo(t, Campo(t, caso.campo), caso.mascara, "", caso.texto, m_opciones);
    EXPECT_EQ(r.fallo, caso.esperado);
    EXPECT_EQ(r.reemplazados, 0);
    EXPECT_EQ(Tabla(caso.campo), tablaAntes);
    EXPECT_EQ(Modelo(), modeloAntes);
    // The single-row replace on row 1 gives the same refusal and leaves the row unposted-free,
    // back in Navegando.
    t.IrAFila(1);
    EXPECT_EQ(Reemplazar(t, Campo(t, caso.campo), caso.mascara, caso.texto), caso.esperado);
    EXPECT_EQ(Tabla(caso.campo), tablaAntes);
    EXPECT_EQ(t.Estado(), EstadoCursor::Navegando);
}

// AULA1 is too long for AULA, and 12a breaks the mask's digit positions. N takes only numbers that
// fit, so 1e30 is refused as not fitting. TIPO accepts only its listed values, and NADA is no
// field at all.
INSTANTIATE_TEST_SUITE_P(
    Rechazos, RechazoTest,
    ::testing::Values(CasoRechazo{"NoCabe", "AULA", "", "AULA1", FalloReemplazo::NoCabe},
                      CasoRechazo{"Mascara", "NALUM", "#[#][#]", "12a", FalloReemplazo::NoAdmitido},
                      CasoRechazo{"NumeroNoNumero", "N", "", "x", FalloReemplazo::NoEsNumero},
                      CasoRechazo{"NumeroNoCabe", "N", "", "1e30", FalloReemplazo::NoCabe},
                      CasoRechazo{"TipoFueraDeLista", "TIPO", "", "X", FalloReemplazo::NoAdmitido},
                      CasoRechazo{"CampoDesconocido", "NADA", "", "1",
                                  FalloReemplazo::CampoDesconocido}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(BuscarReemplazarTest, UnaAbreviaturaNoSeRepite)
{
    Nombres();
    Cursor& t = m_dm->TablaNomAsg;
    // From row 0, the substring MA matches MATE (row 2) and ma (row 4); MAT is the current row.
    // Both would become FIQ, so the replace is refused.
    t.Primero();
    const int abrev = Campo(t, "ABREV");
    // Two subjects would share FIQ.
    EXPECT_EQ(ReemplazarTodo(t, abrev, "", "MA", "FIQ", m_opciones).fallo,
              FalloReemplazo::Repetido);
    // LEN exists already.
    t.IrAFila(1);
    // Whole-word from row 1 matches only MATE, but LEN is already taken.
    m_opciones.palabraCompleta = true;
    EXPECT_EQ(ReemplazarTodo(t, abrev, "", "MATE", "LEN", m_opciones).fallo,
              FalloReemplazo::Repetido);
    // Row 1 (LEN) renamed to the existing FIS is refused as well.
    EXPECT_EQ(Reemplazar(t, abrev, "", "FIS"), FalloReemplazo::Repetido);
    // None of the three refusals changed a row.
    EXPECT_EQ(Columna(t, "ABREV", "N"),
              (std::vector<std::string>{"MAT", "LEN", "MATE", "FIS", "ma"}));
    // One subject to a free abbreviation is a rename.
    const ResultadoReemplazo r = ReemplazarTodo(t, abrev, "", "MATE", "FIQ", m_opciones);
    // MATE alone becomes FIQ: one row, no clash.
    EXPECT_EQ(r.fallo, FalloReemplazo::Ninguno);
    EXPECT_EQ(r.reemplazados, 1);
}

// A replace-all whose write fails (its table's batch file cannot be made)
// changes no row of the table and nothing of the model, and says so.
TEST_F(ReemplazarLineasTest, EscrituraFallidaNoCambiaNada)
{
    Cursor& t = m_dm->TablaAsig;
    const auto tablaAntes = Tabla("AULA");
    const auto modeloAntes = Modelo();
    const std::filesystem::path archivo = t.Tabla()->Archivo();
    // A directory takes the path of the table's batch file, named after the table's stem with
    // ~lote.dbf, so that file cannot be created there.
    const std::filesystem::path obstaculo =
        archivo.parent_path() / (archivo.stem().string() + "~lote.dbf");
    std::filesystem::create_directory(obstaculo);
    const ResultadoReemplazo r = ReemplazarTodo(t, Campo(t, "AULA"), "", "A1", "D4", m_opciones);
    EXPECT_EQ(r.fallo, FalloReemplazo::NoGrabado);
    EXPECT_EQ(r.reemplazados, 0);
    EXPECT_EQ(Tabla("AULA"), tablaAntes);
    EXPECT_EQ(Modelo(), modeloAntes);
    EXPECT_EQ(t.Estado(), EstadoCursor::Navegando);
    std::filesystem::remove(obstaculo);
    // With the obstacle gone, the same call succeeds on rows 2 and 3, which shows that the failed
    // attempt left the state reusable.
    EXPECT_EQ(ReemplazarTodo(t, Campo(t, "AULA"), "", "A1", "D4", m_opciones).reemplazados, 2);
}

// Renaming a subject by replace-all carries the new abbreviation into the
// lines that named it, in the model and in their table.
TEST_F(ReemplazarLineasTest, UnRenombreLlegaALasLineas)
{
    Nombres();
    // The model's subject names as the table holds them.
    const char* abrevs[] = {"MAT", "LEN", "MATE", "FIS", "ma"};
    for (int k = 0; k < 5; ++k) {
        VecNomAsg[k].Id = k;
        CopiarTexto(VecNomAsg[k].ABREV, abrevs[k]);
    }
    NumNomAsg = 5;
    for (int k = 0; k < NumAsig; ++k)
        VecAsig[k].IdxNomAsg = 0;
    Cursor& t = m_dm->TablaNomAsg;
    m_opciones.palabraCompleta = true;
    m_opciones.adelante = false;
    // Backward from row 4, the search tests FIS, MATE, LEN and MAT in turn. Only row 0 equals MAT
    // as a whole word, so one row is replaced and the cursor ends there.
    t.IrAFila(4);
    const ResultadoReemplazo r = ReemplazarTodo(t, Campo(t, "ABREV"), "", "MAT", "ALG", m_opciones);
    EXPECT_EQ(r.fallo, FalloReemplazo::Ninguno);
    EXPECT_EQ(r.reemplazados, 1);
    EXPECT_EQ(TextoDe(VecNomAsg[0].ABREV), "ALG");
    EXPECT_EQ(TextoDe(VecAsig[3].ASIG), "ALG");
    EXPECT_EQ(Tabla("ASIG"), std::vector<std::string>(5, "ALG"));
    EXPECT_EQ(t.Texto("ABREV"), "ALG");
}

TEST_F(BuscarReemplazarTest, LaPonderacionVaDeUnoACinco)
{
    Nombres();
    Cursor& t = m_dm->TablaNomAsg;
    const int pond = Campo(t, "POND");
    // POND accepts only values from 1 to 5, so 0 and 6 are refused and 5 passes.
    EXPECT_EQ(ComprobarReemplazo(t, pond, "", "6"), FalloReemplazo::NoAdmitido);
    EXPECT_EQ(ComprobarReemplazo(t, pond, "", "0"), FalloReemplazo::NoAdmitido);
    EXPECT_EQ(ComprobarReemplazo(t, pond, "", "5"), FalloReemplazo::Ninguno);
}

} // namespace
