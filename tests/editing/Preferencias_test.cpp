/*
 * Tests the preferences editor from loading to storing. EditorPref is filled by CargarPreferencias
 * from a cursor's current record, edited through FijarCeldaPref, CortarPref and PegarPref, and
 * stored by SalirRejillaPref (grid cells) or SalirMacroPref (conditions text). The tests then
 * check the teachers table's CUAD1, CUAD2 and PREF columns, the VecProf model arrays and the
 * DatosModificados flag. Model settings such as the half-hour mode, stored conditions or week size
 * are set before Tablas, because Tablas writes the tables from the model. Key codes, cell
 * stepping, counts, the groups summary and which conditions texts are accepted are covered as
 * well.
 */
#include "editing/Preferencias.h"

#include "editing/CambiosDatos.h"
#include "editing/ServiciosMarcoDatos.h"
#include "editing/TablaMemoria.h"
#include "editing/TablaMemoriaAsig.h"

#include "engine/Claves.h"

#include "core/Condiciones.h"
#include "core/Configuracion.h"
#include "core/Disponibilidad.h"
#include "core/ParametrosGenerales.h"
#include "core/Texto.h"

#include "EscuelaPrueba.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The school of the checks' tests, written into the working tables as the
// data frame writes it, with the data-change handlers connected; the editor
// is loaded as the teachers page loads it.
class PreferenciasTest : public EscuelaPrueba
{
protected:
    void SetUp() override
    {
        // The base school must be set up first; Escuela() then builds the test school's entities
        // in the model.
        EscuelaPrueba::SetUp();
        Escuela();
    }
    void TearDown() override
    {
        // The handlers that Tablas connected to m_servicios are detached before the base tears
        // down the data frame.
        DesconectarCambiosDatos(*m_dm);
        EscuelaPrueba::TearDown();
    }

    // Writes the five lists into their tables, and each write must report 1. Handlers are
    // connected only after all writes, and DatosModificados is cleared last. A test's later check
    // of the flag therefore sees only the edits it makes itself.
    void Tablas()
    {
        ASSERT_EQ(GrabarNomAsgEnTabla(*m_dm), 1);
        ASSERT_EQ(GrabarProfEnTabla(*m_dm), 1);
        ASSERT_EQ(GrabarGrupEnTabla(*m_dm), 1);
        ASSERT_EQ(GrabarAulaEnTabla(*m_dm), 1);
        ASSERT_EQ(GrabarAsigEnTabla(*m_dm), 1);
        ConectarCambiosDatos(*m_dm, m_servicios);
        DatosModificados = false;
    }

    // The editor on teacher abrev of the teachers page.
    void CargarProfesor(const char* abrev)
    {
        Cursor& profes = m_dm->TablaProf;
        // Buscar below looks up by abbreviation only because this index is set first.
        profes.FijarIndice("ABREV");
        ASSERT_TRUE(profes.Buscar(abrev));
        // Loads from the cursor's current record as the teachers page does, with no column name
        // and Ninguno. TipoPref 'p' confirms a teacher was loaded.
        CargarPreferencias(editor, *m_dm, PaginaMarco::Profes, &m_dm->TablaAsigEstruct, &profes,
                           "", Ninguno);
        ASSERT_EQ(editor.TipoPref, 'p');
    }

    // PrefVista can hold more cells than the current week (index 239 is used with 240 cells), so
    // only the first 2*NumDias*NumHoras are compared. With the school's 5 days of 6 hours, that is
    // 60 cells.
    static std::string Semana(const std::string& s)
    {
        return s.substr(0, 2 * NumDias * NumHoras);
    }

    EditorPref editor;
    // Declared before m_servicios, which is constructed from it, so it exists when m_servicios is
    // built.
    InterlocutorMudo m_mudo;
    ServiciosMarcoDatos m_servicios{m_mudo};
};

// Cells typed into the grid, by hour and grid column, and the cells of the
// stored string that must then hold the code.
struct CasoRejilla
{
    const char* nombre;
    // Becomes UsarMediasHoras before the tables are written and the editor loaded.
    bool medias;
    // Each pair goes through IndiceCeldaPref to a cell index.
    std::vector<std::pair<int, int>> teclas; // (hour, column)
    char codigo;
    // Positions in the 60-character week string that must hold codigo, while every other cell
    // stays '.'.
    std::vector<int> celdas;
};

class PreferenciasRejilla : public PreferenciasTest,
                            public ::testing::WithParamInterface<CasoRejilla>
{
};

// Every grid column of one hour. Without half hours it steps by 2, giving columns 0, 2, 4, 6 and
// 8, the first half of each of the 5 days. With half hours it gives all 10 columns.
std::vector<std::pair<int, int>> Fila(int hora, bool medias)
{
    std::vector<std::pair<int, int>> v;
    for (int c = 0; c < 10; c += medias ? 1 : 2)
        v.push_back({hora, c});
    return v;
}

// One grid column through all 6 hours of the school.
std::vector<std::pair<int, int>> Columna(int columna)
{
    std::vector<std::pair<int, int>> v;
    for (int h = 0; h < 6; ++h)
        v.push_back({h, columna});
    return v;
}

// An arithmetic run. For example, Todas(13, 2, 6) gives 13, 15, 17, 19, 21 and 23.
std::vector<int> Todas(int desde, int paso, int cuantas)
{
    std::vector<int> v;
    for (int k = 0; k < cuantas; ++k)
        v.push_back(desde + k * paso);
    return v;
}

TEST_P(PreferenciasRejilla, LlegaALaTablaYAlModelo)
{
    const CasoRejilla& caso = GetParam();
    UsarMediasHoras = caso.medias;
    Tablas();
    // P2 is slot 1, so VecProf[1] must change and VecProf[0] must stay all '.'.
    CargarProfesor("P2");
    for (const auto& [hora, columna] : caso.teclas)
        FijarCeldaPref(editor, IndiceCeldaPref(hora, columna), caso.codigo);
    // Nothing reaches the table or the model until the grid is left.
    SalirRejillaPref(editor);

    std::string esperada(60, '.');
    for (int c : caso.celdas)
        esperada[c] = caso.codigo;
    EXPECT_EQ(m_dm->TablaProf.Texto("CUAD1"), esperada);
    // 60 cells fit in CUAD1, which holds up to 200, so CUAD2 stays empty.
    EXPECT_EQ(m_dm->TablaProf.Texto("CUAD2"), "");
    EXPECT_EQ(std::string(VecProf[1].Preferencias, 60), esperada);
    EXPECT_EQ(std::string(VecProf[0].Preferencias, 60), std::string(60, '.'));
    EXPECT_TRUE(DatosModificados);

    // Read back from the table into a fresh editor.
    EditorPref otro;
    // A second editor loaded from the record proves the stored CUAD1 reads back as the same week.
    CargarPreferencias(otro, *m_dm, PaginaMarco::Profes, &m_dm->TablaAsigEstruct,
                       &m_dm->TablaProf, "", Ninguno);
    EXPECT_EQ(Semana(otro.PrefVista), esperada);
}

// Cell index is day*12 + hour*2 + half, where day = column/2 and half = column%2. For example,
// (hour 2, column 0) gives 4, and without half hours its twin 5 is set too.
INSTANTIATE_TEST_SUITE_P(
    Casos, PreferenciasRejilla,
    ::testing::Values(
        // Without half hours a cell stands for its whole hour.
        CasoRejilla{"CeldaSinMedias", false, {{0, 0}}, 'x', {0, 1}},
        CasoRejilla{"CeldaConMedias", true, {{0, 1}}, 'x', {1}},
        // Hour 3 of every day: cells 4 and 5 of each day of 12.
        CasoRejilla{"FilaSinMedias", false, Fila(2, false), 'p',
                    {4, 5, 16, 17, 28, 29, 40, 41, 52, 53}},
        CasoRejilla{"FilaConMedias", true, Fila(2, true), 'z',
                    {4, 5, 16, 17, 28, 29, 40, 41, 52, 53}},
        // The second half of Tuesday: the odd cells 13 to 23.
        CasoRejilla{"ColumnaConMedias", true, Columna(3), 'a', Todas(13, 2, 6)},
        CasoRejilla{"ColumnaSinMedias", false, Columna(2), 'd', Todas(12, 1, 12)},
        CasoRejilla{"SemanaConMedias", true,
                    [] {
                        std::vector<std::pair<int, int>> v;
                        for (int h = 0; h < 6; ++h)
                            for (int c = 0; c < 10; ++c)
                                v.push_back({h, c});
                        return v;
                    }(),
                    'o', Todas(0, 1, 60)}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(PreferenciasTest, LasCeldasDeLaMacroNoSeEditanYVuelvenAlBorrarla)
{
    UsarMediasHoras = 1;
    Tablas();
    CargarProfesor("P1");
    // 'p' goes into the editor's own grid at cell 0 before the text covers it, so clearing the
    // text can show it again.
    FijarCeldaPref(editor, 0, 'p');
    // Every day's hour 1 (from the day's start to hour boundary 1)
    // prohibited by the conditions text.
    ASSERT_EQ(SalirMacroPref(editor, "X(0,1)", usuario), 1);
    EXPECT_EQ(editor.PrefVista[0], 'x');
    EXPECT_EQ(editor.PrefVista[12], 'x');
    // A cell covered by the text refuses a key. Both the shown value and PrefBase, the grid kept
    // under the text, stay as they were.
    EXPECT_FALSE(FijarCeldaPref(editor, 12, 'a'));
    EXPECT_EQ(editor.PrefVista[12], 'x');
    EXPECT_EQ(editor.PrefBase[12], '.');
    // The text reached the table and the model.
    EXPECT_EQ(m_dm->TablaProf.Texto("PREF"), "x(0,1)");
    EXPECT_NE(VecProf[0].Condiciones[0], 0);

    // An empty text clears the conditions, and PrefVista falls back to PrefBase: 'p' at 0, '.' at
    // 12.
    ASSERT_EQ(SalirMacroPref(editor, "", usuario), 1);
    EXPECT_EQ(editor.PrefVista[0], 'p');
    EXPECT_EQ(editor.PrefVista[12], '.');
    EXPECT_EQ(m_dm->TablaProf.Texto("PREF"), "");
    EXPECT_EQ(VecProf[0].Condiciones[0], 0);
}

TEST_F(PreferenciasTest, ElTextoSinCambiosNoMarcaLosDatos)
{
    std::string texto = "X(1,2)";
    // The condition is put into the model before Tablas so it is written to P1's PREF column and
    // shown by the editor.
    TextoACondiciones(VecProf[0].Condiciones, texto);
    Tablas();
    CargarProfesor("P1");
    // The editor's normalised text is used rather than the typed "X(1,2)", so leaving with it
    // counts as no change.
    const std::string normal = editor.TextoMacro;
    ASSERT_FALSE(normal.empty());
    ASSERT_EQ(SalirMacroPref(editor, normal, usuario), 1);
    EXPECT_FALSE(DatosModificados);
    ASSERT_EQ(SalirMacroPref(editor, "X(1,3)", usuario), 1);
    EXPECT_TRUE(DatosModificados);
}

// The editor keeps the record it loaded. Moving the cursor to P3 before leaving still sends the
// grid to P1, and P3 stays all '.'.
TEST_F(PreferenciasTest, SeEscribeEnElRegistroCargadoAunqueElCursorSeHayaMovido)
{
    Tablas();
    CargarProfesor("P1");
    FijarCeldaPref(editor, 6, 'z');
    ASSERT_TRUE(m_dm->TablaProf.Buscar("P3"));
    SalirRejillaPref(editor);
    ASSERT_TRUE(m_dm->TablaProf.Buscar("P1"));
    EXPECT_EQ(m_dm->TablaProf.Texto("CUAD1")[6], 'z');
    ASSERT_TRUE(m_dm->TablaProf.Buscar("P3"));
    EXPECT_EQ(m_dm->TablaProf.Texto("CUAD1"), std::string(60, '.'));
}

TEST_F(PreferenciasTest, UnaTablaReescritaNoPasaLaRejillaAOtroProfesor)
{
    Tablas();
    CargarProfesor("P1");
    FijarCeldaPref(editor, 0, 'x');
    // The table is written again from the model without P1: its record
    // now holds another teacher.
    DesconectarCambiosDatos(*m_dm);
    VaciarEntidad(VecProf[0]);
    ASSERT_EQ(GrabarProfEnTabla(*m_dm), 1);
    SalirRejillaPref(editor);
    Cursor& profes = m_dm->TablaProf;
    // Leaving the grid must write to no record, so every CUAD1 stays all '.'.
    for (profes.Primero(); !profes.Eof(); profes.Siguiente())
        EXPECT_EQ(profes.Texto("CUAD1"), std::string(60, '.')) << profes.Texto("ABREV");
}

TEST_F(PreferenciasTest, SigueAlProfesorRenombradoYNoEscribeEnUnoBorrado)
{
    Tablas();
    CargarProfesor("P1");
    const int slot = editor.SlotPref;
    ASSERT_GE(slot, 0);
    Cursor& profes = m_dm->TablaProf;
    // With handlers connected, saving the new abbreviation through the cursor also renames
    // VecProf[slot].
    ASSERT_TRUE(profes.Escribir("ABREV", "P9"));
    ASSERT_TRUE(profes.Grabar());
    ASSERT_EQ(TextoDe(VecProf[slot].ABREV), "P9");
    FijarCeldaPref(editor, 4, 'x');
    SalirRejillaPref(editor);
    // On leaving, the editor picks up the new name and writes to the renamed record and its model
    // slot.
    EXPECT_EQ(editor.NombrePref, "P9");
    ASSERT_TRUE(profes.Buscar("P9"));
    EXPECT_EQ(profes.Texto("CUAD1")[4], 'x');
    EXPECT_EQ(VecProf[slot].Preferencias[4], 'x');

    // Deleted: what the editor still holds reaches no record.
    ASSERT_TRUE(profes.Borrar());
    // Deleting the record leaves the slot with an Id other than its index. This is how the editor
    // tells the teacher is gone.
    ASSERT_NE(VecProf[slot].Id, slot);
    FijarCeldaPref(editor, 6, 'z');
    SalirRejillaPref(editor);
    for (profes.Primero(); !profes.Eof(); profes.Siguiente())
        EXPECT_EQ(profes.Texto("CUAD1").find('z'), std::string::npos) << profes.Texto("ABREV");
    EXPECT_NE(VecProf[slot].Preferencias[6], 'z');
}

// A new week size re-lays the model's strings; the tables follow, so that
// reading them back gives the same week.
TEST_F(PreferenciasTest, LasTablasSiguenAUnaSemanaNueva)
{
    // 2*NumHoras cells make one day, so with 6 hours this is index 14. After Redimensiona(5, 8)
    // the same place is 2*8+2 = 18.
    VecProf[0].Preferencias[2 * NumHoras + 2] = 'x'; // Tuesday, hour 2
    VecGrup[0].Preferencias[4 * NumHoras + 1] = 'z'; // Wednesday, hour 1, second half
    Tablas();
    Redimensiona(5, 8);
    ASSERT_EQ(VecProf[0].Preferencias[2 * 8 + 2], 'x');
    const std::string prof(VecProf[0].Preferencias, LongitudPreferencias());
    const std::string grup(VecGrup[0].Preferencias, LongitudPreferencias());
    // A record whose slot now holds another teacher is left alone.
    Cursor& profes = m_dm->TablaProf;
    profes.FijarIndice("ABREV");
    ASSERT_TRUE(profes.Buscar("P2"));
    const std::string otro = profes.Texto("CUAD1");
    CopiarTexto(VecProf[1].ABREV, "P9");

    // Rewriting after a resize is not a user edit and must leave DatosModificados false.
    EXPECT_EQ(ReescribirPreferenciasEnTablas(*m_dm), 1);

    EXPECT_FALSE(DatosModificados);
    ASSERT_TRUE(profes.Buscar("P2"));
    EXPECT_EQ(profes.Texto("CUAD1"), otro);
    CopiarTexto(VecProf[1].ABREV, "P2");
    ASSERT_TRUE(profes.Buscar("P1"));
    EXPECT_EQ(profes.Texto("CUAD1"), ParteCuad(prof.c_str(), 0));
    // The model is wiped so that reading the tables back, not leftover memory, must rebuild both
    // strings.
    std::memset(VecProf[0].Preferencias, '.', MaxCeldas);
    std::memset(VecGrup[0].Preferencias, '.', MaxCeldas);
    ASSERT_EQ(LeerProfDeTabla(*m_dm, m_servicios), 1);
    ASSERT_EQ(LeerGrupDeTabla(*m_dm, m_servicios), 1);
    EXPECT_EQ(std::string(VecProf[0].Preferencias, LongitudPreferencias()), prof);
    EXPECT_EQ(std::string(VecGrup[0].Preferencias, LongitudPreferencias()), grup);
}

TEST_F(PreferenciasTest, CodigosDeTeclaYCicloDelEspacio)
{
    // Upper case maps to the lower-case code. Letters outside the code set and digits map to '.'.
    EXPECT_EQ(CodigoDeTecla('X'), 'x');
    EXPECT_EQ(CodigoDeTecla('o'), 'o');
    EXPECT_EQ(CodigoDeTecla('q'), '.');
    EXPECT_EQ(CodigoDeTecla('1'), '.');
    EXPECT_EQ(SiguienteCodigoPref('o'), '.');
    // Starting from 'a', seven steps of the space-key cycle return to 'a'. '.' moves to 'p', 'p'
    // to 'x' and 'o' back to '.'.
    char c = 'a';
    for (int k = 0; k < 7; ++k)
        c = SiguienteCodigoPref(c);
    EXPECT_EQ(c, 'a');
    EXPECT_EQ(SiguienteCodigoPref('.'), 'p');
    EXPECT_EQ(SiguienteCodigoPref('p'), 'x');
    // A character that is not a code is refused by the editor.
    EXPECT_FALSE(FijarCeldaPref(editor, 0, 'q'));
}

TEST_F(PreferenciasTest, LaSiguienteCeldaSaltaLasMediasOcultasYPasaDeHora)
{
    UsarMediasHoras = 0;
    int hora = 0, columna = 0;
    // Without half hours the second-half columns are hidden, so column 0 steps to 2.
    ASSERT_TRUE(SiguienteCeldaPref(hora, columna));
    EXPECT_EQ(columna, 2);
    columna = 8; // the last day's first half
    // Column 8 is the last visible column, so the step wraps to column 0 of the next hour.
    ASSERT_TRUE(SiguienteCeldaPref(hora, columna));
    EXPECT_EQ(hora, 1);
    EXPECT_EQ(columna, 0);
    UsarMediasHoras = 1;
    columna = 8;
    // With half hours the last day's second half, column 9, becomes reachable.
    ASSERT_TRUE(SiguienteCeldaPref(hora, columna));
    EXPECT_EQ(columna, 9);
    hora = 5;
    // Hour 5, column 9 is the last cell of 6 hours, so there is no next one and hora is left as it
    // was.
    EXPECT_FALSE(SiguienteCeldaPref(hora, columna));
    EXPECT_EQ(hora, 5);
}

TEST_F(PreferenciasTest, UnaLineaMuestraSuDisponibilidadYNoCambia)
{
    const int l = Linea({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1"});
    // Group 1A is prohibited in cells 0 and 1. The line's view must show this although the line
    // itself has no grid.
    std::memset(VecGrup[0].Preferencias, 'x', 2);
    Tablas();
    ASSERT_EQ(AsignarClaves(usuario), 1);
    Cursor& lineas = m_dm->TablaAsig;
    lineas.Primero();
    // A line loaded from the lines page through its ASIG column gives TipoPref 's' and the line's
    // slot in LineaPref.
    CargarPreferencias(editor, *m_dm, PaginaMarco::Asig, &lineas, nullptr, "ASIG", Ninguno);
    ASSERT_EQ(editor.TipoPref, 's');
    EXPECT_EQ(editor.LineaPref, l);
    EXPECT_EQ(editor.PrefVista.substr(0, 3), "xx.");
    // A line's cells refuse every key, whether the cell is free or blocked.
    EXPECT_FALSE(FijarCeldaPref(editor, 2, 'z'));
    EXPECT_EQ(editor.PrefVista[2], '.');
    EXPECT_FALSE(FijarCeldaPref(editor, 0, '.'));
    EXPECT_EQ(editor.PrefVista[0], 'x');

    // The line's own text is stored in its record and its conditions.
    ASSERT_EQ(SalirMacroPref(editor, "LZ(3,4)", usuario), 1);
    EXPECT_EQ(lineas.Texto("PREF"), "Lz(3,4)");
    EXPECT_EQ(VecAsig[l].Condiciones[1], 'z');
    EXPECT_EQ(editor.PrefVista.substr(4, 6), "..zz..");

    // The group column shows the group itself.
    CargarPreferencias(editor, *m_dm, PaginaMarco::Asig, &lineas, nullptr, "GRUP", Ninguno);
    EXPECT_EQ(editor.TipoPref, 'g');
    EXPECT_EQ(editor.NombrePref, "1A");
    EXPECT_EQ(editor.PrefVista.substr(0, 3), "xx.");
}

TEST_F(PreferenciasTest, LaColumnaDeUnProfesorIndeterminadoMuestraLaLinea)
{
    Linea({.prof = "*"});
    Tablas();
    Cursor& lineas = m_dm->TablaAsig;
    lineas.Primero();
    // An undetermined teacher ("*") in the PROF column still shows the line itself ('s').
    CargarPreferencias(editor, *m_dm, PaginaMarco::Asig, &lineas, nullptr, "PROF", Ninguno);
    EXPECT_EQ(editor.TipoPref, 's');
    // A name no look-up view holds leaves the editor empty.
    lineas.Escribir("AULA", "ZZ");
    lineas.Grabar();
    // Loading through AULA with "ZZ", a name no look-up view holds, leaves TipoPref 0 and an
    // all-'.' week.
    CargarPreferencias(editor, *m_dm, PaginaMarco::Asig, &lineas, nullptr, "AULA", Ninguno);
    EXPECT_EQ(editor.TipoPref, 0);
    EXPECT_EQ(Semana(editor.PrefVista), std::string(60, '.'));
}

TEST_F(PreferenciasTest, CortarYPegarEnOtroProfesor)
{
    Tablas();
    CargarProfesor("P1");
    FijarCeldaPref(editor, 0, 'x');
    // P1 gets both a grid cell and a text, so the paste must carry both.
    ASSERT_EQ(SalirMacroPref(editor, "LP(2,3)", usuario), 1);
    SalirRejillaPref(editor);
    const std::string rejilla = editor.PrefBase;
    // The cut empties the editor; leaving both parts afterwards writes that empty state to P1.
    CortarPref(editor, usuario);
    // Leaving after the cut stores an empty teacher.
    SalirMacroPref(editor, editor.TextoMacro, usuario);
    SalirRejillaPref(editor);

    CargarProfesor("P2");
    // The paste goes to P2, which is now loaded, and it is stored only when the text and the grid
    // are left.
    PegarPref(editor, usuario);
    SalirMacroPref(editor, editor.TextoMacro, usuario);
    SalirRejillaPref(editor);

    // The cursor is still on P2 here. P1's record is checked after moving back to it.
    EXPECT_EQ(m_dm->TablaProf.Texto("PREF"), "Lp(2,3)");
    EXPECT_EQ(m_dm->TablaProf.Texto("CUAD1"), rejilla.substr(0, 60));
    EXPECT_EQ(VecProf[1].Preferencias[0], 'x');
    EXPECT_EQ(std::string(VecProf[0].Preferencias, 60), std::string(60, '.'));
    EXPECT_EQ(VecProf[0].Condiciones[0], 0);
    ASSERT_TRUE(m_dm->TablaProf.Buscar("P1"));
    EXPECT_EQ(m_dm->TablaProf.Texto("CUAD1"), std::string(60, '.'));
    EXPECT_EQ(m_dm->TablaProf.Texto("PREF"), "");
}

TEST_F(PreferenciasTest, SemanaDe240CeldasPartidaEnDosColumnas)
{
    // 6 days of 20 hours with halves gives 240 cells. They are set before Tablas so the tables are
    // written for that week.
    NumDias = 6;
    NumHoras = 20;
    UsarMediasHoras = 1;
    Tablas();
    CargarProfesor("P3");
    FijarCeldaPref(editor, 239, 'z');
    FijarCeldaPref(editor, 199, 'p');
    SalirRejillaPref(editor);
    const std::string cuad1 = m_dm->TablaProf.Texto("CUAD1");
    const std::string cuad2 = m_dm->TablaProf.Texto("CUAD2");
    // CUAD1 holds cells 0 to 199 and CUAD2 the remaining 40, so cell 239 is CUAD2[39].
    ASSERT_EQ(cuad1.size(), 200u);
    ASSERT_EQ(cuad2.size(), 40u);
    EXPECT_EQ(cuad1[199], 'p');
    EXPECT_EQ(cuad2[39], 'z');
    EXPECT_EQ(VecProf[2].Preferencias[239], 'z');
    EditorPref otro;
    CargarPreferencias(otro, *m_dm, PaginaMarco::Profes, &m_dm->TablaAsigEstruct,
                       &m_dm->TablaProf, "", Ninguno);
    EXPECT_EQ(otro.PrefVista[239], 'z');
}

TEST_F(PreferenciasTest, RecuentoDeUnProfesorConMediaHora)
{
    Linea({.prof = "P1", .nhoras = "3", .sesi = "111"});
    // A half-hour count: 3 plus 2½ makes the total of 5.5.
    Linea({.asig = "LEN", .prof = "P1", .nhoras = "2½", .sesi = "2½"});
    Tablas();
    CargarProfesor("P1");
    const RecuentoPref r = RecuentoPreferencias(editor);
    EXPECT_EQ(r.nombre, "P1 >> ");
    EXPECT_EQ(r.recuento.substr(0, 8), "Tot:5.5 ");
    // 60 free cells: 30 hours available.
    EXPECT_NE(r.recuento.find("Disp:30.0 "), std::string::npos) << r.recuento;

    EditorPref vacio;
    // An editor that never loaded anything gives zero counts and an empty name.
    EXPECT_EQ(RecuentoPreferencias(vacio).recuento, "Tot:0.0 Real:0.0 Disp:0.0 ");
    EXPECT_EQ(RecuentoPreferencias(vacio).nombre, "");
}

TEST_F(PreferenciasTest, ResumenDeGruposCuentaLosProhibidos)
{
    UsarMediasHoras = 1;
    for (int g = 0; g < NumGrup; ++g)
        VecGrup[g].Preferencias[0] = 'x'; // Monday, hour 1, first half
    VecGrup[0].Preferencias[13] = 'p';    // Tuesday, hour 1, second half
    int tabla[LongResumenPreferencias] = {};
    // Every pattern is "*", and the filled counts land in tabla, which is LongResumenPreferencias
    // wide.
    ResumenPreferencias("*", "*", "*", "*", 1, tabla, usuario);
    const auto t = TextosResumenPref(tabla);
    // 9 text rows of 11 columns: a label column, then two per day for 5 days.
    ASSERT_EQ(t.size(), 9u);
    ASSERT_EQ(t[0].size(), 11u);
    EXPECT_EQ(t[3][1], "0/4");
    EXPECT_EQ(t[3][2], "4/0");
    EXPECT_EQ(t[3][4], "4/0");
    EXPECT_EQ(t[3][0], " 1");
    EXPECT_EQ(t[1][0], "Hora");
    EXPECT_EQ(t[1][1], "1\xAA/2");
    EXPECT_EQ(t[2][10], ".p/xz");
    EXPECT_EQ(t[0][1], std::string(NombresDias[0]));

    // The same counts read without half hours leave the half-hour header cell empty but keep the
    // "Hora" label.
    UsarMediasHoras = 0;
    const auto sin = TextosResumenPref(tabla);
    EXPECT_EQ(sin[1][1], "");
    EXPECT_EQ(sin[1][0], "Hora");
}

// A conditions text typed into the box: stored as parsed when the parse reads
// all of it; refused, with what it could not read named, when a group would
// be dropped. The teacher starts with "X(1,2)" stored.
struct CasoMacro
{
    const char* nombre;
    const char* texto;
    // When set, this text must appear in quotes in the single warning.
    const char* noLeido; // null: accepted
};

class PreferenciasMacro : public PreferenciasTest,
                          public ::testing::WithParamInterface<CasoMacro>
{
};

TEST_P(PreferenciasMacro, SeGuardaEnteroOSeRechazaSinTocarNada)
{
    const CasoMacro& caso = GetParam();
    std::string viejo = "X(1,2)";
    // P1 starts with this condition, so a refused text has something to leave untouched.
    TextoACondiciones(VecProf[0].Condiciones, viejo);
    Tablas();
    CargarProfesor("P1");
    const std::string antes = editor.TextoMacro;
    char condiciones[LongCondiciones];
    // A copy of the model's conditions taken before the attempt, so a refusal can be checked byte
    // for byte.
    std::memcpy(condiciones, VecProf[0].Condiciones, LongCondiciones);

    const int resultado = SalirMacroPref(editor, caso.texto, usuario);

    ASSERT_TRUE(m_dm->TablaProf.Buscar("P1"));
    // Accepted: result 1, no warning, and both PREF and the model hold exactly what a fresh parse
    // of the typed text gives.
    if (!caso.noLeido) {
        EXPECT_EQ(resultado, 1);
        EXPECT_TRUE(usuario.avisos.empty());
        char codigo[LongCondiciones];
        std::string texto = caso.texto;
        TextoACondiciones(codigo, texto);
        EXPECT_EQ(m_dm->TablaProf.Texto("PREF"), CondicionesATexto(codigo));
        EXPECT_EQ(std::memcmp(VecProf[0].Condiciones, codigo, LongCondiciones), 0);
        return;
    }
    // Refused: result 0, one warning naming the unread part, and the box text, PREF, conditions
    // and DatosModificados all as before.
    EXPECT_EQ(resultado, 0);
    ASSERT_EQ(usuario.avisos.size(), 1u);
    EXPECT_NE(usuario.avisos[0].find(std::string("\"") + caso.noLeido + "\""), std::string::npos)
        << usuario.avisos[0];
    EXPECT_EQ(editor.TextoMacro, antes);
    EXPECT_EQ(m_dm->TablaProf.Texto("PREF"), antes);
    EXPECT_EQ(std::memcmp(VecProf[0].Condiciones, condiciones, LongCondiciones), 0);
    EXPECT_FALSE(DatosModificados);
}

INSTANTIATE_TEST_SUITE_P(
    Textos, PreferenciasMacro,
    ::testing::Values(
        CasoMacro{"DosGrupos", "LX(1,2)MP(3,4)", nullptr},
        CasoMacro{"LetrasEnMinusculaYSaltos", "lx(1,2)\r\nmp(3,4)", nullptr},
        CasoMacro{"Intervalo", "LI(1,2)M(3,4)", nullptr}, CasoMacro{"Vacio", "  ", nullptr},
        CasoMacro{"ClaseDesconocida", "LX(1,2)Lq(3,4)", "Lq(3,4)"},
        CasoMacro{"ClaseDesconocidaTrasSalto", "LX(1,2)\r\nMq(3,4)MP(1,2)", "Mq(3,4)MP(1,2)"},
        CasoMacro{"IntervaloSinSegundoRango", "LI(1,2)", "LI(1,2)"},
        CasoMacro{"OnceGrupos",
                  "LX(0,1)MX(0,1)XX(0,1)JX(0,1)VX(0,1)LP(1,2)MP(1,2)XP(1,2)JP(1,2)VP(1,2)"
                  "LZ(2,3)",
                  "LZ(2,3)"},
        CasoMacro{"PalabrasDetras", "LX(1,2) tarde", "tarde"},
        CasoMacro{"SinHasta", "Vx(0,", "Vx(0,"}, CasoMacro{"SinCerrar", "Jx(0,2", "Jx(0,2"},
        CasoMacro{"CompletaYAMedias", "2x(4,6) Jx(0,", "Jx(0,"},
        CasoMacro{"DiaSeparado", "V x(0,2)", "V x(0,2)"},
        CasoMacro{"SoloPalabras", "tardes libres", "tardes libres"}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
