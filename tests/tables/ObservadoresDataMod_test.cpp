#include "tables/ObservadoresDataMod.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

struct Contador final : ObservadorDataMod
{
    int avisos = 0;
    ObservadoresDataMod::Suscripcion* cortar = nullptr; // ended when told
    void AsigCambiadas() override
    {
        ++avisos;
        if (cortar)
            cortar->Terminar();
    }
};

constexpr auto Aviso = &ObservadorDataMod::AsigCambiadas;

// An observer hears while its subscription lives: not after it is
// destroyed, moved into another that is assigned over, or ended by an
// observer told before it in the same notice.
TEST(ObservadoresDataModTest, SoloOyeMientrasViveSuSuscripcion)
{
    ObservadoresDataMod lista;
    Contador a, b, c;
    ObservadoresDataMod::Suscripcion sa = lista.Suscribir(a);
    {
        const ObservadoresDataMod::Suscripcion sb = lista.Suscribir(b);
        lista.Avisar(Aviso);
    }
    lista.Avisar(Aviso);
    EXPECT_EQ(a.avisos, 2);
    EXPECT_EQ(b.avisos, 1);

    ObservadoresDataMod::Suscripcion movida = std::move(sa);
    sa = ObservadoresDataMod::Suscripcion(); // the moved-from ends nothing
    lista.Avisar(Aviso);
    EXPECT_EQ(a.avisos, 3);
    movida = lista.Suscribir(b);
    lista.Avisar(Aviso);
    EXPECT_EQ(a.avisos, 3);
    EXPECT_EQ(b.avisos, 2);

    ObservadoresDataMod::Suscripcion sc = lista.Suscribir(c);
    b.cortar = &sc;
    lista.Avisar(Aviso);
    EXPECT_EQ(b.avisos, 3);
    EXPECT_EQ(c.avisos, 0);
    lista.Avisar(Aviso);
    EXPECT_EQ(b.avisos, 4);
    EXPECT_EQ(c.avisos, 0);
}

} // namespace
