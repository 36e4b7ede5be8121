/*
 * Checks NuevaSolucion on the fixture's school. A successful call rebuilds the sessions with every
 * position at -1 and updates the solution flags. Rejected checks make it return -1 and leave the
 * session table empty. The checks run with PreguntarComprobaciones cleared. Each test swaps the
 * checks by replacing or wrapping the Comprobaciones member of ServiciosNumerar.
 */
#include "engine/NuevaSolucion.h"

#include "ModeloPrueba.h"

#include "engine/Comprobaciones.h"

#include "core/Parametros.h"

namespace {

class NuevaSolucionTest : public ModeloPrueba {};

TEST_F(NuevaSolucionTest, ConstruyeLasPartesSinColocar)
{
    Anadir({.sesi = "21"});
    VecSesion[0].Posicion = 3; // a solution before: emptied first
    HaySolucion = false;
    SolucionModificada = true;
    ASSERT_EQ(NuevaSolucion(usuario), 1);
    EXPECT_TRUE(HaySolucion);
    EXPECT_FALSE(SolucionModificada);
    EXPECT_FALSE(SolucionOrganizada);
    EXPECT_TRUE(ClavesPendientes);
    EXPECT_EQ(UltimaSesion, 2);
    for (int k = 0; k <= UltimaSesion; ++k)
        EXPECT_EQ(VecSesion[k].Posicion, -1);
}

TEST_F(NuevaSolucionTest, DatosRechazadosDejanLaSolucionVacia)
{
    Anadir({.sesi = "21"});
    ServiciosNumerar conErrores;
    // Checks that return 0 make NuevaSolucion return -1; UltimaSesion at 0 and Ninguno in the
    // first session's Asig show that no session was left built.
    conErrores.Comprobaciones = [](Interlocutor&, TrabajoNumerar&) { return 0; };
    EXPECT_EQ(NuevaSolucion(usuario, conErrores), -1);
    EXPECT_EQ(UltimaSesion, 0);
    EXPECT_EQ(VecSesion[0].Asig, Ninguno);
}

TEST_F(NuevaSolucionTest, NuncaPreguntaSiHacerComprobaciones)
{
    Anadir({.sesi = "21"});
    PreguntarComprobaciones = true; // left so by a generation of every session
    bool preguntaria = true;
    ServiciosNumerar espia;
    // The default checks are kept so that the spy only records the flag and then does the real
    // work.
    const auto comprobar = espia.Comprobaciones;
    espia.Comprobaciones = [&preguntaria, comprobar](Interlocutor& u, TrabajoNumerar& t) {
        preguntaria = PreguntarComprobaciones;
        return comprobar(u, t);
    };
    ASSERT_EQ(NuevaSolucion(usuario, espia), 1);
    EXPECT_FALSE(preguntaria);
    // The generation that places the new parts asks again.
    EXPECT_TRUE(PreguntarComprobaciones);
}

} // namespace
