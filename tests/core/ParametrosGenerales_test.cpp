#include "core/ParametrosGenerales.h"

#include "core/Configuracion.h"
#include "core/Medidas.h"
#include "core/Modelo.h"
#include "core/Parametros.h"

#include "tests/comun/InterlocutorGuion.h"

#include <gtest/gtest.h>

#include <cstring>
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
    NumAsig = 1;
    std::strcpy(VecAsig[0].NHORAS, "2\xBD");
    UsarMediasHoras = 1;
    InterlocutorGuion usuario{Respuesta::Si};
    ParametrosGenerales p = ParametrosActuales();
    p.MediasHoras = false;
    EXPECT_EQ(AplicarParametrosGenerales(p, usuario), ResultadoParametros::Aceptado);
    EXPECT_EQ(UsarMediasHoras, 1);
    ASSERT_EQ(usuario.avisos.size(), 1u);
    EXPECT_EQ(usuario.avisos[0],
              "Se ha encontrado alguna asignatura que utiliza medias horas. \n No se puede "
              "cambiar esta opci\xF3n.");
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
