/*
 * Checks that PartirRutaDatos splits the global RutaDatos into UnidadDatos, DirDatos, NombreDatos
 * and ExtDatos, with one row per path shape.
 */
#include "core/Globales.h"

#include <gtest/gtest.h>

namespace {

struct CasoRuta
{
    const char* nombre;
    const char* ruta;
    const char* dir;
    const char* nombreDatos;
    const char* ext;
};

class PartirRutaDatosTest : public ::testing::TestWithParam<CasoRuta>
{
protected:
    // RutaDatos is global, so it is cleared after each case.
    void TearDown() override { RutaDatos.clear(); }
};

TEST_P(PartirRutaDatosTest, PartesDeLaRuta)
{
    const CasoRuta& caso = GetParam();
    RutaDatos = caso.ruta;
    PartirRutaDatos();
    EXPECT_EQ(UnidadDatos, "");
    EXPECT_EQ(DirDatos, caso.dir);
    EXPECT_EQ(NombreDatos, caso.nombreDatos);
    EXPECT_EQ(ExtDatos, caso.ext);
}

// The folder keeps its trailing '/', only the last dot starts the extension ("b.c.DAT"), and an
// empty path gives all parts empty.
INSTANTIATE_TEST_SUITE_P(
    Casos, PartirRutaDatosTest,
    ::testing::Values(CasoRuta{"Completa", "/srv/HORARIOS/CENTRO.DAT", "/srv/HORARIOS/", "CENTRO",
                               ".DAT"},
                      CasoRuta{"SinExtension", "/srv/centro", "/srv/", "centro", ""},
                      CasoRuta{"SinCarpeta", "anonimo.dat", "", "anonimo", ".dat"},
                      CasoRuta{"DosPuntos", "/a/b.c.DAT", "/a/", "b.c", ".DAT"},
                      CasoRuta{"Vacia", "", "", "", ""}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
