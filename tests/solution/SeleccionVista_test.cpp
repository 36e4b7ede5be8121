#include "solution/SeleccionVista.h"

#include "tests/solution/SolucionPrueba.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A view laid out as the window lays it out: its rows (one-row views) and
// the entity it shows (single views).
struct Disposicion
{
    int vista = VistaProfes;
    std::vector<int> filas{0, 1, 2};
    int entidad = 0;
};

struct Caso
{
    const char* nombre;
    int vista;
    // The relayout, on the disposition and the model.
    std::function<void(Disposicion&)> cambio;
    bool queda;      // the pick is kept
    int entidad;     // and names this slot
    int columna = 0; // at this cell of the grid (0: not checked)
    int fila = 0;
};

// Teachers P1, P2, P3 and a session of P1 and one of P2 on Tuesday hour 3;
// the user picked Tuesday hour 3 of P2 in "Profes.", or of P1 in "Prof.".
class SeleccionVistaTest : public SolucionPrueba, public ::testing::WithParamInterface<Caso>
{
protected:
    void SetUp() override
    {
        SolucionPrueba::SetUp();
        Profesor(2, "P3");
        m_p1 = Sesion(0, 0, 0, 0, 1, Celda(1, 4));
        m_p2 = Sesion(1, 1, 1, 1, 1, Celda(1, 4));
    }

    static int Celda(int dia, int media) { return dia * 2 * NumHoras + media; }

    VistaSoluc Estado(const Disposicion& d, const SeleccionVista* s)
    {
        VistaSoluc v;
        v.vista = d.vista;
        v.config = &ConfigCeldas[ConfigDeVista(d.vista)];
        v.vector = VectorDeVista(d.vista);
        v.entidad = d.entidad;
        v.filas = d.filas.data();
        v.numFilas = static_cast<int>(d.filas.size());
        v.seleccion = s;
        return v;
    }

    int m_p1 = -1, m_p2 = -1;
};

TEST_P(SeleccionVistaTest, SigueALoElegido)
{
    const Caso& caso = GetParam();
    Disposicion d;
    d.vista = caso.vista;
    SeleccionVista s;
    // Tuesday hour 3: of P2 in the view of all, of P1 in the view of one.
    const bool unaFila = VistaUnaFila(caso.vista);
    const int elegido = unaFila ? 1 : 0;
    ASSERT_TRUE(unaFila ? SeleccionarEnRejilla(s, Estado(d, &s), 6 + 3, 2, 0)
                        : SeleccionarEnRejilla(s, Estado(d, &s), 2, 3, 0));
    const int sesion = elegido == 1 ? m_p2 : m_p1;
    ASSERT_EQ(s.entidad, elegido);
    ASSERT_EQ(static_cast<int>(s.sesion), sesion);

    caso.cambio(d);
    const VistaSoluc v = Estado(d, &s);
    EXPECT_EQ(SeguirSeleccion(s, v), caso.queda);
    int dia = 0, celda = 0, entidad = 0;
    EXPECT_EQ(CeldaSeleccionada(s, v, dia, celda, entidad), caso.queda);
    if (!caso.queda) {
        EXPECT_FALSE(HaySeleccion(s));
        return;
    }
    EXPECT_EQ(entidad, caso.entidad);
    EXPECT_EQ(dia, 1);
    EXPECT_EQ(celda, 4);
    // The session drawn selected is the one picked, whatever the view shows.
    EXPECT_EQ(static_cast<int>(s.sesion), sesion);
    int columna = 0, fila = 0;
    ASSERT_TRUE(CeldaDeSeleccion(s, v, columna, fila));
    if (caso.columna) {
        EXPECT_EQ(columna, caso.columna);
        EXPECT_EQ(fila, caso.fila);
    }
    // The grid's cell there is the cell picked, drawn selected.
    int d2 = 0, c2 = 0, e2 = 0;
    ASSERT_TRUE(PosicionCelda(v, columna, fila, d2, c2, e2));
    EXPECT_EQ(d2, 1);
    EXPECT_EQ(c2, 4);
    EXPECT_EQ(e2, caso.entidad);
    auto contenido = std::make_unique<ContenidoCelda>();
    ComponerCelda(v, columna, fila, 100, 40, *contenido);
    EXPECT_TRUE(contenido->foco);
}

// A teacher deleted, or a new one put in slot e, as the data frame's
// handlers leave the model.
void Borrar(int e)
{
    VaciarEntidad(VecProf[e]);
}
void Nuevo(int e, const char* abrev)
{
    VecProf[e].Id = e;
    CopiarTexto(VecProf[e].ABREV, abrev);
    NumProf = std::max(NumProf, e + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Disposiciones, SeleccionVistaTest,
    ::testing::Values(
        Caso{"SinCambios", VistaProfes, [](Disposicion&) {}, true, 1, 6 + 3, 2},
        Caso{"Ordenadas", VistaProfes,
             [](Disposicion& d) {
                 d.filas = {2, 0, 1};
             },
             true, 1, 6 + 3, 3},
        Caso{"UnoAnadidoDelante", VistaProfes,
             [](Disposicion& d) {
                 Nuevo(3, "P0");
                 d.filas = {3, 0, 1, 2};
             },
             true, 1, 6 + 3, 3},
        Caso{"UnoBorradoDelante", VistaProfes,
             [](Disposicion& d) {
                 Borrar(0);
                 d.filas = {1, 2};
             },
             true, 1, 6 + 3, 1},
        Caso{"ElElegidoBorrado", VistaProfes,
             [](Disposicion& d) {
                 Borrar(1);
                 d.filas = {0, 2};
             },
             false, -1},
        Caso{"OtroEnSuSlot", VistaProfes,
             [](Disposicion&) {
                 Borrar(1);
                 Nuevo(1, "P9");
             },
             false, -1},
        Caso{"RenombradoYMovido", VistaProfes,
             [](Disposicion& d) {
                 Borrar(1);
                 Nuevo(3, "P2");
                 d.filas = {0, 3, 2};
             },
             true, 3, 6 + 3, 2},
        Caso{"DesdeLaHoraElegida", VistaProfes,
             [](Disposicion&) { ConfigCeldas[CeldaProfesores].DesdeHora = 3; }, true, 1, 4 + 1, 2},
        Caso{"DespuesDeLaHoraElegida", VistaProfes,
             [](Disposicion&) { ConfigCeldas[CeldaProfesores].DesdeHora = 4; }, false, -1},
        Caso{"SemanaMasCorta", VistaProfes, [](Disposicion&) { NumDias = 1; }, false, -1},
        Caso{"MismoProfesor", VistaProf, [](Disposicion&) {}, true, 0, 2, 3},
        Caso{"ElNavegador", VistaProf, [](Disposicion& d) { d.entidad = 1; }, true, 1, 2, 3},
        Caso{"ElNavegadorAUnoLibre", VistaProf,
             [](Disposicion& d) {
                 Borrar(1);
                 d.entidad = 1;
             },
             false, -1},
        Caso{"ProfDesdeLaHoraElegida", VistaProf,
             [](Disposicion&) { ConfigCeldas[CeldaProfesor].DesdeHora = 3; }, true, 0, 2, 1}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The configuration keeps the docked window's pick, and a window starts from
// what it keeps.
TEST_F(SeleccionVistaTest, ConfiguracionSigueALaSeleccion)
{
    Disposicion d;
    SeleccionVista s;
    ASSERT_TRUE(SeleccionarEnRejilla(s, Estado(d, &s), 6 + 3, 2, 0));
    ConfigCelda& config = ConfigCeldas[CeldaProfesores];
    SeleccionAConfig(s, config);
    EXPECT_EQ(config.EntidadSeleccion, 1);
    EXPECT_EQ(config.DiaSeleccion, 1);
    EXPECT_EQ(config.HoraSeleccion, 4);
    EXPECT_EQ(static_cast<int>(config.SesionSeleccion), m_p2);
    const SeleccionVista otra = SeleccionDeConfig(config, VistaProfes);
    EXPECT_EQ(otra.entidad, 1);
    EXPECT_EQ(otra.dia, 1);
    EXPECT_EQ(otra.hora, 4);
    EXPECT_EQ(static_cast<int>(otra.sesion), m_p2);

    SoltarSeleccion(s);
    SeleccionAConfig(s, config);
    EXPECT_EQ(config.EntidadSeleccion, -1);
    EXPECT_EQ(static_cast<int>(config.SesionSeleccion), -1);
    EXPECT_FALSE(HaySeleccion(SeleccionDeConfig(config, VistaProfes)));
    // A view of one timetable has its pick on the one it shows.
    EXPECT_TRUE(HaySeleccion(SeleccionDeConfig(config, VistaProf)));
}

} // namespace
