/*
 * Tests the import of exchange tables from the 2002 school-management edition, the 2001 edition's
 * Import folder and the group organiser into the working tables. The fixture sets up a small
 * unsaved model and a PasosImportacion whose callbacks count how often each step runs. A test
 * writes exchange tables with Python and calls ImportarDatos, then reads the working tables back.
 * On failure paths it compares snapshots of the model globals (Instantanea) and of every file in
 * the program and exchange folders (Archivos), taken before and after. Other tests reach
 * LeerImportacion directly, to count progress polls or to inspect what was read.
 */
#include "tables/Importar.h"

#include "tables/BaseDatos.h"
#include "tables/CrearTablas.h"
#include "tables/Cursor.h"

#include "core/CodigoPagina.h"
#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Programa.h"
#include "core/Texto.h"

#include "IntercambioPrueba.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

namespace fs = std::filesystem;

namespace {

std::string Bytes(const fs::path& ruta)
{
    // Reads the whole file as raw bytes, so the comparisons see any change, including header
    // bytes.
    std::ifstream f(ruta, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Every file under a folder with its bytes.
std::map<std::string, std::string> Archivos(const fs::path& carpeta)
{
    std::map<std::string, std::string> archivos;
    // The error_code overload keeps a missing or unreadable folder from throwing; the iteration is
    // then empty and the map comes back empty.
    std::error_code error;
    for (const auto& entrada : fs::recursive_directory_iterator(carpeta, error))
        if (entrada.is_regular_file())
            archivos[entrada.path().string()] = Bytes(entrada.path());
    return archivos;
}

// The model as the data file would hold it, with the globals an import sets.
std::string Instantanea()
{
    std::vector<std::uint8_t> bytes;
    // The encoded model is followed by RutaDatos and the six flags and counts as digits, so any
    // change an import makes to the model or those globals changes the string.
    CodificarDatos(bytes);
    return std::string(bytes.begin(), bytes.end()) + "|" + RutaDatos + "|"
           + std::to_string(HayDatos) + std::to_string(HaySolucion)
           + std::to_string(DatosModificados) + std::to_string(ClavesPendientes)
           + std::to_string(NumDias) + std::to_string(UsarMediasHoras);
}

// The four basic lists of the exchange folder, as the school-management
// program leaves them.
const char* ListasBasicas = R"(
t = dbf.Table('AsigNomt.dbf', 'NOMBRE C(40); COD C(12); CODLARGO C(12)', codepage='cp1252')
t.open(dbf.READ_WRITE)
for k in range(10):
    t.append(('Asignatura %d' % k, 'A%d' % k, 'ASIGN%d' % k))
t.append(('Matemáticas', 'MATEMATICAS', 'MATEMATICAS'))
t.close()
t = dbf.Table('GRUPOST.dbf', 'ABREV C(4); TURNO C(1); NIVEL C(5); CURSO C(3); GRUPO C(1)',
              codepage='cp1252')
t.open(dbf.READ_WRITE)
for k in range(10):
    t.append(('G%d' % k, 'M', 'ESO', '1', chr(65 + k)))
t.close()
t = dbf.Table('proft.dbf', 'ABREV C(4); NOMBRE C(40); DEPART C(40)', codepage='cp1252')
t.open(dbf.READ_WRITE)
t.append(('PEÑA', 'Peña López', 'Lengua'))
t.close()
t = dbf.Table('AULAT.DBF', 'ABREV C(4); NOMBRE C(40); EDIFICIO C(1)', codepage='cp1252')
t.open(dbf.READ_WRITE)
t.append(('LAB', 'Laboratorio', 'B'))
t.close()
)";

// The group organiser's tables: group G0 (MESO1A) takes MAT twice with one
// division, LEN in two divisions, FRA and ALE connected by code X, and INF,
// which no course record lists; an empty slot lies between. G1 takes MAT
// only.
const char* TablasOrganizador = R"(
campos = 'TNCG C(12); TNC C(8); ' + '; '.join(
    'ASIG%d C(4); CON%d C(2); DIV%d C(2)' % (d, d, d) for d in range(1, 21))
t = dbf.Table('TIPGRUP.dbf', campos, codepage='cp1252')
t.open(dbf.READ_WRITE)
r = ['MESO1A', 'M1'] + [''] * 60
def ranura(d, a, c='', v=''):
    r[2 + 3 * (d - 1)] = a; r[3 + 3 * (d - 1)] = c; r[4 + 3 * (d - 1)] = v
ranura(1, 'MAT'); ranura(2, 'MAT'); ranura(3, 'LEN', '', '1'); ranura(4, 'LEN', '', '2')
ranura(6, 'FRA', 'X'); ranura(7, 'ALE', 'X'); ranura(8, 'INF'); ranura(9, 'EF', 'Z')
t.append(tuple(r))
r = ['MESO1B', 'M1'] + [''] * 60
ranura(1, 'MAT')
t.append(tuple(r))
r = ['NADIE', 'M9'] + [''] * 60
ranura(1, 'MAT')
t.append(tuple(r))
t.close()
t = dbf.Table('CONEX.dbf', 'TNCCON C(10); NCON N(4,0)', codepage='cp1252')
t.open(dbf.READ_WRITE)
t.append(('M1X', 77)); t.append(('@', 0)); t.append(('M1A', 55))
t.close()
t = dbf.Table('ASIGCURT.dbf', 'NIVEL C(5); CURSO C(3); ASIG C(4); HORAS N(5,2)',
              codepage='cp1252')
t.open(dbf.READ_WRITE)
for a, h in (('MAT', 5), ('LEN', 6), ('FRA', 3), ('ALE', 7), ('EF', 2.5)):
    t.append(('ESO', '1', a, h))
t.close()
)";

// Fixture that starts from a model with one subject name, HIS, marked as changed and unsaved, so a
// test can tell whether an import replaced it.
class ImportarTest : public IntercambioPrueba
{
protected:
    void SetUp() override
    {
        IntercambioPrueba::SetUp();
        // The data path lives in the temporary folder; after a successful import its file name is
        // expected to be anonimo.dat.
        CarpetaDatos = (m_carpeta.Ruta() / "datos").string();
        RutaDatos = CarpetaDatos + "/instituto.dat";
        // A data set with one subject name, changed and unsaved.
        CopiarTexto(VecNomAsg[0].ABREV, "HIS");
        VecNomAsg[0].Id = 0;
        NumNomAsg = 1;
        HayDatos = true;
        DatosModificados = true;
        // Starts false so that a successful import can be seen setting it.
        ClavesPendientes = false;
    }
    // Builds the import steps. OfrecerGuardar returns m_guardar, which lets a test let the import
    // continue or stop it there, and PrepararTablas re-creates the working tables. Every callback
    // except PrepararTablas bumps a counter, so a test can assert which steps ran and how often.
    PasosImportacion Pasos()
    {
        PasosImportacion pasos;
        pasos.OfrecerGuardar = [this] {
            ++m_ofertas;
            return m_guardar;
        };
        pasos.PrepararTablas = [this] { return CrearTablas(m_programa, m_usuario) == 1; };
        pasos.Restaurar = [this] { ++m_restauraciones; };
        pasos.ParametrosGenerales = [this] { ++m_parametros; };
        pasos.MostrarDatos = [this] { ++m_mostrados; };
        return pasos;
    }

    int Importar(OrigenImportacion origen)
    {
        PasosImportacion pasos = Pasos();
        // Each call queues one Yes, used for the notice that names the exchange folder.
        m_usuario.respuestas.push_back(Respuesta::Si); // OK to the notice
        return ImportarDatos(origen, m_programa, m_intercambio, pasos, m_usuario);
    }

    // Reads a working table of the program folder as '|'-joined lines.
    std::string Trabajo(const char* tabla, const std::string& campos)
    {
        return LeerTablaPython(ArchivoTabla(m_programa, tabla), campos);
    }

    bool m_guardar = true;
    int m_ofertas = 0;
    int m_restauraciones = 0;
    int m_parametros = 0;
    int m_mostrados = 0;
};

TEST_F(ImportarTest, Gestion2002LlenaLasTablasYVaciaElModelo)
{
    Python(ListasBasicas);
    Python(R"(
t = dbf.Table('ASIGT.dbf', 'CASIG C(4); CPROF C(4); CGRUP C(4); CAULA C(4); HORAS N(5,2);'
              ' SESIONES C(30); NALUM N(3,0)', codepage='cp1252')
t.open(dbf.READ_WRITE)
t.append(('A1', 'PEÑA', 'G0', 'LAB', 3, '111', 25))
t.append(('A2', '', 'G1', '', 2.5, '12345678901234567890', 0))
t.close()
)");
    ASSERT_EQ(Importar(OrigenImportacion::Gestion2002), 1);

    EXPECT_EQ(m_ofertas, 1);
    EXPECT_EQ(m_parametros, 1);
    EXPECT_EQ(m_mostrados, 1);
    EXPECT_EQ(NumNomAsg, 0); // the data frame fills the model from the tables
    EXPECT_EQ(fs::path(RutaDatos).filename(), "anonimo.dat");
    EXPECT_TRUE(HayDatos);
    EXPECT_FALSE(HaySolucion);
    EXPECT_TRUE(DatosModificados);
    EXPECT_TRUE(ClavesPendientes);

    const std::string nomAsg =
        Trabajo("NomAsg.dbf", "N,ID,ABREV,ABREV8,NOMBRE,POND,COLORFONDO,COLORFUENT,ESTILOFOND");
    // The first subject name gets N 1 and ID 0, POND 1, the colour ColorConex(0), 0 and 5.
    EXPECT_NE(nomAsg.find("1|0|A0|ASIGN0|Asignatura 0|1|" + std::to_string(ColorConex(0))
                         + "|0|5\n"),
              std::string::npos)
        << nomAsg;
    // The tenth subject name is N 10, ID 9; a long code is cut to the column.
    EXPECT_NE(nomAsg.find("10|9|A9|"), std::string::npos);
    // MATEMATICAS is cut to the column widths: 4 characters for ABREV and 8 for ABREV8.
    EXPECT_NE(nomAsg.find("11|10|MATE|MATEMATI|Matemáticas|"), std::string::npos);
    const std::string grup = Trabajo("grup", "N,ID,ABREV,TURNO,NIVEL,CURSO,GRUPO,MAXALUM");
    // Groups, teachers and rooms are numbered N = 10 × (ID + 1): G9, with ID 9, gets N 100. Its
    // GRUPO J is chr(65 + 9).
    EXPECT_NE(grup.find("100|9|G9|M|ESO|1|J|0\n"), std::string::npos) << grup;
    EXPECT_EQ(Trabajo("prof", "N,ID,ABREV,NOMBRE,DEPART,MAXHDIA,MINHDIA"),
              "10|0|PEÑA|Peña López|Lengua|5|2\n");
    EXPECT_EQ(Trabajo("aula", "N,ID,ABREV,NOMBRE,EDIFICIO,MAXALUM"),
              "10|0|LAB|Laboratorio|B|0\n");
    EXPECT_NE(Bytes(ArchivoTabla(m_programa, "aula")).find(std::string(200, '.')),
              std::string::npos);
    // HORAS 3 becomes "3" and 2.5 becomes "2½". SESIONES is cut to 14 characters, NALUM comes out
    // 0 whatever the exchange held, and NCON is empty.
    EXPECT_EQ(Trabajo("asig", "N,ID,ASIG,PROF,GRUP,AULA,NHORAS,SESI,NALUM,NCON"),
              "1|0|A1|PEÑA|G0|LAB|3|111|0|\n"
              "2|1|A2||G1||2½|12345678901234|0|\n");
}

TEST_F(ImportarTest, Gestion2001LeeLaCarpetaImportYSoloLasTablasQueHay)
{
    // Only the rooms were left in the Import folder (the seed tables of
    // the others are empty).
    const fs::path importacion = m_programa / "Import";
    {
        // Writes the Import folder's own tables through Cursor, in the program's format rather
        // than the exchange folder's.
        Cursor aulas;
        ASSERT_TRUE(aulas.Abrir(importacion.string(), "aula"));
        aulas.Anadir();
        aulas.Escribir("ABREV", "GIM");
        aulas.Escribir("NOMBRE", "Gimnasio");
        ASSERT_TRUE(aulas.Grabar());
        Cursor lineas;
        ASSERT_TRUE(lineas.Abrir(importacion.string(), "asig"));
        lineas.Anadir();
        lineas.Escribir("ASIG", "EF");
        lineas.Escribir("AULA", "GIM");
        lineas.Escribir("NHORAS", "1\xBD"); // this program's own way of writing 1½
        lineas.Escribir("SESI", "1\xBD");
        ASSERT_TRUE(lineas.Grabar());
    }
    ASSERT_EQ(Importar(OrigenImportacion::Gestion2001), 1);
    // The general-parameters step runs for the 2002 import but not for this origin.
    EXPECT_EQ(m_parametros, 0);
    EXPECT_EQ(Trabajo("aula", "N,ID,ABREV,NOMBRE"), "10|0|GIM|Gimnasio\n");
    EXPECT_EQ(Trabajo("asig", "N,ID,ASIG,AULA,NHORAS,SESI"), "1|0|EF|GIM|1½|1½\n");
    // Tables left empty in the Import folder give empty working tables rather than keeping the
    // model's old contents.
    EXPECT_EQ(Trabajo("prof", "ABREV"), "");
    EXPECT_EQ(Trabajo("NomAsg.dbf", "ABREV"), "");
}

TEST_F(ImportarTest, TextosDeCodigo850SeConvierten)
{
    Python(R"(
t = dbf.Table('proft.dbf', 'ABREV C(4); NOMBRE C(40); DEPART C(40)', codepage='cp850')
t.open(dbf.READ_WRITE)
t.append(('NUÑ', 'Núñez', 'Física'))
t.close()
)");
    ASSERT_EQ(Importar(OrigenImportacion::Gestion2002), 1);
    EXPECT_EQ(Trabajo("prof", "ABREV,NOMBRE,DEPART"), "NUÑ|Núñez|Física\n");
}

TEST_F(ImportarTest, GruposGeneraLineasYNumeraConexiones)
{
    Python(ListasBasicas);
    Python(TablasOrganizador);
    ASSERT_EQ(Importar(OrigenImportacion::Grupos), 1);
    EXPECT_EQ(m_parametros, 0);
    EXPECT_TRUE(ClavesPendientes);
    // MAT, listed twice for G0 in one division, gives a single line. LEN in divisions 1 and 2
    // gives two. FRA and ALE share code X, so both carry the number of CONEX key M1X (TNC M1 plus
    // X). EF's code Z has no CONEX record and carries no connection. MESO1A (turn, level, course,
    // group) maps to G0 and MESO1B to G1; NADIE matches no group and gives no line.
    EXPECT_EQ(Trabajo("asig", "N,ID,ASIG,PROF,GRUP,AULA,NHORAS,SESI,NCON,SESICON"),
              "1|0|MAT||G0||5|11111||\n"
              "2|1|LEN||G0||6|222||\n"
              "3|2|LEN||G0||6|222||\n"
              "4|3|FRA||G0||3|111|2|111\n"
              "5|4|ALE||G0||7|2221|2|2221\n"
              "6|5|INF||G0|||||\n"
              "7|6|EF||G0||2½|11||\n"
              "8|7|MAT||G1||5|11111||\n");
    // Numbered in key order: M1A 1, M1X 2, "@" (first in order) repeats 0.
    EXPECT_EQ(LeerTablaPython(m_intercambio / "CONEX.dbf", "TNCCON,NCON"), "M1X|2\n@|0\nM1A|1\n");
}

// The user who presses Stop at the given poll of the import's reading.
class UsuarioQuePara : public InterlocutorGuion
{
public:
    // Holds a reference to the import's stop flag, so setting it from Sondear is what the reader
    // sees.
    UsuarioQuePara(bool& parar, int sondeo) : m_parar(parar), m_sondeo(sondeo) {}
    void Sondear() override
    {
        // Counts every poll and raises the flag exactly at poll m_sondeo; with -1 the flag is
        // never raised, since the count starts at 1 and only grows.
        if (++sondeos == m_sondeo)
            m_parar = true;
    }
    int sondeos = 0;

private:
    bool& m_parar;
    int m_sondeo;
};

// Stopped at its first poll, in the middle or at its last, the organiser's
// import changes nothing: no model, working table or exchange table (its
// connection numbers included), and no message; its progress was shown.
TEST_F(ImportarTest, PararLaImportacionNoCambiaNada)
{
    Python(ListasBasicas);
    Python(TablasOrganizador);
    bool nunca = false;
    UsuarioQuePara contador(nunca, -1);
    // First run with a never-stopping user, only to learn how many polls a complete read makes.
    Avance avance{contador, nunca};
    Importacion importacion;
    ErrorIntercambio error;
    ASSERT_TRUE(
        LeerImportacion(OrigenImportacion::Grupos, m_intercambio, 5, importacion, error, &avance));
    const int sondeos = contador.sondeos;
    // At least four polls keep the first, middle and last stops at three distinct points.
    ASSERT_GT(sondeos, 3);

    const std::string antes = Instantanea();
    const auto programa = Archivos(m_programa);
    const auto intercambio = Archivos(m_intercambio);
    for (const int sondeo : {1, sondeos / 2, sondeos}) {
        SCOPED_TRACE(sondeo);
        PasosImportacion pasos = Pasos();
        // Binds the user to pasos.parar, the flag this very import checks, so the stop takes
        // effect at the chosen poll.
        UsuarioQuePara usuario(pasos.parar, sondeo);
        usuario.respuestas.push_back(Respuesta::Si); // OK to the notice

        EXPECT_EQ(
            ImportarDatos(OrigenImportacion::Grupos, m_programa, m_intercambio, pasos, usuario), 0);

        EXPECT_EQ(usuario.sondeos, sondeo);
        EXPECT_TRUE(usuario.avisos.empty());
        EXPECT_FALSE(usuario.pasos.empty());
        // The last progress report is (0, 0), and the busy count is back to zero, so a stopped
        // import still clears its progress display.
        EXPECT_EQ(usuario.pasos.back(), std::make_pair(0, 0));
        EXPECT_EQ(usuario.ocupado, 0);
        EXPECT_EQ(Instantanea(), antes);
        EXPECT_EQ(Archivos(m_programa), programa);
        EXPECT_EQ(Archivos(m_intercambio), intercambio);
        // None of the steps after reading ran: not Restaurar, not the general parameters, not the
        // display.
        EXPECT_EQ(m_mostrados + m_restauraciones + m_parametros, 0);
    }
}

// A damaged or unusable exchange table: refused with a message naming the
// table and the field, the model, the working tables and the exchange
// tables as they were.
struct CasoDanado
{
    // Also serves as the test's display name in the instantiation below.
    const char* nombre;
    OrigenImportacion origen;
    const char* guion;
    // Substrings that must all appear in the single message: the table, the field, and for
    // overflows the record count found and the capacity.
    std::vector<std::string> enMensaje;
};

class ImportacionDanadaTest : public ImportarTest,
                              public ::testing::WithParamInterface<CasoDanado>
{
};

TEST_P(ImportacionDanadaTest, NoCambiaNada)
{
    const CasoDanado& caso = GetParam();
    Python(ListasBasicas);
    Python(caso.guion);
    const std::string antes = Instantanea();
    const auto programa = Archivos(m_programa);
    const auto intercambio = Archivos(m_intercambio);

    // Importar queues a Yes for the notice, so the refusal comes from the damaged table, not from
    // a cancel.
    EXPECT_EQ(Importar(caso.origen), 0);

    ASSERT_EQ(m_usuario.avisos.size(), 1u);
    for (const std::string& parte : caso.enMensaje)
        EXPECT_NE(m_usuario.avisos[0].find(parte), std::string::npos)
            << m_usuario.avisos[0] << " lacks " << parte;
    EXPECT_EQ(Instantanea(), antes);
    EXPECT_EQ(Archivos(m_programa), programa);
    EXPECT_EQ(Archivos(m_intercambio), intercambio);
    EXPECT_EQ(m_mostrados, 0);
}

// Each case writes its damaged table after the four basic lists. The organiser overflow is 301
// rows × 20 slots = 6020 lines against 6000, each slot holding a distinct hex code so none merge.
// The last lambda names each instantiation by nombre.
INSTANTIATE_TEST_SUITE_P(
    Tablas, ImportacionDanadaTest,
    ::testing::Values(
        CasoDanado{"TablaDanada", OrigenImportacion::Gestion2002,
                   "open('AsigNomt.dbf', 'wb').write(b'\\x03basura')\n", {"AsigNomt.dbf"}},
        CasoDanado{"FaltaCampo", OrigenImportacion::Gestion2002,
                   "os.remove('proft.dbf')\n"
                   "t = dbf.Table('proft.dbf', 'ABREV C(4); NOMBRE C(40)')\n",
                   {"proft.dbf", "DEPART"}},
        CasoDanado{"CampoLogico", OrigenImportacion::Gestion2002,
                   "os.remove('AULAT.DBF')\n"
                   "t = dbf.Table('aulat.dbf', 'ABREV C(4); NOMBRE C(40); EDIFICIO L')\n",
                   {"aulat.dbf", "EDIFICIO"}},
        CasoDanado{"HorasQueNoSonNumero", OrigenImportacion::Gestion2002,
                   "t = dbf.Table('ASIGT.dbf', 'CASIG C(4); CPROF C(4); CGRUP C(4); CAULA C(4);"
                   " HORAS C(3); SESIONES C(14)')\n"
                   "t.open(dbf.READ_WRITE); t.append(('A', '', '', '', '3', '1'));"
                   " t.append(('B', '', '', '', 'x', '1')); t.close()\n",
                   {"ASIGT.dbf", "HORAS", "registro 2"}},
        CasoDanado{"HorasVacias", OrigenImportacion::Gestion2002,
                   "t = dbf.Table('ASIGT.dbf', 'CASIG C(4); CPROF C(4); CGRUP C(4); CAULA C(4);"
                   " HORAS C(3); SESIONES C(14)')\n"
                   "t.open(dbf.READ_WRITE); t.append(('A', '', '', '', '', '1')); t.close()\n",
                   {"ASIGT.dbf", "HORAS"}},
        CasoDanado{"OtroCodigoDePagina", OrigenImportacion::Gestion2002,
                   "os.remove('GRUPOST.dbf')\n"
                   "t = dbf.Table('GRUPOST.dbf', 'ABREV C(4); TURNO C(1); NIVEL C(5);"
                   " CURSO C(3); GRUPO C(1)', codepage='cp866')\n"
                   "t.open(dbf.READ_WRITE); t.append(('Дом', 'M', 'ESO', '1', 'A')); t.close()\n",
                   {"GRUPOST.dbf", "ABREV"}},
        CasoDanado{"GruposSinConex", OrigenImportacion::Grupos,
                   "t = dbf.Table('TIPGRUP.dbf', 'TNCG C(12); TNC C(8); ' + '; '.join("
                   "'ASIG%d C(4); CON%d C(2); DIV%d C(2)' % (d, d, d) for d in range(1, 21)))\n",
                   {"CONEX.dbf"}},
        CasoDanado{"TipgrupSinRanura", OrigenImportacion::Grupos,
                   "t = dbf.Table('TIPGRUP.dbf', 'TNCG C(12); TNC C(8); ASIG1 C(4)')\n",
                   {"TIPGRUP.dbf", "CON1"}},
        CasoDanado{"HorasDeFecha", OrigenImportacion::Grupos,
                   "t = dbf.Table('TIPGRUP.dbf', 'TNCG C(12); TNC C(8); ' + '; '.join("
                   "'ASIG%d C(4); CON%d C(2); DIV%d C(2)' % (d, d, d) for d in range(1, 21)))\n"
                   "t = dbf.Table('CONEX.dbf', 'TNCCON C(10); NCON N(4,0)')\n"
                   "t = dbf.Table('ASIGCURT.dbf', 'NIVEL C(5); CURSO C(3); ASIG C(4);"
                   " HORAS D')\n",
                   {"ASIGCURT.dbf", "HORAS"}},
        // More than the model holds: before, what fitted was kept silently.
        CasoDanado{"ProfesoresQueNoCaben", OrigenImportacion::Gestion2002,
                   "os.remove('proft.dbf')\n"
                   "t = dbf.Table('proft.dbf', 'ABREV C(4); NOMBRE C(40); DEPART C(40)')\n"
                   "t.open(dbf.READ_WRITE)\n"
                   "for k in range(401): t.append(('P%d' % k, '', ''))\n"
                   "t.close()\n",
                   {"proft.dbf", "401", "400"}},
        CasoDanado{"LineasQueNoCaben", OrigenImportacion::Gestion2002,
                   "t = dbf.Table('ASIGT.dbf', 'CASIG C(4); CPROF C(4); CGRUP C(4); CAULA C(4);"
                   " HORAS N(4,1); SESIONES C(14)')\n"
                   "t.open(dbf.READ_WRITE)\n"
                   "for k in range(6001): t.append(('A%d' % (k % 10), '', 'G1', '', 2, '11'))\n"
                   "t.close()\n",
                   {"ASIGT.dbf", "6001", "6000"}},
        CasoDanado{"LineasDelOrganizadorQueNoCaben", OrigenImportacion::Grupos,
                   "t = dbf.Table('TIPGRUP.dbf', 'TNCG C(12); TNC C(8); ' + '; '.join("
                   "'ASIG%d C(4); CON%d C(2); DIV%d C(2)' % (d, d, d) for d in range(1, 21)))\n"
                   "t.open(dbf.READ_WRITE)\n"
                   "for r in range(301):\n"
                   "    fila = ['MESO1' + chr(65 + r % 10), 'T']\n"
                   "    for d in range(20): fila += ['%04X' % (20 * r + d), '', '']\n"
                   "    t.append(tuple(fila))\n"
                   "t.close()\n"
                   "t = dbf.Table('CONEX.dbf', 'TNCCON C(10); NCON N(4,0)')\n"
                   "t = dbf.Table('ASIGCURT.dbf', 'NIVEL C(5); CURSO C(3); ASIG C(4); HORAS N(4,1)')\n",
                   {"TIPGRUP.dbf", "6020", "6000"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The capacity counts the records a table holds, not those it deleted.
TEST_F(ImportarTest, LosRegistrosBorradosNoCuentanParaLaCapacidad)
{
    Python(ListasBasicas);
    // 402 records minus the two deleted ones leaves 400, exactly the teacher capacity, so the
    // import must succeed with no message.
    Python("os.remove('proft.dbf')\n"
           "t = dbf.Table('proft.dbf', 'ABREV C(4); NOMBRE C(40); DEPART C(40)')\n"
           "t.open(dbf.READ_WRITE)\n"
           "for k in range(402): t.append(('P%d' % k, '', ''))\n"
           "dbf.delete(t[0]); dbf.delete(t[5])\n"
           "t.close()\n");

    EXPECT_EQ(Importar(OrigenImportacion::Gestion2002), 1);

    EXPECT_TRUE(m_usuario.avisos.empty());
    Importacion importacion;
    ErrorIntercambio error;
    ASSERT_TRUE(LeerImportacion(OrigenImportacion::Gestion2002, m_intercambio, 5, importacion,
                                error));
    // The third table read is the teachers', and its rows exclude the deleted records.
    ASSERT_EQ(importacion.tablas[2].nombre, "PROF");
    EXPECT_EQ(importacion.tablas[2].filas.size(), 400u);
}

TEST_F(ImportarTest, CarpetaAusenteSeNombraYNoCambiaNada)
{
    // Without the exchange folder, the import must stop before any question or offer to save.
    fs::remove_all(m_intercambio);
    const std::string antes = Instantanea();
    EXPECT_EQ(Importar(OrigenImportacion::Grupos), 0);
    ASSERT_EQ(m_usuario.avisos.size(), 1u);
    EXPECT_NE(m_usuario.avisos[0].find(m_intercambio.string()), std::string::npos);
    EXPECT_NE(m_usuario.avisos[0].find("no existe"), std::string::npos);
    // Neither the offer to save nor the notice for a folder that is not there.
    EXPECT_EQ(m_ofertas, 0);
    EXPECT_TRUE(m_usuario.preguntas.empty());
    EXPECT_EQ(Instantanea(), antes);
}

TEST_F(ImportarTest, CancelarDejaTodoComoEstaba)
{
    Python(ListasBasicas);
    const std::string antes = Instantanea();
    const auto programa = Archivos(m_programa);
    // With enAviso, the offer to save lets the import go on and the queued No answers the notice.
    // Without it, the offer itself stops the import, so no question is asked at all.
    for (const bool enAviso : {true, false}) {
        SCOPED_TRACE(enAviso ? "at the notice" : "at the offer to save");
        PasosImportacion pasos = Pasos();
        m_guardar = enAviso;
        m_usuario.preguntas.clear();
        // Replaces the queue each pass, so one No is waiting whichever run this is.
        m_usuario.respuestas.assign({Respuesta::No});
        EXPECT_EQ(ImportarDatos(OrigenImportacion::Gestion2002, m_programa, m_intercambio, pasos,
                                m_usuario),
                  0);
        // The notice, asked only when the offer to save let the import go
        // on, names the real folder.
        ASSERT_EQ(m_usuario.preguntas.size(), enAviso ? 1u : 0u);
        if (enAviso) {
            EXPECT_NE(m_usuario.preguntas[0].find(m_intercambio.string()), std::string::npos);
        }
        EXPECT_TRUE(m_usuario.avisos.empty()); // no "finished" after a cancel
        EXPECT_EQ(Instantanea(), antes);
        EXPECT_EQ(Archivos(m_programa), programa);
        EXPECT_EQ(m_mostrados, 0);
    }
}

TEST_F(ImportarTest, CarpetaVaciaDaListasVacias)
{
    // A line left over from the previous data set, which an import from an empty folder must not
    // keep.
    Cursor lineas; // a line of the previous data set in the working tables
    ASSERT_TRUE(lineas.Abrir(m_programa.string(), "asig"));
    lineas.Anadir();
    lineas.Escribir("ASIG", "HIS");
    ASSERT_TRUE(lineas.Grabar());
    lineas.Cerrar();
    ASSERT_EQ(Importar(OrigenImportacion::Gestion2002), 1);
    EXPECT_EQ(m_mostrados, 1);
    // Every working table is empty after the import, including asig, which held a line before.
    for (const char* tabla : {"NomAsg.dbf", "prof", "grup", "aula", "asig"})
        EXPECT_EQ(Trabajo(tabla, "ID"), "") << tabla;
}

TEST_F(ImportarTest, GrabacionFallidaRestauraYNoTocaElModelo)
{
    Python(ListasBasicas);
    const std::string antes = Instantanea();
    PasosImportacion pasos = Pasos();
    // The teachers' working table cannot be opened once re-created.
    pasos.PrepararTablas = [this] {
        const bool bien = CrearTablas(m_programa, m_usuario) == 1;
        // ArchivoTabla finds the file whatever the case of its name; a directory named prof.dbf
        // then takes its place, so opening the table fails.
        fs::remove(ArchivoTabla(m_programa, "prof"));
        fs::create_directory(m_programa / "prof.dbf");
        return bien;
    };
    m_usuario.respuestas.push_back(Respuesta::Si);
    EXPECT_EQ(ImportarDatos(OrigenImportacion::Gestion2002, m_programa, m_intercambio, pasos,
                            m_usuario),
              0);
    ASSERT_EQ(m_usuario.avisos.size(), 1u);
    // The message names the table as PROF.dbf.
    EXPECT_NE(m_usuario.avisos[0].find("PROF.dbf"), std::string::npos) << m_usuario.avisos[0];
    // After a failed write, the Restaurar step runs once and the later steps do not run, leaving
    // the model as it was.
    EXPECT_EQ(m_restauraciones, 1);
    EXPECT_EQ(m_mostrados, 0);
    EXPECT_EQ(m_parametros, 0);
    EXPECT_EQ(Instantanea(), antes);
}

TEST(TextoHorasTest, MediasYEnteras)
{
    // Whole hours are written as digits. Any fraction becomes the single byte 0xBD after the
    // integer part, so 2.75 gives "2½" like 2.5 does, and 0.5 gives "0½".
    EXPECT_EQ(TextoHoras(3), "3");
    EXPECT_EQ(TextoHoras(2.5), "2\xBD");
    EXPECT_EQ(TextoHoras(2.75), "2\xBD");
    EXPECT_EQ(TextoHoras(0.5), "0\xBD");
    EXPECT_EQ(TextoHoras(0), "0");
}

} // namespace
