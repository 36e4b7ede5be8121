/*
 * Tests ComprobarAsigProf, the check of the subjects-of-teachers lines in VecAsigProf. Each table
 * row first fills those lines through EscuelaPrueba::AsigProf, where each teacher column carries a
 * count of groups. It then appends lines with the undetermined teacher "*" to VecAsig through
 * Indeterminadas. After the check runs, the errors it wrote must match the row's list in order.
 * Two more tests check that an empty result leaves only the heading, and that texts are trimmed in
 * place.
 */
#include "editing/ComprobarAsigProf.h"

#include "EscuelaPrueba.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// One row per check of the subjects-of-teachers lines, over the small
// school: a row adds its lines and lists every error the check must write.
struct CasoAsigProf
{
    // Name given to the generated test.
    const char* nombre;
    // Runs after Escuela(), so it builds on the small school.
    std::function<void()> preparar;
    // Empty means the check must write no error.
    std::vector<std::string> esperados;
};

class ComprobarAsigProfTest : public EscuelaPrueba,
                              public ::testing::WithParamInterface<CasoAsigProf>
{
};

TEST_P(ComprobarAsigProfTest, EscribeSusErrores)
{
    Escuela();
    GetParam().preparar();
    ComprobarAsigProf(*m_dm);
    EXPECT_EQ(Errores(), GetParam().esperados);
}

// Lines of MAT with an undetermined teacher in the groups named.
void Indeterminadas(std::vector<const char*> grupos, const char* asig = "MAT")
{
    for (const char* g : grupos) {
        // Appends at the current count: k is the old NumAsig, and the count grows by one per
        // group.
        const int k = NumAsig++;
        VecAsig[k].Id = k;
        CopiarTexto(VecAsig[k].ASIG, asig);
        CopiarTexto(VecAsig[k].GRUP, g);
        // The undetermined teacher whose groups the subjects-of-teachers lines must share out.
        CopiarTexto(VecAsig[k].PROF, "*");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Comprobar, ComprobarAsigProfTest,
    ::testing::Values(
        CasoAsigProf{"SinLineas", [] { Indeterminadas({"1A"}); }, {}},
        CasoAsigProf{"RepartoExacto",
                     [] {
                         EscuelaPrueba::AsigProf("MAT", "ESO", "1", {{"P1", 2}, {"P2", 1}});
                         // P1 with 2 groups and P2 with 1 make 3. 1A, 1B and 1C make 3 lines of
                         // course 1, while 2A is not counted for that course, so the sums match.
                         Indeterminadas({"1A", "1B", "1C", "2A"});
                     },
                     {}},
        CasoAsigProf{"FaltaUnGrupo",
                     [] {
                         EscuelaPrueba::AsigProf("MAT", "ESO", "1", {{"P1", 2}, {"P2", 1}});
                         // Only 2 lines of course 1 against 3 groups given out, which yields the
                         // "puestos: 3; en asignaturas:2" message.
                         Indeterminadas({"1A", "1B"});
                     },
                     {"Suma de grupos en línea 1 incorrecto (puestos: 3; en asignaturas:2)"}},
        CasoAsigProf{"SinAsignatura",
                     [] {
                         EscuelaPrueba::AsigProf("", "ESO", "1", {{"P1", 1}});
                         Indeterminadas({"1A"}, "");
                     },
                     {"Sin asignatura en línea nº 1"}},
        CasoAsigProf{"SinNivelNiCurso",
                     [] {
                         // With no level or course, no group can be found, and a count of 0 adds
                         // the "no groups" error.
                         EscuelaPrueba::AsigProf("MAT", "", "", {{"P1", 0}});
                     },
                     {"Sin nivel en línea nº 1", "Sin curso en línea nº 1",
                      "No existe Nivel/Curso de línea nº 1",
                      "No se ha asignado ningún Nº de grupos en línea nº 1"}},
        CasoAsigProf{"AsignaturaQueNoExiste",
                     [] {
                         EscuelaPrueba::AsigProf("FIS", "ESO", "1", {{"P1", 0}});
                     },
                     {"No existe asignatura de línea nº 1",
                      "No se ha asignado ningún Nº de grupos en línea nº 1"}},
        CasoAsigProf{"NivelYCursoSinGrupo",
                     [] {
                         EscuelaPrueba::AsigProf("MAT", "ESO", "3", {{"P1", 0}});
                     },
                     {"No existe Nivel/Curso de línea nº 1",
                      "No se ha asignado ningún Nº de grupos en línea nº 1"}},
        CasoAsigProf{"SinProfesores",
                     [] {
                         EscuelaPrueba::AsigProf("MAT", "ESO", "2", {{"", 1}});
                         Indeterminadas({"2A"});
                     },
                     {"No se ha asignado ningún profesor en línea nº 1",
                      "Sin profesor en columna 1, línea 1."}},
        CasoAsigProf{
            "GruposSinProfesorEnLaColumnaCuatro",
            [] {
                // The group count sits in column 4, which has no teacher.
                EscuelaPrueba::AsigProf("MAT", "ESO", "2", {{"P1", 0}, {"", 0}, {"", 0}, {"", 1}});
                Indeterminadas({"2A"});
            },
            {"Sin profesor en columna 4, línea 1."}},
        CasoAsigProf{"ProfesorSinGruposNoSeBusca",
                     [] {
                         // ZZ has 0 groups, so it is not looked up and no unknown-teacher error
                         // appears.
                         EscuelaPrueba::AsigProf("MAT", "ESO", "2",
                                                 {{"P1", 1}, {"", 0}, {"", 0}, {"ZZ", 0}});
                         Indeterminadas({"2A"});
                     },
                     {}},
        CasoAsigProf{"ProfesorDesconocido",
                     [] {
                         EscuelaPrueba::AsigProf("MAT", "ESO", "2", {{"P1", 0}, {"ZZ", 1}});
                         Indeterminadas({"2A"});
                     },
                     {"Profesor desconocido en columna 2 línea 1."}},
        CasoAsigProf{"HuecoFinalLibre",
                     [] {
                         EscuelaPrueba::AsigProf("MAT", "ESO", "2", {{"P1", 2}});
                         EscuelaPrueba::AsigProf("LEN", "ESO", "2", {{"P1", 1}});
                         // The second line's Id is Ninguno, so only the first line is checked: 2
                         // groups for P1 against the single 2A line.
                         VecAsigProf[1].Id = Ninguno;
                         Indeterminadas({"2A"});
                     },
                     {"Suma de grupos en línea 1 incorrecto (puestos: 2; en asignaturas:1)"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

using AsigProfTest = EscuelaPrueba;

// Even with nothing to report, the heading is written and HayErrores stays 0.
TEST_F(AsigProfTest, CabeceraSinLineas)
{
    Escuela();
    Indeterminadas({"1A"});
    ComprobarAsigProf(*m_dm);
    EXPECT_EQ(Todo(), std::vector<std::string>{"EN ASIGNATURAS DE PROFESORES"});
    EXPECT_EQ(HayErrores, 0);
}

TEST_F(AsigProfTest, RecortaLosTextos)
{
    Escuela();
    // The trailing blanks here must be removed from VecAsigProf itself, not only ignored.
    AsigProf("MAT ", "ESO  ", "1 ", {{"P1  ", 1}});
    Indeterminadas({"1A"});
    ComprobarAsigProf(*m_dm);
    EXPECT_EQ(TextoDe(VecAsigProf[0].ASIG), "MAT");
    EXPECT_EQ(TextoDe(VecAsigProf[0].NIVEL), "ESO");
    EXPECT_EQ(TextoDe(VecAsigProf[0].PR[0]), "P1");
    EXPECT_TRUE(Errores().empty());
}

} // namespace
