/*
 * Tests the reports that list timetable sessions by state. The fixture places sessions in each
 * state a report checks and keeps their indices by name. Comprobar answers the condition check
 * with fixed codes for three of them. The parameterized test turns each report name into a report
 * and compares the parts it lists with the named sessions, sorted. Further tests build single
 * report rows, and fill a data module's report table twice, sort it by a field index, and make its
 * file or its batch file impossible to write.
 */
#include "solution/Informes.h"

#include "tables/BaseDatos.h"
#include "tables/DataMod.h"

#include "core/Configuracion.h"

#include "tests/comun/CarpetaTemporal.h"
#include "tests/comun/InterlocutorGuion.h"
#include "tests/solution/SolucionPrueba.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Sessions in every state a report looks at, by name.
class InformesTest : public SolucionPrueba
{
protected:
    void SetUp() override
    {
        SolucionPrueba::SetUp();
        // Every setup step depends on this returning 1, so the assertion stops the test at once if
        // it fails.
        ASSERT_EQ(ReservarDatosAsig(), 1);
        for (int i = 3; i < 6; ++i)
            Linea(i, Ninguno);
        // Row texts name the day, as in "Lunes (1.0)" and "Martes (2.0)" further down, so these
        // names must be set.
        CopiarTexto(NombresDias[0], "Lunes");
        CopiarTexto(NombresDias[1], "Martes");
        // Position -1 keeps it out of the timetable, so only "sincolocar" lists it.
        sinColocar = Sesion(0, 0, 0, 0, 3, -1);
        fija = Sesion(1, 0, 0, 0, 1, Celda(0, 0));
        marcada = Sesion(2, 1, 1, 1, 1, Celda(1, 2));
        // Unplaced, but with ProfReasig set, so both "sincolocar" and "libres" list it.
        reasignada = Sesion(3, 1, 1, 1, 1, -1);
        prohibida = Sesion(4, 1, 0, 0, 1, Celda(2, 4));
        intervalo = Sesion(5, 0, 1, 1, 1, Celda(3, 4));
        // States 1 and 2 are what the "fijas" and "marcadas" cases single out.
        VecSesion[fija].Estado = 1;
        VecSesion[marcada].Estado = 2;
        VecSesion[reasignada].ProfReasig = 0;
        // A placeholder of an empty connection cell.
        hueco = Parte(Ninguno, Ninguno, Ninguno, Ninguno, 2);
        // Two sessions a week of line 2 for group 1B on Tuesday and
        // Wednesday: the same subject on days next to each other.
        VecDatosAsig[2].SesionesAsigGrupo = 2;
        // Same line and group as marcada, on the next day, so "noalter" lists both.
        seguida = Sesion(2, 1, 1, 1, 1, Celda(2, 0));
        VecSesion[seguida].Estado = 0;
    }

    // The check of conditions, as the placement report answers it.
    int Comprobar(int parte, int)
    {
        // The cell argument is ignored. Every session it does not name passes with 0.
        if (parte == prohibida)
            return -2;
        if (parte == marcada)
            return -5;
        if (parte == intervalo)
            return -10;
        return 0;
    }

    // Each stays -1 until SetUp runs. hueco comes from Parte, not Sesion.
    int sinColocar = -1, fija = -1, marcada = -1, reasignada = -1, prohibida = -1,
        intervalo = -1, hueco = -1, seguida = -1;
};

struct CasoInforme
{
    const char* nombre;
    std::vector<const char*> sesiones;
};

class InformesPorNombre : public InformesTest, public ::testing::WithParamInterface<CasoInforme>
{
};

TEST_P(InformesPorNombre, ListaLasSesionesDeSuEstado)
{
    // hueco appears in no case below, so each report must leave it out.
    const std::pair<const char*, int> nombres[] = {
        {"sinColocar", sinColocar}, {"fija", fija},         {"marcada", marcada},
        {"reasignada", reasignada}, {"prohibida", prohibida}, {"intervalo", intervalo},
        {"hueco", hueco},           {"seguida", seguida}};
    std::vector<int> esperadas;
    // A name matching no entry adds nothing. The test then fails, because the report still lists
    // that session.
    for (const char* s : GetParam().sesiones)
        for (const auto& [nombre, parte] : nombres)
            if (std::string(nombre) == s)
                esperadas.push_back(parte);
    // Cases name sessions by state, not by index. For "colocadas", the five placed sessions are
    // sorted by part index to match the report's order.
    std::sort(esperadas.begin(), esperadas.end());
    const Informe informe = InformeDeNombre(GetParam().nombre);
    ASSERT_NE(informe, Informe::Ninguno);
    // The lambda captures this so the report's check goes through Comprobar.
    EXPECT_EQ(PartesInforme(informe, [this](int p, int c) { return Comprobar(p, c); }),
              esperadas);
}

INSTANTIATE_TEST_SUITE_P(
    Informes, InformesPorNombre,
    ::testing::Values(
        CasoInforme{"sincolocar", {"sinColocar", "reasignada"}},
        CasoInforme{"colocadas", {"fija", "marcada", "prohibida", "intervalo", "seguida"}},
        CasoInforme{"fijas", {"fija"}},
        CasoInforme{"marcadas", {"marcada"}},
        CasoInforme{"libres", {"reasignada"}},
        CasoInforme{"noprohib", {"prohibida"}},
        CasoInforme{"nopref", {"marcada"}},
        CasoInforme{"noalter", {"marcada", "seguida"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(InformesTest, OtroNombreNoEsInforme)
{
    // An unknown name gives Ninguno. Filling Ninguno lists nothing, even with no check function.
    EXPECT_EQ(InformeDeNombre("comentarios"), Informe::Ninguno);
    EXPECT_TRUE(PartesInforme(Informe::Ninguno, nullptr).empty());
}

TEST_F(InformesTest, CuatroSesionesSemanalesNoSeListanEnAlternancia)
{
    // With NumDias - 1 weekly sessions, the two sessions on days next to each other are no longer
    // listed.
    VecDatosAsig[2].SesionesAsigGrupo = NumDias - 1;
    EXPECT_TRUE(PartesInforme(Informe::NoAlter, nullptr).empty());
}

TEST_F(InformesTest, FilaDeUnaSesion)
{
    // NCON on the subject line comes out as the text "7" in con.
    VecAsig[0].NCON = 7;
    const FilaInforme tres = FilaDeParte(sinColocar, 1);
    EXPECT_EQ(tres.num, 1);
    EXPECT_EQ(tres.posicion, sinColocar);
    EXPECT_EQ(tres.asig, "MAT");
    EXPECT_EQ(tres.prof, "P1");
    EXPECT_EQ(tres.grup, "1A");
    EXPECT_EQ(tres.aula, "A1");
    EXPECT_EQ(tres.sesion, "3.0"); // the whole session, from its first part
    EXPECT_EQ(tres.con, "7");
    EXPECT_EQ(tres.conflex, "");
    // An unplaced session shows only dots in place of a day and hour.
    EXPECT_EQ(tres.diahora, ".......");

    const FilaInforme reas = FilaDeParte(reasignada, 2);
    EXPECT_EQ(reas.prof, "P2");
    // prof comes from the session's own teacher, and profr from ProfReasig 0.
    EXPECT_EQ(reas.profr, "P1");
    EXPECT_EQ(reas.diahora, ".......");

    // Tuesday, half-hour 2: the second hour, shown as 2.0.
    EXPECT_EQ(FilaDeParte(marcada, 3).diahora, "Martes (2.0)");
}

TEST_F(InformesTest, ProfesorIndeterminadoMuestraElAsignado)
{
    // An Indeterminado teacher shows the assigned teacher's name, or nothing when that is Ninguno.
    VecSesion[reasignada].Prof = Indeterminado;
    VecSesion[reasignada].ProfAsignado = 0;
    EXPECT_EQ(FilaDeParte(reasignada, 1).prof, "P1");
    VecSesion[reasignada].ProfAsignado = Ninguno;
    EXPECT_EQ(FilaDeParte(reasignada, 1).prof, "");
}

// The report table itself, in a program folder of its own.
class TablaInformeTest : public InformesTest
{
protected:
    void SetUp() override
    {
        InformesTest::SetUp();
        // The module creates its tables in a temporary folder, with user messages going to
        // m_usuario.
        m_dm = std::make_unique<TDataMod>(m_carpeta.Ruta(), m_usuario);
        ASSERT_EQ(m_dm->CrearTablas(m_usuario), 1);
    }
    void TearDown() override
    {
        // The module is released before the base fixture tears down the timetable data.
        m_dm.reset();
        InformesTest::TearDown();
    }

    // Reads from the first record to Eof, so the cursor ends past the last record.
    std::vector<std::string> Columna(Cursor& tabla, const char* campo)
    {
        std::vector<std::string> valores;
        for (tabla.Primero(); !tabla.Eof(); tabla.Siguiente())
            valores.push_back(tabla.Texto(campo));
        return valores;
    }

    CarpetaTemporal m_carpeta;
    InterlocutorGuion m_usuario;
    std::unique_ptr<TDataMod> m_dm;
};

TEST_F(TablaInformeTest, RellenarDosVecesDaLosMismosRegistros)
{
    Cursor& tabla = m_dm->TablaFijas;
    // The second fill must replace the records, not add to them, so Cuenta stays 1.
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_EQ(RellenarTablaInforme(tabla, Informe::Fijas, nullptr, m_usuario), 1);
        EXPECT_EQ(Columna(tabla, "ASIG"), std::vector<std::string>{"LEN"});
        EXPECT_EQ(Columna(tabla, "DIAHORA"), std::vector<std::string>{"Lunes (1.0)"});
        EXPECT_EQ(tabla.Cuenta(), 1);
    }
    EXPECT_TRUE(m_usuario.avisos.empty());
}

TEST_F(TablaInformeTest, OrdenadaPorProfesorConElIndiceDelCampo)
{
    Cursor& tabla = m_dm->TablaColocadas;
    // The return value is the number of rows. NUM numbers them 1 to 5 in fill order.
    ASSERT_EQ(RellenarTablaInforme(tabla, Informe::Colocadas, nullptr, m_usuario), 5);
    EXPECT_EQ(Columna(tabla, "NUM"), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    // After sorting by the PROF index, the loop checks that every POSICION still matches its own
    // PROF and DIAHORA, so whole records moved together.
    ASSERT_TRUE(tabla.FijarIndice("PROF"));
    EXPECT_EQ(Columna(tabla, "PROF"), (std::vector<std::string>{"P1", "P1", "P2", "P2", "P2"}));
    // Each row still names its own session.
    for (int fila = 0; fila < tabla.Cuenta(); ++fila) {
        ASSERT_TRUE(tabla.IrAFila(fila));
        const FilaInforme propia = FilaDeParte(tabla.Entero("POSICION"), 0);
        EXPECT_EQ(propia.prof, tabla.Texto("PROF"));
        EXPECT_EQ(propia.diahora, tabla.Texto("DIAHORA"));
    }
}

TEST_F(TablaInformeTest, TablaQueNoSePuedeGrabarSeAvisaUnaVezYNoMuestraNada)
{
    Cursor& tabla = m_dm->TablaColocadas;
    ASSERT_EQ(RellenarTablaInforme(tabla, Informe::Colocadas, nullptr, m_usuario), 5);
    // The file goes away behind the open table and a folder takes its name:
    // emptying it fails whoever runs the test.
    std::filesystem::path archivo;
    // Looks for the 9-character name "Coloc" with ".DBF" or ".dbf", accepting either case.
    for (const auto& entrada : std::filesystem::directory_iterator(m_carpeta.Ruta()))
        if (std::string nombre = entrada.path().filename().string();
            nombre.size() == 9 && nombre.substr(0, 5) == "Coloc"
            && (nombre.substr(5) == ".DBF" || nombre.substr(5) == ".dbf"))
            archivo = entrada.path();
    ASSERT_FALSE(archivo.empty());
    std::filesystem::remove(archivo);
    // A folder under the file's name fails the emptying even when permissions would not.
    std::filesystem::create_directory(archivo);

    // The failure gives -1, exactly one warning, and a closed table with no records.
    EXPECT_EQ(RellenarTablaInforme(tabla, Informe::Colocadas, nullptr, m_usuario), -1);
    EXPECT_EQ(m_usuario.avisos.size(), 1u);
    EXPECT_FALSE(tabla.Abierto());
    EXPECT_EQ(tabla.Cuenta(), 0);
}

// The table is emptied but its records cannot be written (the batch's
// file cannot be made): told once, no record half-written, no grid showing
// the old records.
TEST_F(TablaInformeTest, RegistrosQueNoSePuedenGrabarSeAvisaUnaVez)
{
    Cursor& tabla = m_dm->TablaColocadas;
    ASSERT_EQ(RellenarTablaInforme(tabla, Informe::Colocadas, nullptr, m_usuario), 5);
    const std::filesystem::path archivo = tabla.Tabla()->Archivo();
    const std::filesystem::path obstaculo =
        archivo.parent_path() / (archivo.stem().string() + "~lote.dbf");
    std::filesystem::create_directory(obstaculo);

    EXPECT_EQ(RellenarTablaInforme(tabla, Informe::Colocadas, nullptr, m_usuario), -1);
    EXPECT_EQ(m_usuario.avisos.size(), 1u);
    EXPECT_FALSE(tabla.Abierto());
    // After reopening, zero records shows the table was emptied and nothing was half-written.
    ASSERT_TRUE(tabla.Abrir());
    EXPECT_EQ(tabla.Cuenta(), 0);
    // With the folder gone, a fill gives 5 again, so the failed fill left nothing that blocks
    // later ones.
    std::filesystem::remove(obstaculo);
    EXPECT_EQ(RellenarTablaInforme(tabla, Informe::Colocadas, nullptr, m_usuario), 5);
}

} // namespace
