/*
 * Tests the text helpers: wildcard name matching, trimming blanks in place, bounded copies into
 * fixed char arrays, a Shell sort driven by compare and swap callbacks, and the filling and
 * escaping of printf-style formats that come from language files.
 */
#include "core/Texto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

// ignorar asks the match to ignore letter case.
struct CasoComodin
{
    const char* nombre;
    const char* patron;
    const char* texto;
    bool ignorar;
    bool esperado;
};

class CoincideComodinTest : public ::testing::TestWithParam<CasoComodin> {};

TEST_P(CoincideComodinTest, Coincide)
{
    const CasoComodin& c = GetParam();
    EXPECT_EQ(CoincideComodin(c.patron, c.texto, c.ignorar), c.esperado);
}

// The cases use '*' only at the start or end of the pattern: a leading one matches any ending, a
// trailing one any beginning, and one in the middle does not act as a wildcard (A*1 fails). A lone
// '*' matches even an empty name.
INSTANTIATE_TEST_SUITE_P(Patrones, CoincideComodinTest, ::testing::Values(
    CasoComodin{"Iguales", "AULA1", "AULA1", false, true},
    CasoComodin{"Prefijo", "AU*", "AULA1", false, true},
    CasoComodin{"SufijoEnMedio", "*LA", "AULA1", false, true},
    CasoComodin{"SufijoAlFinal", "*A1", "AULA1", false, true},
    CasoComodin{"SufijoTodo", "*LA", "LA", false, true},
    CasoComodin{"AsteriscoEnMedio", "A*1", "AULA1", false, false},
    CasoComodin{"SoloAsteriscoNombreVacio", "*", "", false, true},
    CasoComodin{"PrefijoMasLargoQueNombre", "AULAS*", "AU", false, false},
    CasoComodin{"SinAsteriscoDistintos", "AULA", "AULA1", false, false},
    CasoComodin{"MayusculasSinIgnorar", "au*", "AULA1", false, false},
    CasoComodin{"MayusculasIgnoradas", "au*", "AULA1", true, true},
    CasoComodin{"EnieIgnorada", "*\xF1O", "A\xD1O", true, true}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Both trims work in place and return the trimmed text; the left trim here runs on what the right
// trim already cut.
TEST(QuitarBlancos, DchaEIzda)
{
    char a[] = "  dos  ";
    EXPECT_STREQ(QuitarBlancosDcha(a), "  dos");
    EXPECT_STREQ(QuitarBlancosIzda(a), "dos");
    char blancos[] = "   ";
    EXPECT_STREQ(QuitarBlancosIzda(blancos), "");
    char vacio[] = "";
    EXPECT_STREQ(QuitarBlancosDcha(vacio), "");
}

// The copy starts at the given offset and stops at the capacity, writing no terminator: "ABCDEF"
// at 4 in 8 bytes keeps "ABCD", and offset 8 writes nothing.
TEST(CopiarEnPosicion, NoPasaDeLaCapacidad)
{
    char buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), '-');
    CopiarEnPosicion(buffer, sizeof buffer, "ABCDEF", 4);
    EXPECT_EQ(std::string(buffer, 8), "----ABCD");
    CopiarEnPosicion(buffer, sizeof buffer, "XY", 8);
    EXPECT_EQ(std::string(buffer, 8), "----ABCD");
    CopiarEnPosicion(buffer, sizeof buffer, "XY", 1);
    EXPECT_EQ(std::string(buffer, 8), "-XY-ABCD");
}

// CopiarTexto keeps at most the array size minus one characters and terminates; TextoDe stops at
// the terminator or at the array's end.
TEST(CopiarTexto, CortaYTermina)
{
    char corto[5];
    CopiarTexto(corto, "ABCDEFG");
    EXPECT_STREQ(corto, "ABCD");
    EXPECT_EQ(TextoDe(corto), "ABCD");
    char lleno[3] = {'x', 'y', 'z'}; // no terminator: TextoDe stops at the array
    EXPECT_EQ(TextoDe(lleno), "xyz");
}

// Nothing is left past the terminator: not the array's old bytes, not what
// follows a zero byte inside the text (a table's field may hold one).
TEST(CopiarTexto, NoDejaNadaTrasElTerminador)
{
    char campo[5] = {'W', 'X', 'Y', 'Z', 0};
    CopiarTexto(campo, "F");
    EXPECT_EQ(std::string(campo, 5), std::string("F\0\0\0\0", 5));
    CopiarTexto(campo, std::string_view("F\0\0\3", 4));
    EXPECT_EQ(std::string(campo, 5), std::string("F\0\0\0\0", 5));
    // Copying a field onto itself through a view of that same field keeps its text.
    CopiarTexto(campo, TextoDe(campo));
    EXPECT_EQ(TextoDe(campo), "F");
}

// Sizes from 0 to 1000, with values below 50 so there are many duplicates; the comparer returns 1
// when element a must go after element b.
TEST(OrdenarShell, OrdenaCualquierTamano)
{
    std::mt19937 azar(7);
    for (int n : {0, 1, 2, 3, 10, 97, 1000}) {
        std::vector<int> v(n);
        for (int& x : v)
            x = static_cast<int>(azar() % 50);
        std::vector<int> esperado = v;
        std::sort(esperado.begin(), esperado.end());
        OrdenarShell(
            n, [&](int a, int b) { return v[a] > v[b] ? 1 : 0; },
            [&](int a, int b) { std::swap(v[a], v[b]); });
        EXPECT_EQ(v, esperado) << "n = " << n;
    }
}

struct CasoRelleno
{
    const char* nombre;
    const char* formato;
    std::vector<std::string> textos;
    const char* esperado;
};

class RellenarTextoTest : public ::testing::TestWithParam<CasoRelleno> {};

TEST_P(RellenarTextoTest, Rellena)
{
    const CasoRelleno& c = GetParam();
    std::string resultado;
    // The texts are given as a braced list, whose length is fixed where it is written, hence one
    // call per count.
    switch (c.textos.size()) {
    case 0: resultado = RellenarTexto(c.formato, {}); break;
    case 1: resultado = RellenarTexto(c.formato, {c.textos[0]}); break;
    default: resultado = RellenarTexto(c.formato, {c.textos[0], c.textos[1]}); break;
    }
    EXPECT_EQ(resultado, c.esperado);
}

// A language file may hold any format: conversions other than %s stay as
// typed, and a %s with no text left to fill it goes away.
INSTANTIATE_TEST_SUITE_P(Formatos, RellenarTextoTest, ::testing::Values(
    CasoRelleno{"Uno", "Archivo (%s) modificado", {"CENTRO"}, "Archivo (CENTRO) modificado"},
    CasoRelleno{"DosEnOrden", "La tabla %s en %s.", {"Proft", "/srv"}, "La tabla Proft en /srv."},
    CasoRelleno{"Porcentaje", "100%% %s", {"x"}, "100% x"},
    CasoRelleno{"FaltanTextos", "%s y %s", {"a"}, "a y "},
    CasoRelleno{"SobranTextos", "solo %s", {"a", "b"}, "solo a"},
    CasoRelleno{"OtrasConversiones", "%d %n %x %s", {"a"}, "%d %n %x a"},
    CasoRelleno{"PorcentajeFinal", "al 50%", {}, "al 50%"},
    CasoRelleno{"TextoConPorcentajes", "[%s]", {"%s%n"}, "[%s%n]"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// LiteralDeFormato escapes a translated word so that its '%' signs print as typed; only the "%d"
// appended afterwards takes the 7.
TEST(LiteralDeFormato, UnaPalabraTraducidaNoAnadeConversiones)
{
    const std::string formato = LiteralDeFormato("D%sa %n 50%") + ": %d";
    char texto[64];
    std::snprintf(texto, sizeof texto, formato.c_str(), 7);
    EXPECT_STREQ(texto, "D%sa %n 50%: 7");
}
