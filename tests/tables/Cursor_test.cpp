/*
 * Tests the Cursor over .dbf tables reached through a folder alias: index order, searches, ranges,
 * filters, master-detail links, events and how several cursors share one table. Before each test
 * the fixture registers alias Prueba for a temporary folder and creates grup with six fields and
 * indexes N, ABREV and TNCG; Llenar adds rows through a separate cursor and Recorrer lists one
 * field from the first row to the end. AnadidasTest runs one append scenario over five views built
 * from an index, a range and a filter.
 */
#include "tables/Cursor.h"

#include "tables/Archivos.h"
#include "tables/BaseDatos.h"

#include "tests/comun/CarpetaTemporal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class CursorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Alias and table names are later given in any case and with or without .DBF ("PRUEBA",
        // "GRUP.DBF", "prueba"), all reaching this folder and file.
        FijarBaseDatos("Prueba", m_carpeta.Ruta());
        // N is numeric with width 6, the rest are character fields; the TNCG index, per the test
        // below, orders by TURNO, NIVEL, CURSO and GRUPO joined with their padding.
        ASSERT_TRUE(CrearTabla(m_carpeta.Ruta(), "grup",
                               {{"N", 'N', 6, 0},
                                {"ABREV", 'C', 4, 0},
                                {"TURNO", 'C', 1, 0},
                                {"NIVEL", 'C', 5, 0},
                                {"CURSO", 'C', 3, 0},
                                {"GRUPO", 'C', 1, 0}},
                               {{"N", {}}, {"ABREV", {}}, {"TNCG", {}}}));
    }

    // Appends rows of (N, ABREV) through a cursor of its own.
    void Llenar(const std::vector<std::pair<std::string, std::string>>& filas)
    {
        Cursor c;
        ASSERT_TRUE(c.Abrir("PRUEBA", "GRUP.DBF"));
        for (const auto& [n, abrev] : filas) {
            c.Anadir();
            ASSERT_TRUE(c.Escribir("N", n));
            ASSERT_TRUE(c.Escribir("ABREV", abrev));
            ASSERT_TRUE(c.Grabar());
        }
    }

    std::vector<std::string> Recorrer(Cursor& c, const char* campo = "ABREV")
    {
        std::vector<std::string> vistos;
        for (c.Primero(); !c.Eof(); c.Siguiente())
            vistos.push_back(c.Texto(campo));
        return vistos;
    }

    CarpetaTemporal m_carpeta;
};

TEST_F(CursorTest, IndiceNumericoOrdenaPorValorYElDeTextoPorBytes)
{
    // Record order is 100, 9, 10, 9b; N sorts by numeric value, ABREV by bytes ("10" < "100" < "9"
    // < "9b"), and an empty index name goes back to record order.
    Llenar({{"100", "100"}, {"9", "9"}, {"10", "10"}, {"9", "9b"}});
    Cursor c;
    ASSERT_TRUE(c.Abrir("Prueba", "grup"));
    ASSERT_TRUE(c.FijarIndice("N"));
    // Equal keys (9) keep their record order.
    EXPECT_EQ(Recorrer(c), (std::vector<std::string>{"9", "9b", "10", "100"}));
    // Index names are matched ignoring case.
    ASSERT_TRUE(c.FijarIndice("abrev"));
    EXPECT_EQ(Recorrer(c), (std::vector<std::string>{"10", "100", "9", "9b"}));
    ASSERT_TRUE(c.FijarIndice(""));
    EXPECT_EQ(Recorrer(c), (std::vector<std::string>{"100", "9", "10", "9b"}));
    EXPECT_FALSE(c.FijarIndice("NOHAY"));
}

TEST_F(CursorTest, IndiceTNCGComparaLosCamposRellenos)
{
    Cursor c;
    ASSERT_TRUE(c.Abrir("Prueba", "grup"));
    const std::vector<std::vector<std::string>> filas = {
        {"A", "M", "1A", "A", "A"}, {"B", "M", "1", "Z", "A"}, {"C", "M", "1", "Z", "A"}};
    for (const auto& f : filas) {
        c.Anadir();
        c.Escribir("ABREV", f[0]);
        c.Escribir("TURNO", f[1]);
        c.Escribir("NIVEL", f[2]);
        c.Escribir("CURSO", f[3]);
        c.Escribir("GRUPO", f[4]);
        ASSERT_TRUE(c.Grabar());
    }
    ASSERT_TRUE(c.FijarIndice("TNCG"));
    // "M1    Z  A" sorts before "M1A   A  A": the blanks of NIVEL count. Joined
    // without them ("M1ZA" against "M1AAA") the order would be the reverse.
    EXPECT_EQ(Recorrer(c), (std::vector<std::string>{"B", "C", "A"}));
    // The key is the padded fields joined: "M" + "1A   " (NIVEL, width 5) + "A  " (CURSO, width 3)
    // + "A".
    EXPECT_TRUE(c.Buscar("M1A   A  A"));
    EXPECT_EQ(c.Texto("ABREV"), "A");
}

TEST_F(CursorTest, NombresDeTablaSinMayusculas)
{
    Llenar({{"1", "X"}});
    // The file is renamed to upper case on disk; opening with a mixed-case name must still find
    // it.
    std::filesystem::rename(m_carpeta.Ruta() / "grup.dbf", m_carpeta.Ruta() / "GRUP.DBF");
    Cursor c;
    ASSERT_TRUE(c.Abrir("prueba", "Grup.Dbf"));
    EXPECT_EQ(c.Cuenta(), 1);
    // The cursor is closed before the table is re-created under it.
    c.Cerrar();
    // Re-creating under another spelling replaces the one file.
    ASSERT_TRUE(CrearTabla(m_carpeta.Ruta(), "Grup", {{"ABREV", 'C', 4, 0}}, {}));
    int archivos = 0;
    for (const auto& entrada : std::filesystem::directory_iterator(m_carpeta.Ruta()))
        archivos += IgualSinMayusculas(entrada.path().filename().string(), "grup.dbf");
    EXPECT_EQ(archivos, 1);
    EXPECT_TRUE(TieneCampo(m_carpeta.Ruta(), "GRUP", "abrev"));
    EXPECT_FALSE(TieneCampo(m_carpeta.Ruta(), "GRUP", "N"));
}

TEST_F(CursorTest, CambioDeDatoDentroDeLaEscrituraDelCampo)
{
    Llenar({{"1", "X"}});
    Cursor c;
    ASSERT_TRUE(c.Abrir("Prueba", "grup"));
    std::vector<std::string> vistos;
    // The handler gets the field number and reads the new value already in the buffer, with
    // Modificado true; negative field numbers are skipped.
    c.AlCambiarDato = [&](Cursor& cursor, int campo) {
        if (campo >= 0)
            vistos.push_back(cursor.Tabla()->Campos()[campo].nombre + "=" +
                             cursor.Texto(campo) + (cursor.Modificado() ? "*" : ""));
    };
    // Writing without Anadir starts editing the current row, so the state becomes Editando.
    ASSERT_TRUE(c.Escribir("ABREV", "ANA"));
    ASSERT_TRUE(c.Escribir("N", "7"));
    EXPECT_EQ(vistos, (std::vector<std::string>{"ABREV=ANA*", "N=7*"}));
    EXPECT_EQ(c.Estado(), EstadoCursor::Editando);
    // A non-numeric text and seven digits for a width-6 field are both refused, and the field
    // keeps "7".
    EXPECT_FALSE(c.Escribir("N", "siete"));
    EXPECT_FALSE(c.Escribir("N", "1234567"));
    EXPECT_EQ(c.Texto("N"), "7");
}

TEST_F(CursorTest, InsercionGrabadaQuedaEnSuFilaAunqueUnaVistaLea)
{
    Llenar({{"10", "ANA"}, {"30", "LUI"}});
    Cursor c;
    ASSERT_TRUE(c.Abrir("PRUEBA", "GRUP.DBF"));
    // Under index N the rows read 10, 30, so the new row with N 20 belongs at row 1.
    ASSERT_TRUE(c.FijarIndice("N"));
    // A grid reads the rows as soon as it is told the table changed.
    int leidas = 0;
    // This view calls Cuenta during every notice, as a grid does; the save must still leave the
    // row map consistent.
    c.AnadirVista([&c, &leidas](int) { leidas += c.Cuenta(); });
    c.Primero();
    c.Anadir();
    ASSERT_TRUE(c.Escribir("N", "20"));
    ASSERT_TRUE(c.Escribir("ABREV", "EVA"));
    ASSERT_TRUE(c.Grabar());
    EXPECT_GT(leidas, 0);
    // The cursor is on the new record, in its place in the index.
    EXPECT_EQ(c.Texto("ABREV"), "EVA");
    EXPECT_EQ(c.Fila(), 1);
    // The row-to-record map agrees with the cursor, so the grid row and the current record name
    // the same row.
    EXPECT_EQ(c.RegistroDeFila(c.Fila()), c.NumeroRegistro());
}

TEST_F(CursorTest, DespuesDeDesplazarEnCadaMovimiento)
{
    Llenar({{"1", "A"}, {"2", "B"}, {"3", "C"}});
    Cursor c;
    ASSERT_TRUE(c.Abrir("Prueba", "grup"));
    std::vector<std::string> vistos;
    c.DespuesDeDesplazar = [&](Cursor& cursor) { vistos.push_back(cursor.Texto("ABREV")); };
    // Each real move fires the event once, with the cursor already on its new row, giving B, C, B.
    c.Siguiente();
    c.Ultimo();
    c.Siguiente(); // at the end: no move, no event
    EXPECT_TRUE(c.Eof());
    c.Anterior();
    EXPECT_EQ(vistos, (std::vector<std::string>{"B", "C", "B"}));
    // Writing a field of a row being left posts it first.
    c.Escribir("ABREV", "Q");
    // Moving away posts the pending edit and leaves Navegando; the value is there when the row is
    // visited again.
    c.Primero();
    EXPECT_EQ(c.Estado(), EstadoCursor::Navegando);
    c.Siguiente();
    EXPECT_EQ(c.Texto("ABREV"), "Q");
}

TEST_F(CursorTest, VaciarNoDisparaEventos)
{
    Llenar({{"1", "X"}, {"2", "Y"}});
    Cursor c;
    ASSERT_TRUE(c.Abrir("Prueba", "grup"));
    int eventos = 0;
    c.AlNuevoRegistro = [&](Cursor&) { ++eventos; };
    c.AntesDeGrabar = [&](Cursor&) { ++eventos; return true; };
    c.AntesDeBorrar = [&](Cursor&) { ++eventos; return true; };
    c.AlCambiarDato = [&](Cursor&, int) { ++eventos; };
    c.DespuesDeDesplazar = [&](Cursor&) { ++eventos; };
    // Vaciar removes every row without firing any of the five handlers, and a cursor opened
    // afterwards also sees zero rows.
    ASSERT_TRUE(c.Vaciar());
    EXPECT_EQ(eventos, 0);
    EXPECT_EQ(c.Cuenta(), 0);
    EXPECT_TRUE(c.Eof());
    Cursor otra;
    ASSERT_TRUE(otra.Abrir("Prueba", "grup"));
    EXPECT_EQ(otra.Cuenta(), 0);
}

TEST_F(CursorTest, InsercionAbandonadaQuedaEnLaPrimeraFila)
{
    Llenar({{"1", "A"}, {"2", "B"}, {"3", "C"}});
    Cursor c;
    ASSERT_TRUE(c.Abrir("Prueba", "grup"));
    c.Ultimo();
    // The handler gives up the new row as soon as it starts; the cursor returns to row 0, not to
    // the last row it was on, and the count stays 3.
    c.AlNuevoRegistro = [](Cursor& cursor) { cursor.Abandonar(); };
    c.Anadir();
    EXPECT_EQ(c.Estado(), EstadoCursor::Navegando);
    EXPECT_EQ(c.Fila(), 0);
    EXPECT_EQ(c.Texto("ABREV"), "A");
    EXPECT_EQ(c.Cuenta(), 3);
}

TEST_F(CursorTest, AntesDeGrabarCanceladoMantieneLaInsercion)
{
    Cursor c;
    ASSERT_TRUE(c.Abrir("Prueba", "grup"));
    bool aceptar = false;
    // While the handler returns false the save is refused, the cursor stays in Insertando with the
    // typed value, and nothing is counted; once the answer changes the same Grabar succeeds.
    c.AntesDeGrabar = [&](Cursor&) { return aceptar; };
    c.Anadir();
    c.Escribir("ABREV", "NUEV");
    EXPECT_FALSE(c.Grabar());
    EXPECT_EQ(c.Estado(), EstadoCursor::Insertando);
    EXPECT_EQ(c.Texto("ABREV"), "NUEV");
    EXPECT_EQ(c.Cuenta(), 0);
    aceptar = true;
    EXPECT_TRUE(c.Grabar());
    EXPECT_EQ(c.Cuenta(), 1);
}

TEST_F(CursorTest, AntesDeBorrarPuedeNegarse)
{
    Llenar({{"1", "A"}, {"2", "B"}});
    Cursor c;
    ASSERT_TRUE(c.Abrir("Prueba", "grup"));
    // Deletion is refused while ABREV is "A"; the first row is A, so the first Borrar fails and
    // the second, on B, succeeds.
    c.AntesDeBorrar = [](Cursor& cursor) { return cursor.Texto("ABREV") != "A"; };
    EXPECT_FALSE(c.Borrar());
    c.Siguiente();
    EXPECT_TRUE(c.Borrar());
    EXPECT_EQ(Recorrer(c), (std::vector<std::string>{"A"}));
    Cursor nueva; // a deleted record is marked in the file and skipped on reading
    // The table c holds is dropped for its file before the new cursor opens, so the walk comes
    // from what was stored.
    TablaDatos::Olvidar(c.Tabla()->Archivo());
    ASSERT_TRUE(nueva.Abrir("Prueba", "grup"));
    EXPECT_EQ(Recorrer(nueva), (std::vector<std::string>{"A"}));
}

TEST_F(CursorTest, RangosYMaestroDetalle)
{
    Llenar({{"10", "P1"}, {"20", "P2"}, {"30", "P3"}, {"40", "P4"}});
    // asig lines carry a PROF key matching grup ABREV; P9 has no master row.
    ASSERT_TRUE(CrearTabla(m_carpeta.Ruta(), "asig",
                           {{"N", 'N', 6, 0}, {"PROF", 'C', 4, 0}}, {{"PROF", {}}}));
    {
        Cursor lineas;
        ASSERT_TRUE(lineas.Abrir("Prueba", "asig"));
        for (const char* prof : {"P2", "P1", "P2", "P9"}) {
            lineas.Anadir();
            lineas.Escribir("PROF", prof);
            // N takes NumActivos() + 1 while the new row is unsaved, giving 1, 2, 3, 4 in
            // insertion order, so the P2 lines are 1 and 3.
            lineas.EscribirNumero("N", lineas.Tabla()->NumActivos() + 1);
            ASSERT_TRUE(lineas.Grabar());
        }
    }
    Cursor profes;
    ASSERT_TRUE(profes.Abrir("Prueba", "grup"));
    ASSERT_TRUE(profes.FijarIndice("N"));
    // The range on index N includes both ends: 20 and 30 give P2 and P3.
    profes.FijarRango("20", "30");
    EXPECT_EQ(Recorrer(profes), (std::vector<std::string>{"P2", "P3"}));
    profes.QuitarRango();

    Cursor detalle;
    ASSERT_TRUE(detalle.Abrir("Prueba", "asig"));
    ASSERT_TRUE(detalle.FijarIndice("PROF"));
    detalle.FijarMaestro(&profes, "ABREV");
    profes.Primero();
    EXPECT_EQ(Recorrer(detalle, "N"), (std::vector<std::string>{"2"}));
    profes.Siguiente();
    EXPECT_EQ(Recorrer(detalle, "N"), (std::vector<std::string>{"1", "3"}));
    profes.Siguiente();
    EXPECT_EQ(detalle.Cuenta(), 0);
    // A detail row added under the master takes its key and stays in view.
    profes.Primero();
    // After the save the detail holds two rows for P1 and stays on the new one, whose N was never
    // written.
    detalle.Anadir();
    detalle.Escribir("PROF", profes.Texto("ABREV"));
    ASSERT_TRUE(detalle.Grabar());
    EXPECT_EQ(detalle.Cuenta(), 2);
    EXPECT_EQ(detalle.Texto("N"), "");
}

TEST_F(CursorTest, VariosCursoresCompartenLaTabla)
{
    Llenar({{"1", "A"}});
    Cursor uno;
    Cursor dos;
    ASSERT_TRUE(uno.Abrir("Prueba", "grup"));
    ASSERT_TRUE(dos.Abrir("Prueba", "grup"));
    int avisos = 0;
    dos.AnadirVista([&](int) { ++avisos; });
    // Both cursors read one shared table, so the save through uno shows in dos at once and the
    // view on dos is told.
    uno.Escribir("ABREV", "Z");
    ASSERT_TRUE(uno.Grabar());
    EXPECT_EQ(dos.Texto("ABREV"), "Z");
    EXPECT_GT(avisos, 0);
    // While dos is suspended its views get no notice; Reanudar then delivers a single notice for
    // everything held back, and dos counts the blank row uno saved.
    dos.Suspender();
    avisos = 0;
    uno.Anadir();
    uno.Grabar();
    EXPECT_EQ(avisos, 0);
    dos.Reanudar();
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(dos.Cuenta(), 2);
}

TEST_F(CursorTest, MarcasBusquedasYFiltros)
{
    // Records 0 to 3 hold N 30, 10, 20, 20; under index N the order is A, B, BB, C and
    // Buscar("20") stops on the first match, B.
    Llenar({{"30", "C"}, {"10", "A"}, {"20", "B"}, {"20", "BB"}});
    Cursor c;
    ASSERT_TRUE(c.Abrir("Prueba", "grup"));
    ASSERT_TRUE(c.FijarIndice("N"));
    EXPECT_TRUE(c.Buscar("20"));
    EXPECT_EQ(c.Texto("ABREV"), "B");
    // A mark taken on B brings the cursor back there after moving away.
    const int marca = c.Marca();
    c.Ultimo();
    EXPECT_EQ(c.Texto("ABREV"), "C");
    EXPECT_TRUE(c.IrAMarca(marca));
    EXPECT_EQ(c.Texto("ABREV"), "B");
    EXPECT_FALSE(c.Buscar("25"));
    // With no exact 25, BuscarCercano lands on the next higher key, 30 (C); Mover(-2) then steps C
    // to BB to B and returns the steps taken.
    c.BuscarCercano("25");
    EXPECT_EQ(c.Texto("ABREV"), "C");
    EXPECT_EQ(c.Mover(-2), -2);
    EXPECT_EQ(c.Texto("ABREV"), "B");
    ASSERT_TRUE(c.FijarIndice("ABREV"));
    c.BuscarCercano("B");
    EXPECT_EQ(c.Texto("ABREV"), "B");
    EXPECT_FALSE(c.Buscar("Q"));
    // The filter keeps N 20, giving B and BB; the walk ends at end of data with record 3 (BB), the
    // last row seen, still current.
    c.FijarFiltro([](const FilaTabla& fila) { return fila.Numero("N") == 20; });
    EXPECT_EQ(Recorrer(c), (std::vector<std::string>{"B", "BB"}));
    EXPECT_EQ(c.NumeroRegistro(), 3);
}

TEST_F(CursorTest, GrabarEscribeSoloSuRegistro)
{
    Llenar({{"1", "A"}, {"2", "B"}, {"3", "C"}});
    auto leer = [&] {
        std::ifstream f(m_carpeta.Ruta() / "grup.dbf", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    };
    const std::string antes = leer();
    Cursor c;
    ASSERT_TRUE(c.Abrir("Prueba", "grup"));
    c.Siguiente();
    c.Escribir("ABREV", "Q");
    ASSERT_TRUE(c.Grabar());
    const std::string despues = leer();
    ASSERT_EQ(antes.size(), despues.size());
    int distintos = 0;
    // Skips the first 32 bytes, the fixed .dbf header; of the rest only the single byte where B
    // became Q may differ.
    for (std::size_t k = 32; k < antes.size(); ++k)
        distintos += antes[k] != despues[k];
    EXPECT_EQ(distintos, 1); // "B" became "Q"; nothing else moved
}

TEST_F(CursorTest, ReemplazarVariosLlegaAlArchivoYALasVistas)
{
    Llenar({{"1", "A"}, {"2", "B"}, {"3", "C"}});
    Cursor c;
    ASSERT_TRUE(c.Abrir("Prueba", "grup"));
    c.FijarIndice("N");
    int avisos = 0;
    c.AnadirVista([&avisos](int) { ++avisos; });
    TablaDatos& datos = *c.Tabla();
    const int campo = datos.Campo("N");
    // Builds a full copy of record r with its width-6 N field replaced by the formatted number.
    auto conN = [&](int r, const char* n) {
        std::string registro = datos.Registro(r);
        registro.replace(datos.Desplazamiento(campo), 6, FormatearNumero(std::stoi(n), 6, 0));
        return std::make_pair(r, registro);
    };
    // A wrong record number or length changes nothing.
    EXPECT_FALSE(datos.ReemplazarVarios({conN(0, "9"), {7, datos.Registro(0)}}));
    EXPECT_FALSE(datos.ReemplazarVarios({{0, "corto"}}));
    EXPECT_EQ(avisos, 0);
    c.Primero();
    EXPECT_EQ(c.Texto("ABREV"), "A");

    // Swapping N between records 0 and 2 sends one notice for the whole batch and gives the index
    // order C, B, A.
    ASSERT_TRUE(datos.ReemplazarVarios({conN(0, "3"), conN(2, "1")}));
    EXPECT_EQ(avisos, 1);
    std::vector<std::string> orden;
    for (c.Primero(); !c.Eof(); c.Siguiente())
        orden.push_back(c.Texto("ABREV"));
    EXPECT_EQ(orden, (std::vector<std::string>{"C", "B", "A"}));
    // The file says the same.
    TablaDatos::Olvidar(datos.Archivo());
    Cursor otro;
    // The file is reopened by path after the shared copy is dropped, so the new order must come
    // from disk.
    ASSERT_TRUE(otro.AbrirArchivo(m_carpeta.Ruta() / "grup.dbf"));
    otro.FijarIndice("N");
    otro.Primero();
    EXPECT_EQ(otro.Texto("ABREV"), "C");
}

// Records appended while other cursors over the table keep their views up
// to date (a grid reads the rows at every notice): each view must show
// them where a view built afresh would, and keep its current record.
struct CasoAnadidas
{
    const char* nombre;
    const char* indice; // "" record order
    const char* desde;  // range on the index; nullptr none
    const char* hasta;
    bool filtro; // N other than 25
};

class AnadidasTest : public CursorTest, public ::testing::WithParamInterface<CasoAnadidas>
{
protected:
    // Builds one of the five views: an index, an optional range on that index and an optional
    // filter dropping N 25.
    void Preparar(Cursor& c)
    {
        const CasoAnadidas& caso = GetParam();
        ASSERT_TRUE(c.Abrir("Prueba", "grup"));
        ASSERT_TRUE(c.FijarIndice(caso.indice));
        if (caso.desde)
            c.FijarRango(caso.desde, caso.hasta);
        if (caso.filtro)
            c.FijarFiltro([](const FilaTabla& fila) { return fila.Numero("N") != 25; });
    }

    // Lists the record number shown at each row, so two views can be compared row by row.
    static std::vector<int> Filas(Cursor& c)
    {
        std::vector<int> filas;
        for (int f = 0; f < c.Cuenta(); ++f)
            filas.push_back(c.RegistroDeFila(f));
        return filas;
    }
};

TEST_P(AnadidasTest, SeVenDondeLasPondriaUnaVistaNueva)
{
    Llenar({{"30", "C"}, {"10", "A"}, {"20", "B"}, {"22", "BC"}});
    Cursor escribe, mira;
    Preparar(escribe);
    Preparar(mira);
    for (Cursor* c : {&escribe, &mira})
        c->AnadirVista([c](int) { c->Cuenta(); });
    mira.Ultimo();
    // mira rests on the last row of its view; that record must stay current across every append
    // made through escribe.
    const int actual = mira.NumeroRegistro();
    ASSERT_GE(actual, 0);
    // The new rows repeat keys (N 20, ABREV B), fall below and above the ranges (5, 40), meet the
    // filter (N 25) and sort between existing rows (21 BB).
    const std::pair<const char*, const char*> nuevas[] = {{"20", "BA"}, {"5", "E"},  {"25", "D"},
                                                          {"40", "F"},  {"20", "B"}, {"21", "BB"}};
    for (const auto& [n, abrev] : nuevas) {
        escribe.Anadir();
        ASSERT_TRUE(escribe.Escribir("N", n));
        ASSERT_TRUE(escribe.Escribir("ABREV", abrev));
        ASSERT_TRUE(escribe.Grabar());
        Cursor nueva;
        Preparar(nueva);
        // A cursor built afresh after each append is the reference for both existing views.
        EXPECT_EQ(Filas(mira), Filas(nueva)) << abrev;
        EXPECT_EQ(Filas(escribe), Filas(nueva)) << abrev;
        EXPECT_EQ(mira.NumeroRegistro(), actual) << abrev;
        EXPECT_EQ(mira.RegistroDeFila(mira.Fila()), actual) << abrev;
        EXPECT_EQ(escribe.RegistroDeFila(escribe.Fila()), escribe.NumeroRegistro()) << abrev;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Vistas, AnadidasTest,
    ::testing::Values(CasoAnadidas{"OrdenDeRegistro", "", nullptr, nullptr, false},
                      CasoAnadidas{"OrdenDeRegistroFiltrado", "", nullptr, nullptr, true},
                      CasoAnadidas{"IndiceNumerico", "N", nullptr, nullptr, false},
                      CasoAnadidas{"IndiceNumericoConRango", "N", "10", "25", false},
                      CasoAnadidas{"IndiceDeTextoConRangoYFiltro", "ABREV", "B", "D", true}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
