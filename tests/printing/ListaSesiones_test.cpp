/*
 * Tests the session lists: the title each report name gets, and the layout ConstruirListaSesiones
 * gives a placed-sessions table. The fixture builds that table in a temporary folder from the
 * program's own definition, fills it with records and builds the report with the fixed measurer,
 * whose characters are 7 pixels wide and whose lines are 14 high. The tests check each column's
 * title boxes and where the data sits, the smaller font for narrow titles, an empty table, and the
 * pagination of many rows. Crear must run before Construir, since the cursor is opened only there.
 */
#include "printing/ListaSesiones.h"

#include "tables/BaseDatos.h"
#include "tables/CrearTablas.h"
#include "tables/Cursor.h"

#include "tests/comun/CarpetaTemporal.h"
#include "tests/printing/ListasPrueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(TituloListaSesiones, CadaInformeSuTitulo)
{
    // A name matches only exactly and in lower case: an empty name and a capitalised "Colocadas"
    // both give an empty title.
    const std::pair<const char*, const char*> casos[] = {
        {"sincolocar", "Sesiones sin colocar"},
        {"colocadas", "Sesiones colocadas"},
        {"libres", "Sesiones reasignadas"},
        {"marcadas", "Sesiones marcadas"},
        {"fijas", "Sesiones fijadas"},
        {"nopref", "Sesiones que no cumplen preferencias"},
        {"noprohib", "Sesiones que no cumplen prohibiciones"},
        {"noalter", "Sesiones que no cumplen alternancia"},
        {"", ""},
        {"Colocadas", ""},
    };
    for (const auto& [nombre, titulo] : casos)
        EXPECT_EQ(TituloListaSesiones(nombre), titulo) << nombre;
}

class ListaSesionesTest : public ::testing::Test
{
protected:
    // The placed-sessions table as the program makes it, with filas records.
    void Crear(int filas)
    {
        // The fields and indices come from the program's definition of Coloc.DBF, so the table
        // matches what the program creates. A failed ASSERT here leaves only Crear, not the test
        // that called it.
        const DefTabla* def = BuscarDefTabla("Coloc.DBF");
        ASSERT_TRUE(def);
        ASSERT_TRUE(CrearTabla(m_carpeta.Ruta(), "Coloc.DBF", def->campos, def->indices));
        ASSERT_TRUE(m_tabla.AbrirArchivo(ArchivoTabla(m_carpeta.Ruta(), "Coloc.DBF")));
        for (int i = 0; i < filas; ++i) {
            m_tabla.Anadir();
            // Each record gets its own number and teacher (P1, P2, …), so one row can be told from
            // another by its texts; the reassigned teacher is P9 in every record.
            m_tabla.Escribir("NUM", std::to_string(i + 1));
            m_tabla.Escribir("ASIG", "MAT");
            m_tabla.Escribir("PROF", "P" + std::to_string(i + 1));
            m_tabla.Escribir("PROFR", "P9");
            m_tabla.Escribir("DIAHORA", "Lunes (3)");
            ASSERT_TRUE(m_tabla.Grabar());
        }
    }

    Informe Construir()
    {
        PeticionListado peticion;
        peticion.nombreCentro = "IES Prueba";
        return ConstruirListaSesiones(peticion, "colocadas", m_tabla, m_medidor);
    }

    CarpetaTemporal m_carpeta;
    Cursor m_tabla;
    MedidorListas m_medidor;
};

// The titles of column k, top to bottom.
std::vector<const Elemento*> TitulosDe(const Informe& informe, int k)
{
    std::vector<const Elemento*> titulos;
    for (const Elemento& e : informe.cabecera.elementos)
        if (e.columna == k)
            titulos.push_back(&e);
    // Sorting by top puts a column's upper title line first, as the expected lines are written;
    // the stable sort keeps elements of equal height in header order.
    std::stable_sort(titulos.begin(), titulos.end(),
                     [](const Elemento* a, const Elemento* b) { return a->arr < b->arr; });
    return titulos;
}

// Fourteen titles at their fixed places, each cut short of the next, those
// of the reassigned columns in two lines; the data at the fixed places of
// their fields.
TEST_F(ListaSesionesTest, ColumnasFijas)
{
    Crear(2);
    const Informe informe = Construir();
    EXPECT_EQ(informe.titulo, "Sesiones colocadas");
    struct Titulo
    {
        std::vector<std::string> lineas;
        double izq, ancho;
    };
    const Titulo titulos[] = {
        {{"N\xBA"}, 0, 41},
        {{"Asig."}, 44, 45},
        {{"Prof."}, 92, 45},
        {{"Prof.", "Reasig"}, 140, 45},
        {{"Grup."}, 188, 45},
        {{"Grup.", "Reasig"}, 236, 45},
        {{"Aula"}, 284, 45},
        {{"Aula", "Reasig"}, 332, 45},
        {{"Sesiones"}, 380, 45},
        {{"Tipo"}, 428, 45},
        {{"Conexi\xF3n"}, 476, 45},
        {{"ConFlex"}, 524, 45},
        {{"Nivel"}, 572, 33},
        {{"D\xED"
          "a (Hora)"},
         610,
         103},
    };
    // The top of the lowest title line: the header height less one 14-pixel line and a 2-pixel
    // gap.
    const double abajo = informe.cabecera.alto - 14 - 2;
    for (int k = 0; k < 14; ++k) {
        const Titulo& t = titulos[k];
        const std::vector<const Elemento*> lineas = TitulosDe(informe, k);
        ASSERT_EQ(lineas.size(), t.lineas.size()) << k;
        for (std::size_t i = 0; i < lineas.size(); ++i) {
            const Elemento& e = *lineas[i];
            EXPECT_EQ(e.texto, t.lineas[i]) << k;
            EXPECT_EQ(e.izq, t.izq) << e.texto;
            EXPECT_EQ(e.ancho, t.ancho) << e.texto;
            // Each line above the last sits 14 higher: in a two-line title, "Prof." is at abajo -
            // 14 and "Reasig" at abajo.
            EXPECT_EQ(e.arr, abajo - 14.0 * static_cast<double>(lineas.size() - 1 - i)) << e.texto;
        }
    }
    ASSERT_EQ(informe.detalles.size(), 2u);
    const auto& fila = informe.detalles[1].elementos;
    const std::pair<const char*, double> datos[] = {
        {"2", 0}, {"MAT", 45}, {"P2", 93}, {"P9", 141}, {"Lunes (3)", 609}};
    for (const auto& [texto, izq] : datos) {
        const Elemento* e = ElementoConTexto(fila, texto);
        ASSERT_TRUE(e) << texto;
        EXPECT_EQ(e->izq, izq) << texto;
        EXPECT_EQ(e->arr, 0);
    }
    EXPECT_EQ(ElementoConTexto(fila, "Lunes (3)")->ancho, 104);
    EXPECT_EQ(ElementoConTexto(fila, "MAT")->ancho, 41);
}

// Characters 0.7 of the font's size wide: 7 pixels at 10 points.
class MedidorPorTamano : public MedidorTexto
{
public:
    double Ancho(const Fuente& fuente, std::string_view texto) override
    {
        // For example, "Sesiones" in 10 points measures 0.7 × 10 × 8 = 56 pixels, more than its
        // 45-pixel box.
        return 0.7 * fuente.Tamano * static_cast<double>(texto.size());
    }
    double Alto(const Fuente&) override { return 14; }
};

// In a 10-point font the narrow columns' titles take a smaller one and
// print whole: every title line fits its box, "Sesiones" and "Conexión"
// among them; those that fit keep the report's font.
TEST_F(ListaSesionesTest, TitulosEnterosEnLetraMenor)
{
    Crear(1);
    PeticionListado peticion;
    peticion.fuente.Tamano = 10;
    MedidorPorTamano medidor;
    const Informe informe = ConstruirListaSesiones(peticion, "colocadas", m_tabla, medidor);
    int vistos = 0;
    for (const Elemento& e : informe.cabecera.elementos) {
        if (e.columna < 0)
            continue;
        ++vistos;
        const Fuente& fuente = informe.fuentes[static_cast<std::size_t>(e.fuente)];
        EXPECT_LE(medidor.Ancho(fuente, e.texto), e.ancho) << e.texto;
        // The largest size that fits.
        int tamano = 10;
        // "Sesiones" in 45 pixels: size 9 gives 50.4, which is too wide; size 8 gives 44.8, which
        // fits, so the expected size is 8. No size below 6 is tried.
        while (tamano > 6 && 0.7 * tamano * static_cast<double>(e.texto.size()) > e.ancho)
            --tamano;
        EXPECT_EQ(fuente.Tamano, tamano) << e.texto;
        // Braces: the macro is an if/else of its own.
        if (e.texto == "Sesiones") {
            EXPECT_LT(fuente.Tamano, 10);
        }
    }
    // Seventeen title elements: the fourteen columns plus the second "Reasig" line of three of
    // them. Elements with a negative column are skipped.
    EXPECT_EQ(vistos, 17);
}

TEST_F(ListaSesionesTest, TablaVaciaImprimeLosTitulos)
{
    Crear(0);
    const std::vector<Pagina> paginas = Paginar(Construir(), "hoy");
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_TRUE(ElementoConTexto(paginas[0].elementos, "Sesiones colocadas"));
    EXPECT_TRUE(ElementoConTexto(paginas[0].elementos, "Reasig"));
}

TEST_F(ListaSesionesTest, MilesDeFilasPaginan)
{
    Crear(2000);
    const std::vector<Pagina> paginas = Paginar(Construir(), "hoy");
    // At two thousand records the list runs past thirty pages. Every page repeats the column
    // titles, "Sesiones" among them, and the last page holds record 2000's number.
    ASSERT_GT(paginas.size(), 30u);
    for (const Pagina& p : paginas)
        ASSERT_TRUE(ElementoConTexto(p.elementos, "Sesiones"));
    EXPECT_TRUE(ElementoConTexto(paginas.back().elementos, "2000"));
}

} // namespace
