#include "engine/Bucles.h"

#include "BusquedaPrueba.h"

#include "core/Globales.h"
#include "tests/comun/CarpetaTemporal.h"

#include <ostream>
#include <string>

namespace {

struct CasoRepaso
{
    const char* nombre;
    int quitadas;  // placed sessions taken out before the review pass
    bool repasa;   // whether the pass runs and puts them back
};

void PrintTo(const CasoRepaso& caso, std::ostream* salida)
{
    *salida << caso.nombre;
}

// Four lines of five one-hour sessions and one of a single hour: 21 parts,
// UltimaSesion 20, so the review pass runs for at most 20 / 10 = 2 unplaced
// parts.
class RepasoTest : public BusquedaPrueba, public ::testing::WithParamInterface<CasoRepaso>
{
protected:
    void SetUp() override
    {
        BusquedaPrueba::SetUp();
        carpeta = CarpetaPrograma;
        CarpetaPrograma = programa.Ruta().string();
        Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .sesi = "11111"});
        Anadir({.asig = "LEN", .grup = "1A", .prof = "P2", .aula = "A1", .sesi = "11111"});
        Anadir({.asig = "ING", .grup = "1B", .prof = "P3", .aula = "A2", .sesi = "11111"});
        Anadir({.asig = "FIS", .grup = "1B", .prof = "P4", .aula = "A2", .sesi = "11111"});
        Anadir({.asig = "MAT", .grup = "2A", .prof = "P3"});
    }
    void TearDown() override
    {
        CarpetaPrograma = carpeta;
        BusquedaPrueba::TearDown();
    }
    std::string carpeta;
    CarpetaTemporal programa; // the program folder of the run
};

TEST_P(RepasoTest, SoloConPocasSinColocarYAPotenciaUno)
{
    const CasoRepaso& caso = GetParam();
    GenerarSinVentana(anfitrion, busqueda);
    ASSERT_EQ(UltimaSesion, 20);
    ASSERT_EQ(ContarNoColocadas(), 0);
    // Every second part from the top out: each keeps a free place to go
    // back to, and none is the last session the walk handed over.
    for (int k = 0; k < caso.quitadas; ++k)
        ASSERT_GE(QuitarCadena(UltimaSesion - 2 * k), 0);
    ASSERT_EQ(ContarNoColocadas(), caso.quitadas);

    int potenciaVista = 0;
    anfitrion.AlSondear = [&] { potenciaVista = std::max(potenciaVista, Potencia); };
    busqueda.InstanteReinicio = 0;
    RepasarNoColocadas(anfitrion, busqueda);

    EXPECT_EQ(ContarNoColocadas(), caso.repasa ? 0 : caso.quitadas);
    EXPECT_EQ(busqueda.Repasando, 0);
    EXPECT_EQ(busqueda.InstanteReinicio, 0); // the pass never arms a restart
    if (caso.repasa)
        EXPECT_EQ(potenciaVista, 1);
    else
        EXPECT_EQ(potenciaVista, 0); // nothing was evaluated
}

INSTANTIATE_TEST_SUITE_P(Umbral, RepasoTest,
                         ::testing::Values(CasoRepaso{"Una", 1, true},
                                           CasoRepaso{"DosEnElUmbral", 2, true},
                                           CasoRepaso{"TresPasanDelUmbral", 3, false}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A session that finds no place during the review pass stays unplaced,
// arms no restart and does not end the pass: the sessions below it are
// still put back.
TEST_F(RepasoTest, SigueTrasUnaSesionImposible)
{
    GenerarSinVentana(anfitrion, busqueda);
    ASSERT_EQ(ContarNoColocadas(), 0);
    const int arriba = UltimaSesion;
    const int t = VecSesion[arriba].Prof;
    int abajo = UltimaSesion - 1;
    while (abajo > 0 && VecSesion[abajo].Prof == t)
        --abajo;
    ASSERT_GT(abajo, 0);
    ASSERT_GE(QuitarCadena(arriba), 0);
    ASSERT_GE(QuitarCadena(abajo), 0);
    // The teacher of the top session may now teach nowhere.
    for (int x = 0; x < MaxCeldas; ++x)
        VecProf[t].Preferencias[x] = 'z';
    InvalidarCachesBusqueda();
    busqueda.InstanteReinicio = 0;
    RepasarNoColocadas(anfitrion, busqueda);
    EXPECT_EQ(VecSesion[arriba].Posicion, -1);
    EXPECT_GE(VecSesion[abajo].Posicion, 0);
    EXPECT_EQ(ContarNoColocadas(), 1);
    EXPECT_EQ(busqueda.InstanteReinicio, 0);
    EXPECT_EQ(busqueda.Repasando, 0);
}

} // namespace
