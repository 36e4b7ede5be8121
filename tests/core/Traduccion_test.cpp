/*
 * Tests the translation layer, which looks up keys in a language file of sections and key=value
 * lines and falls back to the Spanish text given at the call. The fixture writes the file into its
 * own program folder and reopens it with AbrirFicheroIdioma, so each test sees only its own texts.
 * A format from the file is kept only when its conversions match those of the default and its
 * widths and precisions stay within bounds; otherwise the default is used. Also checked: form
 * names mapped to sections, and the supplied language file.
 */
#include "core/Traduccion.h"

#include "tests/core/IdiomaPrueba.h"

#include "core/Globales.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

// A program folder of its own holding one language file "Prueba".
class TraduccionTest : public prueba::CarpetaIdiomaTest
{
protected:
    // Written in binary so the "\r\n" line ends stay; the stream is closed before
    // AbrirFicheroIdioma so the whole file is on disk when it is read.
    void Idioma(const std::string& contenido, const char* nombre = "Prueba.IDI")
    {
        std::ofstream f(m_carpeta / nombre, std::ios::binary);
        f << contenido;
        f.close();
        AbrirFicheroIdioma();
    }
};

// With no language file, the result and destino both get the default.
TEST_F(TraduccionTest, SinFicheroTodoEsElTextoEspanol)
{
    AbrirFicheroIdioma();
    char destino[500];

    Traducir("SCortesAcumulados", "Los cortes deben estar acumulados a la izquierda", destino);

    EXPECT_STREQ(destino, "Los cortes deben estar acumulados a la izquierda");
    EXPECT_EQ(Traducir("SAtencion", "Atención"), "Atenci\xF3n");
    EXPECT_EQ(TraducirSeccion("Menu", "MSalir", "Sal&ir"), "Sal&ir");
}

// With no reader at all, destino is still overwritten with the default.
TEST_F(TraduccionTest, SinLectorElDestinoRecibeElTextoEspanol)
{
    CerrarFicheroIdioma();
    char destino[50] = "basura";

    EXPECT_EQ(Traducir("SAdvertencia", "Advertencia", destino), "Advertencia");
    EXPECT_STREQ(destino, "Advertencia");
}

TEST_F(TraduccionTest, LeeSeccionYClaveDelFichero)
{
    Idioma("[Otros]\r\nSAtencion=Attention\r\n[Menu]\r\nMSalir=E&xit\r\n");

    EXPECT_EQ(Traducir("SAtencion", "Atención"), "Attention");
    EXPECT_EQ(TraducirSeccion("Menu", "MSalir", "Sal&ir"), "E&xit");
    EXPECT_EQ(Traducir("SMenu", "Sal&ir"), "Sal&ir"); // other section's key
}

// A language file past the size limit is not read at start: the Spanish
// defaults stand.
TEST_F(TraduccionTest, FicheroDemasiadoGrandeDejaElTextoEspanol)
{
    // Padding after ';' on a line of its own makes the file one byte over MaxFicheroIni while the
    // key line stays as it was.
    std::string contenido = "[Otros]\r\nSAtencion=Attention\r\n;";
    contenido.resize(MaxFicheroIni + 1, 'x');
    Idioma(contenido);

    EXPECT_EQ(Traducir("SAtencion", "Atención"), "Atenci\xF3n");
}

// A lower-case file name is found for the language "Prueba".
TEST_F(TraduccionTest, NombreDelFicheroSinMayusculas)
{
    Idioma("[Otros]\r\nSAtencion=Attention\r\n", "prueba.idi");
    EXPECT_EQ(Traducir("SAtencion", "Atención"), "Attention");
}

// An empty value gives the default, both returned and in destino.
TEST_F(TraduccionTest, ValorVacioCuentaComoAusente)
{
    Idioma("[Otros]\r\nSAtencion=\r\n");
    char destino[50];

    EXPECT_EQ(Traducir("SAtencion", "Atención", destino), "Atenci\xF3n");
    EXPECT_STREQ(destino, "Atenci\xF3n");
}

// The returned text keeps the file's backslash-n; destino and the two-argument form turn it into a
// space and a line break, so "uno\ndos" becomes "uno \ndos". Defaults are turned the same way.
TEST_F(TraduccionTest, BarraNEsSaltoSoloEnElDestino)
{
    Idioma("[Otros]\r\nSDos=uno\\ndos\r\n");
    char destino[500];

    const std::string devuelto = Traducir("SDos", "x", destino);

    EXPECT_EQ(devuelto, "uno\\ndos");
    EXPECT_STREQ(destino, "uno \ndos");
    EXPECT_EQ(Traducir("SDos", "x"), "uno \ndos");
    EXPECT_EQ(Traducir("SDefecto", "a\\nb"), "a \nb");
}

// The day name is cut to 20 characters; days and titles missing from the file keep their defaults.
TEST_F(TraduccionTest, DiaLargoSeCortaSinPisarElSiguiente)
{
    Idioma("[Otros]\r\nSLunes=" + std::string(40, 'L') + "\r\nSMartes=Ma\r\n");

    TraducirTitulosYDias();

    EXPECT_EQ(std::string(NombresDias[0]), std::string(20, 'L'));
    EXPECT_STREQ(NombresDias[1], "Ma");
    EXPECT_STREQ(NombresDias[2], "Miercoles");
    EXPECT_STREQ(TituloInformacion, "Informaci\xF3n");
}

// Only destino is cut, to MaxTraduccion characters; the returned string keeps all 2000.
TEST_F(TraduccionTest, MensajeSeCortaEn499)
{
    Idioma("[Otros]\r\nSLargo=" + std::string(2000, 'x') + "\r\n");

    const std::string devuelto = Traducir("SLargo", "", Mensaje);

    EXPECT_EQ(devuelto.size(), 2000u);
    EXPECT_EQ(std::strlen(Mensaje), MaxTraduccion);
}

struct CasoFormato
{
    const char* nombre;
    const char* traducido;
    const char* porDefecto;
    const char* esperado;
};

class TraducirFormatoTest : public TraduccionTest,
                            public ::testing::WithParamInterface<CasoFormato>
{
};

TEST_P(TraducirFormatoTest, UsaElDefectoSiCambianLosArgumentos)
{
    const CasoFormato& caso = GetParam();
    Idioma(std::string("[Otros]\r\nSFormato=") + caso.traducido + "\r\n");
    EXPECT_EQ(TraducirFormato("SFormato", caso.porDefecto), caso.esperado);
}

// The translation wins only when its conversions match the default's one by one; widths and flags
// may differ. An extra or missing conversion, a different type or length modifier, %n, a
// positional argument, '*' or a trailing '%' brings back the default. A width of 499 passes and
// one of 500 does not, and a precision written with leading zeros counts by its value, 7.
INSTANTIATE_TEST_SUITE_P(Casos, TraducirFormatoTest, ::testing::Values(
    CasoFormato{"MismasConversiones", "File (%s) changed. Save?", "Archivo (%s) modificado",
                "File (%s) changed. Save?"},
    CasoFormato{"AnchuraDistintaVale", "%5d of %-3d", "%d de %d", "%5d of %-3d"},
    CasoFormato{"PorcientoLiteral", "100%% %s", "%s", "100%% %s"},
    CasoFormato{"SobraUnaCadena", "%s %s", "%s", "%s"},
    CasoFormato{"CadenaPorEntero", "%s", "%d", "%d"},
    CasoFormato{"FaltaLaConversion", "nada", "%d", "%d"},
    CasoFormato{"PorcientoN", "%d%n", "%d", "%d"},
    CasoFormato{"Posicional", "%1$d", "%d", "%d"},
    CasoFormato{"PorcientoFinal", "%d %", "%d", "%d"},
    CasoFormato{"AsteriscoAnade", "%*d", "%d", "%d"},
    CasoFormato{"LargoDistinto", "%ld", "%d", "%d"},
    // Widths and precisions no destination can hold ask the formatter for
    // gigabytes or seconds: they are refused.
    CasoFormato{"AnchuraMaxima", "%499s", "%s", "%499s"},
    CasoFormato{"AnchuraEnorme", "%2147483647s", "%s", "%s"},
    CasoFormato{"AnchuraGrande", "%804804000s", "%s", "%s"},
    CasoFormato{"AnchuraJustoDemasiado", "%-500d", "%d", "%d"},
    CasoFormato{"PrecisionEnorme", "%.999999999d", "%d", "%d"},
    CasoFormato{"PrecisionConCerosDelante", "%.0000000000000000000000007d", "%d",
                "%.0000000000000000000000007d"},
    CasoFormato{"PrecisionTrasAnchuraBuena", "%5.99999999999999999999f", "%f", "%f"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// printf reads a format up to its first zero byte; the check must read the
// same text, or a "%" cut off before its letter reaches printf.
TEST_F(TraduccionTest, UnFormatoConUnCeroUsaElDefecto)
{
    Idioma(std::string("[Otros]\r\nSFormato=Cable %\0\0\0sate %s\r\n", 37));
    EXPECT_EQ(TraducirFormato("SFormato", "No se puede crear la tabla %s en %s."),
              "No se puede crear la tabla %s en %s.");
    // The check on its own refuses a '%' separated from its letter by a zero byte.
    EXPECT_FALSE(ConversionesIguales(std::string_view("%\0s", 3), "%s"));
}

// Six "%s" against the default's one "%d" are refused, so snprintf gets "%d sesiones" and its one
// int: "7 sesiones".
TEST_F(TraduccionTest, UnPorcientoSEscritoEnElFicheroNoLlegaAPrintf)
{
    Idioma("[Otros]\r\nSCuenta=%s%s%s%s%s%s\r\n");
    char texto[100];
    std::snprintf(texto, sizeof texto, TraducirFormato("SCuenta", "%d sesiones").c_str(), 7);
    EXPECT_STREQ(texto, "7 sesiones");
}

struct CasoSeccion
{
    const char* nombre;
    const char* objeto;
    const char* seccion;
};

class SeccionFormularioTest : public ::testing::TestWithParam<CasoSeccion>
{
};

// "MainForm" alone maps to Menu, and MarcoSoluc maps to Soluciones with or without a "_n" suffix;
// otherwise a "Form" or "Marco" prefix and a "_n" suffix are dropped and the rest is cut to 20
// characters.
TEST_P(SeccionFormularioTest, SaleDelNombreDelObjeto)
{
    EXPECT_EQ(SeccionFormulario(GetParam().objeto), GetParam().seccion);
}

INSTANTIATE_TEST_SUITE_P(Casos, SeccionFormularioTest, ::testing::Values(
    CasoSeccion{"VentanaPrincipal", "MainForm", "Menu"},
    CasoSeccion{"MarcoSolucConNumero", "MarcoSoluc_3", "Soluciones"},
    CasoSeccion{"MarcoSoluc", "MarcoSoluc", "Soluciones"},
    CasoSeccion{"FormParaGen", "FormParaGen", "ParaGen"},
    CasoSeccion{"MarcoDatos", "MarcoDatos", "Datos"},
    CasoSeccion{"FormCambioIdioma2", "FormCambioIdioma2", "CambioIdioma2"},
    CasoSeccion{"SinPrefijo", "Otro_1", "Otro"},
    CasoSeccion{"MasDeVeinte", "FormABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST"},
    CasoSeccion{"MainFormConNumero", "MainForm_2", "MainForm"}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace

namespace {

// The supplied language file is Windows-1252 and holds the Spanish defaults.
TEST(IdiomaSuministrado, EsWindows1252ConLosTextosEspanoles)
{
    // SELVARIO_RECURSOS_FUENTE gives the resources folder of the sources.
    const fs::path ruta = fs::path(SELVARIO_RECURSOS_FUENTE) / "Castellano.IDI";
    std::ifstream f(ruta, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    // A single byte that the message ties to UTF-8 text must not occur anywhere in the file.
    EXPECT_EQ(bytes.find("\xC3"), std::string::npos) << "UTF-8 in a Windows-1252 file";

    FicheroIni idioma(ruta);
    EXPECT_EQ(idioma.LeerTexto("Otros", "SAtencion", ""), "Atenci\xF3n");
    EXPECT_EQ(idioma.LeerTexto("Otros", "SMemoriaInsuf", ""), "MEMORIA INSUFICIENTE ");
    EXPECT_EQ(idioma.LeerTexto("Menu", "MInsertar", ""), "&Inserta l\xEDnea");
    // Castellano.INI must be byte for byte the same as Castellano.IDI.
    std::ifstream limpia(fs::path(SELVARIO_RECURSOS_FUENTE) / "Castellano.INI", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(limpia)),
                          std::istreambuf_iterator<char>()),
              bytes);
}

} // namespace
