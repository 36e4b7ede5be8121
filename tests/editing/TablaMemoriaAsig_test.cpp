/*
 * Tests reading the lines table (TablaAsig) and the teacher-subject table (TablaAsigProf) into the
 * model arrays, and writing them back. Listas fills the subject, teacher, group and room lists
 * that table names are resolved against. Linea adds a row with defaults, and Columna reads a
 * column back by ID. The cases cover normalising connection numbers, wildcard teachers and rooms,
 * rows for undetermined teachers, empty-number columns, running line numbers, a filtered cursor,
 * and the order in which the readers call their check services.
 */
#include "editing/TablaMemoriaAsig.h"

#include "editing/ServiciosMarcoDatos.h"
#include "editing/TablaMemoria.h"

#include "core/Texto.h"

#include "TablasPrueba.h"

#include <string>

namespace {

class TablaMemoriaAsigTest : public TablasPrueba
{
protected:
    // Teacher ANA (slot 1), groups 1A and 1B of ESO 1 and 2A of ESO 2
    // (slots 0, 1, 2), room A1 (slot 3), subject MAT (slot 0).
    void Listas()
    {
        // Each entity's Id equals its slot. The counts are one past the highest slot filled, so
        // NumProf is 2 and NumAula is 4 with lower slots unnamed.
        VecNomAsg[0].Id = 0;
        CopiarTexto(VecNomAsg[0].ABREV, "MAT");
        NumNomAsg = 1;
        VecProf[1].Id = 1;
        CopiarTexto(VecProf[1].ABREV, "ANA");
        NumProf = 2;
        const char* grupos[][2] = {{"1A", "1"}, {"1B", "1"}, {"2A", "2"}};
        for (int g = 0; g < 3; ++g) {
            VecGrup[g].Id = g;
            CopiarTexto(VecGrup[g].ABREV, grupos[g][0]);
            CopiarTexto(VecGrup[g].NIVEL, "ESO");
            CopiarTexto(VecGrup[g].CURSO, grupos[g][1]);
        }
        NumGrup = 3;
        VecAula[3].Id = 3;
        CopiarTexto(VecAula[3].ABREV, "A1");
        NumAula = 4;
    }

    // A line of the table with the given ID and the default MAT/1A/ANA/A1.
    void Linea(int id, std::initializer_list<std::pair<const char*, std::string>> otros)
    {
        // GrabandoTablas is 1 for the whole write of the row and returned to 0 after it is saved.
        m_dm->GrabandoTablas = 1;
        Cursor& tabla = m_dm->TablaAsig;
        tabla.Anadir();
        tabla.EscribirNumero("ID", id);
        // N, the shown running number, starts one above the ID.
        tabla.EscribirNumero("N", id + 1);
        for (const auto& [campo, texto] :
             {std::pair{"ASIG", "MAT"}, {"GRUP", "1A"}, {"PROF", "ANA"}, {"AULA", "A1"}})
            tabla.Escribir(campo, texto);
        // Written after the defaults, so these fields override MAT/1A/ANA/A1.
        for (const auto& [campo, texto] : otros)
            ASSERT_TRUE(tabla.Escribir(campo, texto)) << campo;
        ASSERT_TRUE(tabla.Grabar());
        m_dm->GrabandoTablas = 0;
    }

    // Finds the row by ID whatever order the table holds. "?" means no such row, unlike "" for an
    // empty column.
    std::string Columna(int id, const char* campo)
    {
        Cursor& tabla = m_dm->TablaAsig;
        for (tabla.Primero(); !tabla.Eof(); tabla.Siguiente())
            if (tabla.Entero("ID") == id)
                return tabla.Texto(campo);
        return "?";
    }
};

struct CasoConex
{
    const char* nombre;
    const char* texto;
    int esperado;
    const char* columna; // the column afterwards
};

class ConexionTest : public TablaMemoriaAsigTest, public ::testing::WithParamInterface<CasoConex>
{
};

TEST_P(ConexionTest, LeeYNormalizaElNumero)
{
    const CasoConex& caso = GetParam();
    Listas();
    // Both connection columns get the same text, so the two must be normalised alike.
    Linea(0, {{"NCON", caso.texto}, {"NCONFLEX", caso.texto}});
    ASSERT_EQ(LeerAsigDeTabla(*m_dm, m_sinServicios), 1);
    EXPECT_EQ(VecAsig[0].NCON, caso.esperado);
    EXPECT_EQ(VecAsig[0].NCONFLEX, caso.esperado);
    EXPECT_EQ(Columna(0, "NCON"), caso.columna);
    EXPECT_EQ(Columna(0, "NCONFLEX"), caso.columna);
}

// Valid numbers come back three digits wide, so "7" becomes 7 and "007". Zero, letters and empty
// text give Ninguno and leave the column as typed.
INSTANTIATE_TEST_SUITE_P(Textos, ConexionTest,
                         ::testing::Values(CasoConex{"Siete", "7", 7, "007"},
                                           CasoConex{"CeroSiete", "07", 7, "007"},
                                           CasoConex{"YaFormado", "012", 12, "012"},
                                           CasoConex{"Cero", "0", Ninguno, "0"},
                                           CasoConex{"Cien", "100", 100, "100"},
                                           CasoConex{"Letras", "abc", Ninguno, "abc"},
                                           CasoConex{"Vacio", "", Ninguno, ""}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(TablaMemoriaAsigTest, ConexionFueraDeRangoSeQuedaComoEsta)
{
    // NCON is three characters wide: 1000 is read from NCONFLEX's twin rule
    // through the model instead.
    Listas();
    // 1000 does not fit NCON's three characters, and NIVELCON gets 10.
    VecAsig[0].Id = 0;
    VecAsig[0].NCON = 1000;
    VecAsig[0].NIVELCON = 10;
    NumAsig = 1;
    ASSERT_EQ(GrabarAsigEnTabla(*m_dm), 1);
    // Both are written as empty columns, so reading them back gives Ninguno.
    EXPECT_EQ(Columna(0, "NCON"), "");
    EXPECT_EQ(Columna(0, "NIVELCON"), "");
    ASSERT_EQ(LeerAsigDeTabla(*m_dm, m_sinServicios), 1);
    EXPECT_EQ(VecAsig[0].NCON, Ninguno);
    EXPECT_EQ(VecAsig[0].NIVELCON, Ninguno);
}

TEST_F(TablaMemoriaAsigTest, ComodinesDeProfesorYAula)
{
    Listas();
    Linea(0, {{"PROF", "*"}, {"AULA", "A*"}});
    Linea(1, {{"GRUP", "1*"}, {"PROF", "NADIE"}});
    // The reader's own resolution, before any key assignment.
    Cursor& tabla = m_dm->TablaAsig;
    // LeerLineaAsig is called line by line with the slot to fill, so the resolution is seen before
    // AsignarClaves or any other step.
    tabla.Primero();
    LeerLineaAsig(tabla, 0);
    tabla.Siguiente();
    LeerLineaAsig(tabla, 1);
    EXPECT_EQ(NumAsig, 2);
    // "*" and "A*" both resolve to Indeterminado rather than to a slot.
    EXPECT_EQ(VecAsig[0].IdxProf, Indeterminado);
    EXPECT_EQ(VecAsig[0].IdxAula, Indeterminado);
    EXPECT_EQ(VecAsig[0].IdxGrup, 0);
    EXPECT_EQ(VecAsig[0].IdxNomAsg, 0);
    EXPECT_EQ(VecAsig[1].IdxGrup, Ninguno); // a pattern is no group
    // An unknown teacher name gives Ninguno, while the default room A1 resolves to slot 3.
    EXPECT_EQ(VecAsig[1].IdxProf, Ninguno);
    EXPECT_EQ(VecAsig[1].IdxAula, 3);
}

struct CasoIndet
{
    const char* nombre;
    const char* grupoSegunda;
    int filas;
};

class IndetTest : public TablaMemoriaAsigTest, public ::testing::WithParamInterface<CasoIndet>
{
};

TEST_P(IndetTest, UnaFilaPorAsignaturaNivelYCurso)
{
    const CasoIndet& caso = GetParam();
    Listas();
    Linea(0, {{"PROF", "*"}});
    // 1A and 1B share ESO course 1, so one row serves both. 2A is course 2 and needs a second row.
    Linea(1, {{"PROF", "*"}, {"GRUP", caso.grupoSegunda}});
    Linea(2, {{"PROF", "*"}, {"GRUP", "NO"}}); // unknown group: no row
    ASSERT_EQ(LeerAsigDeTabla(*m_dm, m_sinServicios), 1);
    EXPECT_EQ(NumAsigProf, caso.filas);
    // Rows are numbered from 0 with the subject MAT, the groups' level, and no teacher yet.
    for (int r = 0; r < caso.filas; ++r) {
        EXPECT_EQ(VecAsigProf[r].Id, r);
        EXPECT_EQ(VecAsigProf[r].IdxNomAsg, 0);
        EXPECT_EQ(std::string(TextoDe(VecAsigProf[r].NIVEL)), "ESO");
        EXPECT_EQ(VecAsigProf[r].Prof[0], Ninguno);
    }
}

INSTANTIATE_TEST_SUITE_P(Grupos, IndetTest,
                         ::testing::Values(CasoIndet{"MismoCurso", "1B", 1},
                                           CasoIndet{"OtroCurso", "2A", 2}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(TablaMemoriaAsigTest, IndetSeDetieneSinFilasLibres)
{
    Listas();
    // VecAsigProf is filled to CapAsigProf before a "*" line is offered.
    for (int r = 0; r < CapAsigProf; ++r)
        VecAsigProf[r].Id = r;
    NumAsigProf = CapAsigProf;
    VecAsig[0].Id = 0;
    CopiarTexto(VecAsig[0].PROF, "*");
    VecAsig[0].IdxGrup = 0;
    NumAsig = 1;
    CrearAsigProfIndet();
    // With no free row, CrearAsigProfIndet adds nothing and does not go past the capacity.
    EXPECT_EQ(NumAsigProf, CapAsigProf);
}

TEST_F(TablaMemoriaAsigTest, NumeroDeAlumnosCeroEsColumnaVacia)
{
    Listas();
    VecAsig[4].Id = 4;
    CopiarTexto(VecAsig[4].ASIG, "MAT");
    VecAsig[4].NALUM = 0;
    VecAsig[2].Id = 2;
    CopiarTexto(VecAsig[2].ASIG, "MAT");
    VecAsig[2].NALUM = 25;
    NumAsig = 5;
    // Work records are reserved before writing, since PtrDatosAsig is read afterwards.
    ASSERT_EQ(ReservarDatosAsig(), 1);
    ASSERT_EQ(GrabarAsigEnTabla(*m_dm), 1);
    // A student count of 0 is written as an empty column, and 25 as "25".
    EXPECT_EQ(Columna(4, "NALUM"), "");
    EXPECT_EQ(Columna(2, "NALUM"), "25");
    // The work record takes the running number the table shows.
    EXPECT_EQ(Columna(2, "N"), "1");
    EXPECT_EQ(Columna(4, "N"), "2");
    EXPECT_EQ(PtrDatosAsig(2)->N, 1);
    EXPECT_EQ(PtrDatosAsig(4)->N, 2);
    // Set to 9 so that reading proves the empty column comes back as 0.
    VecAsig[4].NALUM = 9;
    ASSERT_EQ(LeerAsigDeTabla(*m_dm, m_sinServicios), 1);
    EXPECT_EQ(VecAsig[4].NALUM, 0);
    EXPECT_EQ(VecAsig[2].NALUM, 25);
    // NumAsig stays one past the highest ID, and the unused slot 3 reads as Ninguno.
    EXPECT_EQ(NumAsig, 5);
    EXPECT_EQ(VecAsig[3].Id, Ninguno);
}

TEST_F(TablaMemoriaAsigTest, AntesDeGenerarLasLineasSeNumeranSinHuecos)
{
    // Read back and written again, as before every generation: N runs 1, 2,
    // 3 in slot order whatever the grid's numbers were, and the work
    // records say the same.
    Listas();
    Linea(7, {{"N", "30"}});
    Linea(2, {{"N", "10"}});
    Linea(4, {{"N", "25"}});
    ASSERT_EQ(LeerAsigDeTabla(*m_dm, m_sinServicios), 1);
    ASSERT_EQ(GrabarAsigEnTabla(*m_dm), 1);
    EXPECT_EQ(Columna(2, "N"), "1");
    EXPECT_EQ(Columna(4, "N"), "2");
    EXPECT_EQ(Columna(7, "N"), "3");
    // Checked before the dereferences below.
    ASSERT_NE(PtrDatosAsig(7), nullptr);
    EXPECT_EQ(PtrDatosAsig(2)->N, 1);
    EXPECT_EQ(PtrDatosAsig(7)->N, 3);
}

TEST_F(TablaMemoriaAsigTest, ProfesorDesconocidoNoLeeSusGrupos)
{
    Listas();
    // A single row with ID 3 has a known teacher in PR1 and an unknown one in PR3.
    Fila(m_dm->TablaAsigProf, {{"ID", "3"},
                               {"N", "1"},
                               {"ASIG", "MAT"},
                               {"PR1", "ANA"},
                               {"NGR1", "2"},
                               {"PR3", "NAD"},
                               {"NGR3", "5"}});
    ASSERT_EQ(LeerAsigProfDeTabla(*m_dm, m_sinServicios), 1);
    // The count is one past the row's ID.
    EXPECT_EQ(NumAsigProf, 4);
    const RegAsigProf& f = VecAsigProf[3];
    EXPECT_EQ(f.IdxNomAsg, 0);
    EXPECT_EQ(f.Prof[0], 1);
    EXPECT_EQ(f.NGR[0], 2);
    // The unknown teacher's slot is Ninguno, and its group count is read as 0 despite the 5
    // written. The name text is kept in PR.
    EXPECT_EQ(f.Prof[2], Ninguno);
    EXPECT_EQ(f.NGR[2], 0);
    EXPECT_EQ(std::string(TextoDe(f.PR[2])), "NAD");
}

TEST_F(TablaMemoriaAsigTest, ConFiltroLeeTodasYConservaElFiltro)
{
    Listas();
    Linea(0, {});
    Linea(1, {{"GRUP", "2A"}});
    Linea(2, {{"GRUP", "1B"}});
    Cursor& tabla = m_dm->TablaAsig;
    // The filter hides two of the three rows from the cursor.
    tabla.FijarFiltro([](const FilaTabla& fila) { return fila.Texto("GRUP") == "2A"; });
    ASSERT_EQ(tabla.Cuenta(), 1);
    ASSERT_EQ(LeerAsigDeTabla(*m_dm, m_sinServicios), 1);
    // The reader still takes all three rows into slots 0 to 2, and the filter is still set
    // afterwards.
    EXPECT_EQ(NumAsig, 3);
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(VecAsig[s].Id, s);
    EXPECT_EQ(tabla.Cuenta(), 1);
}

TEST_F(TablaMemoriaAsigTest, LosLectoresLlamanASusComprobaciones)
{
    Listas();
    Linea(0, {});
    std::vector<std::string> llamadas;
    ServiciosMarcoDatos servicios(m_mudo);
    servicios.ComprobarAsig = [&] { llamadas.push_back("Asig"); };
    servicios.ComprobarAsigProf = [&] { llamadas.push_back("AsigProf"); };
    servicios.ComprobarNomAsg = [&] { llamadas.push_back("NomAsg"); };
    // The groups reader reports through ComprobarEntidades with "Grup" and index -1, and the test
    // returns 0 from it.
    servicios.ComprobarEntidades = [&](std::string_view tipo, int indice) {
        llamadas.push_back(std::string(tipo) + std::to_string(indice));
        return 0;
    };
    servicios.AjustarPanelSoluc = [&] { llamadas.push_back("Ajustar"); };
    LeerNomAsgDeTabla(*m_dm, servicios);
    LeerGrupDeTabla(*m_dm, servicios);
    LeerAsigDeTabla(*m_dm, servicios);
    LeerAsigProfDeTabla(*m_dm, servicios);
    // Each reader calls its own check and then AjustarPanelSoluc, in the order the readers run.
    EXPECT_EQ(llamadas, (std::vector<std::string>{"NomAsg", "Ajustar", "Grup-1", "Ajustar", "Asig",
                                                  "Ajustar", "AsigProf", "Ajustar"}));
}

} // namespace
