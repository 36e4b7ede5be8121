#include "core/Busqueda.h"

#include "core/Texto.h"

#include <gtest/gtest.h>

namespace {

class BusquedaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(ReservarMemoria(), 1);
        Aula(0, "LAB1");
        Aula(1, "LAB2");
        Aula(2, "AULA");
        NumAula = 3;
        Prof(0, "GAR");
        Prof(1, "LOP");
        NumProf = 2;
        CopiarTexto(VecGrup[0].ABREV, "1A");
        VecGrup[0].Id = 0;
        NumGrup = 1;
        CopiarTexto(VecNomAsg[0].ABREV, "MAT");
        VecNomAsg[0].Id = 0;
        CopiarTexto(VecNomAsg[1].ABREV, "LCL");
        VecNomAsg[1].Id = 1;
        NumNomAsg = 2;
    }
    void TearDown() override { LiberarMemoria(); }

    static void Aula(int k, const char* abrev)
    {
        VecAula[k].Id = k;
        CopiarTexto(VecAula[k].ABREV, abrev);
    }
    static void Prof(int k, const char* abrev)
    {
        VecProf[k].Id = k;
        CopiarTexto(VecProf[k].ABREV, abrev);
    }
    static void Linea(int k, int nomAsg, int grup, int prof, int ncon)
    {
        RegAsig& a = VecAsig[k];
        a.Id = k;
        a.IdxNomAsg = nomAsg;
        a.IdxGrup = grup;
        a.IdxProf = prof;
        a.NCON = static_cast<std::int16_t>(ncon);
        NumAsig = std::max(NumAsig, k + 1);
    }
};

} // namespace

TEST_F(BusquedaTest, Entidades)
{
    EXPECT_EQ(BuscarEntidad(VecAula, "LAB*", -1, NumAula), Indeterminado);
    EXPECT_EQ(BuscarEntidad(VecAula, "LAB1", -1, NumAula), 0);
    EXPECT_EQ(BuscarEntidad(VecAula, "LAB2", -1, NumAula), 1);
    EXPECT_EQ(BuscarEntidad(VecAula, "", -1, NumAula), Ninguno);
    EXPECT_EQ(BuscarEntidad(VecAula, "XYZ", -1, NumAula), Ninguno);
    EXPECT_EQ(BuscarEntidad(VecAula, "*ULA", -1, NumAula), Indeterminado);
    // Looking for another entity with its own abbreviation: the entity itself
    // answers 29998 in the second pass.
    EXPECT_EQ(BuscarEntidad(VecAula, "LAB1", 0, NumAula), Indeterminado);
    // Only slots below the count are searched, and never past the capacity.
    EXPECT_EQ(BuscarEntidad(VecAula, "AULA", -1, 2), Ninguno);
    EXPECT_EQ(BuscarEntidad(VecAula, "AULA", -1, 100000), 2);
}

// The index answers what BuscarEntidad answers: a repeated abbreviation
// gives its first slot's Id, a deleted slot keeps its text out of reach
// only by its Id, patterns, the count and the capacity bound.
TEST_F(BusquedaTest, IndiceComoBusqueda)
{
    Aula(3, "LAB1");
    VecAula[3].Id = 7;
    Aula(4, "VACIA");
    VecAula[4].Id = Ninguno;
    NumAula = 5;
    const char* nombres[] = {"LAB1", "LAB2", "AULA", "VACIA", "", "XYZ",
                             "LAB*", "*ULA", "*",    "X*",    "L"};
    for (int cuenta : {0, 2, 5, 100000})
        for (const RegEntidad* vec :
             {static_cast<const RegEntidad*>(VecAula), static_cast<const RegEntidad*>(nullptr)}) {
            const IndiceEntidades indice(vec, cuenta);
            for (const char* nombre : nombres)
                EXPECT_EQ(indice.Buscar(nombre), BuscarEntidad(vec, nombre, -1, cuenta))
                    << nombre << " " << cuenta;
        }
}

TEST_F(BusquedaTest, NombresDeAsignatura)
{
    EXPECT_EQ(BuscarNomAsg("LCL", -1), 1);
    EXPECT_EQ(BuscarNomAsg("LCL", 1), Ninguno);
    EXPECT_EQ(BuscarNomAsg("", -1), Ninguno);
    EXPECT_EQ(BuscarNomAsg("M*", -1), Ninguno); // no wildcards
}

TEST_F(BusquedaTest, LineasPorAbreviaturas)
{
    Linea(0, 0, 0, 0, Ninguno);       // MAT 1A GAR
    Linea(1, 0, 0, 0, 12);            // MAT 1A GAR, connection 12
    Linea(2, 1, 0, Indeterminado, 3); // LCL 1A *
    Linea(3, 1, Ninguno, 1, 3);       // LCL (no group) LOP
    Linea(4, 1, 0, 777, 3);           // a teacher index past the count, but real

    EXPECT_EQ(BuscarAsigConex("MAT", "1A", "GAR", 12), 1);
    EXPECT_EQ(BuscarAsigConex("MAT", "1A", "GAR", 5), 0);
    EXPECT_EQ(BuscarAsig("MAT", "1A", "GAR"), 0);
    EXPECT_EQ(BuscarAsig("LCL", "1A", "CUALQUIERA"), 2);
    EXPECT_EQ(BuscarAsig("LCL", "", "LOP"), 3);
    EXPECT_EQ(BuscarAsig("LCL", "2B", "LOP"), Ninguno);
    EXPECT_EQ(BuscarAsig("ING", "1A", "GAR"), Ninguno);

    VecAsig[4].IdxProf = 50000; // a damaged index is never followed
    EXPECT_EQ(BuscarAsig("LCL", "1A", ""), 2);
}
