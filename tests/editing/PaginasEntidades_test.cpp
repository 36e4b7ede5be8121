/*
 * Tests the subject summary shown for a teacher and the sort buttons of the entity pages.
 * ResumenAsigProf gives one line for each teacher-line row holding the teacher, with its group
 * count, subject, level, course and hours. OrdenarEntidades sorts the teachers' table by a button,
 * runs the entity check and reads the teachers back into the model. The sort keeps slots and
 * changes only the running order.
 */
#include "editing/PaginasEntidades.h"

#include "editing/Orden.h"
#include "editing/ServiciosMarcoDatos.h"
#include "editing/TablaMemoria.h"

#include "core/Modelo.h"
#include "core/Texto.h"

#include "TablasPrueba.h"

#include <string>
#include <vector>

namespace {

class PaginasEntidadesTest : public TablasPrueba {};

TEST_F(PaginasEntidadesTest, ResumenDeLasAsignaturasDelProfesor)
{
    // Group 1A of level ESO, course 1, takes MAT (3 hours) from an
    // undetermined teacher; ANA teaches two such groups, LUI one, and
    // ANAM (whose abbreviation starts like ANA's) one of LEN.
    VecGrup[0].Id = 0;
    CopiarTexto(VecGrup[0].ABREV, "1A");
    CopiarTexto(VecGrup[0].NIVEL, "ESO");
    CopiarTexto(VecGrup[0].CURSO, "1");
    NumGrup = 1;
    RegAsig& a = VecAsig[0];
    a.Id = 0;
    CopiarTexto(a.ASIG, "MAT");
    CopiarTexto(a.GRUP, "1A");
    CopiarTexto(a.PROF, "*");
    CopiarTexto(a.NHORAS, "3");
    NumAsig = 1;
    RegAsigProf& f = VecAsigProf[0];
    f.Id = 0;
    CopiarTexto(f.ASIG, "MAT");
    CopiarTexto(f.NIVEL, "ESO");
    CopiarTexto(f.CURSO, "1");
    CopiarTexto(f.PR[0], "LUI");
    f.NGR[0] = 1;
    CopiarTexto(f.PR[3], "ANA");
    f.NGR[3] = 2;
    RegAsigProf& g = VecAsigProf[1];
    g.Id = 1;
    CopiarTexto(g.ASIG, "LEN");
    CopiarTexto(g.NIVEL, "ESO");
    CopiarTexto(g.CURSO, "1");
    CopiarTexto(g.PR[0], "ANAM");
    g.NGR[0] = 1;
    NumAsigProf = 2;

    // ANA has 2 groups of MAT, and the MAT line of ESO 1 has 3 hours, so 2 × 3 = 6.0 h. ANAM
    // matches only its own LEN row, which has no line, so it shows 0.0 h, and its name is not
    // taken as ANA's.
    EXPECT_EQ(ResumenAsigProf("ANA"),
              std::vector<std::string>{"2 grups de MAT niv ESO cur 1 (6.0 h)"});
    EXPECT_EQ(ResumenAsigProf("ANAM"),
              std::vector<std::string>{"1 grups de LEN niv ESO cur 1 (0.0 h)"});
    EXPECT_EQ(ResumenAsigProf("LUI"),
              std::vector<std::string>{"1 grups de MAT niv ESO cur 1 (3.0 h)"});
    // An unknown teacher and the empty name both give an empty summary.
    EXPECT_TRUE(ResumenAsigProf("EVA").empty());
    EXPECT_TRUE(ResumenAsigProf("").empty());
}

TEST_F(PaginasEntidadesTest, OrdenarPorBotonLeeElNuevoOrden)
{
    // By N, ZOE comes first; by ABREV, BEA comes first; by NOMBRE, ZOE's 'Ana' sorts before BEA's
    // 'Zoe'.
    Fila(m_dm->TablaProf, {{"N", "10"}, {"ID", "0"}, {"ABREV", "ZOE"}, {"NOMBRE", "Ana"}});
    Fila(m_dm->TablaProf, {{"N", "20"}, {"ID", "1"}, {"ABREV", "BEA"}, {"NOMBRE", "Zoe"}});
    ServiciosMarcoDatos servicios(m_mudo);
    int comprobaciones = 0;
    servicios.ComprobarEntidades = [&comprobaciones](std::string_view, int) {
        ++comprobaciones;
        return 0;
    };
    const struct
    {
        int boton;
        const char* primera;
        bool zoeAntes;
    } casos[] = {{2, "BEA", false}, {3, "ZOE", true}, {1, "ZOE", true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.boton);
        ASSERT_EQ(OrdenarEntidades(*m_dm, PaginaMarco::Profes, caso.boton, servicios), 1);
        m_dm->TablaProf.Primero();
        EXPECT_EQ(m_dm->TablaProf.Texto("ABREV"), caso.primera);
        EXPECT_EQ(m_dm->TablaProfList.NombreIndice(), IndiceOrden(PaginaMarco::Profes, caso.boton));
        // The teachers read again: their running order follows the table's.
        EXPECT_EQ(std::string(TextoDe(VecProf[0].ABREV)), "ZOE");
        ASSERT_GE(OrdenProf.size(), 2u);
        EXPECT_EQ(OrdenProf[0] < OrdenProf[1], caso.zoeAntes);
    }
    // One check for each of the three successful sorts.
    EXPECT_EQ(comprobaciones, 3);
    // No fifth teachers' button, no sort on another page.
    EXPECT_EQ(OrdenarEntidades(*m_dm, PaginaMarco::Profes, 5, servicios), 0);
    EXPECT_EQ(OrdenarEntidades(*m_dm, PaginaMarco::Asig, 1, servicios), 0);
    EXPECT_EQ(IndiceOrden(PaginaMarco::Grupos, 3), "TNCG");
    EXPECT_EQ(IndiceOrden(PaginaMarco::Aulas, 4), "EDIFICIO");
}

} // namespace
