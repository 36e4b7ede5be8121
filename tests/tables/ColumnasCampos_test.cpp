#include "tables/ColumnasCampos.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// A field's width in its grid and its label and width on paper, where the
// two differ and where a change would go unseen (an empty label and a 0
// width on paper stand for the field's own name and length).
struct CasoColumna
{
    const char* nombre;
    ConjuntoColumnas conjunto;
    const char* campo;
    int ancho;
    const char* etiqueta;
    int anchoImpreso;
};

class ColumnaTest : public ::testing::TestWithParam<CasoColumna> {};

TEST_P(ColumnaTest, AnchoEnRejillaYEnPapel)
{
    const CasoColumna& caso = GetParam();
    const ColumnaDatos* columna = ColumnaDe(caso.conjunto, caso.campo);
    ASSERT_NE(columna, nullptr);
    EXPECT_EQ(columna->ancho, caso.ancho);
    EXPECT_EQ(columna->etiqueta, caso.etiqueta);
    EXPECT_EQ(columna->anchoImpreso, caso.anchoImpreso);
}

using C = ConjuntoColumnas;

INSTANTIATE_TEST_SUITE_P(Columnas, ColumnaTest, ::testing::Values(
    // The subject names' grid is narrower than their printed list.
    CasoColumna{"NomAsgN", C::NomAsg, "N", 3, "Nº", 10},
    CasoColumna{"NomAsgAbrev", C::NomAsg, "ABREV", 5, "Abrev", 4},
    CasoColumna{"NomAsgAbrevLarga", C::NomAsg, "ABREV8", 8, "Abrev. larga", 8},
    CasoColumna{"NomAsgNombre", C::NomAsg, "NOMBRE", 39, "Nombre", 40},
    CasoColumna{"NomAsgPond", C::NomAsg, "POND", 5, "Pond", 10},
    // The lines print as their grid shows them.
    CasoColumna{"AsigN", C::Asig, "N", 4, "N", 4},
    CasoColumna{"AsigHoras", C::Asig, "NHORAS", 3, "Nº~Hor", 3},
    CasoColumna{"AsigConex", C::Asig, "NCON", 4, "Nº~Con", 4},
    CasoColumna{"AsigEdificio", C::Asig, "EDIFICIO", 1, "Edif", 1},
    CasoColumna{"AsigPref", C::Asig, "PREF", 10, "", 80},
    // The lines of a teacher, group or room are a grid only.
    CasoColumna{"EstructHoras", C::AsigEstruct, "NHORAS", 4, "", 0},
    CasoColumna{"EstructConex", C::AsigEstruct, "NCON", 3, "", 0},
    CasoColumna{"AsigProfN", C::AsigProf, "N", 3, "", 0},
    CasoColumna{"AsigProfAsig", C::AsigProf, "ASIG", 7, "", 0},
    CasoColumna{"AsigProfNivel", C::AsigProf, "NIVEL", 7, "", 0},
    CasoColumna{"AsigProfCurso", C::AsigProf, "CURSO", 5, "", 0},
    CasoColumna{"AsigProfPrimerProf", C::AsigProf, "PR1", 5, "", 0},
    CasoColumna{"AsigProfUltimosGrupos", C::AsigProf, "NGR10", 3, "", 0},
    // The teachers', groups' and rooms' lists label and size their own.
    CasoColumna{"ProfAbrev", C::Prof, "ABREV", 4, "Abrev.", 4},
    CasoColumna{"ProfNombre", C::Prof, "NOMBRE", 30, "Nombre", 40},
    CasoColumna{"ProfMaxHoras", C::Prof, "MAXHDIA", 5, "MaxHDia", 10},
    CasoColumna{"ProfDepart", C::Prof, "DEPART", 20, "Departamento", 0},
    CasoColumna{"ProfPref", C::Prof, "PREF", 16, "Preferencias", 80},
    CasoColumna{"ProfN", C::Prof, "N", 4, "", 0},
    CasoColumna{"GrupTurno", C::Grup, "TURNO", 2, "Turno", 4},
    CasoColumna{"GrupCurso", C::Grup, "CURSO", 3, "Curso", 4},
    CasoColumna{"GrupMaxAlum", C::Grup, "MAXALUM", 5, "MaxAlum", 10},
    CasoColumna{"AulaAbrev", C::Aula, "ABREV", 4, "Abrev.", 4},
    CasoColumna{"AulaNombre", C::Aula, "NOMBRE", 30, "Nombre", 40},
    CasoColumna{"AulaEdificio", C::Aula, "EDIFICIO", 2, "", 0},
    CasoColumna{"Errores", C::Errores, "TEXTO", 100, "", 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(ColumnasTest, LasLineasLlevanSusTitulosYReglas)
{
    const auto& columnas = ColumnasDe(ConjuntoColumnas::Asig);
    ASSERT_EQ(columnas.size(), 16u);
    EXPECT_EQ(columnas[1].campo, "ASIG");
    EXPECT_EQ(columnas[1].titulo, "Asig.");
    EXPECT_EQ(columnas[6].mascara, "#[#][#]");
    EXPECT_FALSE(columnas[15].visible);
}

// A field listed twice in a set would give the grid two columns of it and
// the printed list the first one's label and width only.
TEST(ColumnasTest, CadaCampoUnaVezPorConjunto)
{
    for (ConjuntoColumnas conjunto :
         {C::NomAsg, C::Asig, C::AsigEstruct, C::Prof, C::Grup, C::Aula, C::AsigProf, C::Errores}) {
        std::set<std::string> campos;
        for (const ColumnaDatos& columna : ColumnasDe(conjunto))
            EXPECT_TRUE(campos.insert(columna.campo).second) << columna.campo;
        EXPECT_FALSE(campos.empty());
    }
}

// The tables' field names come in either case.
TEST(ColumnasTest, ElCampoSeBuscaSinMayusculas)
{
    const ColumnaDatos* nombre = ColumnaDe(ConjuntoColumnas::Prof, "nombre");
    ASSERT_NE(nombre, nullptr);
    EXPECT_EQ(nombre->campo, "NOMBRE");
    EXPECT_EQ(ColumnaDe(ConjuntoColumnas::Prof, "NOMBREX"), nullptr);
    EXPECT_EQ(ColumnaDe(ConjuntoColumnas::Errores, "TABLA"), nullptr);
}

} // namespace
