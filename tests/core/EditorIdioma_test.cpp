/*
 * Tests the language-file editor and its free helpers in a temporary program folder that holds a
 * Spanish reference (Castellano.IDI plus its clean copy Castellano.INI) and a test language
 * (Prueba.IDI plus Prueba.INI). A typical test builds an EditorIdioma on the recording user
 * m_usuario, calls Abrir, picks a section with ElegirSeccion, changes rows with CambiarTexto or
 * RecuperarLinea, and then saves through another ElegirSeccion, ElegirIdioma or Salir. Each test
 * checks the whole file byte for byte and counts the notices left in m_usuario.avisos. The
 * parameterized suites check three things: the format-argument rule of TextoAceptable, the verdict
 * of ComprobarFicheroIdioma for each kind of content, and that whatever the editor saves opens
 * again for editing. IdiomaActual, FicheroIdioma, CarpetaPrograma, HayDatos and RutaDatos are
 * globals shared by all tests, so each SetUp resets them.
 */
#include "core/EditorIdioma.h"

#include "IdiomaPrueba.h"

#include "core/FicheroConfig.h"
#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/Traduccion.h"

#include "tests/comun/CarpetaTemporal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using prueba::EscribirTodo;
using prueba::LeerTodo;

namespace {

// The Spanish file (and its clean copy) the editor takes its references
// and new languages from.
const std::string Castellano = "[Menu]\r\n"
                               "MArchivos=&Archivos\r\n"
                               "[Otros]\r\n"
                               "SCuenta=%d sesiones en %s\r\n"
                               "SHola=Hola\r\n";

// A language file with what the format keeps: comments, quotes, blanks
// around the '=', a duplicate key and an entry without a key.
const std::string Prueba = "; idioma de prueba\r\n"
                           "[Menu]\r\n"
                           "MArchivos = &Files\r\n"
                           "MSalir=\"E&xit \"\r\n"
                           "MArchivos=later duplicate\r\n"
                           "=no key\r\n"
                           "\r\n"
                           "[Otros]\r\n"
                           "SCuenta=%d sessions in %s\r\n"
                           "SHola=Hello\r\n";

// Fixture for most tests: the folder holds all four files, and the current language is already
// open when a test body starts.
class EditorIdiomaTest : public prueba::CarpetaIdiomaTest
{
protected:
    void SetUp() override
    {
        CarpetaIdiomaTest::SetUp();
        EscribirTodo(m_carpeta / "Castellano.IDI", Castellano);
        EscribirTodo(m_carpeta / "Castellano.INI", Castellano);
        EscribirTodo(m_carpeta / "Prueba.IDI", Prueba);
        EscribirTodo(m_carpeta / "Prueba.INI", Prueba);
        // The files are written before the language file is opened, so the opened file sees this
        // content and not whatever an earlier test left.
        AbrirFicheroIdioma();
        // With no data set, Salir has only the program's own configuration to write. See
        // SalirGuardaLosFicherosDeConfiguracion for how horario.CFG depends on HayDatos.
        HayDatos = false;
        RutaDatos.clear();
    }
    // Returns the index of the first row whose key matches exactly, or -1 when no row has that
    // key. Tests pass the result straight to CambiarTexto or RecuperarLinea.
    int Fila(const EditorIdioma& editor, const std::string& clave) const
    {
        for (std::size_t k = 0; k < editor.Filas().size(); ++k)
            if (editor.Filas()[k].clave == clave)
                return static_cast<int>(k);
        return -1;
    }
};

// The language list comes from the *.IDI files whatever their case, lowercased and sorted.
// Notas.txt and the directory Carpeta.IDI are left out, and so is the 41-character name. Rows keep
// the first of two duplicate keys, drop the quotes and the blanks around '=', and keep the entry
// without a key as a row with an empty key.
TEST_F(EditorIdiomaTest, ListaIdiomasYSecciones)
{
    EscribirTodo(Ruta("ingles.idi"), "");
    EscribirTodo(Ruta("Notas.txt"), "");
    // "N" plus 40 'x' gives a 41-character stem, and the expected list shows that it is not
    // offered.
    EscribirTodo(Ruta("N" + std::string(40, 'x') + ".IDI"), "");
    fs::create_directory(Ruta("Carpeta.IDI"));
    EditorIdioma editor(m_usuario);

    editor.Abrir();

    EXPECT_EQ(editor.Idiomas(), (std::vector<std::string>{"castellano", "ingles", "prueba"}));
    EXPECT_EQ(editor.Secciones(), (std::vector<std::string>{"Menu", "Otros"}));
    EXPECT_TRUE(editor.Modificable());
    EXPECT_TRUE(m_usuario.avisos.empty());
    // The section is chosen as "menu" while the file says "Menu", so ElegirSeccion matches section
    // names without regard to case.
    ASSERT_TRUE(editor.ElegirSeccion("menu"));
    ASSERT_EQ(editor.Filas().size(), 3u);
    EXPECT_EQ(editor.Filas()[0].clave, "MArchivos");
    EXPECT_EQ(editor.Filas()[0].texto, "&Files");
    EXPECT_EQ(editor.Filas()[1].texto, "E&xit ");
    EXPECT_EQ(editor.Filas()[2].clave, "");
}

// Rows 0, 1 and 2 of Menu are MArchivos, MSalir and the entry without a key, as
// ListaIdiomasYSecciones shows.
TEST_F(EditorIdiomaTest, UnaEdicionCambiaSoloLosBytesDelValor)
{
    EditorIdioma editor(m_usuario);
    editor.Abrir();
    ASSERT_TRUE(editor.ElegirSeccion("Menu"));
    ASSERT_TRUE(editor.CambiarTexto(Fila(editor, "MArchivos"), "&Ficheros"));
    ASSERT_TRUE(editor.CambiarTexto(Fila(editor, "MSalir"), " Sal&ir"));
    // The row without a key is never written.
    ASSERT_TRUE(editor.CambiarTexto(2, "something"));

    // Choosing another section saves the one shown.
    ASSERT_TRUE(editor.ElegirSeccion("Otros"));

    // The expected file is Prueba with two spans replaced. The 6 bytes "&Files" become
    // "&Ficheros". The 8 bytes of the quoted "E&xit " become the quoted " Sal&ir", so a value with
    // a blank at one end keeps its quotes. The blanks around '=', the comment, the duplicate line
    // and the keyless line stay byte for byte.
    std::string esperado = Prueba;
    esperado.replace(esperado.find("&Files"), 6, "&Ficheros");
    esperado.replace(esperado.find("\"E&xit \""), 8, "\" Sal&ir\"");
    EXPECT_EQ(LeerTodo(Ruta("Prueba.IDI")), esperado);
    // The saved text is what translation reads afterwards, so the save reaches the file that
    // TraducirSeccion uses.
    EXPECT_EQ(TraducirSeccion("Menu", "MArchivos", "&Archivos"), "&Ficheros");
    EXPECT_TRUE(m_usuario.avisos.empty());
}

// With no section chosen, switching language writes neither file. It still moves IdiomaActual and
// FicheroIdioma to Castellano.IDI, and Traducir then returns the Spanish default.
TEST_F(EditorIdiomaTest, SinSeccionElegidaCambiarDeIdiomaNoEscribeNada)
{
    EditorIdioma editor(m_usuario);
    editor.Abrir();

    ASSERT_TRUE(editor.ElegirIdioma("castellano"));

    EXPECT_EQ(LeerTodo(Ruta("Prueba.IDI")), Prueba);
    EXPECT_EQ(LeerTodo(Ruta("Castellano.IDI")), Castellano);
    EXPECT_EQ(IdiomaActual, "castellano");
    EXPECT_EQ(FicheroIdioma->Ruta(), Ruta("Castellano.IDI"));
    EXPECT_TRUE(editor.Seccion().empty());
    EXPECT_TRUE(editor.Filas().empty());
    EXPECT_EQ(Traducir("SHola", "Hola"), "Hola");
}

// The clean copy is cut down to a single key, so one row can be recovered and the other cannot.
TEST_F(EditorIdiomaTest, RecuperarLineaDesdeLaCopiaLimpia)
{
    EscribirTodo(Ruta("Prueba.INI"), "[Otros]\r\nSHola=Hi\r\n");
    EditorIdioma editor(m_usuario);
    editor.Abrir();
    ASSERT_TRUE(editor.ElegirSeccion("Otros"));

    // RecuperarLinea takes the text from Prueba.INI. A key missing from that file gives an empty
    // text: the 17 bytes "%d sessions in %s" are replaced by "" in the expected file.
    editor.RecuperarLinea(Fila(editor, "SHola"));
    editor.RecuperarLinea(Fila(editor, "SCuenta")); // not in the clean copy
    EXPECT_EQ(LeerTodo(Ruta("Prueba.IDI")), Prueba); // only saving writes
    ASSERT_TRUE(editor.Salir());

    std::string esperado = Prueba;
    esperado.replace(esperado.find("Hello"), 5, "Hi");
    esperado.replace(esperado.find("%d sessions in %s"), 17, "");
    EXPECT_EQ(LeerTodo(Ruta("Prueba.IDI")), esperado);
    // An empty text stands for the program's Spanish default.
    EXPECT_EQ(TraducirFormato("SCuenta", "%d sesiones en %s"), "%d sesiones en %s");
}

// Runs once without data and once with data. Both files are removed first, so their existence
// afterwards shows that this Salir wrote them. SELVARIO.CFG is always written. horario.CFG, named
// after the stem of horario.dat, is written only when HayDatos is set.
TEST_F(EditorIdiomaTest, SalirGuardaLosFicherosDeConfiguracion)
{
    for (const bool conDatos : {false, true}) {
        SCOPED_TRACE(conDatos);
        std::error_code ignorado;
        fs::remove(Ruta("SELVARIO.CFG"), ignorado);
        fs::remove(Ruta("horario.CFG"), ignorado);
        HayDatos = conDatos;
        RutaDatos = Ruta("horario.dat").string();
        EditorIdioma editor(m_usuario);
        editor.Abrir();

        ASSERT_TRUE(editor.Salir());

        EXPECT_TRUE(fs::exists(Ruta("SELVARIO.CFG")));
        EXPECT_EQ(fs::exists(Ruta("horario.CFG")), conDatos);
        // After Salir the user is no longer marked busy in either case.
        EXPECT_FALSE(m_usuario.ocupadoAhora);
    }
}

// One case for TextoAceptable: the section, the translated text, the Spanish reference and the
// verdict expected. nombre becomes the test name.
struct CasoTexto
{
    const char* nombre;
    const char* seccion;
    const char* texto;
    const char* referencia;
    bool aceptable;
};

class TextoAceptableTest : public ::testing::TestWithParam<CasoTexto>
{
};

TEST_P(TextoAceptableTest, ConservaLosArgumentosDelFormato)
{
    const CasoTexto& caso = GetParam();
    EXPECT_EQ(TextoAceptable(caso.seccion, caso.texto, caso.referencia), caso.aceptable);
}

// In Otros, the text must carry the same conversions as the reference, in the same order and
// number. An empty text passes, "%%" passes, "%n" is refused and a lone '%' is refused. In Menu
// the same text "100% %s" passes. The section is matched without regard to case, since "OTROS"
// gets the Otros rule and is refused.
INSTANTIATE_TEST_SUITE_P(Casos, TextoAceptableTest, ::testing::Values(
    CasoTexto{"MismosArgumentos", "Otros", "%d sessions in %s", "%d sesiones en %s", true},
    CasoTexto{"OtroOrden", "Otros", "in %s: %d sessions", "%d sesiones en %s", false},
    CasoTexto{"FaltaUno", "Otros", "%d sessions", "%d sesiones en %s", false},
    CasoTexto{"SobraUno", "Otros", "%s %s", "No se encuentra %s.", false},
    CasoTexto{"Vacio", "Otros", "", "%d sesiones en %s", true},
    CasoTexto{"EscribeEnMemoria", "Otros", "%d%n", "%d", false},
    CasoTexto{"PorcentajeSuelto", "Otros", "50% done", "Mitad hecha", false},
    CasoTexto{"PorcentajeDoble", "Otros", "100%% done", "Hecho", true},
    CasoTexto{"ReferenciaNoFormato", "Otros", "half", "50%", true},
    CasoTexto{"SinFormatos", "Otros", "Hello", "Hola", true},
    CasoTexto{"TituloDeVentana", "Menu", "100% %s", "Cien", true},
    CasoTexto{"OtrosEnMayusculas", "OTROS", "%s", "Hola", false}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A refused format gives exactly one notice, and that notice quotes the Spanish reference. The row
// keeps its old text and a later Salir leaves the file as it was.
TEST_F(EditorIdiomaTest, RechazaUnFormatoConOtrosArgumentos)
{
    EditorIdioma editor(m_usuario);
    editor.Abrir();
    ASSERT_TRUE(editor.ElegirSeccion("Otros"));
    const int fila = Fila(editor, "SCuenta");

    EXPECT_FALSE(editor.CambiarTexto(fila, "%s sessions in %d"));

    ASSERT_EQ(m_usuario.avisos.size(), 1u);
    EXPECT_NE(m_usuario.avisos[0].find("%d sesiones en %s"), std::string::npos);
    EXPECT_EQ(editor.Filas()[static_cast<std::size_t>(fila)].texto, "%d sessions in %s");
    ASSERT_TRUE(editor.Salir());
    EXPECT_EQ(LeerTodo(Ruta("Prueba.IDI")), Prueba);
}

// One case for ComprobarFicheroIdioma: the raw bytes of a file and the verdict expected for it.
struct CasoFichero
{
    const char* nombre;
    std::string contenido;
    EstadoIdioma estado;
};

class ComprobarFicheroIdiomaTest : public ::testing::TestWithParam<CasoFichero>
{
};

TEST_P(ComprobarFicheroIdiomaTest, DiceParaQueSirve)
{
    const ::CarpetaTemporal carpeta;
    const fs::path ruta = carpeta.Ruta() / "Idioma.IDI";
    EscribirTodo(ruta, GetParam().contenido);
    EXPECT_EQ(ComprobarFicheroIdioma(ruta), GetParam().estado);
}

// Besides the size limit, the cases cover bytes that are refused, encodings other than ANSI, and a
// bare CR that would not survive a save. The last group shows that a CR inside a comment line is
// harmless, and that a keyless entry is accepted.
INSTANTIATE_TEST_SUITE_P(Casos, ComprobarFicheroIdiomaTest, ::testing::Values(
    CasoFichero{"Ansi", "[Otros]\r\nSHola=Espa\xF1" "a\tya\r\n", EstadoIdioma::Correcto},
    CasoFichero{"Vacio", "", EstadoIdioma::Correcto},
    CasoFichero{"ConNul", std::string("[Otros]\nSHola=a\0b\n", 18), EstadoIdioma::Danado},
    CasoFichero{"ConControl", "[Otros]\nSHola=a\x01" "b\n", EstadoIdioma::Danado},
    CasoFichero{"MarcaUtf8", "\xEF\xBB\xBF[Otros]\n", EstadoIdioma::NoAnsi},
    CasoFichero{"Utf16", std::string("\xFF\xFE[\0O\0]\0", 8), EstadoIdioma::NoAnsi},
    CasoFichero{"Utf8SinMarca", "[Otros]\nSHola=Espa\xC3\xB1" "a\n", EstadoIdioma::NoAnsi},
    CasoFichero{"ByteIndefinido", "[Otros]\nSHola=\x81\n", EstadoIdioma::NoAnsi},
    CasoFichero{"Enorme", std::string(MaxFicheroIdioma + 1, 'x'), EstadoIdioma::Enorme},
    // What the file could not take back as read: every save would fail.
    CasoFichero{"SeccionConCR", "[Menu\rX\r\nMArchivos=F\r\n", EstadoIdioma::Danado},
    CasoFichero{"ClaveConCR", "[Otros]\r\nSHo\rla=x\r\n", EstadoIdioma::Danado},
    CasoFichero{"TextoConCR", "[Otros]\nSLunes=Lu\rnes\n", EstadoIdioma::Danado},
    CasoFichero{"SeccionSinNombre", "[]\nx=y\n", EstadoIdioma::Danado},
    CasoFichero{"CRDeComentario", "; a\rb\n[Otros]\nx=y\n", EstadoIdioma::Correcto},
    CasoFichero{"EntradaSinClave", "[Otros]\n=y\n", EstadoIdioma::Correcto}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A missing file is Ausente, and a file with only read permissions is SoloLectura.
TEST_F(EditorIdiomaTest, FicheroAusenteOSoloLectura)
{
    EXPECT_EQ(ComprobarFicheroIdioma(Ruta("Nada.IDI")), EstadoIdioma::Ausente);
    fs::permissions(Ruta("Prueba.IDI"), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(ComprobarFicheroIdioma(Ruta("Prueba.IDI")), EstadoIdioma::SoloLectura);
}

// A read-only file still opens and shows its rows, with one notice. CambiarTexto fails, and Salir
// succeeds without writing anything.
TEST_F(EditorIdiomaTest, UnFicheroDeSoloLecturaSeMuestraPeroNoSeCambia)
{
    fs::permissions(Ruta("Prueba.IDI"), fs::perms::owner_read | fs::perms::group_read);
    EditorIdioma editor(m_usuario);

    editor.Abrir();

    EXPECT_EQ(m_usuario.avisos.size(), 1u);
    EXPECT_FALSE(editor.Modificable());
    ASSERT_TRUE(editor.ElegirSeccion("Otros"));
    EXPECT_EQ(editor.Filas().size(), 2u);
    EXPECT_FALSE(editor.CambiarTexto(0, "x"));
    ASSERT_TRUE(editor.Salir());
    EXPECT_EQ(LeerTodo(Ruta("Prueba.IDI")), Prueba);
}

// The file becomes read-only only after an edit has been taken. Salir and a move to another
// section both fail, one notice each, which gives the 2 counted below.
TEST_F(EditorIdiomaTest, UnFicheroHechoDeSoloLecturaMientrasSeEditaNoSeEscribe)
{
    EditorIdioma editor(m_usuario);
    editor.Abrir();
    ASSERT_TRUE(editor.ElegirSeccion("Otros"));
    ASSERT_TRUE(editor.CambiarTexto(Fila(editor, "SHola"), "Hi"));
    fs::permissions(Ruta("Prueba.IDI"), fs::perms::owner_read | fs::perms::group_read);

    EXPECT_FALSE(editor.Salir());
    EXPECT_FALSE(editor.ElegirSeccion("Menu"));

    EXPECT_EQ(m_usuario.avisos.size(), 2u);
    EXPECT_EQ(LeerTodo(Ruta("Prueba.IDI")), Prueba);
    // The edit is still there for a later save.
    EXPECT_EQ(editor.Seccion(), "Otros");
    EXPECT_EQ(editor.Filas()[static_cast<std::size_t>(Fila(editor, "SHola"))].texto, "Hi");
}

// Each of the three files would be refused by ComprobarFicheroIdioma. ElegirIdioma gives one
// notice, keeps Prueba as the current language and leaves the bad file untouched.
TEST_F(EditorIdiomaTest, NoSePasaAUnIdiomaMalo)
{
    // The first entry has an explicit length so its NUL byte stays in the file.
    const std::pair<const char*, std::string> malos[] = {
        {"Danado.IDI", std::string("[Otros]\0", 8)},
        {"Unicode.IDI", "\xEF\xBB\xBF[Otros]\n"},
        {"Grande.IDI", std::string(MaxFicheroIdioma + 1, ';')},
    };
    for (const auto& [nombre, contenido] : malos) {
        SCOPED_TRACE(nombre);
        EscribirTodo(Ruta(nombre), contenido);
        m_usuario.avisos.clear();
        EditorIdioma editor(m_usuario);
        editor.Abrir();

        EXPECT_FALSE(editor.ElegirIdioma(fs::path(nombre).stem().string()));

        EXPECT_EQ(m_usuario.avisos.size(), 1u);
        EXPECT_EQ(IdiomaActual, "Prueba");
        EXPECT_EQ(LeerTodo(Ruta(nombre)), contenido);
    }
}

// Castellano.IDI is changed first, so that the new file can be told apart from the clean copy.
TEST_F(EditorIdiomaTest, CrearIdiomaCopiaElCastellano)
{
    EscribirTodo(Ruta("Castellano.IDI"), Castellano + "SRetocado=por el usuario\r\n");
    EditorIdioma editor(m_usuario);
    editor.Abrir();

    // A name with a multi-byte UTF-8 character is accepted. It becomes the current language and
    // appears lowercased in the list.
    ASSERT_TRUE(editor.CrearIdioma("Catal\xC3\xA0"));

    // The clean copy, not the Spanish file the user may have edited.
    EXPECT_EQ(LeerTodo(Ruta("Catal\xC3\xA0.IDI")), Castellano);
    EXPECT_EQ(IdiomaActual, "Catal\xC3\xA0");
    EXPECT_EQ(editor.Secciones(), (std::vector<std::string>{"Menu", "Otros"}));
    EXPECT_NE(std::find(editor.Idiomas().begin(), editor.Idiomas().end(), "catal\xC3\xA0"),
              editor.Idiomas().end());
    EXPECT_TRUE(m_usuario.avisos.empty());
    EXPECT_TRUE(editor.Modificable());
}

TEST_F(EditorIdiomaTest, CrearIdiomaRechazaNombresMalos)
{
    // Each name here is refused. The list holds: an empty name, an existing language in another
    // case, separators, "..", a colon, a name one character too long, a leading blank, a doubled
    // dot, control and DEL bytes, and a name beginning with a multi-byte character.
    const std::string nombres[] = {"",       "PRUEBA",  "a/b",  "..",     "a:b",
                                   std::string(41, 'n'), " Ingles", "a..b", "a\x01" "b", "a\x7F",
                                   "\xCE\xA9" "mega", "a\\b"};
    for (const std::string& nombre : nombres) {
        SCOPED_TRACE(nombre);
        m_usuario.avisos.clear();
        // The folder's entries are counted before each attempt, so a refused name must leave no
        // file behind.
        const auto antes = std::distance(fs::directory_iterator(m_carpeta), {});
        EditorIdioma editor(m_usuario);
        editor.Abrir();

        EXPECT_FALSE(editor.CrearIdioma(nombre));

        EXPECT_EQ(m_usuario.avisos.size(), 1u);
        EXPECT_EQ(std::distance(fs::directory_iterator(m_carpeta), {}), antes);
        EXPECT_EQ(IdiomaActual, "Prueba");
        EXPECT_EQ(LeerTodo(Ruta("Prueba.IDI")), Prueba);
    }
}

// A file whose section header holds a bare CR is refused when the editor
// reads it, not at every save after the user has typed.
TEST_F(EditorIdiomaTest, UnFicheroQueNoSePodriaGuardarSeRechazaAlLeerlo)
{
    // The first header has a bare CR and no closing bracket before the next line.
    const std::string danado = "[Menu\rMArchivos=&Files\r\nMSalir=Exit\r\n[Otros]\r\nSHola=Hi\r\n";
    EscribirTodo(Ruta("Prueba.IDI"), danado);
    EditorIdioma editor(m_usuario);

    // Abrir gives one notice naming Prueba.IDI, lists no sections and is not editable. Salir still
    // succeeds and the file keeps its bytes.
    editor.Abrir();

    ASSERT_EQ(m_usuario.avisos.size(), 1u);
    EXPECT_NE(m_usuario.avisos[0].find("Prueba.IDI"), std::string::npos);
    EXPECT_FALSE(editor.Modificable());
    EXPECT_TRUE(editor.Secciones().empty());
    EXPECT_TRUE(editor.Salir());
    EXPECT_EQ(LeerTodo(Ruta("Prueba.IDI")), danado);
}

// A Windows-1252 file whose other rows happen to read as UTF-8: editing its
// one lone accented byte away would leave a file the next opening takes for
// UTF-8, so that edit is refused where it is typed; once the other row is
// mended, it is taken, and the file saved opens again.
TEST_F(EditorIdiomaTest, EditarUnaFilaNoCambiaElJuicioDelFichero)
{
    // SHola holds a two-byte sequence and SAdios holds one lone high byte.
    EscribirTodo(Ruta("Prueba.IDI"),
                 "[Otros]\r\nSHola=Ol\xC3\xA1\r\nSAdios=Adi\xF3s\r\nSCuenta=%d en %s\r\n");
    EditorIdioma editor(m_usuario);
    editor.Abrir();
    ASSERT_TRUE(editor.Modificable());
    ASSERT_TRUE(editor.ElegirSeccion("Otros"));
    // Replacing the lone byte with plain text would leave only the two-byte sequence, so the edit
    // is refused with one notice.
    EXPECT_FALSE(editor.CambiarTexto(Fila(editor, "SAdios"), "Adios"));
    EXPECT_EQ(m_usuario.avisos.size(), 1u);
    m_usuario.avisos.clear();
    ASSERT_TRUE(editor.CambiarTexto(Fila(editor, "SHola"), "Hola"));
    ASSERT_TRUE(editor.ElegirSeccion("Otros"));

    ASSERT_TRUE(editor.CambiarTexto(Fila(editor, "SAdios"), "Adios"));
    EXPECT_TRUE(editor.Salir());

    EXPECT_TRUE(m_usuario.avisos.empty());
    EXPECT_EQ(LeerTodo(Ruta("Prueba.IDI")),
              "[Otros]\r\nSHola=Hola\r\nSAdios=Adios\r\nSCuenta=%d en %s\r\n");
    EXPECT_EQ(ComprobarFicheroIdioma(Ruta("Prueba.IDI")), EstadoIdioma::Correcto);
}

// Whatever the editor saves, the next opening of the file takes it for
// editing again: a text that would make the whole file look like UTF-8 (or
// hold a control byte) is refused where it is typed, and the file stays as
// it was; any other text is saved.
struct CasoReapertura
{
    // One case for reopening: the starting Prueba.IDI, the key to edit in Otros, the text to type,
    // and whether CambiarTexto should take it.
    const char* nombre;
    std::string contenido;
    const char* clave;
    std::string texto;
    bool tomado;
};

// Writes Castellano.IDI and a Prueba.IDI that differs for each case. No .INI copies are made.
class ReaperturaTest : public prueba::CarpetaIdiomaTest,
                       public ::testing::WithParamInterface<CasoReapertura>
{
protected:
    void SetUp() override
    {
        CarpetaIdiomaTest::SetUp();
        EscribirTodo(m_carpeta / "Castellano.IDI", Castellano);
        EscribirTodo(m_carpeta / "Prueba.IDI", GetParam().contenido);
        AbrirFicheroIdioma();
        HayDatos = false;
        RutaDatos.clear();
    }
};

TEST_P(ReaperturaTest, LoQueGuardaElEditorSeVuelveAAbrir)
{
    const CasoReapertura& caso = GetParam();
    {
        // The editor lives in an inner scope, so it is destroyed before the file is closed and
        // opened again below.
        EditorIdioma editor(m_usuario);
        editor.Abrir();
        ASSERT_TRUE(editor.Modificable());
        ASSERT_TRUE(editor.ElegirSeccion("Otros"));
        int fila = -1;
        for (std::size_t k = 0; k < editor.Filas().size(); ++k)
            if (editor.Filas()[k].clave == caso.clave)
                fila = static_cast<int>(k);
        ASSERT_GE(fila, 0);

        EXPECT_EQ(editor.CambiarTexto(fila, caso.texto), caso.tomado);
        // A taken text gives no notice and a refused text gives exactly one.
        EXPECT_EQ(m_usuario.avisos.size(), caso.tomado ? 0u : 1u);
        ASSERT_TRUE(editor.Salir());
    }
    if (!caso.tomado) {
        EXPECT_EQ(LeerTodo(Ruta("Prueba.IDI")), caso.contenido);
    }

    m_usuario.avisos.clear();
    // The file is closed and opened again, so the second editor judges the bytes as saved on disk.
    CerrarFicheroIdioma();
    EditorIdioma otra(m_usuario);
    otra.Abrir();
    EXPECT_TRUE(otra.Modificable());
    // gtest builds the failure message only when the check fails, so front() is called only when
    // the vector holds a notice.
    EXPECT_TRUE(m_usuario.avisos.empty()) << m_usuario.avisos.front();
    if (caso.tomado) {
        // "?" is the default, so a key lost in the save shows up as "?" and not as an empty text.
        EXPECT_EQ(FicheroIni(Ruta("Prueba.IDI")).LeerTexto("Otros", caso.clave, "?"), caso.texto);
    }
}

// A mark or a UTF-8-looking sequence typed into a plain file is refused, and so is a control byte.
// High bytes in a plain file are taken. A mark is also taken when another lone accented byte stays
// in the file. When a line starts with the mark, mending the only accented row is refused.
INSTANTIATE_TEST_SUITE_P(
    Casos, ReaperturaTest,
    ::testing::Values(CasoReapertura{"MarcaAlPrincipioDelTexto", "[Otros]\r\nSHola=Hello\r\n",
                                     "SHola", "\xEF\xBB\xBFHola", false},
                      CasoReapertura{"TextoConAspectoUtf8", "[Otros]\r\nSHola=Hello\r\n", "SHola",
                                     "Espa\xC3\xB1"
                                     "a",
                                     false},
                      CasoReapertura{"LineaQueEmpiezaPorLaMarca",
                                     "[Otros]\r\n\xEF\xBB\xBFSHola=Hola\r\nSAdios=Adi\xF3s\r\n",
                                     "SAdios", "Adios", false},
                      CasoReapertura{"CaracterDeControl", "[Otros]\r\nSHola=Hello\r\n", "SHola",
                                     "Ho\x01la", false},
                      CasoReapertura{"AcentoEnFicheroAscii", "[Otros]\r\nSHola=Hello\r\n", "SHola",
                                     "Adi\xF3s \x80", true},
                      CasoReapertura{"MarcaJuntoAOtrosAcentos",
                                     "[Otros]\r\nSHola=Hello\r\nSAdios=Adi\xF3s\r\n", "SHola",
                                     "\xEF\xBB\xBFHola", true}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A CR inside a typed text is refused at once with one notice, so the file is never written with a
// broken line.
TEST_F(EditorIdiomaTest, UnTextoConSaltoDeLineaSeRechazaAlTeclearlo)
{
    EditorIdioma editor(m_usuario);
    editor.Abrir();
    ASSERT_TRUE(editor.ElegirSeccion("Otros"));

    EXPECT_FALSE(editor.CambiarTexto(Fila(editor, "SHola"), "Hel\rlo"));

    EXPECT_EQ(m_usuario.avisos.size(), 1u);
    ASSERT_TRUE(editor.Salir());
    EXPECT_EQ(LeerTodo(Ruta("Prueba.IDI")), Prueba);
}

// A current language that is no file name (set from a damaged
// configuration, say) never becomes a path: the Spanish file stands in, and
// nothing is written outside the program folder.
TEST_F(EditorIdiomaTest, UnIdiomaQueSaleDeLaCarpetaNoSeUsaComoRuta)
{
    // RutaIdioma maps each name that is not a plain file name to Castellano.IDI in the program
    // folder: a parent step, a separator, a control byte or a multi-byte name.
    for (const char* idioma : {"../fuera", "..", "sub/x", "a\x01" "b", "\xCE\xA9"}) {
        SCOPED_TRACE(idioma);
        EXPECT_EQ(RutaIdioma(idioma, "IDI"), Ruta("Castellano.IDI"));
    }
    fs::create_directory(Ruta("sub"));
    // The program folder moves into sub, so a path that climbs one level would land in the test
    // folder, where fuera.IDI is checked for.
    CarpetaPrograma = Ruta("sub").string();
    EscribirTodo(Ruta("sub/Castellano.IDI"), Castellano);
    IdiomaActual = "../fuera";
    AbrirFicheroIdioma();
    EditorIdioma editor(m_usuario);
    editor.Abrir();
    ASSERT_TRUE(editor.ElegirSeccion("Otros"));
    // With IdiomaActual set to "../fuera", the edit is saved into sub/Castellano.IDI. ElegirIdioma
    // later refuses that name, and no fuera.IDI appears.
    ASSERT_TRUE(editor.CambiarTexto(Fila(editor, "SHola"), "Hola de nuevo"));

    ASSERT_TRUE(editor.Salir());

    EXPECT_FALSE(fs::exists(Ruta("fuera.IDI")));
    EXPECT_NE(LeerTodo(Ruta("sub/Castellano.IDI")).find("SHola=Hola de nuevo"), std::string::npos);
    EXPECT_FALSE(editor.ElegirIdioma("../fuera"));
    EXPECT_FALSE(fs::exists(Ruta("fuera.IDI")));
}

} // namespace
