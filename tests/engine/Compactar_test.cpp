/*
 * Tests for CompactarConex and DesplazarFilaConex over the connection grids of VecConex. Each test
 * builds lines with Anadir, lays them into grids with AsignarClaves, then compares return values,
 * cells or whole grid byte images before and after. CompactarConex keeps state between calls, and
 * LimiteRotacionesCompactar and ContadoresCompactar are globals, so the fixture resets both around
 * every test.
 */
#include "engine/Compactar.h"

#include "engine/Conexiones.h"

#include "ModeloPrueba.h"

#include <cstring>

namespace {

class CompactarTest : public ModeloPrueba
{
protected:
    void SetUp() override
    {
        ModeloPrueba::SetUp();
        // Clears the state that CompactarConex keeps between calls, so a test's first call starts
        // again from the first arrangement, as the last step of RecorreLasDisposicionesYSeAgota
        // shows.
        ReiniciarCompactar();
    }

    void TearDown() override
    {
        // Restores the rotation limit that SinRotacionesRestantesDevuelveLaRejilla lowers to 5;
        // being global, it would otherwise carry into later tests.
        LimiteRotacionesCompactar = 100000;
        ReiniciarCompactar();
        ModeloPrueba::TearDown();
    }

    // The bytes of n's whole grid, extra row included.
    static std::vector<unsigned char> Imagen(int n)
    {
        const RegConex& c = VecConex[n];
        const auto* p = reinterpret_cast<const unsigned char*>(c.Rejilla);
        // Counts (NumFilas + 1) * NumColumnas + 1 cells: for 9 rows of 10 columns that is 10 * 10
        // + 1 = 101 cells. Comparing raw bytes catches a change in any field of any cell.
        return {p, p + ((c.NumFilas + 1) * c.NumColumnas + 1) * sizeof(RegCeldaConex)};
    }
};

TEST_F(CompactarTest, ConexionNormalNoCambia)
{
    Anadir({.prof = "P1", .sesicon = "1", .ncon = 3});
    Anadir({.prof = "P2", .sesicon = "1", .ncon = 3});
    ASSERT_EQ(AsignarClaves(usuario), 1);
    const auto antes = Imagen(3);
    // A connection with cells of its own (ncon) and no flexible grid: the call answers 0 and no
    // byte changes.
    EXPECT_EQ(CompactarConex(3), 0);
    EXPECT_EQ(Imagen(3), antes);
}

TEST_F(CompactarTest, UnaFilaSoloRenumeraBloques)
{
    Anadir({.sesi = "11", .sesicon = "11", .nconflex = 4, .nivel = 1});
    ASSERT_EQ(AsignarClaves(usuario), 1);
    ASSERT_EQ(VecConex[4].NumFilas, 1);
    // The 77 shows that a single row, with nothing to rotate, still has its block durations
    // rewritten to 1 and 2, while the call answers 0.
    PtrCeldaConex(4, 1, 0)->Duracion = 77;
    EXPECT_EQ(CompactarConex(4), 0);
    EXPECT_EQ(PtrCeldaConex(4, 1, 0)->Duracion, 1);
    EXPECT_EQ(PtrCeldaConex(4, 1, 1)->Duracion, 2);
}

// Level 1 holds a line in columns 0 and 1, level 2 one line in column 0.
class DosNiveles : public CompactarTest
{
protected:
    void SetUp() override
    {
        CompactarTest::SetUp();
        a = Anadir({.prof = "P1", .sesi = "11", .sesicon = "11", .nconflex = 5, .nivel = 1});
        b = Anadir({.prof = "P2", .sesi = "1", .sesicon = "1", .nconflex = 5, .nivel = 2});
        ASSERT_EQ(AsignarClaves(usuario), 1);
        ASSERT_EQ(Lineas(5)[1][0], b);
    }

    int a = 0;
    int b = 0;
};

TEST_F(DosNiveles, RecorreLasDisposicionesYSeAgota)
{
    // Each call moves row 1 one step, from column 0 to 1 and then back to 0; once every
    // arrangement has been tried, it answers 0.
    EXPECT_EQ(CompactarConex(5), 1);
    EXPECT_EQ(Lineas(5)[1][0], -1);
    EXPECT_EQ(Lineas(5)[1][1], b);
    EXPECT_EQ(Lineas(5)[0][0], a); // row 0 never moves

    EXPECT_EQ(CompactarConex(5), 1);
    EXPECT_EQ(Lineas(5)[1][0], b);

    EXPECT_EQ(CompactarConex(5), 0);
    EXPECT_EQ(Lineas(5)[1][0], b);

    ReiniciarCompactar();
    EXPECT_EQ(CompactarConex(5), 1);
    EXPECT_EQ(Lineas(5)[1][1], b);
}

TEST_F(DosNiveles, ColumnasColocadasNoSeMueven)
{
    // A row-0 cell with a Posicion set counts as placed, so the call moves nothing.
    PtrCeldaConex(5, 0, 0)->Posicion = 12;
    const auto antes = Imagen(5);
    EXPECT_EQ(CompactarConex(5), 0);
    EXPECT_EQ(Imagen(5), antes);
}

TEST_F(DosNiveles, FilaFueraDeLaRejilla)
{
    // Rows or connections outside the grid answer 0 and change nothing.
    EXPECT_EQ(DesplazarFilaConex(5, 2), 0);
    EXPECT_EQ(DesplazarFilaConex(5, -1), 0);
    EXPECT_EQ(DesplazarFilaConex(-5, 1), 0);
    EXPECT_EQ(CompactarConex(-5), 0);
    EXPECT_EQ(CompactarConex(NumConexiones), 0);
}

TEST_F(CompactarTest, FilaConConexionNormalArribaNoSeMueveSola)
{
    Anadir({.prof = "P1", .sesi = "1", .sesicon = "1", .ncon = 3, .nconflex = 6, .nivel = 1});
    Anadir({.prof = "P3", .sesi = "1", .sesicon = "1", .nconflex = 6, .nivel = 1});
    const int c =
        Anadir({.prof = "P2", .sesi = "1", .sesicon = "1", .ncon = 3, .nconflex = 6, .nivel = 2});
    ASSERT_EQ(AsignarClaves(usuario), 1);
    ASSERT_EQ(Lineas(6)[1][0], c);
    const auto antes = Imagen(6);
    EXPECT_EQ(CompactarConex(6), 0);
    EXPECT_EQ(Imagen(6), antes);
    // With the movable columns that call left: answered at once, unmoved.
    EXPECT_EQ(DesplazarFilaConex(6, 1), 2);
    EXPECT_EQ(Imagen(6), antes);
}

// Nine levels, each one chain over all ten columns: every rotation breaks a
// chain, so no arrangement exists and each row turns full circle.
class CadenasLlenas : public CompactarTest
{
protected:
    void SetUp() override
    {
        CompactarTest::SetUp();
        // One day of ten hours gives ten columns, so each chain fills its row.
        NumDias = 1;
        NumHoras = 10;
        for (int nivel = 1; nivel <= 9; ++nivel)
            Anadir({.prof = "",
                    .sesi = "1111111111",
                    .sesicon = "(1111111111)",
                    .nconflex = 7,
                    .nivel = nivel});
        ASSERT_EQ(AsignarClaves(usuario), 1);
        ASSERT_EQ(VecConex[7].NumFilas, 9);
        for (int r = 0; r < 9; ++r)
            ASSERT_NE(Lineas(7)[r][9], -1);
    }
};

TEST_F(CadenasLlenas, SinDisposicionValidaLaRejillaVuelveASuSitio)
{
    const auto antes = Imagen(7);
    EXPECT_EQ(CompactarConex(7), 1); // rows were rotated, full circle
    EXPECT_EQ(Imagen(7), antes);
    EXPECT_EQ(CompactarConex(7), 0);
}

TEST_F(CadenasLlenas, SinRotacionesRestantesDevuelveLaRejilla)
{
    LimiteRotacionesCompactar = 5;
    // With only 5 rotations allowed and one cell's Posicion at -1, the call gives up: the grid and
    // the counters come back byte for byte.
    PtrCeldaConex(7, 1, 3)->Posicion = -1;
    const auto antes = Imagen(7);
    std::int32_t contadores[FilasCompactar];
    std::memcpy(contadores, ContadoresCompactar, sizeof contadores);
    EXPECT_EQ(CompactarConex(7), 0);
    EXPECT_EQ(Imagen(7), antes);
    EXPECT_EQ(std::memcmp(contadores, ContadoresCompactar, sizeof contadores), 0);
}

} // namespace
