/*
 * Tests the numbering that weighs each line and sorts the lines from lightest to heaviest. The
 * weight draws on the session notation's difficulty, the share of permitted cells, wildcards,
 * connection sizes, and occupancies and loads supplied through ServiciosNumerar. Work arrays must
 * be released after success and after failure. ComprobacionesMinimas fills only what the numbering
 * reads, so a test can set further TrabajoNumerar fields after calling it.
 */
#include "engine/Numerar.h"

#include "ModeloPrueba.h"

#include "core/CodigoPagina.h"

#include <algorithm>

namespace {

// The least the checks fill before the numbering weighs the lines:
// trabajo.OrdenAsig[i] = (i, 0) and the size of every connection.
int ComprobacionesMinimas(Interlocutor&, TrabajoNumerar& t)
{
    // Clamping keeps the loop inside 0..CapAsig, so a negative count writes nothing and a count
    // above the capacity stops at it.
    const int lineas = std::clamp(NumAsig, 0, CapAsig);
    for (int i = 0; i < lineas; ++i)
        t.OrdenAsig[static_cast<std::size_t>(i)] = RegOrdenAsig{i, 0, 0};
    // Connection numbers start at 1, so slot 0 of TamanoConex is left untouched.
    for (int n = 1; n < NumConexiones; ++n)
        t.TamanoConex[static_cast<std::size_t>(n)] = ContarLineasConex(n);
    return 1;
}

// The expected values add 0.2 per session to 20 per hour of the longest session, then multiply by
// 10 with a half hour and by 50 when the sessions are chained: "2" gives 0.2 + 40 and "11" gives
// 0.4 + 20.
struct CasoDificultad
{
    const char* nombre;
    const char* sesi;
    const char* sesicon;
    int mediasHoras;
    float esperada;
};

class Dificultad : public ModeloPrueba, public ::testing::WithParamInterface<CasoDificultad>
{
};

TEST_P(Dificultad, TerminoDeLaNotacion)
{
    const CasoDificultad& caso = GetParam();
    UsarMediasHoras = caso.mediasHoras;
    // The notation goes through Utf8AAnsi because the "1½" case is written in UTF-8 in this
    // source.
    const std::string sesi = Utf8AAnsi(caso.sesi);
    const int l = Anadir({.sesi = sesi.c_str(), .sesicon = caso.sesicon});
    // Keys are assigned before the difficulty is read; a failure here stops the case.
    ASSERT_EQ(AsignarClaves(usuario), 1);
    EXPECT_FLOAT_EQ(DificultadAsig(l), caso.esperada);
}

INSTANTIATE_TEST_SUITE_P(
    Numerar, Dificultad,
    ::testing::Values(CasoDificultad{"UnaSesionDeDosHoras", "2", "", 0, 0.2f + 40},
                      CasoDificultad{"DosSesionesDeUnaHora", "11", "", 0, 0.4f + 20},
                      CasoDificultad{"MediaHoraPorDiez", "1½", "", 1, (0.2f + 30) * 10},
                      CasoDificultad{"CadenaDeDos", "11", "(11)", 0, (0.4f + 20) * 50},
                      CasoDificultad{"SinSesiones", "", "", 0, 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Without the fixture no line exists, so both 0 and -1 are out of range and give 0.
TEST(DificultadSinModelo, FueraDeRangoEsCero)
{
    EXPECT_EQ(DificultadAsig(0), 0);
    EXPECT_EQ(DificultadAsig(-1), 0);
}

// B, the share of the permitted cells that a line of two hours (4 cells)
// needs.
struct CasoPermitidas
{
    const char* nombre;
    int permitidas;
    float peso;
};

class Permitidas : public ModeloPrueba, public ::testing::WithParamInterface<CasoPermitidas>
{
};

TEST_P(Permitidas, PesoSegunLaParteQueOcupa)
{
    // A line with no teacher and no session notation, whose two hours are weighed against the
    // permitted cells set below.
    const int l = Anadir({.prof = "", .sesi = "", .nhoras = "2"});
    ServiciosNumerar servicios;
    servicios.Comprobaciones = [&](Interlocutor& u, TrabajoNumerar& t) {
        ComprobacionesMinimas(u, t);
        t.OrdenAsig[static_cast<std::size_t>(l)].HorasPermitidas = GetParam().permitidas;
        return 1;
    };
    ASSERT_EQ(Numerar(usuario, trabajo, servicios), 1);
    // The model holds one line, so it is the first entry after sorting.
    EXPECT_FLOAT_EQ(trabajo.OrdenAsig[0].Peso, GetParam().peso);
}

// Fewer permitted cells make a heavier line: 16 give 0.5, 8 give 5, 4 give 20, and 0 is counted as
// one cell, giving 80.
INSTANTIATE_TEST_SUITE_P(Numerar, Permitidas,
                         ::testing::Values(CasoPermitidas{"Dieciseis", 16, 0.5f},
                                           CasoPermitidas{"Ocho", 8, 5},
                                           CasoPermitidas{"Cuatro", 4, 20},
                                           CasoPermitidas{"NingunaCuentaComoUna", 0, 80}),
                         [](const auto& info) { return std::string(info.param.nombre); });

using NumerarTest = ModeloPrueba;

TEST_F(NumerarTest, ComodinesSumanMedio)
{
    const int asterisco = Anadir({.prof = "*", .sesi = ""});
    const int aula = Anadir({.prof = "", .aula = "A*", .sesi = ""});
    const int ambos = Anadir({.prof = "*", .aula = "A*", .sesi = ""});
    ASSERT_EQ(Numerar(usuario, trabajo), 1);
    std::vector<float> pesos(3);
    // OrdenAsig is sorted by weight, so each weight is mapped back to its line through Asig before
    // comparing.
    for (int k = 0; k < 3; ++k)
        pesos[trabajo.OrdenAsig[k].Asig] = trabajo.OrdenAsig[k].Peso;
    EXPECT_FLOAT_EQ(pesos[asterisco], 0.5f);
    EXPECT_FLOAT_EQ(pesos[aula], 0.5f);
    EXPECT_FLOAT_EQ(pesos[ambos], 1.0f);
}

struct CasoTamano
{
    const char* nombre;
    bool flexible;
    float peso;
};

class TamanoConexion : public ModeloPrueba, public ::testing::WithParamInterface<CasoTamano>
{
};

TEST_P(TamanoConexion, SumaLosMiembros)
{
    for (int k = 0; k < 6; ++k) {
        Linea l{.prof = "", .sesi = ""};
        if (GetParam().flexible) {
            l.nconflex = 11;
            // Levels alternate 1, 2, 1, ... so the flexible connection spans two levels.
            l.nivel = 1 + k % 2;
        } else {
            l.ncon = 11;
        }
        Anadir(l);
    }
    ASSERT_EQ(Numerar(usuario, trabajo), 1);
    for (int k = 0; k < 6; ++k)
        EXPECT_FLOAT_EQ(trabajo.OrdenAsig[k].Peso, GetParam().peso);
}

// With six members, each line of a plain connection is expected to weigh 6, and each line of a
// flexible one 12.
INSTANTIATE_TEST_SUITE_P(Numerar, TamanoConexion,
                         ::testing::Values(CasoTamano{"Flexible", true, 12},
                                           CasoTamano{"Normal", false, 6}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(NumerarTest, OrdenaDeMenosAMasPesado)
{
    Anadir({.sesi = "2"});   // 40.2
    Anadir({.sesi = "1"});   // 20.2
    Anadir({.sesi = "111"}); // 20.6
    Anadir({.sesi = "3"});   // 60.2
    ASSERT_EQ(Numerar(usuario, trabajo), 1);
    std::vector<int> orden;
    for (int k = 0; k < 4; ++k)
        orden.push_back(trabajo.OrdenAsig[k].Asig);
    EXPECT_EQ(orden, (std::vector<int>{1, 2, 0, 3}));
    EXPECT_EQ(usuario.ocupado, 0);
    // The search's arrays stay; the numbering's own are gone.
    EXPECT_FALSE(trabajo.HorasClaseProfes.empty());
    EXPECT_FALSE(trabajo.CargasPonderadas.empty());
    EXPECT_TRUE(trabajo.TamanoConex.empty());
    EXPECT_TRUE(trabajo.OcupacionGrupos.empty());
}

TEST_F(NumerarTest, OcupacionYCargaDeLosServicios)
{
    const int l = Anadir({.grup = "1B", .prof = "P2", .aula = "A2", .sesi = ""});
    ServiciosNumerar servicios;
    servicios.Comprobaciones = [](Interlocutor& u, TrabajoNumerar& t) {
        ComprobacionesMinimas(u, t);
        t.OcupacionGrupos[1] = 0.25f;
        t.OcupacionProfes[1] = 0.5f;
        t.OcupacionAulas[1] = 1.0f;
        t.HorasClaseGrupos[1] = 7;
        // Sized by capacity: the last teacher slot exists whatever NumProf is.
        t.HorasClaseProfes.at(static_cast<std::size_t>(CapProf - 1)) = 1;
        t.TrabajoAulas.at(static_cast<std::size_t>(CapAula - 1)).Valor[2] = 1;
        return 1;
    };
    // It gets HorasClaseGrupos and the group count; copying group 1's hours shows that Numerar
    // stores this result in CargasPonderadas.
    servicios.CargasPonderadasGrupos = [](const std::int32_t* horas, int grupos) {
        std::vector<int> cargas(static_cast<std::size_t>(grupos), 0);
        if (grupos > 1)
            cargas[1] = horas[1];
        return cargas;
    };
    ASSERT_EQ(Numerar(usuario, trabajo, servicios), 1);
    EXPECT_EQ(trabajo.OrdenAsig[0].Asig, l);
    // 1.75 is 0.25 + 0.5 + 1.0, the occupancies set at index 1 for the line's own group 1B,
    // teacher P2 and room A2.
    EXPECT_FLOAT_EQ(trabajo.OrdenAsig[0].Peso, 1.75f);
    EXPECT_EQ(trabajo.CargasPonderadas[1], 7);
}

TEST_F(NumerarTest, ErroresDeLasComprobacionesLiberanTodo)
{
    Anadir({});
    // A use recorded before the numbering must be zeroed again when the checks fail.
    VecAsigProf[0].Usos[3] = 5;
    NumAsigProf = 1;
    ServiciosNumerar servicios;
    servicios.Comprobaciones = [](Interlocutor&, TrabajoNumerar&) { return 0; };
    EXPECT_EQ(Numerar(usuario, trabajo, servicios), 0);
    EXPECT_TRUE(trabajo.OrdenAsig.empty());
    EXPECT_TRUE(trabajo.TrabajoAulas.empty());
    EXPECT_TRUE(trabajo.HorasClaseProfes.empty());
    EXPECT_TRUE(trabajo.CargasPonderadas.empty());
    EXPECT_TRUE(trabajo.TamanoConex.empty());
    EXPECT_EQ(VecAsigProf[0].Usos[3], 0);
    // No status text and no busy state are left behind after the failure.
    EXPECT_EQ(usuario.estado, "");
    EXPECT_EQ(usuario.ocupado, 0);
}

TEST_F(NumerarTest, FalloDeLasClavesNoReservaNada)
{
    // 101 lines chained into connection 3 make the key assignment fail, which Numerar reports with
    // one warning and without reserving OrdenAsig.
    for (int k = 0; k < 101; ++k)
        Anadir({.sesicon = "1", .ncon = 3});
    EXPECT_EQ(Numerar(usuario, trabajo), 0);
    EXPECT_TRUE(trabajo.OrdenAsig.empty());
    EXPECT_EQ(usuario.avisos.size(), 1u);
}

TEST_F(NumerarTest, PesosIguales)
{
    Anadir({.sesi = "2"});
    Anadir({.sesi = "2"});
    ASSERT_EQ(Numerar(usuario, trabajo), 1);
    // Two identical lines weigh the same, and CompararPesos reports them as equal with 0.
    EXPECT_EQ(CompararPesos(trabajo, 0, 1), 0);
    EXPECT_FLOAT_EQ(trabajo.OrdenAsig[0].Peso, trabajo.OrdenAsig[1].Peso);
}

} // namespace
