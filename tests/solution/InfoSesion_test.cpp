#include "solution/InfoSesion.h"

#include "tests/solution/SolucionPrueba.h"

namespace {

class InfoSesionTest : public SolucionPrueba
{
};

TEST_F(InfoSesionTest, UnaFilaPorParteDeLineaReal)
{
    const int s = Sesion(0, 0, 0, 0, 3, -1);
    // A placeholder part in the ring is not listed.
    const int hueco = Parte(Ninguno, Ninguno, Ninguno, Ninguno, 2);
    VecSesion[hueco].Siguiente = VecSesion[s + 2].Siguiente;
    VecSesion[s + 2].Siguiente = hueco;
    VecSesion[s + 1].Prof = Indeterminado;
    TablaInfoSesion tabla;
    LlenarTablaInfo(tabla, s);
    ASSERT_EQ(tabla.Filas, 4);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(TextoCeldaInfo(0, tabla.Valores[0][r]), std::to_string(r));
        EXPECT_EQ(TextoCeldaInfo(1, tabla.Valores[1][r]), "MAT");
        EXPECT_EQ(TextoCeldaInfo(3, tabla.Valores[3][r]), "1A");
        EXPECT_EQ(TextoCeldaInfo(4, tabla.Valores[4][r]), "A1");
    }
    EXPECT_EQ(TextoCeldaInfo(2, tabla.Valores[2][1]), "P1");
    EXPECT_EQ(TextoCeldaInfo(2, tabla.Valores[2][2]), ""); // undetermined teacher
    // The rest of the session from each part.
    EXPECT_EQ(TextoCeldaInfo(5, tabla.Valores[5][1]), "3.0");
    EXPECT_EQ(TextoCeldaInfo(5, tabla.Valores[5][3]), "1.0");
    EXPECT_EQ(TextoCeldaInfo(6, tabla.Valores[6][1]), "");
    EXPECT_EQ(tabla.Valores[0][4], VacioInfoSesion);

    std::int32_t fondo = 0, fuente = 0;
    ASSERT_TRUE(ColoresCeldaInfo(1, tabla.Valores[1][1], fondo, fuente));
    EXPECT_EQ(fondo, 0x0000FF);
    EXPECT_FALSE(ColoresCeldaInfo(2, tabla.Valores[2][1], fondo, fuente));

    LlenarTablaInfo(tabla, -1);
    EXPECT_EQ(tabla.Filas, 1);
    EXPECT_EQ(tabla.Valores[1][1], VacioInfoSesion);
}

TEST_F(InfoSesionTest, AnilloQueNoVuelveTieneFin)
{
    const int a = Parte(0, 0, 0, 0, 2);
    const int b = Parte(0, 0, 0, 0, 2);
    VecSesion[a].Siguiente = b;
    VecSesion[b].Siguiente = b; // never back to a
    TablaInfoSesion tabla;
    LlenarTablaInfo(tabla, a);
    EXPECT_EQ(tabla.Filas, FilasInfoSesion);
}

} // namespace
