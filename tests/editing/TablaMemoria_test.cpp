/*
 * Tests that writing the in-memory arrays of subject names, teachers, groups, rooms, lines and
 * teacher assignments into their tables and reading them back keeps every field, slot and count. A
 * seeded random model leaves free slots in each array. A fingerprint of its fields is taken before
 * writing and compared after a fresh read. Other tests write rows by hand and check the reading
 * rules: rows with an out-of-range or empty ID or an empty abbreviation take no slot, slots the
 * table no longer names are freed, and the preference string is split across the CUAD1 and CUAD2
 * columns and rebuilt.
 */
#include "editing/TablaMemoria.h"

#include "editing/Orden.h"
#include "editing/ServiciosMarcoDatos.h"
#include "editing/TablaMemoriaAsig.h"

#include "core/Condiciones.h"
#include "core/Texto.h"

#include "TablasPrueba.h"

#include <cstring>
#include <random>
#include <set>
#include <sstream>
#include <string>

namespace {

using TablaMemoriaTest = TablasPrueba;

// Every ID of a table's records, asserting none repeats.
std::set<int> Ids(Cursor& tabla)
{
    std::set<int> ids;
    // Walks the cursor from its first record to Eof; insert's .second is false for a repeated ID,
    // which fails the expectation and names that ID.
    for (tabla.Primero(); !tabla.Eof(); tabla.Siguiente())
        EXPECT_TRUE(ids.insert(tabla.Entero("ID")).second) << "ID " << tabla.Entero("ID");
    return ids;
}

// Joins a prefix and a number, e.g. ("S", 7) gives "S7"; the model and the lines use these same
// abbreviations to refer to one another.
std::string Abrev(const char* prefijo, int k)
{
    std::ostringstream texto;
    texto << prefijo << k;
    return texto.str();
}

// A random model with free slots scattered through every array.
void ModeloAzar(std::mt19937& azar)
{
    // Each candidate slot is filled with probability 0.6, so about four in ten stay free and the
    // arrays have gaps inside their used range.
    std::bernoulli_distribution usado(0.6);
    // Preference codes are drawn from this string, one per cell.
    const std::string codigos = ".xzpoad";
    for (int k = 0; k < 60; ++k) {
        if (!usado(azar))
            continue;
        RegNomAsg& a = VecNomAsg[k];
        a.Id = k;
        CopiarTexto(a.ABREV, Abrev("S", k));
        CopiarTexto(a.NOMBRE, Abrev("Asignatura ", k));
        CopiarTexto(a.ABREV8, Abrev("Sub", k));
        a.POND = static_cast<std::uint8_t>(azar() % 10);
        a.COLORFONDO = static_cast<std::int32_t>(azar() % 0x1000000);
        a.ESTILOFOND = static_cast<std::int32_t>(azar() % 8);
        a.COLORFUENT = static_cast<std::int32_t>(azar() % 0x1000000);
        // The count becomes the highest filled slot plus one, so skipped slots below it stay as
        // InicializarDatos left them.
        NumNomAsg = k + 1;
    }
    // One loop serves the three entity arrays: cuenta points at the count to update, and prefijo
    // gives the "P", "G" or "A" abbreviations that lines use below.
    for (auto [vec, cuenta, prefijo] :
         {std::tuple{VecProf, &NumProf, "P"}, std::tuple{VecGrup, &NumGrup, "G"},
          std::tuple{VecAula, &NumAula, "A"}}) {
        for (int k = 0; k < 40; ++k) {
            if (!usado(azar))
                continue;
            RegEntidad& e = vec[k];
            e.Id = k;
            e.N = 10 * (k + 1);
            CopiarTexto(e.ABREV, Abrev(prefijo, k));
            // Groups carry shift, level, year and letter instead of a name; only teachers get a
            // department and a daily minimum, and only rooms get a building.
            if (vec == VecGrup) {
                CopiarTexto(e.TURNO, "M");
                CopiarTexto(e.NIVEL, "ESO");
                CopiarTexto(e.CURSO, std::to_string(k % 4 + 1));
                CopiarTexto(e.GRUPO, "A");
            } else {
                CopiarTexto(e.NOMBRE, Abrev("Nombre ", k));
            }
            if (vec == VecProf)
                CopiarTexto(e.DEPART, "Dep");
            if (vec == VecAula)
                CopiarTexto(e.EDIFICIO, "B");
            e.MAXHDIA = static_cast<std::int32_t>(azar() % 8);
            if (vec == VecProf)
                e.MINHDIA = static_cast<std::int32_t>(azar() % 3);
            // Every cell up to LongitudPreferencias gets a random code, so both CUAD columns carry
            // varied text when the week is long enough.
            for (int c = 0; c < LongitudPreferencias(); ++c)
                e.Preferencias[c] = codigos[azar() % codigos.size()];
            std::string pref = "L(1,2)";
            // Every entity gets the same condition text; TextoACondiciones fills the fixed
            // Condiciones bytes that Huella compares in full.
            TextoACondiciones(e.Condiciones, pref);
            *cuenta = k + 1;
        }
    }
    for (int k = 0; k < 300; ++k) {
        if (!usado(azar))
            continue;
        RegAsig& a = VecAsig[k];
        a.Id = k;
        // Subject, group and room numbers are drawn over the whole range, so some lines name
        // entities whose slot was left free.
        CopiarTexto(a.ASIG, Abrev("S", static_cast<int>(azar() % 60)));
        CopiarTexto(a.GRUP, Abrev("G", static_cast<int>(azar() % 40)));
        // About one line in five gets the undetermined teacher "*", which the round-trip test
        // replaces before writing.
        CopiarTexto(a.PROF, azar() % 5 ? Abrev("P", static_cast<int>(azar() % 40)) : "*");
        CopiarTexto(a.AULA, Abrev("A", static_cast<int>(azar() % 40)));
        a.EDIFICIO = azar() % 2 ? 'B' : 0;
        a.NALUM = static_cast<std::int16_t>(azar() % 40);
        CopiarTexto(a.NHORAS, "3");
        CopiarTexto(a.SESI, "2.1");
        a.TIPO = azar() % 2 ? 'G' : 0;
        // Each connection field is either Ninguno or a positive number, so both empty and set
        // values travel through the table.
        a.NCON = azar() % 3 ? Ninguno : static_cast<std::int16_t>(1 + azar() % 999);
        a.NCONFLEX = azar() % 3 ? Ninguno : static_cast<std::int16_t>(1 + azar() % 999);
        a.NIVELCON = azar() % 2 ? Ninguno : static_cast<std::int16_t>(1 + azar() % 9);
        CopiarTexto(a.SESICON, azar() % 2 ? "(2)" : "");
        NumAsig = k + 1;
    }
    // Collects the filled teacher slots so that assignments name only teachers that exist.
    std::vector<int> profes;
    for (int k = 0; k < NumProf; ++k)
        if (VecProf[k].Id == k)
            profes.push_back(k);
    // The empty check keeps azar() % profes.size() from dividing by zero when no teacher was
    // filled.
    for (int k = 0; k < 30 && !profes.empty(); ++k) {
        if (!usado(azar))
            continue;
        RegAsigProf& f = VecAsigProf[k];
        f.Id = k;
        CopiarTexto(f.ASIG, Abrev("S", k));
        CopiarTexto(f.NIVEL, "ESO");
        CopiarTexto(f.CURSO, "1");
        for (int p = 0; p < 3; ++p) {
            CopiarTexto(f.PR[p], Abrev("P", profes[azar() % profes.size()]));
            f.NGR[p] = static_cast<std::uint8_t>(1 + azar() % 4);
        }
        NumAsigProf = k + 1;
    }
}

// Every field of a value list, joined with "/" for comparison.
template <typename... T> std::string Unir(const T&... campos)
{
    // The fold expression writes each argument followed by "/", e.g. Unir("N", 3, "MAT") gives
    // "N/3/MAT/".
    std::ostringstream texto;
    ((texto << campos << '/'), ...);
    return texto.str();
}

std::string_view Bytes(const char* texto, std::size_t n)
{
    // Views all n bytes of a fixed array, so the comparison also covers bytes after the first
    // zero.
    return std::string_view(texto, n);
}

// The fields a table carries of each record, as text, for comparison.
std::vector<std::string> Huella()
{
    // Subject names, lines and assignments are listed for every slot below the count, free or not,
    // while entities skip slots whose Id is Ninguno.
    std::vector<std::string> huella;
    for (int k = 0; k < NumNomAsg; ++k) {
        const RegNomAsg& a = VecNomAsg[k];
        huella.push_back(Unir("N", a.Id, TextoDe(a.ABREV), TextoDe(a.NOMBRE), TextoDe(a.ABREV8),
                              int(a.POND), a.COLORFONDO, a.ESTILOFOND, a.COLORFUENT));
    }
    for (auto [vec, cuenta] :
         {std::pair{VecProf, NumProf}, std::pair{VecGrup, NumGrup}, std::pair{VecAula, NumAula}})
        for (int k = 0; k < cuenta; ++k) {
            const RegEntidad& e = vec[k];
            if (e.Id == Ninguno)
                continue;
            // Name, department, preferences and conditions are compared as whole byte arrays
            // through Bytes; the abbreviation is compared through TextoDe.
            huella.push_back(Unir("E", e.Id, e.N, TextoDe(e.ABREV), e.MAXHDIA, e.MINHDIA,
                                  Bytes(e.NOMBRE, sizeof e.NOMBRE),
                                  Bytes(e.DEPART, sizeof e.DEPART),
                                  Bytes(e.Preferencias, LongitudPreferencias()),
                                  Bytes(e.Condiciones, LongCondiciones)));
        }
    for (int k = 0; k < NumAsig; ++k) {
        const RegAsig& a = VecAsig[k];
        huella.push_back(Unir("A", a.Id, TextoDe(a.ASIG), TextoDe(a.GRUP), TextoDe(a.PROF),
                              TextoDe(a.AULA), int(a.EDIFICIO), a.NALUM, TextoDe(a.NHORAS),
                              TextoDe(a.SESI), int(a.TIPO), a.NCON, a.NCONFLEX, a.NIVELCON,
                              TextoDe(a.SESICON)));
    }
    for (int k = 0; k < NumAsigProf; ++k) {
        const RegAsigProf& f = VecAsigProf[k];
        std::string texto = Unir("F", f.Id, TextoDe(f.ASIG), TextoDe(f.NIVEL), TextoDe(f.CURSO));
        // All ProfesPorAsigProf teacher entries are included, even ones the model never set.
        for (int p = 0; p < ProfesPorAsigProf; ++p)
            texto += Unir(TextoDe(f.PR[p]), int(f.NGR[p]));
        huella.push_back(texto);
    }
    return huella;
}

void GrabarTodo(TDataMod& dm)
{
    // A failing ASSERT_EQ in a void helper only returns from the helper, and the test goes on to
    // its own checks. Each writer must return 1.
    ASSERT_EQ(GrabarNomAsgEnTabla(dm), 1);
    ASSERT_EQ(GrabarProfEnTabla(dm), 1);
    ASSERT_EQ(GrabarGrupEnTabla(dm), 1);
    ASSERT_EQ(GrabarAulaEnTabla(dm), 1);
    ASSERT_EQ(GrabarAsigEnTabla(dm), 1);
    ASSERT_EQ(GrabarAsigProfEnTabla(dm), 1);
}

void LeerTodo(TDataMod& dm)
{
    // Every reader is given services built on InterlocutorMudo.
    InterlocutorMudo mudo;
    const ServiciosMarcoDatos servicios(mudo);
    ASSERT_EQ(LeerNomAsgDeTabla(dm, servicios), 1);
    ASSERT_EQ(LeerProfDeTabla(dm, servicios), 1);
    ASSERT_EQ(LeerGrupDeTabla(dm, servicios), 1);
    ASSERT_EQ(LeerAulaDeTabla(dm, servicios), 1);
    ASSERT_EQ(LeerAsigDeTabla(dm, servicios), 1);
    ASSERT_EQ(LeerAsigProfDeTabla(dm, servicios), 1);
}

TEST_F(TablaMemoriaTest, IdaYVueltaConHuecos)
{
    // Three fixed seeds make each run reproducible, and SCOPED_TRACE tags any failure with its
    // seed.
    for (unsigned semilla : {1u, 2u, 3u}) {
        SCOPED_TRACE(semilla);
        // Resetting before each seed keeps slots from the previous model from remaining.
        InicializarDatos();
        NumDias = 6, NumHoras = 17; // 204 cells: both CUAD columns in use
        std::mt19937 azar(semilla);
        ModeloAzar(azar);
        // No undetermined-teacher row may be added on the way back.
        for (int k = 0; k < NumAsig; ++k)
            if (VecAsig[k].PROF[0] == '*')
                VecAsig[k].PROF[0] = 'P';
        // The fingerprint and the six counts are taken after the "*" replacement, so they describe
        // exactly what is written.
        const std::vector<std::string> antes = Huella();
        const int numeros[] = {NumNomAsg, NumProf, NumGrup, NumAula, NumAsig, NumAsigProf};
        GrabarTodo(*m_dm);

        // For subject names, teachers and lines, vecId chooses which array's Id is read for each
        // slot below the count.
        for (auto [tabla, cuenta, vecId] :
             {std::tuple{&m_dm->TablaNomAsg, NumNomAsg, 0},
              std::tuple{&m_dm->TablaProf, NumProf, 1}, std::tuple{&m_dm->TablaAsig, NumAsig, 2}}) {
            const std::set<int> ids = Ids(*tabla);
            for (int s = 0; s < cuenta; ++s) {
                const int id = vecId == 0   ? VecNomAsg[s].Id
                               : vecId == 1 ? VecProf[s].Id
                                            : VecAsig[s].Id;
                // A slot whose Id equals its index must have exactly one row with that ID, and any
                // other slot none, e.g. a free slot 4 leaves ID 4 out of the table.
                EXPECT_EQ(ids.count(s), id == s ? 1u : 0u) << "slot " << s;
            }
        }

        // Clearing the arrays before reading means every value compared next comes from the table.
        InicializarDatos();
        LeerTodo(*m_dm);
        EXPECT_EQ(Huella(), antes);
        const int despues[] = {NumNomAsg, NumProf, NumGrup, NumAula, NumAsig, NumAsigProf};
        EXPECT_TRUE(std::equal(std::begin(numeros), std::end(numeros), std::begin(despues)));
        // After reading, each slot holds its own index or Ninguno, so no record has moved to
        // another slot.
        for (int s = 0; s < NumAsig; ++s)
            EXPECT_TRUE(VecAsig[s].Id == s || VecAsig[s].Id == Ninguno);
        for (int s = 0; s < NumProf; ++s)
            EXPECT_TRUE(VecProf[s].Id == s || VecProf[s].Id == Ninguno);
    }
}

// A week shape with the expected lengths of the CUAD1 and CUAD2 columns. In every case the two add
// up to twice days times hours, e.g. 6 × 17 × 2 = 204 = 200 + 4.
struct CasoCuad
{
    const char* nombre;
    int dias, horas;
    std::size_t cuad1, cuad2;
};

class CuadTest : public TablasPrueba, public ::testing::WithParamInterface<CasoCuad>
{
};

TEST_P(CuadTest, PartePreferenciasYLasRecompone)
{
    const CasoCuad& caso = GetParam();
    NumDias = caso.dias, NumHoras = caso.horas;
    RegEntidad& e = VecProf[0];
    e.Id = 0;
    CopiarTexto(e.ABREV, "ANA");
    // All MaxCeldas cells get a code, but only the first LongitudPreferencias are expected to go
    // into the table and come back.
    for (int c = 0; c < MaxCeldas; ++c)
        e.Preferencias[c] = "xzpo"[c % 4];
    NumProf = 1;
    const std::string esperado(e.Preferencias, LongitudPreferencias());
    ASSERT_EQ(GrabarProfEnTabla(*m_dm), 1);
    m_dm->TablaProf.Primero();
    // CUAD1 takes at most 200 characters and CUAD2 the rest, e.g. 7 × 20 × 2 = 280 splits as 200
    // and 80, while 5 × 6 gives 60 and nothing.
    EXPECT_EQ(m_dm->TablaProf.Texto("CUAD1").size(), caso.cuad1);
    EXPECT_EQ(m_dm->TablaProf.Texto("CUAD2").size(), caso.cuad2);
    // Zeroing the array first forces the read to rebuild every cell from the two columns.
    std::memset(e.Preferencias, 0, MaxCeldas);
    ASSERT_EQ(LeerProfDeTabla(*m_dm, m_sinServicios), 1);
    EXPECT_EQ(std::string(e.Preferencias, LongitudPreferencias()), esperado);
}

// The third argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Semanas, CuadTest,
                         ::testing::Values(CasoCuad{"SeisPorDiecisiete", 6, 17, 200, 4},
                                           CasoCuad{"CincoPorVeinte", 5, 20, 200, 0},
                                           CasoCuad{"CincoPorSeis", 5, 6, 60, 0},
                                           CasoCuad{"SietePorVeinte", 7, 20, 200, 80}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(TablaMemoriaTest, ColumnaCortaRellenaConPuntos)
{
    // A table written for a week of 60 cells read into a week of 204: the
    // cells the columns do not reach are "." (allowed), not zero bytes.
    NumDias = 6, NumHoras = 17;
    // A hand-written teacher row whose CUAD1 covers 60 cells and whose CUAD2 is empty, while 6 ×
    // 17 needs 204.
    Fila(m_dm->TablaProf, {{"ID", "0"},
                           {"N", "10"},
                           {"ABREV", "ANA"},
                           {"CUAD1", std::string(60, 'x')},
                           {"CUAD2", ""}});
    ASSERT_EQ(LeerProfDeTabla(*m_dm, m_sinServicios), 1);
    EXPECT_EQ(std::string(VecProf[0].Preferencias, 60), std::string(60, 'x'));
    // Cells 60 to 203, 144 in all, come back as ".".
    EXPECT_EQ(std::string(VecProf[0].Preferencias + 60, 144), std::string(144, '.'));
}

TEST_F(TablaMemoriaTest, EntidadesLiberanLosHuecosQueLaTablaYaNoNombra)
{
    // Six teacher slots, each with a placed session in Celdas[0].
    for (int s = 0; s < 6; ++s) {
        VecProf[s].Id = s;
        CopiarTexto(VecProf[s].ABREV, Abrev("P", s));
        VecProf[s].Celdas[0] = 7; // a placed session
    }
    NumProf = 6;
    // Slot 3's Celdas pointer is kept to check that freeing the slot keeps its buffer.
    std::int32_t* celdas3 = VecProf[3].Celdas;
    // Rows name slots 0 and 5. ID 400 is beyond the teacher range and an empty ID names no slot,
    // so neither of those rows takes one.
    Fila(m_dm->TablaProf, {{"ID", "0"}, {"N", "10"}, {"ABREV", "P0"}});
    Fila(m_dm->TablaProf, {{"ID", "5"}, {"N", "20"}, {"ABREV", "P5"}});
    Fila(m_dm->TablaProf, {{"ID", "400"}, {"N", "30"}, {"ABREV", "FUERA"}});
    Fila(m_dm->TablaProf, {{"ID", ""}, {"N", "40"}, {"ABREV", "SINID"}});
    ASSERT_EQ(LeerProfDeTabla(*m_dm, m_sinServicios), 1);
    // The count stays 6 because slot 5 is still named, even though slots 1 to 4 are freed.
    EXPECT_EQ(NumProf, 6);
    EXPECT_EQ(VecProf[0].Id, 0);
    EXPECT_EQ(VecProf[5].Id, 5);
    EXPECT_EQ(VecProf[0].Celdas[0], 7); // a teacher still there keeps its timetable
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(VecProf[s].Id, Ninguno) << s;
        EXPECT_EQ(VecProf[s].ABREV[0], 0) << s;
    }
    EXPECT_EQ(VecProf[3].Celdas, celdas3);
    // The freed slot keeps the same buffer, but its first cell is reset to -1.
    EXPECT_EQ(VecProf[3].Celdas[0], -1);
    // The order values match each kept row's 1-based position in the table: slot 0 is in the first
    // row and slot 5 in the second.
    EXPECT_EQ(OrdenProf[0], 1);
    EXPECT_EQ(OrdenProf[5], 2);
}

// A room in use whose abbreviation was emptied on its page stays in use
// (the checks report it) and within the count, so the data file keeps it
// while its parts name it; an empty row of a free slot takes none.
TEST_F(TablaMemoriaTest, EntidadConAbreviaturaVaciadaSigueContada)
{
    for (int s : {0, 2}) {
        VecAula[s].Id = s;
        CopiarTexto(VecAula[s].ABREV, Abrev("A", s));
    }
    // The count of 3 covers slots 0 and 2, and slot 1 is free.
    NumAula = 3;
    Fila(m_dm->TablaAula, {{"ID", "0"}, {"N", "10"}, {"ABREV", "A0"}});
    // Slot 2 keeps its Id although its abbreviation comes empty; slot 4 was free, and its empty
    // row neither fills it nor raises the count.
    Fila(m_dm->TablaAula, {{"ID", "2"}, {"N", "20"}, {"ABREV", ""}});
    Fila(m_dm->TablaAula, {{"ID", "4"}, {"N", "30"}, {"ABREV", ""}});
    ASSERT_EQ(LeerAulaDeTabla(*m_dm, m_sinServicios), 1);
    EXPECT_EQ(VecAula[2].Id, 2);
    EXPECT_EQ(VecAula[2].ABREV[0], 0);
    EXPECT_EQ(VecAula[4].Id, Ninguno);
    EXPECT_EQ(NumAula, 3);
}

TEST_F(TablaMemoriaTest, NombresSinAbreviaturaOFueraDeRangoNoOcupanHueco)
{
    // The rows are ID 2 without an abbreviation, ID 1200 out of range, and a valid ID 0 whose text
    // colour "x" is not a number.
    Fila(m_dm->TablaNomAsg, {{"ID", "2"}, {"N", "1"}, {"ABREV", ""}});
    Fila(m_dm->TablaNomAsg, {{"ID", "1200"}, {"N", "2"}, {"ABREV", "FUE"}});
    Fila(m_dm->TablaNomAsg,
         {{"ID", "0"}, {"N", "3"}, {"ABREV", "MAT"}, {"COLORFONDO", "255"}, {"COLORFUENT", "x"}});
    ASSERT_EQ(LeerNomAsgDeTabla(*m_dm, m_sinServicios), 1);
    // Only the row with ID 0 takes a slot, and its unreadable colour is read as 0.
    EXPECT_EQ(NumNomAsg, 1);
    EXPECT_EQ(VecNomAsg[2].Id, Ninguno);
    EXPECT_EQ(VecNomAsg[0].COLORFONDO, 255);
    EXPECT_EQ(VecNomAsg[0].COLORFUENT, 0);
    // 3 is that row's position in the table: it is the third row.
    EXPECT_EQ(OrdenNomAsg[0], 3);

    // Writing back produces one row, with the colour as "255".
    ASSERT_EQ(GrabarNomAsgEnTabla(*m_dm), 1);
    m_dm->TablaNomAsg.Primero();
    EXPECT_EQ(m_dm->TablaNomAsg.Texto("COLORFONDO"), "255");
    EXPECT_EQ(m_dm->TablaNomAsg.Cuenta(), 1);
}

TEST_F(TablaMemoriaTest, UnaSemanaCortaEscribeSoloSusCeldas)
{
    // With a 5 × 6 week the whole 60-cell string fits in the part starting at offset 0.
    NumDias = 5, NumHoras = 6;
    char preferencias[MaxCeldas + 1];
    std::memset(preferencias, 'x', MaxCeldas);
    preferencias[MaxCeldas] = 0;
    EXPECT_EQ(ParteCuad(preferencias, 0), std::string(60, 'x'));
    // A part starting at offset 200, past the 60 cells, is empty.
    EXPECT_EQ(ParteCuad(preferencias, 200), "");
    preferencias[10] = 0; // a string cut by a zero byte ends there
    EXPECT_EQ(ParteCuad(preferencias, 0), std::string(10, 'x'));
}

} // namespace
