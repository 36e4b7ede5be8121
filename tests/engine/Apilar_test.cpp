/*
 * Tests how lines are turned into session parts in `VecSesion`, working on the globals that
 * `ModeloPrueba` fills through `Anadir`. `Numerar` must run before `Apilar` so that
 * `trabajo.OrdenAsig` is filled. Each session becomes a ring of parts, one per hour, linked
 * through `Siguiente`. Connected sessions are stacked once per grid (`NCon`), and a hole in a grid
 * gets an empty part. When the parts exceed `CapSesion`, the stack is undone and a warning is
 * added.
 */
#include "engine/Apilar.h"

#include "engine/Conexiones.h"

#include "ModeloPrueba.h"

#include "core/CodigoPagina.h"

namespace {

class ApilarTest : public ModeloPrueba
{
protected:
    void TearDown() override
    {
        // `Capacidad` lowers the global `CapSesion` to 4; restoring it here keeps that limit from
        // reaching later tests.
        CapSesion = 12000;
        ModeloPrueba::TearDown();
    }

    // Answers 0 without stacking when `Numerar` fails; otherwise answers what `Apilar` returns,
    // which is 1 on success.
    int Preparar()
    {
        if (!Numerar(usuario, trabajo))
            return 0;
        return Apilar(usuario, trabajo);
    }

    // The ring from part s, as the indexes met.
    static std::vector<int> Anillo(int s)
    {
        std::vector<int> v{s};
        // The cap of 50 ends the walk on a ring that never comes back to `s`, so a broken ring
        // fails the test instead of hanging it.
        for (int k = VecSesion[s].Siguiente; k != s && v.size() < 50; k = VecSesion[k].Siguiente)
            v.push_back(k);
        return v;
    }
};

TEST_F(ApilarTest, SesionDeDosHorasYSesionDeUna)
{
    // `"21"` gives one ring of parts 0 and 1, each with `Duracion` 2, and a lone part 2 for the
    // one-hour session, so `UltimaSesion` is 2.
    const int l = Anadir({.sesi = "21"});
    ASSERT_EQ(Preparar(), 1);
    EXPECT_EQ(UltimaSesion, 2);
    EXPECT_EQ(Anillo(0), (std::vector<int>{0, 1}));
    EXPECT_EQ(Anillo(2), (std::vector<int>{2}));
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(VecSesion[k].Asig, l);
        EXPECT_EQ(VecSesion[k].NumParte, k);
        EXPECT_EQ(VecSesion[k].NumPartes, 2);
        EXPECT_EQ(VecSesion[k].NumCadena, 0);
        EXPECT_EQ(VecSesion[k].Duracion, 2);
        EXPECT_EQ(VecSesion[k].Posicion, -1);
        EXPECT_EQ(VecSesion[k].Prof, 0);
        EXPECT_EQ(VecSesion[k].ProfAsignado, Ninguno);
    }
    EXPECT_EQ(VecSesion[2].NumCadena, Ninguno);
    EXPECT_EQ(VecSesion[2].ColumnaConex, 2);
    EXPECT_TRUE(HaySolucion);
    EXPECT_TRUE(trabajo.OrdenAsig.empty());
    EXPECT_EQ(usuario.ocupado, 0);
}

TEST_F(ApilarTest, HoraYMediaSonTresPartesDeUnAnillo)
{
    // With half hours on, one and a half hours become three parts of one ring, each with
    // `Duracion` 1.
    UsarMediasHoras = 1;
    const std::string sesi = Utf8AAnsi("1½");
    Anadir({.sesi = sesi.c_str()});
    ASSERT_EQ(Preparar(), 1);
    EXPECT_EQ(UltimaSesion, 2);
    EXPECT_EQ(Anillo(0), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(VecSesion[0].Duracion, 1);
}

TEST_F(ApilarTest, SesionConectadaVaEnLaRejillaYNoEnLasPropias)
{
    // Of the two two-hour sessions, one goes to grid 5 as parts 0 and 1, and the other stays the
    // line's own as parts 2 and 3.
    const int l = Anadir({.sesi = "22", .sesicon = "2", .ncon = 5});
    ASSERT_EQ(Preparar(), 1);
    EXPECT_EQ(UltimaSesion, 3);
    // The grid block first, then the line's own session.
    EXPECT_EQ(Anillo(0), (std::vector<int>{0, 1}));
    EXPECT_EQ(Anillo(2), (std::vector<int>{2, 3}));
    EXPECT_EQ(VecSesion[0].NCon, 5);
    EXPECT_EQ(VecSesion[1].ColumnaConex, 1);
    EXPECT_EQ(VecSesion[2].NCon, Ninguno);
    EXPECT_EQ(VecDatosAsig[l].Sesi[0], ElemUsado);
    EXPECT_EQ(VecDatosAsig[l].SesiCon[0], ElemUsado);
    EXPECT_EQ(VecDatosAsig[l].Sesi[1], 4);
}

TEST_F(ApilarTest, RejillaSeApilaUnaVez)
{
    // Both lines put their connected hour in grid 5. Two grid parts plus P2's own hour give three
    // parts, so `UltimaSesion` is 2.
    Anadir({.prof = "P1", .sesi = "1", .sesicon = "1", .ncon = 5});
    Anadir({.prof = "P2", .sesi = "11", .sesicon = "1", .ncon = 5});
    ASSERT_EQ(Preparar(), 1);
    EXPECT_EQ(UltimaSesion, 2);
    int enRejilla = 0;
    for (int k = 0; k <= UltimaSesion; ++k)
        enRejilla += VecSesion[k].NCon == 5;
    EXPECT_EQ(enRejilla, 2);
}

TEST_F(ApilarTest, BloqueConHuecoLlevaUnaParteVacia)
{
    const int a = Anadir({.prof = "P1", .sesi = "3", .sesicon = "3", .ncon = 4});
    // The leading `.` in b's connected string leaves column 0, row 1 of the block empty. The
    // result is six parts in one ring, and part 3 has part 0 as its head.
    const int b = Anadir({.prof = "P2", .sesi = "2", .sesicon = ".2", .ncon = 4});
    ASSERT_EQ(Preparar(), 1);
    ASSERT_EQ(UltimaSesion, 5);
    EXPECT_EQ(Anillo(0).size(), 6u);
    // Column by column, row by row: (a, empty), (a, b), (a, b).
    const int esperadas[6] = {a, Ninguno, a, b, a, b};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(VecSesion[k].Asig, esperadas[k]) << k;
    const RegSesion& vacia = VecSesion[1];
    EXPECT_EQ(vacia.Prof, Ninguno);
    EXPECT_EQ(vacia.Posicion, -1);
    EXPECT_EQ(vacia.NCon, 4);
    EXPECT_EQ(vacia.FilaConex, 1);
    EXPECT_EQ(vacia.ColumnaConex, 0);
    EXPECT_EQ(CabezaCadena(3), 0);
}

TEST_F(ApilarTest, TodoConectadoSinPartesPropias)
{
    Anadir({.sesi = "11", .sesicon = "11", .ncon = 2});
    ASSERT_EQ(Preparar(), 1);
    EXPECT_EQ(UltimaSesion, 1);
    EXPECT_EQ(Anillo(0), (std::vector<int>{0}));
    EXPECT_EQ(Anillo(1), (std::vector<int>{1}));
    EXPECT_EQ(VecSesion[0].NCon, 2);
    EXPECT_EQ(VecSesion[1].NCon, 2);
}

// A connected session that its flexible grid cannot hold stays among the
// line's own sessions: it is never lost from the timetable.
TEST_F(ApilarTest, SesionFueraDeLaRejillaSeApilaComoPropia)
{
    NumDias = 1;
    NumHoras = 2;
    // The one-day, two-hour week leaves z's connected hour outside the flexible grid, yet z still
    // gets one part. Together with `sinNivel`'s two parts, the five parts end at `UltimaSesion` 4.
    Anadir({.prof = "P1", .sesi = "1", .sesicon = "1", .nconflex = 9, .nivel = 1});
    Anadir({.prof = "P2", .sesi = "1", .sesicon = "1", .nconflex = 9, .nivel = 1});
    const int z = Anadir({.prof = "P3", .sesi = "1", .sesicon = "1", .nconflex = 9, .nivel = 1});
    const int sinNivel =
        Anadir({.prof = "P4", .sesi = "2", .sesicon = "2", .nconflex = 3, .nivel = 12});
    ASSERT_EQ(Preparar(), 1);
    int deZ = 0;
    int deSinNivel = 0;
    for (int k = 0; k <= UltimaSesion; ++k) {
        deZ += VecSesion[k].Asig == z;
        deSinNivel += VecSesion[k].Asig == sinNivel;
    }
    EXPECT_EQ(deZ, 1);
    EXPECT_EQ(deSinNivel, 2);
    EXPECT_EQ(UltimaSesion, 4);
}

TEST_F(ApilarTest, VaciaLasCeldas)
{
    Anadir({});
    // These cells are filled beforehand so the test shows that `Apilar` resets teacher and room
    // cells to -1.
    VecProf[0].Celdas[3] = 7;
    VecAula[1].Celdas[59] = 2;
    ASSERT_EQ(Preparar(), 1);
    EXPECT_EQ(VecProf[0].Celdas[3], -1);
    EXPECT_EQ(VecAula[1].Celdas[59], -1);
}

struct CasoCapacidad
{
    const char* nombre;
    const char* sesi;
    bool ordenLiberado;
};

class Capacidad : public ApilarTest, public ::testing::WithParamInterface<CasoCapacidad>
{
};

TEST_P(Capacidad, DesbordeAvisaYNoDejaMediaPila)
{
    Anadir({.sesi = GetParam().sesi});
    ASSERT_EQ(Numerar(usuario, trabajo), 1);
    VecSesion[2].Siguiente = 0; // a stale ring of an older stack
    // A cap of 4 is below the five parts of `"11111"` and the eight parts of `"2222"`, so both
    // cases overflow.
    CapSesion = 4;
    EXPECT_EQ(Apilar(usuario, trabajo), 0);
    ASSERT_EQ(usuario.avisos.size(), 1u);
    EXPECT_EQ(usuario.avisos[0], "MEMORIA INSUFICIENTE EN APILA");
    EXPECT_EQ(usuario.ocupado, 0);
    for (int k = 0; k < CapSesion; ++k)
        if (VecSesion[k].Asig != Ninguno)
            ADD_FAILURE() << "part " << k << " left half-stacked";
    // In both cases `OrdenAsig` survives the failed stack, whereas the successful stack in the
    // first test leaves it empty.
    EXPECT_EQ(!trabajo.OrdenAsig.empty(), !GetParam().ordenLiberado);
}

INSTANTIATE_TEST_SUITE_P(Apilar, Capacidad,
                         ::testing::Values(CasoCapacidad{"CincoSesiones", "11111", false},
                                           CasoCapacidad{"OchoPartes", "2222", false}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ApilarTest, SinOrdenNoApila)
{
    // Without `Numerar`, there is no order to stack from.
    EXPECT_EQ(Apilar(usuario, trabajo), 0);
}

TEST_F(ApilarTest, OrdenConLineaFueraDeRangoSeSalta)
{
    Anadir({.sesi = "1"});
    Anadir({.sesi = "1"});
    ASSERT_EQ(Numerar(usuario, trabajo), 1);
    // The out-of-range line is skipped, so only the other line's single part is stacked.
    trabajo.OrdenAsig[0].Asig = 999999;
    ASSERT_EQ(Apilar(usuario, trabajo), 1);
    EXPECT_EQ(UltimaSesion, 0);
}

TEST_F(ApilarTest, NadaDeLaPilaAnteriorSobrevive)
{
    Anadir({.sesi = "1111"});
    ASSERT_EQ(Preparar(), 1);
    ASSERT_EQ(UltimaSesion, 3);
    VecAsig[0].SESI[0] = 0;
    // `ClavesPendientes` makes the second `Preparar` renumber. The four old parts must return to
    // empty rings of themselves.
    ClavesPendientes = true;
    ASSERT_EQ(Preparar(), 1);
    EXPECT_EQ(UltimaSesion, 0);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(VecSesion[k].Asig, Ninguno) << k;
        EXPECT_EQ(VecSesion[k].Siguiente, k) << k;
    }
}

} // namespace
