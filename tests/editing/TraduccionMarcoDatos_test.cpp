/*
 * Tests the titles the data frame takes from the current language file. Each test writes a file
 * named Prueba.IDI in a temporary program folder, then reads field titles, list titles and
 * dialogue texts through the translation functions. SetUp points the program folder and current
 * language at that file, and TearDown closes the file and restores both globals. Idioma must
 * therefore run before any title is read. Mapa turns a list of field titles into a field-to-title
 * map, so a test can look a title up by its field.
 */
#include "editing/TraduccionMarcoDatos.h"

#include "core/Globales.h"
#include "core/Traduccion.h"

#include "tests/comun/CarpetaTemporal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace {

// The current language is "Prueba", a file written by each test.
class TraduccionMarcoDatosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both globals are saved before they are pointed at the temporary folder, so TearDown can
        // put them back for the tests that follow.
        m_carpetaAnterior = CarpetaPrograma;
        m_idiomaAnterior = IdiomaActual;
        CarpetaPrograma = m_carpeta.Ruta().string();
        IdiomaActual = "Prueba";
    }
    void TearDown() override
    {
        // The language file is closed here, before m_carpeta removes the folder that holds it.
        CerrarFicheroIdioma();
        CarpetaPrograma = m_carpetaAnterior;
        IdiomaActual = m_idiomaAnterior;
    }
    // otros: the lines of section [Otros] (Windows-1252).
    void Idioma(const std::string& otros)
    {
        // The file is written in binary mode so the \r\n line ends reach it unchanged. It holds
        // only an [Otros] section, followed by whatever lines the test passes.
        std::ofstream(m_carpeta.Ruta() / "Prueba.IDI", std::ios::binary)
            << "[Otros]\r\n" << otros;
        AbrirFicheroIdioma();
    }
    // When two titles share a field, the later one overwrites the earlier one in the map.
    static std::map<std::string, std::string> Mapa(const std::vector<TituloCampo>& titulos)
    {
        std::map<std::string, std::string> mapa;
        for (const TituloCampo& t : titulos)
            mapa[t.campo] = t.titulo;
        return mapa;
    }

    CarpetaTemporal m_carpeta;
    std::string m_carpetaAnterior, m_idiomaAnterior;
};

TEST_F(TraduccionMarcoDatosTest, FicheroVacioDaLosTitulosPorDefecto)
{
    Idioma("");
    const auto lineas = Mapa(TitulosLineas());
    // With an empty [Otros] section, the lines' list still yields 14 distinct fields, each with
    // its default title.
    EXPECT_EQ(lineas.size(), 14u);
    EXPECT_EQ(lineas.at("N"), "Nº");
    EXPECT_EQ(lineas.at("ASIG"), "Asig.");
    EXPECT_EQ(lineas.at("NCON"), "Conex");
    EXPECT_EQ(lineas.at("SESICON"), "Sesiones~Conexión");
    EXPECT_EQ(lineas.at("NCONFLEX"), "Conex~Flex");
    EXPECT_EQ(lineas.at("NIVELCON"), "Nivel~ConFlex");
    EXPECT_EQ(Mapa(TitulosNomAsg()).at("ABREV8"), "Abrev.larga");
    EXPECT_EQ(Mapa(TitulosAsigDeProf()).at("CURSO"), "Curso");
    EXPECT_EQ(TituloLista('A'), "Lista de nombres de asignaturas");
    EXPECT_EQ(TituloLista('U'), "Lista de aulas");
    EXPECT_EQ(TextoDialogoRejilla("SwwNoMasCoinciden"), "No se han encontrado más coincidencias");
}

TEST_F(TraduccionMarcoDatosTest, ConexTraducidoLlegaALasDosColumnas)
{
    // SConex feeds both NCON and the first part of NCONFLEX, which keeps its ~Flex suffix. SNivel
    // is given an empty value.
    Idioma("SConex=Con.\r\nSListaGrup=Groups\r\nSwwTodos=&All\r\nSNivel=\r\n");
    const auto lineas = Mapa(TitulosLineas());
    EXPECT_EQ(lineas.at("NCON"), "Con.");
    EXPECT_EQ(lineas.at("NCONFLEX"), "Con.~Flex");
    // An empty value reads as the default.
    EXPECT_EQ(lineas.at("NIVELCON"), "Nivel~ConFlex");
    EXPECT_EQ(TituloLista('G'), "Groups");
    EXPECT_EQ(TextoDialogoRejilla("SwwTodos"), "&All");
}

TEST_F(TraduccionMarcoDatosTest, AplicarDosVecesDaLoMismoYOcultaLasFlexibles)
{
    Idioma("SSesiones=Ses\r\n");
    std::vector<ColumnaDatos> columnas = ColumnasDe(ConjuntoColumnas::Asig);
    // With false as the third argument, the NCONFLEX, NIVELCON and ID columns end up hidden.
    AplicarTitulos(columnas, TitulosLineas(), false);
    const std::vector<ColumnaDatos> una = columnas;
    // A second pass over columns that already carry titles must leave every title as the first
    // pass did. For example, SESICON stays Ses~Conexión.
    AplicarTitulos(columnas, TitulosLineas(), false);
    ASSERT_EQ(columnas.size(), una.size());
    for (std::size_t k = 0; k < columnas.size(); ++k) {
        EXPECT_EQ(columnas[k].titulo, una[k].titulo);
        if (columnas[k].campo == "SESICON") {
            EXPECT_EQ(columnas[k].titulo, "Ses~Conexión");
        }
        if (columnas[k].campo == "NCONFLEX" || columnas[k].campo == "NIVELCON" ||
            columnas[k].campo == "ID") {
            EXPECT_FALSE(columnas[k].visible) << columnas[k].campo;
        }
    }
    // With true, the flexible connection column NCONFLEX is shown again.
    AplicarTitulos(columnas, TitulosLineas(), true);
    for (const ColumnaDatos& c : columnas)
        if (c.campo == "NCONFLEX") {
            EXPECT_TRUE(c.visible);
        }
}

} // namespace
