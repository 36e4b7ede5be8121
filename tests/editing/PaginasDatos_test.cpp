/*
 * Tests leaving a page of the data frame, the full check and the copies between model and working
 * tables. The fixture resets the global flags and replaces two checks in ServiciosMarcoDatos with
 * counters: the subject-name check sets HayErrores when m_conError is true, and the entity check
 * clears it. Each test can then choose what the checks report without real data in the tables.
 */
#include "editing/PaginasDatos.h"

#include "editing/ServiciosMarcoDatos.h"

#include "core/Parametros.h"
#include "core/Programa.h"
#include "core/Texto.h"

#include "TablasPrueba.h"

#include <string>
#include <vector>

namespace {

class PaginasDatosTest : public TablasPrueba
{
protected:
    void SetUp() override
    {
        TablasPrueba::SetUp();
        DatosModificados = false;
        SolucionOrganizada = true;
        EstructuraModificada = 0;
        HayErrores = 0;
        // A check that reports one error for the subject names when told.
        m_servicios.ComprobarNomAsg = [this] {
            ++m_llamadas;
            if (m_conError)
                HayErrores = 1;
        };
        m_servicios.ComprobarEntidades = [this](std::string_view, int) {
            ++m_llamadas;
            HayErrores = 0; // as the entity check does
            return 0;
        };
    }

    ServiciosMarcoDatos m_servicios{m_mudo};
    int m_llamadas = 0;
    bool m_conError = false;
};

// Leaving a page checks it and changes no data, with errors or without;
// the comments page marks the data changed only when its text differs from
// what the data hold.
TEST_F(PaginasDatosTest, SalirSinEditarNoMarcaLosDatos)
{
    // Returns 0 with no errors and 1 after the subject check reports one; both times the data stay
    // unmarked.
    EXPECT_EQ(SalirDePagina(*m_dm, PaginaMarco::NomAsg, m_servicios, ""), 0);
    EXPECT_FALSE(DatosModificados);
    EXPECT_TRUE(SolucionOrganizada);
    EXPECT_EQ(m_llamadas, 1);
    m_conError = true;
    EXPECT_EQ(SalirDePagina(*m_dm, PaginaMarco::NomAsg, m_servicios, ""), 1);
    EXPECT_FALSE(DatosModificados);

    // The buffer is zeroed first, so the 12 copied bytes are followed by a terminator.
    std::memset(ComentariosDatos, 0, LongComentarios);
    std::memcpy(ComentariosDatos, "Horario 2024", 12);
    // The same text leaves the data unmarked; a different text marks them and is stored.
    SalirDePagina(*m_dm, PaginaMarco::Coment, m_servicios, "Horario 2024");
    EXPECT_FALSE(DatosModificados);
    SalirDePagina(*m_dm, PaginaMarco::Coment, m_servicios, "Horario 2025");
    EXPECT_TRUE(DatosModificados);
    EXPECT_EQ(std::string(ComentariosDatos), "Horario 2025");
}

TEST_F(PaginasDatosTest, FilaNuevaSinAbreviaturaNoSeGuarda)
{
    // A new row left without ABREV is dropped on leaving, so the count goes back to 0; once ABREV
    // is written, the row stays.
    m_dm->TablaNomAsg.Anadir(); // as an empty list opens
    SalirDePagina(*m_dm, PaginaMarco::NomAsg, m_servicios, "");
    EXPECT_EQ(m_dm->TablaNomAsg.Cuenta(), 0);
    m_dm->TablaNomAsg.Anadir();
    ASSERT_TRUE(m_dm->TablaNomAsg.Escribir("ABREV", "MAT"));
    SalirDePagina(*m_dm, PaginaMarco::NomAsg, m_servicios, "");
    EXPECT_EQ(m_dm->TablaNomAsg.Cuenta(), 1);
}

TEST_F(PaginasDatosTest, CambioDeEstructuraDesorganizaAunConErrores)
{
    // A structure change clears the organized solution even when the check reports an error, and
    // the flag is then reset to 0.
    EstructuraModificada = 1;
    m_conError = true;
    EXPECT_EQ(SalirDePagina(*m_dm, PaginaMarco::NomAsg, m_servicios, ""), 1);
    EXPECT_FALSE(SolucionOrganizada);
    EXPECT_EQ(EstructuraModificada, 0);
}

TEST_F(PaginasDatosTest, ComentariosGuardanComoMucho1190)
{
    // The buffer is filled with 'z' so any byte left behind would show: the 1500-character text is
    // cut to LongComentarioMemo characters, and the last byte of the buffer is 0.
    std::memset(ComentariosDatos, 'z', LongComentarios);
    const std::string largo(1500, 'c');
    SalirDePagina(*m_dm, PaginaMarco::Coment, m_servicios, largo);
    EXPECT_EQ(std::string(ComentariosDatos), std::string(LongComentarioMemo, 'c'));
    EXPECT_EQ(ComentariosDatos[LongComentarios - 1], 0);
}

TEST_F(PaginasDatosTest, ComprobarTodoSumaLosErroresDeCadaComprobacion)
{
    // The entity checks clear HayErrores; the subject names' error counts.
    m_conError = true;
    EXPECT_EQ(ComprobarTodo(*m_dm, m_servicios), 1);
    EXPECT_EQ(HayErrores, 1);
    // The four calls counted come only from the two replaced checks; the subject-name error
    // survives the entity checks that run after it.
    EXPECT_EQ(m_llamadas, 4);
    EXPECT_FALSE(DatosModificados);
    m_conError = false;
    EXPECT_EQ(ComprobarTodo(*m_dm, m_servicios), 0);
    EXPECT_FALSE(DatosModificados); // a check changes no data
}

TEST_F(PaginasDatosTest, TablaDeErroresSinErroresSoloConTitulos)
{
    // A row with LINEA -1 counts as a title, not an error; a row with LINEA 0 counts.
    Fila(m_dm->TablaErrores, {{"TEXTO", "EN PROFESORES:"}, {"LINEA", "-1"}});
    EXPECT_FALSE(HayErroresEnTabla(*m_dm));
    Fila(m_dm->TablaErrores, {{"TEXTO", "Falta"}, {"LINEA", "0"}});
    EXPECT_TRUE(HayErroresEnTabla(*m_dm));
    // VaciarErrores removes every row, titles included.
    VaciarErrores(*m_dm, m_sinServicios);
    EXPECT_FALSE(HayErroresEnTabla(*m_dm));
    EXPECT_EQ(m_dm->TablaErrores.Cuenta(), 0);
}

TEST_F(PaginasDatosTest, CopiaDesdeTablasLeeDosVecesYNoTocaAsigProf)
{
    Fila(m_dm->TablaNomAsg, {{"ID", "0"}, {"N", "1"}, {"ABREV", "MAT"}});
    Fila(m_dm->TablaAsig, {{"ID", "0"}, {"N", "1"}, {"ASIG", "MAT"}, {"PROF", "*"}});
    // The teacher-line row with an unknown subject XX is still its table's only row after the
    // copy, and the only active one.
    Fila(m_dm->TablaAsigProf, {{"ID", "4"}, {"N", "1"}, {"ASIG", "XX"}});
    std::vector<int> activas;
    // Records ComprobacionesActivas at each subject-name check: the copy runs it twice with checks
    // off and turns them back on when it ends.
    m_servicios.ComprobarNomAsg = [&] { activas.push_back(ComprobacionesActivas); };
    EXPECT_EQ(CopiaInicialMarcoDatos(*m_dm, 1, m_servicios), 1);
    EXPECT_EQ(activas, (std::vector<int>{0, 0}));
    EXPECT_TRUE(ComprobacionesActivas);
    EXPECT_EQ(NumNomAsg, 1);
    EXPECT_EQ(VecAsig[0].IdxNomAsg, 0);
    EXPECT_EQ(m_dm->TablaAsigProf.Cuenta(), 1);
    EXPECT_EQ(m_dm->TablaAsigProf.Tabla()->NumActivos(), 1);
    EXPECT_EQ(EstructuraModificada, 1);
}

TEST_F(PaginasDatosTest, CopiaDesdeMemoriaVaciaDejaTablasVacias)
{
    // A stale row sits in the teachers' table; a copy from empty memory leaves all six tables
    // empty.
    Fila(m_dm->TablaProf, {{"ID", "0"}, {"N", "1"}, {"ABREV", "OLD"}});
    EXPECT_EQ(CopiaInicialMarcoDatos(*m_dm, 0, m_servicios), 1);
    for (Cursor* tabla : {&m_dm->TablaNomAsg, &m_dm->TablaProf, &m_dm->TablaGrup, &m_dm->TablaAula,
                          &m_dm->TablaAsig, &m_dm->TablaAsigProf})
        EXPECT_EQ(tabla->Cuenta(), 0) << tabla->NombreTabla();
}

} // namespace
