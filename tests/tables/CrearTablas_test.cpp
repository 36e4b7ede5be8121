/*
 * Tests that CrearTablas builds every work table in an empty program folder, writes the same bytes
 * on a second run, empties the tables while leaving the Import folder alone, and sets aside an
 * Import asig that lacks TIPOCON. Foto snapshots a folder as a map from relative path to file
 * bytes, so whole folders can be compared with one equality. The LongPref tests check that the
 * longest condition text fits the PREF field and survives being saved in asig and read back.
 */
#include "tables/CrearTablas.h"

#include "tables/Archivos.h"
#include "tables/BaseDatos.h"
#include "tables/Cursor.h"

#include "core/Condiciones.h"

#include "tests/comun/CarpetaTemporal.h"
#include "tests/comun/InterlocutorGuion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

namespace fs = std::filesystem;

namespace {

// Walks the folder recursively and keys each regular file by its path relative to the folder, so
// two snapshots of the same folder line up key by key; directories are left out.
std::map<std::string, std::string> Foto(const fs::path& carpeta)
{
    std::map<std::string, std::string> archivos;
    for (const auto& e : fs::recursive_directory_iterator(carpeta))
        if (e.is_regular_file()) {
            std::ifstream f(e.path(), std::ios::binary);
            archivos[fs::relative(e.path(), carpeta).string()] =
                std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        }
    return archivos;
}

class CrearTablasTest : public ::testing::Test
{
protected:
    CarpetaTemporal m_programa;
    InterlocutorGuion m_usuario;
};

TEST_F(CrearTablasTest, CarpetaVaciaRecibeTodasLasTablas)
{
    CarpetaTemporal intercambio;
    std::ofstream(intercambio.Ruta() / "asig.dbf") << "ajeno";
    const auto antes = Foto(intercambio.Ruta());

    ASSERT_EQ(CrearTablas(m_programa.Ruta(), m_usuario), 1);
    EXPECT_TRUE(m_usuario.avisos.empty());
    for (const DefTabla& tabla : TablasDeTrabajo()) {
        Cursor c;
        // Each table must open by name from the program folder, be empty and hold exactly its
        // defined number of fields, and each of its defined indexes must be selectable.
        ASSERT_TRUE(c.Abrir(m_programa.Ruta().string(), tabla.nombre)) << tabla.nombre;
        EXPECT_EQ(c.Cuenta(), 0);
        ASSERT_EQ(c.Tabla()->Campos().size(), tabla.campos.size());
        for (const DefIndice& indice : tabla.indices)
            EXPECT_TRUE(c.FijarIndice(indice.nombre)) << tabla.nombre << " " << indice.nombre;
    }
    EXPECT_EQ(TablasDeTrabajo().size(), 24u); // twenty tables and four work copies
    // The work copies are looked up in a different case from their originals (ASIGTEMP against
    // asig), so the structure check also covers case-insensitive names.
    EXPECT_TRUE(MismaEstructura(m_programa.Ruta(), "asig", m_programa.Ruta(), "ASIGTEMP"));
    EXPECT_TRUE(MismaEstructura(m_programa.Ruta(), "grup", m_programa.Ruta(), "gruptemp"));
    // Four Import tables share the main tables' structure; Import asig differs, with TIPOCON and
    // without ID.
    const fs::path importacion = m_programa.Ruta() / "Import";
    for (const char* nombre : {"nomasg", "prof", "grup", "aula"})
        EXPECT_TRUE(MismaEstructura(importacion, nombre, m_programa.Ruta(), nombre)) << nombre;
    EXPECT_TRUE(TieneCampo(importacion, "asig", "TIPOCON"));
    EXPECT_FALSE(TieneCampo(importacion, "asig", "ID"));
    // No .mdx file may be left in the program folder.
    for (const auto& e : fs::directory_iterator(m_programa.Ruta()))
        EXPECT_NE(e.path().extension(), ".mdx");
    EXPECT_EQ(Foto(intercambio.Ruta()), antes);
}

TEST_F(CrearTablasTest, DosArranquesDejanLosMismosBytes)
{
    ASSERT_EQ(CrearTablas(m_programa.Ruta(), m_usuario), 1);
    // Snapshots hold every byte, headers included, so the second run over already built tables
    // must write exactly what the first one did.
    const auto primera = Foto(m_programa.Ruta());
    ASSERT_EQ(CrearTablas(m_programa.Ruta(), m_usuario), 1);
    EXPECT_EQ(Foto(m_programa.Ruta()), primera);
}

TEST_F(CrearTablasTest, VaciaLasTablasYConservaLaImportacion)
{
    ASSERT_EQ(CrearTablas(m_programa.Ruta(), m_usuario), 1);
    {
        Cursor c;
        ASSERT_TRUE(c.Abrir(m_programa.Ruta().string(), "PROF"));
        // Rows go into both the main PROF and Import prof; the run that follows must clear the
        // first and keep the second.
        c.Anadir();
        c.Escribir("ABREV", "ANA");
        ASSERT_TRUE(c.Grabar());
        Cursor i;
        ASSERT_TRUE(i.Abrir((m_programa.Ruta() / "Import").string(), "prof"));
        i.Anadir();
        i.Escribir("ABREV", "IMP");
        ASSERT_TRUE(i.Grabar());
    }
    // A stray upper-case CELDA.DBF; after the run no file answers to celda.dbf under a
    // case-insensitive lookup.
    std::ofstream(m_programa.Ruta() / "CELDA.DBF") << "resto";
    const auto importacion = Foto(m_programa.Ruta() / "Import");
    ASSERT_EQ(CrearTablas(m_programa.Ruta(), m_usuario), 1);
    Cursor c;
    ASSERT_TRUE(c.Abrir(m_programa.Ruta().string(), "prof"));
    EXPECT_EQ(c.Cuenta(), 0);
    EXPECT_TRUE(ResolverArchivo(m_programa.Ruta(), "celda.dbf").empty());
    EXPECT_EQ(Foto(m_programa.Ruta() / "Import"), importacion);
}

TEST_F(CrearTablasTest, AsigDeImportacionSinTipoconSeApartaSinPerderse)
{
    const fs::path importacion = m_programa.Ruta() / "Import";
    fs::create_directories(importacion);
    // Import asig is created with the main ASIG definition, which lacks TIPOCON, so the next run
    // must set it aside.
    const DefTabla& actual = *BuscarDefTabla("ASIG.DBF");
    ASSERT_TRUE(CrearTabla(importacion, "ASIG", actual.campos, {}));
    {
        Cursor c;
        ASSERT_TRUE(c.Abrir(importacion.string(), "asig"));
        c.Anadir();
        c.Escribir("ASIG", "MAT");
        ASSERT_TRUE(c.Grabar());
    }
    // The test expects the file under the given stem with a lower-case extension, hence the key
    // "ASIG.dbf".
    const std::string bytes = Foto(importacion)["ASIG.dbf"];
    ASSERT_EQ(CrearTablas(m_programa.Ruta(), m_usuario), 1);
    EXPECT_TRUE(TieneCampo(importacion, "asig", "TIPOCON"));
    // The old file is kept whole, byte for byte, as asig-respaldo-1.dbf, while a new asig with
    // TIPOCON takes its place.
    EXPECT_EQ(Foto(importacion)["asig-respaldo-1.dbf"], bytes);
    // A table with TIPOCON keeps its rows on the next run.
    {
        Cursor c;
        ASSERT_TRUE(c.Abrir(importacion.string(), "asig"));
        c.Anadir();
        c.Escribir("TIPOCON", "F");
        ASSERT_TRUE(c.Grabar());
    }
    ASSERT_EQ(CrearTablas(m_programa.Ruta(), m_usuario), 1);
    Cursor c;
    ASSERT_TRUE(c.Abrir(importacion.string(), "asig"));
    EXPECT_EQ(c.Cuenta(), 1);
}

TEST_F(CrearTablasTest, CarpetaInexistenteSeAvisaUnaVez)
{
    // A path two levels below a missing folder: the call returns 0 and the user gets exactly one
    // warning, not one per table.
    EXPECT_EQ(CrearTablas(m_programa.Ruta() / "no" / "hay", m_usuario), 0);
    EXPECT_EQ(m_usuario.avisos.size(), 1u);
}

TEST(LongPrefTest, CabeElTextoMasLargoDeLasCondiciones)
{
    // Ten entries with the widest hours a code byte can give.
    std::size_t mayor = 0;
    // Each byte value from 0 to 255 goes into both hour positions of all ten four-byte entries
    // (letter, 'x', two hour bytes), with letters cycling A to G; the longest text over all 256
    // codes must not exceed LongPref.
    for (int b = 0; b < 256; ++b) {
        char codigo[LongCondiciones + 1] = {};
        for (int e = 0; e < 10; ++e) {
            codigo[4 * e] = 'A' + e % 7;
            codigo[4 * e + 1] = 'x';
            codigo[4 * e + 2] = static_cast<char>(b);
            codigo[4 * e + 3] = static_cast<char>(b);
        }
        mayor = std::max(mayor, CondicionesATexto(codigo).size());
    }
    EXPECT_LE(mayor, static_cast<std::size_t>(LongPref));
}

TEST(LongPrefTest, LasCondicionesSobrevivenElViajePorLaTabla)
{
    CarpetaTemporal programa;
    InterlocutorGuion usuario;
    // NumHoras is global; it is saved here and restored before the final check so later tests see
    // their own value.
    const int horas = NumHoras;
    NumHoras = MaxHoras; // every hour of the texts below is in the day
    ASSERT_EQ(CrearTablas(programa.Ruta(), usuario), 1);
    char codigo[LongCondiciones + 1] = {};
    for (int e = 0; e < 10; ++e) {
        codigo[4 * e] = 'A' + e % 5;
        codigo[4 * e + 1] = 'x';
        // Entry e gets hour bytes '0' + 2e + 1 and '0' + 2e + 21; for e = 3 that is 'D', 'x', '0'
        // + 7, '0' + 27, so the ten entries all differ.
        codigo[4 * e + 2] = '0' + 2 * e + 1;
        codigo[4 * e + 3] = '0' + 2 * e + 21;
    }
    const std::string texto = CondicionesATexto(codigo);
    // Guards that the chosen codes give a text longer than 80 characters, so the round trip really
    // exercises a long PREF value.
    ASSERT_GT(texto.size(), 80u);
    Cursor c;
    ASSERT_TRUE(c.Abrir(programa.Ruta().string(), "asig"));
    c.Anadir();
    ASSERT_TRUE(c.Escribir("PREF", texto));
    ASSERT_TRUE(c.Grabar());
    // The text read back from the saved row is turned into codes in a fresh buffer; all
    // LongCondiciones bytes must match the original.
    std::string leido = c.Texto("PREF");
    char vuelta[LongCondiciones + 1] = {};
    TextoACondiciones(vuelta, leido);
    NumHoras = horas;
    EXPECT_EQ(std::memcmp(vuelta, codigo, LongCondiciones), 0);
}

} // namespace
