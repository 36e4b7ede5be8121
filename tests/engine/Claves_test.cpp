/*
 * Checks two engine steps on the fixture's model: DecodificarNotacion, which turns a session
 * notation string into cell codes, and AsignarClaves, which resolves each line's text keys into
 * table indices and builds VecDatosAsig and the connection member lists in VecConex. Each test
 * adds lines with Anadir, which returns the line's index, calls AsignarClaves(usuario) and then
 * reads those global tables. A return of 0 is seen only when a connection has more than 100
 * members.
 */
#include "engine/Claves.h"

#include "ModeloPrueba.h"

#include "core/CodigoPagina.h"

#include <string>

namespace {

// "½" as the model holds it.
std::string Ansi(const char* utf8)
{
    // Test literals are UTF-8 source text, so converting them lets notations and warnings compare
    // byte for byte with what the engine reads and writes.
    return Utf8AAnsi(utf8);
}

// The name becomes the test name through the lambda at instantiation, and elementos holds the
// expected cell codes in order.
struct CasoNotacion
{
    const char* nombre;
    const char* notacion;
    std::vector<int> elementos;
};

class Notacion : public ::testing::TestWithParam<CasoNotacion>
{
};

TEST_P(Notacion, SeDecodificaEnCeldas)
{
    // One slot past the cell limit and left uninitialised, so the 0 expected there must be written
    // by the decoder itself, even when every cell is filled.
    std::uint8_t destino[MaxElementosSesion + 1];
    const std::string texto = Ansi(GetParam().notacion);
    const int n = DecodificarNotacion(texto, destino);
    std::vector<int> obtenidos(destino, destino + n);
    EXPECT_EQ(obtenidos, GetParam().elementos);
    EXPECT_EQ(destino[MaxElementosSesion], 0);
}

// Digits are stored doubled and a following ½ adds one, so 2½1 gives 5 then 2 and 0½ gives 1. A 0
// with no ½, a blank or an unknown character ends decoding, so 2a1 keeps only the 4. Fifteen ones
// or twenty points keep fourteen cells.
INSTANTIATE_TEST_SUITE_P(
    Claves, Notacion,
    ::testing::Values(
        CasoNotacion{"DosYMediaYUna", "2½1", {5, 2}}, CasoNotacion{"MediaHora", "0½", {1}},
        CasoNotacion{"CeroTermina", "20", {4}},
        CasoNotacion{"Parentesis", "(11).2", {40, 2, 2, 41, 46, 4}},
        CasoNotacion{"QuinceSesionesGuardaCatorce", "111111111111111", std::vector<int>(14, 2)},
        CasoNotacion{"VeintePuntosGuardaCatorce", "....................", std::vector<int>(14, 46)},
        CasoNotacion{"CaracterDesconocidoTermina", "2a1", {4}},
        CasoNotacion{"BlancoTermina", "2 1", {4}}),
    [](const auto& info) { return std::string(info.param.nombre); });

using AsignarClavesTest = ModeloPrueba;

// With ClavesPendientes false, AsignarClaves still returns 1 but resolves nothing, and
// VecDatosAsig stays unallocated.
TEST_F(AsignarClavesTest, SinClavesPendientesNoTocaNada)
{
    const int l = Anadir({.aula = "A1"});
    ClavesPendientes = false;
    EXPECT_EQ(AsignarClaves(usuario), 1);
    EXPECT_EQ(VecAsig[l].IdxNomAsg, Ninguno);
    EXPECT_EQ(VecAsig[l].IdxAula, Ninguno);
    EXPECT_EQ(VecDatosAsig, nullptr);
}

// Expected indices are positions in the fixture's name tables. An empty room or an unknown subject
// or teacher gives Ninguno, and "*" or "A*" gives Indeterminado. Afterwards ClavesPendientes is
// still set and usuario's busy count and status are back to empty.
TEST_F(AsignarClavesTest, ResuelveIndicesYComodines)
{
    const int l = Anadir({.asig = "LEN", .grup = "1B", .prof = "P3", .aula = "A2"});
    const int sinAula = Anadir({.aula = ""});
    const int asterisco = Anadir({.prof = "*", .aula = "A*"});
    const int desconocida = Anadir({.asig = "XXX", .prof = "P9"});
    ASSERT_EQ(AsignarClaves(usuario), 1);
    EXPECT_EQ(VecAsig[l].IdxNomAsg, 1);
    EXPECT_EQ(VecAsig[l].IdxGrup, 1);
    EXPECT_EQ(VecAsig[l].IdxProf, 2);
    EXPECT_EQ(VecAsig[l].IdxAula, 1);
    EXPECT_EQ(VecAsig[sinAula].IdxAula, Ninguno);
    EXPECT_EQ(VecAsig[asterisco].IdxProf, Indeterminado);
    EXPECT_EQ(VecAsig[asterisco].IdxAula, Indeterminado);
    EXPECT_EQ(VecAsig[desconocida].IdxNomAsg, Ninguno);
    EXPECT_EQ(VecAsig[desconocida].IdxProf, Ninguno);
    EXPECT_TRUE(ClavesPendientes);
    EXPECT_EQ(usuario.ocupado, 0);
    EXPECT_EQ(usuario.estado, "");
}

// Only the wildcard-teacher MAT line of 1A links to row 1, MAT for ESO 1. The 1B line misses on
// course, and the line with a named teacher gets Ninguno.
TEST_F(AsignarClavesTest, FilaDeAsignaturasDeProfesores)
{
    CopiarTexto(VecGrup[0].NIVEL, "ESO");
    CopiarTexto(VecGrup[0].CURSO, "1");
    CopiarTexto(VecGrup[1].NIVEL, "ESO");
    CopiarTexto(VecGrup[1].CURSO, "2");
    // Row 0 is reset before filling, so row 1, copied from it, shares its level and course and
    // differs only in subject.
    VecAsigProf[0] = RegAsigProf{};
    VecAsigProf[0].Id = 0;
    VecAsigProf[0].IdxNomAsg = 1; // LEN
    CopiarTexto(VecAsigProf[0].NIVEL, "ESO");
    CopiarTexto(VecAsigProf[0].CURSO, "1");
    VecAsigProf[1] = VecAsigProf[0];
    VecAsigProf[1].IdxNomAsg = 0; // MAT
    NumAsigProf = 2;
    const int con = Anadir({.asig = "MAT", .grup = "1A", .prof = "*"});
    const int otroCurso = Anadir({.asig = "MAT", .grup = "1B", .prof = "*"});
    const int real = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1"});
    ASSERT_EQ(AsignarClaves(usuario), 1);
    EXPECT_EQ(VecDatosAsig[con].AsigProf, 1);
    EXPECT_EQ(VecDatosAsig[otroCurso].AsigProf, Ninguno);
    EXPECT_EQ(VecDatosAsig[real].AsigProf, Ninguno);
}

// Of "(11).2" only the three session cells count for NumSesionesCon; the parentheses and the point
// do not.
TEST_F(AsignarClavesTest, NotacionesYSesionesConectadas)
{
    const int l = Anadir({.sesi = "1122", .sesicon = "(11).2", .ncon = 3});
    ASSERT_EQ(AsignarClaves(usuario), 1);
    EXPECT_EQ(VecDatosAsig[l].NumSesiones, 4);
    EXPECT_EQ(VecDatosAsig[l].NumSesionesCon, 3);
    EXPECT_EQ(Decodificado(VecDatosAsig[l].SesiCon), (std::vector<int>{40, 2, 2, 41, 46, 4}));
}

struct CasoMiembros
{
    const char* nombre;
    int lineas;
    int esperado;
};

class MiembrosConexion : public ModeloPrueba, public ::testing::WithParamInterface<CasoMiembros>
{
};

// At 100 members the connection is built and counted. At 101, AsignarClaves returns 0 with one
// warning naming the connection and leaves its Lineas and Rejilla unallocated.
TEST_P(MiembrosConexion, CienSiCientoUnoNo)
{
    for (int k = 0; k < GetParam().lineas; ++k)
        Anadir({.prof = "", .sesicon = "1", .ncon = 7});
    EXPECT_EQ(AsignarClaves(usuario), GetParam().esperado);
    if (GetParam().esperado == 1) {
        EXPECT_TRUE(usuario.avisos.empty());
        EXPECT_EQ(ContarLineasConex(7), 100.0f);
        EXPECT_EQ(LineasPorConex[7], 100);
    } else {
        ASSERT_EQ(usuario.avisos.size(), 1u);
        EXPECT_EQ(usuario.avisos[0],
                  Ansi("Demasiadas asignaturas conectadas (mas de 100) en conexión 7"));
        EXPECT_EQ(VecConex[7].Lineas, nullptr);
        EXPECT_EQ(VecConex[7].Rejilla, nullptr);
    }
    EXPECT_EQ(usuario.ocupado, 0);
}

INSTANTIATE_TEST_SUITE_P(Claves, MiembrosConexion,
                         ::testing::Values(CasoMiembros{"Cien", 100, 1},
                                           CasoMiembros{"CientoUno", 101, 0}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A line with both ncon and nconflex is listed in both connections. Lineas ends with -1, and only
// the nconflex connection is marked Flexible.
TEST_F(AsignarClavesTest, LineaEnConexionNormalYFlexible)
{
    const int l = Anadir({.sesicon = "1", .ncon = 5, .nconflex = 9, .nivel = 1});
    ASSERT_EQ(AsignarClaves(usuario), 1);
    ASSERT_NE(VecConex[5].Lineas, nullptr);
    ASSERT_NE(VecConex[9].Lineas, nullptr);
    EXPECT_EQ(VecConex[5].Lineas[0], l);
    EXPECT_EQ(VecConex[5].Lineas[1], -1);
    EXPECT_EQ(VecConex[9].Lineas[0], l);
    EXPECT_EQ(VecConex[5].Flexible, 0);
    EXPECT_EQ(VecConex[9].Flexible, 1);
    EXPECT_EQ(ContarLineasConex(5), 1.0f);
}

// Rebuilding the connection tables keeps a colour already set in VecConex.
TEST_F(AsignarClavesTest, ConexionesConservanSusColores)
{
    VecConex[4].COLORFONDO = 0x123456;
    Anadir({.sesicon = "1", .ncon = 4});
    ASSERT_EQ(AsignarClaves(usuario), 1);
    EXPECT_EQ(VecConex[4].COLORFONDO, 0x123456);
}

// Connection numbers come from the data: a number outside 0..999 indexes no
// table and makes the line a member of nothing.
struct CasoConexHostil
{
    const char* nombre;
    int ncon;
    int nconflex;
};

class ConexionHostil : public ModeloPrueba, public ::testing::WithParamInterface<CasoConexHostil>
{
};

// Out-of-range numbers leave every connection without a Lineas table, yet the line's two sessions
// are still counted.
TEST_P(ConexionHostil, NoIndexaFueraDeLaTabla)
{
    const int l = Anadir({.sesi = "11",
                          .sesicon = "1",
                          .ncon = GetParam().ncon,
                          .nconflex = GetParam().nconflex,
                          .nivel = 1});
    ASSERT_EQ(AsignarClaves(usuario), 1);
    for (int n = 0; n < NumConexiones; ++n)
        EXPECT_EQ(VecConex[n].Lineas, nullptr) << n;
    EXPECT_EQ(ContarLineasConex(GetParam().ncon), 0.0f);
    EXPECT_EQ(VecDatosAsig[l].NumSesiones, 2);
}

INSTANTIATE_TEST_SUITE_P(Claves, ConexionHostil,
                         ::testing::Values(CasoConexHostil{"Negativa", -4, Ninguno},
                                           CasoConexHostil{"Mil", 1000, Ninguno},
                                           CasoConexHostil{"FlexibleGrande", Ninguno, 32000},
                                           CasoConexHostil{"AmbasFuera", -1, -32768}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Lines sharing subject and group add their sessions, 2+3+1=6 for each of the first three. The 1B
// line counts only its own 2.
TEST_F(AsignarClavesTest, SesionesDeAsignaturaYGrupo)
{
    const int a = Anadir({.sesi = "11"});
    const int b = Anadir({.sesi = "111"});
    const int c = Anadir({.sesi = "1"});
    const int otroGrupo = Anadir({.grup = "1B", .sesi = "11"});
    ASSERT_EQ(AsignarClaves(usuario), 1);
    EXPECT_EQ(VecDatosAsig[a].SesionesAsigGrupo, 6);
    EXPECT_EQ(VecDatosAsig[b].SesionesAsigGrupo, 6);
    EXPECT_EQ(VecDatosAsig[c].SesionesAsigGrupo, 6);
    EXPECT_EQ(VecDatosAsig[otroGrupo].SesionesAsigGrupo, 2);
}

// In one connection, lines with 3 and 2 sessions both get 3, not the sum of 5.
TEST_F(AsignarClavesTest, SesionesDeAsignaturaYGrupoEnConexion)
{
    const int a = Anadir({.prof = "P1", .sesi = "111", .sesicon = "11", .ncon = 4});
    const int b = Anadir({.prof = "P2", .sesi = "11", .sesicon = ".11", .ncon = 4});
    ASSERT_EQ(AsignarClaves(usuario), 1);
    EXPECT_EQ(VecDatosAsig[a].SesionesAsigGrupo, 3);
    EXPECT_EQ(VecDatosAsig[b].SesionesAsigGrupo, 3);
}

// Both sessions of the wildcard line get row 0 as AsigProf. The Usos slot of teacher 2 rises once
// for the line, not once per session.
TEST_F(AsignarClavesTest, AsignarAsigProfParteCuentaUnaVezPorLineaYProfesor)
{
    CopiarTexto(VecGrup[0].NIVEL, "ESO");
    CopiarTexto(VecGrup[0].CURSO, "1");
    VecAsigProf[0].Id = 0;
    VecAsigProf[0].IdxNomAsg = 0;
    CopiarTexto(VecAsigProf[0].NIVEL, "ESO");
    CopiarTexto(VecAsigProf[0].CURSO, "1");
    VecAsigProf[0].Prof[0] = 1;
    VecAsigProf[0].Prof[1] = 2;
    NumAsigProf = 1;
    const int l = Anadir({.prof = "*", .sesi = "11"});
    ASSERT_EQ(AsignarClaves(usuario), 1);
    for (int s = 0; s < 2; ++s) {
        RegSesion& p = VecSesion[s];
        p.Asig = l;
        p.Prof = Indeterminado;
        p.ProfAsignado = 2;
        p.Posicion = 4 * s;
    }
    VecSesion[0].AsigProf = Ninguno;
    AsignarAsigProfParte(0);
    AsignarAsigProfParte(1);
    EXPECT_EQ(VecSesion[0].AsigProf, 0);
    EXPECT_EQ(VecSesion[1].AsigProf, 0);
    EXPECT_EQ(VecAsigProf[0].Usos[1], 1);
    EXPECT_EQ(VecAsigProf[0].Usos[0], 0);

    // Indexes out of range are left alone.
    AsignarAsigProfParte(-1);
    AsignarAsigProfParte(CapSesion);
    VecSesion[2] = VecSesion[0];
    VecSesion[2].Asig = CapAsig + 3;
    AsignarAsigProfParte(2);
    EXPECT_EQ(VecAsigProf[0].Usos[1], 1);
}

} // namespace
