/*
 * Checks the per-entity timetable summary: ContarHorasEntidad's counts of placed, unplaced, gap
 * and stay time, ContarReasignadas's attribution of a reassigned session, and
 * TextoResumenHorario's text for each view. Each test builds sessions on the SolucionPrueba
 * fixture and reads the results back, and a refused call must leave its outputs as they were.
 */
#include "solution/ResumenHorario.h"

#include "solution/CeldaSoluc.h"

#include "tests/solution/SolucionPrueba.h"

#include <string>

namespace {

class ResumenHorarioTest : public SolucionPrueba
{
};

TEST_F(ResumenHorarioTest, HorasHuecosYPermanencia)
{
    // Hours 1, 2 and 5 of Monday.
    Sesion(0, 0, 0, 0, 1, Celda(0, 0));
    Sesion(0, 0, 0, 0, 1, Celda(0, 2));
    Sesion(0, 0, 0, 0, 1, Celda(0, 8));
    int permanencia = -1, huecos = -1, sinPoner = -1, puestas = -1;
    ASSERT_TRUE(ContarHorasEntidad(VecProf, 0, permanencia, huecos, sinPoner, puestas));
    // Three one-part sessions of duration 2 fill 6 half-hour cells. The stay runs from cell 0 to
    // the end of cell 8, which is 10 cells, and the empty cells 4 to 7 are the 4 gap cells.
    EXPECT_EQ(puestas, 6);
    EXPECT_EQ(permanencia, 10);
    EXPECT_EQ(huecos, 4);
    EXPECT_GE(sinPoner, 0);

    Cortes[0] = 3;
    ASSERT_TRUE(ContarHorasEntidad(VecProf, 0, permanencia, huecos, sinPoner, puestas));
    EXPECT_EQ(permanencia, 6);
    EXPECT_EQ(huecos, 0);

    VecProf[1].Id = Ninguno;
    permanencia = 77;
    // A freed slot is refused, and the outputs keep their earlier values, here 77.
    EXPECT_FALSE(ContarHorasEntidad(VecProf, 1, permanencia, huecos, sinPoner, puestas));
    EXPECT_EQ(permanencia, 77);
}

TEST_F(ResumenHorarioTest, ReasignadaCuentaEnElProfesorDeOrigen)
{
    const int p = Sesion(0, 0, 0, 0, 1, Celda(0, 0));
    // The session is still counted for teacher 0, its own teacher, and not for teacher 1, the one
    // it is reassigned to.
    VecSesion[p].ProfReasig = 1;
    EXPECT_EQ(ContarReasignadas(VecProf, 0), 1);
    EXPECT_EQ(ContarReasignadas(VecProf, 1), 0);
}

TEST_F(ResumenHorarioTest, TextoPorVista)
{
    Sesion(0, 0, 0, 0, 2, Celda(0, 0));
    std::string texto;
    ASSERT_TRUE(TextoResumenHorario(VistaProf, 0, texto));
    EXPECT_EQ(texto, "Profesor: Ana Prieto\nPuestas: 2.0 \nSin poner: 0.0 \nHuecos: 0.0 \n"
                     "Permanencia: 2.0 \nReasig : 0.0 ");
    ASSERT_TRUE(TextoResumenHorario(VistaProfes, 0, texto));
    EXPECT_EQ(texto, "Profesor: Ana Prieto\nPuestas: 2.0 \nSin poner :0.0 \nHuecos: 0.0 \n"
                     "Permanencia :2.0 \nReasig : 0.0 ");
    ASSERT_TRUE(TextoResumenHorario(VistaGrupos, 1, texto));
    EXPECT_EQ(texto, "Grupo: 1B\nPuestas: 0.0 \nSin poner: 0.0 \nReasig: 0.0 ");

    // A name is text, never part of the format.
    CopiarTexto(VecProf[1].NOMBRE, "Luis 100%s %d");
    ASSERT_TRUE(TextoResumenHorario(VistaProf, 1, texto));
    EXPECT_EQ(texto.substr(0, 25), "Profesor: Luis 100%s %d\nP");

    texto = "antes";
    EXPECT_FALSE(TextoResumenHorario(VistaAula, 5, texto));
    EXPECT_FALSE(TextoResumenHorario(7, 0, texto));
    NumAula = 0;
    EXPECT_FALSE(TextoResumenHorario(VistaAulas, 0, texto));
    EXPECT_EQ(texto, "antes");
}

} // namespace
