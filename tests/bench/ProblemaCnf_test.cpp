#include "bench/solucionadores/ProblemaCnf.h"

#include "tests/comun/CarpetaTemporal.h"

#include <cadical.hpp>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Clausulas = std::vector<std::vector<int>>;

// "At most one of the literals" as the exact completion writes it for many:
// a sequential counter, auxiliary variables from primera on.
Clausulas Contador(const std::vector<int>& literales, int primera)
{
    Clausulas c{{-literales[0], primera}};
    for (std::size_t k = 1; k < literales.size(); ++k) {
        const int s = primera + static_cast<int>(k);
        c.insert(c.end(), {{-literales[k], s}, {-(s - 1), s}, {-(s - 1), -literales[k]}});
    }
    return c;
}

// "At most one" as it writes it for a few: a clause per pair.
Clausulas Pares(const std::vector<int>& literales)
{
    Clausulas c;
    for (std::size_t a = 0; a < literales.size(); ++a)
        for (std::size_t b = a + 1; b < literales.size(); ++b)
            c.push_back({-literales[a], -literales[b]});
    return c;
}

Clausulas Unir(std::initializer_list<Clausulas> partes)
{
    Clausulas todas;
    for (const Clausulas& p : partes)
        todas.insert(todas.end(), p.begin(), p.end());
    return todas;
}

struct CasoCnf
{
    const char* nombre;
    Clausulas clausulas;
    bool satisfacible;
    int contadores; // the groups of the completion's own form found
    int grupos;     // exactly one and at most one
};

void PrintTo(const CasoCnf& caso, std::ostream* salida)
{
    *salida << caso.nombre;
}

class ProblemaCnfTest : public ::testing::TestWithParam<CasoCnf>
{
};

// The problem goes to a CaDiCaL solver as the completion gives it and is
// written with its write_dimacs; read back, the three ways of solving it
// give the answer that solver gives, with values that satisfy the clauses.
TEST_P(ProblemaCnfTest, EscritoYLeidoDaLaMismaRespuesta)
{
    const CasoCnf& caso = GetParam();
    const CarpetaTemporal carpeta;
    const std::string ruta = (carpeta.Ruta() / "problema.cnf").string();
    CaDiCaL::Solver original;
    for (const auto& c : caso.clausulas) {
        for (int l : c)
            original.add(l);
        original.add(0);
    }
    ASSERT_EQ(original.write_dimacs(ruta.c_str()), nullptr);
    ASSERT_EQ(original.solve(), caso.satisfacible ? 10 : 20);

    ProblemaCnf problema;
    std::string error;
    ASSERT_TRUE(LeerDimacs(ruta, problema, error)) << error;
    const GruposCnf grupos = DetectarGrupos(problema);
    EXPECT_EQ(static_cast<int>(grupos.contadores.size()), caso.contadores);
    EXPECT_EQ(static_cast<int>(grupos.exactamenteUno.size() + grupos.alMasUno.size()), caso.grupos);

    const Veredicto esperado =
        caso.satisfacible ? Veredicto::Satisfacible : Veredicto::Insatisfacible;
    const ResultadoSolucionador resultados[] = {ResolverCadical(problema, 60),
                                                ResolverGecode(problema, 60),
                                                ResolverGecode(problema, 60, &grupos)};
    for (const ResultadoSolucionador& r : resultados) {
        EXPECT_EQ(TextoVeredicto(r.veredicto), std::string(TextoVeredicto(esperado)));
        if (r.veredicto == Veredicto::Satisfacible) {
            EXPECT_TRUE(Satisface(problema, r.modelo));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ProblemaCnfTest,
    ::testing::Values(
        // Two sessions of three positions each, exactly one each; positions
        // 1 and 4, 2 and 5 clash; 3 and 6 are ruled out.
        CasoCnf{"ExactamenteUnoPorPares",
                Unir({{{1, 2, 3}, {4, 5, 6}, {-3}, {-6}, {-1, -4}, {-2, -5}},
                      Pares({1, 2, 3}),
                      Pares({4, 5, 6})}),
                true, 0, 2},
        // Three sessions on two positions: no room for all.
        CasoCnf{"TresEnDos",
                Unir({{{1, 2}, {3, 4}, {5, 6}},
                      Pares({1, 3, 5}),
                      Pares({2, 4, 6}),
                      Pares({1, 2}),
                      Pares({3, 4}),
                      Pares({5, 6})}),
                false, 0, 5},
        // At most one of six by a counter; one of 1 and 2 and one of 2 and
        // 6: 2 alone.
        CasoCnf{"ContadorSatisfacible", Unir({{{1, 2}, {2, 6}}, Contador({1, 2, 3, 4, 5, 6}, 7)}),
                true, 1, 1},
        // One of 1 and 2 and one of 5 and 6: two of six, one too many.
        CasoCnf{"ContadorInsatisfacible", Unir({{{1, 2}, {5, 6}}, Contador({1, 2, 3, 4, 5, 6}, 7)}),
                false, 1, 1},
        // A counter of 1, 2 and 3 with no exclusion of 3: it does not say
        // "at most one", and its last variable, 6, which the clauses of 8
        // and 9 force, stays in the model.
        CasoCnf{"ContadorIncompleto",
                {{-1, 4},
                 {-2, 5},
                 {-4, 5},
                 {-4, -2},
                 {-3, 6},
                 {-5, 6},
                 {6, 8, 9},
                 {6, -8, 9},
                 {6, 8, -9},
                 {6, -8, -9},
                 {1, 3},
                 {2, 3}},
                true,
                0,
                0},
        // Exactly one of six by a counter and its clause; positions 1 to 3
        // need room 13, 4 to 6 room 14, and both are taken by what 15 and
        // 16 force.
        CasoCnf{"ContadorExactoSinAulas",
                Unir({{{1, 2, 3, 4, 5, 6},
                       {-1, 13},
                       {-2, 13},
                       {-3, 13},
                       {-4, 14},
                       {-5, 14},
                       {-6, 14},
                       {-13, -15},
                       {-14, -15},
                       {15, 16},
                       {15, -16}},
                      Contador({1, 2, 3, 4, 5, 6}, 7)}),
                false, 1, 1}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A file that is not DIMACS is refused with the reason and an empty problem.
TEST(LeerDimacs, RechazaLoQueNoEsDimacs)
{
    const struct
    {
        const char* texto;
        const char* motivo;
    } casos[] = {
        {"1 2 0\n", "falta la cabecera"},      {"p cnf 2 1\n1 3 0\n", "fuera de rango"},
        {"p cnf 2 1\n1 2\n", "no acaba en 0"}, {"p cnf 2 1\n1 x 0\n", "no es un literal"},
        {"p dnf 2 1\n1 2 0\n", "incorrecta"},  {"p cnf 2 1\np cnf 2 1\n1 2 0\n", "incorrecta"},
        {"c nada\n", "falta la cabecera"},
    };
    const CarpetaTemporal carpeta;
    const auto ruta = carpeta.Ruta() / "malo.cnf";
    for (const auto& caso : casos) {
        EscribirBytes(ruta, caso.texto);
        ProblemaCnf problema;
        std::string error;
        EXPECT_FALSE(LeerDimacs(ruta.string(), problema, error)) << caso.texto;
        EXPECT_NE(error.find(caso.motivo), std::string::npos) << caso.texto << error;
        EXPECT_EQ(problema.variables, 0);
        EXPECT_TRUE(problema.clausulas.empty());
    }
    std::string error;
    ProblemaCnf problema;
    EXPECT_FALSE(LeerDimacs((carpeta.Ruta() / "no-existe.cnf").string(), problema, error));
}

} // namespace
