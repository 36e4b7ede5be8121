/*
 * Checks FicheroIni against files written byte by byte into a temporary folder, then read back
 * with LeerBytes. The CasoLectura table drives one parameterized test of Leer and LeerTexto. The
 * EscrituraIni tests check that Escribir changes only the bytes of one value, where new keys and
 * sections go, which line ending they take, which values get quotes and which inputs are refused.
 * VariasComoUnaAUna checks that ContenidoTrasEscribir and EscribirVarias give the same bytes as
 * the same entries written one Escribir call at a time. The last test covers files bigger than
 * MaxFicheroIni.
 */
#include "core/FicheroIni.h"

#include "tests/comun/CarpetaTemporal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One reading case: the raw file bytes, the section and key to look up, whether Leer should find
// them and the value expected. nombre becomes the gtest name through the lambda at the end of
// INSTANTIATE_TEST_SUITE_P.
struct CasoLectura
{
    const char* nombre;
    std::string contenido;
    const char* seccion;
    const char* clave;
    bool encontrada;
    std::string valor;
};

class LecturaIni : public ::testing::TestWithParam<CasoLectura>
{
protected:
    CarpetaTemporal carpeta;
};

TEST_P(LecturaIni, LeeComoLosFicherosDeIdioma)
{
    const CasoLectura& caso = GetParam();
    const fs::path ruta = carpeta.Ruta() / "Prueba.IDI";
    EscribirBytes(ruta, caso.contenido);
    FicheroIni ini(ruta);
    // The sentinel must be overwritten when the key is found. When it is not found, the test
    // checks the LeerTexto fallback instead of this variable.
    std::string valor = "sin tocar";

    // ASSERT stops the case on a wrong found flag, so the value is never compared after a miss.
    ASSERT_EQ(ini.Leer(caso.seccion, caso.clave, valor), caso.encontrada);
    if (caso.encontrada)
        EXPECT_EQ(valor, caso.valor);
    else
        EXPECT_EQ(ini.LeerTexto(caso.seccion, caso.clave, "defecto"), "defecto");
}

// A 10000-byte value used by LineaLarga to show that a long line comes back whole.
const std::string largo(10000, 'x');

// The rows show the reading rules. Section and key names match without regard to case. The first
// of duplicate keys wins, and a repeated section is not merged: B, which sits only in the second
// [otros], is not found. Blanks are trimmed, so "  SHola  =  Hola mundo \t" gives "Hola mundo".
// Matching outer quotes are stripped and mismatched ones kept. ';' starts a comment only at the
// start of a line. Backslashes stay literal. Only the first '=' splits. A line without '=' is no
// key, and an unclosed '[' still opens a section.
INSTANTIATE_TEST_SUITE_P(Casos, LecturaIni, ::testing::Values(
    CasoLectura{"Simple", "[Otros]\r\nSHola=Hola\r\n", "Otros", "SHola", true, "Hola"},
    CasoLectura{"SeccionSinMayusculas", "[OTROS]\r\nSHola=Hola\r\n", "otros", "SHola", true,
                "Hola"},
    CasoLectura{"ClaveSinMayusculas", "[Otros]\r\nshola=Hola\r\n", "Otros", "SHOLA", true,
                "Hola"},
    CasoLectura{"MayusculasAcentuadas", "[Otros]\r\nSA\xF1o=x\r\n", "Otros", "SA\xD1O", true,
                "x"},
    CasoLectura{"PrimeraClaveDuplicada", "[Otros]\r\nSHola=uno\r\nshola=dos\r\n", "Otros",
                "SHola", true, "uno"},
    CasoLectura{"PrimeraSeccionDuplicada", "[Otros]\r\nA=uno\r\n[otros]\r\nA=dos\r\nB=tres\r\n",
                "Otros", "B", false, ""},
    CasoLectura{"BlancosAlrededor", "  [ Otros ] \r\n  SHola  =  Hola mundo \t\r\n", "Otros",
                "SHola", true, "Hola mundo"},
    CasoLectura{"ValorVacio", "[Otros]\r\nSHola=\r\n", "Otros", "SHola", true, ""},
    CasoLectura{"LineasEnBlanco", "\r\n[Otros]\r\n\r\n\r\nSHola=Hola\r\n", "Otros", "SHola",
                true, "Hola"},
    CasoLectura{"ComillasDobles", "[Otros]\r\nS=\" dentro \"\r\n", "Otros", "S", true,
                " dentro "},
    CasoLectura{"ComillasSimples", "[Otros]\r\nS='dentro'\r\n", "Otros", "S", true, "dentro"},
    CasoLectura{"ComillasDesparejadas", "[Otros]\r\nS=\"dentro'\r\n", "Otros", "S", true,
                "\"dentro'"},
    CasoLectura{"ComillasInteriores", "[Otros]\r\nS=Pulse \"Si\" ya\r\n", "Otros", "S", true,
                "Pulse \"Si\" ya"},
    CasoLectura{"PuntoYComaEnValor", "[Otros]\r\nS=uno; dos\r\n", "Otros", "S", true,
                "uno; dos"},
    CasoLectura{"LineaComentario", "[Otros]\r\n;S=comentada\r\nS=buena\r\n", "Otros", "S", true,
                "buena"},
    CasoLectura{"ComentarioNoEsClave", "[Otros]\r\n; S=comentada\r\n", "Otros", "; S", false,
                ""},
    CasoLectura{"BarraNSinTocar", "[Otros]\r\nS=uno\\ndos\\\\\r\n", "Otros", "S", true,
                "uno\\ndos\\\\"},
    CasoLectura{"IgualEnValor", "[Otros]\r\nS=a=b\r\n", "Otros", "S", true, "a=b"},
    CasoLectura{"SoloLf", "[Otros]\nS=uno\nT=dos", "Otros", "T", true, "dos"},
    CasoLectura{"Cp1252", "[Otros]\r\nS=Atenci\xF3n \x80\r\n", "Otros", "S", true,
                "Atenci\xF3n \x80"},
    CasoLectura{"LineaLarga", "[Otros]\r\nS=" + largo + "\r\n", "Otros", "S", true, largo},
    CasoLectura{"ClaveAntesDeSeccion", "S=fuera\r\n[Otros]\r\n", "Otros", "S", false, ""},
    CasoLectura{"OtraSeccion", "[Menu]\r\nS=uno\r\n[Otros]\r\n", "Otros", "S", false, ""},
    CasoLectura{"SinIgual", "[Otros]\r\nS\r\n", "Otros", "S", false, ""},
    CasoLectura{"SeccionSinCierre", "[Otros\r\nS=uno\r\n", "Otros", "S", true, "uno"},
    CasoLectura{"FicheroVacio", "", "Otros", "S", false, ""}),
    [](const auto& info) { return std::string(info.param.nombre); });

class EscrituraIni : public ::testing::Test
{
protected:
    CarpetaTemporal carpeta;
    // Depends on carpeta being declared first, so the folder exists before its path is used.
    fs::path ruta = carpeta.Ruta() / "Prueba.IDI";
};

TEST_F(EscrituraIni, FicheroAusenteLeeVacioYNoSeCrea)
{
    // The file is never written here, so the object starts on a missing path.
    FicheroIni ini(ruta);
    std::string valor;
    EXPECT_FALSE(ini.Existe());
    EXPECT_FALSE(ini.Leer("Otros", "S", valor));
    EXPECT_EQ(ini.LeerTexto("Otros", "S", "defecto"), "defecto");
    // Reading a missing file must not create it.
    EXPECT_FALSE(fs::exists(ruta));
}

TEST_F(EscrituraIni, CambiarUnValorConservaLosDemasBytes)
{
    // Odd spacing, a comment, a duplicate key, mixed endings and no ending at
    // the end: only the bytes of one value may change.
    const std::string antes = "; cabecera \xE1\r\n[Menu]\r\nMAbrir = &Abrir  \r\n\r\n"
                              "[Otros]\r\n  SHola =  Hola \t\r\nSHola=segunda\nSFin=fin";
    // Only the value between "=  " and " \t" changes. The comment, the spacing, the second SHola,
    // the lone LF and the missing final line ending stay as they were.
    const std::string despues = "; cabecera \xE1\r\n[Menu]\r\nMAbrir = &Abrir  \r\n\r\n"
                                "[Otros]\r\n  SHola =  Adi\xF3s \t\r\nSHola=segunda\nSFin=fin";
    EscribirBytes(ruta, antes);
    FicheroIni ini(ruta);

    // Lower-case section and key still reach "[Otros]" and the first SHola.
    ASSERT_TRUE(ini.Escribir("otros", "shola", "Adi\xF3s"));

    EXPECT_EQ(LeerBytes(ruta), despues);
    EXPECT_EQ(ini.LeerTexto("Otros", "SHola", ""), "Adi\xF3s");
    // A successful write leaves no file named after ruta plus ".tmp~".
    EXPECT_FALSE(fs::exists(ruta.string() + ".tmp~"));
}

TEST_F(EscrituraIni, ClaveNuevaTrasLaUltimaEntradaDeSuSeccion)
{
    EscribirBytes(ruta, "[Otros]\r\nA=1\r\n\r\n[Menu]\r\nB=2");
    FicheroIni ini(ruta);

    ASSERT_TRUE(ini.Escribir("Otros", "C", "3"));
    ASSERT_TRUE(ini.Escribir("Menu", "D", "4"));

    // C goes after A=1 and before the blank line, with the CRLF of its neighbours. Because B=2 had
    // no ending, it gets one before D=4 is added.
    EXPECT_EQ(LeerBytes(ruta), "[Otros]\r\nA=1\r\nC=3\r\n\r\n[Menu]\r\nB=2\r\nD=4\r\n");
}

TEST_F(EscrituraIni, SeccionNuevaAlFinalConElFinDeLineaDelFichero)
{
    EscribirBytes(ruta, "[Otros]\nA=1");
    FicheroIni ini(ruta);

    ASSERT_TRUE(ini.Escribir("Menu", "B", "2"));

    // New section at the end, using the file's LF endings. The unterminated A=1 is first closed
    // with "\n".
    EXPECT_EQ(LeerBytes(ruta), "[Otros]\nA=1\n[Menu]\nB=2\n");
}

// A file whose last line ends in a bare CR: the new line must not be glued
// to it, and both the old and the new entry must read back.
TEST_F(EscrituraIni, UltimaLineaConRetornoSolo)
{
    const struct {
        const char* nombre;
        const char* antes;
        const char* seccion;
        const char* despues;
    } casos[] = {
        {"ClaveNueva", "[Otros]\r\nA=1\r", "Otros", "[Otros]\r\nA=1\r\nB=2\r\n"},
        {"SeccionNueva", "[Otros]\r\nA=1\r", "Menu", "[Otros]\r\nA=1\r\n[Menu]\r\nB=2\r\n"},
        {"SoloLf", "[Otros]\nA=1\r", "Otros", "[Otros]\nA=1\r\nB=2\n"},
    };
    // In the SoloLf row the bare CR is completed to CRLF, yet the new line takes the file's LF.
    for (const auto& caso : casos) {
        EscribirBytes(ruta, caso.antes);
        FicheroIni ini(ruta);
        ASSERT_TRUE(ini.Escribir(caso.seccion, "B", "2")) << caso.nombre;
        EXPECT_EQ(LeerBytes(ruta), caso.despues) << caso.nombre;
        // Both the new entry and the old one must read back after the write.
        EXPECT_EQ(ini.LeerTexto(caso.seccion, "B", "?"), "2") << caso.nombre;
        EXPECT_EQ(ini.LeerTexto("Otros", "A", "?"), "1") << caso.nombre;
    }
}

TEST_F(EscrituraIni, FicheroAusenteSeCreaAlEscribir)
{
    FicheroIni ini(ruta);

    ASSERT_TRUE(ini.Escribir("Otros", "S", "uno"));

    // A file created from nothing uses CRLF endings.
    EXPECT_EQ(LeerBytes(ruta), "[Otros]\r\nS=uno\r\n");
}

TEST_F(EscrituraIni, ValoresQueLaLecturaCambiariaSeEnvuelvenEnComillas)
{
    FicheroIni ini(ruta);
    // Outer blanks, quotes, an empty value, ';' and a backslash would change under the reading
    // rules above. They must still read back unchanged after Escribir.
    for (const std::string valor : {" blanco ", "\"citado\"", "'x'", "", "a;b", "x\\ny"}) {
        ASSERT_TRUE(ini.Escribir("Otros", "S", valor)) << valor;
        EXPECT_EQ(ini.LeerTexto("Otros", "S", "defecto"), valor);
    }
}

TEST_F(EscrituraIni, RechazaLoQueNoSeLeeriaIgual)
{
    EscribirBytes(ruta, "[Otros]\r\nS=uno\r\n");
    FicheroIni ini(ruta);

    // Refused: a value with a line break, a key holding '=', a key starting with ';' or a blank, a
    // section holding ']', and an empty section.
    EXPECT_FALSE(ini.Escribir("Otros", "S", "dos\r\ntres"));
    EXPECT_FALSE(ini.Escribir("Otros", "A=B", "x"));
    EXPECT_FALSE(ini.Escribir("Otros", ";S", "x"));
    EXPECT_FALSE(ini.Escribir("Otros", " S", "x"));
    EXPECT_FALSE(ini.Escribir("Ot]ros", "S", "x"));
    EXPECT_FALSE(ini.Escribir("", "S", "x"));
    // Each refused write left the file byte for byte as before.
    EXPECT_EQ(LeerBytes(ruta), "[Otros]\r\nS=uno\r\n");
}

TEST_F(EscrituraIni, CarpetaAusenteNoEscribeYAvisa)
{
    FicheroIni ini(carpeta.Ruta() / "no" / "existe.IDI");
    // Writing into a folder that does not exist must fail.
    EXPECT_FALSE(ini.Escribir("Otros", "S", "uno"));
}

TEST_F(EscrituraIni, VeLoQueOtroLectorEscribio)
{
    EscribirBytes(ruta, "[Otros]\r\nS=uno\r\n");
    FicheroIni lector(ruta), escritor(ruta);
    ASSERT_EQ(lector.LeerTexto("Otros", "S", ""), "uno");

    ASSERT_TRUE(escritor.Escribir("Otros", "S", "otro valor"));

    // lector read the file before escritor changed it, and its second read must see the new value.
    EXPECT_EQ(lector.LeerTexto("Otros", "S", ""), "otro valor");
}

TEST_F(EscrituraIni, ListaSeccionesYClaves)
{
    EscribirBytes(ruta, "[Menu]\r\nA=1\r\nb=2\r\na=3\r\n[Otros]\r\n[menu]\r\nC=4\r\n");
    FicheroIni ini(ruta);

    EXPECT_EQ(ini.Secciones(), (std::vector<std::string>{"Menu", "Otros"}));
    // Secciones keeps the first spelling of each section, and an empty section counts. Claves for
    // "MENU" lists only the first [Menu], keeping "A" over the later "a" and leaving out C from
    // [menu].
    EXPECT_EQ(ini.Claves("MENU"), (std::vector<std::string>{"A", "b"}));
}

// Several entries in one write land as the same entries written one by one:
// the key found without regard to case and in the first of duplicate
// sections and keys, a key written twice keeping its first spelling and its
// last value, new keys after the section's last entry in order, a missing
// section at the end.
struct CasoVarias
{
    const char* nombre;
    std::string contenido;
    const char* seccion;
    // Entries are applied in order, so later ones see the effect of earlier ones.
    std::vector<std::pair<std::string, std::string>> entradas;
};

class VariasComoUnaAUna : public ::testing::TestWithParam<CasoVarias>
{
protected:
    CarpetaTemporal carpeta;
};

TEST_P(VariasComoUnaAUna, DejaLosMismosBytes)
{
    const CasoVarias& caso = GetParam();
    const fs::path juntas = carpeta.Ruta() / "Juntas.IDI";
    const fs::path unaAUna = carpeta.Ruta() / "UnaAUna.IDI";
    EscribirBytes(juntas, caso.contenido);
    EscribirBytes(unaAUna, caso.contenido);

    FicheroIni ini(juntas);
    std::string compuesto;
    // Composes the resulting bytes into compuesto. The next check shows the file is left
    // unchanged.
    ASSERT_TRUE(ini.ContenidoTrasEscribir(caso.seccion, caso.entradas, compuesto));
    EXPECT_EQ(LeerBytes(juntas), caso.contenido) << "composing writes nothing";
    ASSERT_TRUE(ini.EscribirVarias(caso.seccion, caso.entradas));
    for (const auto& [clave, valor] : caso.entradas)
        ASSERT_TRUE(FicheroIni(unaAUna).Escribir(caso.seccion, clave, valor)) << clave;

    EXPECT_EQ(LeerBytes(juntas), LeerBytes(unaAUna));
    EXPECT_EQ(compuesto, LeerBytes(juntas));
}

// In ClaveRepetidaEnOtraCaja, "Nueva" is added, then "NUEVA" sets it to 3 while keeping the
// spelling "Nueva". SinFinDeLinea sets A to an empty value in a file with no final line ending.
INSTANTIATE_TEST_SUITE_P(
    Casos, VariasComoUnaAUna,
    ::testing::Values(
        CasoVarias{"EnSitioYNuevas",
                   "[Otros]\r\nA=1\r\nB=2\r\n\r\n[Menu]\r\nC=3\r\n",
                   "Otros",
                   {{"B", "dos"}, {"N1", "x"}, {"a", "uno"}, {"N2", " y "}}},
        CasoVarias{"ClaveRepetidaEnOtraCaja",
                   "[Otros]\r\nA=1\r\n",
                   "otros",
                   {{"Nueva", "1"}, {"a", "2"}, {"NUEVA", "3"}, {"A", "4"}}},
        CasoVarias{"PrimeraDeLasDuplicadas",
                   "[Otros]\r\nSHola=uno\r\nshola=dos\r\n[OTROS]\r\nSHola=tres\r\nX=4\r\n",
                   "Otros",
                   {{"SHOLA", "Hola"}, {"X", "nueva"}}},
        CasoVarias{"SeccionNueva", "[Menu]\nA=1", "Otros", {{"S1", "a"}, {"S2", "b"}, {"s1", "c"}}},
        CasoVarias{"FicheroVacio", "", "Otros", {{"S1", "a"}, {"S2", "b"}}},
        CasoVarias{"SinFinDeLinea", "[Otros]\r\nA=1", "Otros", {{"A", ""}, {"B", "2"}}},
        CasoVarias{"RetornoSoloAlFinal", "[Otros]\nA=1\r", "Otros", {{"B", "2"}, {"A", "3"}}},
        CasoVarias{"MayusculasAcentuadas",
                   "[Otros]\r\nSA\xF1o=x\r\n",
                   "Otros",
                   {{"SA\xD1O", "y"}, {"S\xC9", "z"}, {"s\xE9", "w"}}},
        CasoVarias{
            "BarraSinTocar", "[Otros]\r\nS=a\\nb\r\n", "Otros", {{"S", "c\\nd\\"}, {"T", "\\\\"}}},
        CasoVarias{"ComillasYBlancos",
                   "[Otros]\r\nA = \"x\" \r\n;A=comentada\r\nz\r\n",
                   "Otros",
                   {{"A", "'q'"}, {"B", ""}}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Many keys, each twice in another case, with a duplicate section: every
// read finds the first, and one write changes only its value.
TEST_F(EscrituraIni, MuchasClavesLaPrimeraDuplicadaGana)
{
    std::string contenido = "[Otros]\r\n";
    for (int k = 0; k < 5000; ++k)
        contenido += "SClave" + std::to_string(k) + "=primera " + std::to_string(k) + "\r\n";
    for (int k = 0; k < 5000; ++k)
        contenido += "sclave" + std::to_string(k) + "=segunda\r\n";
    contenido += "[otros]\r\nSUltima=de la segunda seccion\r\n";
    EscribirBytes(ruta, contenido);
    FicheroIni ini(ruta);

    // k = 0, 499, …, 4990 samples 11 keys. Each read must return the first, mixed-case entry.
    for (int k = 0; k < 5000; k += 499)
        EXPECT_EQ(ini.LeerTexto("OTROS", "SCLAVE" + std::to_string(k), "?"),
                  "primera " + std::to_string(k));
    // SUltima sits only in the duplicate section, so it is never found.
    EXPECT_EQ(ini.LeerTexto("Otros", "SUltima", "?"), "?");
    // 5000 and not 10000, because the lower-case repeats count as the same keys.
    EXPECT_EQ(ini.Claves("Otros").size(), 5000u);

    ASSERT_TRUE(ini.Escribir("otros", "sclave4999", "cambiada"));
    const std::string antes = "SClave4999=primera 4999";
    // The expected bytes are the original text with only the first sclave4999 value swapped.
    contenido.replace(contenido.find(antes), antes.size(), "SClave4999=cambiada");
    EXPECT_EQ(LeerBytes(ruta), contenido);
}

// A file past the limit is not read: it reads as empty, and it is never
// replaced by one holding only the new entries.
TEST_F(EscrituraIni, FicheroDemasiadoGrandeSeLeeVacioYNoSeEscribe)
{
    std::string contenido = "[Otros]\r\nSHola=Hello\r\n;";
    // One byte over the limit. The ';' makes the padding a comment line, so the same content stays
    // readable once it is cut down at 342.
    contenido.resize(MaxFicheroIni + 1, 'x');
    EscribirBytes(ruta, contenido);
    FicheroIni ini(ruta);

    // Existe is false although the file is on disk.
    EXPECT_FALSE(ini.Existe());
    EXPECT_EQ(ini.LeerTexto("Otros", "SHola", "Hola"), "Hola");
    EXPECT_TRUE(ini.Secciones().empty());
    EXPECT_FALSE(ini.Escribir("Otros", "SHola", "x"));
    EXPECT_EQ(LeerBytes(ruta), contenido);

    contenido.resize(MaxFicheroIni);
    EscribirBytes(ruta, contenido);
    // A file of exactly MaxFicheroIni bytes reads normally, so the limit itself is allowed.
    EXPECT_EQ(FicheroIni(ruta).LeerTexto("Otros", "SHola", "Hola"), "Hello");
}

} // namespace
