/*
 * Exercises the manual-editing primitives on small timetables built by the CambioManualPrueba
 * fixture, whose Sesion helper returns the index of a session's first part. The tests cover fixing
 * and marking parts, removing sessions and free texts, and the per-row use counters of lines with
 * an undetermined teacher. They also check that rejected calls leave the data unchanged, that
 * PonerSesion places a session through its callback, and that the session fields are filled. Each
 * check reads the shared globals (VecSesion, the entity vectors, SolucionModificada, CamposSesion)
 * directly after calling the primitive.
 */
#include "solution/Primitivas.h"

#include "solution/EstadoSoluc.h"

#include "tests/core/Prueba.h"
#include "tests/solution/CambioManualPrueba.h"

#include "core/FicheroDatos.h"
#include "core/Programa.h"
#include "core/TextosLibres.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class PrimitivasTest : public CambioManualPrueba
{
protected:
    // Collects the Estado of each listed part index, in the order given, so a whole session can be
    // compared in one EXPECT_EQ.
    static std::vector<int> Estados(std::initializer_list<int> partes)
    {
        std::vector<int> v;
        for (int p : partes)
            v.push_back(VecSesion[p].Estado);
        return v;
    }
};

// One parameter row for EstadoTest, naming the instance, listing the primitives to run in order,
// and giving the single state expected on every part.
struct CasoEstado
{
    const char* nombre;
    // Each step has the primitives' common signature: an entity vector followed by three ints.
    std::vector<std::function<void(RegEntidad*, int, int, int)>> pasos;
    int esperado; // Estado of every part after the steps
};

class EstadoTest : public PrimitivasTest, public ::testing::WithParamInterface<CasoEstado>
{
};

// Acting on the middle part while checking all three parts makes a primitive that changed only the
// clicked part fail.
TEST_P(EstadoTest, CambiaTodaLaSesion)
{
    const int p = Sesion(0, 0, 0, 0, 3, Celda(1, 0));
    for (const auto& paso : GetParam().pasos)
        paso(VecGrup, 0, 1, 2); // the cell of the second part
    const int e = GetParam().esperado;
    EXPECT_EQ(Estados({p, p + 1, p + 2}), (std::vector<int>{e, e, e}));
}

// The rows show the rules. Fixing twice returns to 0. A later fix or mark replaces the other flag
// instead of adding to it. FijarTodo or MarcarTodo on a part already in that state keeps it.
INSTANTIATE_TEST_SUITE_P(
    FijarYMarcar, EstadoTest,
    ::testing::Values(CasoEstado{"Fijar", {FijarSesion}, EstadoFija},
                      CasoEstado{"FijarDosVeces", {FijarSesion, FijarSesion}, 0},
                      CasoEstado{"Marcar", {MarcarSesion}, EstadoMarcada},
                      CasoEstado{"FijarLaMarcada", {MarcarSesion, FijarSesion}, EstadoFija},
                      CasoEstado{"MarcarLaFija", {FijarSesion, MarcarSesion}, EstadoMarcada},
                      CasoEstado{"FijarTodoDesdeFija", {FijarSesion, FijarTodo}, EstadoFija},
                      CasoEstado{
                          "MarcarTodoDesdeMarcada", {MarcarSesion, MarcarTodo}, EstadoMarcada}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The states are stored with the solution: changing one must be saved.
// A part read both fixed and marked ends up in one state only.
TEST_F(PrimitivasTest, CambiarElEstadoMarcaLaSolucionModificada)
{
    const int p = Sesion(0, 0, 0, 0, 2, Celda(0, 0));
    // Both flags at once is not a state these primitives produce here. It checks that they
    // collapse it into a single state.
    VecSesion[p].Estado = VecSesion[p + 1].Estado = EstadoFija | EstadoMarcada;
    SolucionModificada = false;
    // The part already carries EstadoFija, so fixing it clears the state to 0 on both parts, and
    // the mark goes too.
    FijarSesion(VecProf, 0, 0, 0);
    EXPECT_TRUE(SolucionModificada);
    EXPECT_EQ(Estados({p, p + 1}), (std::vector<int>{0, 0}));
    SolucionModificada = false;
    // Marking then leaves EstadoMarcada alone on both parts, not combined with anything.
    MarcarSesion(VecProf, 0, 0, 2);
    EXPECT_TRUE(SolucionModificada);
    EXPECT_EQ(Estados({p, p + 1}), (std::vector<int>{EstadoMarcada, EstadoMarcada}));
}

TEST_F(PrimitivasTest, FijarTodoCopiaElEstadoALasDemasSesiones)
{
    const int a = Sesion(0, 0, 0, 0, 1, Celda(0, 0));
    const int b = Sesion(1, 0, 1, 1, 1, Celda(1, 0));
    const int c = Sesion(2, 1, 1, 1, 1, Celda(2, 0)); // another group
    VecSesion[b].Estado = EstadoFija | EstadoBloqueada;
    VecSesion[c].Estado = EstadoMarcada;
    VecSesion[a].Estado = EstadoMarcada;
    // b shares group 0 with a, so it loses EstadoFija but keeps EstadoBloqueada. c is in group 1
    // and keeps its mark.
    FijarTodo(VecGrup, 0, 0, 0); // a is not fixed: every session of 1A unfixed
    EXPECT_EQ(Estados({a, b, c}), (std::vector<int>{0, EstadoBloqueada, EstadoMarcada}));

    VecSesion[a].Estado = EstadoFija;
    // Fixing the whole timetable adds EstadoFija to b while keeping its other flag, and replaces
    // c's mark with the fix.
    FijarHorario(VecGrup, 0, 0, 0); // every placed part of the solution
    EXPECT_EQ(Estados({a, b, c}),
              (std::vector<int>{EstadoFija, EstadoFija | EstadoBloqueada, EstadoFija}));
}

TEST_F(PrimitivasTest, QuitarSesionLaSacaDeTodasLasCeldas)
{
    const int p = Sesion(0, 0, 0, 0, 2, Celda(2, 4));
    VecSesion[p].Estado = EstadoFija;
    VecSesion[p + 1].Estado = EstadoFija;
    SolucionModificada = false;
    // Clicking (2, 6) in room 0 falls inside the second part, yet both parts of the session are
    // removed and unfixed.
    QuitarSesion(VecAula, 0, 2, 6);
    EXPECT_TRUE(SolucionModificada);
    for (int q : {p, p + 1}) {
        EXPECT_EQ(VecSesion[q].Posicion, -1);
        EXPECT_EQ(VecSesion[q].Estado, 0);
    }
    // Cells (2, 4) to (2, 7) are the ones the two parts covered. None may stay occupied in the
    // teacher, group or room timetable.
    for (int h = 4; h < 8; ++h) {
        EXPECT_LT(VecProf[0].Celdas[Celda(2, h)], 0);
        EXPECT_LT(VecGrup[0].Celdas[Celda(2, h)], 0);
        EXPECT_LT(VecAula[0].Celdas[Celda(2, h)], 0);
    }
}

TEST_F(PrimitivasTest, QuitarEnCeldaLibreBorraSoloElTextoDeEseHorario)
{
    // Both texts sit in the same cell. Removing there in teacher 1's timetable must clear only the
    // text whose Prof is "P2", the name the fixture gives teacher 1.
    RegTextoLibre& mio = VecTextosLibres[0];
    RegTextoLibre& ajeno = VecTextosLibres[1];
    mio.Posicion = ajeno.Posicion = static_cast<std::int16_t>(Celda(0, 2));
    CopiarTexto(mio.Prof, "P1");
    CopiarTexto(ajeno.Prof, "P2");
    QuitarSesion(VecProf, 1, 0, 2);
    EXPECT_EQ(ajeno.Posicion, -1);
    EXPECT_EQ(mio.Posicion, Celda(0, 2));
}

// An undetermined-teacher line: its parts take teacher 1 from row 0.
class UsosTest : public PrimitivasTest
{
protected:
    // Row 0 is the only row. Every teacher slot is Ninguno except slot 2, which holds teacher 1
    // with a use count of 4. That count is the baseline the UsosTest cases compare against.
    void SetUp() override
    {
        PrimitivasTest::SetUp();
        NumAsigProf = 1;
        VecAsigProf[0].Id = 0;
        for (int& prof : VecAsigProf[0].Prof)
            prof = Ninguno;
        VecAsigProf[0].Prof[2] = 1;
        VecAsigProf[0].Usos[2] = 4;
    }

    // Creates a three-part session with an undetermined teacher. Each part is given teacher 1 from
    // row 0, and the chain is placed at cell c unless c is negative.
    int SesionIndeterminada(int c)
    {
        const int p = Sesion(0, 0, Indeterminado, 0, 3, -1);
        for (int q : {p, p + 1, p + 2}) {
            VecSesion[q].ProfAsignado = 1;
            VecSesion[q].AsigProf = 0;
        }
        if (c >= 0)
            PonerCadena(p, c);
        return p;
    }
};

// Counting the placed session raises slot 2 from 4 to 5. Removing it with QuitarSesion must bring
// it back to 4.
TEST_F(UsosTest, PonerYQuitarDejanElContadorComoEstaba)
{
    const int p = SesionIndeterminada(Celda(0, 0));
    ContarProfAsigProf(p);
    EXPECT_EQ(VecAsigProf[0].Usos[2], 5);
    QuitarSesion(VecGrup, 0, 0, 2);
    EXPECT_EQ(VecAsigProf[0].Usos[2], 4);
}

TEST_F(UsosTest, OtraSesionColocadaConElMismoProfesorNoCuenta)
{
    // This first session already uses teacher 1 from row 0 while placed, so counting the second
    // one must leave slot 2 at 4.
    SesionIndeterminada(Celda(1, 0));
    const int p = SesionIndeterminada(Celda(0, 0));
    ContarProfAsigProf(p);
    EXPECT_EQ(VecAsigProf[0].Usos[2], 4);
}

TEST_F(UsosTest, ElContadorNoBajaDeCero)
{
    // Starting at 0, discounting must stay at 0 rather than go negative.
    VecAsigProf[0].Usos[2] = 0;
    const int p = SesionIndeterminada(-1);
    DescontarProfAsigProf(p);
    EXPECT_EQ(VecAsigProf[0].Usos[2], 0);
}

// A primitive that cannot act leaves the data file as it was, byte for byte.
TEST_F(PrimitivasTest, PrimitivaRechazadaNoCambiaNada)
{
    const int p = Sesion(0, 0, 0, 0, 1, Celda(0, 0));
    std::vector<std::uint8_t> antes, despues;
    // The whole data file is encoded before and after. A change anywhere, counters included, makes
    // the two byte vectors differ.
    ASSERT_EQ(CodificarDatos(antes), 1);
    SolucionModificada = false;

    // Each attempt hits one rejection: a free cell, coordinates or entity indices out of range, a
    // null vector, or part indices out of range.
    const std::function<void()> intentos[] = {
        [] { FijarSesion(VecProf, 0, 0, 2); },  // free cell
        [] { MarcarSesion(VecProf, 0, 5, 0); }, // day outside the week
        [] { FijarTodo(VecProf, 0, 0, 12); },   // half hour outside the day
        [] { MarcarTodo(VecProf, 7, 0, 0); },   // teacher out of range
        [] { FijarHorario(nullptr, 0, 0, 0); },
        [] { QuitarSesion(VecGrup, 0, -1, 0); },
        [] { QuitarSesion(VecGrup, 0, 3, 3); }, // free cell, no free text
        [this] {
            SesionSeleccionada = -1;
            EXPECT_EQ(PonerSesion(0, 0, m_usuario, nullptr), 1);
        },
        [this, p] {
            // p is placed and no unplaced part of its line exists, so nothing is put and the
            // result is 0.
            SesionSeleccionada = p; // placed, and no other of its line
            EXPECT_EQ(PonerSesion(1, 0, m_usuario, nullptr), 0);
        },
        [this] {
            // The callback marks the move impossible, so the result is 2 and nothing is placed.
            // The part the attempt created is then emptied and m_partes and UltimaSesion are
            // rolled back, so the encoding matches the snapshot.
            SesionSeleccionada = Sesion(1, 1, 1, 1, 1, -1);
            EXPECT_EQ(PonerSesion(1, 0, m_usuario,
                                  [](int, bool& imposible, bool&, int*) {
                                      imposible = true;
                                      return 1;
                                  }),
                      2);
            --m_partes;
            VaciarParte(m_partes);
            UltimaSesion = m_partes - 1;
        },
        [] { ContarProfAsigProf(-3); },
        [] { DescontarProfAsigProf(50000); },
    };
    for (const auto& intento : intentos)
        intento();
    ASSERT_EQ(CodificarDatos(despues), 1);
    EXPECT_EQ(antes, despues);
    EXPECT_FALSE(SolucionModificada);
    // Across all the attempts, exactly one warning is expected.
    EXPECT_EQ(m_usuario.avisos.size(), 1u); // "all placed"
}

TEST_F(PrimitivasTest, PonerSesionColocadaPoneOtraDeSuLinea)
{
    // a and b share every argument but the cell, so they belong to one line. Selecting the placed
    // a and putting at (2, 2) places the unplaced b instead and moves the selection to it.
    const int a = Sesion(0, 0, 0, 0, 1, Celda(0, 0));
    const int b = Sesion(0, 0, 0, 0, 1, -1);
    SesionSeleccionada = a;
    EXPECT_EQ(PonerSesion(2, 2, m_usuario, nullptr), 1);
    EXPECT_EQ(SesionSeleccionada, b);
    EXPECT_EQ(VecSesion[b].Posicion, Celda(2, 2));
    EXPECT_EQ(VecGrup[0].Celdas[Celda(2, 2)], b);
    EXPECT_TRUE(SolucionModificada);
}

TEST_F(PrimitivasTest, PonerSacaLasDesplazadas)
{
    const int fuera = Sesion(1, 0, 1, 1, 1, Celda(3, 0));
    const int nueva = Sesion(0, 0, 0, 0, 1, -1);
    SesionSeleccionada = nueva;
    // The callback reports one displaced part in d[0] and returns 6. PonerSesion returns that 6,
    // takes fuera out of its cell and puts nueva there.
    const int respuesta = PonerSesion(3, 0, m_usuario, [fuera](int, bool&, bool& informar, int* d) {
        informar = true;
        d[0] = fuera;
        return 6;
    });
    EXPECT_EQ(respuesta, 6);
    EXPECT_EQ(VecSesion[fuera].Posicion, -1);
    EXPECT_EQ(VecGrup[0].Celdas[Celda(3, 0)], nueva);
}

TEST_F(PrimitivasTest, TextoLibreSinDestinoNoQueda)
{
    // A free text with no Prof still returns 1, but no slot of VecTextosLibres may end up holding
    // it.
    TextoLibreSeleccionado.Posicion = 5;
    CopiarTexto(TextoLibreSeleccionado.Textos[0], "Guardia");
    EXPECT_EQ(PonerSesion(0, 0, m_usuario, nullptr), 1);
    for (int i = 0; i < CapTextosLibres; ++i)
        ASSERT_EQ(VecTextosLibres[i].Posicion, -1) << i;

    CopiarTexto(TextoLibreSeleccionado.Prof, "P1");
    // Once Prof is set, the text is stored in slot 0 at cell (0, 4).
    EXPECT_EQ(PonerSesion(0, 4, m_usuario, nullptr), 1);
    EXPECT_EQ(VecTextosLibres[0].Posicion, Celda(0, 4));
    // A session put over it later makes it go.
    PurgarTextosLibres(Sesion(0, 0, 0, 0, 1, Celda(0, 4)));
    EXPECT_EQ(VecTextosLibres[0].Posicion, -1);
}

TEST_F(PrimitivasTest, SeleccionarSesionRellenaLosCampos)
{
    // With these indices the fixture gives subject "MAT", group "1B" and teacher "P2". Setting
    // ProfReasig to 0 shows teacher 0 as "(P1)".
    const int p = Sesion(0, 1, 1, 0, 2, Celda(1, 3));
    VecSesion[p].ProfReasig = 0;
    const std::string estado = SeleccionarSesion(p);
    EXPECT_EQ(SesionEditada, p);
    EXPECT_STREQ(CamposSesion.Asig, "MAT");
    EXPECT_STREQ(CamposSesion.Grup, "1B");
    EXPECT_STREQ(CamposSesion.Prof, "P2");
    EXPECT_STREQ(CamposSesion.ProfReasig, "(P1)");
    EXPECT_STREQ(CamposSesion.Sesion, "2");
    EXPECT_EQ(CamposSesion.Posicion, Celda(1, 3));
    // The status text is only checked for containing "2.5". Its full layout is not asserted.
    EXPECT_NE(estado.find("2.5"), std::string::npos) << estado;

    // Selecting -1 must clear the selection and the position field, and return empty text.
    EXPECT_TRUE(SeleccionarSesion(-1).empty());
    EXPECT_EQ(SesionEditada, -1);
    EXPECT_EQ(CamposSesion.Posicion, -1);
}

// An unplaced part of an undetermined teacher has no teacher to show, nor
// has a part whose subject name, group or room is gone: the fields are
// empty (the sanitizers' run catches a copy from nowhere).
TEST_F(PrimitivasTest, SeleccionarSesionSinNombresDejaLosCamposVacios)
{
    const int p = Sesion(0, 1, 1, 0, 1, -1);
    VecSesion[p].Prof = Indeterminado;
    VecSesion[p].NomAsg = VecSesion[p].Grup = VecSesion[p].Aula = Ninguno;
    SeleccionarSesion(p);
    EXPECT_STREQ(CamposSesion.Prof, "");
    // For an undetermined teacher the name stays empty and ProfIndet shows "*".
    EXPECT_STREQ(CamposSesion.ProfIndet, "*");
    EXPECT_STREQ(CamposSesion.Asig, "");
    EXPECT_STREQ(CamposSesion.Grup, "");
    EXPECT_STREQ(CamposSesion.Aula, "");
}

TEST_F(PrimitivasTest, BusquedasDeSesiones)
{
    const int a = Sesion(0, 0, 0, 0, 1, Celda(0, 0));
    const int b = Sesion(0, 0, 0, 0, 1, -1);
    // For a and b, each of the two parts of the line finds the other. A session with no other part
    // in its line finds itself.
    EXPECT_EQ(BuscarSesionIgual(a), b);
    EXPECT_EQ(BuscarSesionIgual(b), a);
    const int sola = Sesion(1, 1, 1, 1, 1, -1);
    EXPECT_EQ(BuscarSesionIgual(sola), sola);

    CamposSesion = RegCamposSesion{};
    CopiarTexto(CamposSesion.Asig, "MAT");
    EXPECT_EQ(BuscarSesion(0, m_usuario), b); // the unplaced one first
    PonerCadena(b, Celda(1, 0));
    // Once b is placed as well, the same search must return a.
    EXPECT_EQ(BuscarSesion(0, m_usuario), a);
    CopiarTexto(CamposSesion.Asig, "XXX");
    // A subject that matches nothing returns -1. That search adds the only warning.
    EXPECT_EQ(BuscarSesion(0, m_usuario), -1);
    EXPECT_EQ(m_usuario.avisos.size(), 1u);

    // Part 0 has nothing before it, so the result is -1.
    EXPECT_EQ(SesionAnteriorBloque(0), -1);
    Linea(1, 9);
    Linea(2, 9);
    const int c1 = Sesion(1, 0, 1, 1, 1, Celda(4, 0));
    const int c2 = Sesion(2, 1, 0, 0, 1, Celda(4, 0));
    EXPECT_EQ(SesionAnteriorBloque(c2), c1 - 1);
}

TEST_F(PrimitivasTest, NuevoTextoLibreConTodoOcupado)
{
    // Any non-negative Posicion marks a slot as used. With all slots taken there is nothing to
    // return, and freeing slot 1234 makes it the one returned.
    for (int i = 0; i < CapTextosLibres; ++i)
        VecTextosLibres[i].Posicion = 1;
    EXPECT_EQ(NuevoTextoLibre(), -1);
    VecTextosLibres[1234].Posicion = -1;
    EXPECT_EQ(NuevoTextoLibre(), 1234);
}

} // namespace
