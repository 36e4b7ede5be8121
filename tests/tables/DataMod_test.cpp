/*
 * Tests TDataMod, which keeps the global entity arrays (VecNomAsg, VecProf, VecGrup, VecAula,
 * VecAsig and others) in step with its table cursors. The fixture reserves global memory, builds
 * the module on a temporary folder, creates its tables and opens eight cursors; Escuela loads a
 * small school into both the arrays and the tables with handlers silenced. Parameterized cases
 * then check what deleting a row frees and asks, and what slot, N and defaults a new row gets.
 * Other tests cover repeated keys in template tables, input masks and read data reaching look-up
 * tables.
 */
#include "tables/DataMod.h"

#include "tables/BaseDatos.h"

#include "core/CodigoPagina.h"
#include "core/FicheroDatos.h"
#include "core/Modelo.h"
#include "core/Texto.h"

#include "tests/comun/CarpetaTemporal.h"
#include "tests/comun/InterlocutorGuion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// Counts what the data module's handlers tell.
struct AvisosContados final : ObservadorDataMod
{
    // How many of each notice the module sent to this subscriber.
    int entidades = 0, asig = 0, asigProf = 0;
    void EntidadNueva() override { ++entidades; }
    void AsigCambiadas() override { ++asig; }
    void AsigProfCambiadas() override { ++asigProf; }
};

class DataModTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Global arrays are reserved before the module is built; EstructuraModificada is reset so
        // each test's check starts from 0.
        ASSERT_EQ(ReservarMemoria(), 1);
        InicializarSolucion(1);
        EstructuraModificada = 0;
        m_dm = std::make_unique<TDataMod>(m_carpeta.Ruta(), m_usuario);
        // The cursors can open only once the tables exist; these eight are the ones the tests
        // write to.
        ASSERT_EQ(m_dm->CrearTablas(m_usuario), 1);
        for (Cursor* c : {&m_dm->TablaNomAsg, &m_dm->TablaProf, &m_dm->TablaGrup,
                          &m_dm->TablaAula, &m_dm->TablaAsig, &m_dm->TablaAsigProf,
                          &m_dm->TablaConex, &m_dm->TablaAsigEstruct})
            ASSERT_TRUE(c->Abrir());
    }
    void TearDown() override
    {
        // The module goes first, then the global memory SetUp reserved.
        m_dm.reset();
        LiberarMemoria();
    }

    // A row written as the data frame writes tables: handlers silenced.
    void Fila(Cursor& tabla, int slot, const char* campo, const char* texto)
    {
        // The loading flag turns the module's handlers off for this one row only; N is (slot + 1)
        // x 10, so slot 2 gives 30.
        m_dm->GrabandoTablas = 1;
        tabla.Anadir();
        tabla.EscribirNumero("ID", slot);
        tabla.EscribirNumero("N", (slot + 1) * 10);
        tabla.Escribir(campo, texto);
        ASSERT_TRUE(tabla.Grabar());
        m_dm->GrabandoTablas = 0;
    }

    // A small data set: subject MAT (slot 3), teacher ANA (2), group 1A
    // (4), room A1 (5); line 0 uses all four, line 7 none; one
    // subjects-of-teachers row and one session part name them.
    void Escuela()
    {
        VecNomAsg[3].Id = 3;
        CopiarTexto(VecNomAsg[3].ABREV, "MAT");
        // Each count is one past the highest slot used: subject slot 3 gives NumNomAsg 4.
        NumNomAsg = 4;
        VecProf[2].Id = 2;
        CopiarTexto(VecProf[2].ABREV, "ANA");
        NumProf = 3;
        VecGrup[4].Id = 4;
        CopiarTexto(VecGrup[4].ABREV, "1A");
        NumGrup = 5;
        VecAula[5].Id = 5;
        CopiarTexto(VecAula[5].ABREV, "A1");
        NumAula = 6;
        RegAsig& a = VecAsig[0];
        a.Id = 0;
        CopiarTexto(a.ASIG, "MAT");
        CopiarTexto(a.PROF, "ANA");
        CopiarTexto(a.GRUP, "1A");
        CopiarTexto(a.AULA, "A1");
        a.IdxNomAsg = 3, a.IdxProf = 2, a.IdxGrup = 4, a.IdxAula = 5;
        VecAsig[7].Id = 7;
        NumAsig = 8;
        RegAsigProf& ap = VecAsigProf[0];
        ap.Id = 0;
        ap.IdxNomAsg = 3;
        CopiarTexto(ap.ASIG, "MAT");
        ap.Prof[0] = 2;
        CopiarTexto(ap.PR[0], "ANA");
        NumAsigProf = 1;
        RegSesion& s = VecSesion[0];
        s.NomAsg = 3;
        s.Prof = s.ProfAsignado = s.ProfReasig = 2;
        s.Grup = s.GrupReasig = 4;
        s.Aula = s.AulaAsignada = 5;
        // UltimaSesion 0 leaves a single session, at index 0.
        UltimaSesion = 0;
        // The same entities go into the tables, so the cursors can find them by ID.
        Fila(m_dm->TablaNomAsg, 3, "ABREV", "MAT");
        Fila(m_dm->TablaProf, 2, "ABREV", "ANA");
        Fila(m_dm->TablaGrup, 4, "ABREV", "1A");
        Fila(m_dm->TablaAula, 5, "ABREV", "A1");
        Fila(m_dm->TablaAsig, 0, "ASIG", "MAT");
        Fila(m_dm->TablaAsig, 7, "ASIG", "");
    }

    CarpetaTemporal m_carpeta;
    InterlocutorGuion m_usuario;
    std::unique_ptr<TDataMod> m_dm;
};

struct CasoBorrado
{
    const char* nombre;
    // Member pointer to the module cursor the case deletes from.
    Cursor TDataMod::*tabla;
    int slot; // the row deleted: the one with this ID
    // Scripted answer given if the module asks a question.
    Respuesta respuesta;
    bool sinLineas;  // line 0 refers to nothing first
    bool cargando;   // the loading flag is set
    bool borrada;    // the row leaves the table
    // Number of questions the module must ask.
    int preguntas;
    // Checks on the global arrays after the deletion.
    std::function<void()> comprobar;
};

class BorradoTest : public DataModTest, public ::testing::WithParamInterface<CasoBorrado> {};

TEST_P(BorradoTest, LiberaElHuecoYSusReferencias)
{
    const CasoBorrado& caso = GetParam();
    Escuela();
    if (caso.sinLineas) {
        RegAsig& a = VecAsig[0];
        a.IdxNomAsg = a.IdxProf = a.IdxGrup = a.IdxAula = Ninguno;
    }
    AvisosContados avisos;
    // The subscription is kept for the whole test so every notice is counted.
    const auto suscripcion = m_dm->Suscribir(avisos);
    m_usuario.respuestas = {caso.respuesta};
    m_dm->GrabandoTablas = caso.cargando;
    Cursor& tabla = (*m_dm).*caso.tabla;
    // Rows are found by the ID index, so the case's slot names the row to delete.
    ASSERT_TRUE(tabla.FijarIndice("ID"));
    ASSERT_TRUE(tabla.Buscar(std::to_string(caso.slot)));
    const int antes = tabla.Cuenta();
    EXPECT_EQ(tabla.Borrar(), caso.borrada);
    m_dm->GrabandoTablas = 0;
    EXPECT_EQ(tabla.Cuenta(), caso.borrada ? antes - 1 : antes);
    EXPECT_EQ(static_cast<int>(m_usuario.preguntas.size()), caso.preguntas);
    // The structure counts as changed only when a row really left and the loading flag was off.
    EXPECT_EQ(EstructuraModificada, caso.borrada && !caso.cargando ? 1 : 0);
    caso.comprobar();
}

const RegAsig& L0() { return VecAsig[0]; }
const RegSesion& S0() { return VecSesion[0]; }

INSTANTIATE_TEST_SUITE_P(Borrados, BorradoTest, ::testing::Values(
    CasoBorrado{"AsignaturaUsada", &TDataMod::TablaNomAsg, 3, Respuesta::No, false, false, true, 0,
                [] {
                    EXPECT_EQ(VecNomAsg[3].Id, Ninguno);
                    EXPECT_EQ(NumNomAsg, 0);
                    EXPECT_EQ(L0().IdxNomAsg, Ninguno);
                    EXPECT_STREQ(L0().ASIG, "");
                    EXPECT_EQ(VecAsigProf[0].IdxNomAsg, Ninguno);
                    EXPECT_EQ(S0().NomAsg, Ninguno);
                }},
    CasoBorrado{"AsignaturaSinLineas", &TDataMod::TablaNomAsg, 3, Respuesta::No, true, false, true,
                0,
                [] {
                    // Without lines, the subjects-of-teachers row and the session are still
                    // cleared.
                    EXPECT_EQ(VecAsigProf[0].IdxNomAsg, Ninguno);
                    EXPECT_EQ(S0().NomAsg, Ninguno);
                }},
    CasoBorrado{"ProfesorUsadoSi", &TDataMod::TablaProf, 2, Respuesta::Si, false, false, true, 1,
                [] {
                    EXPECT_EQ(VecProf[2].Id, Ninguno);
                    EXPECT_EQ(NumProf, 0);
                    EXPECT_EQ(L0().IdxProf, Ninguno);
                    EXPECT_STREQ(L0().PROF, "");
                    EXPECT_EQ(VecAsigProf[0].Prof[0], Ninguno);
                    EXPECT_STREQ(VecAsigProf[0].PR[0], "");
                    EXPECT_EQ(S0().Prof, Ninguno);
                    EXPECT_EQ(S0().ProfAsignado, Ninguno);
                    EXPECT_EQ(S0().ProfReasig, Ninguno);
                    EXPECT_EQ(S0().Grup, 4);
                }},
    CasoBorrado{"ProfesorUsadoNo", &TDataMod::TablaProf, 2, Respuesta::No, false, false, false, 1,
                [] {
                    // Answered no: the row stays and every reference keeps slot 2.
                    EXPECT_EQ(VecProf[2].Id, 2);
                    EXPECT_EQ(L0().IdxProf, 2);
                    EXPECT_STREQ(L0().PROF, "ANA");
                    EXPECT_EQ(VecAsigProf[0].Prof[0], 2);
                    EXPECT_EQ(S0().ProfAsignado, 2);
                }},
    CasoBorrado{"ProfesorSinLineas", &TDataMod::TablaProf, 2, Respuesta::No, true, false, true, 0,
                [] {
                    // No line uses the teacher, so nothing is asked, yet the subjects-of-teachers
                    // row and the session still lose it.
                    EXPECT_EQ(VecProf[2].Id, Ninguno);
                    EXPECT_EQ(VecAsigProf[0].Prof[0], Ninguno);
                    EXPECT_EQ(S0().ProfAsignado, Ninguno);
                }},
    CasoBorrado{"Grupo", &TDataMod::TablaGrup, 4, Respuesta::Si, false, false, true, 1,
                [] {
                    // Deleting a group clears only group references; the session keeps its
                    // teacher.
                    EXPECT_EQ(VecGrup[4].Id, Ninguno);
                    EXPECT_STREQ(L0().GRUP, "");
                    EXPECT_EQ(S0().Grup, Ninguno);
                    EXPECT_EQ(S0().GrupReasig, Ninguno);
                    EXPECT_EQ(S0().Prof, 2);
                }},
    CasoBorrado{"Aula", &TDataMod::TablaAula, 5, Respuesta::Si, false, false, true, 1,
                [] {
                    // A room clears the line's room and both room fields of the session.
                    EXPECT_EQ(L0().IdxAula, Ninguno);
                    EXPECT_EQ(S0().Aula, Ninguno);
                    EXPECT_EQ(S0().AulaAsignada, Ninguno);
                }},
    CasoBorrado{"LineaMasAlta", &TDataMod::TablaAsig, 7, Respuesta::No, false, false, true, 0,
                [] {
                    // NumAsig drops from 8 to 1, as the highest line left is 0.
                    EXPECT_EQ(VecAsig[7].Id, Ninguno);
                    EXPECT_EQ(NumAsig, 1);
                }},
    CasoBorrado{"MientrasSeGrabanTablas", &TDataMod::TablaProf, 2, Respuesta::No, false, true,
                true, 0,
                [] {
                    // With the loading flag on, the row leaves the table but the arrays are
                    // untouched and nothing is asked.
                    EXPECT_EQ(VecProf[2].Id, 2);
                    EXPECT_EQ(S0().Prof, 2);
                }}),
    [](const auto& info) { return std::string(info.param.nombre); });

struct CasoNuevo
{
    const char* nombre;
    Cursor TDataMod::*tabla;
    bool grabando; // the loading flag is set
    // State expected right after Anadir; Navegando means the row was already saved.
    EstadoCursor estado;
    // Texts each field must hold right after Anadir.
    std::vector<std::pair<const char*, std::string>> campos;
};

class NuevoRegistroTest : public DataModTest, public ::testing::WithParamInterface<CasoNuevo> {};

TEST_P(NuevoRegistroTest, DaHuecoYValores)
{
    const CasoNuevo& caso = GetParam();
    Escuela(); // each row's N is (slot + 1) x 10; slot 0 is free but for lines and rows
    m_dm->GrabandoTablas = caso.grabando;
    Cursor& tabla = (*m_dm).*caso.tabla;
    // Anadir alone picks slot and defaults: the highest group N is 50 (slot 4), so a new group
    // gets 60 and ABREV "60", while lines step one past 80 to 81.
    tabla.Anadir();
    EXPECT_EQ(tabla.Estado(), caso.estado);
    for (const auto& [campo, valor] : caso.campos)
        EXPECT_EQ(tabla.Texto(campo), valor) << campo;
    // IdNuevo is back to -1 once the new row is handled, and the structure is marked changed
    // unless loading.
    EXPECT_EQ(m_dm->IdNuevo, -1);
    EXPECT_EQ(EstructuraModificada, caso.grabando ? 0 : 1);
}

// Expected default of the CUAD fields: 200 dots.
const std::string Puntos(200, '.');

INSTANTIATE_TEST_SUITE_P(Nuevos, NuevoRegistroTest, ::testing::Values(
    CasoNuevo{"Grupo", &TDataMod::TablaGrup, false, EstadoCursor::Navegando,
              {{"N", "60"}, {"ID", "0"}, {"ABREV", "60"}, {"MAXALUM", "0"}, {"CUAD2", Puntos}}},
    CasoNuevo{"Aula", &TDataMod::TablaAula, false, EstadoCursor::Navegando,
              {{"N", "70"}, {"ID", "0"}, {"ABREV", "70"}, {"CUAD1", Puntos}}},
    CasoNuevo{"Linea", &TDataMod::TablaAsig, false, EstadoCursor::Insertando,
              {{"N", "81"}, {"ID", "1"}, {"ASIG", "."}}},
    CasoNuevo{"AsignaturasDeProfesor", &TDataMod::TablaAsigProf, false,
              EstadoCursor::Insertando, {{"N", "1"}, {"ID", "1"}, {"ASIG", "."}}},
    CasoNuevo{"Asignatura", &TDataMod::TablaNomAsg, false, EstadoCursor::Insertando,
              {{"N", "41"}, {"ID", "0"}, {"POND", "1"}, {"ESTILOFOND", "4"}}},
    CasoNuevo{"MientrasSeGrabanTablas", &TDataMod::TablaProf, true, EstadoCursor::Insertando,
              {{"N", ""}, {"ID", ""}, {"ABREV", ""}}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(DataModTest, PrimerProfesorConSusValoresYGrabado)
{
    // These globals become MAXHDIA and MINHDIA of a new teacher.
    MaxHorasProf = 7;
    MinHorasProf = 2;
    AvisosContados avisos;
    const auto suscripcion = m_dm->Suscribir(avisos);
    Cursor& t = m_dm->TablaProf;
    // On an empty table the first teacher is saved at once: N 10, ABREV copying N, slot 0, and one
    // EntidadNueva notice.
    t.Anadir();
    EXPECT_EQ(t.Estado(), EstadoCursor::Navegando);
    EXPECT_EQ(t.Cuenta(), 1);
    EXPECT_EQ(t.Texto("N"), "10");
    EXPECT_EQ(t.Texto("ABREV"), "10");
    EXPECT_EQ(t.Texto("ID"), "0");
    EXPECT_EQ(t.Texto("MAXHDIA"), "7");
    EXPECT_EQ(t.Texto("MINHDIA"), "2");
    EXPECT_EQ(t.Texto("CUAD1"), std::string(200, '.'));
    EXPECT_EQ(t.Texto("CUAD2"), std::string(200, '.'));
    EXPECT_EQ(avisos.entidades, 1);
    EXPECT_EQ(m_dm->IdNuevo, -1);
    EXPECT_EQ(EstructuraModificada, 1);
}

TEST_F(DataModTest, NuevoNSuperaAlMayor)
{
    Escuela(); // teacher ANA has N 30
    Cursor& t = m_dm->TablaProf;
    t.Anadir();
    EXPECT_EQ(t.Texto("N"), "40");
    EXPECT_EQ(t.Texto("ID"), "0"); // the first free slot
    // The previous new teacher was saved with N 40, so this one gets 50.
    t.Anadir();
    EXPECT_EQ(t.Texto("N"), "50");
    EXPECT_EQ(t.Texto("ID"), "0"); // the data frame has not filled slot 0 yet
    // Subject names: N one above the highest (MAT has 40), the colour of
    // that N.
    Cursor& n = m_dm->TablaNomAsg;
    n.Anadir();
    EXPECT_EQ(n.Texto("N"), "41");
    EXPECT_EQ(m_dm->NNuevo, 41);
    // The colour comes from ColorConex of the new N, which NNuevo keeps.
    EXPECT_EQ(n.Texto("COLORFONDO"), std::to_string(ColorConex(41)));
    EXPECT_EQ(n.Texto("POND"), "1");
    EXPECT_EQ(n.Texto("ESTILOFOND"), "4");
    EXPECT_EQ(n.Texto("COLORFUENT"), "0");
}

TEST_F(DataModTest, SinHuecoLaFilaSeAbandonaEnLaPrimera)
{
    Escuela();
    // Every subject slot is taken, so Anadir finds no free slot.
    for (int k = 0; k < CapNomAsg; ++k)
        VecNomAsg[k].Id = k;
    Cursor& n = m_dm->TablaNomAsg;
    n.Ultimo();
    // The row is dropped without a word: back to row 0, still one row, no structure change and no
    // warning.
    n.Anadir();
    EXPECT_EQ(n.Estado(), EstadoCursor::Navegando);
    EXPECT_EQ(n.Fila(), 0);
    EXPECT_EQ(n.Cuenta(), 1);
    EXPECT_EQ(EstructuraModificada, 0);
    EXPECT_TRUE(m_usuario.avisos.empty());
}

TEST_F(DataModTest, LineaNuevaBajoProfesorOConexionFlexible)
{
    Escuela();
    // On the teachers page a new structured line takes the current teacher's ABREV, ASIG ".", and
    // the first free line slot, 1.
    m_dm->Pagina = PaginaDatos::Profesores;
    m_dm->TablaProf.Primero();
    Cursor& e = m_dm->TablaAsigEstruct;
    e.Anadir();
    EXPECT_EQ(e.Texto("PROF"), "ANA");
    EXPECT_EQ(e.Texto("ASIG"), ".");
    EXPECT_EQ(e.Texto("ID"), "1");
    // The line is discarded before the connection case.
    e.CancelarEdicion();

    // Connection 5 is flexible and TablaConex rests on the row just saved as "005"; on the
    // connections page the new line fills NCONFLEX and leaves NCON empty.
    VecConex[5].Flexible = 1;
    m_dm->GrabandoTablas = 1;
    m_dm->TablaConex.Anadir();
    m_dm->TablaConex.Escribir("ABREV", "005");
    ASSERT_TRUE(m_dm->TablaConex.Grabar());
    m_dm->GrabandoTablas = 0;
    m_dm->Pagina = PaginaDatos::Conexiones;
    e.Anadir();
    EXPECT_EQ(e.Texto("NCONFLEX"), "005");
    EXPECT_EQ(e.Texto("NCON"), "");
}

TEST_F(DataModTest, MientrasSeGrabanTablasNoSeDaHueco)
{
    m_dm->GrabandoTablas = 1;
    Cursor& a = m_dm->TablaAsig;
    a.Anadir();
    EXPECT_EQ(a.Estado(), EstadoCursor::Insertando);
    // While loading no slot is given: ID stays empty and the structure is untouched.
    EXPECT_TRUE(a.Vacio("ID"));
    EXPECT_EQ(EstructuraModificada, 0);
}

TEST_F(DataModTest, PlantillasRechazanClavesRepetidas)
{
    const auto plantillas = m_carpeta.Ruta() / "plantillas" / "general";
    std::filesystem::create_directories(plantillas);
    // Template tables live under plantillas/general in the program folder, where the module's
    // template cursors open them.
    ASSERT_TRUE(CrearTabla(plantillas, "NivCurPl",
                           {{"NIVCUR", 'C', 8, 0}, {"NIVEL", 'C', 5, 0}, {"CURSO", 'C', 3, 0}},
                           {}));
    ASSERT_TRUE(CrearTabla(plantillas, "AsigCurPl",
                           {{"N", 'N', 6, 0}, {"ABREV", 'C', 4, 0}, {"NIVCUR", 'C', 8, 0},
                            {"BLOQUE", 'C', 1, 0}, {"NHORAS", 'C', 3, 0},
                            {"SESIONES", 'C', 28, 0}},
                           {}));
    Cursor& cursos = m_dm->TablaNivCurPl;
    Cursor& asignaturas = m_dm->TablaAsigCurPl;
    ASSERT_TRUE(cursos.Abrir());
    ASSERT_TRUE(asignaturas.Abrir());
    // The third course repeats 1ESO A: its save is refused with one warning, and the cursor stays
    // inserting until the edit is cancelled.
    for (const char* curso : {"A", "B", "A"}) {
        cursos.Anadir();
        cursos.Escribir("NIVEL", "1ESO");
        cursos.Escribir("CURSO", curso);
        cursos.Grabar();
    }
    EXPECT_EQ(cursos.Estado(), EstadoCursor::Insertando);
    cursos.CancelarEdicion();
    ASSERT_EQ(m_usuario.avisos.size(), 1u);
    EXPECT_EQ(m_usuario.avisos[0], "Este curso ya existe.");
    EXPECT_EQ(cursos.Cuenta(), 2);
    // NIVCUR joins NIVEL and CURSO without padding, so the course key is "1ESOA".
    ASSERT_TRUE(cursos.Buscar("1ESOA"));

    m_dm->NNuevo = 5;
    // The new subject takes the current course's NIVCUR and takes N from NNuevo.
    asignaturas.Anadir();
    EXPECT_EQ(asignaturas.Texto("NIVCUR"), "1ESOA");
    EXPECT_EQ(asignaturas.Texto("N"), "5");
    asignaturas.Escribir("ABREV", "MAT");
    ASSERT_TRUE(asignaturas.Grabar());
    asignaturas.Anadir();
    asignaturas.Escribir("ABREV", "MAT");
    // A second MAT in the same course is refused; after moving to course 1ESOB the same ABREV is
    // accepted.
    EXPECT_FALSE(asignaturas.Grabar());
    asignaturas.CancelarEdicion();
    ASSERT_TRUE(cursos.Buscar("1ESOB"));
    asignaturas.Anadir();
    asignaturas.Escribir("ABREV", "MAT");
    EXPECT_TRUE(asignaturas.Grabar()); // another course may have it
    EXPECT_EQ(m_usuario.avisos.size(), 2u);
    EXPECT_EQ(m_usuario.exclamaciones, 2); // both under the exclamation icon
}

struct CasoMascara { const char* nombre; const char* mascara; const char* texto; bool vale; };

class MascaraTest : public ::testing::TestWithParam<CasoMascara> {};

TEST_P(MascaraTest, AceptaLoQueLaReglaPermite)
{
    const CasoMascara& caso = GetParam();
    // The text is converted from UTF-8 to ANSI first, so ½ is one byte when checked against the
    // mask.
    EXPECT_EQ(CumpleMascara(caso.mascara, Utf8AAnsi(caso.texto)), caso.vale);
}

// As the cases read, # is a digit, [ ] is optional, *n[...] allows up to n characters from the
// listed set, and { } takes exactly one listed choice; an empty text passes.
INSTANTIATE_TEST_SUITE_P(Mascaras, MascaraTest, ::testing::Values(
    CasoMascara{"TresDigitos", "#[#][#]", "123", true},
    CasoMascara{"CuatroDigitos", "#[#][#]", "1234", false},
    CasoMascara{"LetraEnNumero", "#[#][#]", "1a", false},
    CasoMascara{"HorasConMedia", "*3[#,½]", "2½", true},
    CasoMascara{"HorasLargas", "*3[#,½]", "12½5", false},
    CasoMascara{"SesionesConPunto", "*14[#,½,.]", "2.2½", true},
    CasoMascara{"SesionesConParentesis", "*14[#,½,.]", "(2)", false},
    CasoMascara{"SesionesConexion", "*14[#,(,),½,.]", "(22).1", true},
    CasoMascara{"NivelBlanco", "{ ,#}", " ", true},
    CasoMascara{"NivelDigito", "{ ,#}", "7", true},
    CasoMascara{"NivelDosDigitos", "{ ,#}", "77", false},
    CasoMascara{"Vacio", "#[#][#]", "", true}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace

// A data file that is read hands its departments and cell texts to the
// module, which adds each value its look-up table lacks, once.
TEST_F(DataModTest, LosValoresLeidosLleganASusTablas)
{
    // The services are callbacks through which the reading code hands over the values it found.
    const ServiciosDatos servicios = m_dm->ServiciosLectura();
    servicios.anotarDepartamentos({"Ciencias", "Letras"});
    // Letras comes in both calls but must be stored once.
    servicios.anotarDepartamentos({"Letras", ""});
    servicios.anotarTextosCelda({"Guardia"});
    Cursor depart;
    // A separate cursor, opened by alias, reads what actually reached each table.
    ASSERT_TRUE(depart.Abrir("Talvio", "Depart"));
    EXPECT_EQ(depart.Cuenta(), 3);
    Cursor textos;
    ASSERT_TRUE(textos.Abrir("Talvio", "textocel"));
    EXPECT_EQ(textos.Cuenta(), 1);
    textos.Primero();
    EXPECT_EQ(textos.Texto("TEXTO"), "Guardia");
}
