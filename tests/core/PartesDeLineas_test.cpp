#include "core/PartesDeLineas.h"

#include "HorarioPrueba.h"

#include "core/Cadena.h"

#include <gtest/gtest.h>

namespace {

// Lines 0, 1 and 2 in use in slots 0, 1 and 2; line 1 shares a connection
// ring with line 0 (a group split between two teachers), line 2 has a
// session of two parts.
class PartesDeLineasTest : public HorarioPrueba
{
protected:
    void SetUp() override
    {
        HorarioPrueba::SetUp();
        for (int k : {0, 1, 2}) {
            VecAsig[k].Id = k;
            Grupo(k);
            Profesor(k);
        }
        NumAsig = 3;
        cero = Parte(0, 0, 0, Ninguno, 2);
        uno = Parte(1, 1, 1, Ninguno, 2);
        Enlazar({cero, uno});
        dosA = Parte(2, 2, 2, Ninguno, 2);
        dosB = Parte(2, 2, 2, Ninguno, 2, 1);
        Enlazar({dosA, dosB});
        ASSERT_GE(PonerCadena(cero, 12), 0);
        ASSERT_GE(PonerCadena(dosA, 2), 0);
        SolucionModificada = false;
    }

    int cero = 0, uno = 0, dosA = 0, dosB = 0;
};

TEST_F(PartesDeLineasTest, SoltarUnaLineaDejaEnSuSitioALasDemasDeSuAnillo)
{
    VaciarAsig(VecAsig[1]);

    EXPECT_EQ(SoltarPartesDeLinea(1), 1);

    EXPECT_EQ(VecSesion[uno].Asig, Ninguno);
    EXPECT_EQ(VecSesion[uno].Posicion, -1);
    EXPECT_EQ(VecSesion[uno].Siguiente, uno);
    EXPECT_EQ(VecSesion[cero].Siguiente, cero);
    EXPECT_EQ(VecSesion[cero].Posicion, 12);
    EXPECT_EQ(VecGrup[0].Celdas[12], cero);
    EXPECT_EQ(VecProf[0].Celdas[12], cero);
    EXPECT_LT(VecGrup[1].Celdas[12], 0);
    EXPECT_LT(VecProf[1].Celdas[12], 0);
    EXPECT_TRUE(SolucionModificada);
}

TEST_F(PartesDeLineasTest, SoltarUnaSesionDeVariasPartesLaQuitaEntera)
{
    EXPECT_EQ(SoltarPartesDeLinea(2), 2);

    for (int k : {dosA, dosB}) {
        EXPECT_EQ(VecSesion[k].Posicion, -1);
        EXPECT_EQ(VecSesion[k].Siguiente, k);
    }
    for (int c : {2, 3, 4, 5})
        EXPECT_LT(VecGrup[2].Celdas[c], 0) << c;
    EXPECT_EQ(VecSesion[cero].Siguiente, uno);
    EXPECT_EQ(SoltarPartesDeLinea(2), 0);
}

// The same, in a copy about to be written: no cell is touched.
TEST_F(PartesDeLineasTest, EnUnaCopiaSoloSeSueltanLasLineasLibres)
{
    VaciarAsig(VecAsig[1]);
    std::vector<RegSesion> copia(VecSesion, VecSesion + UltimaSesion + 1);

    EXPECT_EQ(SoltarPartesDeLineasLibres(copia.data(), UltimaSesion), 1);

    EXPECT_EQ(copia[static_cast<std::size_t>(uno)].Asig, Ninguno);
    EXPECT_EQ(copia[static_cast<std::size_t>(uno)].Siguiente, uno);
    EXPECT_EQ(copia[static_cast<std::size_t>(cero)].Siguiente, cero);
    EXPECT_EQ(copia[static_cast<std::size_t>(cero)].Posicion, 12);
    EXPECT_EQ(copia[static_cast<std::size_t>(dosB)].Siguiente, dosA);
    EXPECT_EQ(VecSesion[uno].Asig, 1);
    EXPECT_EQ(VecGrup[1].Celdas[12], uno);
}

// A new line takes a free slot no part names, while there is one: the line
// deleted from slot 1 keeps its sessions for as long as it can come back.
TEST_F(PartesDeLineasTest, UnaLineaNuevaNoTomaElSlotDeUnaLineaBorrada)
{
    VaciarAsig(VecAsig[1]);
    EXPECT_EQ(SlotLineaNueva(), 3);
    EXPECT_EQ(SlotLineaNueva([](int s) { return s == 3; }), 4);
    for (int s = 3; s < CapAsig; ++s)
        VecAsig[s].Id = s;
    NumAsig = CapAsig;
    EXPECT_EQ(SlotLineaNueva(), 1);
    VecAsig[1].Id = 1;
    EXPECT_EQ(SlotLineaNueva(), -1);
}

// Slots for several new lines at once (Añadir grupo): the free slots no part
// names first, in order, then those a deleted line's parts still name.
TEST_F(PartesDeLineasTest, VariasLineasNuevasDejanParaElFinalElSlotDeUnaBorrada)
{
    VaciarAsig(VecAsig[1]);
    EXPECT_EQ(SlotsLineaNuevos(2), (std::vector<int>{3, 4}));
    EXPECT_EQ(SlotsLineaNuevos(2, [](int s) { return s == 3; }), (std::vector<int>{4, 5}));
    for (int s = 5; s < CapAsig; ++s)
        VecAsig[s].Id = s;
    NumAsig = CapAsig;
    EXPECT_EQ(SlotsLineaNuevos(3), (std::vector<int>{3, 4, 1}));
    EXPECT_EQ(SlotsLineaNuevos(5), (std::vector<int>{3, 4, 1}));
    EXPECT_TRUE(SlotsLineaNuevos(0).empty());
}

} // namespace
