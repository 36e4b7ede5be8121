/*
 * Tests the configuration table and the incidence table through the data module, in a temporary
 * folder set as SELVARIO_HOME before each test. BytesDbf builds the input files byte by byte,
 * apart from the table layer, so the tests pin down what AbrirConfGen accepts, writes and refuses.
 * CopiarPesosConfGen copies the current record's five weights into the global Peso variables, and
 * zeros when the table is closed or empty. Damaged files must be refused with one warning and left
 * byte for byte. The incidence tests add, count and order entries, and follow re-created and
 * removed files.
 */
#include "tables/ConfGen.h"

#include "tables/BaseDatos.h"
#include "tables/DataMod.h"

#include "core/CodigoPagina.h"
#include "core/Configuracion.h"

#include "tests/comun/CarpetaTemporal.h"
#include "tests/comun/InterlocutorGuion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A dBase III file built from its byte layout, independently of the table
// layer: a 32-byte header, 32 bytes per field, 0x0D, the records (a blank
// deletion flag, then each field's bytes) and 0x1A.
struct CampoDbf
{
    std::string nombre;
    char tipo;
    int longitud;
};

std::string BytesDbf(const std::vector<CampoDbf>& campos,
                     const std::vector<std::vector<std::string>>& registros)
{
    // Appends v as two bytes, low byte first.
    auto u16 = [](std::string& s, int v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>((v >> 8) & 0xFF);
    };
    // Starts at 1 for the deletion flag; with CamposSuministrados it comes to 1 + 60 + 5*3 = 76.
    int longitudRegistro = 1;
    for (const CampoDbf& c : campos)
        longitudRegistro += c.longitud;
    std::string s;
    s += '\x03';
    s += static_cast<char>(124), s += static_cast<char>(1), s += static_cast<char>(2);
    // The record count as four bytes, low first: two records give 02 00 00 00.
    const auto n = static_cast<unsigned>(registros.size());
    for (int k = 0; k < 4; ++k)
        s += static_cast<char>((n >> (8 * k)) & 0xFF);
    // For the six supplied fields this is 32 + 192 + 1 = 225.
    u16(s, 32 + 32 * static_cast<int>(campos.size()) + 1);
    u16(s, longitudRegistro);
    // So far 1 + 3 + 4 + 2 + 2 = 12 bytes; 20 zeros complete the 32-byte header.
    s.append(20, '\0');
    for (const CampoDbf& c : campos) {
        std::string nombre = c.nombre;
        // Padded with zeros to 11 bytes; a longer name would be cut to 11.
        nombre.resize(11, '\0');
        s += nombre;
        s += c.tipo;
        // Each descriptor is 11 + 1 + 4 + 1 + 1 + 14 = 32 bytes, with the length at offset 16 and
        // zero decimals at 17.
        s.append(4, '\0');
        s += static_cast<char>(c.longitud);
        s += '\0';
        s.append(14, '\0');
    }
    s += '\x0D';
    for (const auto& registro : registros) {
        s += ' ';
        for (std::size_t k = 0; k < campos.size(); ++k) {
            // Values missing from a short record become blank fields.
            std::string valor = k < registro.size() ? registro[k] : "";
            // Numbers are right-aligned: 1 in a width of 3 becomes two blanks, then 1.
            if (campos[k].tipo == 'N')
                valor.insert(0, std::max(0, campos[k].longitud - static_cast<int>(valor.size())),
                             ' ');
            // Every value is then padded with blanks on the right or cut to its width; 999, abc,
            // nan and inf each fill HUECOS's three bytes exactly.
            valor.resize(campos[k].longitud, ' ');
            s += valor;
        }
    }
    s += '\x1A';
    return s;
}

// A 60-byte description and five 3-wide numeric weights.
const std::vector<CampoDbf> CamposSuministrados = {{"DESCRIP", 'C', 60}, {"HUECOS", 'N', 3},
                                                   {"PROHIB", 'N', 3},   {"PREFER", 'N', 3},
                                                   {"ALTER", 'N', 3},    {"PONDER", 'N', 3}};

std::string Leer(const fs::path& archivo)
{
    std::ifstream f(archivo, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

void Escribir(const fs::path& archivo, const std::string& bytes)
{
    std::ofstream f(archivo, std::ios::binary);
    f << bytes;
}

// Weights in field order, HUECOS to PONDER, matching the five numbers after the description in
// each record.
std::vector<int> Pesos()
{
    return {PesoHuecos, PesoProhib, PesoPrefer, PesoAlter, PesoPonder};
}

class ConfGenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the data module is built, so the module and the configuration functions work
        // in this folder.
        setenv("SELVARIO_HOME", m_carpeta.Ruta().c_str(), 1);
        m_dm = std::make_unique<TDataMod>(m_carpeta.Ruta(), m_usuario);
        // A read weight lies between 0 and 100, so -1 shows whether a copy wrote the value.
        PesoHuecos = PesoProhib = PesoPrefer = PesoAlter = PesoPonder = -1;
    }
    void TearDown() override { m_dm.reset(); }

    fs::path Ruta(const char* nombre) const { return m_carpeta.Ruta() / nombre; }

    CarpetaTemporal m_carpeta;
    InterlocutorGuion m_usuario;
    std::unique_ptr<TDataMod> m_dm;
};

TEST_F(ConfGenTest, SinArchivoLoEscribeConLaConfiguracionPorDefecto)
{
    // With no file present the default configuration is written, with no warning.
    ASSERT_EQ(AbrirConfGen(*m_dm, m_usuario), 1);
    EXPECT_TRUE(m_usuario.avisos.empty());
    EXPECT_TRUE(fs::exists(Ruta("confgen.DBF")));
    EXPECT_FALSE(fs::exists(Ruta("confgen-nuevo.dbf")));
    Cursor& tabla = m_dm->TablaConfGen;
    ASSERT_TRUE(tabla.Abierto());
    EXPECT_EQ(tabla.Cuenta(), 1);
    EXPECT_EQ(tabla.Texto("DESCRIP"), Utf8AAnsi("Configuración por defecto"));
    // The defaults are checked in the order HUECOS, PROHIB, PREFER, PONDER, then ALTER, not in the
    // order Pesos returns.
    CopiarPesosConfGen(*m_dm);
    EXPECT_EQ(PesoHuecos, 50);
    EXPECT_EQ(PesoProhib, 20);
    EXPECT_EQ(PesoPrefer, 10);
    EXPECT_EQ(PesoPonder, 5);
    EXPECT_EQ(PesoAlter, 50);

    // The written structure: DESCRIP as text of LongDescripConfGen bytes, then five whole numbers.
    const std::vector<DefCampo> campos = LeerCampos(m_carpeta.Ruta(), "confgen.DBF");
    ASSERT_EQ(campos.size(), 6u);
    EXPECT_EQ(campos[0].nombre, "DESCRIP");
    EXPECT_EQ(campos[0].tipo, 'C');
    EXPECT_EQ(campos[0].longitud, LongDescripConfGen);
    for (int k = 1; k < 6; ++k) {
        EXPECT_EQ(campos[k].tipo, 'N');
        EXPECT_EQ(campos[k].decimales, 0);
    }

    // Opening again, now from the written file, reads the same record.
    CerrarConfGen(*m_dm);
    EXPECT_FALSE(tabla.Abierto());
    ASSERT_EQ(AbrirConfGen(*m_dm, m_usuario), 1);
    EXPECT_EQ(tabla.Cuenta(), 1);
}

TEST_F(ConfGenTest, ArchivoPresenteSeConservaYDaLosPesosDelRegistroActual)
{
    const std::string bytes =
        BytesDbf(CamposSuministrados, {{"Primera", "1", "2", "3", "4", "5"},
                                       {"Segunda", "60", "70", "80", "90", "100"}});
    Escribir(Ruta("CONFGEN.DBF"), bytes);
    ASSERT_EQ(AbrirConfGen(*m_dm, m_usuario), 1);
    CopiarPesosConfGen(*m_dm);
    // Right after opening, the cursor is on the first record.
    EXPECT_EQ(Pesos(), (std::vector<int>{1, 2, 3, 4, 5}));
    m_dm->TablaConfGen.Siguiente();
    CopiarPesosConfGen(*m_dm);
    EXPECT_EQ(Pesos(), (std::vector<int>{60, 70, 80, 90, 100}));
    m_dm->TablaConfGen.Primero();
    CopiarPesosConfGen(*m_dm);
    EXPECT_EQ(PesoHuecos, 1);
    CerrarConfGen(*m_dm);
    // Opening, moving and closing leave the file byte for byte as it was.
    EXPECT_EQ(Leer(Ruta("CONFGEN.DBF")), bytes);
    EXPECT_FALSE(fs::exists(Ruta("confgen.DBF")));
}

TEST_F(ConfGenTest, LosPesosSiguenElBufferDeLaEdicion)
{
    ASSERT_EQ(AbrirConfGen(*m_dm, m_usuario), 1);
    // The value sits in the edit buffer without Grabar, and the copy already reads it.
    ASSERT_TRUE(m_dm->TablaConfGen.Escribir("HUECOS", "77"));
    CopiarPesosConfGen(*m_dm);
    EXPECT_EQ(PesoHuecos, 77);
    // Cancelling drops the buffer, so the copy goes back to the stored default, 50.
    m_dm->TablaConfGen.CancelarEdicion();
    CopiarPesosConfGen(*m_dm);
    EXPECT_EQ(PesoHuecos, 50);
}

TEST_F(ConfGenTest, TablaVaciaOCerradaDaCeros)
{
    // The file is written but not opened, so the first copy runs on a closed table.
    Escribir(Ruta("confgen.DBF"), BytesDbf(CamposSuministrados, {}));
    CopiarPesosConfGen(*m_dm);
    EXPECT_EQ(Pesos(), (std::vector<int>(5, 0)));
    // Only PesoHuecos goes back to -1, so only its second 0 comes from a fresh copy on the open,
    // empty table.
    PesoHuecos = -1;
    ASSERT_EQ(AbrirConfGen(*m_dm, m_usuario), 1);
    CopiarPesosConfGen(*m_dm);
    EXPECT_EQ(Pesos(), (std::vector<int>(5, 0)));
}

struct CasoPeso
{
    const char* nombre;
    const char* texto; // HUECOS as stored
    int esperado;
};

class PesoLeidoTest : public ConfGenTest, public ::testing::WithParamInterface<CasoPeso>
{
};

TEST_P(PesoLeidoTest, QuedaEntreCeroYCien)
{
    const CasoPeso& caso = GetParam();
    Escribir(Ruta("confgen.DBF"),
             BytesDbf(CamposSuministrados, {{"X", caso.texto, "20", "10", "50", "5"}}));
    ASSERT_EQ(AbrirConfGen(*m_dm, m_usuario), 1);
    CopiarPesosConfGen(*m_dm);
    EXPECT_EQ(PesoHuecos, caso.esperado);
    EXPECT_EQ(PesoProhib, 20);
}

// Out-of-range values are clamped (-5 to 0, 999 to 100) and 7.6 is rounded to 8. Blank, abc and
// nan give 0, and inf gives 100.
INSTANTIATE_TEST_SUITE_P(Valores, PesoLeidoTest, ::testing::Values(
    CasoPeso{"Cero", "0", 0},
    CasoPeso{"Cien", "100", 100},
    CasoPeso{"EnBlanco", "", 0},
    CasoPeso{"Negativo", "-5", 0},
    CasoPeso{"PorEncima", "999", 100},
    CasoPeso{"Decimal", "7.6", 8},
    CasoPeso{"NoEsNumero", "abc", 0},
    CasoPeso{"NaN", "nan", 0},
    CasoPeso{"Infinito", "inf", 100}),
    [](const auto& info) { return std::string(info.param.nombre); });

struct CasoDanado
{
    const char* nombre;
    std::string bytes;
};

class ConfGenDanadaTest : public ConfGenTest, public ::testing::WithParamInterface<CasoDanado>
{
};

TEST_P(ConfGenDanadaTest, SeRechazaSinTocarla)
{
    const std::string& bytes = GetParam().bytes;
    Escribir(Ruta("confgen.dbf"), bytes);
    // The copy would not leave 33 in place, so the 0 at the end proves the copy ran on the closed
    // table.
    PesoHuecos = 33;
    EXPECT_EQ(AbrirConfGen(*m_dm, m_usuario), 0);
    EXPECT_EQ(m_usuario.avisos.size(), 1u);
    EXPECT_FALSE(m_dm->TablaConfGen.Abierto());
    EXPECT_EQ(Leer(Ruta("confgen.dbf")), bytes);
    EXPECT_FALSE(fs::exists(Ruta("confgen-nuevo.dbf")));
    CopiarPesosConfGen(*m_dm);
    EXPECT_EQ(PesoHuecos, 0);
}

std::string CabeceraCortada()
{
    // 40 bytes: the 32-byte header and 8 bytes of the first descriptor, far short of the 225 the
    // header declares.
    return BytesDbf(CamposSuministrados, {{"X", "1", "2", "3", "4", "5"}}).substr(0, 40);
}

std::string MasRegistrosQueBytes()
{
    std::string bytes = BytesDbf(CamposSuministrados, {{"X", "1", "2", "3", "4", "5"}});
    // Only one 76-byte record is present; 80 records would need 6080 bytes.
    bytes[4] = '\x50'; // claims 80 records
    return bytes;
}

// Drops the named field from the structure; the single record gets five values for the five fields
// left.
std::string SinCampo(const char* quitado)
{
    std::vector<CampoDbf> campos;
    for (const CampoDbf& c : CamposSuministrados)
        if (c.nombre != quitado)
            campos.push_back(c);
    return BytesDbf(campos, {{"X", "1", "2", "3", "4"}});
}

std::string PesoDeTexto()
{
    std::vector<CampoDbf> campos = CamposSuministrados;
    // HUECOS becomes a text field, keeping its width and contents.
    campos[1].tipo = 'C';
    return BytesDbf(campos, {{"X", "1", "2", "3", "4", "5"}});
}

// Vacio is a zero-byte file and Basura is 300 bytes of 0x7F; neither has a readable header.
INSTANTIATE_TEST_SUITE_P(Archivos, ConfGenDanadaTest, ::testing::Values(
    CasoDanado{"Vacio", ""},
    CasoDanado{"Basura", std::string(300, '\x7F')},
    CasoDanado{"CabeceraCortada", CabeceraCortada()},
    CasoDanado{"MasRegistrosQueBytes", MasRegistrosQueBytes()},
    CasoDanado{"SinPONDER", SinCampo("PONDER")},
    CasoDanado{"SinDESCRIP", SinCampo("DESCRIP")},
    CasoDanado{"HUECOSDeTexto", PesoDeTexto()}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ConfGenTest, IncidenciasVaciarAnadirContarYOrden)
{
    // ContarIncidencias gives 0 when the table does not exist yet.
    EXPECT_EQ(ContarIncidencias(*m_dm), 0); // no table yet
    // VaciarIncidencias then creates the empty table, with no warning.
    ASSERT_EQ(VaciarIncidencias(*m_dm, m_usuario), 1);
    EXPECT_TRUE(m_usuario.avisos.empty());
    EXPECT_EQ(ContarIncidencias(*m_dm), 0);

    ASSERT_EQ(AnadirIncidencia(*m_dm, 7, "siete"), 1);
    ASSERT_EQ(AnadirIncidencia(*m_dm, 2, "dos"), 1);
    // 250 characters go in, and the read-back length of 200 shows the text is cut to that.
    ASSERT_EQ(AnadirIncidencia(*m_dm, 5, std::string(250, 'x')), 1);
    ASSERT_EQ(AnadirIncidencia(*m_dm, 7, "otra vez"), 1); // one a line
    EXPECT_EQ(ContarIncidencias(*m_dm), 3);

    Cursor cursor;
    cursor.FijarIndice("NASIG");
    ASSERT_TRUE(cursor.Abrir(m_carpeta.Ruta().string(), "Inciden"));
    std::vector<int> lineas;
    std::vector<std::size_t> longitudes;
    for (cursor.Primero(); !cursor.Eof(); cursor.Siguiente()) {
        lineas.push_back(cursor.Entero("NASIG"));
        longitudes.push_back(cursor.Texto("TEXTO").size());
    }
    EXPECT_EQ(lineas, (std::vector<int>{2, 5, 7}));
    EXPECT_EQ(longitudes, (std::vector<std::size_t>{3, 200, 5}));
    // This second cursor on Inciden is closed before the table is emptied through the data module.
    cursor.Cerrar();

    ASSERT_EQ(VaciarIncidencias(*m_dm, m_usuario), 1);
    EXPECT_EQ(ContarIncidencias(*m_dm), 0);
}

TEST_F(ConfGenTest, IncidenciasIlegiblesSeCreanDeNuevo)
{
    // Ten bytes cannot hold a header, yet VaciarIncidencias succeeds and the table then takes
    // records.
    Escribir(Ruta("INCIDEN.DBF"), std::string(10, 'z'));
    ASSERT_EQ(VaciarIncidencias(*m_dm, m_usuario), 1);
    ASSERT_EQ(AnadirIncidencia(*m_dm, 1, "uno"), 1);
    EXPECT_EQ(ContarIncidencias(*m_dm), 1);
}

// The table written to stays open between calls: a file re-created (a
// new data set) or removed behind its back must still get the next one.
TEST_F(ConfGenTest, IncidenciasEnLaTablaDeAhora)
{
    ASSERT_EQ(VaciarIncidencias(*m_dm, m_usuario), 1);
    ASSERT_EQ(AnadirIncidencia(*m_dm, 1, "uno"), 1);
    // CrearTablas starts a new data set; the count of 0 shows the read uses the new Inciden, not
    // the table still open from the earlier add.
    ASSERT_EQ(m_dm->CrearTablas(m_usuario), 1);
    EXPECT_EQ(ContarIncidencias(*m_dm), 0);
    ASSERT_EQ(AnadirIncidencia(*m_dm, 1, "uno"), 1);
    EXPECT_EQ(ContarIncidencias(*m_dm), 1);

    fs::remove(Ruta("inciden.dbf"));
    ASSERT_EQ(AnadirIncidencia(*m_dm, 2, "dos"), 1);
    // The earlier record went with the removed file, so a count of 1 shows the add wrote a new
    // file.
    EXPECT_EQ(ContarIncidencias(*m_dm), 1);
}

} // namespace
