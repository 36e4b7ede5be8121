/*
 * Checks the table layer against files it did not write itself and against a reader that shares
 * none of its code. Tables are made with CrearTabla or built by hand byte by byte. They are
 * written through a Cursor, then inspected byte by byte or read back by a Python script run
 * through popen. Other tests check that damaged headers are refused, and cover copying, comparing,
 * renaming and deleting table structures. The last test covers CopiarArchivo, which takes the
 * destination first.
 */
#include "tables/BaseDatos.h"

#include "tables/Archivos.h"
#include "tables/Cursor.h"

#include "core/CodigoPagina.h"

#include "tests/comun/CarpetaTemporal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <locale>
#include <string>

namespace fs = std::filesystem;

namespace {

// Reads a table with Debian's python3-dbf, which knows nothing of our code:
// one line per record, fields joined by "|", texts in UTF-8.
std::string LeerConPython(const fs::path& tabla, const fs::path& carpeta)
{
    // The script goes into the test's temporary folder. It prints None for a blank numeric field
    // and strips only trailing blanks, which is why the expected text keeps the first name's
    // leading blank.
    const fs::path guion = carpeta / "leer.py";
    EscribirBytes(guion, "import dbf, sys\n"
                         "t = dbf.Table(sys.argv[1]); t.open(dbf.READ_ONLY)\n"
                         "out = ''\n"
                         "for r in t:\n"
                         "    out += '|'.join(str(v).rstrip() for v in r) + '\\n'\n"
                         "sys.stdout.buffer.write(out.encode('utf-8'))\n");
    const std::string orden = "/usr/bin/python3 '" + guion.string() + "' '" + tabla.string() + "'";
    std::string salida;
    // If popen fails the function returns an empty string, which no expected table content
    // matches.
    if (FILE* tubo = popen(orden.c_str(), "r")) {
        char trozo[4096];
        // Reads in 4096-byte chunks until fread returns 0, so output of any length is kept whole.
        for (std::size_t n; (n = std::fread(trozo, 1, sizeof trozo, tubo)) > 0;)
            salida.append(trozo, n);
        pclose(tubo);
    }
    return salida;
}

// A decimal comma in the program's C++ locale, as a Spanish desktop has.
struct ComaDecimal : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
};

TEST(BaseDatosTest, OtroLectorLeeLoQueSeEscribe)
{
    CarpetaTemporal carpeta;
    // std::locale::global returns the previous global locale, kept in anterior so the comma can be
    // removed once the table is written.
    const std::locale anterior = std::locale::global(std::locale(std::locale(), new ComaDecimal));
    std::setlocale(LC_NUMERIC, "es_ES.UTF-8"); // where the machine has it
    // A 12-wide text field, a 6-wide integer and a 10-wide number with 2 decimals, plus an index
    // entry on N.
    ASSERT_TRUE(CrearTabla(carpeta.Ruta(), "Prueba",
                           {{"NOMBRE", 'C', 12, 0}, {"N", 'N', 6, 0}, {"HORA", 'N', 10, 2}},
                           {{"N", {}}}));
    {
        Cursor c;
        ASSERT_TRUE(c.Abrir(carpeta.Ruta().string(), "PRUEBA"));
        c.Anadir();
        // Utf8AAnsi turns the UTF-8 literal into the table's code page. The other reader decodes
        // it and prints UTF-8, so a correct round trip compares equal to the same literal.
        c.Escribir("NOMBRE", Utf8AAnsi(" Añil ½ Œ"));
        c.EscribirNumero("N", -7);
        c.EscribirNumero("HORA", 3.25);
        ASSERT_TRUE(c.Grabar());
        c.Anadir();
        // This record leaves N unset, which the other reader shows as None.
        c.Escribir("NOMBRE", "x");
        // HORA is given as text with a decimal comma; the expected 8.5 shows it is stored in a
        // form the other reader parses as a number.
        c.Escribir("HORA", "8,5");
        ASSERT_TRUE(c.Grabar());
    }
    // Both locales are restored before any reading, so the checks below and later tests use the
    // ordinary decimal point.
    std::setlocale(LC_NUMERIC, "C");
    std::locale::global(anterior);
    const std::string bytes = LeerBytes(carpeta.Ruta() / "Prueba.dbf");
    ASSERT_GE(bytes.size(), 32u);
    EXPECT_EQ(bytes[0], 0x03);
    EXPECT_EQ(bytes[28], 0);    // no index file
    EXPECT_EQ(bytes[29], 0x57); // Windows-1252
    // HORA is 10 wide with 2 decimals, so 3.25 is stored right-aligned after six blanks; finding
    // two blanks before 3.25 checks both the alignment and the dot under the comma locale.
    EXPECT_NE(bytes.find("  3.25"), std::string::npos);
    EXPECT_EQ(LeerConPython(carpeta.Ruta() / "Prueba.dbf", carpeta.Ruta()),
              " Añil ½ Œ|-7|3.25\nx|None|8.5\n");
}

// A table written elsewhere: logical, date and memo fields, an index flag
// and a version byte this layer never writes itself.
std::string TablaAjena()
{
    struct C { const char* nombre; char tipo; int longitud; int decimales; };
    const C campos[] = {{"NOMBRE", 'C', 10, 0}, {"ACTIVO", 'L', 1, 0},
                        {"FECHA", 'D', 8, 0},   {"NOTAS", 'M', 10, 0}, {"CANT", 'N', 5, 2}};
    std::string h(32, '\0');
    h[0] = static_cast<char>(0x83);
    h[1] = 99, h[2] = 5, h[3] = 17;
    h[4] = 1;
    // The header has 32 bytes, five 32-byte descriptors and the 0x0D terminator: 193. A record is
    // the deletion flag plus the five widths: 35.
    const int cabecera = 32 + 32 * 5 + 1;
    const int registro = 1 + 10 + 1 + 8 + 10 + 5;
    // The header length is stored low byte first; 193 fits in the low byte, so the high byte is 0.
    h[8] = static_cast<char>(cabecera & 0xFF), h[9] = static_cast<char>(cabecera >> 8);
    h[10] = static_cast<char>(registro);
    h[28] = 1;
    h[29] = 0x57;
    for (const C& c : campos) {
        std::string d(32, '\0');
        std::copy(c.nombre, c.nombre + std::char_traits<char>::length(c.nombre), d.begin());
        // Within each descriptor the name starts at 0, the kind letter is at 11, the length at 16
        // and the decimals at 17.
        d[11] = c.tipo;
        d[16] = static_cast<char>(c.longitud);
        d[17] = static_cast<char>(c.decimales);
        h += d;
    }
    h += '\x0D';
    // The single 35-byte record: a blank deletion flag, a 10-byte name, T, eight date digits, a
    // 10-byte memo field and five bytes for CANT.
    h += std::string(" Pe\xF1" "a      T20240131         1 3.50");
    h += '\x1A';
    return h;
}

TEST(BaseDatosTest, TablaAjenaConservaSuCabeceraYSusCampos)
{
    CarpetaTemporal carpeta;
    const std::string original = TablaAjena();
    EscribirBytes(carpeta.Ruta() / "AJENA.DBF", original);
    Cursor c;
    // The file is AJENA.DBF but is opened as ajena, so the lookup must match the name in any case
    // and supply the extension.
    ASSERT_TRUE(c.Abrir(carpeta.Ruta().string(), "ajena"));
    ASSERT_EQ(c.Cuenta(), 1);
    EXPECT_EQ(c.Texto("NOMBRE"), "Pe\xF1" "a");
    EXPECT_EQ(c.Texto("ACTIVO"), "T");
    EXPECT_EQ(c.Texto("FECHA"), "20240131");
    EXPECT_EQ(c.Texto("NOTAS"), "         1"); // leading blanks kept
    EXPECT_DOUBLE_EQ(c.Numero("CANT"), 3.5);
    c.Anadir();
    c.Escribir("NOMBRE", "Otro");
    c.EscribirNumero("CANT", 12.25);
    ASSERT_TRUE(c.Grabar());
    const std::string ahora = LeerBytes(carpeta.Ruta() / "AJENA.DBF");
    const std::size_t cabecera = 32 + 32 * 5 + 1;
    // 193 header bytes plus two 35-byte records: at least 263 bytes.
    ASSERT_GE(ahora.size(), cabecera + 2 * 35);
    EXPECT_EQ(ahora[0], original[0]);
    // The record count at byte 4 goes from 1 to 2 after the append.
    EXPECT_EQ(ahora[4], 2);
    EXPECT_EQ(ahora.substr(8, 24), original.substr(8, 24)); // lengths, index flag, driver
    // The field descriptors and the terminator come back unchanged, kind letters included.
    EXPECT_EQ(ahora.substr(32, cabecera - 32), original.substr(32, cabecera - 32));
    EXPECT_EQ(ahora.substr(cabecera, 35), original.substr(cabecera, 35));
    EXPECT_EQ(ahora.substr(cabecera + 35, 35),
              " Otro" + std::string(6 + 1 + 8 + 10, ' ') + "12.25"); // L, D, M blank
}

TEST(BaseDatosTest, CabeceraDanadaSeRechaza)
{
    CarpetaTemporal carpeta;
    std::string danada = TablaAjena();
    danada[4] = danada[5] = danada[6] = '\xFF'; // 16 million records claimed
    // With byte 7 cleared the count is 16777215, while the file holds a single 35-byte record.
    danada[7] = 0;
    EscribirBytes(carpeta.Ruta() / "danada.dbf", danada);
    Cursor c;
    EXPECT_FALSE(c.Abrir(carpeta.Ruta().string(), "danada"));
    std::string corta = TablaAjena();
    // 42 bytes: the header plus 10 bytes of the first descriptor, far short of the 193 the header
    // declares.
    corta.resize(32 + 10);
    EscribirBytes(carpeta.Ruta() / "corta.dbf", corta);
    EXPECT_FALSE(c.Abrir(carpeta.Ruta().string(), "corta"));
    EXPECT_FALSE(c.Abrir(carpeta.Ruta().string(), "nohay"));
    // After the failed opens the cursor has no table, so writing a field fails too.
    EXPECT_FALSE(c.Escribir("NOMBRE", "x"));
}

TEST(BaseDatosTest, EstructurasCopiadasYComparadas)
{
    CarpetaTemporal carpeta;
    ASSERT_TRUE(CrearTabla(carpeta.Ruta(), "a", {{"ABREV", 'C', 4, 0}, {"N", 'N', 6, 0}}, {}));
    // Names come in differing case and with or without the extension (A, b, B.DBF); each function
    // must resolve them to the same files.
    ASSERT_TRUE(CopiarEstructura(carpeta.Ruta(), "A", carpeta.Ruta(), "b"));
    EXPECT_TRUE(MismaEstructura(carpeta.Ruta(), "a", carpeta.Ruta(), "B.DBF"));
    ASSERT_TRUE(CrearTabla(carpeta.Ruta(), "c", {{"ABREV", 'C', 5, 0}, {"N", 'N', 6, 0}}, {}));
    // Only ABREV's width differs, 4 against 5, and that alone makes the structures differ.
    EXPECT_FALSE(MismaEstructura(carpeta.Ruta(), "a", carpeta.Ruta(), "c"));
    EXPECT_TRUE(RenombrarTabla(carpeta.Ruta(), "c", "d"));
    // After the rename the old name resolves to no file, as the empty path shows.
    EXPECT_TRUE(ArchivoTabla(carpeta.Ruta(), "c").empty());
    EXPECT_TRUE(TieneCampo(carpeta.Ruta(), "D", "ABREV"));
    EXPECT_TRUE(BorrarTabla(carpeta.Ruta(), "d"));
    EXPECT_TRUE(ArchivoTabla(carpeta.Ruta(), "d").empty());
    // An index on a missing field refuses the creation and keeps the old table.
    EXPECT_FALSE(CrearTabla(carpeta.Ruta(), "a", {{"X", 'C', 1, 0}}, {{"TNCG", {}}}));
    EXPECT_TRUE(TieneCampo(carpeta.Ruta(), "a", "ABREV"));
}

// A foreign table's float field: its copied structure must match it, the
// kind letter included.
TEST(BaseDatosTest, CampoFSeCopiaComoF)
{
    CarpetaTemporal carpeta;
    std::string ajena = TablaAjena();
    // 32 + 32*4 + 11 = 171 is the kind letter of the fifth descriptor, CANT, turned from N into F.
    ajena[32 + 32 * 4 + 11] = 'F'; // CANT
    EscribirBytes(carpeta.Ruta() / "ajena.dbf", ajena);
    ASSERT_TRUE(CopiarEstructura(carpeta.Ruta(), "ajena", carpeta.Ruta(), "copia"));
    EXPECT_TRUE(MismaEstructura(carpeta.Ruta(), "ajena", carpeta.Ruta(), "copia"));
    const std::vector<DefCampo> campos = LeerCampos(carpeta.Ruta(), "copia");
    ASSERT_EQ(campos.size(), 5u);
    EXPECT_EQ(campos[4].tipo, 'F');
    EXPECT_EQ(campos[4].longitud, 5);
    EXPECT_EQ(campos[4].decimales, 2);
    EXPECT_EQ(LeerBytes(carpeta.Ruta() / "copia.dbf")[32 + 32 * 4 + 11], 'F');
}

struct CasoCopia { const char* nombre; std::string bytes; bool hayOrigen; };

class CopiarArchivoTest : public ::testing::TestWithParam<CasoCopia> {};

TEST_P(CopiarArchivoTest, CopiaExactaONada)
{
    CarpetaTemporal carpeta;
    const CasoCopia& caso = GetParam();
    // The destination starts with known content, so a copy that does nothing shows in the
    // comparison.
    EscribirBytes(carpeta.Ruta() / "destino", "anterior");
    if (caso.hayOrigen)
        EscribirBytes(carpeta.Ruta() / "origen", caso.bytes);
    // The destination comes first. With no source the call still returns 1 and the destination
    // keeps its old content.
    EXPECT_EQ(CopiarArchivo(carpeta.Ruta() / "destino", carpeta.Ruta() / "origen"), 1);
    EXPECT_EQ(LeerBytes(carpeta.Ruta() / "destino"), caso.hayOrigen ? caso.bytes : "anterior");
}

// The cases are an empty source, which must empty the destination; five bytes holding a NUL, 0x1A
// and 0xFF, built with an explicit length so the NUL is kept; and no source at all.
INSTANTIATE_TEST_SUITE_P(Copias, CopiarArchivoTest, ::testing::Values(
    CasoCopia{"Vacio", "", true},
    CasoCopia{"ConCeros", std::string("a\0b\x1A\xFF", 5), true},
    CasoCopia{"SinOrigen", "", false}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
