#include "core/TextosLibres.h"

#include "core/Modelo.h"
#include "core/Texto.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Week of 5 days of 6 hours; teacher P1 (slot 0), group 1A (slot 1), room A1
// (slot 0); free texts placed by hand in the slots the cases name.
class BuscarTextoLibreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(ReservarMemoria(), 1);
        InicializarSolucion(1);
        NumDias = 5;
        NumHoras = 6;
        CopiarTexto(VecProf[0].ABREV, "P1");
        CopiarTexto(VecProf[1].ABREV, "P2");
        CopiarTexto(VecGrup[1].ABREV, "1A");
        CopiarTexto(VecAula[0].ABREV, "A1");
        NumProf = 2;
        NumGrup = 2;
        NumAula = 1;
    }
    void TearDown() override { LiberarMemoria(); }

    static void Texto(int k, int posicion, const char* prof, const char* grup, const char* aula)
    {
        RegTextoLibre& t = VecTextosLibres[k];
        t.Posicion = static_cast<std::int16_t>(posicion);
        CopiarTexto(t.Prof, prof);
        CopiarTexto(t.Grup, grup);
        CopiarTexto(t.Aula, aula);
    }
};

TEST_F(BuscarTextoLibreTest, CadaTipoMiraSuAbreviatura)
{
    Texto(4, 12 + 3, "P1", "1A", "");
    EXPECT_EQ(BuscarTextoLibre(1, 3, VecProf, 0), 4);
    EXPECT_EQ(BuscarTextoLibre(1, 3, VecGrup, 1), 4);
    EXPECT_EQ(BuscarTextoLibre(1, 3, VecProf, 1), -1);  // another teacher
    EXPECT_EQ(BuscarTextoLibre(1, 3, VecAula, 0), -1);  // no room given
    EXPECT_EQ(BuscarTextoLibre(1, 2, VecProf, 0), -1);  // the neighbouring cell
    EXPECT_EQ(BuscarTextoLibre(0, 15, VecProf, 0), -1); // past the day's cells
}

TEST_F(BuscarTextoLibreTest, ElPrimerHuecoGana)
{
    Texto(9, 0, "P1", "", "");
    Texto(2, 0, "P1", "", "");
    EXPECT_EQ(BuscarTextoLibre(0, 0, VecProf, 0), 2);
}

TEST_F(BuscarTextoLibreTest, FueraDeRangoNoEncuentra)
{
    Texto(0, 0, "", "", "");
    EXPECT_EQ(BuscarTextoLibre(0, 0, nullptr, 0), -1);
    EXPECT_EQ(BuscarTextoLibre(0, 0, VecProf, -1), -1);
    EXPECT_EQ(BuscarTextoLibre(0, 0, VecProf, CapProf), -1);
    EXPECT_EQ(BuscarTextoLibre(-1, 0, VecProf, 0), -1);
    EXPECT_EQ(BuscarTextoLibre(0, -1, VecProf, 0), -1);
    // A blank abbreviation of the text never matches an entity without one.
    EXPECT_EQ(BuscarTextoLibre(0, 0, VecProf, 5), -1);
}

TEST_F(BuscarTextoLibreTest, OtroVectorNoEsNingunoDeLosTres)
{
    RegEntidad ajena{};
    CopiarTexto(ajena.ABREV, "P1");
    Texto(0, 0, "P1", "P1", "P1");
    EXPECT_EQ(BuscarTextoLibre(0, 0, &ajena, 0), -1);
}

} // namespace
