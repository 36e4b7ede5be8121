/*
 * Tests the export of the working tables and the session model to the school-management exchange
 * formats, plus the HoraHasta time helper. The fixture fills the working tables through Fila and
 * the model globals through ModeloConSesiones before each test. A test then writes any exchange
 * tables it needs with a Python script, queues the user's answers and calls ExportarGestion2002 or
 * ExportarGestion2001. It reads the results back with LeerTablaPython. One test also imports what
 * was exported and checks that the working tables come back unchanged.
 */
#include "tables/Exportar.h"

#include "tables/BaseDatos.h"
#include "tables/CrearTablas.h"
#include "tables/Cursor.h"
#include "tables/Importar.h"

#include "core/CodigoPagina.h"
#include "core/Configuracion.h"
#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/Texto.h"

#include "IntercambioPrueba.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// Fixture whose every test starts from the same four working tables and the same four-session
// model, so that SolucEsperada holds for both export editions.
class ExportarTest : public IntercambioPrueba
{
protected:
    // The base SetUp runs first, because the rows added here are written into the program folder
    // that m_programa points to.
    void SetUp() override
    {
        IntercambioPrueba::SetUp();
        ModeloConSesiones();
        // The working lists, as the data frame keeps them.
        Fila("NomAsg.dbf", {{"ABREV", "MAT"}, {"ABREV8", "MATEMAT"}, {"NOMBRE", "Matemáticas"}});
        Fila("NomAsg.dbf", {{"ABREV", "FIS"}, {"ABREV8", "FISICA"}, {"NOMBRE", "Física"}});
        Fila("prof", {{"ABREV", "PEÑA"}, {"NOMBRE", "Peña López"}, {"DEPART", "Lengua"}});
        Fila("grup", {{"ABREV", "1A"}, {"TURNO", "M"}, {"NIVEL", "ESO"}, {"CURSO", "1"},
                      {"GRUPO", "A"}});
        Fila("aula", {{"ABREV", "LAB"}, {"NOMBRE", "Laboratorio"}, {"EDIFICIO", "B"}});
    }
    // Appends one record to a working table of the program folder, setting only the listed fields,
    // each converted from UTF-8 to the ANSI code page the tables store.
    void Fila(const char* tabla, std::vector<std::pair<const char*, const char*>> campos)
    {
        Cursor cursor;
        // An ASSERT in a void helper returns only from Fila, so a failed open ends this row and
        // not the calling test.
        ASSERT_TRUE(cursor.Abrir(m_programa.string(), tabla));
        cursor.Anadir();
        for (const auto& [campo, valor] : campos)
            cursor.Escribir(campo, Utf8AAnsi(valor));
        ASSERT_TRUE(cursor.Grabar());
    }

    // A subject, a teacher, two groups and a room, and four session parts:
    // one placed at cell 14 (day 2, third cell) of one cell, one unplaced
    // of two cells with a reassigned group, one of an undetermined teacher
    // with the teacher chosen for it, and a placeholder.
    static void ModeloConSesiones()
    {
        CopiarTexto(VecNomAsg[0].ABREV, "MAT");
        CopiarTexto(VecProf[0].ABREV, Utf8AAnsi("PEÑA"));
        CopiarTexto(VecGrup[0].ABREV, "1A");
        CopiarTexto(VecGrup[0].TURNO, "M");
        CopiarTexto(VecGrup[0].NIVEL, "ESO");
        CopiarTexto(VecGrup[0].CURSO, "1");
        CopiarTexto(VecGrup[0].GRUPO, "A");
        CopiarTexto(VecGrup[1].ABREV, "1B");
        CopiarTexto(VecGrup[1].GRUPO, "B");
        CopiarTexto(VecAula[0].ABREV, "LAB");
        // Resets each of the four sessions to index 0 for subject, name, group, teacher and room,
        // unplaced (-1) and one cell long; the lines after this loop only change what differs.
        for (int i = 0; i < 4; ++i) {
            RegSesion& s = *PtrSesion(i);
            s.Asig = 0;
            s.NomAsg = 0;
            s.Grup = 0;
            s.Prof = 0;
            s.Aula = 0;
            s.Posicion = -1;
            s.Duracion = 1;
        }
        // In the output, cell 14 becomes DIA 2, HORA 2.0, and one cell becomes 0.5 sessions (the
        // first row of SolucEsperada).
        PtrSesion(0)->Posicion = 14;
        // Two cells come out as SESIONES 1.0, and the unplaced position as DIA 0, HORA 0.0 (second
        // row of SolucEsperada).
        PtrSesion(1)->Duracion = 2;
        // The row of this session carries group 1B, whose TURNO, NIVEL and CURSO were never set
        // and so come out empty.
        PtrSesion(1)->GrupReasig = 1;
        PtrSesion(1)->Aula = 29999;
        // Its row in SolucEsperada carries PEÑA, the teacher picked through ProfAsignado, and cell
        // 15 becomes HORA 2.5.
        PtrSesion(2)->Prof = 29998;
        PtrSesion(2)->ProfAsignado = 0;
        PtrSesion(2)->Posicion = 15;
        // The placeholder yields no row: four sessions give the three rows of SolucEsperada.
        PtrSesion(3)->Asig = 29999;
        // Marks index 3 as the last session in use, so the export walks sessions 0 to 3.
        UltimaSesion = 3;
        // Twelve rows of one day's hours. Row k = 2 × (hour − 1), so hour 3 reads row 4 (09:00)
        // and hour 1 reads row 0 (00:00).
        for (int k = 0; k < 12; ++k) {
            // The odd rows are the half hours, which whole hours skip.
            CopiarTexto(TablaHoras[k].Inicio, k == 0 ? "00:00" : k % 2 ? "10:00" : "09:00");
            CopiarTexto(TablaHoras[k].Duracion, "55");
        }
        // Only day 2 gets a name; days without one come out as LUNES or VIERNES in DiasHorast.
        CopiarTexto(NombresDias[1], "Martes");
    }
};

// One line per exported session, in the field order of CamposSoluc, as LeerTablaPython joins them
// with '|'.
const char* SolucEsperada = "MAT|PEÑA|1A|M|ESO|1|A|LAB|2|2.0|0.5\n"
                            "MAT|PEÑA|1B||||B||0|0.0|1.0\n"
                            "MAT|PEÑA|1A|M|ESO|1|A|LAB|2|2.5|0.5\n";
const char* CamposSoluc = "ASIG,PROF,CODGRUPO,TURNO,NIVEL,CURSO,GRUPO,AULA,DIA,HORA,SESIONES";

TEST_F(ExportarTest, Gestion2002AnadeLoQueFaltaYLlenaSolucYDiasHoras)
{
    // Sets up the exchange folder. AsigNomt already holds MAT under another name, proft is empty
    // and in code page 850, and DiasHorast holds one old record for day 2, hour 3. No group or
    // room table is created.
    Python(R"(
t = dbf.Table('AsigNomt.dbf', 'NOMBRE C(40); COD C(4); CODLARGO C(8)', codepage='cp1252')
t.open(dbf.READ_WRITE); t.append(('Otro nombre', 'MAT', 'M')); t.close()
t = dbf.Table('proft.dbf', 'ABREV C(4); NOMBRE C(40); DEPART C(40)', codepage='cp850')
t.close()
t = dbf.Table('DiasHorast.dbf', 'DIA N(2,0); HORA N(4,1); DIHO C(4); TEXTODIA C(20);'
              ' HORADESDE C(8); HORAHASTA C(8); MINUTOS C(4)', codepage='cp1252')
t.open(dbf.READ_WRITE); t.append((2, 3, 'X23', 'viejo', '', '', '')); t.close()
)");
    // The Yes answers the confirmation the export asks for before writing.
    m_usuario.respuestas.push_back(Respuesta::Si);
    ASSERT_EQ(ExportarGestion2002(m_programa, m_intercambio, m_usuario), 1);
    ASSERT_EQ(m_usuario.avisos.size(), 1u);
    EXPECT_EQ(m_usuario.avisos[0], "Proceso terminado");

    // MAT is there already, under another name: only FIS is added.
    EXPECT_EQ(LeerTablaPython(m_intercambio / "AsigNomt.dbf", "NOMBRE,COD,CODLARGO"),
              "Otro nombre|MAT|M\nFísica|FIS|FISICA\n");
    // A table in code page 850 gets its texts in that code page.
    EXPECT_EQ(LeerTablaPython(m_intercambio / "proft.dbf", "ABREV,NOMBRE,DEPART"),
              "PEÑA|Peña López|Lengua\n");
    // No group or room table in the folder: none is created.
    EXPECT_TRUE(ArchivoTabla(m_intercambio, "GRUPOST").empty());
    EXPECT_TRUE(ArchivoTabla(m_intercambio, "AULAT").empty());
    EXPECT_EQ(LeerTablaPython(ArchivoTabla(m_intercambio, "Soluc.dbf"), CamposSoluc),
              SolucEsperada);

    const std::string dias =
        LeerTablaPython(m_intercambio / "DiasHorast.dbf", "DIA,HORA,DIHO,TEXTODIA,HORADESDE,"
                                                          "HORAHASTA,MINUTOS");
    // Thirty records are expected: five days times six whole hours. The existing day-2, hour-3
    // record is updated in place rather than added a second time.
    EXPECT_EQ(std::count(dias.begin(), dias.end(), '\n'), 30) << dias;
    // The record of day 2, hour 3 keeps its DIHO and gets the new texts.
    EXPECT_EQ(dias.substr(0, dias.find('\n')), "2|3.0|X23|Martes|09:00|09:55|55");
    // A missing one is added; a start at midnight leaves no end time.
    EXPECT_NE(dias.find("\n1|1.0|11|LUNES|00:00||55\n"), std::string::npos) << dias;
    EXPECT_NE(dias.find("\n2|1.0|21|Martes|00:00||55\n"), std::string::npos) << dias;
    // DIHO joins day and hour: day 5, hour 6 gives "56", and hour 6 reads row 10, 09:00.
    EXPECT_NE(dias.find("\n5|6.0|56|VIERNES|09:00|09:55|55\n"), std::string::npos) << dias;
}

TEST_F(ExportarTest, Gestion2002SinCarpetaOCanceladaNoEscribeNiTermina)
{
    Python("t = dbf.Table('proft.dbf', 'ABREV C(4); NOMBRE C(40); DEPART C(40)')\n");
    // Answering No to the confirmation must stop the export before any table is written.
    m_usuario.respuestas.push_back(Respuesta::No);
    EXPECT_EQ(ExportarGestion2002(m_programa, m_intercambio, m_usuario), 0);
    EXPECT_TRUE(m_usuario.avisos.empty()); // no "Proceso terminado" after a cancel
    EXPECT_EQ(LeerTablaPython(m_intercambio / "proft.dbf", "ABREV"), "");
    EXPECT_TRUE(ArchivoTabla(m_intercambio, "Soluc.dbf").empty());

    const fs::path ausente = m_carpeta.Ruta() / "no-esta";
    // A folder that does not exist is reported by its path and is not created.
    EXPECT_EQ(ExportarGestion2002(m_programa, ausente, m_usuario), 0);
    ASSERT_EQ(m_usuario.avisos.size(), 1u);
    EXPECT_NE(m_usuario.avisos[0].find(ausente.string()), std::string::npos);
    EXPECT_NE(m_usuario.avisos[0].find("no existe"), std::string::npos);
    EXPECT_FALSE(fs::exists(ausente));
}

TEST_F(ExportarTest, Gestion2002ConTablaSinCampoNoEscribeNada)
{
    Python(R"(
t = dbf.Table('AsigNomt.dbf', 'NOMBRE C(40); COD C(4); CODLARGO C(8)')
t = dbf.Table('GRUPOST.dbf', 'ABREV C(4); TURNO C(1); NIVEL C(5); CURSO C(3)')
)");
    m_usuario.respuestas.push_back(Respuesta::Si);
    // GRUPOST lacks its GRUPO field, so the whole export is refused with a message naming the
    // table and the field.
    EXPECT_EQ(ExportarGestion2002(m_programa, m_intercambio, m_usuario), 0);
    ASSERT_EQ(m_usuario.avisos.size(), 1u);
    EXPECT_NE(m_usuario.avisos[0].find("GRUPOST.dbf"), std::string::npos);
    EXPECT_NE(m_usuario.avisos[0].find("GRUPO"), std::string::npos);
    // The subject names, checked first, were not written either.
    EXPECT_EQ(LeerTablaPython(m_intercambio / "AsigNomt.dbf", "COD"), "");
    EXPECT_TRUE(ArchivoTabla(m_intercambio, "Soluc.dbf").empty());
}

// An exchange table whose header says it has a production index: records
// added or changed behind its index would leave the index stale, so the
// export stops before writing anything and names the table. A flagged table
// that gets nothing added is left as it is and does not stop the export.
TEST_F(ExportarTest, Gestion2002ConTablaIndexadaAvisaAntesDeGrabar)
{
    // One scenario: the Python script that builds the folder, the table whose header gets the
    // index flag, and the result ExportarGestion2002 must return.
    struct Caso
    {
        const char* nombre;
        const char* guion;
        const char* indexada;
        int resultado;
    };
    const Caso casos[] = {
        {"NombresQueFaltan",
         "t = dbf.Table('AsigNomt.dbf', 'NOMBRE C(40); COD C(4); CODLARGO C(8)')\n"
         "t.open(dbf.READ_WRITE); t.append(('Mates', 'MAT', 'M')); t.close()\n",
         "AsigNomt.dbf", 0},
        {"DiasYHoras",
         "t = dbf.Table('DiasHorast.dbf', 'DIA C(2); HORA C(2); DIHO C(4); TEXTODIA C(20);"
         " HORADESDE C(8); HORAHASTA C(8); MINUTOS C(4)')\n",
         "DiasHorast.dbf", 0},
        {"NadaQueAnadir",
         "t = dbf.Table('AsigNomt.dbf', 'NOMBRE C(40); COD C(4); CODLARGO C(8)')\n"
         "t.open(dbf.READ_WRITE); t.append(('Mates', 'MAT', 'M'));"
         " t.append(('Fis', 'FIS', 'F')); t.close()\n",
         "AsigNomt.dbf", 1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Empties the exchange folder so each case sees only the tables its own script creates.
        for (const auto& entrada : fs::directory_iterator(m_intercambio))
            fs::remove(entrada.path());
        Python(caso.guion);
        const fs::path indexada = m_intercambio / caso.indexada;
        {
            // Byte 28 of a dBase header holds the table flags; writing 1 there marks a production
            // index. The enclosing block closes the stream so the byte is on disk before the file
            // is read back.
            std::fstream cabecera(indexada, std::ios::in | std::ios::out | std::ios::binary);
            cabecera.seekp(28);
            cabecera.put(1);
        }
        std::ifstream leida(indexada, std::ios::binary);
        // The flagged file's bytes before the export; they must match afterwards whether the
        // export stops or succeeds.
        const std::string antes((std::istreambuf_iterator<char>(leida)), {});
        // A fresh user per case, so notices and answers from the previous case do not carry over.
        m_usuario = InterlocutorGuion();
        m_usuario.respuestas.push_back(Respuesta::Si);
        EXPECT_EQ(ExportarGestion2002(m_programa, m_intercambio, m_usuario), caso.resultado);
        ASSERT_EQ(m_usuario.avisos.size(), 1u);
        std::ifstream despues(indexada, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(despues)), {}), antes);
        // In the third case, MAT and FIS are both present already, so nothing is added, the flag
        // does no harm and the export finishes normally.
        if (caso.resultado == 1) {
            EXPECT_EQ(m_usuario.avisos[0], "Proceso terminado");
            continue;
        }
        EXPECT_NE(m_usuario.avisos[0].find(indexada.string()), std::string::npos)
            << m_usuario.avisos[0];
        EXPECT_NE(m_usuario.avisos[0].find("No se ha grabado nada"), std::string::npos);
        EXPECT_TRUE(ArchivoTabla(m_intercambio, "Soluc.dbf").empty());
    }
}

TEST_F(ExportarTest, Gestion2001CopiaLasTablasYLlenaSoluc)
{
    m_usuario.respuestas.push_back(Respuesta::Si);
    // The 2001 edition takes no exchange folder; it writes into the Export subfolder of the
    // program folder.
    ASSERT_EQ(ExportarGestion2001(m_programa, m_usuario), 1);
    const fs::path exportacion = m_programa / "Export";
    // All five working tables are copied, asig included, along with a solution table filled from
    // the model.
    for (const char* tabla : {"NomAsg.dbf", "prof.dbf", "grup.dbf", "aula.dbf", "asig.dbf"})
        EXPECT_FALSE(ArchivoTabla(exportacion, tabla).empty()) << tabla;
    EXPECT_EQ(LeerTablaPython(ArchivoTabla(exportacion, "prof"), "ABREV,NOMBRE"),
              "PEÑA|Peña López\n");
    EXPECT_EQ(LeerTablaPython(ArchivoTabla(exportacion, "soluc"), CamposSoluc), SolucEsperada);
    // The program folder's own solution table stays empty.
    EXPECT_EQ(LeerTablaPython(ArchivoTabla(m_programa, "soluc"), "ASIG"), "");
    EXPECT_EQ(m_usuario.avisos, std::vector<std::string>{"Proceso terminado"});
}

// What goes out for the 2002 editions comes back in by their import.
TEST_F(ExportarTest, IdaYVueltaDeLosDatosBasicos)
{
    // Creates the four exchange tables empty, so the export fills them only from the working
    // tables.
    Python(R"(
for nombre, campos in (('AsigNomt', 'NOMBRE C(40); COD C(4); CODLARGO C(8)'),
                       ('GRUPOST', 'ABREV C(4); TURNO C(1); NIVEL C(5); CURSO C(3); GRUPO C(1)'),
                       ('proft', 'ABREV C(4); NOMBRE C(40); DEPART C(40)'),
                       ('aulat', 'ABREV C(4); NOMBRE C(40); EDIFICIO C(1)')):
    dbf.Table(nombre + '.dbf', campos, codepage='cp1252').close()
)");
    // Concatenates the four working tables in a fixed order, so one string comparison covers all
    // of them.
    const auto leer = [this] {
        return LeerTablaPython(ArchivoTabla(m_programa, "NomAsg.dbf"), "ABREV,ABREV8,NOMBRE")
               + LeerTablaPython(ArchivoTabla(m_programa, "prof"), "ABREV,NOMBRE,DEPART")
               + LeerTablaPython(ArchivoTabla(m_programa, "grup"), "ABREV,TURNO,NIVEL,CURSO,GRUPO")
               + LeerTablaPython(ArchivoTabla(m_programa, "aula"), "ABREV,NOMBRE,EDIFICIO");
    };
    const std::string antes = leer();
    m_usuario.respuestas.push_back(Respuesta::Si);
    ASSERT_EQ(ExportarGestion2002(m_programa, m_intercambio, m_usuario), 1);

    PasosImportacion pasos;
    // The import re-creates the working tables before filling them, so the comparison at the end
    // sees only what came back from the exchange folder.
    pasos.PrepararTablas = [this] { return CrearTablas(m_programa, m_usuario) == 1; };
    m_usuario.respuestas.push_back(Respuesta::Si);
    ASSERT_EQ(ImportarDatos(OrigenImportacion::Gestion2002, m_programa, m_intercambio, pasos,
                            m_usuario),
              1);
    EXPECT_EQ(leer(), antes);
    // Makes sure the compared data includes an accented name, so the code-page conversion in both
    // directions is actually exercised.
    EXPECT_NE(antes.find("Física"), std::string::npos);
}

TEST(HoraHastaTest, SumaMinutosSinSegundos)
{
    // HoraHasta adds the minutes to an H:MM or HH:MM start and writes two-digit hours. It wraps
    // past midnight (23:30 + 60 gives 00:30), returns empty for an empty or 00:00 start, and
    // returns the padded start when the minutes are empty.
    EXPECT_EQ(HoraHasta("09:00", "55"), "09:55");
    EXPECT_EQ(HoraHasta("9:30", "45"), "10:15");
    EXPECT_EQ(HoraHasta("23:30", "60"), "00:30");
    EXPECT_EQ(HoraHasta("00:00", "55"), "");
    EXPECT_EQ(HoraHasta("", "55"), "");
    EXPECT_EQ(HoraHasta("9:00", ""), "09:00");
}

} // namespace
