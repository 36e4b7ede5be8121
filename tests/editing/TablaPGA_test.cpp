/*
 * Tests the TablaPGA grid, which puts teachers ('P'), groups ('G') or subjects ('A') on its rows
 * and columns and shows, in each cell, the third field of the lines that match both. The fixture
 * builds a small school with four lines, resolves their indexes with Claves and fixes the order of
 * each axis. Construir runs before cells are read, and rows and columns count from 1. The tests
 * cover which line a cell shows, cell colours, field editing, and creating, moving, cutting,
 * copying, pasting and deleting lines. They check the slot arrays, DatosModificados and, in some
 * tests, what GrabarAsigEnTabla writes.
 */
#include "editing/TablaPGA.h"

#include "editing/TablaMemoriaAsig.h"

#include "core/Busqueda.h"

#include "EscuelaPrueba.h"

#include <string>
#include <vector>

namespace {

// The small school: teachers P1 P2 P3, groups 1A 1B 1C 2A, subjects MAT LEN;
// lines 0 MAT/1A/P1, 1 LEN/1B/P2, 2 LEN/1A/P1 (the same teacher and group
// as line 0), 3 MAT/2A with the undetermined teacher "*".
class TablaPGATest : public EscuelaPrueba
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, then the school and its lines are added.
        EscuelaPrueba::SetUp();
        Escuela();
        Linea({.asig = "MAT", .grup = "1A", .prof = "P1"});
        Linea({.asig = "LEN", .grup = "1B", .prof = "P2", .nhoras = "4"});
        Linea({.asig = "LEN", .grup = "1A", .prof = "P1", .nhoras = "2"});
        Linea({.asig = "MAT", .grup = "2A", .prof = "*"});
        // Each line's subject, group and teacher indexes are looked up from its text.
        for (int s = 0; s < NumAsig; ++s)
            Claves(VecAsig[s]);
        // The axis orders list entity slots in display order: three teachers, four groups and two
        // subjects.
        m_tabla.FijarOrden('P', {0, 1, 2});
        m_tabla.FijarOrden('G', {0, 1, 2, 3});
        m_tabla.FijarOrden('A', {0, 1});
        // Cleared last, so that a test sees only the changes its own calls make.
        DatosModificados = false;
    }

    static void Claves(RegAsig& a)
    {
        // Fills the three index fields from the line's text with BuscarNomAsg and BuscarEntidad.
        // EjesDeCuatrocientos passes the line it adds through here as well.
        a.IdxNomAsg = BuscarNomAsg(TextoDe(a.ASIG), Ninguno);
        a.IdxGrup = BuscarEntidad(VecGrup, TextoDe(a.GRUP), Ninguno, NumGrup);
        a.IdxProf = BuscarEntidad(VecProf, TextoDe(a.PROF), Ninguno, NumProf);
    }

    // Every cell's text, a row per element, cells joined by commas.
    std::vector<std::string> Textos() const
    {
        std::vector<std::string> filas;
        // Rows and columns are 1-based, so both loops run up to NumFilas and NumColumnas
        // inclusive; e.g. teacher P1 with LEN only in 1A gives "LEN,,,".
        for (int f = 1; f <= m_tabla.NumFilas(); ++f) {
            std::string fila;
            for (int c = 1; c <= m_tabla.NumColumnas(); ++c)
                fila += (c > 1 ? "," : "") + m_tabla.TextoCelda(f, c);
            filas.push_back(fila);
        }
        return filas;
    }

    TablaPGA m_tabla;
};

// The axis types for rows and columns, and the expected text of every row as Textos builds it.
struct CasoModo
{
    const char* nombre;
    char filas;
    char columnas;
    std::vector<std::string> celdas;
};

class ModosPGATest : public TablaPGATest, public ::testing::WithParamInterface<CasoModo>
{
};

TEST_P(ModosPGATest, CeldasMuestranElTercero)
{
    const CasoModo& caso = GetParam();
    m_tabla.FijarEjes(caso.filas, caso.columnas);
    ASSERT_TRUE(m_tabla.Construir());
    EXPECT_EQ(Textos(), caso.celdas);
}

INSTANTIATE_TEST_SUITE_P(
    Ejes, ModosPGATest,
    ::testing::Values(
        // The later of two lines in one cell is shown; the "*" line is not.
        CasoModo{"ProfesPorGrupos", 'P', 'G', {"LEN,,,", ",LEN,,", ",,,"}},
        CasoModo{"GruposPorProfes", 'G', 'P', {"LEN,,", ",LEN,", ",,", ",,"}},
        CasoModo{"ProfesPorAsig", 'P', 'A', {"1A,1A", ",1B", ","}},
        CasoModo{"AsigPorProfes", 'A', 'P', {"1A,,", "1A,1B,"}},
        // Without teachers on the axes the "*" line shows its teacher.
        CasoModo{"GruposPorAsig", 'G', 'A', {"P1,P1", ",P2", ",", "*,"}},
        CasoModo{"AsigPorGrupos", 'A', 'G', {"P1,,,*", "P1,P2,,"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(TablaPGATest, EjesPorDefectoYTitulos)
{
    // Without FijarEjes the rows are teachers and the columns groups, which leaves subjects as the
    // third type.
    ASSERT_TRUE(m_tabla.Construir());
    EXPECT_EQ(m_tabla.Filas(), 'P');
    EXPECT_EQ(m_tabla.Columnas(), 'G');
    EXPECT_EQ(m_tabla.Tercero(), 'A');
    // Row 3 is the third teacher, P3, and column 4 is 2A. Column 5 lies past the four groups, so
    // its title is empty and, like row 0, its cells hold Ninguno.
    EXPECT_EQ(m_tabla.TituloFila(3), "P3");
    EXPECT_EQ(m_tabla.TituloColumna(4), "2A");
    EXPECT_EQ(m_tabla.TituloColumna(5), "");
    EXPECT_EQ(m_tabla.ValorCelda(0, 1), Ninguno);
    EXPECT_EQ(m_tabla.ValorCelda(1, 5), Ninguno);
}

TEST_F(TablaPGATest, UnTipoNoVaEnLosDosEjes)
{
    m_tabla.FijarEjes('G', 'P');
    // CambiarEje(true, ...) changes the columns: 'G' is refused because the rows already show
    // groups, and the columns stay 'P'.
    EXPECT_FALSE(m_tabla.CambiarEje(true, 'G'));
    EXPECT_EQ(m_tabla.Columnas(), 'P');
    EXPECT_TRUE(m_tabla.CambiarEje(true, 'A'));
    EXPECT_EQ(m_tabla.Columnas(), 'A');
    // There are two subjects, so there are two columns.
    EXPECT_EQ(m_tabla.NumColumnas(), 2);
}

TEST_F(TablaPGATest, LineaConEntidadQueYaNoExisteNoSeMuestra)
{
    // Line 1's teacher slot was given to another teacher; line 0 names a
    // group slot beyond the array.
    CopiarTexto(VecProf[1].ABREV, "P9");
    VecAsig[0].IdxGrup = 5000;
    ASSERT_TRUE(m_tabla.Construir());
    EXPECT_EQ(m_tabla.ValorCelda(2, 2), Ninguno);
    EXPECT_EQ(m_tabla.ValorCelda(1, 1), 2);
}

TEST_F(TablaPGATest, OrdenDescartaSlotsFueraYRepetidos)
{
    // -1 is negative, the second 2 repeats, and 400 and 7 lie past the three teachers, which
    // leaves {2, 0} in the order given.
    m_tabla.FijarOrden('P', {2, -1, 2, 400, 7, 0});
    EXPECT_EQ(m_tabla.Orden('P'), (std::vector<int>{2, 0}));
}

TEST_F(TablaPGATest, OtraAsigRecorreLasLineasDeLaCelda)
{
    ASSERT_TRUE(m_tabla.Construir());
    EXPECT_EQ(m_tabla.LineasEnCelda(1, 1), 2);
    EXPECT_EQ(m_tabla.OtraAsig(1, 1), 0);
    EXPECT_EQ(m_tabla.TextoCelda(1, 1), "MAT");
    EXPECT_EQ(m_tabla.OtraAsig(1, 1), 2);
    // One line: it alternates with the empty cell.
    EXPECT_EQ(m_tabla.OtraAsig(2, 2), Ninguno);
    EXPECT_EQ(m_tabla.OtraAsig(2, 2), 1);
}

TEST_F(TablaPGATest, ColoresDeLaCeldaActivaYDeSuConexion)
{
    VecAsig[1].NCON = 7;
    VecAsig[2].NCON = 7;
    ASSERT_TRUE(m_tabla.Construir());
    // Set after Construir, because ColorCelda reads the subject's colour at the time it is called.
    VecNomAsg[1].COLORFONDO = 0x00FF00;
    m_tabla.FilaActiva = 2;
    m_tabla.ColumnaActiva = 2;
    EXPECT_EQ(m_tabla.ColorCelda(2, 2).clase, ColorPGA::Clase::Destacado);
    EXPECT_EQ(m_tabla.ColorCelda(1, 1).clase, ColorPGA::Clase::Destacado);
    // Not connected to the active line: the cell of two lines is grey, the
    // one of one line keeps its subject's colours.
    VecAsig[2].NCON = Ninguno;
    EXPECT_EQ(m_tabla.ColorCelda(1, 1).clase, ColorPGA::Clase::Varias);
    // With the empty cell P3 x 1C active, the one-line cell P2 x 1B takes the background of LEN,
    // subject slot 1.
    m_tabla.FilaActiva = m_tabla.ColumnaActiva = 3;
    VecAsig[1].NCON = Ninguno;
    const ColorPGA propio = m_tabla.ColorCelda(2, 2);
    EXPECT_EQ(propio.clase, ColorPGA::Clase::Propio);
    EXPECT_EQ(propio.fondo, 0x00FF00);
    // The active cell with two lines tells that "Otra Asig." has one to show.
    m_tabla.FilaActiva = m_tabla.ColumnaActiva = 1;
    EXPECT_EQ(m_tabla.ColorCelda(1, 1).clase, ColorPGA::Clase::Varias);
    // An empty cell is Normal.
    EXPECT_EQ(m_tabla.ColorCelda(3, 3).clase, ColorPGA::Clase::Normal);
}

// Every cell that has a line to show besides the one it shows is grey,
// active or not: two lines, or one while the cell shows none.
TEST_F(TablaPGATest, CeldaDeVariasLineasEsGrisAunqueNoEsteActiva)
{
    ASSERT_TRUE(m_tabla.Construir());
    m_tabla.FilaActiva = m_tabla.ColumnaActiva = 3;
    // LineasDeCelda lists the cell's line slots in slot order, and cells out of range give an
    // empty list.
    EXPECT_EQ(m_tabla.LineasDeCelda(1, 1), (std::vector<int>{0, 2}));
    EXPECT_EQ(m_tabla.ColorCelda(1, 1).clase, ColorPGA::Clase::Varias);
    EXPECT_NE(m_tabla.ColorCelda(2, 2).clase, ColorPGA::Clase::Varias);
    m_tabla.NuevaAsig(2, 2);
    EXPECT_EQ(m_tabla.ColorCelda(2, 2).clase, ColorPGA::Clase::Varias);
    EXPECT_EQ(m_tabla.ColorCelda(3, 3).clase, ColorPGA::Clase::Normal);
    EXPECT_TRUE(m_tabla.LineasDeCelda(0, 1).empty());
    EXPECT_TRUE(m_tabla.LineasDeCelda(1, 9).empty());
}

TEST_F(TablaPGATest, CamposDeCeldaVaciaYLlena)
{
    ASSERT_TRUE(m_tabla.Construir());
    const CamposPGA llena = m_tabla.CamposCelda(2, 2);
    EXPECT_EQ(llena.asig, "LEN");
    EXPECT_EQ(llena.nhoras, "4");
    // The connection field of this line comes back as empty text.
    EXPECT_EQ(llena.ncon, "");
    // An empty cell gives the row's teacher and the column's group, with the other fields blank,
    // ready for a new line.
    const CamposPGA vacia = m_tabla.CamposCelda(3, 3);
    EXPECT_EQ(vacia.prof, "P3");
    EXPECT_EQ(vacia.grup, "1C");
    EXPECT_EQ(vacia.asig, "");
    EXPECT_EQ(vacia.aula, "");
}

TEST_F(TablaPGATest, LineaCreadaEnCeldaVaciaLlegaALaTabla)
{
    ASSERT_TRUE(m_tabla.Construir());
    VaciarAsig(VecAsig[1]); // a freed slot is the first one taken
    CamposPGA campos = m_tabla.CamposCelda(3, 3);
    campos.asig = "MAT";
    campos.aula = "A2";
    campos.nhoras = "2";
    // An NCON of "0" is stored as Ninguno, while a NIVELCON of "3" becomes 3, as checked below.
    campos.ncon = "0";
    campos.nivelcon = "3";
    // SalirBusqueda writes the fields into free slot 1 and returns that slot, and the cell then
    // shows it.
    const int linea = m_tabla.SalirBusqueda(3, 3, campos);
    ASSERT_EQ(linea, 1);
    EXPECT_EQ(m_tabla.ValorCelda(3, 3), 1);
    EXPECT_TRUE(DatosModificados);
    const RegAsig& a = VecAsig[1];
    EXPECT_EQ(a.Id, 1);
    EXPECT_EQ(TextoDe(a.PROF), "P3");
    EXPECT_EQ(TextoDe(a.GRUP), "1C");
    EXPECT_EQ(TextoDe(a.ASIG), "MAT");
    EXPECT_EQ(TextoDe(a.AULA), "A2");
    EXPECT_EQ(a.NCON, Ninguno);
    EXPECT_EQ(a.NIVELCON, 3);
    // TextoEdicion is left empty once the line is written.
    EXPECT_EQ(m_tabla.TextoEdicion, "");

    ASSERT_EQ(GrabarAsigEnTabla(*m_dm), 1);
    Cursor& tabla = m_dm->TablaAsig;
    // There are four rows because the new line reuses slot 1.
    ASSERT_EQ(tabla.Cuenta(), 4);
    std::string prof, aula;
    for (tabla.Primero(); !tabla.Eof(); tabla.Siguiente())
        if (tabla.Entero("ID") == 1) {
            prof = tabla.Texto("PROF");
            aula = tabla.Texto("AULA");
        }
    EXPECT_EQ(prof, "P3");
    EXPECT_EQ(aula, "A2");
}

TEST_F(TablaPGATest, CeldaVaciaSinTextoNoCreaLinea)
{
    ASSERT_TRUE(m_tabla.Construir());
    CamposPGA campos = m_tabla.CamposCelda(3, 3);
    campos.aula = "A1";
    // With no subject text, leaving the cell creates no line and changes nothing, even though a
    // room was typed.
    EXPECT_EQ(m_tabla.SalirBusqueda(3, 3, campos), Ninguno);
    EXPECT_EQ(NumAsig, 4);
    EXPECT_FALSE(DatosModificados);
}

TEST_F(TablaPGATest, EditarLineaDeLaCelda)
{
    ASSERT_TRUE(m_tabla.Construir());
    CamposPGA campos = m_tabla.CamposCelda(2, 2);
    // Writing back the cell's own fields returns the line's slot and leaves DatosModificados
    // false.
    EXPECT_EQ(m_tabla.EscribirCampos(2, 2, campos), 1);
    EXPECT_FALSE(DatosModificados); // nothing changed
    campos.nhoras = "5";
    campos.ncon = "12";
    // The text fields go to the line: "12" becomes NCON 12 and "G" becomes TIPO 'G'.
    campos.tipo = "G";
    EXPECT_EQ(m_tabla.EscribirCampos(2, 2, campos), 1);
    EXPECT_TRUE(DatosModificados);
    EXPECT_EQ(TextoDe(VecAsig[1].NHORAS), "5");
    EXPECT_EQ(VecAsig[1].NCON, 12);
    EXPECT_EQ(VecAsig[1].TIPO, 'G');
}

TEST_F(TablaPGATest, NuevaAsigVaciaLaCeldaSinTocarLaLinea)
{
    ASSERT_TRUE(m_tabla.Construir());
    m_tabla.NuevaAsig(2, 2);
    EXPECT_EQ(m_tabla.ValorCelda(2, 2), Ninguno);
    EXPECT_EQ(TextoDe(VecAsig[1].ASIG), "LEN");
    EXPECT_EQ(m_tabla.CamposCelda(2, 2).prof, "P2");
}

TEST_F(TablaPGATest, ArrastrarCambiaElProfesorYGuardaLoDemas)
{
    ASSERT_TRUE(m_tabla.Construir());
    // Line 2 (P1, 1A, LEN, 2 hours) onto P2 x 1A.
    const int nueva = m_tabla.MoverLinea(1, 1, 2, 1);
    // The new line takes the target row's teacher and keeps the group, subject and hours.
    ASSERT_NE(nueva, Ninguno);
    EXPECT_TRUE(DatosModificados);
    const RegAsig& a = VecAsig[nueva];
    EXPECT_EQ(a.Id, nueva);
    EXPECT_EQ(TextoDe(a.PROF), "P2");
    EXPECT_EQ(TextoDe(a.GRUP), "1A");
    EXPECT_EQ(TextoDe(a.ASIG), "LEN");
    EXPECT_EQ(TextoDe(a.NHORAS), "2");
    EXPECT_EQ(m_tabla.ValorCelda(2, 1), nueva);
    // The source cell shows its other line.
    EXPECT_EQ(m_tabla.ValorCelda(1, 1), 0);

    // Built again, every line stands where it now belongs.
    ASSERT_TRUE(m_tabla.Construir());
    // Row P1 now shows only MAT in 1A, and P2 shows LEN in both 1A and 1B.
    EXPECT_EQ(Textos(), (std::vector<std::string>{"MAT,,,", "LEN,LEN,,", ",,,"}));
    ASSERT_EQ(GrabarAsigEnTabla(*m_dm), 1);
    // There are still four rows, so the move left no second copy of the line.
    EXPECT_EQ(m_dm->TablaAsig.Cuenta(), 4);
}

TEST_F(TablaPGATest, ArrastrarCeldaVaciaOALaMismaNoHaceNada)
{
    ASSERT_TRUE(m_tabla.Construir());
    // An empty source cell and a drop on the same cell both return Ninguno without touching the
    // data.
    EXPECT_EQ(m_tabla.MoverLinea(3, 3, 1, 1), Ninguno);
    EXPECT_EQ(m_tabla.MoverLinea(1, 1, 1, 1), Ninguno);
    EXPECT_FALSE(DatosModificados);
}

TEST_F(TablaPGATest, SinHuecoNoSeCreaLinea)
{
    // Filling every slot up to CapAsig leaves none free for a new line.
    for (int s = NumAsig; s < CapAsig; ++s) {
        VecAsig[s].Id = s;
        CopiarTexto(VecAsig[s].ASIG, "X");
    }
    NumAsig = CapAsig;
    ASSERT_TRUE(m_tabla.Construir());
    CamposPGA campos = m_tabla.CamposCelda(3, 3);
    campos.asig = "MAT";
    EXPECT_EQ(m_tabla.SalirBusqueda(3, 3, campos), Ninguno);
    EXPECT_EQ(m_tabla.ValorCelda(3, 3), Ninguno);
}

TEST_F(TablaPGATest, CortarYPegarEnOtraFilaCambiaElProfesor)
{
    ASSERT_TRUE(m_tabla.Construir());
    // Reset so that the cut's effect on it can be seen.
    EstructuraModificada = 0;
    // LEN of P2 in 1B, cut and pasted on P3 x 1B.
    ASSERT_TRUE(m_tabla.CortarCelda(2, 2));
    EXPECT_EQ(VecAsig[1].Id, Ninguno);
    EXPECT_EQ(m_tabla.ValorCelda(2, 2), Ninguno);
    EXPECT_TRUE(DatosModificados);
    EXPECT_EQ(EstructuraModificada, 1);
    // Pasting on row 3, column 2 builds the line again with P3 as teacher (index 2) and the held
    // group, subject and hours.
    const int slot = m_tabla.PegarCelda(3, 2);
    ASSERT_NE(slot, Ninguno);
    EXPECT_EQ(m_tabla.ValorCelda(3, 2), slot);
    const RegAsig& a = VecAsig[slot];
    EXPECT_EQ(a.Id, slot);
    EXPECT_EQ(TextoDe(a.PROF), "P3");
    EXPECT_EQ(a.IdxProf, 2);
    EXPECT_EQ(TextoDe(a.GRUP), "1B");
    EXPECT_EQ(TextoDe(a.ASIG), "LEN");
    EXPECT_EQ(TextoDe(a.NHORAS), "4");

    ASSERT_TRUE(m_tabla.Construir());
    // P2's row is now empty and P3 shows LEN in 1B; four rows are written.
    EXPECT_EQ(Textos(), (std::vector<std::string>{"LEN,,,", ",,,", ",LEN,,"}));
    ASSERT_EQ(GrabarAsigEnTabla(*m_dm), 1);
    EXPECT_EQ(m_dm->TablaAsig.Cuenta(), 4);
}

TEST_F(TablaPGATest, CopiaPegadaEnVariasCeldas)
{
    ASSERT_TRUE(m_tabla.Construir());
    ASSERT_TRUE(m_tabla.CopiarCelda(2, 2));
    EXPECT_FALSE(DatosModificados);
    EXPECT_EQ(m_tabla.ValorCelda(2, 2), 1);
    // Pasted on P1 x 1C and P3 x 2A: the column's group, the row's teacher.
    const int primera = m_tabla.PegarCelda(1, 3);
    const int segunda = m_tabla.PegarCelda(3, 4);
    // With no free slot, the pastes append at slots 4 and 5 and the count grows to 6.
    ASSERT_EQ(primera, 4);
    ASSERT_EQ(segunda, 5);
    EXPECT_EQ(NumAsig, 6);
    EXPECT_EQ(TextoDe(VecAsig[4].PROF), "P1");
    EXPECT_EQ(TextoDe(VecAsig[4].GRUP), "1C");
    EXPECT_EQ(TextoDe(VecAsig[5].GRUP), "2A");
    // The group index is resolved too: 2A is slot 3.
    EXPECT_EQ(VecAsig[5].IdxGrup, 3);
    EXPECT_EQ(TextoDe(VecAsig[5].ASIG), "LEN");
    // The copy is still held after pasting, so it can be pasted again.
    EXPECT_TRUE(m_tabla.HayLineaCopiada());
    EXPECT_EQ(TextoDe(VecAsig[1].PROF), "P2"); // the copied line stays
}

TEST_F(TablaPGATest, BorrarLiberaLaLineaYVaciaLaCopia)
{
    ASSERT_TRUE(m_tabla.Construir());
    ASSERT_TRUE(m_tabla.CopiarCelda(1, 1));
    ASSERT_TRUE(m_tabla.BorrarCelda(2, 2));
    EXPECT_EQ(VecAsig[1].Id, Ninguno);
    EXPECT_EQ(VecAsig[1].NCON, Ninguno);
    EXPECT_EQ(m_tabla.ValorCelda(2, 2), Ninguno);
    EXPECT_TRUE(DatosModificados);
    EXPECT_FALSE(m_tabla.HayLineaCopiada());
    EXPECT_EQ(m_tabla.PegarCelda(3, 3), Ninguno);
    // The count stays 4 because slot 3 is still in use.
    EXPECT_EQ(NumAsig, 4);
}

TEST_F(TablaPGATest, PegarSinNadaFueraOSinHuecoNoHaceNada)
{
    ASSERT_TRUE(m_tabla.Construir());
    EXPECT_EQ(m_tabla.PegarCelda(3, 3), Ninguno); // nothing held
    ASSERT_TRUE(m_tabla.CopiarCelda(1, 1));
    // A cut of an empty cell empties the copy.
    EXPECT_FALSE(m_tabla.CortarCelda(3, 3));
    EXPECT_FALSE(m_tabla.HayLineaCopiada());
    ASSERT_TRUE(m_tabla.CopiarCelda(1, 1));
    // Outside the table the copy is kept and nothing is written.
    EXPECT_FALSE(m_tabla.CortarCelda(4, 1));
    EXPECT_EQ(m_tabla.PegarCelda(0, 1), Ninguno);
    EXPECT_EQ(m_tabla.PegarCelda(1, 5), Ninguno);
    EXPECT_TRUE(m_tabla.HayLineaCopiada());
    EXPECT_FALSE(DatosModificados);
    // With every slot filled, the held copy has nowhere to go.
    for (int s = NumAsig; s < CapAsig; ++s) {
        VecAsig[s].Id = s;
        CopiarTexto(VecAsig[s].ASIG, "X");
    }
    NumAsig = CapAsig;
    EXPECT_EQ(m_tabla.PegarCelda(3, 3), Ninguno);
    EXPECT_EQ(m_tabla.ValorCelda(3, 3), Ninguno);
    EXPECT_FALSE(DatosModificados);
}

TEST_F(TablaPGATest, EjesDeCuatrocientos)
{
    // The largest axes: every cell of 400 x 400 has its own room.
    for (int k = NumProf; k < 400; ++k)
        Entidad(VecProf, NumProf, ("Q" + std::to_string(k)).c_str());
    for (int k = NumGrup; k < 400; ++k)
        Entidad(VecGrup, NumGrup, ("H" + std::to_string(k)).c_str());
    // Linea returns the new line's slot, and Claves fills its indexes before Construir.
    RegAsig& a = VecAsig[Linea({.asig = "MAT", .grup = "H399", .prof = "Q399"})];
    Claves(a);
    // Both axes list all 400 slots in order, so Q399 is row 400 and H399 is column 400.
    std::vector<int> todos(400);
    for (int k = 0; k < 400; ++k)
        todos[k] = k;
    m_tabla.FijarOrden('P', todos);
    m_tabla.FijarOrden('G', todos);
    ASSERT_TRUE(m_tabla.Construir());
    EXPECT_EQ(m_tabla.NumFilas(), 400);
    EXPECT_EQ(m_tabla.TextoCelda(400, 400), "MAT");
    // Row 401 lies past the last teacher.
    EXPECT_EQ(m_tabla.ValorCelda(401, 1), Ninguno);
}

} // namespace
