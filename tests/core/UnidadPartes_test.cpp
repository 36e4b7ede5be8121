#include "core/UnidadPartes.h"

#include "core/Cadena.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/ParametrosGenerales.h"

#include "tests/comun/InterlocutorGuion.h"

#include "HorarioPrueba.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// One line of one group and one teacher; its sessions are laid by hand as
// the stacking lays them: a ring of parts of one unit each at consecutive
// indexes, the first linking to the last, each other to the one before.
class UnidadPartesTest : public HorarioPrueba
{
protected:
    void SetUp() override
    {
        HorarioPrueba::SetUp();
        NumAsig = 1;
        VecAsig[0].Id = 0;
        Grupo(0);
        Profesor(0);
        HaySolucion = true;
        VersionDatos = 'H';
    }
    void TearDown() override
    {
        CapSesion = 12000;
        HaySolucion = false;
        HorarioPrueba::TearDown();
    }

    // A session of n parts of unidad cells, placed from posicion, or
    // unplaced when it is -1.
    void Sesion(int n, int unidad, int posicion)
    {
        for (int j = 0; j < n; ++j) {
            const int i = Parte(0, 0, 0, Ninguno, unidad, j);
            RegSesion& s = VecSesion[i];
            s.NumPartes = static_cast<std::int16_t>(n);
            s.NumCadena = static_cast<std::int16_t>(n > 1 ? i - j : Ninguno);
            s.ColumnaConex = static_cast<std::uint8_t>(i);
            s.Posicion = posicion < 0 ? -1 : posicion + j * unidad;
            for (int c = s.Posicion; posicion >= 0 && c < s.Posicion + unidad; ++c)
                VecProf[0].Celdas[c] = VecGrup[0].Celdas[c] = i;
            s.Siguiente = n < 2 ? i : (j == 0 ? i + n - 1 : i - 1);
        }
    }

    static std::vector<unsigned char> Partes()
    {
        const auto* b = reinterpret_cast<const unsigned char*>(VecSesion);
        return {b, b + sizeof(RegSesion) * static_cast<std::size_t>(UltimaSesion + 1)};
    }

    static std::vector<int> Celdas() { return {VecProf[0].Celdas, VecProf[0].Celdas + MaxCeldas}; }

    static ParametrosGenerales ConMediasHoras(bool medias)
    {
        ParametrosGenerales p = ParametrosActuales();
        p.MediasHoras = medias;
        return p;
    }
};

// Half-hour parts that do not make whole hours: half hours stay on, with a
// message, and the parts and cells stay as they were.
struct CasoJuntar
{
    const char* nombre;
    int partes;   // half-hour parts of the session
    int posicion; // where it stands
    bool otroEstado;
};

class NoSeJuntan : public UnidadPartesTest, public ::testing::WithParamInterface<CasoJuntar>
{
};

TEST_P(NoSeJuntan, LasMediasHorasSiguen)
{
    const CasoJuntar& caso = GetParam();
    Sesion(caso.partes, 1, caso.posicion);
    if (caso.otroEstado)
        VecSesion[1].Estado = EstadoFija;
    UsarMediasHoras = 1;
    const std::vector<unsigned char> partes = Partes();
    const std::vector<int> celdas = Celdas();

    const PartesEnUnidad corte = CortarPartes(VecSesion, UltimaSesion, 1, 2);
    EXPECT_EQ(corte.sinCortar, 1);
    for (const RegSesion& s : corte.partes) {
        EXPECT_EQ(s.Posicion, -1);
        EXPECT_EQ(s.Duracion, 2);
    }

    InterlocutorGuion usuario;
    EXPECT_EQ(AplicarParametrosGenerales(ConMediasHoras(false), usuario),
              ResultadoParametros::Aceptado);
    EXPECT_EQ(UsarMediasHoras, 1);
    ASSERT_EQ(usuario.avisos.size(), 1u);
    EXPECT_EQ(usuario.avisos[0].rfind("Se han encontrado sesiones puestas en medias horas.", 0),
              0u);
    EXPECT_EQ(Partes(), partes);
    EXPECT_EQ(Celdas(), celdas);
}

INSTANTIATE_TEST_SUITE_P(UnidadPartes, NoSeJuntan,
                         ::testing::Values(CasoJuntar{"MediaHoraSola", 1, 2, false},
                                           CasoJuntar{"HoraYMedia", 3, 2, false},
                                           CasoJuntar{"EmpiezaEnMediaHora", 2, 3, false},
                                           CasoJuntar{"MitadesDeOtroEstado", 2, 2, true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Two half hours that make an hour become one part on the same cells; an
// emptied part (of a deleted line) stays one part.
TEST_F(UnidadPartesTest, DosMediasHorasSonUnaHora)
{
    Sesion(2, 1, 6);
    VaciarParte(m_partes++);
    Sesion(4, 1, -1);
    UsarMediasHoras = 1;

    InterlocutorGuion usuario;
    EXPECT_EQ(AplicarParametrosGenerales(ConMediasHoras(false), usuario),
              ResultadoParametros::Aceptado);
    EXPECT_TRUE(usuario.avisos.empty());
    EXPECT_EQ(UsarMediasHoras, 0);
    ASSERT_EQ(UltimaSesion, 3);
    EXPECT_EQ(VecSesion[0].Posicion, 6);
    EXPECT_EQ(VecSesion[0].Duracion, 2);
    EXPECT_EQ(VecSesion[0].Siguiente, 0);
    EXPECT_EQ(VecSesion[0].NumPartes, 1);
    EXPECT_EQ(VecSesion[0].NumCadena, Ninguno);
    EXPECT_EQ(VecSesion[1].Asig, Ninguno);
    EXPECT_EQ(VecSesion[1].Siguiente, 1);
    EXPECT_EQ(VecSesion[2].Siguiente, 3);
    EXPECT_EQ(VecSesion[3].Siguiente, 2);
    EXPECT_EQ(VecSesion[3].NumParte, 1);
    for (int c = 0; c < MaxCeldas; ++c)
        EXPECT_EQ(VecProf[0].Celdas[c], c == 6 || c == 7 ? 0 : -1) << c;
    EXPECT_TRUE(SolucionModificada);
    EXPECT_FALSE(SolucionOrganizada);
}

// Half hours the parts cannot hold: half hours stay off, with the memory
// message that names the limit, and the parts and cells stay as they were.
TEST_F(UnidadPartesTest, SinSitioParaLasMediasHorasNadaCambia)
{
    Sesion(2, 2, 4);
    const std::vector<unsigned char> partes = Partes();
    const std::vector<int> celdas = Celdas();
    CapSesion = 3;

    InterlocutorGuion usuario;
    EXPECT_EQ(AplicarParametrosGenerales(ConMediasHoras(true), usuario),
              ResultadoParametros::Aceptado);
    EXPECT_EQ(UsarMediasHoras, 0);
    ASSERT_EQ(usuario.avisos.size(), 1u);
    EXPECT_EQ(usuario.avisos[0],
              "MEMORIA INSUFICIENTE EN MEDIAS HORAS\nCon medias horas las sesiones ocupar\xED"
              "an "
              "4 partes, y un archivo de datos admite como m\xE1ximo 3. Se sigue trabajando en "
              "horas enteras; para usar medias horas hay que quitar sesiones.");
    EXPECT_EQ(Partes(), partes);
    EXPECT_EQ(Celdas(), celdas);
}

} // namespace
