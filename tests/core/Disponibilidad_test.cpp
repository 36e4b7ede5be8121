/*
 * Tests the availability functions against each other and against expected cells. They cover
 * CombinarPreferencias merging cell codes, ExpandirCondiciones writing conditions codes into
 * cells, AplicarCondicionesPref, ContarHorasPermitidas, DisponibilidadAsig gathering a line's
 * sources over its connection, and the summary tables of ResumenPreferencias and
 * SumarPreferencias. The HorarioPrueba fixtures set the globals NumDias, NumHoras, VecAsig,
 * VecGrup, VecProf and VecAula. Each cell string carries trailing guard bytes, so a write past the
 * 280 cells fails the test. AplicarPasoAPaso and DisponibilidadPasoAPaso rebuild results from the
 * primitives, one step at a time, as references for the combined paths.
 */
#include "core/Disponibilidad.h"

#include "HorarioPrueba.h"
#include "core/Cadena.h"
#include "core/Interlocutor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A string of 280 cells of c, with a guard byte after it.
struct Cadena280
{
    // MaxCeldas cells followed by 8 '#' bytes. A write past the last cell changes a '#', and
    // GuardaIntacta then fails.
    char celdas[MaxCeldas + 8];
    explicit Cadena280(char c = '.')
    {
        // The cells are not null-terminated, so every comparison gives an explicit length.
        std::memset(celdas, c, MaxCeldas);
        std::memset(celdas + MaxCeldas, '#', 8);
    }
    bool GuardaIntacta() const
    {
        for (int k = 0; k < 8; ++k)
            if (celdas[MaxCeldas + k] != '#')
                return false;
        return true;
    }
};

// A conditions code of up to ten entries given as four-character texts.
struct Codigo
{
    // Zero-filled, so the entries after the given ones stay zero. Entry k goes at byte 4k, and
    // each text must have at least four characters.
    char bytes[LongCondiciones + 1] = {};
    Codigo(std::initializer_list<std::string> entradas)
    {
        int k = 0;
        for (const std::string& e : entradas)
            std::memcpy(bytes + 4 * k++, e.data(), 4);
    }
};

// An entry [day][kind][from][to] with the boundaries as numbers.
std::string Entrada(char dia, char clase, int desde, int hasta)
{
    // Each boundary is stored as '0' + n, so 10 is ':', 12 is '<' and 60 is 'l'.
    return {dia, clase, static_cast<char>('0' + desde), static_cast<char>('0' + hasta)};
}

// One code fills the whole destination and another the whole source, and esperado is the merged
// cell.
struct CasoCombinar
{
    const char* nombre;
    char destino;
    char origen;
    int modo;
    char esperado;
};

class CombinarTest : public HorarioPrueba, public ::testing::WithParamInterface<CasoCombinar>
{};

TEST_P(CombinarTest, UnaCelda)
{
    const CasoCombinar& caso = GetParam();
    Cadena280 dst(caso.destino), src(caso.origen);

    // Because every cell holds the same code, checking the first and last cells of the week covers
    // it. Cell CeldasSemana() shows that the merge stops at the week.
    CombinarPreferencias(dst.celdas, src.celdas, caso.modo);

    EXPECT_EQ(dst.celdas[0], caso.esperado);
    EXPECT_EQ(dst.celdas[CeldasSemana() - 1], caso.esperado);
    EXPECT_EQ(dst.celdas[CeldasSemana()], caso.destino); // past the week: untouched
}

// In mode 0, '.', 'p', 'x' and 'z' replace a lower code, while 'o' does not replace '.'. In mode
// 1, 'o' replaces 'p', and 'a' and 'd' replace each other, while 'p' and 'x' are kept. 'z' in mode
// 1 and an unknown mode change nothing.
INSTANTIATE_TEST_SUITE_P(
    Codigos, CombinarTest,
    ::testing::Values(CasoCombinar{"Modo0PSobreO", 'o', 'p', 0, 'p'},
                      CasoCombinar{"Modo0PuntoSobreX", 'x', '.', 0, 'x'},
                      CasoCombinar{"Modo0OSobrePunto", '.', 'o', 0, '.'},
                      CasoCombinar{"Modo0ZSobreX", 'x', 'z', 0, 'z'},
                      CasoCombinar{"Modo0XSobreZ", 'z', 'x', 0, 'z'},
                      CasoCombinar{"Modo1OSobreP", 'p', 'o', 1, 'o'},
                      CasoCombinar{"Modo1ASobreP", 'p', 'a', 1, 'p'},
                      CasoCombinar{"Modo1ASobreD", 'd', 'a', 1, 'a'},
                      CasoCombinar{"Modo1DSobreA", 'a', 'd', 1, 'd'},
                      CasoCombinar{"Modo1OSobreX", 'x', 'o', 1, 'x'},
                      CasoCombinar{"Modo1ZNoCambia", '.', 'z', 1, '.'},
                      CasoCombinar{"ModoDesconocido", '.', 'z', 7, '.'}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A mode-0 merge over weeks of every length takes each cell as the one-cell
// rule says, whether the week is shorter than a block of cells, a whole
// number of them or not, and writes nothing past the week.
TEST_F(CombinarTest, Modo0CeldaACeldaEnCadaSemana)
{
    // 0, ' ' and '~' test bytes below '.' and above 'z'.
    const char codigos[] = {'.', 'p', 'x', 'z', 'o', 'a', 'd', 0, ' ', '~'};
    // Weeks from a single cell, through lengths under and over 8 cells, up to the 7 by 20 week.
    const int semanas[][2] = {{1, 1}, {1, 3}, {1, 8}, {2, 8}, {3, 5}, {5, 6}, {5, 7}, {7, 20}};
    for (const auto& [dias, horas] : semanas) {
        NumDias = dias;
        NumHoras = horas;
        const int semana = CeldasSemana();
        Cadena280 dst, src;
        for (int c = 0; c < MaxCeldas; ++c) {
            // Different strides pair each destination code with several source codes.
            dst.celdas[c] = codigos[(c * 3) % 10];
            src.celdas[c] = codigos[(c * 7 + c / 10) % 10];
        }
        const Cadena280 antes = dst;

        CombinarPreferencias(dst.celdas, src.celdas, 0);

        for (int c = 0; c < MaxCeldas; ++c) {
            const auto s = static_cast<unsigned char>(src.celdas[c]);
            const auto d = static_cast<unsigned char>(antes.celdas[c]);
            // Expected rule: a cell inside the week takes the source code only if that code is one
            // of '.', 'p', 'x' or 'z' and its byte is greater. Otherwise it keeps the old code.
            // With d '.' and s 'x' the cell becomes 'x'; with d '~' and s 'z' it stays '~'.
            const bool sube = c < semana && std::string_view(".pxz").find(static_cast<char>(s))
                                                  != std::string_view::npos
                              && s > d;
            EXPECT_EQ(dst.celdas[c], static_cast<char>(sube ? s : d)) << semana << " " << c;
        }
        EXPECT_TRUE(dst.GuardaIntacta());
    }
}

// dia0 and diaUltimo each span one day of CeldasDia() cells.
struct CasoExpandir
{
    const char* nombre;
    int dias;
    int horas;
    std::vector<std::string> codigo;
    int modo;
    std::string dia0; // the first day's cells after the expansion
    std::string diaUltimo;
};

class ExpandirTest : public HorarioPrueba, public ::testing::WithParamInterface<CasoExpandir>
{};

TEST_P(ExpandirTest, EscribeLosRangos)
{
    const CasoExpandir& caso = GetParam();
    NumDias = caso.dias;
    NumHoras = caso.horas;
    // Starts from an all-zero code and copies the case's entries to bytes 4k.
    Codigo codigo({});
    for (std::size_t k = 0; k < caso.codigo.size(); ++k)
        std::memcpy(codigo.bytes + 4 * k, caso.codigo[k].data(), 4);
    Cadena280 dst;

    ExpandirCondiciones(dst.celdas, codigo.bytes, caso.modo);

    // Only the first and last days are compared; the guard covers anything past the week.
    const int dia = CeldasDia();
    EXPECT_EQ(std::string(dst.celdas, dia), caso.dia0);
    EXPECT_EQ(std::string(dst.celdas + (NumDias - 1) * dia, dia), caso.diaUltimo);
    EXPECT_TRUE(dst.GuardaIntacta());
}

// With 6 hours a day has 12 cells, and boundaries count cells from the day's start. '@' means
// every day, and 'A' onward name days 0 onward: 'E' is the fifth day, 'F' falls past 5 days and
// writes nothing, and 'G' is the seventh. A bound past the day is cut, so 11 to 60 writes only
// cell 11. '\x01' gives 1 − 48, and the cells from day start to 2 take 'x'. 'o' is written only in
// mode 1.
INSTANTIATE_TEST_SUITE_P(
    Codigos, ExpandirTest,
    ::testing::Values(
        CasoExpandir{"TodosLosDias", 5, 6, {Entrada('@', 'x', 0, 4)}, 0,
                     "xxxx........", "xxxx........"},
        CasoExpandir{"ModoCeroNoEscribeO", 5, 6, {Entrada('@', 'o', 0, 4)}, 0,
                     "............", "............"},
        CasoExpandir{"ModoUnoEscribeO", 5, 6, {Entrada('@', 'o', 0, 4)}, 1,
                     "oooo........", "oooo........"},
        CasoExpandir{"DiaNombrado", 5, 6, {Entrada('E', 'p', 10, 12)}, 0,
                     "............", "..........pp"},
        CasoExpandir{"DiaTrasLaSemana", 5, 6, {Entrada('F', 'x', 0, 12)}, 0,
                     "............", "............"},
        CasoExpandir{"DiaG7Dias", 7, 20, {Entrada('G', 'z', 38, 60)}, 0,
                     std::string(40, '.'), std::string(38, '.') + "zz"},
        CasoExpandir{"HastaPasadoElDia", 5, 6, {Entrada('@', 'z', 11, 60)}, 0,
                     "...........z", "...........z"},
        CasoExpandir{"DesdeNegativo", 5, 6, {std::string{'A', 'x', '\x01', '2'}}, 0,
                     "xx..........", "............"},
        CasoExpandir{"DiaByteAlto", 5, 6, {std::string{'\xC1', 'x', '0', '9'}}, 0,
                     "............", "............"},
        CasoExpandir{"ClaseDesconocida", 5, 6, {Entrada('@', 'Q', 0, 4)}, 0,
                     "............", "............"},
        CasoExpandir{"CuentaBandaEIntervalo", 5, 6,
                     {Entrada('2', 'x', 0, 4), "@B2@", Entrada('@', 'I', 0, 2),
                      Entrada('@', 'i', 4, 6)},
                     0, "............", "............"},
        CasoExpandir{"SemanaLlena", 7, 20, {Entrada('@', 'x', 0, 40)}, 0,
                     std::string(40, 'x'), std::string(40, 'x')}),
    [](const auto& info) { return std::string(info.param.nombre); });

using DisponibilidadTest = HorarioPrueba;

TEST_F(DisponibilidadTest, ParametrosFueraDeRangoNoEscribenTrasLa280)
{
    // 9 days of 30 hours exceed the 280 cells, and the entry reaches 70. Each function must stay
    // within the string, and the count is expected to be 0.
    NumDias = 9;
    NumHoras = 30;
    Cadena280 dst, src('z');
    Codigo codigo({Entrada('@', 'x', 0, 70)});

    ExpandirCondiciones(dst.celdas, codigo.bytes, 0);
    CombinarPreferencias(dst.celdas, src.celdas, 0);
    AplicarCondicionesPref(dst.celdas, codigo.bytes, 1);

    EXPECT_TRUE(dst.GuardaIntacta());
    EXPECT_EQ(ContarHorasPermitidas(dst.celdas, codigo.bytes), 0);
}

TEST_F(DisponibilidadTest, ContarHorasPermitidasConCuenta)
{
    NumHoras = 10;
    Cadena280 pref;
    // With 10 hours a day has 20 cells, so day 1 starts at cell 20.
    pref.celdas[20 + 13] = 'x'; // day 1, inside the range
    pref.celdas[3] = 'z';       // outside the range
    pref.celdas[4] = 'p';       // undesired still allows
    Codigo codigo({Entrada('2', 'x', 12, 16)});

    // The 100 cells of the week lose the 'x' and the 'z', while 'p' still counts as allowed. With
    // the code applied, 8 more are lost and the 'x' at cell 33 is added back, since the entry's
    // range already covers it.
    EXPECT_EQ(ContarHorasPermitidas(pref.celdas, nullptr), 100 - 2);
    EXPECT_EQ(ContarHorasPermitidas(pref.celdas, codigo.bytes), 100 - 2 - 8 + 1);
}

TEST_F(DisponibilidadTest, ContarHorasPermitidasAplicaElCodigo)
{
    Cadena280 pref;
    Codigo codigo({Entrada('@', 'x', 0, 2), Entrada('A', 'o', 4, 6)});

    // The expected count puts the cost of the 'x' entry on cells 0 and 1 of every day at 10, and
    // the 'o' entry costs nothing.
    EXPECT_EQ(ContarHorasPermitidas(pref.celdas, codigo.bytes), 60 - 10);
}

// Two connected lines and one alone; their teachers, groups and rooms each
// prohibit one cell.
class DisponibilidadAsigTest : public HorarioPrueba
{
protected:
    void SetUp() override
    {
        HorarioPrueba::SetUp();
        for (int k = 0; k < 3; ++k) {
            Grupo(k, k == 0 ? "1A" : k == 1 ? "1B" : "2A");
            Profesor(k, k == 0 ? "ANA" : k == 1 ? "LUIS" : "EVA");
            Aula(k, k == 0 ? "A1" : k == 1 ? "A2" : "LAB");
            VecGrup[k].Preferencias[k] = 'x';
            VecProf[k].Preferencias[10 + k] = 'z';
            VecAula[k].Preferencias[20 + k] = 'p';
        }
        Linea(0, 0, 0, 0, 5);
        Linea(1, 1, 1, Ninguno, 5);
        Linea(2, 2, 2, 2, Ninguno);
        std::memcpy(VecAsig[1].Condiciones, Entrada('B', 'x', 0, 2).data(), 4);
        NumAsig = 3;
    }

    // Fills line k and copies the abbreviations of its group, teacher and room into the line's
    // texts. The room text stays empty when there is no room.
    static void Linea(int k, int g, int t, int a, int conexion)
    {
        RegAsig& l = VecAsig[k];
        l.Id = k;
        l.IdxGrup = g;
        l.IdxProf = t;
        l.IdxAula = a;
        l.NCON = static_cast<std::int16_t>(conexion);
        CopiarTexto(l.ASIG, "MAT");
        CopiarTexto(l.GRUP, TextoDe(VecGrup[g].ABREV));
        CopiarTexto(l.PROF, TextoDe(VecProf[t].ABREV));
        if (a != Ninguno)
            CopiarTexto(l.AULA, TextoDe(VecAula[a].ABREV));
    }
};

TEST_F(DisponibilidadAsigTest, ReuneLaConexion)
{
    Cadena280 dst;

    DisponibilidadAsig(0, dst.celdas, 0);

    EXPECT_EQ(std::string(dst.celdas, 24), "xx........zzxx......p...");
    EXPECT_EQ(dst.celdas[2], '.');
}

TEST_F(DisponibilidadAsigTest, LineaSinConexionYFueraDeRango)
{
    Cadena280 dst;
    DisponibilidadAsig(2, dst.celdas, 0);
    EXPECT_EQ(std::string(dst.celdas, 24), "..x.........z.........p.");

    Cadena280 intacta;
    // -1, 3 (equal to NumAsig) and a line past the capacity all leave the string as it was.
    DisponibilidadAsig(-1, intacta.celdas, 0);
    DisponibilidadAsig(3, intacta.celdas, 0);
    DisponibilidadAsig(CapAsig + 10, intacta.celdas, 0);
    EXPECT_EQ(std::string(intacta.celdas, MaxCeldas), std::string(MaxCeldas, '.'));
}

TEST_F(DisponibilidadAsigTest, IndicesFueraDeLaCapacidadSeIgnoran)
{
    // A teacher index past CapProf and a negative room index are skipped, so only the group's 'x'
    // at 2 is left.
    VecAsig[2].IdxProf = CapProf + 3;
    VecAsig[2].IdxAula = -7;
    Cadena280 dst;

    DisponibilidadAsig(2, dst.celdas, 0);

    EXPECT_EQ(std::string(dst.celdas, 24), "..x.....................");
}

// A merge of codigo written over a string of "." into dst, step by step.
void AplicarPasoAPaso(char* dst, const char* codigo, int modo)
{
    // A fresh string of '.' for each code means the expansion writes only the entry cells, and
    // then the merge uses the same mode.
    Cadena280 trabajo;
    ExpandirCondiciones(trabajo.celdas, codigo, modo);
    CombinarPreferencias(dst, trabajo.celdas, modo);
}

// Line linea's availability merged source after source, each line of its
// connection in order: teacher, group, room (preferences, then
// conditions), then the line's own conditions.
void DisponibilidadPasoAPaso(int linea, char* dst, int modo)
{
    if (linea < 0 || linea >= NumAsig || VecAsig[linea].Id == Ninguno)
        return;
    for (int k = 0; k < NumAsig; ++k) {
        const RegAsig& m = VecAsig[k];
        // With no connection only the line itself belongs. Otherwise each line with a set Id and
        // the same NCON belongs, in index order.
        const bool miembro = VecAsig[linea].NCON == Ninguno
                                 ? k == linea
                                 : m.Id != Ninguno && m.NCON == VecAsig[linea].NCON;
        if (!miembro)
            continue;
        struct Fuente
        {
            RegEntidad* vec;
            int capacidad, i;
        };
        const Fuente entidades[] = {
            {VecProf, CapProf, m.IdxProf}, {VecGrup, CapGrup, m.IdxGrup}, {VecAula, CapAula, m.IdxAula}};
        // Indices outside the capacity are skipped, as in IndicesFueraDeLaCapacidadSeIgnoran.
        for (auto [vec, capacidad, i] : entidades)
            if (i >= 0 && i < capacidad) {
                CombinarPreferencias(dst, vec[i].Preferencias, modo);
                AplicarPasoAPaso(dst, vec[i].Condiciones, modo);
            }
        AplicarPasoAPaso(dst, m.Condiciones, modo);
    }
}

// The availability of a line answers what merging its sources one after
// another answers, in both modes, with and without the connection index:
// codes that do not raise ('o', 'a', 'd', unset cells), a later entry
// written over an earlier one, a string that starts below '.', and a line
// out of range.
TEST_F(DisponibilidadAsigTest, ComoLasFuentesUnaTrasOtra)
{
    // 'o', 'a', 'd' and 0 are codes that do not raise a cell in mode 0, so the reference and the
    // real path must agree on them.
    VecGrup[0].Preferencias[30] = 'o';
    VecGrup[0].Preferencias[31] = 'a';
    VecGrup[0].Preferencias[32] = 'd';
    VecGrup[0].Preferencias[33] = 0;
    VecProf[1].Preferencias[31] = 'p';
    // The '.' entry comes after the 'x' entry and covers part of its range.
    std::memcpy(VecProf[1].Condiciones, Codigo{Entrada('@', 'x', 2, 6), Entrada('@', '.', 3, 5)}.bytes,
                LongCondiciones);
    std::memcpy(VecAula[0].Condiciones, Codigo{Entrada('A', 'a', 0, 4), Entrada('C', 'o', 1, 3)}.bytes,
                LongCondiciones);
    std::memcpy(VecAsig[0].Condiciones, Codigo{Entrada('@', 'p', 6, 8), Entrada('B', 'd', 0, 3)}.bytes,
                LongCondiciones);
    std::memcpy(VecGrup[2].Condiciones, Codigo{Entrada('B', 'o', 2, 4)}.bytes, LongCondiciones);

    Cadena280 mezclada;
    const char codigos[] = {'.', 'p', 'x', 'z', 'o', 'a', 'd', 0, ' ', '-'};
    for (int c = 0; c < MaxCeldas; ++c)
        mezclada.celdas[c] = codigos[(c * 7) % 10];
    // Starting strings of all '.', all ' ' (below '.') and a mix, so that results depend on what
    // dst held before.
    const Cadena280 inicios[] = {Cadena280('.'), Cadena280(' '), mezclada};
    const IndiceConexiones indice;
    for (int linea : {0, 1, 2, 3})
        for (int modo : {0, 1})
            for (const Cadena280& inicio : inicios) {
                Cadena280 esperada = inicio, solo = inicio, conIndice = inicio;
                DisponibilidadPasoAPaso(linea, esperada.celdas, modo);
                DisponibilidadAsig(linea, solo.celdas, modo);
                DisponibilidadAsig(linea, conIndice.celdas, modo, &indice);
                // The comparison takes in the 8 guard bytes, so any write past the cells also
                // shows as a difference.
                const std::string e(esperada.celdas, MaxCeldas + 8);
                EXPECT_EQ(std::string(solo.celdas, MaxCeldas + 8), e) << linea << " " << modo;
                EXPECT_EQ(std::string(conIndice.celdas, MaxCeldas + 8), e) << linea << " " << modo;
            }

    // The conditions alone, merged in both modes.
    const Codigo codigosCondiciones[] = {
        {}, {Entrada('@', '.', 0, 4)}, {Entrada('A', 'x', 0, 4), Entrada('A', '.', 1, 2)},
        {Entrada('B', 'a', 0, 4), Entrada('B', 'p', 1, 3)}, {Entrada('C', 'o', 2, 9)}};
    for (const Codigo& codigo : codigosCondiciones)
        for (int modo : {0, 1})
            for (const Cadena280& inicio : inicios) {
                Cadena280 esperada = inicio, rapida = inicio;
                AplicarPasoAPaso(esperada.celdas, codigo.bytes, modo);
                AplicarCondicionesPref(rapida.celdas, codigo.bytes, modo);
                EXPECT_EQ(std::string(rapida.celdas, MaxCeldas + 8),
                          std::string(esperada.celdas, MaxCeldas + 8))
                    << modo;
            }
}

// Records what the summary tells the user.
class InterlocutorAnotador : public InterlocutorMudo
{
public:
    // Each status text is kept in order, and each busy switch in ocupados.
    void Estado(std::string_view texto) override { estados.emplace_back(texto); }
    void Ocupado(bool ocupado) override { ocupados.push_back(ocupado); }
    std::vector<std::string> estados;
    std::vector<bool> ocupados;
};

TEST_F(DisponibilidadAsigTest, ResumenDeLineasCuentaCadaConexionUnaVez)
{
    // Each hour has four counters: first half allowed, first half prohibited, second half allowed,
    // second half prohibited.
    int tabla[LongResumenPreferencias];
    InterlocutorAnotador usuario;

    ResumenPreferencias("*", "*", "*", "*", 0, tabla, usuario);

    // Two availabilities: the connection's and line 2's.
    EXPECT_EQ(tabla[0], 1);     // hour 0, first half: free only for line 2
    EXPECT_EQ(tabla[1], 1);     // prohibited for the connection (group 1A)
    EXPECT_EQ(tabla[2], 1);     // second half: group 1B prohibits it
    EXPECT_EQ(tabla[3], 1);
    EXPECT_EQ(tabla[4 * 6], 0); // day 1 (line 1's condition): 2 lines prohibited
    EXPECT_EQ(tabla[4 * 6 + 1], 2);
    // On the last hour both availabilities are free in the first half.
    EXPECT_EQ(tabla[4 * 29], 2);
    ASSERT_EQ(usuario.estados.size(), 2u);
    EXPECT_EQ(usuario.estados[0], " - Trabajando . . .");
    EXPECT_EQ(usuario.estados[1], " ");
    EXPECT_EQ(usuario.ocupados, (std::vector<bool>{true, false}));
}

TEST_F(DisponibilidadAsigTest, ResumenConConexionFueraDeLaTabla)
{
    VecAsig[0].NCON = VecAsig[1].NCON = 1500;
    int tabla[LongResumenPreferencias];
    InterlocutorMudo usuario;

    ResumenPreferencias("*", "*", "*", "*", 0, tabla, usuario);

    EXPECT_EQ(tabla[0] + tabla[1], 2); // still one connection and one line
    EXPECT_EQ(tabla[4 * 6 + 1], 2);
}

TEST_F(DisponibilidadAsigTest, ResumenConPatrones)
{
    int tabla[LongResumenPreferencias];
    InterlocutorMudo usuario;

    ResumenPreferencias("*", "2*", "*", "*", 0, tabla, usuario);
    EXPECT_EQ(tabla[4] + tabla[5], 1); // only line 2 is counted
    EXPECT_EQ(tabla[5], 1);            // cell 2: group 2A

    ResumenPreferencias("*", "*", "*", "*", TipoProf, tabla, usuario);
    EXPECT_EQ(tabla[4 * 5 + 2] + tabla[4 * 5 + 3], 3); // hour 5, second half
    EXPECT_EQ(tabla[4 * 5 + 3], 1);                    // teacher LUIS's "z" at cell 11

    ResumenPreferencias("*", "*", "*", "LAB", TipoAula, tabla, usuario);
    // LAB's 'p' at cell 22 falls in hour 11, first half, and counts as allowed.
    EXPECT_EQ(tabla[4 * 11], 1);                       // "p" allows
    EXPECT_EQ(tabla[4 * 11 + 1], 0);

    // Type 9 is expected to leave the first counter at zero.
    ResumenPreferencias("*", "*", "*", "*", 9, tabla, usuario);
    EXPECT_EQ(tabla[0], 0);
}

// A series of summaries, which takes only the lines naming the one name
// asked for, counts what each summary alone counts: a line whose text names
// the group though its group is another, a name no line holds, a pattern.
TEST_F(DisponibilidadAsigTest, ResumenesEnSerieComoSolos)
{
    CopiarTexto(VecAsig[2].GRUP, "1A");
    struct Caso
    {
        const char *grupo, *profesor, *aula;
    };
    const Caso casos[] = {{"1A", "*", "*"},    {"1B", "*", "*"},  {"2A", "*", "*"},
                          {"*", "LUIS", "*"},  {"*", "*", "LAB"}, {"*", "*", ""},
                          {"NADIE", "*", "*"}, {"2*", "*", "*"},  {"1A", "ANA", "*"}};
    // previas carries over from one call to the next; only the 4 × NumDias × NumHoras counters in
    // use are compared.
    PreviasResumen previas;
    for (const Caso& c : casos) {
        int sola[LongResumenPreferencias], serie[LongResumenPreferencias];
        InterlocutorMudo usuario;
        ResumenPreferencias("*", c.grupo, c.profesor, c.aula, 0, sola, usuario);
        ResumenPreferencias("*", c.grupo, c.profesor, c.aula, 0, serie, usuario, previas);
        EXPECT_TRUE(std::equal(sola, sola + 4 * NumDias * NumHoras, serie))
            << c.grupo << " " << c.profesor << " " << c.aula;
    }
}

TEST_F(DisponibilidadTest, SumarPreferenciasPorMitades)
{
    Cadena280 w;
    std::memcpy(w.celdas, "xpzoad?", 7);
    int tabla[LongResumenPreferencias] = {};

    // "xpzoad?" fills cells 0 to 6. Hour 0 ('x', 'p') gives {0,1,1,0}, hour 1 ('z', 'o') gives
    // {0,1,1,0}, hour 2 ('a', 'd') gives {1,0,1,0}, and '?' counts as allowed.
    SumarPreferencias(w.celdas, tabla);

    EXPECT_EQ((std::vector<int>(tabla, tabla + 12)),
              (std::vector<int>{0, 1, 1, 0, 0, 1, 1, 0, 1, 0, 1, 0}));
    // Hour 29's first cell is '.', so the allowed counter for its first half is 1.
    EXPECT_EQ(tabla[4 * 29], 1);
}

} // namespace
