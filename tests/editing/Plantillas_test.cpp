/*
 * Tests the templates, named folders of blank tables under the data folder's CarpetaPlantillas.
 * ComprobarNombrePlantilla classifies a candidate name, and CrearPlantilla copies the blank tables
 * into a new folder, making them from the layouts when they are missing. ListarPlantillas lists
 * the usable folders, and AbrirPlantilla opens a template's tables in the data module. The editing
 * test sorts, renumbers and refuses duplicates in those tables. The fixture only adds the path of
 * the template folder.
 */
#include "editing/Plantillas.h"

#include "tables/BaseDatos.h"
#include "tables/Cursor.h"
#include "tables/DataMod.h"

#include "tests/editing/TablasPrueba.h"

#include <fstream>

namespace fs = std::filesystem;

namespace {

class PlantillasTest : public TablasPrueba
{
protected:
    fs::path Plantillas() const { return CarpetaPlantillas(m_carpeta.Ruta()); }
};

} // namespace

// One name case: the label for the test name, the text tried and the expected class.
struct CasoNombre
{
    const char* nombre;
    const char* texto;
    NombrePlantilla esperado;
};

class NombrePlantillaTest : public PlantillasTest,
                            public ::testing::WithParamInterface<CasoNombre>
{
};

TEST_P(NombrePlantillaTest, RechazaLoQueNoEsUnaCarpetaNueva)
{
    // Each case starts with a taken folder, Bachiller, and a loose file named like a table, so a
    // name clashes with folders and files alike, in any case.
    fs::create_directories(Plantillas() / "Bachiller");
    std::ofstream(Plantillas() / "NomAsgpl.dbf") << "x";
    const CasoNombre& caso = GetParam();
    EXPECT_EQ(ComprobarNombrePlantilla(m_carpeta.Ruta(), caso.texto), caso.esperado);
    if (caso.esperado != NombrePlantilla::Valido) {
        // Creating with any refused name returns 0 and leaves the listing as just Bachiller.
        EXPECT_EQ(CrearPlantilla(m_carpeta.Ruta(), caso.texto, m_usuario), 0);
        // An empty answer ends quietly; every other refusal is told.
        EXPECT_EQ(m_usuario.avisos.size(), caso.esperado == NombrePlantilla::Vacio ? 0u : 1u);
        EXPECT_EQ(ListarPlantillas(m_carpeta.Ruta()), std::vector<std::string>{"Bachiller"});
    }
}

// Refused names include separators, '.' and '..', control characters, ':', '*', quotes, a trailing
// blank and a character outside the code page; the 41-character name is Largo; 'ESO 2024' and
// accented letters pass.
INSTANTIATE_TEST_SUITE_P(
    Nombres, NombrePlantillaTest,
    ::testing::Values(
        CasoNombre{"Simple", "ESO 2024", NombrePlantilla::Valido},
        CasoNombre{"ConEnie", "Educación Años", NombrePlantilla::Valido},
        CasoNombre{"Vacio", "", NombrePlantilla::Vacio},
        CasoNombre{"Barra", "a/b", NombrePlantilla::Invalido},
        CasoNombre{"BarraInversa", "a\\b", NombrePlantilla::Invalido},
        CasoNombre{"SubeCarpeta", "..", NombrePlantilla::Invalido},
        CasoNombre{"Punto", ".", NombrePlantilla::Invalido},
        CasoNombre{"SaleDeLaCarpeta", "../../etc", NombrePlantilla::Invalido},
        CasoNombre{"Control", "a\tb", NombrePlantilla::Invalido},
        CasoNombre{"FinDeLinea", "a\nb", NombrePlantilla::Invalido},
        CasoNombre{"Reservado", "a:b", NombrePlantilla::Invalido},
        CasoNombre{"Asterisco", "curso*", NombrePlantilla::Invalido},
        CasoNombre{"Comillas", "\"x\"", NombrePlantilla::Invalido},
        CasoNombre{"BlancoFinal", "ESO ", NombrePlantilla::Invalido},
        CasoNombre{"FueraDelCodigo", "Ω", NombrePlantilla::Invalido},
        CasoNombre{"Largo", "12345678901234567890123456789012345678901",
                   NombrePlantilla::Largo},
        CasoNombre{"Tomado", "Bachiller", NombrePlantilla::Existente},
        CasoNombre{"TomadoEnMayusculas", "BACHILLER", NombrePlantilla::Existente},
        CasoNombre{"NombreDeUnaTabla", "nomasgpl.dbf", NombrePlantilla::Existente}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Hidden and read-only folders, the loose file and the symbolic link are left out; Bachiller comes
// before general.
TEST_F(PlantillasTest, ListaSoloCarpetasVisiblesYEscribibles)
{
    for (const char* nombre : {"general", "Bachiller", ".oculta", "solo_lectura"})
        fs::create_directories(Plantillas() / nombre);
    std::ofstream(Plantillas() / "suelto.dbf") << "x";
    fs::create_directory_symlink(Plantillas() / "general", Plantillas() / "enlace");
    fs::permissions(Plantillas() / "solo_lectura", fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(ListarPlantillas(m_carpeta.Ruta()),
              (std::vector<std::string>{"Bachiller", "general"}));
    // Write permission is given back so the temporary folder can be removed.
    fs::permissions(Plantillas() / "solo_lectura", fs::perms::owner_write, fs::perm_options::add);

    // The remembered name is kept when it is listed, otherwise the first listed one is used; an
    // empty list gives an empty name.
    EXPECT_EQ(PlantillaAAbrir({"Bachiller", "general"}, "general"), "general");
    EXPECT_EQ(PlantillaAAbrir({"Bachiller", "general"}, "borrada"), "Bachiller");
    EXPECT_EQ(PlantillaAAbrir({}, "general"), "");
    EXPECT_TRUE(ListarPlantillas(m_carpeta.Ruta() / "no_existe").empty());
}

TEST_F(PlantillasTest, CrearCopiaLasTablasEnBlancoYSeAbre)
{
    // No blank tables yet: they are made from the layouts.
    ASSERT_EQ(CrearPlantilla(m_carpeta.Ruta(), "ESO", m_usuario), 1);
    EXPECT_TRUE(m_usuario.avisos.empty());
    // An empty result means no blank table is missing from the new template.
    EXPECT_EQ(TablaQueFaltaEnPlantilla(Plantillas() / "ESO"), "");
    for (const DefTabla& tabla : TablasPlantilla())
        EXPECT_TRUE(MismaEstructura(Plantillas(), tabla.nombre, Plantillas() / "ESO", tabla.nombre));

    // An index file lying beside the blank tables goes with them.
    std::ofstream(Plantillas() / "NOMASGPL.MDX") << "indice";
    ASSERT_EQ(CrearPlantilla(m_carpeta.Ruta(), "FP", m_usuario), 1);
    EXPECT_TRUE(fs::exists(Plantillas() / "FP" / "NOMASGPL.MDX"));

    // Opening points the template cursors at the new folder's files.
    ASSERT_EQ(AbrirPlantilla(*m_dm, "FP", m_usuario), 1);
    EXPECT_TRUE(m_dm->TablaNomAsgPl.Abierto());
    EXPECT_TRUE(m_dm->TablaAsigCurPl.Abierto());
    EXPECT_EQ(m_dm->TablaNivCurPl.Tabla()->Archivo().parent_path(), Plantillas() / "FP");
}

TEST_F(PlantillasTest, UnaPlantillaSinTablaSeAvisaYNoSeAbre)
{
    ASSERT_EQ(CrearPlantilla(m_carpeta.Ruta(), "ESO", m_usuario), 1);
    ASSERT_EQ(AbrirPlantilla(*m_dm, "ESO", m_usuario), 1);
    fs::remove(Plantillas() / "ESO" / "AsigCurPl.DBF");
    // The file is removed and TablaDatos is told to forget it before the template is opened again.
    TablaDatos::Olvidar(Plantillas() / "ESO" / "AsigCurPl.DBF");
    EXPECT_EQ(AbrirPlantilla(*m_dm, "ESO", m_usuario), 0);
    ASSERT_EQ(m_usuario.avisos.size(), 1u);
    EXPECT_NE(m_usuario.avisos[0].find("AsigCurPl.DBF"), std::string::npos);

    // Each failed open adds exactly one notice.
    EXPECT_EQ(AbrirPlantilla(*m_dm, "no_existe", m_usuario), 0);
    EXPECT_EQ(m_usuario.avisos.size(), 2u);

    // A file that is not a table is told too.
    std::ofstream(Plantillas() / "ESO" / "AsigCurPl.DBF") << "no es una tabla";
    EXPECT_EQ(AbrirPlantilla(*m_dm, "ESO", m_usuario), 0);
    EXPECT_EQ(m_usuario.avisos.size(), 3u);
    // After a failed open, the names table is left closed.
    EXPECT_FALSE(m_dm->TablaNomAsgPl.Abierto());
}

TEST_F(PlantillasTest, EditarOrdenarYRenumerar)
{
    ASSERT_EQ(CrearPlantilla(m_carpeta.Ruta(), "ESO", m_usuario), 1);
    ASSERT_EQ(AbrirPlantilla(*m_dm, "ESO", m_usuario), 1);
    Cursor& nombres = m_dm->TablaNomAsgPl;
    for (const char* abrev : {"MAT", "LEN", "ING"}) {
        m_dm->NNuevo = nombres.Cuenta() + 1;
        nombres.Anadir();
        nombres.Escribir("ABREV", abrev);
        nombres.Escribir("NOMBRE", std::string("Nombre ") + abrev);
        ASSERT_TRUE(nombres.Grabar());
    }
    // A repeated abbreviation is refused by the data module.
    nombres.Anadir();
    nombres.Escribir("ABREV", "LEN");
    EXPECT_FALSE(nombres.Grabar());
    nombres.CancelarEdicion();
    // The refused duplicate gives exactly one notice.
    EXPECT_EQ(m_usuario.avisos.size(), 1u);

    // By NOMBRE, 'Nombre ING' < 'Nombre LEN' < 'Nombre MAT', so N becomes 1, 2, 3 in that order
    // and the index goes back to N.
    ASSERT_TRUE(OrdenarTablaPlantilla(nombres, "NOMBRE"));
    EXPECT_EQ(nombres.NombreIndice(), "N");
    std::vector<std::string> orden;
    for (nombres.Primero(); !nombres.Eof(); nombres.Siguiente())
        orden.push_back(nombres.Texto("ABREV") + nombres.Texto("N"));
    EXPECT_EQ(orden, (std::vector<std::string>{"ING1", "LEN2", "MAT3"}));
    // Sorting by N or by a field that does not exist returns false.
    EXPECT_FALSE(OrdenarTablaPlantilla(nombres, "N"));
    EXPECT_FALSE(OrdenarTablaPlantilla(nombres, "NO_ES_CAMPO"));

    // Each level/course numbers its own subjects.
    Cursor& cursos = m_dm->TablaNivCurPl;
    Cursor& asignaturas = m_dm->TablaAsigCurPl;
    for (const char* curso : {"1", "2"}) {
        cursos.Anadir();
        cursos.Escribir("NIVEL", "ESO");
        cursos.Escribir("CURSO", curso);
        ASSERT_TRUE(cursos.Grabar());
        // Filters the subjects to the course just saved, by its NIVCUR value.
        FiltrarAsigCurso(asignaturas, cursos.Texto("NIVCUR"));
        for (const char* abrev : {"MAT", "LEN"}) {
            // NNuevo is forced to 7 for both rows; after RenumerarTablaPlantilla, each course's
            // subjects are 1 and 2 regardless.
            m_dm->NNuevo = 7;
            asignaturas.Anadir();
            asignaturas.Escribir("ABREV", abrev);
            ASSERT_TRUE(asignaturas.Grabar());
        }
        ASSERT_TRUE(RenumerarTablaPlantilla(asignaturas));
        std::vector<int> numeros;
        for (asignaturas.Primero(); !asignaturas.Eof(); asignaturas.Siguiente())
            numeros.push_back(asignaturas.Entero("N"));
        EXPECT_EQ(numeros, (std::vector<int>{1, 2})) << curso;
    }
    // The same course again is refused.
    cursos.Anadir();
    cursos.Escribir("NIVEL", "ESO");
    cursos.Escribir("CURSO", "1");
    EXPECT_FALSE(cursos.Grabar());
    cursos.CancelarEdicion();
}

TEST(FiltroMedioTest, LaComillaEsMedio)
{
    // FiltroMedio turns '"' into byte 0xBD and passes other characters unchanged.
    EXPECT_EQ(FiltroMedio('"'), static_cast<char>(0xBD));
    EXPECT_EQ(FiltroMedio('3'), '3');
}

TEST_F(PlantillasTest, LasTablasEnBlancoSuministradasTienenSuFormato)
{
    // The supplied blank tables, at the top of the resources' plantillas folder and in general,
    // must match the layout of those AsegurarTablasEnBlanco puts in place and hold no rows.
    ASSERT_TRUE(AsegurarTablasEnBlanco(m_carpeta.Ruta()));
    const fs::path recursos = fs::path(SELVARIO_RECURSOS_FUENTE) / "plantillas";
    for (const fs::path& carpeta : {recursos, recursos / "general"})
        for (const DefTabla& tabla : TablasPlantilla()) {
            EXPECT_TRUE(MismaEstructura(carpeta, tabla.nombre, Plantillas(), tabla.nombre))
                << carpeta << " " << tabla.nombre;
            Cursor cursor;
            ASSERT_TRUE(cursor.Abrir(carpeta.string(), tabla.nombre));
            EXPECT_EQ(cursor.Cuenta(), 0) << tabla.nombre;
        }
}
