/*
 * Checks the ring placement primitives on small hand-built schools: putting a ring of parts at a
 * cell, taking it out, putting single parts, undoing a combination's changes, ring membership,
 * sessions and the days between lessons. In these tests a placement writes the part's index into
 * the cells of its group, teacher and room within the day of the ring position, and a take-out
 * frees group cells with -1 and teacher and room cells with -2. One randomized suite checks after
 * each step that cells, positions and room bits agree. The other runs every primitive beside a
 * plain model in namespace referencia on damaged rings and occupants, and requires the same
 * answers, clash counts, cells, positions, modified flag and CambiosCeldas count.
 */
#include "core/Cadena.h"

#include "HorarioPrueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using CadenaTest = HorarioPrueba;

// A two-cell part put at 11, the last cell of a 12-cell day, writes only cell 11, since cell 12
// already belongs to the next day; the answer is the ring's head, here the part itself.
TEST_F(CadenaTest, UnaParteAlFinalDelDiaEscribeSoloSuCelda)
{
    Grupo(0);
    Profesor(0);
    const int s = Parte(0, 0, 0, Ninguno, 2);

    EXPECT_EQ(PonerCadena(s, 11), s);

    EXPECT_EQ(VecSesion[s].Posicion, 11);
    EXPECT_EQ(VecGrup[0].Celdas[11], s);
    EXPECT_EQ(VecGrup[0].Celdas[12], -1);
    EXPECT_EQ(VecProf[0].Celdas[12], -1);
    EXPECT_TRUE(SolucionModificada);
}

// b is the second part, one unit after a. Put from b, the head a lands at 10 and b at 12, the
// first cell of the next day, so b keeps its position but writes no cell; the take-out from b
// answers the ring position 10.
TEST_F(CadenaTest, ParteQueEmpiezaAlDiaSiguienteGuardaPosicionSinCeldas)
{
    Grupo(0);
    const int a = Parte(0, 0, Ninguno, Ninguno, 2, 0);
    const int b = Parte(0, 0, Ninguno, Ninguno, 2, 1);
    Enlazar({a, b});

    EXPECT_EQ(PonerCadena(b, 10), a);

    EXPECT_EQ(VecSesion[b].Posicion, 12);
    EXPECT_EQ(VecGrup[0].Celdas[10], a);
    EXPECT_EQ(VecGrup[0].Celdas[12], -1);
    EXPECT_EQ(VecGrup[0].Celdas[13], -1);
    EXPECT_EQ(QuitarCadena(b), 10);
}

// Teacher 0's cell 1 is held by otra, so the head (cells 0 and 1) clashes. The first part is put
// strictly, so the whole ring is taken out and -1 is answered; teacher and room cell 0, written
// before the clash, is swept back to -2, and otra keeps its cells.
TEST_F(CadenaTest, ChoqueDeLaCabezaDejaLaCadenaFueraYLasCeldasLibres)
{
    Grupo(0);
    Grupo(1);
    Profesor(0);
    Aula(0);
    const int otra = Parte(0, 0, 0, Ninguno, 1);
    ASSERT_EQ(PonerCadena(otra, 1), otra);
    const int cabeza = Parte(1, 1, 0, 0, 2);
    const int cola = Parte(1, 1, Ninguno, Ninguno, 2, 1);
    Enlazar({cabeza, cola});

    EXPECT_EQ(PonerCadena(cabeza, 0), -1);

    EXPECT_EQ(VecSesion[cabeza].Posicion, -1);
    EXPECT_EQ(VecSesion[cola].Posicion, -1);
    EXPECT_EQ(VecProf[0].Celdas[1], otra);
    EXPECT_EQ(VecGrup[0].Celdas[1], otra);
    EXPECT_EQ(VecGrup[1].Celdas[0], -1);
    EXPECT_EQ(VecGrup[1].Celdas[1], -1);
    EXPECT_EQ(VecProf[0].Celdas[0], -2);
    EXPECT_EQ(VecAula[0].Celdas[0], -2);
}

// Here the clash is met by the second part: cola covers cells 2 and 3 of group 1, and otra holds
// cell 3. Later parts are not strict, so cell 3 stays otra's, the clash is counted in choques and
// the head is answered.
TEST_F(CadenaTest, ChoqueDeOtraParteSeDejaAlOtroYSeAvisa)
{
    Grupo(0);
    Grupo(1);
    const int otra = Parte(0, 1, Ninguno, Ninguno, 1);
    ASSERT_EQ(PonerCadena(otra, 3), otra);
    const int cabeza = Parte(1, 0, Ninguno, Ninguno, 2);
    const int cola = Parte(1, 1, Ninguno, Ninguno, 2, 1);
    Enlazar({cabeza, cola});

    int choques = -1;
    EXPECT_EQ(PonerCadena(cabeza, 0, &choques), cabeza);

    EXPECT_EQ(choques, 1);
    EXPECT_EQ(VecSesion[cola].Posicion, 2);
    EXPECT_EQ(VecGrup[1].Celdas[2], cola);
    EXPECT_EQ(VecGrup[1].Celdas[3], otra);
}

// Putting a ring where it already stands meets only its own index in the cells, which counts as
// free.
TEST_F(CadenaTest, PonerDondeYaEstaSusPartesSeAcepta)
{
    Grupo(0);
    const int s = Parte(0, 0, Ninguno, Ninguno, 2);
    ASSERT_EQ(PonerCadena(s, 4), s);

    EXPECT_EQ(PonerCadena(s, 4), s);
    EXPECT_EQ(VecGrup[0].Celdas[4], s);
    EXPECT_EQ(VecGrup[0].Celdas[5], s);
}

// A placed ring is taken out before it is put again, so its old cells 4 and 5 go back to -1.
TEST_F(CadenaTest, PonerUnaCadenaPuestaLaMueveSinDejarCeldas)
{
    Grupo(0);
    const int s = Parte(0, 0, Ninguno, Ninguno, 2);
    ASSERT_EQ(PonerCadena(s, 4), s);

    EXPECT_EQ(PonerCadena(s, 20), s);
    EXPECT_EQ(VecGrup[0].Celdas[4], -1);
    EXPECT_EQ(VecGrup[0].Celdas[20], s);
}

TEST_F(CadenaTest, QuitarLiberaGrupoConMenosUnoYProfesorYAulaConMenosDos)
{
    Grupo(0);
    Profesor(0);
    Aula(0);
    const int s = Parte(0, 0, 0, 0, 2);
    ASSERT_EQ(PonerCadena(s, 6), s);

    EXPECT_EQ(QuitarCadena(s), 6);

    EXPECT_EQ(VecSesion[s].Posicion, -1);
    for (int c : {6, 7}) {
        EXPECT_EQ(VecGrup[0].Celdas[c], -1);
        EXPECT_EQ(VecProf[0].Celdas[c], -2);
        EXPECT_EQ(VecAula[0].Celdas[c], -2);
    }
}

// The bits follow the primitives' writes; a write of anyone else is seen
// when it moves CambiosCeldas, or once they are told to forget.
TEST_F(CadenaTest, AulasOcupadasSiguenLasEscrituras)
{
    Grupo(0);
    Aula(0);
    Aula(1);
    const int s = Parte(0, 0, Ninguno, 1, 2);
    // Room a's bit is bit a%64 of word a/64 of the cell's bit array.
    auto ocupada = [](int a, int c) { return (AulasOcupadas(c)[a / 64] >> (a % 64)) & 1; };
    ASSERT_EQ(ocupada(1, 6), 0u);

    ASSERT_EQ(PonerCadena(s, 6), s);
    EXPECT_EQ(ocupada(1, 6), 1u);
    EXPECT_EQ(ocupada(1, 7), 1u);
    EXPECT_EQ(ocupada(0, 6), 0u);
    QuitarCadena(s);
    EXPECT_EQ(ocupada(1, 6), 0u);

    // A write that bypasses the primitives, made visible by moving CambiosCeldas.
    VecAula[0].Celdas[9] = s;
    ++CambiosCeldas;
    EXPECT_EQ(ocupada(0, 9), 1u);
    VecAula[0].Celdas[9] = -1;
    // With the count unchanged, only OlvidarAulasOcupadas makes the bits read the cells again.
    OlvidarAulasOcupadas();
    EXPECT_EQ(ocupada(0, 9), 0u);
    // A cell at the capacity has no bit array.
    EXPECT_EQ(AulasOcupadas(MaxCeldas), nullptr);
}

// The log names every part the primitives moved and every entity they
// wrote; a write it did not follow leaves it incomplete.
TEST_F(CadenaTest, RegistroCeldasSigueLasEscrituras)
{
    Grupo(0);
    Aula(0);
    const int s = Parte(0, 0, Ninguno, 0, 2);
    const int otra = Parte(0, 0, Ninguno, Ninguno, 2);
    // A new log starts complete.
    EmpezarRegistroCeldas();
    ASSERT_TRUE(LeerRegistroCeldas().completo);
    ASSERT_EQ(PonerCadena(s, 6), s);
    {
        const RegistroCeldas& r = LeerRegistroCeldas();
        EXPECT_TRUE(r.completo);
        EXPECT_NE(std::find(r.partes.begin(), r.partes.end(), s), r.partes.end());
        EXPECT_EQ(std::find(r.partes.begin(), r.partes.end(), otra), r.partes.end());
        for (const RegEntidad* e : {&VecGrup[0], &VecAula[0]})
            EXPECT_NE(std::find(r.entidades.begin(), r.entidades.end(), e), r.entidades.end());
    }
    // A fresh log names the part that the take-out moved.
    EmpezarRegistroCeldas();
    QuitarCadena(s);
    EXPECT_NE(std::find(LeerRegistroCeldas().partes.begin(), LeerRegistroCeldas().partes.end(), s),
              LeerRegistroCeldas().partes.end());

    // A cell write that bypasses the primitives but moves CambiosCeldas marks the log incomplete,
    // and later primitive writes do not make it complete again.
    VecGrup[0].Celdas[9] = otra;
    ++CambiosCeldas;
    EXPECT_FALSE(LeerRegistroCeldas().completo);
    ASSERT_EQ(PonerCadena(otra, 12), otra);
    EXPECT_FALSE(LeerRegistroCeldas().completo);
}

// a has a column offset of one and b none, so b is the ring's head. Putting from a at 12 answers b
// and places a at 14, and the take-out from a answers the ring position 12. vacia belongs to no
// line and is not placed.
TEST_F(CadenaTest, QuitarCadenaDaLaPosicionDelAnilloDesdeCualquierParte)
{
    Grupo(0);
    Grupo(1);
    const int a = Parte(0, 0, Ninguno, Ninguno, 2, 0, 1);
    const int b = Parte(1, 1, Ninguno, Ninguno, 2, 0, 0);
    const int vacia = Parte(Ninguno, Ninguno, Ninguno, Ninguno, 2);
    Enlazar({a, vacia, b});
    ASSERT_EQ(PonerCadena(a, 12), b);
    ASSERT_EQ(VecSesion[a].Posicion, 14);

    EXPECT_EQ(QuitarCadena(a), 12);
    EXPECT_EQ(VecSesion[vacia].Posicion, -1);
}

// Between the two placements the part is reassigned to group slot 1, which is deleted, so the
// second placement still writes group 0. After the take-out, no cell of either slot anywhere in
// the week may keep the part.
TEST_F(CadenaTest, GrupoReasignadoABorradoNoDejaCeldas)
{
    Grupo(0);
    VecGrup[1].Id = Ninguno; // a deleted group
    const int s = Parte(0, 0, Ninguno, Ninguno, 2);
    ASSERT_EQ(PonerCadena(s, 0), s);
    VecSesion[s].GrupReasig = 1;
    ASSERT_EQ(PonerCadena(s, 2), s);
    EXPECT_EQ(VecGrup[0].Celdas[2], s);

    QuitarCadena(s);

    for (int c = 0; c < CeldasSemana(); ++c) {
        EXPECT_LT(VecGrup[0].Celdas[c], 0) << c;
        EXPECT_LT(VecGrup[1].Celdas[c], 0) << c;
    }
}

struct CasoRoto
{
    const char* nombre;
    std::vector<int> siguiente; // links of parts 0, 1, 2
};

class AnilloRotoTest : public HorarioPrueba, public ::testing::WithParamInterface<CasoRoto>
{};

// Each part has its own line and part number and is one cell long. Whatever the links, a put at 12
// followed by take-outs from every part must leave every cell free and every position -1.
TEST_P(AnilloRotoTest, PonerYQuitarAcabanSinDejarCeldas)
{
    Grupo(0);
    for (int k = 0; k < 3; ++k)
        Parte(k, 0, Ninguno, Ninguno, 1, k);
    for (int k = 0; k < 3; ++k)
        VecSesion[k].Siguiente = GetParam().siguiente[k];

    PonerCadena(0, 12);
    QuitarCadena(0);
    for (int k = 0; k < 3; ++k)
        QuitarCadena(k);

    for (int c = 0; c < MaxCeldas; ++c)
        EXPECT_LT(VecGrup[0].Celdas[c], 0) << c;
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(VecSesion[k].Posicion, -1) << k;
}

// Links out of the array, negative links, and a loop between parts 1 and 2 that never returns to
// part 0.
INSTANTIATE_TEST_SUITE_P(Anillos, AnilloRotoTest,
                         ::testing::Values(CasoRoto{"EnlaceFueraDeLaCapacidad", {1, 20000, 2}},
                                           CasoRoto{"EnlaceNegativo", {1, -5, 2}},
                                           CasoRoto{"NoVuelveAlPrimero", {1, 2, 1}}),
                         [](const auto& info) { return std::string(info.param.nombre); });

struct CasoFuera
{
    const char* nombre;
    int posicion;
};

class PosicionFueraTest : public HorarioPrueba, public ::testing::WithParamInterface<CasoFuera>
{};

// After a valid placement at 3 the modified flag is cleared. Putting the ring, or one part
// strictly, at a cell outside the week must be rejected without moving the part, touching its
// cells or setting the flag.
TEST_P(PosicionFueraTest, SeRechazaSinEscribir)
{
    Grupo(0);
    const int s = Parte(0, 0, Ninguno, Ninguno, 2);
    ASSERT_EQ(PonerCadena(s, 3), s);
    SolucionModificada = false;

    EXPECT_EQ(PonerCadena(s, GetParam().posicion), -1);
    EXPECT_EQ(PonerParte(&VecSesion[s], s, GetParam().posicion, true), ParteRechazada);

    EXPECT_EQ(VecSesion[s].Posicion, 3);
    EXPECT_EQ(VecGrup[0].Celdas[3], s);
    EXPECT_FALSE(SolucionModificada);
}

INSTANTIATE_TEST_SUITE_P(Posiciones, PosicionFueraTest,
                         ::testing::Values(CasoFuera{"Negativa", -1},
                                           CasoFuera{"MuyNegativa", -1000000},
                                           CasoFuera{"FinDeSemana", 60},
                                           CasoFuera{"Celda280", 280},
                                           CasoFuera{"Enorme", 1 << 30}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(CadenaTest, PonerParteRechazaIndiceFueraDeLasSesiones)
{
    Grupo(0);
    const int s = Parte(0, 0, Ninguno, Ninguno, 2);

    // A valid pointer is not enough: s+1 lies past the last part created.
    EXPECT_EQ(PonerParte(&VecSesion[s + 1], s + 1, 0, true), ParteRechazada);
    // The record of s paired with index s+1 is rejected too.
    EXPECT_EQ(PonerParte(&VecSesion[s], s + 1, 0, true), ParteRechazada);
    EXPECT_EQ(PonerParte(nullptr, -1, 0, true), ParteRechazada);
    EXPECT_EQ(VecGrup[0].Celdas[0], -1);
    // The ring calls answer -1 for a negative index and for CapSesion.
    EXPECT_EQ(PonerCadena(-1, 0), -1);
    EXPECT_EQ(QuitarCadena(-1), -1);
    EXPECT_EQ(QuitarCadena(CapSesion), -1);
}

struct CasoMisma
{
    const char* nombre;
    int a;
    int b;
    bool esperado;
};

class MismaCadenaTest : public HorarioPrueba, public ::testing::WithParamInterface<CasoMisma>
{
protected:
    // Seven one-cell parts: 0, 1 and 2 in one ring, 3 and 4 each alone, and 5 linking to 6, which
    // links to itself, so a walk from 5 never returns.
    void SetUp() override
    {
        HorarioPrueba::SetUp();
        for (int k = 0; k < 7; ++k)
            Parte(0, Ninguno, Ninguno, Ninguno, 1);
        Enlazar({0, 1, 2});
        VecSesion[5].Siguiente = 6; // a ring that never comes back to 5
        VecSesion[6].Siguiente = 6;
    }
};

TEST_P(MismaCadenaTest, Responde)
{
    EXPECT_EQ(MismaCadena(GetParam().a, GetParam().b), GetParam().esperado);
}

// The free-cell values -1 and -2 answer false, and so does an index past the capacity. 5 and 0
// share no ring because the walk from 5 stops at 6.
INSTANTIATE_TEST_SUITE_P(
    Anillos, MismaCadenaTest,
    ::testing::Values(CasoMisma{"MismaParteSola", 3, 3, true},
                      CasoMisma{"DosAnillosDeUnaParte", 3, 4, false},
                      CasoMisma{"CeldaLibre", -1, 3, false},
                      CasoMisma{"CeldaLibreMenosDos", 0, -2, false},
                      CasoMisma{"MismoAnillo", 0, 2, true},
                      CasoMisma{"MismoAnilloAlReves", 2, 1, true},
                      CasoMisma{"OtroAnillo", 0, 3, false},
                      CasoMisma{"FueraDeLaCapacidad", 0, 1 << 20, false},
                      CasoMisma{"AnilloQueNoVuelve", 5, 0, false}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The sessions of a list of links (part k links to siguiente[k]): the
// parts of each, lowest first, in the order of their lowest part.
struct CasoSesiones
{
    const char* nombre;
    std::vector<int> siguiente;
    std::vector<std::vector<int>> sesiones;
};

class SesionesTest : public ::testing::TestWithParam<CasoSesiones>
{
};

// Bare parts with only their links set. SesionDeCadaParte gives each part the lowest part of its
// session, and PartesDeCadaSesion groups the parts back by session.
TEST_P(SesionesTest, CadaParteEnUnaSesion)
{
    const CasoSesiones& caso = GetParam();
    std::vector<RegSesion> partes(caso.siguiente.size(), RegSesion{});
    for (std::size_t k = 0; k < partes.size(); ++k)
        partes[k].Siguiente = caso.siguiente[k];
    const int ultima = static_cast<int>(partes.size()) - 1;

    const std::vector<int> sesion = SesionDeCadaParte(partes.data(), ultima);

    EXPECT_EQ(PartesDeCadaSesion(sesion), caso.sesiones);
    for (const std::vector<int>& partesSesion : caso.sesiones)
        for (int k : partesSesion)
            EXPECT_EQ(sesion[static_cast<std::size_t>(k)], partesSesion.front()) << k;
}

// {2,1,4,3,0} holds the ring 0-2-4 and the one-part rings 1 and 3. {3,2,1,1} walks 0, 3, 1, 2 and
// back to 1, so all four parts share one session. With the links -1 and 20000 leaving the array,
// part 2's link to 0 still joins 0 and 2, and 1 stays alone.
INSTANTIATE_TEST_SUITE_P(
    Anillos, SesionesTest,
    ::testing::Values(CasoSesiones{"Ninguna", {}, {}},
                      CasoSesiones{"AnillosCerrados", {2, 1, 4, 3, 0}, {{0, 2, 4}, {1}, {3}}},
                      // A damaged ring: its last part links to itself.
                      CasoSesiones{"AnilloQueNoCierra", {1, 1, 2}, {{0, 1}, {2}}},
                      CasoSesiones{"ParteQueEntraEnOtroAnillo", {3, 2, 1, 1}, {{0, 1, 2, 3}}},
                      CasoSesiones{"EnlaceFueraDeLasPartes", {-1, 20000, 0}, {{0, 2}, {1}}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(CadenaTest, DeshacerCambiosPoneLaCombinacionEnEfecto)
{
    Grupo(0);
    const int a = Parte(0, 0, Ninguno, Ninguno, 2);
    const int b = Parte(1, 0, Ninguno, Ninguno, 2);
    ASSERT_EQ(PonerCadena(a, 10), a);
    ASSERT_EQ(PonerCadena(b, 20), b);
    // As the random test fills them, a change holds a part, its target cell and the ring's current
    // position; 20000 as the part marks a separator. Here b leaves 20 for 30 and a moves from 10
    // to 20, which b has left.
    RegCombinacion& comb = TablaCombinaciones[3];
    comb.NumCambios = 3;
    comb.Cambios[0] = {a, 20, 10};
    comb.Cambios[1] = {20000, 0, 0}; // a separator
    comb.Cambios[2] = {b, 30, 20};

    EXPECT_EQ(DeshacerCambios(3), 0);

    EXPECT_EQ(VecSesion[a].Posicion, 20);
    EXPECT_EQ(VecSesion[b].Posicion, 30);
    EXPECT_EQ(VecGrup[0].Celdas[10], -1);
    EXPECT_EQ(VecGrup[0].Celdas[20], a);
    EXPECT_EQ(VecGrup[0].Celdas[30], b);
}

struct CasoCombinacion
{
    const char* nombre;
    int k;
    int numCambios;
    Cambio cambio;
};

class CombinacionHostilTest : public HorarioPrueba,
                              public ::testing::WithParamInterface<CasoCombinacion>
{};

// Every combination in the table gets the same hostile change, so whichever one k picks, undoing
// it must leave a at 10.
TEST_P(CombinacionHostilTest, NoCambiaNada)
{
    Grupo(0);
    const int a = Parte(0, 0, Ninguno, Ninguno, 2);
    ASSERT_EQ(PonerCadena(a, 10), a);
    const CasoCombinacion& caso = GetParam();
    for (RegCombinacion& comb : TablaCombinaciones) {
        comb.NumCambios = caso.numCambios;
        for (Cambio& c : comb.Cambios)
            c = caso.cambio;
    }

    DeshacerCambios(caso.k);

    EXPECT_EQ(VecSesion[a].Posicion, 10);
    EXPECT_EQ(VecGrup[0].Celdas[10], a);
}

// No part 7 exists here, and 500 lies outside the week. Negative and huge counts, a negative
// combination index and one past the table must all change nothing.
INSTANTIATE_TEST_SUITE_P(
    Combinaciones, CombinacionHostilTest,
    ::testing::Values(CasoCombinacion{"Separadores", 0, 200, {20000, 30, 10}},
                      CasoCombinacion{"SesionFueraDeUso", 0, 5, {7, 30, 10}},
                      CasoCombinacion{"DestinoFueraDeLaSemana", 0, 5, {0, 500, -1}},
                      CasoCombinacion{"CuentaNegativa", 0, -5, {0, 30, 10}},
                      CasoCombinacion{"CuentaEnorme", 200, 1 << 20, {20000, 30, 10}},
                      CasoCombinacion{"CombinacionNegativa", -1, 5, {0, 30, 10}},
                      CasoCombinacion{"CombinacionTrasLaTabla", 201, 5, {0, 30, 10}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// DiasSeguidos: one group, subject 7 with its parts in separate lines.
struct CasoDias
{
    const char* nombre;
    int sesiones;       // SesionesAsigGrupo of the line
    int genAvanzada;
    int modo;
    std::vector<int> diasOcupados; // days holding the same subject
    int dia;                        // day of the position asked about
    int esperado;
};

class DiasSeguidosTest : public HorarioPrueba, public ::testing::WithParamInterface<CasoDias>
{
protected:
    // GenAvanzada is a global that the cases set, so it goes back to 0 before the fixture's own
    // teardown.
    void TearDown() override
    {
        GenAvanzada = 0;
        HorarioPrueba::TearDown();
    }
};

TEST_P(DiasSeguidosTest, Responde)
{
    const CasoDias& caso = GetParam();
    ASSERT_EQ(ReservarDatosAsig(), 1);
    Grupo(0);
    VecDatosAsig[1].SesionesAsigGrupo = caso.sesiones;
    for (int dia : caso.diasOcupados) {
        const int s = Parte(2, 0, Ninguno, Ninguno, 2);
        VecSesion[s].NomAsg = 7;
        ASSERT_EQ(PonerCadena(s, dia * 12), s);
    }
    const int parte = Parte(1, 0, Ninguno, Ninguno, 2);
    VecSesion[parte].NomAsg = 7;
    GenAvanzada = caso.genAvanzada;

    EXPECT_EQ(DiasSeguidos(&VecSesion[parte], caso.dia * 12 + 2, caso.modo), caso.esperado);
}

// With three sessions and mode 1, busy days 1 and 3 around day 2 answer 0, and day 1 alone answers
// 1. Four sessions, or mode 0, answer 2. In mode 2 a busy neighbouring day answers 0 and a far one
// 2. With GenAvanzada set, one busy side answers 1 and two busy sides answer 0.
INSTANTIATE_TEST_SUITE_P(
    Dias, DiasSeguidosTest,
    ::testing::Values(CasoDias{"TresSesionesAntesYDespues", 3, 0, 1, {1, 3}, 2, 0},
                      CasoDias{"TresSesionesSoloAntes", 3, 0, 1, {1}, 2, 1},
                      CasoDias{"TresSesionesNinguno", 3, 0, 1, {}, 2, 1},
                      CasoDias{"TresSesionesDosDiasAntes", 3, 0, 1, {0, 1}, 2, 0},
                      CasoDias{"CuatroSesionesLibre", 4, 0, 1, {1, 3}, 2, 2},
                      CasoDias{"ModoCero", 3, 0, 0, {1, 3}, 2, 2},
                      CasoDias{"ModoDosDiaContiguo", 2, 0, 2, {1}, 2, 0},
                      CasoDias{"ModoDosLejos", 2, 0, 2, {4}, 2, 2},
                      CasoDias{"AvanzadaUnLado", 2, 1, 1, {1}, 2, 1},
                      CasoDias{"AvanzadaAmbosLados", 2, 1, 1, {1, 3}, 2, 0},
                      CasoDias{"UltimoDiaSinDiaSiguiente", 2, 0, 1, {3}, 4, 1},
                      CasoDias{"JustoDosLibresSinPuestasModoDos", 3, 0, 2, {}, 2, 0},
                      CasoDias{"JustoDosLibresPrimerDia", 3, 0, 2, {}, 0, 2}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(CadenaTest, DiasSeguidosSinRegistroDeTrabajoEsLibre)
{
    Grupo(0);
    const int parte = Parte(1, 0, Ninguno, Ninguno, 2);

    // Without VecDatosAsig reserved the answer is 2, and a null part answers 1.
    EXPECT_EQ(DiasSeguidos(&VecSesion[parte], 2, 1), 2);
    EXPECT_EQ(DiasSeguidos(nullptr, 2, 1), 1);
}

TEST_F(CadenaTest, ComparacionesDeAnillos)
{
    Grupo(0);
    Grupo(1);
    Profesor(0);
    // Two rings of lines 3 and 4 and one of line 3 alone.
    const int a1 = Parte(3, 0, 0, Ninguno, 2);
    const int a2 = Parte(4, 1, Ninguno, Ninguno, 2);
    Enlazar({a1, a2});
    const int b1 = Parte(4, 1, Ninguno, Ninguno, 2);
    const int b2 = Parte(3, 0, 0, Ninguno, 2);
    Enlazar({b1, b2});
    const int c = Parte(3, 0, 0, Ninguno, 2);
    ASSERT_EQ(PonerCadena(a1, 0), a1);
    ASSERT_EQ(PonerCadena(b1, 12), b1);
    ASSERT_EQ(PonerCadena(c, 24), c);

    EXPECT_TRUE(CompararCadenas(a1, b2, 0, 12));
    EXPECT_FALSE(CompararCadenas(a1, c, 0, 24));
    EXPECT_FALSE(CompararCadenas(a1, b1, 0, 2));
    EXPECT_FALSE(CompararCadenas(-1, b1, 0, 12));
    EXPECT_TRUE(PartesEntidadEnHora(a1, c, 0, 24, TipoProf, 0));
    EXPECT_FALSE(PartesEntidadEnHora(a1, c, 0, 24, TipoGrupo, 1));
    EXPECT_TRUE(PartesEntidadEnHora(a1, b1, 0, 12, TipoGrupo, 1));
    // Reassigning b1 to teacher 0 makes the rings differ even when asked about group 1.
    VecSesion[b1].ProfReasig = 0;
    EXPECT_FALSE(PartesEntidadEnHora(a1, b1, 0, 12, TipoGrupo, 1));
    // An entity type outside the known ones answers false.
    EXPECT_FALSE(PartesEntidadEnHora(a1, b1, 0, 12, 9, 1));
}

// Random put, take and undo steps over a small school, checking after each
// step that the cells and the positions agree.
class CadenaAleatoriaTest : public HorarioPrueba, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        HorarioPrueba::SetUp();
        // The parameter runs the suite once in whole hours and once in half hours.
        UsarMediasHoras = GetParam();
        for (int k = 0; k < 3; ++k)
            Grupo(k);
        // Group slot 3 is deleted, yet part r names it as a reassignment.
        VecGrup[3].Id = Ninguno; // a deleted group some parts are reassigned to
        NumGrup = 4;
        for (int k = 0; k < 4; ++k)
            Profesor(k);
        for (int k = 0; k < 3; ++k)
            Aula(k);

        Anillo({Parte(0, 0, 0, 0, 2)});
        Anillo({Parte(1, 1, 1, Ninguno, 4)});
        // Two parts one unit long, the second one unit after the first, so they fill consecutive
        // units.
        const int a = Parte(2, 0, 2, 1, UnidadCeldas(), 0),
                  b = Parte(2, 0, 2, 1, UnidadCeldas(), 1);
        Anillo({a, b});
        // Three one-cell parts listed in the ring out of their part order.
        const int c = Parte(3, 2, 3, Ninguno, 1, 0), d = Parte(3, 2, 3, Ninguno, 1, 2),
                  e = Parte(3, 2, 3, Ninguno, 1, 1);
        Anillo({c, d, e});
        // A connection ring: three lines at once, one of them a column later,
        // and an empty column part of no line.
        const int f = Parte(4, 0, 1, 2, 2), g = Parte(5, 1, 2, Ninguno, 2),
                  h = Parte(6, 2, 0, Ninguno, 2, 0, 1),
                  vacia = Parte(Ninguno, Ninguno, Ninguno, Ninguno, 2);
        Anillo({f, vacia, h, g});
        const int r = Parte(7, 1, 1, 0, 2);
        // r's group reassignment to deleted slot 3 falls back to group 1; its teacher becomes 3,
        // and its room becomes 1 instead of 0.
        VecSesion[r].GrupReasig = 3;
        VecSesion[r].ProfReasig = 3;
        VecSesion[r].AulaReasig = 1;
        Anillo({r});
        // u names no fixed teacher (Indeterminado), and ProfAsignado names teacher 2.
        const int u = Parte(8, 2, Indeterminado, Ninguno, 2);
        VecSesion[u].ProfAsignado = 2;
        Anillo({u});
        Anillo({Parte(9, 1, 0, Ninguno, 3)});
    }

    void Anillo(std::initializer_list<int> partes)
    {
        // Links the parts into a ring and keeps the list for the checks and for the random
        // choices.
        Enlazar(partes);
        m_anillos.emplace_back(partes);
    }

    // The entity whose cells a part takes: the first candidate inside the capacity whose slot is
    // not deleted (Id below Ninguno), or null when there is none. Reassignments are listed first.
    static RegEntidad* Ocupante(RegEntidad* vec, int capacidad,
                                std::initializer_list<int> candidatos)
    {
        for (int c : candidatos)
            if (c >= 0 && c < capacidad && vec[c].Id < Ninguno)
                return &vec[c];
        return nullptr;
    }

    // A part's distance in cells from the ring position: its column offset plus its part number,
    // in units of UnidadCeldas.
    static int Desplazamiento(const RegSesion& s)
    {
        return (s.Desplazamiento + s.NumParte) * UnidadCeldas();
    }

    // A part of a real line; empty column parts are not real.
    static bool EsReal(const RegSesion& s) { return s.Asig >= 0 && s.Asig < CapAsig; }

    // Whether every real part of the ring covers all its cells of the day of
    // the ring position.
    static bool Completa(const std::vector<int>& anillo)
    {
        // The ring position is read from any placed real part; a ring with none placed counts as
        // complete.
        int posicion = -1;
        for (int i : anillo)
            if (EsReal(VecSesion[i]) && VecSesion[i].Posicion >= 0)
                posicion = VecSesion[i].Posicion - Desplazamiento(VecSesion[i]);
        if (posicion < 0)
            return true;
        const int dia = posicion / CeldasDia();
        for (int i : anillo) {
            const RegSesion& s = VecSesion[i];
            if (!EsReal(s))
                continue;
            if (s.Posicion != posicion + Desplazamiento(s))
                return false;
            RegEntidad* ocupantes[] = {
                Ocupante(VecGrup, CapGrup, {s.GrupReasig, s.Grup}),
                Ocupante(VecProf, CapProf, {s.ProfReasig, s.Prof, s.ProfAsignado}),
                Ocupante(VecAula, CapAula, {s.AulaReasig, s.Aula, s.AulaAsignada})};
            for (int k = 0; k < s.Duracion; ++k) {
                const int c = s.Posicion + k;
                // Cells past the end of the ring's day are not expected to hold the part.
                if (c / CeldasDia() != dia)
                    continue;
                for (RegEntidad* e : ocupantes)
                    if (e && e->Celdas[c] != i)
                        return false;
            }
        }
        return true;
    }

    // Every occupied cell names a placed part of a real line that covers it
    // and whose occupant this entity is.
    static void ComprobarCeldas(RegEntidad* vec, int capacidad, int tipo, int paso)
    {
        // The fixture uses the first slots only; the others must stay free.
        for (int e = 0; e < std::min(capacidad, 8); ++e)
            for (int c = 0; c < MaxCeldas; ++c) {
                const int v = vec[e].Celdas[c];
                if (v < 0)
                    continue;
                // Helpers that use ASSERT return only from themselves; the loop in the test stops
                // on HasFatalFailure.
                ASSERT_LE(v, UltimaSesion) << "paso " << paso;
                const RegSesion& s = VecSesion[v];
                ASSERT_TRUE(EsReal(s)) << "paso " << paso;
                ASSERT_GE(s.Posicion, 0) << "paso " << paso << " celda " << c;
                ASSERT_GE(c, s.Posicion) << "paso " << paso;
                ASSERT_LT(c, s.Posicion + s.Duracion) << "paso " << paso;
                ASSERT_LT(c, CeldasSemana()) << "paso " << paso;
                // The slot holding the cell must be the one that the part's candidates resolve to.
                RegEntidad* esperado =
                    tipo == TipoGrupo ? Ocupante(VecGrup, CapGrup, {s.GrupReasig, s.Grup})
                    : tipo == TipoProf
                        ? Ocupante(VecProf, CapProf, {s.ProfReasig, s.Prof, s.ProfAsignado})
                        : Ocupante(VecAula, CapAula, {s.AulaReasig, s.Aula, s.AulaAsignada});
                ASSERT_EQ(esperado, &vec[e]) << "paso " << paso;
            }
    }

    // The rooms' occupied bits that the placement primitives keep say what
    // the rooms' cells say.
    static void ComprobarAulasOcupadas(int paso)
    {
        // Each cell's bit array must match which rooms hold a part there, and each room's count of
        // occupied cells over the week must match OcupadasAulas.
        for (int c = 0; c < MaxCeldas; ++c) {
            const std::uint64_t* bits = AulasOcupadas(c);
            ASSERT_NE(bits, nullptr);
            for (int a = 0; a < std::min(CapAula, 8); ++a)
                ASSERT_EQ((bits[a / 64] >> (a % 64)) & 1, VecAula[a].Celdas[c] >= 0 ? 1u : 0u)
                    << "paso " << paso << " aula " << a << " celda " << c;
        }
        for (int a = 0; a < std::min(CapAula, 8); ++a) {
            int ocupadas = 0;
            for (int c = 0; c < CeldasSemana(); ++c)
                ocupadas += VecAula[a].Celdas[c] >= 0 ? 1 : 0;
            ASSERT_EQ(OcupadasAulas()[a], ocupadas) << "paso " << paso << " aula " << a;
        }
    }

    void Comprobar(int paso)
    {
        ComprobarCeldas(VecGrup, CapGrup, TipoGrupo, paso);
        ComprobarCeldas(VecProf, CapProf, TipoProf, paso);
        ComprobarCeldas(VecAula, CapAula, TipoAula, paso);
        ComprobarAulasOcupadas(paso);
        for (const std::vector<int>& anillo : m_anillos)
            ASSERT_TRUE(Completa(anillo)) << "paso " << paso << " anillo " << anillo[0];
        // Parts of no line must stay unplaced.
        for (int i = 0; i <= UltimaSesion; ++i) {
            if (!EsReal(VecSesion[i])) {
                ASSERT_EQ(VecSesion[i].Posicion, -1);
            }
        }
    }

    // A caller that wants whole sessions takes out what could only be put in
    // part.
    void RetirarIncompletas()
    {
        // An undo that clashed can leave a ring standing in part; such a ring is taken out whole,
        // as a caller that wants whole sessions would.
        for (const std::vector<int>& anillo : m_anillos)
            if (!Completa(anillo))
                QuitarCadena(anillo[0]);
    }

    // The ring position, or -1 when no real part of the ring is placed.
    int PosicionDe(const std::vector<int>& anillo)
    {
        for (int i : anillo)
            if (EsReal(VecSesion[i]) && VecSesion[i].Posicion >= 0)
                return VecSesion[i].Posicion - Desplazamiento(VecSesion[i]);
        return -1;
    }

    std::vector<std::vector<int>> m_anillos;
};

TEST_P(CadenaAleatoriaTest, CeldasYPosicionesConcuerdan)
{
    // Seeded from the parameter, so that a failing step repeats.
    std::mt19937 azar(20261214u + GetParam());
    const int semana = CeldasSemana();
    auto anilloAlAzar = [&]() -> const std::vector<int>& {
        return m_anillos[azar() % m_anillos.size()];
    };
    for (int paso = 0; paso < 5000; ++paso) {
        const std::vector<int>& anillo = anilloAlAzar();
        const int parte = anillo[azar() % anillo.size()];
        switch (azar() % 4) {
        case 0:
        case 1: {
            // p runs from -4 to one cell short of the week plus four, so some puts fall outside
            // the week and must answer -1.
            const int p = static_cast<int>(azar() % (semana + 8)) - 4;
            int choques = 0;
            const int r = PonerCadena(parte, p, &choques);
            if (p < 0 || p >= semana) {
                ASSERT_EQ(r, -1);
            }
            // A ring that clashed stands with cells still held by others; taking it out keeps
            // Completa true for the check.
            if (choques > 0)
                QuitarCadena(parte);
            break;
        }
        case 2: {
            // A take-out answers the ring's earlier position (-1 when it was not placed) and
            // leaves every part unplaced.
            const int antes = PosicionDe(anillo);
            ASSERT_EQ(QuitarCadena(parte), antes) << "paso " << paso;
            for (int i : anillo)
                ASSERT_EQ(VecSesion[i].Posicion, -1);
            break;
        }
        default: {
            // The last table slot gets one to four random changes. About one in five is a
            // separator, and a third of the others take a ring out (target -1).
            RegCombinacion& comb = TablaCombinaciones[CapCombinaciones - 1];
            comb.NumCambios = 1 + static_cast<int>(azar() % 4);
            for (int k = 0; k < comb.NumCambios; ++k) {
                const std::vector<int>& otro = anilloAlAzar();
                if (azar() % 5 == 0) {
                    comb.Cambios[k] = {20000, 0, 0};
                    continue;
                }
                const int destino = azar() % 3 == 0 ? -1 : static_cast<int>(azar() % semana);
                comb.Cambios[k] = {otro[0], destino, PosicionDe(otro)};
            }
            // A positive answer is treated as possibly leaving rings incomplete, and those are
            // taken out.
            if (DeshacerCambios(CapCombinaciones - 1) > 0)
                RetirarIncompletas();
            break;
        }
        }
        Comprobar(paso);
        // Comprobar's ASSERTs only leave the helpers, so a fatal failure ends the loop here.
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Unidades, CadenaAleatoriaTest, ::testing::Values(0, 1),
                         [](const auto& info) {
                             return std::string(info.param ? "MediasHoras" : "HorasEnteras");
                         });


// The placement primitives as they read when every take-out swept each
// real candidate of each part cell by cell and every clash was settled by
// walking the ring: the shortcuts of the library must give the same cells,
// positions and answers on any model, broken rings included.
namespace referencia {

// A part of a real line: its line index lies inside the line array.
bool Real(const RegSesion& s)
{
    return s.Asig >= 0 && s.Asig < CapAsig;
}

// The walk from a part: the parts it meets (again and again on a ring it
// joins from outside), whether it came back to the part, and which parts it
// met. Kept for one step of the test, as the links do not change within it.
struct Paseo
{
    std::vector<int> partes;
    bool cerrado = false;
    std::vector<char> vista;
};
// Walks are memoized by part index for one step, and Hechos marks the ones already made; Olvidar
// must reset both before each step, because Estropear can change links between steps.
std::vector<Paseo> Paseos;
std::vector<char> Hechos;
// The part writes made: one per part put or taken out, which the
// primitives count in CambiosCeldas.
unsigned long long Escrituras = 0;

void Olvidar()
{
    Paseos.assign(static_cast<std::size_t>(CapSesion), {});
    Hechos.assign(static_cast<std::size_t>(CapSesion), 0);
}

const Paseo& Recorrido(int i)
{
    Paseo& paseo = Paseos[static_cast<std::size_t>(i)];
    if (Hechos[static_cast<std::size_t>(i)])
        return paseo;
    Hechos[static_cast<std::size_t>(i)] = 1;
    paseo.vista.assign(static_cast<std::size_t>(CapSesion), 0);
    int j = i;
    // At most CapSesion links are followed, so a walk that enters a ring never returning to i
    // repeats that ring's parts until the bound.
    for (int pasos = 0; pasos < CapSesion; ++pasos) {
        // The walk ends at the first index that PtrSesion does not accept, and the walk counts as
        // open.
        if (!PtrSesion(j))
            return paseo;
        paseo.partes.push_back(j);
        paseo.vista[static_cast<std::size_t>(j)] = 1;
        j = VecSesion[j].Siguiente;
        if (j == i) {
            paseo.cerrado = true;
            return paseo;
        }
    }
    return paseo;
}

bool Cerrada(int i)
{
    // Only a walk that returns to its part within 128 parts counts as closed for a take-out.
    return Recorrido(i).cerrado && Recorrido(i).partes.size() <= 128;
}

bool Misma(int a, int b)
{
    if (!PtrSesion(a) || !PtrSesion(b))
        return false;
    if (a == b)
        return true;
    // A self-linked part is a ring of its own, so it shares a ring with no other part.
    if (VecSesion[a].Siguiente == a || VecSesion[b].Siguiente == b)
        return false;
    // Otherwise b must be met on the walk from a. The walk from b is not used, so for a ring
    // joined from outside the answer depends on the order of a and b.
    return Recorrido(a).vista[static_cast<std::size_t>(b)];
}

// Whether v is a part of the ring of i, as a take-out from i tells it: the
// walk from i when it closes within 128 parts, else Misma.
bool DeLaCadena(int v, int i)
{
    if (Cerrada(i))
        return PtrSesion(v) && Recorrido(i).vista[static_cast<std::size_t>(v)];
    return Misma(v, i);
}

// The head is the real part with the lowest column offset plus part number, and the first part met
// wins ties; with no real part the head is i itself.
int Cabeza(int i)
{
    const std::vector<int> partes = Recorrido(i).partes;
    int mejorValor = 1000, mejor = i;
    for (int j : partes)
        if (Real(VecSesion[j]) && VecSesion[j].Desplazamiento + VecSesion[j].NumParte < mejorValor) {
            mejorValor = VecSesion[j].Desplazamiento + VecSesion[j].NumParte;
            mejor = j;
        }
    return mejor;
}

int Desplazamiento(const RegSesion& s)
{
    return (s.Desplazamiento + s.NumParte) * UnidadCeldas();
}

// Like the test's Ocupante, but also rejecting indices at or above Indeterminado and slots without
// a cell array.
RegEntidad* EnUso(RegEntidad* vec, int capacidad, std::initializer_list<int> candidatos)
{
    for (int c : candidatos)
        if (c >= 0 && c < capacidad && c < Indeterminado && vec[c].Id < Ninguno && vec[c].Celdas)
            return &vec[c];
    return nullptr;
}

// Sweeps every candidate, not just the one in use, including deleted slots: cells in [desde,
// hasta) that hold a part of i's ring get valor.
void Barrer(RegEntidad* vec, int capacidad, std::initializer_list<int> candidatos, int i, int valor,
            int desde, int hasta)
{
    for (int c : candidatos) {
        if (c < 0 || c >= capacidad || c >= Indeterminado || !vec[c].Celdas)
            continue;
        for (int x = desde; x < hasta; ++x)
            if (vec[c].Celdas[x] >= 0 && DeLaCadena(vec[c].Celdas[x], i))
                vec[c].Celdas[x] = valor;
    }
}

// A take-out of part j, its ring told from i.
int QuitarParte(int j, int i, int antes)
{
    RegSesion& s = VecSesion[j];
    // Counted first, so taking out a part that is already out still moves the count by one.
    ++Escrituras;
    const int posicion = s.Posicion;
    s.Posicion = -1;
    int desde = 0, hasta = CeldasSemana();
    const int anillo = posicion - Desplazamiento(s);
    // When the old ring position lies within the week, only its day is swept; otherwise the whole
    // week is. With 12-cell days and a ring at 26, desde is 24 and hasta 36.
    if (posicion >= 0 && anillo >= 0 && anillo < hasta && CeldasDia() > 0) {
        desde = anillo / CeldasDia() * CeldasDia();
        hasta = desde + CeldasDia();
    }
    Barrer(VecGrup, CapGrup, {s.GrupReasig, s.Grup}, i, -1, desde, hasta);
    Barrer(VecProf, CapProf, {s.ProfReasig, s.Prof, s.ProfAsignado}, i, -2, desde, hasta);
    Barrer(VecAula, CapAula, {s.AulaReasig, s.Aula, s.AulaAsignada}, i, -2, desde, hasta);
    // An antes other than -1 is answered as it is; otherwise the part's old position is.
    return antes == -1 ? posicion : antes;
}

int QuitarCadena(int i)
{
    if (i < 0 || !PtrSesion(i))
        return -1;
    const std::vector<int> partes = Recorrido(i).partes;
    const bool cerrada = Cerrada(i);
    int posicion = -1;
    // The ring position comes from the head when it is placed, else from the first placed real
    // part whose ring position is not negative.
    const RegSesion& cabeza = VecSesion[Cabeza(i)];
    if (Real(cabeza) && cabeza.Posicion >= 0) {
        posicion = cabeza.Posicion - Desplazamiento(cabeza);
    } else {
        for (int j : partes)
            if (Real(VecSesion[j]) && VecSesion[j].Posicion >= 0) {
                posicion = VecSesion[j].Posicion - Desplazamiento(VecSesion[j]);
                if (posicion >= 0)
                    break;
            }
    }
    // On a closed ring each part's sweep tells membership from i; on a broken ring each part tells
    // it from itself.
    for (int j : partes)
        if (Real(VecSesion[j]))
            QuitarParte(j, cerrada ? i : j, -1);
    SolucionModificada = true;
    return posicion >= 0 ? posicion : -1;
}

int PonerParte(int indice, int p, bool estricto)
{
    // A bad index is rejected before any write is counted.
    if (indice < 0 || indice > UltimaSesion || !PtrSesion(indice))
        return ParteRechazada;
    // A cell outside the week is counted as a write and then rejected, leaving the position
    // unchanged.
    ++Escrituras;
    if (p < 0 || p >= CeldasSemana())
        return ParteRechazada;
    RegSesion& s = VecSesion[indice];
    // The position is set before the cells are checked, so a part that clashes without being
    // strict stays placed.
    s.Posicion = p + Desplazamiento(s);
    const int inicioDia = p / CeldasDia() * CeldasDia();
    RegEntidad* ocupantes[] = {EnUso(VecGrup, CapGrup, {s.GrupReasig, s.Grup}),
                               EnUso(VecProf, CapProf, {s.ProfReasig, s.Prof, s.ProfAsignado}),
                               EnUso(VecAula, CapAula, {s.AulaReasig, s.Aula, s.AulaAsignada})};
    bool choque = false;
    for (int k = 0; k < s.Duracion; ++k) {
        const int c = s.Posicion + k;
        // Only cells within the day of p are written.
        if (c < inicioDia || c >= inicioDia + CeldasDia())
            continue;
        for (RegEntidad* e : ocupantes) {
            std::int32_t* celda = e ? &e->Celdas[c] : nullptr;
            // A cell is free when it is negative, holds this part, or holds a part that, seen from
            // that part, shares its ring.
            const bool libre = celda && (*celda < 0 || *celda == indice || Misma(*celda, indice));
            if (libre) {
                *celda = indice;
            } else if (celda && estricto) {
                // A strict clash takes the whole ring out again, so nothing of it stays placed.
                QuitarCadena(indice);
                return ParteRechazada;
            } else if (celda) {
                choque = true;
            }
        }
    }
    return choque ? ParteConChoque : PartePuesta;
}

int PonerCadena(int i, int p, int* choques)
{
    *choques = 0;
    if (i < 0 || i > UltimaSesion || !PtrSesion(i) || p < 0 || p >= CeldasSemana())
        return -1;
    const int cabeza = Cabeza(i);
    const std::vector<int> partes = Recorrido(cabeza).partes;
    // A ring already placed is first taken out from its head.
    for (int j : partes)
        if (Real(VecSesion[j]) && VecSesion[j].Posicion >= 0) {
            QuitarCadena(cabeza);
            break;
        }
    bool primera = true;
    for (int j : partes) {
        if (!Real(VecSesion[j]))
            continue;
        // Only the first real part is put strictly, so its clash alone rejects the ring; clashes
        // of later parts are counted in choques.
        const int r = PonerParte(j, p, primera);
        if (r == ParteRechazada) {
            SolucionModificada = true;
            return primera ? -1 : cabeza;
        }
        if (r == ParteConChoque)
            ++*choques;
        primera = false;
    }
    SolucionModificada = true;
    return cabeza;
}

} // namespace referencia

// A school whose rings and occupants are changed at random between the
// steps, as a damaged file or an edit could leave them: rings that do not
// close or run past the others, parts reassigned while they stand, cells
// written behind the primitives' back.
class CadenaReferenciaTest : public HorarioPrueba, public ::testing::WithParamInterface<int>
{
protected:
    static constexpr int Entidades = 6;

    void SetUp() override
    {
        HorarioPrueba::SetUp();
        // A walk that never comes back stops after CapSesion links: a
        // short array keeps such walks short.
        CapSesion = 320;
        // Even seeds run in whole hours and odd seeds in half hours.
        UsarMediasHoras = GetParam() % 2;
        for (int k = 0; k < Entidades; ++k) {
            Grupo(k);
            Profesor(k);
            Aula(k);
        }
        // Slot 4 of each kind is deleted, though random parts may name it.
        VecGrup[4].Id = Ninguno; // deleted slots some parts name
        VecProf[4].Id = Ninguno;
        VecAula[4].Id = Ninguno;
        std::mt19937 azar(7u + GetParam());
        // 150 random parts, about one in eight of no line, each with random occupants, one to four
        // cells long, part number 0 to 2 and column offset 0 or 1.
        for (int k = 0; k < 150; ++k) {
            const bool real = azar() % 8 != 0;
            Parte(real ? static_cast<int>(azar() % 20) : Ninguno, Ocupante(azar), Ocupante(azar),
                  Ocupante(azar), 1 + static_cast<int>(azar() % 4),
                  static_cast<int>(azar() % 3), static_cast<int>(azar() % 2));
        }
        // Rings of neighbouring parts, one far apart, one past 128 parts.
        for (int k = 0; k < 60; k += 3)
            Enlazar({k, k + 1, k + 2});
        // One ring of three parts far apart in the array.
        Enlazar({60, 130, 95});
        std::vector<int> larga;
        for (int k = 0; k < 140; ++k)
            larga.push_back(m_partes++);
        for (int k : larga) {
            VecSesion[k].Asig = k % 50 == 0 ? 3 : Ninguno;
            VecSesion[k].Grup = k % 50 == 0 ? 1 : Ninguno;
            VecSesion[k].Prof = VecSesion[k].Aula = Ninguno;
            VecSesion[k].Duracion = 2;
            VecSesion[k].Posicion = -1;
        }
        for (std::size_t k = 0; k < larga.size(); ++k)
            VecSesion[larga[k]].Siguiente = larga[(k + 1) % larga.size()];
        UltimaSesion = m_partes - 1;
    }

    void TearDown() override
    {
        // Puts back the global capacity that the other tests run with.
        CapSesion = 12000;
        HorarioPrueba::TearDown();
    }

    static int Ocupante(std::mt19937& azar)
    {
        const int tipos[] = {0, 1, 2, 3, 4, 5, Ninguno, Indeterminado, -3, 999};
        // One in three draws gives Ninguno; the rest pick live slots, the deleted slot 4, Ninguno,
        // Indeterminado, a negative index or one far past the six slots.
        return azar() % 3 == 0 ? Ninguno : tipos[azar() % 10];
    }

    // What an operation may change: the cells of the six slots of each kind, every part's position
    // and the modified flag.
    struct Estado
    {
        std::vector<std::int32_t> celdas;
        std::vector<int> posiciones;
        bool modificada;
        bool operator==(const Estado&) const = default;
    };

    static Estado Tomar()
    {
        Estado e;
        for (RegEntidad* vec : {VecGrup, VecProf, VecAula})
            for (int k = 0; k < Entidades; ++k)
                e.celdas.insert(e.celdas.end(), vec[k].Celdas, vec[k].Celdas + MaxCeldas);
        for (int k = 0; k <= UltimaSesion; ++k)
            e.posiciones.push_back(VecSesion[k].Posicion);
        e.modificada = SolucionModificada;
        return e;
    }

    // Restores a snapshot, so that the library starts from the state the reference started from.
    static void Poner(const Estado& e)
    {
        auto celda = e.celdas.begin();
        for (RegEntidad* vec : {VecGrup, VecProf, VecAula})
            for (int k = 0; k < Entidades; ++k, celda += MaxCeldas)
                std::copy(celda, celda + MaxCeldas, vec[k].Celdas);
        for (int k = 0; k <= UltimaSesion; ++k)
            VecSesion[k].Posicion = e.posiciones[static_cast<std::size_t>(k)];
        SolucionModificada = e.modificada;
    }

    // Something the primitives do not see coming: a link, an occupant or a
    // cell changed.
    void Estropear(std::mt19937& azar)
    {
        const int parte = static_cast<int>(azar() % (UltimaSesion + 1));
        RegSesion& s = VecSesion[parte];
        // One in six redirects a link, one in six changes the assigned teacher and room, one in
        // six changes the group reassignment, and the other three in six write a cell.
        switch (azar() % 6) {
        case 0:
            s.Siguiente = static_cast<int>(azar() % (UltimaSesion + 1));
            break;
        case 1:
            s.AulaAsignada = Ocupante(azar);
            s.ProfAsignado = Ocupante(azar);
            break;
        case 2:
            s.GrupReasig = Ocupante(azar);
            break;
        default: {
            RegEntidad* vecs[] = {VecGrup, VecProf, VecAula};
            RegEntidad& e = vecs[azar() % 3][azar() % Entidades];
            e.Celdas[azar() % CeldasSemana()] = azar() % 3 == 0 ? -1 : parte;
            // A write behind the primitives' back: the room bits must be
            // told, as loading and editing do.
            OlvidarAulasOcupadas();
            break;
        }
        }
    }
};

TEST_P(CadenaReferenciaTest, DaLoMismoQueRecorrerCadaCelda)
{
    std::mt19937 azar(1000u + GetParam());
    const int semana = CeldasSemana();
    for (int paso = 0; paso < 2500; ++paso) {
        if (azar() % 4 == 0)
            Estropear(azar);
        const int parte = static_cast<int>(azar() % (UltimaSesion + 1));
        const int p = static_cast<int>(azar() % (semana + 4)) - 2;
        const int operacion = static_cast<int>(azar() % 5);
        const bool estricto = azar() % 2 == 0;
        // The state is taken before the reference runs; its outcome is kept as esperado, and the
        // snapshot is put back before the library runs.
        const Estado antes = Tomar();

        referencia::Olvidar();
        referencia::Escrituras = 0;
        int r = 0, choques = 0;
        switch (operacion) {
        case 0:
        case 1:
            r = referencia::PonerCadena(parte, p, &choques);
            break;
        case 2:
            r = referencia::QuitarCadena(parte);
            break;
        case 3:
            r = referencia::PonerParte(parte, p, estricto);
            break;
        default:
            // The part is given as its own ring, with no known position.
            r = referencia::QuitarParte(parte, parte, -1);
            break;
        }
        const Estado esperado = Tomar();
        Poner(antes);

        const unsigned long long cambiosAntes = CambiosCeldas;
        int obtenido = 0, choquesObtenidos = 0;
        switch (operacion) {
        case 0:
        case 1:
            obtenido = PonerCadena(parte, p, &choquesObtenidos);
            break;
        case 2:
            obtenido = QuitarCadena(parte);
            break;
        case 3:
            obtenido = PonerParte(&VecSesion[parte], parte, p, estricto);
            break;
        default:
            obtenido = QuitarParte(&VecSesion[parte], parte, -1);
            break;
        }
        ASSERT_EQ(obtenido, r) << "paso " << paso << " operacion " << operacion;
        ASSERT_EQ(choquesObtenidos, choques) << "paso " << paso;
        // The comparison includes SolucionModificada as well as cells and positions.
        ASSERT_TRUE(Tomar() == esperado) << "paso " << paso << " operacion " << operacion;
        // Caches key on the count: it moves by one per part written,
        // whether a ring's writes are counted one by one or together.
        ASSERT_EQ(CambiosCeldas - cambiosAntes, referencia::Escrituras)
            << "paso " << paso << " operacion " << operacion;
        // The six rooms fit in the first word of each cell's bit array.
        for (int c = 0; c < MaxCeldas; ++c)
            for (int a = 0; a < Entidades; ++a)
                ASSERT_EQ((AulasOcupadas(c)[0] >> a) & 1, VecAula[a].Celdas[c] >= 0 ? 1u : 0u)
                    << "paso " << paso << " aula " << a << " celda " << c;
        for (int a = 0; a < Entidades; ++a) {
            int ocupadas = 0;
            for (int c = 0; c < CeldasSemana(); ++c)
                ocupadas += VecAula[a].Celdas[c] >= 0 ? 1 : 0;
            ASSERT_EQ(OcupadasAulas()[a], ocupadas) << "paso " << paso << " aula " << a;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Semillas, CadenaReferenciaTest, ::testing::Range(0, 4));

// Which parts hold the same sessions, whatever their numbers.
struct CasoMismas
{
    const char* nombre;
    std::function<void(std::vector<RegSesion>&)> cambiar;
    bool mismas;
};

class MismasSesionesTest : public ::testing::TestWithParam<CasoMismas>
{
};

// A two-cell part of line asig at posicion, whose subject, group, teacher and room indices all
// equal asig.
RegSesion ParteDe(int asig, int posicion, int siguiente, int numParte, int numPartes)
{
    RegSesion s = ParteVacia(0);
    s.Asig = asig;
    s.NomAsg = s.Grup = s.Prof = s.Aula = asig;
    s.Posicion = posicion;
    s.Duracion = 2;
    s.Siguiente = siguiente;
    s.NumParte = static_cast<std::int16_t>(numParte);
    s.NumPartes = static_cast<std::int16_t>(numPartes);
    return s;
}

// Two sessions: line 0 in two parts (0 and 1), line 1 in one (2).
std::vector<RegSesion> DosSesiones()
{
    // Parts 0 and 1 link to each other, and part 2 links to itself.
    return {ParteDe(0, 10, 1, 0, 2), ParteDe(0, 12, 0, 1, 2), ParteDe(1, 20, 2, 0, 1)};
}

TEST_P(MismasSesionesTest, ComparaLasSesiones)
{
    std::vector<RegSesion> otras = DosSesiones();
    GetParam().cambiar(otras);
    EXPECT_EQ(MismasSesiones(DosSesiones(), otras), GetParam().mismas);
}

// Renumbering the parts, a different chain number or an extra emptied part leave the sessions the
// same. Another cell, another teacher, a fixed state, a broken ring or a missing session make them
// differ.
INSTANTIATE_TEST_SUITE_P(
    Partes, MismasSesionesTest,
    ::testing::Values(
        CasoMismas{"Iguales", [](std::vector<RegSesion>&) {}, true},
        CasoMismas{
            "OtraNumeracion",
            [](std::vector<RegSesion>& p) {
                // The same three parts in reverse order, with links renumbered so that 1 and 2
                // form the ring and 0 stands alone.
                p = {ParteDe(1, 20, 0, 0, 1), ParteDe(0, 12, 2, 1, 2), ParteDe(0, 10, 1, 0, 2)};
            },
            true},
        CasoMismas{"OtraCadena", [](std::vector<RegSesion>& p) { p[2].NumCadena = 7; }, true},
        CasoMismas{"PartesVaciadasDeMas",
                   [](std::vector<RegSesion>& p) { p.push_back(ParteVacia(3)); }, true},
        CasoMismas{"OtraCelda", [](std::vector<RegSesion>& p) { p[1].Posicion = 14; }, false},
        CasoMismas{"OtroProfesor", [](std::vector<RegSesion>& p) { p[2].Prof = 5; }, false},
        CasoMismas{"FijadaAhora", [](std::vector<RegSesion>& p) { p[2].Estado = EstadoFija; },
                   false},
        CasoMismas{"AnilloPartido",
                   [](std::vector<RegSesion>& p) {
                       p[0].Siguiente = 0;
                       p[1].Siguiente = 1;
                   },
                   false},
        CasoMismas{"UnaSesionMenos", [](std::vector<RegSesion>& p) { p.pop_back(); }, false}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
