#include "engine/CondicionesBusqueda.h"

#include "BusquedaPrueba.h"

#include "core/Disponibilidad.h"
#include "core/Medidas.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// ---- Preferences and prohibitions ----

struct CasoPref
{
    const char* nombre;
    int quien; // 0 group, 1 teacher, 2 room, 3 the line's own conditions
    char clase;
    int prohib;
    int nivel;
    int esperado;
};

class PreferenciasTest : public BusquedaPrueba, public ::testing::WithParamInterface<CasoPref>
{
};

TEST_P(PreferenciasTest, CeldaDelPrimerLunes)
{
    const CasoPref& caso = GetParam();
    const int l = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1"});
    if (caso.quien == 3) {
        const char codigo[5] = {'A', caso.clase, '0', '2', 0};
        CopiarTexto(VecAsig[l].Condiciones, codigo);
    }
    Preparar();
    if (caso.quien < 3) {
        RegEntidad* vec = caso.quien == 0 ? VecGrup : (caso.quien == 1 ? VecProf : VecAula);
        Preferencia(vec, 0, 1, caso.clase);
    }
    NivProhib = caso.prohib;
    EXPECT_EQ(CumplePreferencias(VecSesion[ParteDeLinea(l)], 0, caso.nivel), caso.esperado);
    // The next cells of the day are free at any level.
    EXPECT_EQ(CumplePreferencias(VecSesion[ParteDeLinea(l)], 2, caso.nivel), 1);
}

INSTANTIATE_TEST_SUITE_P(Clases, PreferenciasTest,
                         ::testing::Values(CasoPref{"Libre", 1, '.', 1, 1, 1},
                                           CasoPref{"ZNuncaNivel0", 1, 'z', 1, 0, 0},
                                           CasoPref{"ZNuncaSinProhibiciones", 1, 'z', 0, 0, 0},
                                           CasoPref{"XProhibidaNivel0", 1, 'x', 1, 0, 0},
                                           CasoPref{"XPermitidaSinProhibiciones", 1, 'x', 0, 1, 1},
                                           CasoPref{"PPermitidaNivel0", 1, 'p', 1, 0, 1},
                                           CasoPref{"PRechazadaNivel1", 1, 'p', 1, 1, 0},
                                           CasoPref{"PDelGrupoNivel1", 0, 'p', 1, 1, 0},
                                           CasoPref{"OAulaMarca2", 2, 'o', 1, 1, 2},
                                           CasoPref{"PPropiaDeLaLineaNivel1", 3, 'p', 1, 1, 1},
                                           CasoPref{"XPropiaDeLaLineaNivel1", 3, 'x', 1, 1, 0}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The conditions of the part's teacher that the interval test reads (a
// count of days, an interval pair) refuse a position that breaks them, also
// once they are set after other conditions were read; conditions it does
// not read (ranges of a kind) leave the answer to the preferences.
TEST_F(BusquedaPrueba, CondicionesDeIntervaloDelProfesor)
{
    struct Caso
    {
        const char* codigo;
        int posicion;
        int esperado;
        bool intervalo; // what the interval test finds wrong
    };
    const Caso casos[] = {
        {"5x02", 0, 0, true}, // every day must keep cells 0-1 free
        {"5x02", 4, 1, false},
        {"5p02", 0, 1, false},     // a count below the level's kind is passed over
        {"@.02", 0, 1, false},     // a range of '.' only
        {"AI02Ai46", 4, 1, false}, // an interval pair, the other end free
        {"AI68Ai46", 4, 0, true},  // both ends taken (cells 6-7 by another session)
        {"Ax24", 2, 0, false},     // a range: refused by the preferences alone
        {"Ax24", 4, 1, false},
    };
    const int l = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1"});
    const int otra = Anadir({.asig = "FIS", .grup = "1A", .prof = "P1", .aula = "A1"});
    Preparar();
    Poner(ParteDeLinea(otra), 6);
    NivProhib = 1;
    for (const Caso& caso : casos) {
        char codigo[LongCondiciones] = {};
        std::memcpy(codigo, caso.codigo, std::strlen(caso.codigo));
        std::memcpy(VecProf[0].Condiciones, codigo, LongCondiciones);
        InvalidarCachesBusqueda();
        EXPECT_EQ(CumplePreferencias(VecSesion[ParteDeLinea(l)], caso.posicion, 0), caso.esperado)
            << caso.codigo << " " << caso.posicion;
        EXPECT_EQ(CumpleCondIntervalo(VecProf[0].Celdas, VecProf[0].Condiciones, caso.posicion,
                                      'x')
                      > 0,
                  caso.intervalo)
            << caso.codigo;
    }
}

// A line's conditions kept for the search are its conditions written over
// a string of '.', whether they raise a cell or not ('.', 'o' and 'a'
// entries raise none; a later '.' entry over an earlier 'x' one), for
// several lines at once and after the conditions change.
TEST_F(BusquedaPrueba, CondicionesDeLineaSobrePuntos)
{
    auto entrada = [](char dia, char clase, char desde, char hasta) {
        return std::string{dia, clase, desde, hasta};
    };
    const std::vector<std::vector<std::string>> codigos = {
        {},
        {entrada('@', '.', '0', '4')},
        {entrada('A', 'o', '0', '2'), entrada('B', 'a', '1', '3')},
        {entrada('A', 'x', '0', '4'), entrada('A', '.', '1', '2')},
        {entrada('C', 'p', '2', '6'), entrada('@', 'o', '0', '1')},
        {entrada('B', 'z', '0', '1')}};
    std::vector<int> lineas;
    for (std::size_t k = 0; k < codigos.size(); ++k)
        lineas.push_back(Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1"}));
    Preparar();
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (std::size_t k = 0; k < codigos.size(); ++k) {
            char codigo[LongCondiciones] = {};
            const auto& entradas = codigos[(k + vuelta) % codigos.size()];
            for (std::size_t e = 0; e < entradas.size(); ++e)
                std::memcpy(codigo + 4 * e, entradas[e].data(), 4);
            std::memcpy(VecAsig[lineas[k]].Condiciones, codigo, LongCondiciones);
        }
        InvalidarCachesBusqueda();
        for (int l : lineas) {
            char esperada[MaxCeldas + 1];
            std::memset(esperada, '.', MaxCeldas);
            esperada[MaxCeldas] = 0;
            AplicarCondicionesPref(esperada, VecAsig[l].Condiciones, 0);
            const char* guardada = CondicionesLinea(l);
            ASSERT_NE(guardada, nullptr);
            EXPECT_EQ(std::string(guardada, MaxCeldas + 1), std::string(esperada, MaxCeldas + 1))
                << vuelta << " " << l;
        }
    }
}

// ---- Contiguity ----

class ContiguidadTest : public BusquedaPrueba
{
protected:
    void SetUp() override
    {
        BusquedaPrueba::SetUp();
        otra = Anadir({.asig = "LEN", .grup = "1B", .prof = "P1", .aula = "A2"});
        linea = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1"});
        Preparar();
        Poner(ParteDeLinea(otra), 0); // P1 teaches Monday's first hour
        NivContig = 2;
    }
    const RegSesion& Parte() { return VecSesion[ParteDeLinea(linea)]; }
    int otra = 0, linea = 0;
};

TEST_F(ContiguidadTest, Nivel0SiempreCumple)
{
    EXPECT_EQ(CumpleContiguidad(busqueda.Numeracion, Parte(), 8, 0), 1);
}

TEST_F(ContiguidadTest, EstrictoRechazaUnHueco)
{
    EXPECT_EQ(CumpleContiguidad(busqueda.Numeracion, Parte(), 2, 100), 1);
    EXPECT_EQ(CumpleContiguidad(busqueda.Numeracion, Parte(), 4, 100), 0);
}

TEST_F(ContiguidadTest, SolaEnSuBandaElDiaQueEnsenaFalla)
{
    Cortes[0] = 3; // the afternoon band starts at cell 6
    EXPECT_EQ(CumpleContiguidad(busqueda.Numeracion, Parte(), 6, 1), 0);
    EXPECT_EQ(CumpleContiguidad(busqueda.Numeracion, Parte(), 6, 0), 1);
    // Another day the teacher has nothing: nothing to join.
    EXPECT_EQ(CumpleContiguidad(busqueda.Numeracion, Parte(), 12 + 6, 1), 1);
}

// ---- Weighting ----

struct CasoPond
{
    const char* nombre;
    char pondAlta;
    int peso;
    int h;
    int esperado;
};

class PonderacionTest : public BusquedaPrueba, public ::testing::WithParamInterface<CasoPond>
{
};

TEST_P(PonderacionTest, LimiteCuatro)
{
    const CasoPond& caso = GetParam();
    NumHoras = 10; // 20 cells a day: with an allowance of 1, lim = 4
    const int l = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1"});
    VecNomAsg[0].POND = static_cast<std::uint8_t>(caso.peso);
    Preparar();
    busqueda.Numeracion.CargasPonderadas[0] = 1;
    PondAlta = caso.pondAlta;
    const RegSesion& parte = VecSesion[ParteDeLinea(l)];
    EXPECT_EQ(CumplePonderacion(busqueda.Numeracion, parte, caso.h, 1), caso.esperado);
    EXPECT_EQ(CumplePonderacion(busqueda.Numeracion, parte, caso.h, 0), 1);
}

INSTANTIATE_TEST_SUITE_P(PondAlta, PonderacionTest,
                         ::testing::Values(CasoPond{"PesadaAlPrincipio", 'P', 5, 4, 1},
                                           CasoPond{"PesadaTardeFalla", 'P', 5, 6, 0},
                                           CasoPond{"LigeraTempranoFalla", 'P', 1, 2, 0},
                                           CasoPond{"LigeraDesdeLim", 'P', 1, 4, 1},
                                           CasoPond{"MediaEnCualquierHora", 'P', 3, 18, 1},
                                           CasoPond{"FinalPesadaTempranoFalla", 'F', 5, 2, 0},
                                           CasoPond{"FinalPesadaTarde", 'F', 5, 16, 1},
                                           CasoPond{"SinPreferencia", '?', 5, 18, 1}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(BusquedaPrueba, PonderacionSinHuecoEnElDiaFalla)
{
    const int l = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1"});
    VecNomAsg[0].POND = 5;
    Preparar();
    busqueda.Numeracion.CargasPonderadas[0] = 1;
    // 12 cells with an allowance of 1 hold at most weight 12 a day.
    for (int x = 0; x < 10; ++x)
        Preferencia(VecGrup, 0, x, 'x');
    EXPECT_EQ(CumplePonderacion(busqueda.Numeracion, VecSesion[ParteDeLinea(l)], 10, 1), 0);
}

// ---- Minimum of sessions per teacher and day ----

TEST_F(BusquedaPrueba, MinimoDeSesionesOtraSesionElDiaQueLaNecesita)
{
    const int a = Anadir({.asig = "LEN", .grup = "1B", .prof = "P1", .aula = "A2"});
    const int b = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1"});
    VecProf[0].MINHDIA = 2;
    Preparar();
    Poner(ParteDeLinea(a), 0);
    ReiniciarCachesMinSes();
    EXPECT_EQ(CumpleMinSesionesProf(-1, &VecSesion[ParteDeLinea(b)], 2, 1), 1);
    EXPECT_EQ(CumpleMinSesionesProf(-1, &VecSesion[ParteDeLinea(b)], 2, 0), 1);
}

TEST_F(BusquedaPrueba, MinimoDeSesionesRechazaPasarDelMaximo)
{
    const int a = Anadir({.asig = "LEN", .grup = "1B", .prof = "P1", .aula = "A2"});
    const int b = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1"});
    VecProf[0].MAXHDIA = 1;
    Preparar();
    Poner(ParteDeLinea(a), 0);
    ReiniciarCachesMinSes();
    EXPECT_EQ(CumpleMinSesionesProf(-1, &VecSesion[ParteDeLinea(b)], 2, 1), 0);
    EXPECT_EQ(CumpleMinSesionesProf(-1, &VecSesion[ParteDeLinea(b)], 12, 1), 1);
}

} // namespace
