/*
 * Tests the report shown before a session or free text is put in a cell. InformeColocacionSesion
 * takes the target cell and the selection in SesionSeleccionada or TextoLibreSeleccionado. It
 * fills the report lines, sets the impossible and inform flags, and lists the displaced parts,
 * ending the list with -1. A table of cases drives one parameterized test, checking for texts that
 * must appear or must not. Other tests cover room choice for sessions whose room is the pattern
 * "A*" through the user's answers, the changes recorded in combination slot RanuraCambios, the cap
 * on report lines, and PonerSesion with a dialog.
 */
#include "solution/InformeColocacion.h"

#include "tests/solution/CambioManualPrueba.h"

#include "engine/Combinaciones.h"
#include "engine/Generacion.h"
#include "engine/Valoracion.h"

#include "core/CodigoPagina.h"
#include "core/FicheroDatos.h"
#include "core/Parametros.h"
#include "core/TextosLibres.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Declared ahead because CasoInforme's preparar takes an InformeTest& before the class is defined.
class InformeTest;

// What putting a session (or free text) somewhere is reported as.
struct CasoInforme
{
    // Also used as the generated test name.
    const char* nombre;
    // Builds the timetable around the fixture; answers the cell of the put
    // (the session put is SesionSeleccionada).
    std::function<int(InformeTest&)> preparar;
    // Compared with both the output flag and the global ColocacionImposible.
    bool imposible;
    // Compared only when the put is possible.
    bool informar;
    // Number of entries in the output list before its first -1.
    int desplazadas;
    std::vector<std::string> lineas;   // each found in some report line
    std::vector<std::string> ausentes; // none found in any line
};

// Serves both as the fixture of the case table and as the base for the plain TEST_F tests below.
class InformeTest : public CambioManualPrueba, public ::testing::WithParamInterface<CasoInforme>
{
public:
    // The fixture's builders, for the cases.
    int Poner(int asig, int grup, int prof, int aula, int n, int c)
    {
        // Places a session at cell c, or leaves it unplaced when c is -1.
        return Sesion(asig, grup, prof, aula, n, c);
    }
    int Suelta(int asig, int grup, int prof, int aula, int n = 1)
    {
        // Builds an unplaced session and selects it, so it becomes the session the report puts.
        SesionSeleccionada = Sesion(asig, grup, prof, aula, n, -1);
        return SesionSeleccionada;
    }
    // Each hour is two cells, so hour h of a day starts at cell 2*h. For example En(1, 2) is
    // Celda(1, 4).
    static int En(int dia, int hora) { return Celda(dia, 2 * hora); }
    InterlocutorAula& Usuario() { return m_usuario; }
};

// texto is written in UTF-8; the report's lines are Windows-1252.
bool Contiene(const std::vector<std::string>& lineas, const std::string& texto)
{
    // Converts the expected text to the report's encoding first, so accented texts such as
    // "sesión" can match.
    const std::string buscado = Utf8AAnsi(texto);
    for (const std::string& l : lineas)
        if (l.find(buscado) != std::string::npos)
            return true;
    return false;
}

// Joins all lines, one per row, for failure messages.
std::string Todas(const std::vector<std::string>& lineas)
{
    std::string t;
    for (const std::string& l : lineas)
        t += l + "\n";
    return t;
}

TEST_P(InformeTest, Informa)
{
    const CasoInforme& caso = GetParam();
    // Combinations are cleared before the case builds its timetable.
    BorrarCombinaciones(1);
    const int c = caso.preparar(*this);
    InformeCambio informe;
    bool imposible = false, informar = false;
    int lista[CapDesplazadasInforme];
    // Every slot starts at -1, so the count below stops at the first entry the report did not
    // write.
    std::fill(std::begin(lista), std::end(lista), -1);
    InformeColocacionSesion(informe, c, imposible, informar, lista, m_usuario);
    EXPECT_EQ(imposible, caso.imposible) << Todas(informe.lineas);
    EXPECT_EQ(ColocacionImposible, caso.imposible);
    if (!caso.imposible) {
        EXPECT_EQ(informar, caso.informar) << Todas(informe.lineas);
    }
    int n = 0;
    // The count is bounded by the capacity in case the list is full and has no -1.
    while (n < CapDesplazadasInforme && lista[n] != -1)
        ++n;
    EXPECT_EQ(n, caso.desplazadas);
    for (const std::string& l : caso.lineas)
        EXPECT_TRUE(Contiene(informe.lineas, l)) << l << " in\n" << Todas(informe.lineas);
    for (const std::string& l : caso.ausentes)
        EXPECT_FALSE(Contiene(informe.lineas, l)) << l << " in\n" << Todas(informe.lineas);
}

// Teachers P1, P2, groups 1A, 1B, rooms A1, A2, subjects MAT (line 0),
// LEN (line 1), ING (line 2); 5 days of 6 hours.
const CasoInforme Casos[] = {
    {"CeldaLibre",
     [](InformeTest& t) {
         t.Suelta(0, 0, 0, 0);
         return t.En(1, 2);
     },
     false, false, 0, {"Para poner", "(3.0)"}, {"desplazar"}},
    {"OtraSesionDelGrupoSeDesplaza",
     [](InformeTest& t) {
         // LEN of group 1A already takes the target cell, so that one session must move out.
         t.Poner(1, 0, 1, 1, 1, t.En(1, 2));
         t.Suelta(0, 0, 0, 0);
         return t.En(1, 2);
     },
     false, true, 1, {"Es necesario desplazar:", " - LEN"}, {}},
    {"ProfesorYAulaOcupadosPorDosSesiones",
     [](InformeTest& t) {
         // LEN shares teacher P1 and ING shares room A1 with the new session at that cell. The
         // second has no group, yet both sessions are displaced.
         t.Poner(1, 1, 0, 1, 1, t.En(0, 0));
         t.Poner(2, Ninguno, 1, 0, 1, t.En(0, 0));
         t.Suelta(0, 0, 0, 0);
         return t.En(0, 0);
     },
     false, true, 2, {" - LEN", " - ING"}, {}},
    {"SesionFijaEnElCaminoEsImposible",
     [](InformeTest& t) {
         // A fixed session of the same group in the way makes the put impossible.
         const int f = t.Poner(1, 0, 1, 1, 1, t.En(2, 0));
         VecSesion[f].Estado = EstadoFija;
         t.Suelta(0, 0, 0, 0);
         return t.En(2, 0);
     },
     true, false, 0, {"Es necesario desplazar una sesión fija"}, {}},
    {"TresHorasEnLaUltimaHoraNoCaben",
     [](InformeTest& t) {
         // Three hours starting at the last hour, hour 5, run past the day.
         t.Suelta(0, 0, 0, 0, 3);
         return t.En(0, 5);
     },
     true, false, 0, {"Parte de la sesión no cabe."}, {}},
    {"MismaAsignaturaElMismoDia",
     [](InformeTest& t) {
         // Another MAT of group 1A earlier on day 3 triggers the same-day note without moving
         // anything.
         t.Poner(0, 0, 1, 1, 1, t.En(3, 0));
         t.Suelta(0, 0, 0, 0);
         return t.En(3, 4);
     },
     false, true, 0, {", ya existe en ese día."}, {}},
    {"TipoGNuncaYaExiste",
     [](InformeTest& t) {
         t.Poner(0, 0, 1, 1, 1, t.En(3, 0));
         // A type G session never gives the same-day note.
         VecSesion[t.Suelta(0, 0, 0, 0)].Tipo = 'G';
         return t.En(3, 4);
     },
     false, false, 0, {}, {"ya existe"}},
    {"DosTipoBElMismoDia",
     [](InformeTest& t) {
         // Two type B sessions on one day give no note, but one type B next to a plain one does.
         VecSesion[t.Poner(0, 0, 1, 1, 1, t.En(3, 0))].Tipo = 'B';
         VecSesion[t.Suelta(0, 0, 0, 0)].Tipo = 'B';
         return t.En(3, 4);
     },
     false, false, 0, {}, {"ya existe"}},
    {"UnTipoBYOtroNo",
     [](InformeTest& t) {
         VecSesion[t.Poner(0, 0, 1, 1, 1, t.En(3, 0))].Tipo = 'B';
         t.Suelta(0, 0, 0, 0);
         return t.En(3, 4);
     },
     false, true, 0, {"ya existe"}, {}},
    {"SobreUnCorte",
     [](InformeTest& t) {
         // With a cut set in Cortes, a two-hour session at hour 2 is reported as over it. The next
         // case, with no cut, never is.
         Cortes[0] = 3;
         t.Suelta(0, 0, 0, 0, 2);
         return t.En(0, 2);
     },
     false, true, 0, {", se colocará sobre un corte."}, {}},
    {"SinCortesNuncaSobreCorte",
     [](InformeTest& t) {
         t.Suelta(0, 0, 0, 0, 2);
         return t.En(0, 2);
     },
     false, false, 0, {}, {"corte"}},
    {"CeldaProhibidaParaElGrupo",
     [](InformeTest& t) {
         // A 'x' mark in the group's preferences for that cell is reported as prohibited.
         VecGrup[0].Preferencias[t.En(1, 1)] = 'x';
         t.Suelta(0, 0, 0, 0);
         return t.En(1, 1);
     },
     false, true, 0, {"Celda prohibida para el grupo 1A"}, {}},
    {"CeldaNoDeseadaPorElProfesor",
     [](InformeTest& t) {
         // A 'p' mark in the teacher's preferences is reported as not wanted.
         VecProf[1].Preferencias[t.En(1, 1)] = 'p';
         t.Suelta(0, 0, 1, 0);
         return t.En(1, 1);
     },
     false, true, 0, {"Celda no deseada por el profesor P2"}, {}},
    {"ProhibidaGanaANoDeseada",
     [](InformeTest& t) {
         // The room's 'z' and the teacher's 'p' mark the same cell. Only the prohibition is
         // reported.
         VecProf[0].Preferencias[t.En(1, 1)] = 'p';
         VecAula[0].Preferencias[t.En(1, 1)] = 'z';
         t.Suelta(0, 0, 0, 0);
         return t.En(1, 1);
     },
     false, true, 0, {"Celda prohibida para el aula A1"}, {"no deseada"}},
    {"MaximoDiarioDelProfesor",
     [](InformeTest& t) {
         // P1 already teaches one hour on day 4 and the daily maximum is 1, so another hour breaks
         // it.
         VecProf[0].MAXHDIA = 1;
         t.Poner(1, 1, 0, 1, 1, t.En(4, 0));
         t.Suelta(0, 0, 0, 0);
         return t.En(4, 3);
     },
     false, true, 0, {"Más horas de las permitidas por profesor y día para  P1"}, {}},
    {"SinMaximoDiarioNoHayLimite",
     [](InformeTest& t) {
         // No maximum is set, so five hours plus one more at the last hour give no warning.
         t.Poner(1, 1, 0, 1, 5, t.En(4, 0));
         t.Suelta(0, 0, 0, 0);
         return t.En(4, 5);
     },
     false, false, 0, {}, {"Más horas"}},
    {"CambioDeEdificioDelProfesor",
     [](InformeTest& t) {
         // P1 has a building 2 session at hour 1 and the new building 1 session comes at hour 2,
         // so the teacher changes building. The groups differ, 1B and 1A, so the group does not.
         VecSesion[t.Poner(1, 1, 0, 1, 1, t.En(2, 1))].Edificio = 2;
         VecSesion[t.Suelta(0, 0, 0, 0)].Edificio = 1;
         return t.En(2, 2);
     },
     false, true, 0, {", cambiará de edificio el profesor."}, {"el grupo."}},
    {"EdificioDelDiaAnteriorNoCuenta",
     [](InformeTest& t) {
         // The other building is at the last hour of the day before. Nothing is reported.
         VecSesion[t.Poner(1, 1, 0, 1, 1, t.En(1, 5))].Edificio = 2;
         VecSesion[t.Suelta(0, 0, 0, 0)].Edificio = 1;
         return t.En(2, 0);
     },
     false, false, 0, {}, {"edificio"}},
    {"TextoLibreDelProfesorSeElimina",
     [](InformeTest& t) {
         // P1's free text in the target cell would be removed by putting P1's session there.
         RegTextoLibre& texto = *PtrTextoLibre(NuevoTextoLibre());
         texto.Posicion = static_cast<std::int16_t>(t.En(0, 3));
         CopiarTexto(texto.Prof, "P1");
         t.Suelta(0, 0, 0, 0);
         return t.En(0, 3);
     },
     false, true, 0, {"Se eliminará un texto del prof: P1"}, {}},
    {"TextoLibreSobreOtroDelMismoProfesor",
     [](InformeTest& t) {
         RegTextoLibre& texto = *PtrTextoLibre(NuevoTextoLibre());
         texto.Posicion = static_cast<std::int16_t>(t.En(0, 3));
         CopiarTexto(texto.Prof, "P1");
         // A free text of P1 is selected instead of a session, so the report speaks of putting a
         // text.
         TextoLibreSeleccionado = RegTextoLibre{};
         TextoLibreSeleccionado.Posicion = 0;
         CopiarTexto(TextoLibreSeleccionado.Prof, "P1");
         return t.En(0, 3);
     },
     false, true, 0, {"Para poner texto en", "Se eliminará un texto del prof: P1"}, {}},
    {"TextoLibreSobreSesionFija",
     [](InformeTest& t) {
         VecSesion[t.Poner(1, 1, 1, 1, 1, t.En(0, 1))].Estado = EstadoFija;
         TextoLibreSeleccionado = RegTextoLibre{};
         TextoLibreSeleccionado.Posicion = 0;
         // A free text of group 1B over 1B's fixed session is impossible.
         CopiarTexto(TextoLibreSeleccionado.Grup, "1B");
         return t.En(0, 1);
     },
     true, false, 0, {"Es necesario desplazar una sesión fija"}, {}},
    {"SesionYaColocada",
     [](InformeTest& t) {
         // The selected session is already placed, so the put is refused.
         SesionSeleccionada = t.Poner(0, 0, 0, 0, 1, t.En(0, 0));
         return t.En(1, 0);
     },
     true, false, 0, {"Sesión ya colocada."}, {}},
    {"NadaSeleccionado", [](InformeTest& t) { return t.En(1, 0); }, true, false, 0,
     {"Sesión desconocida"}, {}},
};

INSTANTIATE_TEST_SUITE_P(Casos, InformeTest, ::testing::ValuesIn(Casos),
                         [](const auto& info) { return std::string(info.param.nombre); });

class AulaPatronTest : public InformeTest
{
protected:
    // A session of line 0 whose room is the pattern "A*".
    int SesionPatron()
    {
        // MAT's room is set to the pattern "A*". The session's room is undetermined and no room is
        // assigned yet.
        CopiarTexto(VecAsig[0].ASIG, "MAT");
        CopiarTexto(VecAsig[0].AULA, "A*");
        const int s = Suelta(0, 0, 0, Indeterminado);
        VecSesion[s].AulaAsignada = Ninguno;
        return s;
    }
};

TEST_F(AulaPatronTest, AulaAsignadaLibreNoPregunta)
{
    const int s = SesionPatron();
    // Room 1, A2, is already assigned and free at that cell, so no question is asked and 0 is
    // returned.
    VecSesion[s].AulaAsignada = 1;
    int lista[CapDesplazadasInforme];
    std::fill(std::begin(lista), std::end(lista), -1);
    EXPECT_EQ(ElegirAulaSesion(s, En(0, 0), lista, m_usuario), 0);
    EXPECT_TRUE(m_usuario.preguntasAula.empty());
}

TEST_F(AulaPatronTest, SinAulaLibreSoloPuedeCancelar)
{
    // The extra group and teacher let sessions fill both rooms A1 and A2 at Celda(0, 0) without
    // sharing a group or teacher with the new session.
    Grupo(2, "1C");
    Profesor(2, "P3");
    Poner(1, 1, 1, 0, 1, En(0, 0));
    Poner(2, 2, 2, 1, 1, En(0, 0));
    const int s = SesionPatron();
    int lista[CapDesplazadasInforme];
    std::fill(std::begin(lista), std::end(lista), -1);
    // The conflict kind is carried in the value divided by 256. The dialog is still shown, with no
    // rooms offered.
    EXPECT_EQ(ElegirAulaSesion(s, En(0, 0), lista, m_usuario) / 256, ConflictoNoCabe);
    ASSERT_EQ(m_usuario.preguntasAula.size(), 1u);
    EXPECT_FALSE(m_usuario.hayAulas);
    EXPECT_NE(m_usuario.preguntasAula[0].find("A esa hora, no hay aula disponible"),
              std::string::npos);
}

TEST_F(AulaPatronTest, AulaElegidaQuedaAsignada)
{
    Poner(1, 1, 1, 0, 1, En(0, 0));
    const int s = SesionPatron();
    m_usuario.aceptarAula = true;
    // The trailing space is trimmed. A2 is offered and A1 is not, since LEN holds A1 there.
    m_usuario.aulaElegida = "A2 ";
    int lista[CapDesplazadasInforme];
    std::fill(std::begin(lista), std::end(lista), -1);
    EXPECT_EQ(ElegirAulaSesion(s, En(0, 0), lista, m_usuario), 0);
    EXPECT_TRUE(m_usuario.hayAulas);
    EXPECT_NE(m_usuario.preguntasAula[0].find("A2, "), std::string::npos);
    EXPECT_EQ(m_usuario.preguntasAula[0].find("A1, "), std::string::npos);
    EXPECT_EQ(VecSesion[s].AulaAsignada, 1);
}

// The report's line of the session names the room chosen in the room
// dialog, the one the session goes into, not the one it had.
TEST_F(AulaPatronTest, ElInformeNombraElAulaElegida)
{
    Poner(1, 1, 1, 0, 1, En(0, 0));
    const int s = SesionPatron();
    // Room 0, A1, is assigned but LEN holds it at that cell, so the user is asked and the report's
    // line names A2.
    VecSesion[s].AulaAsignada = 0;
    m_usuario.aceptarAula = true;
    m_usuario.aulaElegida = "A2";
    InformeCambio informe;
    bool imposible = false, informar = false;
    int lista[CapDesplazadasInforme];
    std::fill(std::begin(lista), std::end(lista), -1);
    InformeColocacionSesion(informe, En(0, 0), imposible, informar, lista, m_usuario);
    EXPECT_FALSE(imposible) << Todas(informe.lineas);
    EXPECT_EQ(m_usuario.preguntasAula.size(), 1u);
    ASSERT_FALSE(informe.lineas.empty());
    EXPECT_NE(informe.lineas[0].find("Para poner MAT  1A   P1   A2 "), std::string::npos)
        << informe.lineas[0];
}

TEST_F(AulaPatronTest, AulaOcupadaONoDelPatronSeRechaza)
{
    Poner(1, 1, 1, 0, 1, En(0, 0));
    const int s = SesionPatron();
    VecSesion[s].AulaAsignada = Ninguno;
    m_usuario.aceptarAula = true;
    // A taken room, a name not matching the pattern, and an empty answer are each refused with the
    // same conflict.
    for (const char* nombre : {"A1", "B7", ""}) {
        m_usuario.aulaElegida = nombre;
        int lista[CapDesplazadasInforme];
        std::fill(std::begin(lista), std::end(lista), -1);
        EXPECT_EQ(ElegirAulaSesion(s, En(0, 0), lista, m_usuario) / 256, ConflictoNoCabe)
            << nombre;
    }
}

TEST_F(InformeTest, CambiosYLineasDesplazadas)
{
    BorrarCombinaciones(1);
    // Prefilled with 7, so the check below shows that LlenarLineasDesplazadas writes -1 into every
    // slot past the first.
    std::fill(std::begin(ListaDesplazadas), std::end(ListaDesplazadas), 7);
    // LEN of group 1A for two hours from hour 2, cells 4 to 7. The new MAT at hour 3 starts at
    // cell 6, over LEN's second hour.
    const int fuera = Poner(1, 0, 1, 1, 2, En(1, 2));
    const int nueva = Suelta(0, 0, 0, 0);
    InformeCambio informe;
    bool imposible = false, informar = false;
    int lista[CapDesplazadasInforme];
    std::fill(std::begin(lista), std::end(lista), -1);
    InformeColocacionSesion(informe, En(1, 3), imposible, informar, lista, m_usuario);
    const RegCombinacion& r = TablaCombinaciones[RanuraCambios];
    // Two changes are recorded: the new session from -1 to its cell, then the displaced one from
    // its cell to -1.
    ASSERT_EQ(r.NumCambios, 2);
    EXPECT_EQ(r.Cambios[0].Sesion, nueva);
    EXPECT_EQ(r.Cambios[0].Destino, En(1, 3));
    EXPECT_EQ(r.Cambios[0].Origen, -1);
    EXPECT_EQ(r.Cambios[1].Sesion, fuera);
    EXPECT_EQ(r.Cambios[1].Destino, -1);
    EXPECT_EQ(r.Cambios[1].Origen, En(1, 2));
    EXPECT_TRUE(LlenarLineasDesplazadas());
    EXPECT_EQ(ListaDesplazadas[0], 1);
    for (int k = 1; k < CapDesplazadas; ++k)
        ASSERT_EQ(ListaDesplazadas[k], -1) << k;
    // Filling the displaced lines makes the changes slot the current combination.
    EXPECT_EQ(CombinacionActual, RanuraCambios);
}

TEST_F(InformeTest, MasDeCienLineasSePierden)
{
    InformeCambio informe;
    for (int k = 0; k < 120; ++k)
        informe.Anadir(std::string(150, 'x'));
    ASSERT_EQ(informe.lineas.size(), 100u);
    EXPECT_EQ(informe.lineas[0].size(), 99u);
}

// PonerSesion through the report: a refused or impossible put leaves the
// data file as it was; an accepted one takes the displaced sessions out.
TEST_F(InformeTest, PonerConInforme)
{
    // LEN of group 1A in the target cell, and a fixed ING of teacher P1 at day 3, hour 0.
    const int fuera = Poner(1, 0, 1, 1, 1, En(2, 2));
    const int fija = Poner(2, 1, 0, 1, 1, En(3, 0));
    VecSesion[fija].Estado = EstadoFija;
    const int nueva = Suelta(0, 0, 0, 0);
    std::vector<std::uint8_t> antes, despues;
    // The whole data is encoded to bytes, so a refused put can be shown to change nothing.
    ASSERT_EQ(CodificarDatos(antes), 1);
    int mostrado = 0;
    bool imposibleVisto = false;
    int respuesta = 2;
    // The dialog counts each showing, records whether the put was impossible, and returns the
    // scripted answer. In this test 2 is a refusal and 1 an acceptance.
    const auto informe = InformeConDialogo(m_usuario, [&](const InformeCambio&) {
        ++mostrado;
        imposibleVisto = ColocacionImposible;
        return respuesta;
    });
    // PonerSesion takes a day and a cell within that day: (2, 4) is day 2, hour 2, the same cell
    // as En(2, 2).
    EXPECT_EQ(PonerSesion(2, 4, m_usuario, informe), 2); // refused
    EXPECT_EQ(PonerSesion(3, 0, m_usuario, informe), 2); // a fixed session there
    EXPECT_TRUE(imposibleVisto);
    ASSERT_EQ(CodificarDatos(despues), 1);
    EXPECT_EQ(antes, despues);
    EXPECT_EQ(mostrado, 2);

    respuesta = 1;
    SesionSeleccionada = nueva;
    // Accepted: the new session takes the cell, LEN is taken out, and the fixed session stays.
    EXPECT_EQ(PonerSesion(2, 4, m_usuario, informe), 1);
    EXPECT_EQ(VecSesion[nueva].Posicion, En(2, 2));
    EXPECT_EQ(VecSesion[fuera].Posicion, -1);
    EXPECT_EQ(VecSesion[fija].Posicion, En(3, 0));
    EXPECT_TRUE(HorarioValido());

    // Nothing to report: put at once, no dialog.
    SesionSeleccionada = fuera;
    // A free cell with nothing to report: the put returns 1, and mostrado staying at 3 shows no
    // dialog was shown for it.
    EXPECT_EQ(PonerSesion(4, 4, m_usuario, informe), 1);
    EXPECT_EQ(mostrado, 3);
    EXPECT_TRUE(HorarioValido());
}

} // namespace

// Two lines of one connection whose rooms are the pattern "A*", checked at
// one cell: the room chosen for the first line is taken for the second,
// whatever the rooms' own cells show (neither line is placed yet).
class AulasDeUnaSesionTest : public AulaPatronTest
{
protected:
    // Records each question as the reason, then "|", then the offered list. The rooms in aulas
    // answer in order, and once they run out it returns false.
    struct Respuestas : InterlocutorAula
    {
        std::vector<std::string> aulas;
        bool ElegirAula(std::string_view motivo, std::string_view lista, bool,
                        std::string& aula) override
        {
            preguntasAula.push_back(std::string(motivo) + "|" + std::string(lista));
            if (preguntasAula.size() > aulas.size())
                return false;
            aula = aulas[preguntasAula.size() - 1];
            return true;
        }
    };

    // The connection's session: line 0 (group 1A, teacher P1) and line 1
    // (group 1B, teacher P2), one hour each, in one ring.
    int SesionDeDosLineas()
    {
        // Both lines take room pattern "A*" and connection count 1. The parts have undetermined
        // rooms, no assigned room, and share one ring.
        for (int k : {0, 1}) {
            CopiarTexto(VecAsig[k].AULA, "A*");
            VecAsig[k].NCON = 1;
        }
        const int a = Parte(0, 0, 0, Indeterminado, 2);
        const int b = Parte(1, 1, 1, Indeterminado, 2);
        Enlazar({a, b});
        for (int p : {a, b}) {
            VecSesion[p].NumPartes = 1;
            VecSesion[p].NCon = 1;
            VecSesion[p].AulaAsignada = Ninguno;
        }
        return a;
    }

    Respuestas m_respuestas;
};

TEST_F(AulasDeUnaSesionTest, LaSalaDeUnaParteNoSeDaALaOtra)
{
    struct Caso
    {
        const char* primera;
        const char* segunda;
        bool imposible;
    };
    // The first case picks A2 twice, which is impossible because the first line already took A2.
    // The second picks A2 then A1.
    for (const Caso caso : {Caso{"A2", "A2", true}, Caso{"A2", "A1", false}}) {
        // Each case on a fresh model.
        TearDown();
        SetUp();
        const int a = SesionDeDosLineas();
        const int b = VecSesion[a].Siguiente;
        m_respuestas.aulas = {caso.primera, caso.segunda};
        SesionSeleccionada = a;
        InformeCambio informe;
        bool imposible = false, informar = false;
        int lista[CapDesplazadasInforme];
        std::fill(std::begin(lista), std::end(lista), -1);
        InformeColocacionSesion(informe, En(0, 0), imposible, informar, lista, m_respuestas);
        ASSERT_EQ(m_respuestas.preguntasAula.size(), 2u) << caso.segunda;
        // The second line is offered only the room the first did not take.
        EXPECT_NE(m_respuestas.preguntasAula[1].find("A1, "), std::string::npos);
        EXPECT_EQ(m_respuestas.preguntasAula[1].find("A2, "), std::string::npos);
        EXPECT_EQ(imposible, caso.imposible) << caso.segunda;
        if (!imposible) {
            // Only a possible put is placed. The two lines must then hold different rooms and the
            // timetable must stay whole.
            PonerCadena(a, En(0, 0));
            EXPECT_NE(VecSesion[a].AulaAsignada, VecSesion[b].AulaAsignada);
            EXPECT_TRUE(HorarioValido());
        }
        m_respuestas.preguntasAula.clear();
    }
}

// A session saved with both lines in one room: the next check does not take
// the room the first line names, since the other line holds it, and asks.
TEST_F(AulasDeUnaSesionTest, UnaSalaRepetidaSePreguntaOtraVez)
{
    const int a = SesionDeDosLineas();
    const int b = VecSesion[a].Siguiente;
    // Both lines were saved in room 1, A2.
    VecSesion[a].AulaAsignada = 1;
    VecSesion[b].AulaAsignada = 1;
    m_respuestas.aulas = {"A1"};
    int lista[CapDesplazadasInforme];
    std::fill(std::begin(lista), std::end(lista), -1);
    // Line a is asked because line b holds A2. The user picks A1, room 0.
    EXPECT_EQ(ElegirAulaSesion(a, En(0, 0), lista, m_respuestas), 0);
    ASSERT_EQ(m_respuestas.preguntasAula.size(), 1u);
    // Line b keeps A2 without a second question.
    EXPECT_EQ(ElegirAulaSesion(b, En(0, 0), lista, m_respuestas), 0);
    EXPECT_EQ(m_respuestas.preguntasAula.size(), 1u);
    EXPECT_EQ(VecSesion[a].AulaAsignada, 0);
    EXPECT_EQ(VecSesion[b].AulaAsignada, 1);
}
