/*
 * Tests how AsignarClaves lays sessions added through the ModeloPrueba fixture into connection
 * grids. It also covers the helpers Permutacion and Factorial. Each grid test adds sessions with
 * Anadir, requires AsignarClaves to return 1, and only then reads the grid: rows through Lineas,
 * single cells through PtrCeldaConex, and block lengths through Bloques. Sessions that could not
 * be placed are read back from FueraDeRejilla, and DistribuirConexion and ConflictoConex are also
 * checked on connections with no grid or out-of-range numbers.
 */
#include "engine/Conexiones.h"

#include "ModeloPrueba.h"

#include <climits>

namespace {

using ConexionesTest = ModeloPrueba;

// Reads Duracion in every column of row NumFilas, the row just past the last line of connection n.
// In the first test, columns 0 to 2 read 1 and column 3 reads 255, the value an empty cell reads
// as.
std::vector<int> Bloques(int n, int columnas)
{
    std::vector<int> v;
    for (int j = 0; j < columnas; ++j)
        v.push_back(PtrCeldaConex(n, VecConex[n].NumFilas, j)->Duracion);
    return v;
}

TEST_F(ConexionesTest, NormalConDosCadenasSolapadasEsUnBloque)
{
    const int a = Anadir({.prof = "P1", .sesi = "2", .sesicon = "2", .ncon = 1});
    // The leading dot shifts b one column, so b sits at columns 1 and 2 with Desplazamiento 1.
    // That overlaps a at column 1, and the three columns form one block.
    const int b = Anadir({.prof = "P2", .sesi = "2", .sesicon = ".2", .ncon = 1});
    ASSERT_EQ(AsignarClaves(usuario), 1);
    const RegConex& c = VecConex[1];
    ASSERT_EQ(c.NumFilas, 2);
    EXPECT_EQ(c.NumColumnas, 30);
    const auto filas = Lineas(1);
    EXPECT_EQ(filas[0][0], a);
    EXPECT_EQ(filas[0][1], a);
    EXPECT_EQ(filas[0][2], -1);
    EXPECT_EQ(filas[1][0], -1);
    EXPECT_EQ(filas[1][1], b);
    EXPECT_EQ(filas[1][2], b);
    EXPECT_EQ(PtrCeldaConex(1, 0, 1)->NumParte, 1);
    EXPECT_EQ(PtrCeldaConex(1, 0, 1)->NumPartes, 2);
    EXPECT_EQ(PtrCeldaConex(1, 1, 2)->Desplazamiento, 1);
    // The two sessions keep separate chains even though they share a block.
    EXPECT_NE(PtrCeldaConex(1, 0, 0)->NumCadena, PtrCeldaConex(1, 1, 1)->NumCadena);
    EXPECT_EQ(Bloques(1, 4), (std::vector<int>{1, 1, 1, 255}));
}

TEST_F(ConexionesTest, PuntoEntreParentesisViajaConLaPrimeraSesion)
{
    // Inside the parentheses the dot leaves column 1 empty. Both sessions stay at offset 0 and in
    // the same row, at columns 0 and 2.
    const int a = Anadir({.sesi = "11", .sesicon = "(1.1)", .ncon = 2});
    ASSERT_EQ(AsignarClaves(usuario), 1);
    const auto filas = Lineas(2);
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0][0], a);
    EXPECT_EQ(filas[0][1], -1);
    EXPECT_EQ(filas[0][2], a);
    EXPECT_EQ(Bloques(2, 4), (std::vector<int>{1, 1, 2, 255}));
    EXPECT_EQ(PtrCeldaConex(2, 0, 0)->Desplazamiento, 0);
    EXPECT_EQ(PtrCeldaConex(2, 0, 2)->Desplazamiento, 0);
    // The marker has done its work and reads as empty again.
    EXPECT_EQ(PtrCeldaConex(2, 0, 1)->Duracion, 255);
}

TEST_F(ConexionesTest, ParentesisFormanUnaCadena)
{
    // Parentheses with no gap give one chain, number 0, made of parts 0 and 1 of 2.
    const int a = Anadir({.sesi = "11", .sesicon = "(11)", .ncon = 3});
    ASSERT_EQ(AsignarClaves(usuario), 1);
    const RegCeldaConex* primera = PtrCeldaConex(3, 0, 0);
    const RegCeldaConex* segunda = PtrCeldaConex(3, 0, 1);
    EXPECT_EQ(primera->Asig, a);
    EXPECT_EQ(primera->NumParte, 0);
    EXPECT_EQ(segunda->NumParte, 1);
    EXPECT_EQ(segunda->NumPartes, 2);
    EXPECT_EQ(primera->NumCadena, 0);
    EXPECT_EQ(segunda->NumCadena, 0);
    EXPECT_EQ(Bloques(3, 3), (std::vector<int>{1, 1, 255}));
}

TEST_F(ConexionesTest, FlexibleEvitaElChoqueDeProfesor)
{
    // a and b share teacher P1 but sit at different levels, 1 and 2; c has teacher P2 and shares
    // b's level.
    const int a = Anadir({.prof = "P1", .sesi = "1", .sesicon = "1", .nconflex = 8, .nivel = 1});
    const int b = Anadir({.prof = "P1", .sesi = "1", .sesicon = "1", .nconflex = 8, .nivel = 2});
    const int c = Anadir({.prof = "P2", .sesi = "1", .sesicon = "1", .nconflex = 8, .nivel = 2});
    ASSERT_EQ(AsignarClaves(usuario), 1);
    const auto filas = Lineas(8);
    ASSERT_EQ(filas.size(), 2u); // levels 1 and 2; level 0 holds nobody
    EXPECT_EQ(filas[0][0], a);
    // b clashes with a in column 0 and takes the first free column after it.
    EXPECT_EQ(filas[1][0], c);
    EXPECT_EQ(filas[1][1], b);
    // ConflictoConex answers 1 for b at column 0, because a, with the same teacher, holds that
    // column. c at column 0 answers 0.
    EXPECT_EQ(ConflictoConex(8, b, 0), 1);
    EXPECT_EQ(ConflictoConex(8, c, 0), 0);
}

// Holds the test name suffix and the level given to the second session.
struct CasoNivel
{
    const char* nombre;
    int nivel;
};

class NivelFueraDeRango : public ModeloPrueba, public ::testing::WithParamInterface<CasoNivel>
{
};

TEST_P(NivelFueraDeRango, SinRejilla)
{
    Anadir({.sesi = "1", .sesicon = "1", .nconflex = 6, .nivel = 1});
    // Each level in the suite (10, Ninguno, -3, -32768) makes the connection get no grid at all.
    // The first added session, at index 0, is then marked 1 in FueraDeRejilla.
    Anadir({.prof = "P2", .sesi = "1", .sesicon = "1", .nconflex = 6, .nivel = GetParam().nivel});
    ASSERT_EQ(AsignarClaves(usuario), 1);
    EXPECT_EQ(VecConex[6].Rejilla, nullptr);
    EXPECT_EQ(FueraDeRejilla[0], 1);
    EXPECT_EQ(DistribuirConexion(6, usuario), 0);
}

// The test name suffix is taken from the case's nombre.
INSTANTIATE_TEST_SUITE_P(Conexiones, NivelFueraDeRango,
                         ::testing::Values(CasoNivel{"Diez", 10}, CasoNivel{"SinNivel", Ninguno},
                                           CasoNivel{"Negativo", -3},
                                           CasoNivel{"MuyNegativo", -32768}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ConexionesTest, SinMiembrosOFueraDeRangoNoHayRejilla)
{
    ASSERT_EQ(AsignarClaves(usuario), 1);
    // Connection 12 has no members. The indexes -1 and NumConexiones fall outside the range of
    // connections. All of them answer 0.
    EXPECT_EQ(DistribuirConexion(12, usuario), 0);
    EXPECT_EQ(DistribuirConexion(-1, usuario), 0);
    EXPECT_EQ(DistribuirConexion(NumConexiones, usuario), 0);
    EXPECT_EQ(ConflictoConex(-1, 0, 0), 0);
    EXPECT_EQ(ConflictoConex(12, 0, 0), 0);
}

// Every line of level 2 clashes with the level-1 line that fills every
// column, so no order fits and both searching phases run through their
// orders. 25 lines in one level are beyond any fixed per-level table, and 25!
// beyond 64 bits: the search still ends, keeping the third phase's attempt.
TEST_F(ConexionesTest, NivelGrandeSinOrdenPosibleTermina)
{
    NumDias = 1;
    NumHoras = 10;
    const int llena = Anadir(
        {.prof = "P1", .sesi = "1111111111", .sesicon = "1111111111", .nconflex = 9, .nivel = 1});
    for (int k = 0; k < 25; ++k)
        Anadir({.prof = "P1", .sesi = "1", .sesicon = "1", .nconflex = 9, .nivel = 2});
    ASSERT_EQ(AsignarClaves(usuario), 1);
    const auto filas = Lineas(9);
    ASSERT_EQ(filas.size(), 2u);
    // The full level-1 line fills all ten columns. The level-2 row stays empty, and the first
    // level-2 session reads 1 in FueraDeRejilla.
    EXPECT_EQ(filas[0], std::vector<int>(10, llena));
    EXPECT_EQ(filas[1], std::vector<int>(10, -1));
    EXPECT_EQ(FueraDeRejilla[llena], 0);
    EXPECT_EQ(FueraDeRejilla[llena + 1], 1);
}

// More sessions than columns: the third phase keeps its first attempt and
// lays every session that fits, not only those before the first that does
// not; the one left out is marked.
TEST_F(ConexionesTest, TerceraFaseGuardaLoQueCabe)
{
    NumDias = 1;
    NumHoras = 2;
    const int x = Anadir({.prof = "P1", .sesi = "1", .sesicon = "1", .nconflex = 9, .nivel = 1});
    const int y = Anadir({.prof = "P2", .sesi = "11", .sesicon = "11", .nconflex = 9, .nivel = 1});
    const int z = Anadir({.prof = "P3", .sesi = "1", .sesicon = "1", .nconflex = 9, .nivel = 1});
    ASSERT_EQ(AsignarClaves(usuario), 1);
    // With two columns, x takes column 0 and y's first session takes column 1. z is left out and
    // marked 1, and y reads 2.
    EXPECT_EQ(Lineas(9)[0], (std::vector<int>{x, y}));
    EXPECT_EQ(FueraDeRejilla[x], 0);
    EXPECT_EQ(FueraDeRejilla[y], 2);
    EXPECT_EQ(FueraDeRejilla[z], 1);
}

// n is the number of elements, k is the index of the order to build, and esperada is the expected
// result.
struct CasoPermutacion
{
    const char* nombre;
    int n;
    std::int64_t k;
    std::vector<int> esperada;
};

class PermutacionTest : public ::testing::TestWithParam<CasoPermutacion>
{
};

TEST_P(PermutacionTest, Orden)
{
    const CasoPermutacion& caso = GetParam();
    // The vector starts filled with -1, so any slot Permutacion leaves unwritten shows up in the
    // comparison.
    std::vector<int> p(caso.n, -1);
    // Going by the cases: k=0 reverses the elements for n=3 and n=22 but gives 0,1 for n=2. k=5,
    // the last of the 3! = 6 orders for three elements, gives 0,1,2.
    Permutacion(caso.n, caso.k, p.data());
    EXPECT_EQ(p, caso.esperada);
}

INSTANTIATE_TEST_SUITE_P(
    Conexiones, PermutacionTest,
    ::testing::Values(CasoPermutacion{"TresPrimera", 3, 0, {2, 1, 0}},
                      CasoPermutacion{"TresUltima", 3, 5, {0, 1, 2}},
                      CasoPermutacion{"DosPrimera", 2, 0, {0, 1}},
                      CasoPermutacion{"DosOtra", 2, 1, {1, 0}}, CasoPermutacion{"Uno", 1, 0, {0}},
                      CasoPermutacion{"VeintidosPrimera", 22, 0, {21, 20, 19, 18, 17, 16, 15, 14,
                                                                  13, 12, 11, 10, 9,  8,  7,  6,
                                                                  5,  4,  3,  2,  1,  0}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// 12! = 479001600 still fits in a 32-bit int, but 13! = 6227020800 does not. From 13 up, Factorial
// answers INT_MAX instead of wrapping around.
TEST(Factorial, SaturaSinDesbordar)
{
    EXPECT_EQ(Factorial(0), 1);
    EXPECT_EQ(Factorial(1), 1);
    EXPECT_EQ(Factorial(5), 120);
    EXPECT_EQ(Factorial(12), 479001600);
    EXPECT_EQ(Factorial(13), INT_MAX);
    EXPECT_EQ(Factorial(40), INT_MAX);
}

} // namespace
