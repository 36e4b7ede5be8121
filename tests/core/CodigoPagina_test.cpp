#include "core/CodigoPagina.h"

#include <gtest/gtest.h>

#include <string>

TEST(CodigoPagina, LosDoscientosCincuentaYSeisBytesVanYVuelven)
{
    for (int b = 0; b < 256; ++b) {
        const std::string ansi(1, static_cast<char>(b));
        const std::string utf8 = AnsiAUtf8(ansi);
        EXPECT_EQ(Utf8AAnsi(utf8), ansi) << "byte " << b;
        EXPECT_EQ(AnsiDeUnicode(UnicodeDeAnsi(static_cast<unsigned char>(b))), b);
    }
}

TEST(CodigoPagina, CaracteresConocidos)
{
    EXPECT_EQ(AnsiAUtf8("\xBD"), "½");
    EXPECT_EQ(AnsiAUtf8("Atenci\xF3n"), "Atención");
    EXPECT_EQ(AnsiAUtf8("\x80"), "€");
    EXPECT_EQ(AnsiAUtf8("\x9F"), "Ÿ");
    EXPECT_EQ(Utf8AAnsi("Año ½ €"), "A\xF1o \xBD \x80");
    EXPECT_EQ(Utf8AAnsi("中"), "?");
    EXPECT_EQ(Utf8AAnsi("\xC3"), "?");  // cut short
    EXPECT_EQ(Utf8AAnsi("\xFF" "a"), "?a");
}

TEST(CodigoPagina, Mayusculas)
{
    EXPECT_EQ(MayusculasAnsi("a\xF1\xE1\xFC\xFF\x9A\xF7\xDF z"), "A\xD1\xC1\xDC\x9F\x8A\xF7\xDF Z");
    EXPECT_TRUE(IgualesSinMayusculas("Espa\xF1ol", "ESPA\xD1OL"));
    EXPECT_FALSE(IgualesSinMayusculas("ESPA\xD1OL", "ESPANOL"));
    for (int b = 0; b < 256; ++b) {
        const unsigned char m = MayusculaAnsi(static_cast<unsigned char>(b));
        EXPECT_EQ(MayusculaAnsi(m), m) << "byte " << b; // upper case is stable
    }
}

TEST(CodigoPagina, Oem850)
{
    EXPECT_EQ(Cp850AAnsi(0xA4), 0xF1); // ñ
    EXPECT_EQ(Cp850AAnsi(0xA5), 0xD1); // Ñ
    EXPECT_EQ(Cp850AAnsi(0xAB), 0xBD); // ½
    EXPECT_EQ(Cp850AAnsi(0xA0), 0xE1); // á
    EXPECT_EQ(Cp850AAnsi(0x82), 0xE9); // é
    EXPECT_EQ(Cp850AAnsi(0xC4), '-');  // a box line has no Windows-1252 byte
    for (int b = 0; b < 128; ++b)
        EXPECT_EQ(Cp850AAnsi(static_cast<unsigned char>(b)), b);
    char texto[] = "Espa\xA4" "a";
    Cp850AAnsi(texto, 6);
    EXPECT_STREQ(texto, "Espa\xF1" "a");
}
