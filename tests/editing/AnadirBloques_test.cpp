/*
 * Tests adding a block of numbered teachers or rooms. NumerarBloque is checked alone with a
 * predicate for taken abbreviations, and the fixture tests then run the whole path.
 * PrepararAnadirBloque fills a work table from the real one, AnadirBloque appends the block to it,
 * ConfirmarAnadirBloque writes the work rows back and LeerTrasAnadir loads the table into the
 * model. Nothing reaches the real table before the confirm step, and a block that does not fit
 * gets no rows at all.
 */
#include "editing/AnadirBloques.h"

#include "editing/ServiciosMarcoDatos.h"

#include "tables/Cursor.h"
#include "tables/DataMod.h"

#include "core/Modelo.h"
#include "core/Texto.h"

#include "tests/editing/TablasPrueba.h"

#include <set>

// Each case asks for cuenta rows with prefijo. existentes holds the abbreviations already taken
// and ocupadas the slots already used, and the last fields give the expected result, abbreviations
// and numbers.
struct CasoNumeracion
{
    const char* nombre;
    int cuenta;
    const char* prefijo;
    std::set<std::string> existentes;
    int ocupadas;
    ResultadoBloque esperado;
    std::vector<std::string> abreviaturas;
    std::vector<int> numeros;
};

// prefijo followed by 01 .. hasta.
std::set<std::string> Hasta(const char* prefijo, int hasta)
{
    std::set<std::string> abrevs;
    // Numbers below 10 get a leading zero, so Hasta("Pr", 3) gives Pr01, Pr02 and Pr03.
    for (int n = 1; n <= hasta; ++n)
        abrevs.insert(prefijo + std::string(n < 10 ? "0" : "") + std::to_string(n));
    return abrevs;
}

class NumerarBloqueTest : public ::testing::TestWithParam<CasoNumeracion>
{
};

TEST_P(NumerarBloqueTest, LlenaHuecosYRechazaLoQueNoCabe)
{
    const CasoNumeracion& caso = GetParam();
    std::vector<FilaBloque> filas;
    // An abbreviation counts as taken when it is in existentes, and filas receives one row per new
    // member.
    const ResultadoBloque resultado = NumerarBloque(
        caso.cuenta, caso.prefijo,
        [&](const std::string& abrev) { return caso.existentes.count(abrev) > 0; },
        caso.ocupadas, 400, filas);
    EXPECT_EQ(resultado, caso.esperado);
    std::vector<std::string> abreviaturas;
    std::vector<int> numeros;
    for (const FilaBloque& fila : filas) {
        abreviaturas.push_back(fila.abrev);
        numeros.push_back(fila.numero);
    }
    EXPECT_EQ(abreviaturas, caso.abreviaturas);
    EXPECT_EQ(numeros, caso.numeros);
}

// Numbers fill gaps from 1 upward, so with Pr01, Pr02 and Pr04 taken, two rows get 3 and 5. A
// count of zero or less gives Vacio with no rows. The capacity is the 400 passed to NumerarBloque,
// so 395 + 5 fits while 395 + 6 is Lleno. An abbreviation may hold four characters, so Pro01 gives
// AbrevLarga. In PasaDe99 the first row would fit, but the whole block is refused and no rows are
// returned.
INSTANTIATE_TEST_SUITE_P(
    Bloques, NumerarBloqueTest,
    ::testing::Values(
        CasoNumeracion{"Vacio", 2, "Pr", {}, 0, ResultadoBloque::Hecho, {"Pr01", "Pr02"}, {1, 2}},
        CasoNumeracion{"LlenaElHueco", 2, "Pr", {"Pr01", "Pr02", "Pr04"}, 3,
                       ResultadoBloque::Hecho, {"Pr03", "Pr05"}, {3, 5}},
        CasoNumeracion{"AulasConHuecos", 3, "Au", {"Au01", "Au03"}, 2, ResultadoBloque::Hecho,
                       {"Au02", "Au04", "Au05"}, {2, 4, 5}},
        CasoNumeracion{"UnaLetra", 1, "A", {}, 0, ResultadoBloque::Hecho, {"A01"}, {1}},
        CasoNumeracion{"SinPrefijoPasaDe99", 2, "", {"99"}, 1, ResultadoBloque::Hecho,
                       {"01", "02"}, {1, 2}},
        CasoNumeracion{"Cero", 0, "Pr", {}, 0, ResultadoBloque::Vacio, {}, {}},
        CasoNumeracion{"Negativo", -3, "Pr", {}, 0, ResultadoBloque::Vacio, {}, {}},
        CasoNumeracion{"JustoCabe", 5, "Pr", {}, 395, ResultadoBloque::Hecho,
                       {"Pr01", "Pr02", "Pr03", "Pr04", "Pr05"}, {1, 2, 3, 4, 5}},
        CasoNumeracion{"SePasaDeLaCapacidad", 6, "Pr", {}, 395, ResultadoBloque::Lleno, {}, {}},
        // Pr100 cut to four characters would be Pr10, which exists.
        CasoNumeracion{"Llega99", 1, "Pr", Hasta("Pr", 98), 98, ResultadoBloque::Hecho,
                       {"Pr99"}, {99}},
        CasoNumeracion{"PasaDe99", 2, "Pr", Hasta("Pr", 98), 98, ResultadoBloque::AbrevLarga,
                       {}, {}},
        CasoNumeracion{"PrefijoLargo", 1, "Pro", {}, 0, ResultadoBloque::AbrevLarga, {}, {}}),
    [](const auto& info) { return std::string(info.param.nombre); });

namespace {

// The fixture fixes the daily hour limits before each test, and MaxHorasProf shows up later as
// MAXHDIA of each new teacher.
class AnadirBloquesTest : public TablasPrueba
{
protected:
    void SetUp() override
    {
        TablasPrueba::SetUp();
        MaxHorasProf = 5;
        MinHorasProf = 2;
    }
    // A teacher or room in the table and the model, in slot id.
    void Entidad(Cursor& tabla, RegEntidad* vec, int id, const char* abrev, const char* nombre)
    {
        // N is 10 times id plus one, so id 2 gets N 30, and the new rows are checked against the
        // same rule.
        Fila(tabla, {{"N", std::to_string(10 * (id + 1))},
                     {"ID", std::to_string(id)},
                     {"ABREV", abrev},
                     {"NOMBRE", nombre}});
        // The row is mirrored into model slot id, with only Id and ABREV set.
        vec[id].Id = id;
        CopiarTexto(vec[id].ABREV, abrev);
    }
};

} // namespace

TEST_F(AnadirBloquesTest, ProfesoresLlenanHuecosYSeConfirman)
{
    Entidad(m_dm->TablaProf, VecProf, 0, "Pr01", "Profesor 1");
    Entidad(m_dm->TablaProf, VecProf, 1, "Pr02", "Profesor 2");
    Entidad(m_dm->TablaProf, VecProf, 2, "Pr04", "Profesor 4");
    NumProf = 3;
    // Prepare returns 1 and puts the three teachers into the work table.
    ASSERT_EQ(PrepararAnadirBloque(*m_dm, ClaseBloque::Profesores), 1);
    EXPECT_EQ(m_dm->TablaProfTemp.Cuenta(), 3);

    PatronBloque patron;
    patron.cuenta = 2;
    patron.prefijoAbrev = "Pr";
    patron.prefijoNombre = "Profesor";
    patron.depart = "CIENCIAS";
    // Pr03 and Pr05 fill the gaps, and each is named from the name prefix and its own number.
    ASSERT_EQ(AnadirBloque(*m_dm, ClaseBloque::Profesores, patron, m_usuario),
              ResultadoBloque::Hecho);
    EXPECT_EQ(Columna(m_dm->TablaProfTemp, "NOMBRE", "ABREV"),
              (std::vector<std::string>{"Profesor 1", "Profesor 2", "Profesor 3", "Profesor 4",
                                        "Profesor 5"}));
    // The department is offered from now on, even if the user cancels.
    EXPECT_EQ(Columna(m_dm->TablaDepart, "DEP", "DEP"), std::vector<std::string>{"CIENCIAS"});
    // Nothing reaches prof.dbf before OK.
    EXPECT_EQ(m_dm->TablaProf.Tabla()->NumActivos(), 3);

    // A work row of an existing teacher edits it on OK.
    Cursor& trabajo = m_dm->TablaProfTemp;
    ASSERT_TRUE(trabajo.Buscar("Pr02"));
    trabajo.Escribir("NOMBRE", "Ana Ruiz");
    ASSERT_TRUE(trabajo.Grabar());

    // A row typed without abbreviation would hold a slot no teacher takes:
    // it is not written.
    trabajo.Anadir();
    trabajo.Escribir("NOMBRE", "Sin abreviatura");
    ASSERT_TRUE(trabajo.Grabar());

    // Confirm returns 5, matching the active rows afterwards: three old teachers and two new ones,
    // without the row that had no abbreviation.
    EXPECT_EQ(ConfirmarAnadirBloque(*m_dm, ClaseBloque::Profesores, m_usuario), 5);
    EXPECT_EQ(m_dm->TablaProf.Tabla()->NumActivos(), 5);
    Cursor& profes = m_dm->TablaProf;
    ASSERT_TRUE(profes.FijarIndice("ABREV"));
    ASSERT_TRUE(profes.Buscar("Pr02"));
    EXPECT_EQ(profes.Texto("NOMBRE"), "Ana Ruiz");
    EXPECT_EQ(profes.Entero("ID"), 1);
    EXPECT_EQ(profes.Entero("N"), 20);
    // New teachers take the free model slots in order, 3 and then 4, and N follows as 10 times
    // slot plus one.
    ASSERT_TRUE(profes.Buscar("Pr03"));
    EXPECT_EQ(profes.Entero("ID"), 3);
    EXPECT_EQ(profes.Entero("N"), 40);
    EXPECT_EQ(profes.Texto("DEPART"), "CIENCIAS");
    // MAXHDIA comes from MaxHorasProf set in SetUp, and CUAD1 starts as 200 dots.
    EXPECT_EQ(profes.Entero("MAXHDIA"), 5);
    EXPECT_EQ(profes.Texto("CUAD1"), std::string(200, '.'));
    ASSERT_TRUE(profes.Buscar("Pr05"));
    EXPECT_EQ(profes.Entero("ID"), 4); // never the slot just handed out
    EXPECT_EQ(profes.Entero("N"), 50);

    // The data frame reads the table into the model.
    DatosModificados = false;
    // Reading back sets DatosModificados even though it was cleared just before.
    LeerTrasAnadir(*m_dm, m_sinServicios, Anadidos::Profesores);
    EXPECT_TRUE(DatosModificados);
    EXPECT_EQ(NumProf, 5);
    EXPECT_EQ(std::string(TextoDe(VecProf[4].ABREV)), "Pr05");
    EXPECT_EQ(std::string(TextoDe(VecProf[1].NOMBRE)), "Ana Ruiz");
}

// The only row, with neither abbreviation nor name, is an unfinished row:
// not offered in the work table, left alone by the opening (so Cancel
// changes nothing) and dropped by OK.
TEST_F(AnadirBloquesTest, LaFilaSinHacerSoloSeQuitaConOK)
{
    Entidad(m_dm->TablaProf, VecProf, 0, "", "");
    NumProf = 1;
    ASSERT_EQ(PrepararAnadirBloque(*m_dm, ClaseBloque::Profesores), 1);
    EXPECT_EQ(m_dm->TablaProfTemp.Cuenta(), 0);
    EXPECT_EQ(m_dm->TablaProf.Tabla()->NumActivos(), 1);
    Cursor& trabajo = m_dm->TablaProfTemp;
    trabajo.Anadir();
    trabajo.Escribir("ABREV", "EVA");
    ASSERT_TRUE(trabajo.Grabar());
    // OK drops the unfinished row and writes EVA, so the table still holds one active row.
    EXPECT_EQ(ConfirmarAnadirBloque(*m_dm, ClaseBloque::Profesores, m_usuario), 1);
    EXPECT_EQ(m_dm->TablaProf.Tabla()->NumActivos(), 1);
    m_dm->TablaProf.Primero();
    EXPECT_EQ(m_dm->TablaProf.Texto("ABREV"), "EVA");
}

TEST_F(AnadirBloquesTest, AulasConEdificioYAlumnos)
{
    Entidad(m_dm->TablaAula, VecAula, 0, "Au01", "Aula 1");
    Entidad(m_dm->TablaAula, VecAula, 1, "Au03", "Aula 3");
    NumAula = 2;
    ASSERT_EQ(PrepararAnadirBloque(*m_dm, ClaseBloque::Aulas), 1);
    PatronBloque patron;
    patron.cuenta = 3;
    patron.prefijoAbrev = "Au";
    patron.prefijoNombre = "Aula";
    patron.edificio = "B";
    patron.maxAlum = 30;
    // As in the AulasConHuecos case, the rooms get Au02, Au04 and Au05, which land in model slots
    // 2, 3 and 4 in that order.
    ASSERT_EQ(AnadirBloque(*m_dm, ClaseBloque::Aulas, patron, m_usuario), ResultadoBloque::Hecho);
    EXPECT_EQ(ConfirmarAnadirBloque(*m_dm, ClaseBloque::Aulas, m_usuario), 5);
    LeerTrasAnadir(*m_dm, m_sinServicios, Anadidos::Aulas);
    EXPECT_EQ(NumAula, 5);
    for (int s : {2, 3, 4}) {
        EXPECT_EQ(std::string(TextoDe(VecAula[s].EDIFICIO)), "B") << s;
        EXPECT_EQ(VecAula[s].MAXALUM, 30) << s;
    }
    EXPECT_EQ(std::string(TextoDe(VecAula[2].ABREV)), "Au02");
    EXPECT_EQ(std::string(TextoDe(VecAula[2].NOMBRE)), "Aula 2");
    EXPECT_EQ(std::string(TextoDe(VecAula[4].NOMBRE)), "Aula 5");
}

TEST_F(AnadirBloquesTest, UnBloqueQueNoCabeNoEscribeNada)
{
    // With empty tables, the only ways to fail are size and abbreviation length: CapProf + 1 rows
    // give Lleno and Prf01 is too long. Each refusal leaves one warning and no work rows.
    ASSERT_EQ(PrepararAnadirBloque(*m_dm, ClaseBloque::Profesores), 1);
    PatronBloque patron;
    patron.prefijoAbrev = "Pr";
    patron.prefijoNombre = "Profesor";
    patron.cuenta = CapProf + 1;
    EXPECT_EQ(AnadirBloque(*m_dm, ClaseBloque::Profesores, patron, m_usuario),
              ResultadoBloque::Lleno);
    patron.cuenta = 2;
    patron.prefijoAbrev = "Prf";
    EXPECT_EQ(AnadirBloque(*m_dm, ClaseBloque::Profesores, patron, m_usuario),
              ResultadoBloque::AbrevLarga);
    EXPECT_EQ(m_usuario.avisos.size(), 2u);
    EXPECT_EQ(m_dm->TablaProfTemp.Cuenta(), 0);
}

TEST_F(AnadirBloquesTest, SinHuecosEnElModeloNoSeConfirmaNada)
{
    // Every slot but one is taken in the model.
    for (int s = 1; s < CapProf; ++s)
        VecProf[s].Id = s;
    ASSERT_EQ(PrepararAnadirBloque(*m_dm, ClaseBloque::Profesores), 1);
    PatronBloque patron;
    patron.cuenta = 2;
    patron.prefijoAbrev = "Pr";
    patron.prefijoNombre = "Profesor";
    // Adding to the work table still succeeds here; the lack of free model slots only shows on
    // confirm.
    ASSERT_EQ(AnadirBloque(*m_dm, ClaseBloque::Profesores, patron, m_usuario),
              ResultadoBloque::Hecho);
    // Two new rows meet one free slot, so confirm returns -1, warns once and writes nothing to the
    // table.
    EXPECT_EQ(ConfirmarAnadirBloque(*m_dm, ClaseBloque::Profesores, m_usuario), -1);
    EXPECT_EQ(m_usuario.avisos.size(), 1u);
    EXPECT_EQ(m_dm->TablaProf.Tabla()->NumActivos(), 0);
}
