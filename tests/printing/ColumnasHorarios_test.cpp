#include "printing/ColumnasHorarios.h"

#include <gtest/gtest.h>

namespace {

TEST(ColumnasHorarios, SemanaCortadaEnPaginas)
{
    // Five days of eight hours with room for 16 columns: 16, 16 and 8.
    const ColumnasHorarios c = MedirColumnas(16 * 50 + 100 + 30, 100, 50, 5, 1, 8);
    EXPECT_EQ(c.horas, 8);
    EXPECT_EQ(c.porPagina, 16);
    ASSERT_EQ(c.paginas, 3);
    EXPECT_EQ(ColumnasDePagina(c, 0, 5).size(), 16u);
    EXPECT_EQ(ColumnasDePagina(c, 1, 5).size(), 16u);
    EXPECT_EQ(ColumnasDePagina(c, 2, 5).size(), 8u);
    EXPECT_TRUE(ColumnasDePagina(c, 3, 5).empty());

    // The first page: Monday and Tuesday whole, one heading each.
    const auto primera = ColumnasDePagina(c, 0, 5);
    EXPECT_TRUE(primera[0].cabezaDia);
    EXPECT_EQ(primera[0].columnasDia, 8);
    EXPECT_FALSE(primera[1].cabezaDia);
    EXPECT_TRUE(primera[8].cabezaDia);
    EXPECT_EQ(primera[8].dia, 1);
    EXPECT_EQ(primera[15].hora, 7);

    // The second page starts with Wednesday; the last page holds Friday.
    const auto segunda = ColumnasDePagina(c, 1, 5);
    EXPECT_EQ(segunda[0].dia, 2);
    EXPECT_EQ(ColumnasDePagina(c, 2, 5)[0].dia, 4);
}

TEST(ColumnasHorarios, DiaPartidoPorElCorte)
{
    // Hours 2 to 6 (five shown), seven columns a page: the second day is cut.
    const ColumnasHorarios c = MedirColumnas(7 * 40 + 60, 60, 40, 3, 2, 6);
    EXPECT_EQ(c.desde, 2);
    EXPECT_EQ(c.horas, 5);
    ASSERT_EQ(c.paginas, 3); // 15 columns
    const auto primera = ColumnasDePagina(c, 0, 3);
    EXPECT_EQ(primera[0].hora, 1); // the second hour, from 0
    EXPECT_TRUE(primera[5].cabezaDia);
    EXPECT_EQ(primera[5].columnasDia, 2); // only two of its hours fit here
    const auto segunda = ColumnasDePagina(c, 1, 3);
    // The page starts in the middle of the day that straddles the cut, and
    // says which day it is.
    EXPECT_EQ(segunda[0].dia, 1);
    EXPECT_TRUE(segunda[0].cabezaDia);
    EXPECT_EQ(segunda[0].hora, 3);
    EXPECT_EQ(segunda[0].columnasDia, 3);
    EXPECT_TRUE(segunda[3].cabezaDia);
    EXPECT_EQ(segunda[3].dia, 2);
    EXPECT_EQ(ColumnasDePagina(c, 2, 3).size(), 1u);
}

TEST(ColumnasHorarios, HojaEstrechaYSemanaVacia)
{
    struct Caso
    {
        const char* nombre;
        double banda, nombreAncho, columna;
        int dias, desde, hasta;
        int porPagina, paginas;
    };
    const Caso casos[] = {
        // Names wider than the band: one column a page, never none.
        {"nombres anchos", 500, 600, 50, 5, 1, 6, 1, 30},
        {"columna ancha", 500, 100, 900, 2, 1, 3, 1, 6},
        {"sin dias", 1000, 100, 50, 0, 1, 6, 18, 0},
        {"sin horas", 1000, 100, 50, 5, 4, 3, 18, 0},
        {"desde bajo cero", 1000, 100, 50, 1, -3, 2, 18, 1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const ColumnasHorarios c =
            MedirColumnas(k.banda, k.nombreAncho, k.columna, k.dias, k.desde, k.hasta);
        EXPECT_EQ(c.porPagina, k.porPagina);
        EXPECT_EQ(c.paginas, k.paginas);
        for (int p = 0; p < c.paginas; ++p)
            EXPECT_FALSE(ColumnasDePagina(c, p, k.dias).empty());
    }
}

} // namespace
