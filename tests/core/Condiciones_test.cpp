#include "core/Condiciones.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <string_view>

namespace {

// The code as a readable string: unused entries as "____", boundaries as
// numbers, e.g. "A.2,6".
std::string Leer(const char* codigo)
{
    std::string s;
    for (int e = 0; e < 10; ++e) {
        const char* c = codigo + 4 * e;
        if (c[0] == 0 && c[1] == 0 && c[2] == 0 && c[3] == 0)
            continue;
        if (!s.empty())
            s += ' ';
        s += c[0];
        s += c[1];
        if (c[1] == 'B')
            s += c[2];
        else
            s += std::to_string(c[2] - '0') + "," + std::to_string(c[3] - '0');
    }
    return s;
}

std::string Parsear(std::string texto)
{
    char codigo[LongCondiciones + 1] = {};
    TextoACondiciones(codigo, texto);
    return Leer(codigo);
}

class CondicionesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        NumDias = 5;
        NumHoras = 6;
    }
};

struct CasoTexto
{
    const char* nombre;
    const char* texto;
    const char* codigo;
};

class TextoACondicionesTest : public ::testing::TestWithParam<CasoTexto>
{
protected:
    void SetUp() override
    {
        NumDias = 5;
        NumHoras = 6;
    }
};

} // namespace

TEST_P(TextoACondicionesTest, Parsea)
{
    EXPECT_EQ(Parsear(GetParam().texto), GetParam().codigo);
}

INSTANTIATE_TEST_SUITE_P(Textos, TextoACondicionesTest, ::testing::Values(
    CasoTexto{"UnDia", "L.(1,3)", "A.2,6"},
    CasoTexto{"Intervalo", "LI(1,2)M(3,4)", "AI2,4 Bi6,8"},
    CasoTexto{"IntervaloTodosLosDias", "I(1,2)(3,4)", "@I2,4 @i6,8"},
    CasoTexto{"IntervaloConUnDiaSinLetra", "LI(1,2)(3,4)", "@I2,4 @i6,8"},
    CasoTexto{"RangoAlReves", "x(3,1)", "@x2,6"},
    CasoTexto{"HastaElFinalDelDia", "x(0,9)", "@x0,12"},
    CasoTexto{"Medias", "p(\xBD,2\xBD)", "@p1,5"},
    CasoTexto{"Cuenta", "2p(1,2)", "2p2,4"},
    CasoTexto{"CuentaMayorQueLosDias", "7p(1,2)", "@p2,4"},
    CasoTexto{"ClaseDesconocidaTermina", "Lp(1,2)Lq(3,4)Lx(5,6)", "Ap2,4"},
    CasoTexto{"Bandas", "B(3)", "@B3"},
    CasoTexto{"BandasPorArriba", "B(9)", "@B7"},
    CasoTexto{"BandasPorAbajo", "B(0)", "@B1"},
    CasoTexto{"MinusculasDeDiaYClase", "lX(1,2)", "Ax2,4"},
    CasoTexto{"SinComa", "x(1)", "@x0,2"},
    CasoTexto{"ParentesisAlPrincipio", "(1,2)", ""},
    CasoTexto{"SoloParentesis", "(", ""},
    CasoTexto{"ParentesisAlFinal", "Lx(", "Ax0,0"},
    CasoTexto{"IntervaloSinSegundoRango", "LI(1,2)", ""},
    CasoTexto{"Vacio", "", ""},
    CasoTexto{"Once", "x(0,1)x(1,2)x(2,3)x(3,4)x(4,5)x(5,6)p(0,1)p(1,2)p(2,3)p(3,4)p(4,5)",
              "@x0,2 @x2,4 @x4,6 @x6,8 @x8,10 @x10,12 @p0,2 @p2,4 @p4,6 @p6,8"},
    // An interval with one entry left has no room for its second half.
    CasoTexto{"IntervaloDecimo", "x(0,1)x(1,2)x(2,3)x(3,4)x(4,5)x(5,6)p(0,1)p(1,2)p(2,3)I(1,2)(3,4)",
              "@x0,2 @x2,4 @x4,6 @x6,8 @x8,10 @x10,12 @p0,2 @p2,4 @p4,6"},
    CasoTexto{"IntervaloNovenoYDecimo",
              "x(0,1)x(1,2)x(2,3)x(3,4)x(4,5)x(5,6)p(0,1)p(1,2)I(1,2)(3,4)",
              "@x0,2 @x2,4 @x4,6 @x6,8 @x8,10 @x10,12 @p0,2 @p2,4 @I2,4 @i6,8"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(CondicionesTest, LasLetrasDeDiaPasanAMayusculas)
{
    std::string texto = "lp(1,2)\r\nmx(3,4)";
    char codigo[LongCondiciones + 1];
    TextoACondiciones(codigo, texto);
    EXPECT_EQ(texto, "Lp(1,2)\r\nMx(3,4)");
}

TEST_F(CondicionesTest, TextoDeUnCodigo)
{
    std::string t = "L.(1,3)";
    char codigo[LongCondiciones + 1];
    TextoACondiciones(codigo, t);
    EXPECT_EQ(CondicionesATexto(codigo), "L.(1,3)");

    t = "LI(1,2)M(3,4)";
    TextoACondiciones(codigo, t);
    EXPECT_EQ(CondicionesATexto(codigo), "LI(1,2)M(3,4)");

    t = "I(\xBD,1\xBD)(2,3)\r\nB(2)\r\n3z(0,6)";
    TextoACondiciones(codigo, t);
    EXPECT_EQ(CondicionesATexto(codigo), t);
}

// Whatever a text parses to must come back from its own text: an interval
// cut in half by the tenth entry would be lost on the next round.
TEST_F(CondicionesTest, LoLeidoVuelveIgualDeSuTexto)
{
    for (const char* t : {"x(0,1)x(1,2)x(2,3)x(3,4)x(4,5)x(5,6)p(0,1)p(1,2)p(2,3)I(1,2)(3,4)",
                          "p(0,1)p(1,2)p(2,3)p(3,4)p(4,5)p(5,6)x(0,1)x(1,2)LI(1,2)M(3,4)p(1,2)"}) {
        std::string texto = t;
        char codigo[LongCondiciones + 1] = {};
        TextoACondiciones(codigo, texto);
        std::string otra = CondicionesATexto(codigo);
        char releido[LongCondiciones + 1] = {};
        TextoACondiciones(releido, otra);
        EXPECT_EQ(Leer(releido), Leer(codigo)) << t;
    }
}

TEST_F(CondicionesTest, EntradasDesconocidasNoSeEscriben)
{
    char codigo[LongCondiciones + 1] = {};
    std::memcpy(codigo, "Kx01", 4);     // a day no text can hold
    std::memcpy(codigo + 4, "Ap02", 4); // kept
    EXPECT_EQ(CondicionesATexto(codigo), "Lp(0,1)");
}

// A code of ten entries passes 80 characters once written with its line
// breaks; it must still come back unchanged.
TEST_F(CondicionesTest, IdaYVueltaDeCodigosAlAzar)
{
    NumHoras = 20;
    NumDias = 7;
    std::mt19937 azar(2024);
    const std::string clases = ".pxzoad";
    auto al = [&](int n) { return static_cast<int>(azar() % n); };
    std::size_t masLargo = 0;
    for (int vuelta = 0; vuelta < 5000; ++vuelta) {
        char codigo[LongCondiciones + 1] = {};
        int n = 0;
        const int entradas = 1 + al(10);
        while (n < entradas) {
            const int tipo = al(10);
            int desde = al(41);
            int hasta = al(41);
            if (desde > hasta)
                std::swap(desde, hasta);
            char* e = codigo + 4 * n;
            if (tipo == 0 && n + 1 < 10) {
                const char dia = al(3) == 0 ? '@' : static_cast<char>('A' + al(7));
                const char otro = dia == '@' ? '@' : static_cast<char>('A' + al(7));
                e[0] = dia, e[1] = 'I', e[2] = static_cast<char>('0' + desde);
                e[3] = static_cast<char>('0' + hasta);
                desde = al(41), hasta = al(41);
                if (desde > hasta)
                    std::swap(desde, hasta);
                e[4] = otro, e[5] = 'i', e[6] = static_cast<char>('0' + desde);
                e[7] = static_cast<char>('0' + hasta);
                n += 2;
                continue;
            }
            if (tipo == 1) {
                e[0] = '@', e[1] = 'B', e[2] = static_cast<char>('1' + al(7)), e[3] = '@';
            } else {
                const int d = al(9);
                e[0] = d < 7 ? static_cast<char>('A' + d)
                             : (d == 7 ? '@' : static_cast<char>('1' + al(7)));
                e[1] = clases[al(7)];
                e[2] = static_cast<char>('0' + desde);
                e[3] = static_cast<char>('0' + hasta);
            }
            ++n;
        }
        std::string texto = CondicionesATexto(codigo);
        masLargo = std::max(masLargo, texto.size());
        // What the program writes, it reads whole when typed back.
        ASSERT_EQ(PrimerGrupoNoLeido(texto), std::string_view::npos) << texto;
        char vuelto[LongCondiciones + 1] = {};
        TextoACondiciones(vuelto, texto);
        ASSERT_EQ(std::memcmp(codigo, vuelto, LongCondiciones), 0)
            << texto << "\n" << Leer(codigo) << "\n" << Leer(vuelto);
    }
    EXPECT_GT(masLargo, 80u);
}

// A text is read whole or from where it is not: a group cut short, a blank
// inside a group or between a day and its code, a day count past the week,
// an interval with a day on one half only, an eleventh entry.
struct CasoLeido
{
    const char* nombre;
    const char* texto;
    std::size_t desde; // npos: read whole
};

class PrimerGrupoNoLeidoTest : public ::testing::TestWithParam<CasoLeido>
{
protected:
    void SetUp() override
    {
        NumDias = 5;
        NumHoras = 6;
    }
};

TEST_P(PrimerGrupoNoLeidoTest, DondeSeDejaDeLeer)
{
    EXPECT_EQ(PrimerGrupoNoLeido(GetParam().texto), GetParam().desde);
}

constexpr std::size_t Entero = std::string_view::npos;

INSTANTIATE_TEST_SUITE_P(
    Textos, PrimerGrupoNoLeidoTest,
    ::testing::Values(
        CasoLeido{"Vacio", "", Entero}, CasoLeido{"SoloBlancos", " \r\n ", Entero},
        CasoLeido{"UnGrupo", "Vx(0,2)", Entero},
        CasoLeido{"MinusculasYMayusculas", "vX(0,2)\r\nlp(1,3)", Entero},
        CasoLeido{"MediasHoras", "x(1\xBD,\xBD)", Entero},
        CasoLeido{"HoraTrasElDia", "x(5,40)", Entero},
        CasoLeido{"DiasLibres", "2x(4,6) B(2) VB(1)", Entero},
        CasoLeido{"Intervalos", "I(2,3)(4,5)LI(1,2)M(3,4)", Entero},
        CasoLeido{"IntervaloConCuentaYDia", "2I(1,2)M(3,4)", Entero},
        CasoLeido{"DiezEntradas", "x(0,1)x(1,2)x(2,3)x(3,4)x(4,5)x(5,6)p(0,1)p(1,2)I(1,2)(3,4)",
                  Entero},
        CasoLeido{"SinHasta", "Vx(0,", 0}, CasoLeido{"HastaVacio", "Vx(0,)", 0},
        CasoLeido{"SinCerrar", "Jx(0,2", 0}, CasoLeido{"UnaSolaHora", "x(1)", 0},
        CasoLeido{"TrasUnoEntero", "2x(4,6) Jx(0,", 8}, CasoLeido{"BlancoDentro", "Vx(0, 2)", 0},
        CasoLeido{"DiaSeparado", "V x(0,2)", 0}, CasoLeido{"ClaseDesconocida", "Lx(1,2)Vk(0,2)", 7},
        CasoLeido{"TresLetras", "LVx(0,2)", 0}, CasoLeido{"DiasLibresTrasLaSemana", "6x(4,6)", 0},
        CasoLeido{"CeroDiasLibres", "0x(4,6)", 0}, CasoLeido{"BandasCero", "B(0)", 0},
        CasoLeido{"BandasDeDosCifras", "B(12)", 0}, CasoLeido{"IntervaloSinSegundo", "LI(1,2)", 0},
        CasoLeido{"IntervaloConDiaEnUnaMitad", "LI(1,2)(3,4)", 0},
        CasoLeido{"IntervaloConDiaEnLaOtra", "I(1,2)M(3,4)", 0},
        CasoLeido{"IntervaloSegundoDiaEnMinuscula", "LI(1,2)m(3,4)", 0},
        CasoLeido{"IntervaloConCuentaSinDia", "2I(1,2)(3,4)", 0},
        CasoLeido{"PalabrasDetras", "Lx(1,2) tarde", 8},
        CasoLeido{"OnceEntradas",
                  "x(0,1)x(1,2)x(2,3)x(3,4)x(4,5)x(5,6)p(0,1)p(1,2)p(2,3)I(1,2)(3,4)", 54}),
    [](const auto& info) { return std::string(info.param.nombre); });

struct CasoMedias
{
    const char* nombre;
    const char* texto;
    int esperado;
};

class LeerMediasTest : public ::testing::TestWithParam<CasoMedias> {};

TEST_P(LeerMediasTest, Lee)
{
    EXPECT_EQ(LeerMedias(GetParam().texto), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(Horas, LeerMediasTest, ::testing::Values(
    CasoMedias{"Dos", "2", 4},
    CasoMedias{"DosYMedia", "2\xBD", 5},
    CasoMedias{"Doce", "12", 24},
    CasoMedias{"SoloMedia", "\xBD", 1},
    CasoMedias{"ComaCorta", "1,3", 2},
    CasoMedias{"UnBlancoYTresYMedia", " 3\xBD", 7},
    CasoMedias{"DosBlancosYTresYMedia", "  3\xBD", 6},
    CasoMedias{"CientoVeintitres", "123", 246},
    CasoMedias{"SoloTresCifras", "1234", 246},
    CasoMedias{"MediaEnMedio", "1\xBD" "2", 3},
    CasoMedias{"SinCifra", "x2", 0},
    CasoMedias{"Vacio", "", 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(ElementoPatron, Elementos)
{
    const std::string sesi = "2\xBD" "1(11).";
    EXPECT_EQ(ElementoPatron(sesi, 0), 5);
    EXPECT_EQ(ElementoPatron(sesi, 1), 2);
    EXPECT_EQ(ElementoPatron(sesi, 2), '(');
    EXPECT_EQ(ElementoPatron(sesi, 3), 2);
    EXPECT_EQ(ElementoPatron(sesi, 4), 2);
    EXPECT_EQ(ElementoPatron(sesi, 5), ')');
    EXPECT_EQ(ElementoPatron(sesi, 6), '.');
    EXPECT_EQ(ElementoPatron(sesi, 7), 0);
    EXPECT_EQ(ElementoPatron(sesi, 100), 0);
    EXPECT_EQ(ElementoPatron("", 0), 0);
}
