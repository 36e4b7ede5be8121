#include "engine/Bucles.h"

#include "BusquedaPrueba.h"

#include "engine/Colocar.h"

namespace {

class BuclesTest : public BusquedaPrueba
{
};

TEST_F(BuclesTest, GeneracionCompletaColocaTodo)
{
    Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .sesi = "2111"});
    Anadir({.asig = "LEN", .grup = "1A", .prof = "P2", .aula = "A1", .sesi = "1111"});
    Anadir({.asig = "ING", .grup = "1B", .prof = "P1", .aula = "A2", .sesi = "111"});
    const ResultadoGeneracion r = GenerarSinVentana(anfitrion);
    const ComprobacionHorario c = ComprobarHorario({}, false);
    EXPECT_TRUE(r.llegoAlFin);
    EXPECT_TRUE(c.valido);
    EXPECT_EQ(c.noColocadas, 0);
    EXPECT_EQ(c.colocadas, 12);
}

} // namespace
