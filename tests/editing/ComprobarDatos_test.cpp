/*
 * Tests for the data checks ComprobarNomAsg and ComprobarEntidades, and for AnadirError,
 * LeerTablaErrores and VaciarTablaErrores, which write and read the error table they report into.
 * Each test fills the EscuelaPrueba school, spoils a field, runs a check, then compares the error
 * texts, the check's return value and the shared HayErrores flag. Every check first writes a
 * header row starting "EN", which is not an error. The parameterised suites pair a setup with the
 * messages they expect. With ComprobacionesActivas off, the checks write nothing.
 */
#include "editing/ComprobarDatos.h"

#include "editing/Orden.h"

#include "EscuelaPrueba.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using ComprobarDatosTest = EscuelaPrueba;

// One subject-name case: the abbreviation and weighting given to slot 1, and the messages expected
// after the header.
struct CasoNomAsg
{
    const char* nombre;
    const char* abrev;
    // The cases accept 1 and 5 and reject 0, 6 and 255 with the same message.
    int pond;
    std::vector<std::string> esperados;
};

class ComprobarNomAsgTest : public EscuelaPrueba, public ::testing::WithParamInterface<CasoNomAsg>
{
};

// Slot 0 is "MAT"; the row's subject name goes into slot 1.
TEST_P(ComprobarNomAsgTest, EscribeSusErrores)
{
    NomAsg("MAT");
    NomAsg(GetParam().abrev, GetParam().pond);
    // A repeated abbreviation is reported on both lines, nº 1 and nº 2, not only on the second.
    ComprobarNomAsg(*m_dm);
    std::vector<std::string> esperados{"EN NOMBRES DE ASIGNATURAS"};
    esperados.insert(esperados.end(), GetParam().esperados.begin(), GetParam().esperados.end());
    EXPECT_EQ(Todo(), esperados);
}

// The name lambda makes each case's nombre the instance name, so a failure names the case, such as
// Repetida.
INSTANTIATE_TEST_SUITE_P(
    Comprobar, ComprobarNomAsgTest,
    ::testing::Values(
        CasoNomAsg{"Correcta", "LEN", 1, {}}, CasoNomAsg{"PonderacionCinco", "LEN", 5, {}},
        CasoNomAsg{"SinAbreviatura", "", 1, {"Sin abreviatura en línea nº 2"}},
        CasoNomAsg{"SoloBlancos", "   ", 1, {"Sin abreviatura en línea nº 2"}},
        CasoNomAsg{
            "Repetida", "MAT", 1, {"Abreviatura repetida en nº 1", "Abreviatura repetida en nº 2"}},
        CasoNomAsg{
            "PonderacionCero", "LEN", 0, {"Ponderación errónea en línea nº 2 (entre 1 y 5)"}},
        CasoNomAsg{
            "PonderacionSeis", "LEN", 6, {"Ponderación errónea en línea nº 2 (entre 1 y 5)"}},
        CasoNomAsg{"PonderacionNegativa",
                   "LEN",
                   255,
                   {"Ponderación errónea en línea nº 2 (entre 1 y 5)"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// With no names, only the header is written, and HayErrores stays 0.
TEST_F(ComprobarDatosTest, SinNombresSoloLaCabecera)
{
    ComprobarNomAsg(*m_dm);
    EXPECT_EQ(Todo(), std::vector<std::string>{"EN NOMBRES DE ASIGNATURAS"});
    EXPECT_EQ(HayErrores, 0);
}

// One entity case: clase picks the table, preparar spoils the school that Escuela() just built,
// and resultado is the check's return value.
struct CasoEntidad
{
    const char* nombre;
    // Matched without regard to case ("grup" works). The unknown class "Alumno" returns 1 but
    // writes no error text.
    const char* clase;
    std::function<void()> preparar;
    int resultado;
    std::vector<std::string> esperados;
};

class ComprobarEntidadesTest : public EscuelaPrueba,
                               public ::testing::WithParamInterface<CasoEntidad>
{
};

TEST_P(ComprobarEntidadesTest, EscribeSusErrores)
{
    Escuela();
    GetParam().preparar();
    // A slot of -1 checks every slot. UnSoloHueco passes a single slot instead.
    EXPECT_EQ(ComprobarEntidades(*m_dm, GetParam().clase, -1), GetParam().resultado);
    EXPECT_EQ(Errores(), GetParam().esperados);
}

// The preference grid is checked only up to 2*5*6 = 60 cells: a bad character at index 59 is
// reported, and one at index 60 is not.
INSTANTIATE_TEST_SUITE_P(
    Comprobar, ComprobarEntidadesTest,
    ::testing::Values(CasoEntidad{"ProfesoresBien", "Prof", [] {}, 0, {}},
                      CasoEntidad{"ProfesorRepetido",
                                  "Prof",
                                  [] { CopiarTexto(VecProf[2].ABREV, "P1"); },
                                  1,
                                  {"Abreviatura repetida en nº 1", "Abreviatura repetida en nº 3"}},
                      CasoEntidad{"PatronQueCasaNoEsRepetido",
                                  "Prof",
                                  [] { CopiarTexto(VecProf[2].ABREV, "P*"); },
                                  0,
                                  {}},
                      CasoEntidad{"AulaSinAbreviatura",
                                  "Aula",
                                  [] { CopiarTexto(VecAula[1].ABREV, "  "); },
                                  1,
                                  {"Nº 2 sin abreviatura"}},
                      CasoEntidad{"GrupoVacio",
                                  "Grup",
                                  [] {
                                      RegEntidad& g = VecGrup[1];
                                      // Zeroing the first byte empties each field, so every
                                      // missing part gets its own message.
                                      g.ABREV[0] = g.NIVEL[0] = g.CURSO[0] = g.GRUPO[0] = 0;
                                  },
                                  1,
                                  {"Nº 2 sin abreviatura", "Grupo nº 2 sin nivel",
                                   "Grupo nº 2 sin curso", "Grupo nº 2 sin grupo"}},
                      CasoEntidad{"ClaseEnMinusculas",
                                  "grup",
                                  [] { VecGrup[0].CURSO[0] = 0; },
                                  1,
                                  {"Grupo nº 1 sin curso"}},
                      CasoEntidad{"HuecoLibreNoSeMira",
                                  "Prof",
                                  [] {
                                      // A slot whose Id is Ninguno is skipped, even though its
                                      // abbreviation is empty.
                                      VecProf[1].Id = Ninguno;
                                      VecProf[1].ABREV[0] = 0;
                                  },
                                  0,
                                  {}},
                      CasoEntidad{"CaracterIncorrectoEnLaUltimaCelda",
                                  "Aula",
                                  [] { VecAula[0].Preferencias[2 * 5 * 6 - 1] = 'q'; },
                                  1,
                                  {"Caracter incorrecto en el cuadro horario Nº 1"}},
                      CasoEntidad{"FueraDeLaSemanaNoSeMira",
                                  "Aula",
                                  [] { VecAula[0].Preferencias[2 * 5 * 6] = 'q'; },
                                  0,
                                  {}},
                      CasoEntidad{"ClaseDesconocida", "Alumno", [] {}, 1, {}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ComprobarDatosTest, UnCaracterIncorrectoSeCorrigeUnaVez)
{
    Escuela();
    // Cell 59 is the last one checked. The check replaces the bad '?' with '.', so a second run
    // finds nothing.
    VecProf[0].Preferencias[59] = '?';
    EXPECT_EQ(ComprobarEntidades(*m_dm, "Prof", -1), 1);
    EXPECT_EQ(VecProf[0].Preferencias[59], '.');
    VaciarTablaErrores(*m_dm);
    EXPECT_EQ(ComprobarEntidades(*m_dm, "Prof", -1), 0);
    EXPECT_TRUE(Errores().empty());
}

TEST_F(ComprobarDatosTest, CabeceraConBlancoYSinErrores)
{
    Escuela();
    EXPECT_EQ(ComprobarEntidades(*m_dm, "Aula", -1), 0);
    // The header row carries the table name, with -1 for both linea and item.
    const std::vector<RegError> r = LeerTablaErrores(*m_dm);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].texto, "EN AULAS:");
    EXPECT_EQ(r[0].tabla, "AULAS");
    EXPECT_EQ(r[0].linea, -1);
    EXPECT_EQ(r[0].item, -1);
    EXPECT_EQ(HayErrores, 0);
}

// The other checks' errors stay: a clean check of the entities does not
// clear HayErrores, and says by its answer that it found nothing itself.
TEST_F(ComprobarDatosTest, NoBorraLosErroresDeOtraComprobacion)
{
    Escuela();
    // Copying MAT into slot 1 repeats slot 0's name, which sets HayErrores before the entity
    // checks run.
    CopiarTexto(VecNomAsg[1].ABREV, "MAT");
    ComprobarNomAsg(*m_dm);
    ASSERT_EQ(HayErrores, 1);
    EXPECT_EQ(ComprobarEntidades(*m_dm, "Grup", -1), 0);
    EXPECT_EQ(ComprobarEntidades(*m_dm, "Prof", -1), 0);
    EXPECT_EQ(HayErrores, 1);
}

TEST_F(ComprobarDatosTest, UnSoloHueco)
{
    Escuela();
    CopiarTexto(VecProf[0].ABREV, "P2");
    // Only slot 1 is checked: its clash with slot 0 is reported once, as nº 2. Slot 5000 returns
    // 0.
    EXPECT_EQ(ComprobarEntidades(*m_dm, "Prof", 1), 1);
    EXPECT_EQ(Errores(), std::vector<std::string>{"Abreviatura repetida en nº 2"});
    EXPECT_EQ(ComprobarEntidades(*m_dm, "Prof", 5000), 0);
}

TEST_F(ComprobarDatosTest, ApagadasNoEscribeNiDevuelveError)
{
    Escuela();
    CopiarTexto(VecProf[0].ABREV, "P2");
    // With checks off, even the unknown class returns 0, and no header is written.
    ComprobacionesActivas = false;
    EXPECT_EQ(ComprobarEntidades(*m_dm, "Prof", -1), 0);
    EXPECT_EQ(ComprobarEntidades(*m_dm, "Alumno", -1), 0);
    ComprobarNomAsg(*m_dm);
    EXPECT_TRUE(Todo().empty());
}

// The numbers follow the grid's order (N), not the slots; a record the
// table lacks is numbered after the table's rows.
TEST_F(ComprobarDatosTest, NumerosEnElOrdenDeLaTabla)
{
    Escuela();
    // Trace: slot 2 gets number 1 and slot 0 gets number 2. Slot 1 is absent from the table, so it
    // follows with 3. Errors still come in slot order: slot 1 (Nº 3), then slot 2 (Nº 1). Their
    // linea fields are those numbers minus one, 2 and 0.
    Fila(m_dm->TablaProf, 2, 10);
    Fila(m_dm->TablaProf, 0, 20);
    Fila(m_dm->TablaProf, 7000, 30); // an ID past the capacity gets no number
    CopiarTexto(VecProf[1].ABREV, "");
    CopiarTexto(VecProf[2].ABREV, "");
    ComprobarEntidades(*m_dm, "Prof", -1);
    EXPECT_EQ(OrdenProf[2], 1);
    EXPECT_EQ(OrdenProf[0], 2);
    EXPECT_EQ(OrdenProf[1], 3);
    EXPECT_EQ(Errores(),
              (std::vector<std::string>{"Nº 3 sin abreviatura", "Nº 1 sin abreviatura"}));
    const std::vector<RegError> r = LeerTablaErrores(*m_dm);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1].linea, 2);
    EXPECT_EQ(r[2].linea, 0);
}

TEST_F(ComprobarDatosTest, TextoLargoSeCortaACien)
{
    // The text is cut to its first 100 characters, while the item and the error mark are kept.
    AnadirError(*m_dm, std::string(150, 'x'), "ASIG", 0, 3);
    const std::vector<RegError> r = LeerTablaErrores(*m_dm);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].texto, std::string(100, 'x'));
    EXPECT_EQ(r[0].item, 3);
    EXPECT_EQ(HayErrores, 1);
}

// An error table that cannot be opened loses the entry but not the mark.
TEST_F(ComprobarDatosTest, SinTablaDeErroresSoloMarcaElError)
{
    // The table is closed and its file removed, so the next entry has nowhere to go.
    m_dm->TablaErrores.Cerrar();
    std::filesystem::remove(m_carpeta.Ruta() / "errores.dbf");
    AnadirError(*m_dm, "x", "ASIG", 0, -1);
    EXPECT_EQ(HayErrores, 1);
    EXPECT_TRUE(LeerTablaErrores(*m_dm).empty());
    VaciarTablaErrores(*m_dm);
    EXPECT_EQ(HayErrores, 0);
}

} // namespace
