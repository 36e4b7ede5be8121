/*
 * Tests for the change viewer that draws one grid per teacher, group or room touched by the shown
 * combination. BuscarEntidadesTocadas gathers those entities from the change list.
 * BuscarCambioEnHora and ContenidoCeldaCambio then tell, cell by cell, which session shows and
 * whether the cell is a move's origin, its destination or both. The tests also cover the labels,
 * the day and hour headers, and the page layout of the grids. PonerCadena places a session in the
 * timetable and Cambiar records its move in combination 0, which SetUp makes the current one. The
 * grids then show the session at its new cell and mark both ends of the move.
 */
#include "engine/VerCambios.h"

#include "engine/Valoracion.h"

#include "tests/engine/CambiosPrueba.h"

#include "core/Cadena.h"
#include "core/Modelo.h"
#include "core/Texto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace CambiosPrueba;

// Week of 5 days of 6 hours (12 cells a day). The combination shown is 0.
class VerCambiosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(ReservarMemoria(), 1);
        Preparar(5, 6, false);
        CombinacionActual = 0;
    }
    void TearDown() override { LiberarMemoria(); }

    // Day index passed to ContenidoCeldaCambio; its cells start at 12.
    static constexpr int Martes = 1;
};

TEST_F(VerCambiosTest, EntidadesTocadasOrdenadasYSinRepetir)
{
    const int a = Sesion(1, 1, 1, 1, 2);
    const int b = Sesion(0, 0, 1, Ninguno, 2);
    const int c = Sesion(2, 0, Ninguno, 0, 2);
    VecSesion[c].ProfReasig = 0; // the reassigned teacher is touched too
    Cambiar(0, a, 2, 0);
    Cambiar(0, 20000, -1, -1); // a separator is passed over
    Cambiar(0, b, 4, 0);
    Cambiar(0, c, 6, 0);
    Cambiar(0, -1, -1, -1); // the end of the list
    Cambiar(0, Sesion(0, 0, 0, 0, 2), 8, 0);

    const EntidadesTocadas t = BuscarEntidadesTocadas(0);

    // Results come sorted and without repeats. The groups touched are 1, 0, 0, and they come back
    // as {0, 1}. Teacher 0 comes only from c's reassignment.
    EXPECT_EQ(t.profes, (std::vector<int>{0, 1}));
    EXPECT_EQ(t.grupos, (std::vector<int>{0, 1}));
    EXPECT_EQ(t.aulas, (std::vector<int>{0, 1}));
    EXPECT_TRUE(BuscarEntidadesTocadas(201).profes.empty());
}

TEST_F(VerCambiosTest, MasDeCienEntidadesDeUnTipo)
{
    // Each group gets its own Id and its own session. All 150 must be returned.
    for (int k = 0; k < 150; ++k) {
        VecGrup[k].Id = k;
        Cambiar(0, Sesion(0, k, Ninguno, Ninguno, 2), 0, -1);
    }
    EXPECT_EQ(BuscarEntidadesTocadas(0).grupos.size(), 150u);
}

TEST_F(VerCambiosTest, Rotulos)
{
    // Teachers show code and name, groups and rooms their code after a space. A negative index or
    // an unknown type gives empty text.
    EXPECT_EQ(RotuloEntidad(TipoProf, 1), " (P2)-Luis");
    EXPECT_EQ(RotuloEntidad(TipoGrupo, 0), " 1A");
    EXPECT_EQ(RotuloEntidad(TipoAula, 1), " A2");
    EXPECT_EQ(RotuloEntidad(TipoAula, -1), "");
    EXPECT_EQ(RotuloEntidad(9, 0), "");
}

// One session of teacher P1, group 1A, room A1 moved from Monday's first hour
// to Tuesday's third: lime where it leaves, aqua where it arrives, for each of
// the three entities it occupies.
class UnaSesionMovida : public VerCambiosTest, public ::testing::WithParamInterface<int>
{};

TEST_P(UnaSesionMovida, OrigenLimaDestinoAgua)
{
    // Hour h of day d is cell d * 12 + h * 2, so (Martes, 2) is cell 16. BuscarCambioEnHora gives
    // -2 at the origin, the session at the destination and -1 elsewhere.
    const int tipo = GetParam();
    const int s = Sesion(0, 0, 0, 0, 2);
    ASSERT_GE(PonerCadena(s, 0), 0);
    Cambiar(0, s, 12 + 4, 0);

    EXPECT_EQ(BuscarCambioEnHora(tipo, 0, 0), -2);
    EXPECT_EQ(BuscarCambioEnHora(tipo, 0, 16), s);
    EXPECT_EQ(BuscarCambioEnHora(tipo, 0, 2), -1);
    EXPECT_EQ(BuscarCambioEnHora(tipo, 1, 16), -1); // another entity

    const CeldaCambio origen = ContenidoCeldaCambio(tipo, 0, 0, 0);
    EXPECT_EQ(origen.arriba.marca, MarcaCambio::Origen);
    EXPECT_EQ(origen.arriba.texto, ""); // the session has left
    const CeldaCambio destino = ContenidoCeldaCambio(tipo, 0, Martes, 2);
    EXPECT_EQ(destino.arriba.marca, MarcaCambio::Destino);
    EXPECT_EQ(destino.arriba.texto, "MAT");
    const CeldaCambio otra = ContenidoCeldaCambio(tipo, 0, Martes, 3);
    EXPECT_EQ(otra.arriba.marca, MarcaCambio::Ninguna);
}

INSTANTIATE_TEST_SUITE_P(Tipos, UnaSesionMovida,
                         ::testing::Values(TipoProf, TipoGrupo, TipoAula),
                         [](const auto& info) {
                             return std::string(info.param == TipoProf    ? "Profesor"
                                                : info.param == TipoGrupo ? "Grupo"
                                                                          : "Aula");
                         });

TEST_F(VerCambiosTest, SolapeEnAmarillo)
{
    // The six cells move from 0..5 to 2..7. Hour 0 is origin only, hours 1 and 2 are both origin
    // and destination, hour 3 is destination only and hour 4 is untouched. Origin cells lose their
    // text once the session has left.
    const int s = Sesion(0, 0, 0, 0, 6); // three hours
    ASSERT_GE(PonerCadena(s, 0), 0);
    Cambiar(0, s, 2, 0); // one hour later

    std::vector<MarcaCambio> marcas;
    for (int h = 0; h < 5; ++h)
        marcas.push_back(ContenidoCeldaCambio(TipoProf, 0, 0, h).arriba.marca);

    EXPECT_EQ(marcas, (std::vector<MarcaCambio>{MarcaCambio::Origen, MarcaCambio::OrigenYDestino,
                                                MarcaCambio::OrigenYDestino,
                                                MarcaCambio::Destino, MarcaCambio::Ninguna}));
    EXPECT_EQ(ContenidoCeldaCambio(TipoProf, 0, 0, 0).arriba.texto, "");
    EXPECT_EQ(ContenidoCeldaCambio(TipoProf, 0, 0, 1).arriba.texto, "MAT");
    EXPECT_EQ(ContenidoCeldaCambio(TipoProf, 0, 0, 3).arriba.texto, "MAT");
}

TEST_F(VerCambiosTest, ParteLargaDeRejillaMarcaTodasSusCeldas)
{
    const int s = Sesion(0, 0, 0, 0, 2);
    // Duracion covers cells 4..7 from cell 4, so hours 2 and 3 are both marked.
    VecSesion[s].Duracion = 4; // a two-hour block in one part
    Cambiar(0, s, 4, -1);
    EXPECT_EQ(ContenidoCeldaCambio(TipoProf, 0, 0, 2).arriba.marca, MarcaCambio::Destino);
    EXPECT_EQ(ContenidoCeldaCambio(TipoProf, 0, 0, 3).arriba.marca, MarcaCambio::Destino);
    EXPECT_EQ(ContenidoCeldaCambio(TipoProf, 0, 0, 3).arriba.texto, "MAT");
}

TEST_F(VerCambiosTest, ReasignadoTieneRejillaPeroNoMarcas)
{
    const int s = Sesion(0, 0, 0, 0, 2);
    // The reassigned teacher 1 is listed as touched, but only teacher 0, who holds the session,
    // gets the marks.
    VecSesion[s].ProfReasig = 1;
    Cambiar(0, s, 4, -1);

    EXPECT_EQ(BuscarEntidadesTocadas(0).profes, std::vector<int>{1});
    EXPECT_EQ(ContenidoCeldaCambio(TipoProf, 1, 0, 2).arriba.marca, MarcaCambio::Ninguna);
    EXPECT_EQ(ContenidoCeldaCambio(TipoProf, 0, 0, 2).arriba.marca, MarcaCambio::Destino);
}

TEST_F(VerCambiosTest, LaQueSeQuedaSigueEnSuCelda)
{
    const int queda = Sesion(1, 0, 0, 0, 2);
    // Cell 12 is Tuesday's first hour. The unmoved session there keeps its text and gets no mark.
    ASSERT_GE(PonerCadena(queda, 12), 0);
    const int movida = Sesion(0, 0, 0, 0, 2);
    ASSERT_GE(PonerCadena(movida, 0), 0);
    Cambiar(0, movida, 2, 0);

    const CeldaCambio celda = ContenidoCeldaCambio(TipoGrupo, 0, Martes, 0);
    EXPECT_EQ(celda.arriba.texto, "LEN");
    EXPECT_EQ(celda.arriba.marca, MarcaCambio::Ninguna);
}

TEST_F(VerCambiosTest, TextoLibreCuandoNoHaySesion)
{
    RegTextoLibre& t = VecTextosLibres[3];
    // Cell 14 is Tuesday hour 1. The free text is matched to the teacher by code and cut to four
    // characters. The preference comes from the same cell of the teacher's Preferencias.
    t.Posicion = 12 + 2;
    CopiarTexto(t.Prof, "P1");
    CopiarTexto(t.Textos[0], "Guardia larga");
    VecProf[0].Preferencias[14] = 'x';

    const CeldaCambio celda = ContenidoCeldaCambio(TipoProf, 0, Martes, 1);

    EXPECT_EQ(celda.arriba.texto, "Guar");
    EXPECT_FALSE(celda.arriba.conParte);
    EXPECT_EQ(celda.arriba.preferencia, 'x');
}

struct CasoMedias
{
    const char* nombre;
    int celdas;   // length of the session placed at the hour's first cell
    int abajo;    // 1 when the second half shows an abbreviation
    int linea;    // 1 when a line separates the halves
};

class MediasHorasTest : public VerCambiosTest, public ::testing::WithParamInterface<CasoMedias>
{};

TEST_P(MediasHorasTest, MitadDeAbajo)
{
    const CasoMedias& caso = GetParam();
    // Half-hour mode is on, so each hour cell has an upper and a lower half.
    Preparar(5, 6, true);
    const int s = Sesion(0, 0, 0, 0, caso.celdas);
    Cambiar(0, s, 0, -1);

    const CeldaCambio celda = ContenidoCeldaCambio(TipoProf, 0, 0, 0);

    EXPECT_EQ(celda.arriba.texto, "MAT");
    EXPECT_EQ(celda.arriba.marca, MarcaCambio::Destino);
    EXPECT_EQ(celda.abajo.texto, caso.abajo ? "MAT" : "");
    EXPECT_EQ(celda.lineaMedia, caso.linea != 0);
    // Only a two-cell session also marks the lower half.
    EXPECT_EQ(celda.abajo.marca, caso.celdas > 1 ? MarcaCambio::Destino : MarcaCambio::Ninguna);
}

INSTANTIATE_TEST_SUITE_P(Sesiones, MediasHorasTest, ::testing::Values(
    CasoMedias{"UnaHoraUnaAbreviatura", 2, 0, 0},
    CasoMedias{"MediaHoraDejaLibreLaOtraMitad", 1, 0, 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(VerCambiosTest, DosSesionesDistintasEnUnaHoraSeSeparan)
{
    Preparar(5, 6, true);
    const int a = Sesion(0, 0, 0, 0, 1);
    const int b = Sesion(1, 0, 0, 0, 1);
    // a takes cell 0 and b cell 1 of the same hour. Being different sessions, they fill separate
    // halves with a line between them.
    ASSERT_GE(PonerCadena(b, 1), 0);
    Cambiar(0, a, 0, -1);

    const CeldaCambio celda = ContenidoCeldaCambio(TipoProf, 0, 0, 0);

    EXPECT_EQ(celda.arriba.texto, "MAT");
    EXPECT_EQ(celda.abajo.texto, "LEN");
    EXPECT_TRUE(celda.lineaMedia);
}

TEST_F(VerCambiosTest, FueraDeLaSemanaNoHayNada)
{
    const int s = Sesion(0, 0, 0, 0, 2);
    Cambiar(0, s, 0, -1);
    // Day 5 and hour 6 fall outside the 5-by-6 week; CapProf and type 7 are out of range.
    EXPECT_TRUE(ContenidoCeldaCambio(TipoProf, 0, 5, 0).arriba.texto.empty());
    EXPECT_TRUE(ContenidoCeldaCambio(TipoProf, 0, 0, 6).arriba.texto.empty());
    EXPECT_TRUE(ContenidoCeldaCambio(TipoProf, CapProf, 0, 0).arriba.texto.empty());
    EXPECT_TRUE(ContenidoCeldaCambio(7, 0, 0, 0).arriba.texto.empty());
    EXPECT_EQ(ContenidoCeldaCambio(TipoProf, 0, 0, 0).arriba.texto, "MAT");
}

TEST_F(VerCambiosTest, Cabeceras)
{
    EXPECT_EQ(CabeceraDiaCambio(2), "Mier");
    EXPECT_EQ(CabeceraHoraCambio(2), "3a"); // row 4 of the hour table
    EXPECT_EQ(CabeceraHoraCambio(20), "");
    EXPECT_EQ(CabeceraDiaCambio(7), "");
}

TEST_F(VerCambiosTest, GeometriaYColocacion)
{
    GeometriaVerCambios g = CalcularGeometriaVerCambios();
    // The grid is 188 wide and 99 high. Half-hours add 72 to the height and give rows of 24.
    EXPECT_EQ(g.ancho, 5 * 32 + 28);
    EXPECT_EQ(g.alto, 13 * 6 + 21);
    UsarMediasHoras = 1;
    EXPECT_EQ(CalcularGeometriaVerCambios().alto, 13 * 6 + 21 + 12 * 6);
    EXPECT_EQ(CalcularGeometriaVerCambios().altoFila, 24);

    // 188 wide: a page of 616 holds (616 - 20) / 198 = 3 per row.
    EXPECT_EQ(RejillasPorFila(g, 616), 3);
    // g keeps the height of 99 computed before half-hours were enabled. Index 3 wraps to a second
    // row of grids: it sits at the left margin, 20 below that row's start, with its label 2 below.
    const PosicionRejilla cuarta = ColocarRejilla(g, 616, 3);
    EXPECT_EQ(cuarta.izquierda, 5);
    EXPECT_EQ(cuarta.arriba, (g.alto + 20) + 20);
    EXPECT_EQ(cuarta.arribaRotulo, (g.alto + 20) + 2);
    // Index 2 is third in the first row, two grid widths plus gaps from the left: 2 * 193 + 5 =
    // 391.
    EXPECT_EQ(ColocarRejilla(g, 616, 2).izquierda, 2 * (g.ancho + 5) + 5);

    // A page narrower than one grid: one per row, never a division by zero.
    EXPECT_EQ(RejillasPorFila(g, 50), 1);
    EXPECT_EQ(RejillasPorFila(g, 0), 1);
    // At one grid per row, index 2 is in the third row.
    EXPECT_EQ(ColocarRejilla(g, 10, 2).arriba, 2 * (g.alto + 20) + 20);
}

} // namespace
