#include "engine/Colocar.h"

#include "BusquedaPrueba.h"

#include "engine/Bucles.h"
#include "engine/Combinaciones.h"

#include "core/Configuracion.h"
#include "core/Globales.h"
#include "core/SesionesRetenidas.h"
#include "tests/comun/CarpetaTemporal.h"

#include <ostream>
#include <string>

namespace {

// A flexible connection over a week of two one-hour days. Level 1 holds
// MAT and LEN of 1A (P1, P4) in columns 0 and 1; level 2 holds ING and FIS
// of 1B (P2, P3), one under each. The teacher of level 1's column 1 may
// teach only on day 0 and the level-2 line first laid under it only on
// day 1, so the grid as first laid cannot be placed; with level 2 rotated
// by one column it can.
class ConexFlexTest : public BusquedaPrueba
{
protected:
    void SetUp() override
    {
        BusquedaPrueba::SetUp();
        carpeta = CarpetaPrograma;
        CarpetaPrograma = programa.Ruta().string();
        NumDias = 2;
        NumHoras = 1;
        Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .sesicon = "1", .nconflex = 7,
                .nivel = 1});
        Anadir({.asig = "LEN", .grup = "1A", .prof = "P4", .sesicon = "1", .nconflex = 7,
                .nivel = 1});
        Anadir({.asig = "ING", .grup = "1B", .prof = "P2", .sesicon = "1", .nconflex = 7,
                .nivel = 2});
        Anadir({.asig = "FIS", .grup = "1B", .prof = "P3", .sesicon = "1", .nconflex = 7,
                .nivel = 2});
        ASSERT_EQ(AsignarClaves(usuario), 1);
        ASSERT_EQ(Lineas(7).size(), 2u); // one row per level in use
        arriba = Lineas(7)[1][1];
        abajo = Lineas(7)[1][0];
        ASSERT_EQ(Lineas(7)[0][1], 1);
        ASSERT_NE(arriba, -1);
        ASSERT_NE(abajo, -1);
        // Day 0 is cells 0 and 1, day 1 cells 2 and 3.
        for (int x : {2, 3})
            Preferencia(VecProf, 3, x, 'z');
        const int t = VecAsig[arriba].IdxProf;
        for (int x : {0, 1})
            Preferencia(VecProf, t, x, 'z');
        ClavesPendientes = true;
    }
    void TearDown() override
    {
        CarpetaPrograma = carpeta;
        BusquedaPrueba::TearDown();
    }
    std::string carpeta;
    CarpetaTemporal programa; // the program folder of the run
    int arriba = -1, abajo = -1;
};

TEST_F(ConexFlexTest, TrasUnFalloLaRejillaSeRedistribuyeYSeColoca)
{
    const ResultadoGeneracion r = GenerarSinVentana(anfitrion, busqueda);
    const ComprobacionHorario c = ComprobarHorario({}, false);
    EXPECT_TRUE(r.llegoAlFin);
    EXPECT_EQ(r.reinicios, 0);
    EXPECT_TRUE(c.valido);
    EXPECT_EQ(c.noColocadas, 0);
    // Level 2 turned by one column: the line that could not go with LEN now
    // goes with MAT, on day 1.
    EXPECT_EQ(Lineas(7)[1][1], abajo);
    EXPECT_EQ(Lineas(7)[1][0], arriba);
    EXPECT_EQ(VecSesion[ParteDeLinea(arriba)].Posicion, 2);
    EXPECT_EQ(VecSesion[ParteDeLinea(1)].Posicion, 0);
}

TEST_F(ConexFlexTest, LasSesionesRetenidasSiguenALaRejillaQueGira)
{
    // A session of each line of level 2 held by number, as the cut (also
    // selected and edited) session and a view's selection are when Todas
    // las sesiones starts; the grid then turns under them.
    Preparar();
    SolucionModificada = false;
    SoltarRetenidas();
    SesionCopiada = SesionSeleccionada = SesionEditada = ParteDeLinea(arriba);
    ConfigCeldas[CeldaProfesor].SesionSeleccion = ParteDeLinea(abajo);
    const int cortada = SesionCopiada;

    GenerarSinVentana(anfitrion, busqueda);

    ASSERT_EQ(Lineas(7)[1][1], abajo) << "the grid did not turn";
    EXPECT_EQ(NumeracionRetenidas, NumeracionPartes);
    EXPECT_NE(ParteDeLinea(arriba), cortada) << "the part did not move";
    for (int p : {SesionCopiada, SesionSeleccionada, SesionEditada}) {
        ASSERT_GE(p, 0);
        EXPECT_EQ(VecSesion[p].Asig, arriba);
    }
    ASSERT_GE(ConfigCeldas[CeldaProfesor].SesionSeleccion, 0);
    EXPECT_EQ(VecSesion[ConfigCeldas[CeldaProfesor].SesionSeleccion].Asig, abajo);
    SoltarRetenidas();
}

TEST_F(ConexFlexTest, SinOtraDisposicionLaSesionQuedaSinColocar)
{
    // Neither line of level 2 may go with LEN now: no arrangement helps.
    for (int x : {0, 1})
        Preferencia(VecProf, VecAsig[abajo].IdxProf, x, 'z');
    const ResultadoGeneracion r = GenerarSinVentana(anfitrion, busqueda);
    const ComprobacionHorario c = ComprobarHorario({}, false);
    EXPECT_TRUE(r.llegoAlFin);
    EXPECT_GE(r.reinicios, 1);
    EXPECT_TRUE(c.valido);
    EXPECT_GT(c.noColocadas, 0);
}

// The host of the changes dialog: answers what the case says and keeps how
// many combinations it was shown.
class AnfitrionCambios : public AnfitrionSinVentana
{
public:
    explicit AnfitrionCambios(Interlocutor* usuario)
        : AnfitrionSinVentana(Avanzada(), usuario)
    {
    }
    void LeerCondiciones(const EstadoBusqueda& busqueda) override
    {
        AnfitrionSinVentana::LeerCondiciones(busqueda);
        MostrarCambiosOpt = 1;
    }
    int MostrarCambios() override
    {
        ++llamadas;
        vistas = NumCombinaciones;
        return respuesta;
    }
    int respuesta = 0;
    int llamadas = 0;
    int vistas = 0;

private:
    static OpcionesGeneracion Avanzada()
    {
        OpcionesGeneracion o;
        o.avanzada = true;
        return o;
    }
};

struct CasoCambios
{
    const char* nombre;
    int respuesta;
    int resultado;    // of ColocarSesion
    int aplicada;     // combination put into effect, -1 none
    int parada;       // ParadaUsuario afterwards
};

void PrintTo(const CasoCambios& caso, std::ostream* salida)
{
    *salida << caso.nombre;
}

// MAT of 1A fits only in the three free hours of a four-hour Monday: P1
// holds the first one with a fixed LEN.
class CambiosTest : public BusquedaPrueba, public ::testing::WithParamInterface<CasoCambios>
{
protected:
    void SetUp() override
    {
        BusquedaPrueba::SetUp();
        NumDias = 1;
        NumHoras = 4;
        mat = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1"});
        len = Anadir({.asig = "LEN", .grup = "1B", .prof = "P1", .aula = "A2"});
        Preparar();
        VecSesion[ParteDeLinea(len)].Estado |= EstadoFija;
        Poner(ParteDeLinea(len), 0);
    }
    void TearDown() override
    {
        GenAvanzada = 0;
        MostrarCambiosOpt = 0;
        BusquedaPrueba::TearDown();
    }
    int mat = 0, len = 0;
    AnfitrionCambios cambios{&usuario};
};

TEST_P(CambiosTest, LaRespuestaDelDialogoDecide)
{
    const CasoCambios& caso = GetParam();
    cambios.respuesta = caso.respuesta;
    const int s = ParteDeLinea(mat);
    const Foto antes = Fotografiar();
    busqueda.ParadaUsuario = 0;

    EXPECT_EQ(ColocarSesion(cambios, busqueda, s, -1), caso.resultado);

    EXPECT_EQ(cambios.llamadas, 1);
    EXPECT_EQ(cambios.vistas, 3);
    EXPECT_EQ(busqueda.ParadaUsuario, caso.parada);
    if (caso.aplicada >= 0) {
        EXPECT_EQ(VecSesion[s].Posicion, TablaCombinaciones[caso.aplicada].Cambios[0].Destino);
        EXPECT_EQ(busqueda.EstadoParada, Parada::EnMarcha);
    } else {
        // Nothing applied: the timetable is as it was, the session unplaced
        // and the run stopped after it.
        EXPECT_EQ(VecSesion[s].Posicion, -1);
        EXPECT_TRUE(Fotografiar() == antes);
        EXPECT_EQ(busqueda.EstadoParada, Parada::Parar);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Respuestas, CambiosTest,
    ::testing::Values(CasoCambios{"Ninguna", -1, 0, -1, 0},
                      CasoCambios{"Parar", -2, 0, -1, 1},
                      CasoCambios{"LaPrimera", 0, 1, 0, 0},
                      CasoCambios{"LaTercera", 2, 1, 2, 0},
                      CasoCambios{"FueraDeLaLista", 3, 0, -1, 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
