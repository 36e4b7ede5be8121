#include "solution/FilasInformes.h"

#include "tables/Cursor.h"
#include "tables/DataMod.h"

#include "core/IdentidadLineas.h"
#include "core/SesionesRetenidas.h"

#include "tests/comun/CarpetaTemporal.h"
#include "tests/comun/InterlocutorGuion.h"
#include "tests/solution/SolucionPrueba.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

// Three unplaced sessions, one of each line (MAT, LEN, ING), listed by the
// report of unplaced sessions; the user's row is LEN's.
class FilasInformesTest : public SolucionPrueba
{
protected:
    void SetUp() override
    {
        SolucionPrueba::SetUp();
        Apilar({0, 1, 2});
        m_dm = std::make_unique<TDataMod>(m_carpeta.Ruta(), m_usuario);
        ASSERT_EQ(m_dm->CrearTablas(m_usuario), 1);
    }
    void TearDown() override
    {
        m_dm.reset();
        SolucionPrueba::TearDown();
    }

    // The parts built anew from nothing, one session of each line given,
    // in that order.
    void Apilar(std::initializer_list<int> lineas)
    {
        m_partes = 0;
        UltimaSesion = -1;
        for (int linea : lineas)
            Sesion(linea, 0, 0, 0, 1, -1);
    }
    static int ParteDeLinea(int linea)
    {
        for (int p = 0; p <= UltimaSesion; ++p)
            if (VecSesion[p].Asig == linea)
                return p;
        return -1;
    }
    Cursor& Tabla() { return m_dm->TablaSinColocar; }
    // Fills the report again following part viejo; answers the part followed.
    int Rellenar(int viejo)
    {
        int seguida = -1;
        EXPECT_GE(RellenarTablaSiguiendo(Tabla(), Informe::SinColocar, nullptr, m_usuario, viejo,
                                         seguida),
                  0);
        return seguida;
    }

    CarpetaTemporal m_carpeta;
    InterlocutorGuion m_usuario;
    std::unique_ptr<TDataMod> m_dm;
};

struct CasoFila
{
    const char* nombre;
    std::function<void(FilasInformesTest&)> cambio;
    bool desfasada; // the parts were numbered anew
    bool seSigue;   // the row stays on LEN's session; otherwise it is let go
};

void PrintTo(const CasoFila& caso, std::ostream* salida)
{
    *salida << caso.nombre;
}

class FilaSeguida : public FilasInformesTest, public ::testing::WithParamInterface<CasoFila>
{
public:
    using FilasInformesTest::Apilar;
};

TEST_P(FilaSeguida, QuedaEnSuSesionOSeSuelta)
{
    const CasoFila& caso = GetParam();
    Rellenar(-1);
    const int fila = FilaDeParteInforme(Tabla(), ParteDeLinea(1));
    ASSERT_GE(fila, 0);
    const int viejo = ParteDeFilaInforme(Tabla(), fila);
    ASSERT_EQ(Tabla().Texto("ASIG"), "LEN");

    caso.cambio(*this);

    EXPECT_EQ(TablaDesfasada(Tabla()), caso.desfasada);
    const int seguida = Rellenar(viejo);
    EXPECT_FALSE(TablaDesfasada(Tabla()));
    if (!caso.seSigue) {
        EXPECT_EQ(seguida, -1);
        return;
    }
    ASSERT_EQ(seguida, ParteDeLinea(1));
    ASSERT_GE(FilaDeParteInforme(Tabla(), seguida), 0);
    EXPECT_EQ(Tabla().Texto("ASIG"), "LEN");
}

INSTANTIATE_TEST_SUITE_P(
    Cambios, FilaSeguida,
    ::testing::Values(CasoFila{"NadaCambia", [](FilasInformesTest&) {}, false, true},
                      CasoFila{"NumeradasDeNuevo",
                               [](FilasInformesTest&) { NumerarPartesDeNuevo(); }, true, true},
                      CasoFila{"EnOtroOrden",
                               [](FilasInformesTest& t) {
                                   static_cast<FilaSeguida&>(t).Apilar({2, 1, 0});
                                   NumerarPartesDeNuevo();
                               },
                               true, true},
                      CasoFila{"SinLaSesion",
                               [](FilasInformesTest& t) {
                                   static_cast<FilaSeguida&>(t).Apilar({0, 2});
                                   NumerarPartesDeNuevo();
                               },
                               true, false},
                      // A new line in the slot of LEN's deleted line is another line,
                      // even with a session of the same shape.
                      CasoFila{"OtraLineaEnSuHueco",
                               [](FilasInformesTest&) {
                                   DarIdLineaNueva(1);
                                   NumerarPartesDeNuevo();
                               },
                               true, false},
                      // Placed since: the report no longer lists it.
                      CasoFila{"YaColocada",
                               [](FilasInformesTest&) {
                                   PonerCadena(1, 0);
                                   NumerarPartesDeNuevo();
                               },
                               true, false}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
