/*
 * Checks RechazoDeValor, which answers an empty string when a typed text fits a field and its
 * column's input rule, and otherwise a message that names the column and says what it takes. Each
 * CasoValor row runs once through the one parameterized test, which is named after the row's first
 * member.
 */
#include "tables/ValoresColumna.h"

#include "tables/TablaDatos.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A field, its column's input rule and title, a text typed there, and the
// words the message must hold ("" when the column takes the text).
struct CasoValor
{
    // Becomes the test's name through the generator at the end of the instantiation, so it must be
    // a unique identifier.
    const char* nombre;
    DefCampo campo;
    const char* mascara;
    const char* texto;
    // Read through its first character, so it is never null; "" means the text must be accepted.
    const char* dice;
};

class RechazoDeValorTest : public ::testing::TestWithParam<CasoValor>
{
};

TEST_P(RechazoDeValorTest, DiceQueAdmiteLaColumna)
{
    const CasoValor& caso = GetParam();
    // "Columna" stands as the column title, and every refusal must quote it.
    const std::string mensaje = RechazoDeValor(caso.campo, caso.mascara, "Columna", caso.texto);
    if (*caso.dice == 0) {
        EXPECT_EQ(mensaje, "");
        return;
    }
    EXPECT_NE(mensaje.find("Columna"), std::string::npos) << mensaje;
    EXPECT_NE(mensaje.find(caso.dice), std::string::npos) << mensaje;
}

// The third value is the width the messages quote: 4 here gives "hasta 4 caracteres", and 6 in
// Entero gives "entero de hasta 6 cifras".
const DefCampo Abrev{"ABREV", 'C', 4, 0};
const DefCampo Entero{"MAXHDIA", 'N', 6, 0};
const DefCampo Decimal{"VALOR", 'N', 12, 4};
const DefCampo Alumnos{"NALUM", 'C', 4, 0};
const DefCampo Horas{"NHORAS", 'C', 3, 0};
const DefCampo Sesiones{"SESI", 'C', 28, 0};
const DefCampo Nivel{"NIVELCON", 'C', 2, 0};

// With an empty rule only the field's type and width decide; with a rule, the rule does, so
// "#[#][#]" refuses "9999" as "de 1 a 3 cifras" although the field is 4 wide. A rule that cannot
// be read, "?", refuses even "A".
INSTANTIATE_TEST_SUITE_P(
    Columnas, RechazoDeValorTest,
    ::testing::Values(
        CasoValor{"TextoQueCabe", Abrev, "", "ABCD", ""},
        CasoValor{"TextoVacio", Abrev, "", "", ""},
        CasoValor{"TextoLargo", Abrev, "", "ABCDE", "hasta 4 caracteres"},
        CasoValor{"Entero", Entero, "", "12", ""},
        CasoValor{"EnteroEnBlanco", Entero, "", "  ", ""},
        CasoValor{"EnteroNegativo", Entero, "", "-3", ""},
        CasoValor{"LetraEnEntero", Entero, "", "x", "entero de hasta 6 cifras"},
        CasoValor{"PalabraEnEntero", Entero, "", "veinte", "entero"},
        CasoValor{"DecimalEnEntero", Entero, "", "5.5", "entero"},
        CasoValor{"EnteroQueNoCabe", Entero, "", "1234567", "entero"},
        CasoValor{"Decimal", Decimal, "", "1,25", ""},
        CasoValor{"LetraEnDecimal", Decimal, "", "abc", "hasta 12 caracteres"},
        CasoValor{"AlumnosTresCifras", Alumnos, "#[#][#]", "250", ""},
        CasoValor{"AlumnosCuatroCifras", Alumnos, "#[#][#]", "9999", "de 1 a 3 cifras"},
        CasoValor{"AlumnosLetra", Alumnos, "#[#][#]", "2a", "de 1 a 3 cifras"},
        CasoValor{"HorasConMedio", Horas, "*3[#,\xC2\xBD]", "2\xBD", ""},
        CasoValor{"HorasLetra", Horas, "*3[#,\xC2\xBD]", "a", "0-9 \xBD"},
        CasoValor{"DieciseisSesiones", Sesiones, "*28[#,\xC2\xBD,.]", "1111111111111111", ""},
        CasoValor{"SesionesLetras", Sesiones, "*28[#,\xC2\xBD,.]", "abc", "hasta 28"},
        CasoValor{"NivelCifra", Nivel, "{ ,#}", "7", ""},
        CasoValor{"NivelLetra", Nivel, "{ ,#}", "x", "' ' 0-9"},
        CasoValor{"ReglaIlegible", Abrev, "?", "A", "no admite"}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
