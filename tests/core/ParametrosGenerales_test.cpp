#include "core/ParametrosGenerales.h"

#include "core/Cadena.h"
#include "core/Configuracion.h"
#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Medidas.h"
#include "core/Modelo.h"
#include "core/Parametros.h"

#include "tests/comun/Ejemplo.h"
#include "tests/comun/InterlocutorGuion.h"
#include "tests/core/Prueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

class ParametrosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(ReservarMemoria(), 1);
        InicializarSolucion(1);
        NumDias = 5;
        NumHoras = 6;
        NumProf = 1;
        VecProf[0].Id = 0;
        NumGrup = 1;
        VecGrup[0].Id = 0;
        HaySolucion = true;
        DatosModificados = false;
    }
    void TearDown() override
    {
        HaySolucion = false;
        LiberarMemoria();
    }

    // Places part i of its own ring at posicion for duracion cells.
    static void Parte(int i, int posicion, int duracion)
    {
        RegSesion& s = VecSesion[i];
        s.Asig = 0;
        s.Prof = 0;
        s.Grup = 0;
        s.Posicion = posicion;
        s.Duracion = static_cast<std::uint8_t>(duracion);
        for (int c = posicion; c < posicion + duracion; ++c)
            VecProf[0].Celdas[c] = VecGrup[0].Celdas[c] = i;
        UltimaSesion = std::max(UltimaSesion, i);
    }

    static ParametrosGenerales Con(int dias, int horas)
    {
        ParametrosGenerales p = ParametrosActuales();
        p.Dias = dias;
        p.Horas = horas;
        return p;
    }
};

} // namespace

TEST_F(ParametrosTest, CortesAcumuladosALaIzquierda)
{
    InterlocutorGuion usuario{Respuesta::Si};
    ParametrosGenerales p = ParametrosActuales();
    p.Cortes[0] = 3, p.Cortes[1] = 0, p.Cortes[2] = 5;
    p.MaxHoras = 9;
    EXPECT_EQ(AplicarParametrosGenerales(p, usuario), ResultadoParametros::MostrarOtraVez);
    ASSERT_EQ(usuario.avisos.size(), 1u);
    EXPECT_EQ(usuario.avisos[0], "Los cortes deben estar acumulados a la izquierda");
    EXPECT_EQ(Cortes[0], 0);
    EXPECT_EQ(MaxHorasProf, 5); // nothing applied

    p.Cortes[1] = 5, p.Cortes[2] = 0;
    EXPECT_EQ(AplicarParametrosGenerales(p, usuario), ResultadoParametros::Aceptado);
    EXPECT_EQ(NumBloques, 3);
    EXPECT_EQ(LimitesBloques[0], 0);
    EXPECT_EQ(LimitesBloques[1], 6);
    EXPECT_EQ(LimitesBloques[2], 10);
    EXPECT_EQ(LimitesBloques[3], 12);
    EXPECT_EQ(MaxHorasProf, 9);
    EXPECT_FALSE(DatosModificados); // the week did not change
}

TEST_F(ParametrosTest, MenosDiasQuitaLoQueNoCabe)
{
    Parte(0, 4 * 12 + 2, 2); // day 4
    Parte(1, 2 * 12 + 7, 1); // day 2, half hour 7
    InterlocutorGuion usuario{Respuesta::Si};
    EXPECT_EQ(AplicarParametrosGenerales(Con(4, 6), usuario), ResultadoParametros::Aceptado);
    EXPECT_EQ(usuario.preguntas.size(), std::size_t(1));
    EXPECT_EQ(NumDias, 4);
    EXPECT_EQ(VecSesion[0].Posicion, -1);
    EXPECT_EQ(VecSesion[1].Posicion, 31);
    EXPECT_EQ(VecProf[0].Celdas[31], 1);
    for (int c = 0; c < MaxCeldas; ++c)
        ASSERT_NE(VecGrup[0].Celdas[c], 0) << c;
    EXPECT_TRUE(DatosModificados);
    EXPECT_EQ(ConfigCeldas[3].HastaHora, 6);
}

TEST_F(ParametrosTest, CancelarDejaLaSemana)
{
    Parte(0, 4 * 12 + 2, 2);
    InterlocutorGuion usuario{Respuesta::Si};
    usuario.respuesta = Respuesta::Cancelar;
    EXPECT_EQ(AplicarParametrosGenerales(Con(4, 6), usuario), ResultadoParametros::Cancelado);
    EXPECT_EQ(NumDias, 5);
    EXPECT_EQ(VecSesion[0].Posicion, 50);
    EXPECT_EQ(VecProf[0].Celdas[50], 0);
    EXPECT_FALSE(DatosModificados);
}

TEST_F(ParametrosTest, MasHorasMueveYAnadeCeldasLibres)
{
    Parte(0, 13, 1); // day 1, half hour 1
    std::memset(VecProf[0].Preferencias, 'x', 60);
    NumTextosLibres = 1;
    VecTextosLibres[0].Posicion = 25; // day 2, half hour 1
    InterlocutorGuion usuario{Respuesta::Si};
    EXPECT_EQ(AplicarParametrosGenerales(Con(5, 8), usuario), ResultadoParametros::Aceptado);
    EXPECT_EQ(usuario.preguntas.size(), std::size_t(0));
    EXPECT_EQ(VecSesion[0].Posicion, 17);
    EXPECT_EQ(VecProf[0].Celdas[17], 0);
    EXPECT_EQ(VecProf[0].Celdas[13], -1);
    EXPECT_EQ(VecTextosLibres[0].Posicion, 33);
    for (int d = 0; d < 5; ++d)
        for (int c = 0; c < 16; ++c)
            ASSERT_EQ(VecProf[0].Preferencias[d * 16 + c], c < 12 ? 'x' : '.') << d << " " << c;
}

// A part that starts inside the shorter day but ends past it would keep a
// position its cells no longer show: it is unplaced too.
TEST_F(ParametrosTest, ParteQueSaleDelDiaSeQuita)
{
    Parte(0, 8, 4); // cells 8 to 11 of day 0
    InterlocutorGuion usuario{Respuesta::Si};
    EXPECT_EQ(SesionesFueraDeSemana(5, 5), 1);
    EXPECT_EQ(AplicarParametrosGenerales(Con(5, 5), usuario), ResultadoParametros::Aceptado);
    EXPECT_EQ(VecSesion[0].Posicion, -1);
    for (int c = 0; c < MaxCeldas; ++c)
        ASSERT_EQ(VecProf[0].Celdas[c], -1) << c;
}

TEST_F(ParametrosTest, MediasHorasEnUsoNoSeQuitan)
{
    NumAsig = 2;
    std::strcpy(VecAsig[1].NHORAS, "2\xBD");
    std::strcpy(VecAsig[1].ASIG, "MAT");
    std::strcpy(VecAsig[1].GRUP, "1A");
    std::strcpy(VecAsig[1].PROF, "P1");
    UsarMediasHoras = 1;
    InterlocutorGuion usuario{Respuesta::Si};
    ParametrosGenerales p = ParametrosActuales();
    p.MediasHoras = false;
    EXPECT_EQ(AplicarParametrosGenerales(p, usuario), ResultadoParametros::Aceptado);
    EXPECT_EQ(UsarMediasHoras, 1);
    ASSERT_EQ(usuario.avisos.size(), 1u);
    // The line is named: its number (the slot's, before the keys give the
    // grid's) and its subject, group and teacher.
    EXPECT_EQ(usuario.avisos[0],
              "Se ha encontrado alguna asignatura que utiliza medias horas. \n No se puede "
              "cambiar esta opci\xF3n.\nL\xEDnea n\xBA 2: MAT 1A P1.");
}

// The question before a change that removes something counts each kind of
// thing it removes; answered No, nothing of the dialog is applied, half
// hours and limits included.
TEST_F(ParametrosTest, UnNoNoCambiaNada)
{
    UsarMediasHoras = 0;
    Parte(0, 10, 2); // hour 6 of day 0
    Parte(1, 2, 2);
    NumTextosLibres = 3;
    VecTextosLibres[0].Posicion = 10;          // hour 6 of day 0
    VecTextosLibres[1].Posicion = 4 * 12 + 10; // hour 6 of day 4
    VecTextosLibres[2].Posicion = 4 * 12 + 9;  // hour 5 of day 4
    Cortes[0] = 3;
    Cortes[1] = 6;
    CalcularBloques();
    std::vector<std::uint8_t> antes;
    ASSERT_EQ(CodificarDatos(antes), 1);

    ParametrosGenerales p = Con(5, 5);
    p.MediasHoras = true;
    p.MaxHoras = 9;
    p.ConexFlex = true;
    InterlocutorGuion usuario{Respuesta::No};
    EXPECT_EQ(AplicarParametrosGenerales(p, usuario), ResultadoParametros::Cancelado);
    EXPECT_EQ(usuario.preguntas,
              std::vector<std::string>{"Se quitar\xE1 lo que queda fuera de la nueva semana:\n"
                                       "Sesiones colocadas: 1\n"
                                       "Textos libres: 2\n"
                                       "Cortes que pasan del final del d\xED"
                                       "a: 6\n"
                                       "\xBF"
                                       "Continuar?"});
    EXPECT_EQ(usuario.siNo, 1);
    std::vector<std::uint8_t> despues;
    ASSERT_EQ(CodificarDatos(despues), 1);
    EXPECT_EQ(despues, antes);
    EXPECT_EQ(UsarMediasHoras, 0);
    EXPECT_EQ(MaxHorasProf, 5);
    EXPECT_EQ(UsarConexFlex, 0);
    EXPECT_EQ(NumBloques, 3);
    EXPECT_FALSE(DatosModificados);
}

// No caller stores a cut past the day: it is dropped, the cuts after it
// moving left, once the question naming it is answered Sí.
struct CasoCortes
{
    const char* nombre;
    std::vector<int> guardados; // the model's cuts before, in a day of 6 hours
    std::vector<int> pedidos;   // the cuts asked; empty: the model's
    int horas;
    std::vector<int> cortes; // the six cuts after
    const char* quitados;    // what the question names; nullptr: no question
};

class CortesDelDiaTest : public ParametrosTest, public ::testing::WithParamInterface<CasoCortes>
{
};

TEST_P(CortesDelDiaTest, NoPasanDelDia)
{
    const CasoCortes& caso = GetParam();
    std::copy(caso.guardados.begin(), caso.guardados.end(), Cortes);
    ParametrosGenerales p = Con(5, caso.horas);
    if (!caso.pedidos.empty()) {
        std::fill(std::begin(p.Cortes), std::end(p.Cortes), 0);
        std::copy(caso.pedidos.begin(), caso.pedidos.end(), p.Cortes);
    }
    InterlocutorGuion usuario{Respuesta::Si};
    EXPECT_EQ(AplicarParametrosGenerales(p, usuario), ResultadoParametros::Aceptado);
    EXPECT_EQ(std::vector<int>(std::begin(Cortes), std::end(Cortes)), caso.cortes);
    if (caso.quitados) {
        ASSERT_EQ(usuario.preguntas.size(), 1u);
        EXPECT_NE(usuario.preguntas[0].find(std::string("final del d\xED") + "a: " + caso.quitados
                                            + "\n"),
                  std::string::npos)
            << usuario.preguntas[0];
    } else {
        EXPECT_TRUE(usuario.preguntas.empty());
    }
    int bloques = 1;
    for (int corte : Cortes)
        bloques += corte > 0 ? 1 : 0;
    EXPECT_EQ(NumBloques, bloques);
    EXPECT_EQ(LimitesBloques[bloques], 2 * NumHoras);
}

INSTANTIATE_TEST_SUITE_P(
    Cortes, CortesDelDiaTest,
    ::testing::Values(CasoCortes{"OchoEnSeisHoras", {}, {3, 8}, 6, {3, 0, 0, 0, 0, 0}, "8"},
                      CasoCortes{"ElPrimeroNoCabe", {}, {8, 3}, 6, {3, 0, 0, 0, 0, 0}, "8"},
                      CasoCortes{"DiaMasCorto", {3}, {}, 2, {0, 0, 0, 0, 0, 0}, "3"},
                      CasoCortes{"DosNoCaben", {2, 4, 5}, {}, 3, {2, 0, 0, 0, 0, 0}, "4, 5"},
                      CasoCortes{"AlFinalDelDia", {3}, {}, 3, {3, 0, 0, 0, 0, 0}, nullptr},
                      CasoCortes{"DiaMasLargo", {3, 5}, {}, 8, {3, 5, 0, 0, 0, 0}, nullptr}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ParametrosTest, RedimensionaQuitaLosCortesQueNoCaben)
{
    Cortes[0] = 2;
    Cortes[1] = 5;
    Cortes[2] = 4;
    Redimensiona(5, 4);
    EXPECT_EQ(std::vector<int>(std::begin(Cortes), std::end(Cortes)),
              (std::vector<int>{2, 4, 0, 0, 0, 0}));
    EXPECT_EQ(NumBloques, 3);
    EXPECT_EQ(LimitesBloques[3], 8);
}

TEST_F(ParametrosTest, RedimensionaFueraDeRangoNoHaceNada)
{
    Parte(0, 13, 1);
    Redimensiona(0, 6);
    Redimensiona(5, 21);
    EXPECT_EQ(NumDias, 5);
    EXPECT_EQ(NumHoras, 6);
    EXPECT_EQ(VecSesion[0].Posicion, 13);
}

namespace {

// One part of a session: its group and teacher (0 or 1), its first cell and
// its length in cells.
struct ParteSemana
{
    int grup;
    int prof;
    int celda;
    int duracion;
};

// A session: its parts in ring order, whether it is fixed, whether its ring
// closes (a damaged ring's last part links to itself), and where each part
// stands after the change (-1 unplaced).
struct SesionSemana
{
    std::vector<ParteSemana> partes;
    std::vector<int> despues;
    bool fija = false;
    bool cerrada = true;
};

struct Semana
{
    int dias, horas;
};

struct CasoSemana
{
    const char* nombre;
    Semana antes, despues;
    std::vector<SesionSemana> sesiones;
    int fuera; // sessions the question counts
};

// A two-hour session of group and teacher e from cell celda: the ring of
// two one-hour parts (two cells each) it is. despues: its first cell after
// the change, -1 unplaced.
SesionSemana DosHoras(int e, int celda, int despues, bool fija = false, bool cerrada = true)
{
    const int segunda = despues < 0 ? -1 : despues + 2;
    return {{{e, e, celda, 2}, {e, e, celda + 2, 2}}, {despues, segunda}, fija, cerrada};
}

// A connection of two lines (groups and teachers 0 and 1) over two hours
// from cell celda: one ring of four parts, column after column.
SesionSemana Conexion(int celda, int despues)
{
    const int segunda = despues < 0 ? -1 : despues + 2;
    return {{{0, 0, celda, 2}, {1, 1, celda, 2}, {0, 0, celda + 2, 2}, {1, 1, celda + 2, 2}},
            {despues, despues, segunda, segunda}};
}

class SemanaNuevaTest : public ParametrosTest, public ::testing::WithParamInterface<CasoSemana>
{
protected:
    void SetUp() override
    {
        ParametrosTest::SetUp();
        NumProf = NumGrup = 2;
        VecProf[1].Id = VecGrup[1].Id = 1;
        SolucionModificada = false;
    }

    // Every cell names a part that covers it, and every placed part fills
    // the cells of its group and teacher: no session is left half placed
    // and no cell keeps a part that went.
    static void ComprobarCeldas()
    {
        const int semana = NumDias * 2 * NumHoras;
        for (RegEntidad* vec : {VecGrup, VecProf})
            for (int e = 0; e < 2; ++e)
                for (int c = 0; c < MaxCeldas; ++c) {
                    const int j = vec[e].Celdas[c];
                    if (j < 0)
                        continue;
                    ASSERT_LT(c, semana) << "celda " << c;
                    const RegSesion& s = VecSesion[j];
                    ASSERT_GE(s.Posicion, 0) << "celda " << c << " de la parte quitada " << j;
                    ASSERT_TRUE(c >= s.Posicion && c < s.Posicion + s.Duracion) << c << " " << j;
                }
        for (int j = 0; j <= UltimaSesion; ++j) {
            const RegSesion& s = VecSesion[j];
            for (int c = s.Posicion; s.Posicion >= 0 && c < s.Posicion + s.Duracion; ++c) {
                ASSERT_EQ(VecGrup[s.Grup].Celdas[c], j) << "parte " << j;
                ASSERT_EQ(VecProf[s.Prof].Celdas[c], j) << "parte " << j;
            }
        }
    }
};

TEST_P(SemanaNuevaTest, CadaSesionQuedaEnteraOSeQuitaEntera)
{
    const CasoSemana& caso = GetParam();
    NumDias = caso.antes.dias;
    NumHoras = caso.antes.horas;
    std::vector<std::vector<int>> indices;
    int i = 0;
    for (const SesionSemana& sesion : caso.sesiones) {
        const int n = static_cast<int>(sesion.partes.size());
        std::vector<int> anillo;
        for (int k = 0; k < n; ++k) {
            const ParteSemana& p = sesion.partes[static_cast<std::size_t>(k)];
            RegSesion& s = VecSesion[i + k];
            s.Asig = 0;
            s.Grup = p.grup;
            s.Prof = p.prof;
            s.Posicion = p.celda;
            s.Duracion = static_cast<std::uint8_t>(p.duracion);
            s.NumParte = static_cast<std::int16_t>(k);
            s.NumPartes = static_cast<std::int16_t>(n);
            s.Estado = sesion.fija ? EstadoFija : 0;
            s.Siguiente = k + 1 < n ? i + k + 1 : (sesion.cerrada ? i : i + k);
            for (int c = p.celda; c < p.celda + p.duracion; ++c)
                VecGrup[p.grup].Celdas[c] = VecProf[p.prof].Celdas[c] = i + k;
            anillo.push_back(i + k);
        }
        indices.push_back(anillo);
        i += n;
    }
    UltimaSesion = i - 1;

    const Semana& nueva = caso.despues;
    EXPECT_EQ(SesionesFueraDeSemana(nueva.dias, nueva.horas), caso.fuera);
    InterlocutorGuion usuario{Respuesta::Si};
    EXPECT_EQ(AplicarParametrosGenerales(Con(nueva.dias, nueva.horas), usuario),
              ResultadoParametros::Aceptado);
    EXPECT_EQ(usuario.preguntas.size(), caso.fuera > 0 ? 1u : 0u);
    EXPECT_EQ(NumDias, nueva.dias);
    EXPECT_EQ(NumHoras, nueva.horas);
    for (std::size_t s = 0; s < caso.sesiones.size(); ++s) {
        const SesionSemana& sesion = caso.sesiones[s];
        for (std::size_t k = 0; k < sesion.partes.size(); ++k) {
            const RegSesion& parte = VecSesion[indices[s][k]];
            EXPECT_EQ(parte.Posicion, sesion.despues[k]) << "sesión " << s << ", parte " << k;
            EXPECT_EQ(parte.Estado, sesion.fija ? EstadoFija : 0);
        }
    }
    ComprobarCeldas();
    EXPECT_EQ(SolucionModificada, caso.fuera > 0);
}

// Hour h of day d of a week of H hours starts at cell d * 2H + 2(h - 1).
INSTANTIATE_TEST_SUITE_P(
    Semanas, SemanaNuevaTest,
    ::testing::Values(
        // Hours 5 and 6 of days 1 and 3 go; hours 4 and 5 of day 1 stay.
        CasoSemana{"SeisACincoHoras",
                   {5, 6},
                   {5, 5},
                   {DosHoras(0, 20, -1), DosHoras(1, 44, -1), DosHoras(1, 18, 16)},
                   2},
        // Hours 6 and 7 of day 0 go; hours 1 and 2 of day 4 stay.
        CasoSemana{
            "SieteASeisHoras", {5, 7}, {5, 6}, {DosHoras(0, 10, -1), DosHoras(1, 56, 48)}, 1},
        CasoSemana{"MenosDias", {5, 6}, {4, 6}, {DosHoras(0, 48, -1), DosHoras(1, 40, 40)}, 1},
        CasoSemana{
            "ConexionQueCruzaElCorte", {5, 6}, {5, 5}, {Conexion(8, -1), Conexion(30, 26)}, 1},
        CasoSemana{
            "SesionFija", {5, 6}, {5, 5}, {DosHoras(0, 8, -1, true), DosHoras(1, 6, 6, true)}, 1},
        // Its last part links to itself: the part leading into it goes too.
        CasoSemana{"AnilloQueNoCierra", {5, 6}, {5, 5}, {DosHoras(0, 8, -1, false, false)}, 1},
        CasoSemana{"MasHorasNoQuitaNada", {5, 6}, {5, 7}, {DosHoras(0, 20, 22)}, 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace

namespace {

// The sample school (5 days of 6 hours, a cut after hour 3, its sessions
// placed, 22 free texts) through changes of the week and the cuts, each
// answered Sí, then written and read back by the program's own writer and
// reader. The file written opens again without a word, and what it lost is
// exactly what the question counted.
struct Paso
{
    int dias, horas;
    std::vector<int> cortes; // the cuts asked; empty: those the model holds
    bool pregunta;           // whether the change removes something
};

struct CasoEjemplo
{
    const char* nombre;
    bool sinSesiones; // every session taken out first
    std::vector<Paso> pasos;
};

// Sessions with a placed part: their rings, each known by its lowest part.
int SesionesColocadas()
{
    std::set<int> anillos;
    for (int i = 0; i <= UltimaSesion; ++i) {
        if (VecSesion[i].Posicion < 0)
            continue;
        int menor = i;
        for (int j = VecSesion[i].Siguiente, n = 0; j != i && n <= UltimaSesion;
             j = VecSesion[j].Siguiente, ++n)
            menor = std::min(menor, j);
        anillos.insert(menor);
    }
    return static_cast<int>(anillos.size());
}

int TextosColocados()
{
    int cuenta = 0;
    for (int i = 0; i < CapTextosLibres; ++i)
        cuenta += VecTextosLibres[i].Posicion != -1 ? 1 : 0;
    return cuenta;
}

std::vector<int> CortesPuestos(const int* cortes)
{
    std::vector<int> puestos;
    for (int k = 0; k < NumCortes; ++k)
        if (cortes[k] > 0)
            puestos.push_back(cortes[k]);
    return puestos;
}

// The question that counts what was lost; empty when nothing was.
std::string PreguntaPorLoPerdido(int sesiones, int textos, const std::vector<int>& cortes)
{
    if (sesiones == 0 && textos == 0 && cortes.empty())
        return {};
    std::string pregunta = "Se quitar\xE1 lo que queda fuera de la nueva semana:";
    if (sesiones > 0)
        pregunta += "\nSesiones colocadas: " + std::to_string(sesiones);
    if (textos > 0)
        pregunta += "\nTextos libres: " + std::to_string(textos);
    for (std::size_t k = 0; k < cortes.size(); ++k)
        pregunta += (k == 0 ? "\nCortes que pasan del final del d\xED"
                              "a: "
                            : ", ")
                    + std::to_string(cortes[k]);
    return pregunta
           + "\n\xBF"
             "Continuar?";
}

class SemanaDelEjemploTest : public ::testing::TestWithParam<CasoEjemplo>
{
protected:
    void SetUp() override
    {
        carpeta = prueba::CarpetaTemporal();
        CarpetaPrograma = carpeta.string();
        ASSERT_EQ(ReservarMemoria(), 1);
        InterlocutorGuion lector;
        ASSERT_EQ(LeerDatos(lector, CopiaDelEjemplo(carpeta)), 1);
    }
    void TearDown() override
    {
        LiberarMemoria();
        RutaDatos.clear();
        std::filesystem::remove_all(carpeta);
    }

    std::filesystem::path carpeta;
};

TEST_P(SemanaDelEjemploTest, ElArchivoAbreYSoloFaltaLoContado)
{
    const CasoEjemplo& caso = GetParam();
    ASSERT_EQ(NumDias, 5);
    ASSERT_EQ(NumHoras, 6);
    ASSERT_EQ(Cortes[0], 3);
    ASSERT_GT(SesionesColocadas(), 0);
    ASSERT_EQ(TextosColocados(), 22);
    if (caso.sinSesiones)
        for (int i = 0; i <= UltimaSesion; ++i)
            QuitarCadena(i);

    int n = 0;
    for (const Paso& paso : caso.pasos) {
        SCOPED_TRACE("paso " + std::to_string(++n));
        ParametrosGenerales p = ParametrosActuales();
        p.Dias = paso.dias;
        p.Horas = paso.horas;
        if (!paso.cortes.empty()) {
            std::fill(std::begin(p.Cortes), std::end(p.Cortes), 0);
            std::copy(paso.cortes.begin(), paso.cortes.end(), p.Cortes);
        }
        const int sesiones = SesionesColocadas();
        const int textos = TextosColocados();
        const int partes = UltimaSesion;
        const int lineas = NumAsig;
        const std::vector<int> pedidos = CortesPuestos(p.Cortes);

        InterlocutorGuion usuario{Respuesta::Si};
        ASSERT_EQ(AplicarParametrosGenerales(p, usuario), ResultadoParametros::Aceptado);
        EXPECT_EQ(usuario.preguntas.size(), paso.pregunta ? 1u : 0u);
        const std::string ruta = (carpeta / ("paso" + std::to_string(n) + ".DAT")).string();
        ASSERT_EQ(GuardarDatos(usuario, ruta), 1);

        InterlocutorGuion lector;
        ASSERT_EQ(LeerDatos(lector, ruta), 1);
        EXPECT_TRUE(lector.avisos.empty()) << lector.avisos.front();
        EXPECT_EQ(NumDias, paso.dias);
        EXPECT_EQ(NumHoras, paso.horas);
        EXPECT_EQ(UltimaSesion, partes);
        EXPECT_EQ(NumAsig, lineas);
        std::vector<int> cortesPerdidos;
        std::vector<int> quedan = CortesPuestos(Cortes);
        for (int corte : pedidos) {
            const auto queda = std::find(quedan.begin(), quedan.end(), corte);
            if (queda == quedan.end())
                cortesPerdidos.push_back(corte);
            else
                quedan.erase(queda);
        }
        const std::string perdido = PreguntaPorLoPerdido(
            sesiones - SesionesColocadas(), textos - TextosColocados(), cortesPerdidos);
        EXPECT_EQ(usuario.preguntas.empty() ? std::string() : usuario.preguntas[0], perdido);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ejemplo, SemanaDelEjemploTest,
    ::testing::Values(CasoEjemplo{"SeisADosHoras", false, {{5, 2, {}, true}}},
                      CasoEjemplo{"CortesTresYOcho", false, {{5, 6, {3, 8}, true}}},
                      // The four free texts of Friday go, and do not come back.
                      CasoEjemplo{
                          "CincoACuatroYACincoDias", true, {{4, 6, {}, true}, {5, 6, {}, false}}},
                      CasoEjemplo{"UnDiaMenos", false, {{4, 6, {}, true}}}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
