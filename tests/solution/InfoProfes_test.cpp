#include "solution/InfoProfes.h"

#include "core/Configuracion.h"

#include "tests/solution/SolucionPrueba.h"

#include <string>

namespace {

class InfoProfesTest : public SolucionPrueba
{
protected:
    void SetUp() override
    {
        SolucionPrueba::SetUp();
        CopiarTexto(NombresDias[0], "Lunes");
        CopiarTexto(NombresDias[1], "Martes");
        MaxHorasProf = 5;
        MinHorasProf = 2;
    }
};

TEST_F(InfoProfesTest, DisponibleCuandoLaHoraEnteraEstaLibre)
{
    Sesion(0, 0, 0, 0, 1, Celda(0, 2)); // Monday, second hour
    const TablaTextos tabla = TablaProfDisp();
    ASSERT_EQ(tabla.size(), 3u); // titles and two teachers
    ASSERT_EQ(tabla[0].size(), std::size_t(2 + NumDias * NumHoras));
    EXPECT_EQ(tabla[0][2], "L1");
    EXPECT_EQ(tabla[0][2 + NumHoras], "M1");
    EXPECT_EQ(tabla[1][1], "Ana Prieto");
    EXPECT_EQ(tabla[1][2], "D");
    EXPECT_EQ(tabla[1][3], "");
    EXPECT_EQ(tabla[2][3], "D");
}

TEST_F(InfoProfesTest, ProfesorBorradoNoDaFila)
{
    VecProf[0].Id = Ninguno;
    const TablaTextos tabla = TablaInfHorProf();
    ASSERT_EQ(tabla.size(), 2u);
    EXPECT_EQ(tabla[1][0], "1");
    EXPECT_EQ(tabla[1][1], "P2");
}

TEST_F(InfoProfesTest, CuentasDeUnaSemanaHechaAMano)
{
    // Hours 1, 2 and 5 of Monday: 5 hours at school, 2 of them gaps.
    Sesion(0, 0, 0, 0, 1, Celda(0, 0));
    Sesion(0, 0, 0, 0, 1, Celda(0, 2));
    Sesion(0, 0, 0, 0, 1, Celda(0, 8));
    const TablaTextos tabla = TablaInfHorProf();
    ASSERT_EQ(tabla.size(), 3u);
    const auto& ana = tabla[1];
    EXPECT_EQ(ana[3], "3.0 ");
    EXPECT_EQ(ana[5], "2.0 ");
    EXPECT_EQ(ana[6], "5.0 ");
    EXPECT_EQ(ana[7], "25.0 "); // 30 hours of week less 5 at school
    EXPECT_EQ(ana[8], "Si / No"); // Tuesday has no class, below the minimum of 2

    // A teacher without class: the whole week outside, the minimum unmet.
    const auto& luis = tabla[2];
    EXPECT_EQ(luis[3], "0.0 ");
    EXPECT_EQ(luis[4], "0.0 ");
    EXPECT_EQ(luis[5], "0.0 ");
    EXPECT_EQ(luis[6], "0.0 ");
    EXPECT_EQ(luis[7], "30.0 ");
    EXPECT_EQ(luis[8], "Si / No");
    MinHorasProf = 0;
    EXPECT_EQ(TablaInfHorProf()[2][8], "Si / Si");
}

TEST_F(InfoProfesTest, MasDelMaximoDiario)
{
    MaxHorasProf = 1;
    Sesion(0, 0, 0, 0, 2, Celda(0, 0));
    EXPECT_EQ(TablaInfHorProf()[1][8], "No / No");
}

TEST_F(InfoProfesTest, UnaParteLargaCuentaUnaVez)
{
    // One part of two hours (four half-hour cells) on Monday.
    const int p = Parte(0, 0, 0, 0, 4);
    VecSesion[p].NumPartes = 1;
    PonerCadena(p, Celda(0, 0));
    EXPECT_EQ(HorasClaseDiaProf(0, 0), 4);
    // Two hours of class on Monday keep a daily maximum of two hours.
    MaxHorasProf = 2;
    MinHorasProf = 0;
    EXPECT_EQ(TablaInfHorProf()[1][8], "Si / Si");
    // Type G is no class time.
    VecSesion[p].Tipo = 'G';
    EXPECT_EQ(HorasClaseDiaProf(0, 0), 0);
}

} // namespace
