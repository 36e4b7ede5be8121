#include "solution/InfoSesion.h"

#include "engine/Choques.h"

#include "tests/solution/SolucionPrueba.h"

#include <string>
#include <vector>

namespace {

class InfoSesionTest : public SolucionPrueba
{
};

// A session of three one-hour parts of one line is one row, three hours
// long, whichever part the pane is asked for; a placeholder part of the
// ring is not listed.
TEST_F(InfoSesionTest, UnaFilaPorSesionDeLinea)
{
    const int s = Sesion(0, 0, 0, 0, 3, -1);
    const int hueco = Parte(Ninguno, Ninguno, Ninguno, Ninguno, 2);
    VecSesion[hueco].Siguiente = VecSesion[s + 2].Siguiente;
    VecSesion[s + 2].Siguiente = hueco;
    TablaInfoSesion tabla;
    for (int desde : {s, s + 2, hueco}) {
        LlenarTablaInfo(tabla, desde);
        ASSERT_EQ(tabla.Filas, 2);
        EXPECT_EQ(TextoCeldaInfo(0, tabla.Valores[0][1]), "1");
        EXPECT_EQ(TextoCeldaInfo(1, tabla.Valores[1][1]), "MAT");
        EXPECT_EQ(TextoCeldaInfo(2, tabla.Valores[2][1]), "P1");
        EXPECT_EQ(TextoCeldaInfo(3, tabla.Valores[3][1]), "1A");
        EXPECT_EQ(TextoCeldaInfo(4, tabla.Valores[4][1]), "A1");
        EXPECT_EQ(TextoCeldaInfo(5, tabla.Valores[5][1]), "3.0");
        EXPECT_EQ(TextoCeldaInfo(6, tabla.Valores[6][1]), "");
        EXPECT_EQ(tabla.Valores[0][2], VacioInfoSesion);
    }

    std::int32_t fondo = 0, fuente = 0;
    ASSERT_TRUE(ColoresCeldaInfo(1, tabla.Valores[1][1], fondo, fuente));
    EXPECT_EQ(fondo, 0x0000FF);
    EXPECT_FALSE(ColoresCeldaInfo(2, tabla.Valores[2][1], fondo, fuente));

    LlenarTablaInfo(tabla, -1);
    EXPECT_EQ(tabla.Filas, 1);
    EXPECT_EQ(tabla.Valores[1][1], VacioInfoSesion);
}

// Three connected lines of one-hour sessions, one with an undetermined
// teacher: a row each, the undetermined teacher's cell empty.
TEST_F(InfoSesionTest, UnaFilaPorLineaConectada)
{
    const int a = Parte(0, 0, 0, 0, 2);
    const int b = Parte(1, 1, Indeterminado, 1, 2);
    const int c = Parte(2, 1, 1, 1, 2);
    for (int p : {a, b, c}) {
        VecSesion[p].NumPartes = 1;
        VecSesion[p].NCon = 3;
    }
    Enlazar({a, b, c});
    TablaInfoSesion tabla;
    LlenarTablaInfo(tabla, b);
    ASSERT_EQ(tabla.Filas, 4);
    EXPECT_EQ(TextoCeldaInfo(1, tabla.Valores[1][1]), "LEN");
    EXPECT_EQ(TextoCeldaInfo(2, tabla.Valores[2][1]), "");
    EXPECT_EQ(TextoCeldaInfo(1, tabla.Valores[1][2]), "ING");
    EXPECT_EQ(TextoCeldaInfo(1, tabla.Valores[1][3]), "MAT");
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(TextoCeldaInfo(5, tabla.Valores[5][r]), "1.0");
        EXPECT_EQ(TextoCeldaInfo(6, tabla.Valores[6][r]), "3");
    }
}

// With half hours, a one-hour session of two connected lines is four
// half-hour parts, whatever their order in the ring, and an hour and a half
// is three: the pane lists each line's session once, with its whole length,
// and the placement report's text gives each its own length.
TEST_F(InfoSesionTest, MediasHorasComoHorasEnteras)
{
    UsarMediasHoras = 1;
    const auto linea = [this](int asig, int grup, int partes) {
        std::vector<int> v;
        for (int k = 0; k < partes; ++k) {
            v.push_back(Parte(asig, grup, grup, grup, 1, k));
            VecSesion[v.back()].NumPartes = static_cast<std::int16_t>(partes);
            VecSesion[v.back()].NumCadena = static_cast<std::int16_t>(asig);
        }
        return v;
    };
    const std::vector<int> a = linea(0, 0, 2), b = linea(1, 1, 2);
    Enlazar({a[0], a[1], b[1], b[0]});
    TablaInfoSesion tabla;
    LlenarTablaInfo(tabla, a[0]);
    ASSERT_EQ(tabla.Filas, 3);
    EXPECT_EQ(TextoCeldaInfo(1, tabla.Valores[1][1]), "MAT");
    EXPECT_EQ(TextoCeldaInfo(1, tabla.Valores[1][2]), "LEN");
    for (int r = 1; r <= 2; ++r)
        EXPECT_EQ(TextoCeldaInfo(5, tabla.Valores[5][r]), "1.0");
    char texto[32];
    for (int p : {a[0], b[0]})
        EXPECT_EQ(std::string(TextoSesion(p, texto)).substr(20, 3), "1.0");

    const std::vector<int> c = linea(2, 0, 3);
    Enlazar({c[0], c[1], c[2]});
    for (int desde : c) {
        LlenarTablaInfo(tabla, desde);
        ASSERT_EQ(tabla.Filas, 2);
        EXPECT_EQ(TextoCeldaInfo(1, tabla.Valores[1][1]), "ING");
        EXPECT_EQ(TextoCeldaInfo(5, tabla.Valores[5][1]), "1.5");
    }
    EXPECT_EQ(std::string(TextoSesion(c[0], texto)).substr(20, 3), "1.5");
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
