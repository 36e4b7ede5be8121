#include "bench/EscuelaSintetica.h"

#include "bench/GeneracionSinVentana.h"

#include "tests/core/ConstructorDatos.h"
#include "tests/comun/InterlocutorGuion.h"
#include "tests/core/Prueba.h"

#include "engine/Numerar.h"
#include "engine/Regenerar.h"

#include "core/Busqueda.h"
#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/Texto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <vector>

using namespace prueba;

namespace {

struct CasoNivel
{
    const char* nombre;
    NivelEscuela nivel;
    int profes, grupos, aulas, lineasMin, lineasMax;
    int grupoMax = 90; // 88 % rounded up to a whole hour
    int profeMax = 80;
};

void PrintTo(const CasoNivel& caso, std::ostream* salida)
{
    *salida << caso.nombre;
}

class EscuelaSinteticaTest : public ::testing::TestWithParam<CasoNivel>
{
protected:
    void SetUp() override
    {
        carpeta = CarpetaTemporal();
        CarpetaPrograma = carpeta.string();
        RutaDatos.clear();
        ASSERT_EQ(ReservarMemoria(), 1);
    }
    void TearDown() override
    {
        LiberarMemoria();
        std::filesystem::remove_all(carpeta);
    }
    std::filesystem::path carpeta;
    InterlocutorGuion usuario;
};

// The entity a placed part occupies, by the occupant rule.
int Ocupante(std::initializer_list<std::int32_t> candidatos)
{
    for (std::int32_t c : candidatos)
        if (EsIndiceReal(c))
            return c;
    return -1;
}

// The lowest part of the ring of part i.
int Anillo(int i)
{
    int menor = i;
    for (int j = VecSesion[i].Siguiente, pasos = 0; j != i && pasos <= UltimaSesion;
         j = VecSesion[j].Siguiente, ++pasos)
        menor = std::min(menor, j);
    return menor;
}

TEST_P(EscuelaSinteticaTest, EsRealistaRepetibleYSeCargaSinChoques)
{
    const CasoNivel& caso = GetParam();
    const std::string a = (carpeta / "a.DAT").string(), b = (carpeta / "b.DAT").string();
    ASSERT_EQ(GenerarEscuela(caso.nivel, 42), 1);
    ASSERT_EQ(GuardarDatos(usuario, a), 1);
    const ResumenEscuela resumen = Resumir();
    ASSERT_EQ(GenerarEscuela(caso.nivel, 42), 1);
    ASSERT_EQ(GuardarDatos(usuario, b), 1);
    EXPECT_EQ(Leer(a), Leer(b));

    ASSERT_EQ(LeerDatos(usuario, a), 1) << (usuario.avisos.empty() ? "" : usuario.avisos[0]);
    EXPECT_EQ(NumProf, caso.profes);
    EXPECT_EQ(NumGrup, caso.grupos);
    EXPECT_EQ(NumAula, caso.aulas);
    EXPECT_GE(NumAsig, caso.lineasMin);
    EXPECT_LE(NumAsig, caso.lineasMax);
    // The school fits: its own timetable places every part, with room to
    // spare in every group's week but in the tight tiers.
    EXPECT_GE(resumen.grupoMin, 50);
    EXPECT_LE(resumen.grupoMax, caso.grupoMax);
    EXPECT_GE(resumen.profeMin, 35);
    EXPECT_LE(resumen.profeMax, caso.profeMax);
    EXPECT_EQ(resumen.colocadas, 100);
    EXPECT_LT(UltimaSesion, CapSesion * 85 / 100);

    // No cell of a teacher or room holds two parts, no cell of a group holds
    // parts of two sessions (the lines of a block share the group's time in
    // one ring), and no teacher teaches in a prohibited cell.
    std::map<std::pair<int, int>, int> grupos, profes, aulas;
    bool indeterminado = false, conexion = false;
    for (int i = 0; i <= UltimaSesion; ++i) {
        const RegSesion& s = VecSesion[i];
        indeterminado = indeterminado || s.Prof == Indeterminado;
        conexion = conexion || s.NCon != Ninguno;
        if (s.Posicion < 0)
            continue;
        const int g = Ocupante({s.GrupReasig, s.Grup});
        const int p = Ocupante({s.ProfReasig, s.Prof, s.ProfAsignado});
        const int au = Ocupante({s.AulaReasig, s.Aula, s.AulaAsignada});
        ASSERT_GE(g, 0);
        ASSERT_GE(p, 0);
        ASSERT_GE(au, 0);
        for (int c = s.Posicion; c < s.Posicion + s.Duracion; ++c) {
            const auto [celda, nueva] = grupos.emplace(std::pair(g, c), Anillo(i));
            EXPECT_TRUE(nueva || celda->second == Anillo(i)) << "grupo " << g << " celda " << c;
            EXPECT_EQ(++profes[std::pair(p, c)], 1) << "profesor " << p << " celda " << c;
            EXPECT_EQ(++aulas[std::pair(au, c)], 1) << "aula " << au << " celda " << c;
            EXPECT_NE(VecProf[p].Preferencias[c], 'x');
        }
    }
    EXPECT_TRUE(indeterminado);
    EXPECT_TRUE(conexion);

    // Each subjects-of-teachers row gives out as many groups as the
    // subject has lines with an undetermined teacher, each column to a
    // teacher of the staff.
    ASSERT_GT(NumAsigProf, 0);
    for (int r = 0; r < NumAsigProf; ++r) {
        const RegAsigProf& fila = VecAsigProf[r];
        int grupos = 0;
        for (int k = 0; k < ProfesPorAsigProf; ++k)
            if (fila.NGR[k] > 0) {
                grupos += fila.NGR[k];
                EXPECT_NE(BuscarEntidad(VecProf, TextoDe(fila.PR[k]), -1, NumProf), Ninguno)
                    << "fila " << r;
            }
        int lineas = 0;
        for (int i = 0; i < NumAsig; ++i)
            lineas += TextoDe(VecAsig[i].ASIG) == TextoDe(fila.ASIG) && VecAsig[i].PROF[0] == '*';
        EXPECT_EQ(grupos, lineas) << "fila " << r;
    }
}

// The parts written are those the program stacks from the lines: a load and
// a regeneration of the unchanged data, as the solution window runs it after
// a load, puts every part back where it was, with nothing taken out.
TEST_P(EscuelaSinteticaTest, RegeneradaSinCambiosConservaCadaParte)
{
    const std::string ruta = (carpeta / "a.DAT").string();
    ASSERT_EQ(GenerarEscuela(GetParam().nivel, 42), 1);
    ASSERT_EQ(GuardarDatos(usuario, ruta), 1);
    ASSERT_EQ(LeerDatos(usuario, ruta), 1);
    auto partes = [] {
        std::vector<std::vector<int>> v;
        for (int k = 0; k <= UltimaSesion; ++k) {
            const RegSesion& s = VecSesion[k];
            v.push_back({s.Asig, s.Posicion, s.Duracion, s.Siguiente, s.Estado, s.ProfAsignado,
                         s.AulaAsignada});
        }
        return v;
    };
    const auto antes = partes();
    usuario.avisos.clear();

    ServiciosNumerar servicios;
    servicios.Comprobaciones = ComprobacionesGeneracion;
    TrabajoNumerar trabajo;
    ASSERT_EQ(Regenerar(usuario, trabajo, servicios), 1);
    EXPECT_EQ(UltimaSesion + 1, static_cast<int>(antes.size()));
    EXPECT_TRUE(partes() == antes);
    EXPECT_TRUE(usuario.avisos.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Niveles, EscuelaSinteticaTest,
    ::testing::Values(CasoNivel{"S", NivelEscuela::S, 15, 8, 14, 130, 170},
                      CasoNivel{"M", NivelEscuela::M, 60, 24, 54, 480, 620},
                      CasoNivel{"L", NivelEscuela::L, 130, 50, 116, 1150, 1450},
                      CasoNivel{"XL", NivelEscuela::XL, 400, 250, 400, 4300, 4700},
                      CasoNivel{"T", NivelEscuela::T, 34, 24, 48, 420, 540, 100, 95},
                      CasoNivel{"TL", NivelEscuela::TL, 70, 50, 99, 980, 1200, 100, 95}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
