/*
 * Tests ComponerCelda, which fills one ContenidoCelda for a grid cell of a timetable view. The
 * result holds drawing operations with their texts, one or two halves with background, bands,
 * parts, free text and permutation number, and flags for cut line and focus. MedirRejilla and
 * TextoCampo are tested too. The fixture builds a VistaSoluc from the view's global ConfigCeldas
 * record, with rows for entities 0 and 1, and composes every cell at 112 by 48. In one-entity
 * views day d is column d + 1 and hour h is row h; in many-entity views, with six hours a day, day
 * d and hour h sit at column 6d + h.
 */
#include "solution/CeldaSoluc.h"

#include "solution/EstadoSoluc.h"

#include "tests/solution/SolucionPrueba.h"

#include <string>
#include <vector>

namespace {

// The texts a cell writes, in order, skipping headings' empty ones.
std::vector<std::string> Textos(const ContenidoCelda& c)
{
    std::vector<std::string> textos;
    for (int i = 0; i < c.numOps; ++i)
        if (c.ops[i].tipo == TipoOp::Texto && c.ops[i].texto[0])
            textos.emplace_back(c.ops[i].texto);
    return textos;
}

class CeldaSolucTest : public SolucionPrueba
{
protected:
    void SetUp() override
    {
        SolucionPrueba::SetUp();
        VaciarCeldasPermutar();
        for (int k = 0; k < 2; ++k)
            m_filas[k] = k;
    }

    VistaSoluc Vista(int vista, int entidad = 0)
    {
        VistaSoluc v;
        v.vista = vista;
        // A pointer into the global record, so edits made after Vista still reach the next
        // Componer.
        v.config = &ConfigCeldas[ConfigDeVista(vista)];
        v.vector = VectorDeVista(vista);
        v.entidad = entidad;
        v.filas = m_filas;
        v.numFilas = 2;
        return v;
    }

    ContenidoCelda& Componer(const VistaSoluc& v, int columna, int fila)
    {
        // Every call refills the same m_celda, so a reference from an earlier call shows the
        // latest cell; each result is read before the next is composed.
        ComponerCelda(v, columna, fila, 112, 48, m_celda);
        return m_celda;
    }

    int m_filas[2] = {};
    ContenidoCelda m_celda;
};

struct CasoVista
{
    const char* nombre;
    int vista;
    int entidad;
    int columna;
    int fila;
    std::vector<std::string> textos;
};

class TextosVistaTest : public CeldaSolucTest, public ::testing::WithParamInterface<CasoVista>
{
};

// MAT for 1A by P1 in A1 on day 2 (Tuesday), hour 3; LEN for 1B by P2 in A2
// on day 1, hour 1.
TEST_P(TextosVistaTest, EscribeLosCamposDeLaVista)
{
    Sesion(0, 0, 0, 0, 1, Celda(1, 4));
    Sesion(1, 1, 1, 1, 1, Celda(0, 0));
    const CasoVista& caso = GetParam();
    const ContenidoCelda& c = Componer(Vista(caso.vista, caso.entidad), caso.columna, caso.fila);
    EXPECT_EQ(Textos(c), caso.textos);
}

// Each case composes one cell and names its test. The teacher view writes subject and group, the
// group view subject and teacher, and the room view all three. Teacher 1 has nothing at that cell,
// and row headings write only the entity's name.
INSTANTIATE_TEST_SUITE_P(
    Vistas, TextosVistaTest,
    ::testing::Values(CasoVista{"Profesor", VistaProf, 0, 2, 3, {"MAT", "1A"}},
                      CasoVista{"Grupo", VistaGrup, 0, 2, 3, {"MAT", "P1"}},
                      CasoVista{"Aula", VistaAula, 0, 2, 3, {"MAT", "P1", "1A"}},
                      CasoVista{"OtroProfesorVacio", VistaProf, 1, 2, 3, {}},
                      CasoVista{"Profesores", VistaProfes, 0, 6 + 2 + 1, 1, {"MAT", "1A"}},
                      CasoVista{"ProfesoresSegundaFila", VistaProfes, 0, 1, 2, {"LEN", "1B"}},
                      CasoVista{"Grupos", VistaGrupos, 0, 9, 1, {"MAT", "P1"}},
                      CasoVista{"Aulas", VistaAulas, 0, 9, 1, {"MAT", "P1", "1A"}},
                      CasoVista{"CabeceraFilaProfesores", VistaProfes, 0, 0, 1, {"Ana Prieto"}},
                      CasoVista{"CabeceraFilaGrupos", VistaGrupos, 0, 0, 2, {"1B"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(CeldaSolucTest, ColorDeFondoSegunEstadoYSeleccion)
{
    struct Caso
    {
        std::uint8_t estado;
        int seleccion;
        std::int32_t fondo;
    };
    // With selection -1 the colour follows the state; selection 0 turns the cell black whatever
    // its state.
    const Caso casos[] = {
        {0, -1, ColorOcupada}, {EstadoFija, -1, ColorFija}, {EstadoMarcada, -1, ColorMarcada},
        {0, 0, ColorNegro},    {EstadoFija, 0, ColorNegro},
    };
    const int p = Sesion(0, 0, 0, 0, 1, Celda(0, 0));
    for (const Caso& caso : casos) {
        VecSesion[p].Estado = caso.estado;
        ConfigCeldas[CeldaProfesor].SesionSeleccion = caso.seleccion;
        EXPECT_EQ(Componer(Vista(VistaProf), 1, 1).mitades[0].fondo, caso.fondo)
            << int(caso.estado) << " " << caso.seleccion;
    }
    // Row 2 holds no session and stays white.
    EXPECT_EQ(Componer(Vista(VistaProf), 1, 2).mitades[0].fondo, ColorBlanco);
}

TEST_F(CeldaSolucTest, SeleccionPintaLaConexionEntera)
{
    Linea(0, 7);
    Linea(1, 7);
    const int a = Sesion(0, 0, 0, 0, 1, Celda(0, 0));
    Sesion(1, 1, 1, 1, 1, Celda(2, 2));
    Sesion(2, 0, 1, 1, 1, Celda(3, 0));
    // Selecting a also blackens the session at day 2, hour 2 of the second group, as part of its
    // connection, but not the one at day 3, hour 1.
    ConfigCeldas[CeldaGrupos].SesionSeleccion = a;
    const VistaSoluc v = Vista(VistaGrupos);
    EXPECT_EQ(Componer(v, 1, 1).mitades[0].fondo, ColorNegro);
    EXPECT_EQ(Componer(v, 6 * 2 + 2, 2).mitades[0].fondo, ColorNegro);
    EXPECT_EQ(Componer(v, 6 * 3 + 1, 1).mitades[0].fondo, ColorOcupada);
}

TEST_F(CeldaSolucTest, SesionDeDosHorasSeContinuaSinRepetir)
{
    CopiarTexto(ConfigCeldas[CeldaProfesor].Campos[1], "Pref");
    ConfigCeldas[CeldaProfesor].Posiciones[1][2] = 10;
    ConfigCeldas[CeldaProfesor].Posiciones[1][3] = 10;
    // The second hour of the two-hour session is marked as a continuation and writes only "."
    // unless RepEnCadaCelda is set.
    Sesion(0, 0, 0, 0, 2, Celda(0, 2));
    const VistaSoluc v = Vista(VistaProf);

    const ContenidoCelda& primera = Componer(v, 1, 2);
    EXPECT_FALSE(primera.mitades[0].continuacion);
    EXPECT_EQ(Textos(primera), (std::vector<std::string>{"MAT", ".", "1A"}));

    const ContenidoCelda& segunda = Componer(v, 1, 3);
    EXPECT_TRUE(segunda.mitades[0].continuacion);
    EXPECT_EQ(Textos(segunda), std::vector<std::string>{"."});

    ConfigCeldas[CeldaProfesor].RepEnCadaCelda = 1;
    EXPECT_EQ(Textos(Componer(v, 1, 3)), (std::vector<std::string>{"MAT", ".", "1A"}));
    // The one-row views always write every hour.
    ConfigCeldas[CeldaProfesor].RepEnCadaCelda = 0;
    EXPECT_FALSE(Componer(Vista(VistaProfes), 3, 1).mitades[0].continuacion);
}

TEST_F(CeldaSolucTest, MediasHorasRepartenLasBandas)
{
    // Half hours double the row height to 96 and give a cell a second half.
    UsarMediasHoras = 1;
    // Two sessions of one ring for group 1A in the first half of hour 1,
    // one in the second half.
    const int a = Parte(0, 0, 0, 0, 1);
    const int b = Parte(1, 0, 1, 1, 1);
    Enlazar({a, b});
    PonerCadena(a, Celda(0, 0));
    Sesion(2, 0, 0, 0, 1, Celda(0, 1));
    // The walk starts at the part the cell holds.
    const bool primeraA = VecGrup[0].Celdas[Celda(0, 0)] == a;

    const ContenidoCelda& c = Componer(Vista(VistaGrup), 1, 1);
    // The ring a, b fills the first half with two bands; the session at Celda(0, 1) fills the
    // second half with one.
    EXPECT_EQ(c.mitades[0].numBandas, 2);
    EXPECT_EQ(c.mitades[0].partes[0], primeraA ? a : b);
    EXPECT_EQ(c.mitades[0].partes[1], primeraA ? b : a);
    ASSERT_TRUE(c.mitades[1].usada);
    EXPECT_EQ(c.mitades[1].numBandas, 1);
    const std::vector<std::string> esperados =
        primeraA ? std::vector<std::string>{"MAT", "P1", "LEN", "P2", "ING", "P1"}
                 : std::vector<std::string>{"LEN", "P2", "MAT", "P1", "ING", "P1"};
    EXPECT_EQ(Textos(c), esperados);
}

TEST_F(CeldaSolucTest, TextoLibreMuestraLasLineasQueCaben)
{
    UsarMediasHoras = 1;
    ConfigCeldas[CeldaProfesor].NumLineas = 3; // six lines: three a half
    RegTextoLibre& t = VecTextosLibres[4];
    t.Posicion = static_cast<std::int16_t>(Celda(1, 2));
    CopiarTexto(t.Prof, "P1");
    for (int i = 0; i < LineasTextoLibre; ++i)
        CopiarTexto(t.Textos[i], std::string(1, static_cast<char>('a' + i)));
    const ContenidoCelda& c = Componer(Vista(VistaProf), 2, 2);
    // Of the six lines, only the three that fit a half are drawn.
    EXPECT_EQ(c.mitades[0].textoLibre, 4);
    EXPECT_EQ(c.mitades[0].lineasLibres, 3);
    EXPECT_EQ(Textos(c), (std::vector<std::string>{"a", "b", "c"}));
    // Another teacher's timetable does not show it.
    EXPECT_EQ(Componer(Vista(VistaProf, 1), 2, 2).mitades[0].textoLibre, -1);
}

TEST_F(CeldaSolucTest, AcumularGruposJuntaLasLetrasYLosAlumnos)
{
    // The third values, 20 and 12, add up to the 32 expected as the student count.
    Linea(0, 5, 20);
    Linea(1, 5, 12);
    const int a = Parte(0, 0, 0, 0, 2);
    const int b = Parte(1, 1, 0, 1, 2);
    Enlazar({a, b});
    PonerCadena(a, Celda(0, 0));
    ConfigCelda& config = ConfigCeldas[CeldaProfesor];
    config.AcumularGrupos = 1;
    CopiarTexto(config.Campos[3], "Gru");
    CopiarTexto(config.Campos[4], "NAI");
    VecSesion[b].NomAsg = 0;
    const bool primeraA = VecProf[0].Celdas[Celda(0, 0)] == a;
    const ContenidoCelda& c = Componer(Vista(VistaProf), 1, 1);
    // With groups accumulated, the ring's two parts share one band, and their letters are joined
    // in ring order.
    EXPECT_EQ(c.mitades[0].numBandas, 1); // one session a half
    EXPECT_EQ(Textos(c), (std::vector<std::string>{"MAT", primeraA ? "1A" : "1B",
                                                   primeraA ? "A,B" : "B,A", "32"}));
}

TEST_F(CeldaSolucTest, LineasDeCorte)
{
    // Rows 3 and 5 get a cut only while Lineas is set; in the many-entity view the same hours are
    // columns 6 + fila on row 1.
    Cortes[0] = 3;
    Cortes[1] = 5;
    ConfigCeldas[CeldaProfesor].Lineas = 1;
    ConfigCeldas[CeldaProfesores].Lineas = 1;
    for (int fila = 1; fila <= 6; ++fila) {
        const bool esperado = fila == 3 || fila == 5;
        EXPECT_EQ(Componer(Vista(VistaProf), 1, fila).corte, esperado) << fila;
        EXPECT_EQ(Componer(Vista(VistaProfes), 6 + fila, 1).corte, esperado) << fila;
    }
    ConfigCeldas[CeldaProfesor].Lineas = 0;
    EXPECT_FALSE(Componer(Vista(VistaProf), 1, 3).corte);
}

TEST_F(CeldaSolucTest, CamposMasAnchosQueLaCeldaSeRecortan)
{
    // A position of 500 for field 0 would carry its text far past the 112-wide cell; every text's
    // right edge is kept within 110.
    ConfigCeldas[CeldaProfesor].Posiciones[0][2] = 500;
    Sesion(0, 0, 0, 0, 1, Celda(0, 0));
    const ContenidoCelda& c = Componer(Vista(VistaProf), 1, 1);
    for (int i = 0; i < c.numOps; ++i)
        if (c.ops[i].tipo == TipoOp::Texto) {
            EXPECT_LE(c.ops[i].rect.der, 112 - 2);
        }
}

TEST_F(CeldaSolucTest, NumeroDePermutacion)
{
    const int p = Sesion(0, 0, 0, 0, 2, Celda(0, 0));
    // Swap slot 3 holds the session's second part, and row 1, the session's first hour, reports
    // that slot; row 4 has no session and reports 0.
    CeldasPermutar[3] = {p + 1, Celda(0, 2)};
    EXPECT_EQ(Componer(Vista(VistaAula), 1, 1).mitades[0].permutacion, 3);
    EXPECT_EQ(Componer(Vista(VistaAula), 1, 4).mitades[0].permutacion, 0);
}

TEST_F(CeldaSolucTest, SeleccionDeCelda)
{
    ConfigCelda& config = ConfigCeldas[CeldaProfesores];
    config.DiaSeleccion = 1;
    config.HoraSeleccion = 2;
    config.EntidadSeleccion = 1;
    // Day 1, hour 2 of entity 1 is column 6 + 2 on row 2; the same column on row 1 belongs to the
    // other entity.
    EXPECT_TRUE(Componer(Vista(VistaProfes), 6 + 2, 2).foco);
    EXPECT_FALSE(Componer(Vista(VistaProfes), 6 + 2, 1).foco);
}

// What is not valid is not drawn, and nothing crashes.
TEST_F(CeldaSolucTest, EntradaInvalidaNoPintaNada)
{
    const int p = Sesion(0, 0, 0, 0, 1, Celda(0, 0));

    // Hours outside the week.
    ConfigCeldas[CeldaProfesor].DesdeHora = 8;
    ConfigCeldas[CeldaProfesor].HastaHora = 9;
    EXPECT_EQ(Componer(Vista(VistaProf), 1, 1).tipo, TipoCeldaSoluc::Nada);
    ConfigCeldas[CeldaProfesores].DesdeHora = 5;
    ConfigCeldas[CeldaProfesores].HastaHora = 3;
    EXPECT_EQ(MedirRejilla(Vista(VistaProfes)).columnas, 1);
    EXPECT_EQ(Componer(Vista(VistaProfes), 1, 1).tipo, TipoCeldaSoluc::Nada);
    ConfigCeldas[CeldaProfesor].DesdeHora = 1;
    ConfigCeldas[CeldaProfesor].HastaHora = 6;

    // Rows that name no entity, and an entity out of range.
    m_filas[0] = -1;
    m_filas[1] = 57;
    EXPECT_EQ(Componer(Vista(VistaProfes), 1, 1).tipo, TipoCeldaSoluc::Nada);
    EXPECT_EQ(Componer(Vista(VistaProfes), 1, 2).tipo, TipoCeldaSoluc::Nada);
    EXPECT_EQ(Componer(Vista(VistaProfes), 1, 3).tipo, TipoCeldaSoluc::Nada);
    EXPECT_EQ(Componer(Vista(VistaProf, 9), 1, 1).tipo, TipoCeldaSoluc::Nada);

    // A ring that never comes back, and a cell pointing past the parts.
    VecSesion[p].Siguiente = p + 1;
    VecSesion[p + 1] = VecSesion[p];
    VecSesion[p + 1].Siguiente = p + 1;
    UltimaSesion = p + 1;
    EXPECT_EQ(Componer(Vista(VistaProf), 1, 1).tipo, TipoCeldaSoluc::Horario);
    // 11000 lies past the parts, so the half reports part -1.
    VecProf[0].Celdas[Celda(0, 2)] = 11000;
    EXPECT_EQ(Componer(Vista(VistaProf), 1, 2).mitades[0].parte, -1);

    // No teachers at all: not even the headings.
    NumProf = 0;
    // With no teachers, the corner gives nothing and the heading row gets no drawing operations.
    EXPECT_EQ(Componer(Vista(VistaProf), 0, 0).tipo, TipoCeldaSoluc::Nada);
    EXPECT_EQ(Componer(Vista(VistaProfes), 1, 0).numOps, 0);
}

TEST_F(CeldaSolucTest, MedidasDeLaRejilla)
{
    MedidasRejilla m = MedirRejilla(Vista(VistaProf));
    EXPECT_EQ(m.columnas, 6);
    EXPECT_EQ(m.filas, 7);
    EXPECT_EQ(m.anchoColumna, 112);
    EXPECT_EQ(m.altoFila, 48);
    m = MedirRejilla(Vista(VistaGrupos));
    EXPECT_EQ(m.columnas, 31);
    EXPECT_EQ(m.filas, 3);
    UsarMediasHoras = 1;
    EXPECT_EQ(MedirRejilla(Vista(VistaProf)).altoFila, 96);
}

TEST_F(CeldaSolucTest, DuracionSumaLosMinutosDeLaSesion)
{
    // Each hour row gets a two-character duration, 55 on even rows and 30 on odd ones; the 165
    // expected for the three-hour session equals three 55s.
    for (int k = 0; k < NumFilasHoras; ++k) {
        TablaHoras[k].LongDuracion = 2;
        std::memcpy(TablaHoras[k].Duracion, k % 2 ? "30" : "55", 2);
    }
    const int p = Sesion(0, 0, 0, 0, 3, Celda(0, 2));
    ContextoCampo contexto;
    contexto.vector = VecProf;
    contexto.entidad = 0;
    contexto.dia = 0;
    contexto.celda = 2;
    char texto[20];
    ASSERT_TRUE(TextoCampo("dura", p, contexto, texto, sizeof texto));
    EXPECT_STREQ(texto, "[165m]");
    // An unknown field name, or a part past the table, makes TextoCampo return false.
    EXPECT_FALSE(TextoCampo("Xyz", p, contexto, texto, sizeof texto));
    EXPECT_FALSE(TextoCampo("As4", 11000, contexto, texto, sizeof texto));
}

} // namespace
