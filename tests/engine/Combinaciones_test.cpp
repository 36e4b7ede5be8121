/*
 * Tests the combination table of advanced placement. ColocaAvanzada fills it with candidate moves
 * for one session and applies the first. RegistrarCombinacion adds a scored record from a search
 * node's entries, OrdenarCombinaciones sorts by Valoracion[7], and CopiarCambiosArbol copies a
 * node tree's changes into the RanuraCambios slot. The scoring weights are globals, so SetUp
 * narrows them and TearDown restores them for later tests.
 */
#include "engine/Combinaciones.h"

#include "BusquedaPrueba.h"

#include "engine/Colocar.h"

#include "core/Cadena.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

class CombinacionesTest : public BusquedaPrueba
{
protected:
    // MAT fits only in the three free hours of a four-hour Monday: P1 holds
    // the first hour with LEN.
    void SetUp() override
    {
        BusquedaPrueba::SetUp();
        NumDias = 1;
        NumHoras = 4;
        mat = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1"});
        len = Anadir({.asig = "LEN", .grup = "1B", .prof = "P1", .aula = "A2"});
        Preparar();
        VecSesion[ParteDeLinea(len)].Estado |= EstadoFija;
        Poner(ParteDeLinea(len), 0);
        // Only the gap weight stays on, so candidate totals differ by P1's gaps alone.
        GenAvanzada = 1;
        PesoHuecos = 50;
        PesoProhib = PesoPrefer = PesoPonder = PesoAlter = 0;
    }
    void TearDown() override
    {
        // Puts back the weights SetUp changed; later tests would otherwise score with gaps only.
        GenAvanzada = 0;
        PesoHuecos = 50;
        PesoProhib = 20;
        PesoPrefer = 10;
        PesoPonder = 5;
        PesoAlter = 50;
        BusquedaPrueba::TearDown();
    }
    int mat = 0, len = 0;
};

TEST_F(CombinacionesTest, TresPosicionesLibresOrdenadasPorHuecos)
{
    const int s = ParteDeLinea(mat);
    EXPECT_EQ(ColocaAvanzada(anfitrion, busqueda, s, -1), 1);
    ASSERT_EQ(NumCombinaciones, 3);
    // Each candidate is one change of an unplaced session (Origen -1), and Cambios[1].Sesion of -1
    // ends its list. The first one, being applied, leaves the session at its Destino.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(TablaCombinaciones[k].NumCambios, 1);
        EXPECT_EQ(TablaCombinaciones[k].Cambios[0].Origen, -1);
        EXPECT_EQ(TablaCombinaciones[k].Cambios[1].Sesion, -1);
    }
    // The hour right after LEN leaves P1 no gap: it comes first, applied.
    EXPECT_EQ(TablaCombinaciones[0].Cambios[0].Destino, 2);
    EXPECT_EQ(TablaCombinaciones[0].Valoracion[0], 0);
    EXPECT_LE(TablaCombinaciones[0].Valoracion[7], TablaCombinaciones[1].Valoracion[7]);
    EXPECT_LE(TablaCombinaciones[1].Valoracion[7], TablaCombinaciones[2].Valoracion[7]);
    EXPECT_GT(TablaCombinaciones[2].Valoracion[7], 0);
    EXPECT_EQ(VecSesion[s].Posicion, 2);
    EXPECT_EQ(TablaCombinaciones[0].Valoracion[4], 0); // minimum of sessions off
    EXPECT_EQ(TablaCombinaciones[0].Valoracion[5], 0); // weighting weight 0
}

TEST_F(CombinacionesTest, RegistroSinDuplicadosYConLaCuenta)
{
    NodoBusqueda nodo;
    nodo.Entradas[0] = EntradaNodo{ParteDeLinea(mat), -1, 2, nullptr, nullptr};
    nodo.Entradas[1] = EntradaNodo{ParteDeLinea(len), 0, 4, nullptr, nullptr};
    // The table is cleared first, so the count of 1 shows the second registration was recognised
    // as a duplicate rather than appended.
    BorrarCombinaciones(0);
    RegistrarCombinacion(anfitrion, busqueda.Numeracion, &nodo);
    RegistrarCombinacion(anfitrion, busqueda.Numeracion, &nodo);
    EXPECT_EQ(NumCombinaciones, 1);
    // The same first change but one change fewer is another combination.
    nodo.Entradas[1] = EntradaNodo{};
    RegistrarCombinacion(anfitrion, busqueda.Numeracion, &nodo);
    EXPECT_EQ(NumCombinaciones, 2);
    EXPECT_EQ(TablaCombinaciones[1].NumCambios, 1);
}

// A combination scored from the last scoring and what the primitives
// changed since scores the same as one scored from nothing.
TEST_F(CombinacionesTest, PuntuarTrasCambiosComoDesdeCero)
{
    PesoProhib = 20;
    PesoPrefer = 10;
    PesoPonder = 5;
    PesoAlter = 50;
    const int s = ParteDeLinea(mat);
    // Moves the session to destino, registers it and returns its nine scores. With desdeCero the
    // table is cleared first so scoring starts from nothing; otherwise the record is appended and
    // scored from the previous state.
    auto puntuar = [&](int destino, bool desdeCero) {
        NodoBusqueda nodo;
        nodo.Entradas[0] = EntradaNodo{s, -1, destino, nullptr, nullptr};
        QuitarCadena(s);
        EXPECT_EQ(PonerCadena(s, destino), s);
        const int antes = desdeCero ? 0 : NumCombinaciones;
        if (desdeCero)
            BorrarCombinaciones(0);
        RegistrarCombinacion(anfitrion, busqueda.Numeracion, &nodo);
        EXPECT_EQ(NumCombinaciones, antes + 1);
        std::array<float, 9> v;
        std::copy(std::begin(TablaCombinaciones[antes].Valoracion),
                  std::end(TablaCombinaciones[antes].Valoracion), v.begin());
        return v;
    };
    BorrarCombinaciones(0);
    std::vector<std::array<float, 9>> seguidas;
    for (int destino : {2, 6, 4})
        seguidas.push_back(puntuar(destino, false));
    // Two destinations must score differently, or matching the fresh scores would prove nothing.
    EXPECT_NE(seguidas[0][7], seguidas[1][7]);
    const int destinos[] = {2, 6, 4};
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(seguidas[static_cast<std::size_t>(k)], puntuar(destinos[k], true)) << k;
}

// With the count already at MaxCombinaciones nothing is added. The changes are not even copied
// into the RanuraCambios slot, whose NumCambios stays 0.
TEST_F(CombinacionesTest, NuncaPasaDeDoscientas)
{
    NodoBusqueda nodo;
    nodo.Entradas[0] = EntradaNodo{ParteDeLinea(mat), -1, 2, nullptr, nullptr};
    BorrarCombinaciones(0);
    NumCombinaciones = MaxCombinaciones;
    TablaCombinaciones[RanuraCambios].NumCambios = 0;
    RegistrarCombinacion(anfitrion, busqueda.Numeracion, &nodo);
    EXPECT_EQ(NumCombinaciones, MaxCombinaciones);
    EXPECT_EQ(TablaCombinaciones[RanuraCambios].NumCambios, 0);
}

TEST_F(CombinacionesTest, CopiaDeUnArbolProfundoSeCortaEnDoscientos)
{
    // A chain of 30 nodes of ten entries: 300 changes, 200 kept.
    std::vector<NodoBusqueda> nodos(30);
    // Entry 9 of each node points to the next, so the copy must follow all 30 levels; it stops at
    // MaxCambios.
    for (std::size_t n = 0; n < nodos.size(); ++n) {
        for (int e = 0; e < EntradasNodo; ++e)
            nodos[n].Entradas[e] =
                EntradaNodo{static_cast<int>(n * 10 + e), 1, 2, nullptr, nullptr};
        if (n + 1 < nodos.size())
            nodos[n].Entradas[9].Hijo = &nodos[n + 1];
    }
    BorrarCombinaciones(1);
    CopiarCambiosArbol(&nodos[0]);
    EXPECT_EQ(TablaCombinaciones[RanuraCambios].NumCambios, MaxCambios);
}

struct CasoOrden
{
    const char* nombre;
    std::vector<float> totales;
};

class OrdenCombinacionesTest : public BusquedaPrueba,
                               public ::testing::WithParamInterface<CasoOrden>
{
};

TEST_P(OrdenCombinacionesTest, DeMenorAMayor)
{
    const auto& totales = GetParam().totales;
    BorrarCombinaciones(0);
    // Cambios[0].Sesion tags each record with its original index, so the second check can confirm
    // that its score moved with it.
    for (std::size_t k = 0; k < totales.size(); ++k) {
        TablaCombinaciones[k].Valoracion[7] = totales[k];
        TablaCombinaciones[k].Cambios[0].Sesion = static_cast<int>(k);
    }
    NumCombinaciones = static_cast<int>(totales.size());
    OrdenarCombinaciones();
    for (std::size_t k = 1; k < totales.size(); ++k)
        EXPECT_LE(TablaCombinaciones[k - 1].Valoracion[7], TablaCombinaciones[k].Valoracion[7]);
    // Each record moved whole with its score.
    for (std::size_t k = 0; k < totales.size(); ++k)
        EXPECT_EQ(TablaCombinaciones[k].Valoracion[7],
                  totales[static_cast<std::size_t>(TablaCombinaciones[k].Cambios[0].Sesion)]);
}

// Cases are one record, reversed order, ties and two hundred equal totals.
INSTANTIATE_TEST_SUITE_P(Totales, OrdenCombinacionesTest,
                         ::testing::Values(CasoOrden{"Una", {5}},
                                           CasoOrden{"Invertidas", {30, 20, 10, 0}},
                                           CasoOrden{"ConEmpates", {7, 3, 7, 3, 1}},
                                           CasoOrden{"Doscientas", std::vector<float>(200, 1.5f)}),
                         [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
