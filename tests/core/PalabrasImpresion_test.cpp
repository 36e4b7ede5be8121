/*
 * Tests how the print words are saved into a language file written in a temporary folder, and how
 * cells of the hours table are set. Before each test the fixture loads the default configuration
 * and selects the "Prueba" language. Idioma writes the file and opens it, so translation lookups
 * and the globals read from it. Each GuardarPalabrasImpresion call is then checked through the
 * file's bytes, the lookups, the globals it fills and the warnings collected in m_usuario.
 */
#include "core/PalabrasImpresion.h"

#include "IdiomaPrueba.h"

#include "core/Configuracion.h"
#include "core/EditorIdioma.h"
#include "core/FicheroConfig.h"
#include "core/Globales.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;
using prueba::EscribirTodo;
using prueba::LeerTodo;

namespace {

class PalabrasImpresionTest : public prueba::CarpetaIdiomaTest
{
protected:
    void SetUp() override
    {
        CarpetaIdiomaTest::SetUp();
        ConfiguracionPorDefecto(ConfigPrograma);
        IdiomaActual = "Prueba";
    }
    fs::path Ruta() const { return CarpetaIdiomaTest::Ruta("Prueba.IDI"); }
    void Idioma(const std::string& contenido)
    {
        EscribirTodo(Ruta(), contenido);
        AbrirFicheroIdioma();
    }
};

// The order maps onto the keys the tests check: index 0 to SHorario and TxtHorario, 1 to SProfe, 2
// to TxtGrupo, 3 to SAula.
const std::array<std::string, NumPalabrasImpresion> Palabras = {"Timetable", "Teacher", "Group",
                                                                "Room"};

TEST_F(PalabrasImpresionTest, ClavesQueFaltanSeAnadenSinTocarLasDemas)
{
    const std::string antes = "[Menu]\r\nSHorario=not this one\r\n[Otros]\r\nSProfe=Prof\r\n"
                              "SHola=Hello\r\n[Datos]\r\nX=y\r\n";
    Idioma(antes);
    // Day names are written from NombresDias too: SMartes takes this value, while SDomingo, left
    // unset, is written as DOMINGO.
    CopiarTexto(NombresDias[1], "Tuesday");

    ASSERT_TRUE(GuardarPalabrasImpresion(Palabras, m_usuario));

    const std::string despues = LeerTodo(Ruta());
    // Everything before the first changed key keeps its bytes, including the SHorario of [Menu],
    // which lookups in that section still return.
    EXPECT_EQ(despues.substr(0, despues.find("SProfe=")),
              antes.substr(0, antes.find("SProfe=")));
    EXPECT_NE(despues.find("SProfe=Teacher\r\nSHola=Hello\r\n"), std::string::npos);
    EXPECT_NE(despues.find("SMartes=Tuesday\r\n"), std::string::npos);
    EXPECT_NE(despues.find("SDomingo=DOMINGO\r\n[Datos]\r\nX=y\r\n"), std::string::npos);
    EXPECT_EQ(TraducirSeccion("Menu", "SHorario", ""), "not this one");
    EXPECT_EQ(Traducir("SHorario", "Horario"), "Timetable");
    EXPECT_EQ(Traducir("SAula", "Aula"), "Room");
    EXPECT_STREQ(TxtGrupo, "Group");
    EXPECT_TRUE(m_usuario.avisos.empty());
}

TEST_F(PalabrasImpresionTest, SinSeccionOtrosSeAnadeAlFinal)
{
    Idioma("[Menu]\nMSalir=Exit");

    ASSERT_TRUE(GuardarPalabrasImpresion(Palabras, m_usuario));

    // rfind at position 0 checks that the file starts with this text: with no [Otros] the section
    // is appended at the end, and its lines use the file's bare LF.
    EXPECT_EQ(LeerTodo(Ruta()).rfind("[Menu]\nMSalir=Exit\n[Otros]\nSHorario=Timetable\n", 0), 0u);
    TraducirTitulosYDias();
    EXPECT_STREQ(NombresDias[6], "DOMINGO");
}

TEST_F(PalabrasImpresionTest, PalabraLargaSeCortaA20)
{
    Idioma("[Otros]\r\n");
    auto palabras = Palabras;
    // The word has 25 characters; the saved word and TxtHorario keep only the first 20.
    palabras[0] = "abcdefghijklmnopqrstuvwxy";

    ASSERT_TRUE(GuardarPalabrasImpresion(palabras, m_usuario));

    EXPECT_STREQ(TxtHorario, "abcdefghijklmnopqrst");
    EXPECT_EQ(Traducir("SHorario", "Horario"), "abcdefghijklmnopqrst");
}

TEST_F(PalabrasImpresionTest, FicheroDeSoloLecturaNoSeToca)
{
    const std::string antes = "[Otros]\r\nSHorario=Horario\r\n";
    Idioma(antes);
    // Only the owner may read the file, so writing it fails, giving one warning and a false
    // result.
    fs::permissions(Ruta(), fs::perms::owner_read);

    EXPECT_FALSE(GuardarPalabrasImpresion(Palabras, m_usuario));

    EXPECT_EQ(m_usuario.avisos.size(), 1u);
    EXPECT_EQ(LeerTodo(Ruta()), antes);
    // The configuration file still takes the new word.
    EXPECT_STREQ(TxtHorario, "Timetable");
}

// A day name holding a bare CR could never be written back: the file is
// refused when the editor opens it, and OK then writes nothing (half the
// words written and the rest refused was the fault).
TEST_F(PalabrasImpresionTest, UnDiaConRetornoRechazaElFicheroAlAbrir)
{
    const std::string antes = "[Otros]\r\nSHorario=Horario\r\nSLunes=Lu\rnes\r\n";
    Idioma(antes);
    TraducirTitulosYDias();
    JuicioIdioma juicio;

    JuzgarFicheroPalabras(juicio, m_usuario);
    EXPECT_EQ(m_usuario.avisos.size(), 1u);
    EXPECT_FALSE(GuardarPalabrasImpresion(Palabras, juicio, m_usuario));

    EXPECT_EQ(m_usuario.avisos.size(), 1u);
    EXPECT_EQ(LeerTodo(Ruta()), antes);
    EXPECT_STREQ(TxtHorario, "Timetable");
    m_usuario.avisos.clear();
    EXPECT_FALSE(GuardarPalabrasImpresion(Palabras, m_usuario));
    EXPECT_EQ(m_usuario.avisos.size(), 1u);
    EXPECT_EQ(LeerTodo(Ruta()), antes);
}

// A backslash-n of a day name is a line break in NombresDias; saved again
// it is the backslash-n it was, and every word is written.
TEST_F(PalabrasImpresionTest, UnSaltoTraducidoSeGuardaComoEstaba)
{
    // The file holds a backslash followed by n; translating it gives NombresDias[0] as "Lu \nnes",
    // a space and a real line break.
    Idioma("[Otros]\r\nSLunes=Lu\\nnes\r\nSMartes=Mar\r\n");
    TraducirTitulosYDias();
    ASSERT_STREQ(NombresDias[0], "Lu \nnes");

    ASSERT_TRUE(GuardarPalabrasImpresion(Palabras, m_usuario));

    const std::string despues = LeerTodo(Ruta());
    EXPECT_NE(despues.find("SLunes=Lu\\nnes\r\nSMartes=Mar\r\n"), std::string::npos);
    EXPECT_NE(despues.find("SAula=Room\r\n"), std::string::npos);
    EXPECT_TRUE(m_usuario.avisos.empty());
}

TEST_F(PalabrasImpresionTest, CeldasDeLaTablaDeHoras)
{
    // Column 3 is the duration and column 2 the start; columns 1 and 0 are cut to 15 and 3
    // characters, as the checks below show.
    ASSERT_TRUE(FijarCeldaHoras(4, 3, "45"));
    ASSERT_TRUE(FijarCeldaHoras(4, 2, "8:5"));
    ASSERT_TRUE(FijarCeldaHoras(4, 1, "Tercera hora de la ma\xF1" "ana"));
    ASSERT_TRUE(FijarCeldaHoras(4, 0, "12345"));

    const FilaHoras& f = TablaHoras[4];
    EXPECT_STREQ(f.Duracion, "45");
    EXPECT_EQ(f.LongDuracion, 2);
    // A shorter start leaves no tail of the old "03:00".
    EXPECT_STREQ(f.Inicio, "8:5");
    EXPECT_EQ(f.LongInicio, 3);
    // Comparing ten bytes shows Inicio is zero-filled past its three characters.
    EXPECT_EQ(std::memcmp(f.Inicio, "8:5\0\0\0\0\0\0\0", 10), 0);
    EXPECT_EQ(CeldaHoras(4, 1), "Tercera hora de");
    EXPECT_EQ(CeldaHoras(4, 0), "123");
    // A row of 40 or -1, or a column of 4, is refused and returns false.
    EXPECT_FALSE(FijarCeldaHoras(40, 0, "x"));
    EXPECT_FALSE(FijarCeldaHoras(0, 4, "x"));
    EXPECT_FALSE(FijarCeldaHoras(-1, 0, "x"));
    // Row 0 keeps its duration of 60, untouched by the writes to row 4.
    EXPECT_EQ(CeldaHoras(0, 3), "60");
}

} // namespace
