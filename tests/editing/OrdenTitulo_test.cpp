/*
 * Tests sorting a data grid by a click on a column title, the highlighted title and the cell
 * colors. OrdenarPorTitulo reorders a table's rows by the column, renumbers N from 1 and leaves
 * the model read back. TituloResaltado tells which title is shown highlighted, and ColoresDeCelda
 * takes colors from a subject or a connection. The fixture puts three subject names, four lines
 * and three teacher-line rows in the model and writes them to the working tables. It sets each
 * cursor's index to N, so rows start in slot order.
 */
#include "editing/OrdenTitulo.h"

#include "editing/ColoresRejilla.h"
#include "editing/Orden.h"
#include "editing/ServiciosMarcoDatos.h"
#include "editing/TablaMemoria.h"
#include "editing/TablaMemoriaAsig.h"

#include "core/Parametros.h"
#include "core/Texto.h"

#include "TablasPrueba.h"

#include <string>
#include <vector>

namespace {

class OrdenTituloTest : public TablasPrueba
{
protected:
    void SetUp() override
    {
        TablasPrueba::SetUp();
        // ClaveOrdenDatos is global state, so it is cleared for each test; the refused sorts later
        // expect it still empty.
        ClaveOrdenDatos.clear();
        // Subject names in slot order: MAT Matemáticas, LEN Lengua, BIO
        // Biología.
        const char* nombres[][2] = {{"MAT", "Matematicas"}, {"LEN", "Lengua"}, {"BIO", "Biologia"}};
        for (int k = 0; k < 3; ++k) {
            // Id equals the array index, so the ID column read by Ids names the slot.
            VecNomAsg[k].Id = k;
            CopiarTexto(VecNomAsg[k].ABREV, nombres[k][0]);
            CopiarTexto(VecNomAsg[k].NOMBRE, nombres[k][1]);
        }
        NumNomAsg = 3;
        // Lines: subject, group, pupils.
        const char* lineas[][3] = {
            {"MAT", "2B", "25"}, {"LEN", "1A", "9"}, {"BIO", "2A", "30"}, {"LEN", "1B", "12"}};
        for (int k = 0; k < 4; ++k) {
            RegAsig& a = VecAsig[k];
            a.Id = k;
            CopiarTexto(a.ASIG, lineas[k][0]);
            CopiarTexto(a.GRUP, lineas[k][1]);
            // NALUM is a 16-bit field, hence the cast after std::stoi.
            a.NALUM = static_cast<std::int16_t>(std::stoi(lineas[k][2]));
        }
        NumAsig = 4;
        const char* filas[][2] = {{"MAT", "ESO"}, {"LEN", "BACH"}, {"BIO", "ESO"}};
        for (int k = 0; k < 3; ++k) {
            RegAsigProf& f = VecAsigProf[k];
            f.Id = k;
            CopiarTexto(f.ASIG, filas[k][0]);
            CopiarTexto(f.NIVEL, filas[k][1]);
        }
        NumAsigProf = 3;
        // An ASSERT inside SetUp stops the set-up at the first write that fails, and the test then
        // counts as failed.
        ASSERT_EQ(GrabarNomAsgEnTabla(*m_dm), 1);
        ASSERT_EQ(GrabarAsigEnTabla(*m_dm), 1);
        ASSERT_EQ(GrabarAsigProfEnTabla(*m_dm), 1);
        // With the N index, every grid starts in slot order: IDs 0, 1, 2 (and 3 for the lines).
        for (Cursor* c : {&m_dm->TablaNomAsg, &m_dm->TablaAsig, &m_dm->TablaAsigProf})
            c->FijarIndice("N");
        // Set to true so each sort can be seen clearing it.
        SolucionOrganizada = true;
    }

    // The slots (ID) of the rows of tabla as the grid shows them.
    static std::vector<int> Ids(Cursor& tabla)
    {
        std::vector<int> ids;
        // Walks the rows under the table's current index, so the vector gives display order, not
        // slot order.
        for (tabla.Primero(); !tabla.Eof(); tabla.Siguiente())
            ids.push_back(tabla.Entero("ID"));
        return ids;
    }

    ServiciosMarcoDatos m_servicios{m_mudo};
};

struct CasoOrden
{
    const char* nombre;
    const char* tabla; // "NomAsg", "Asig", "AsigProf"
    const char* campo;
    std::vector<int> ids; // rows shown afterwards, by ID
};

TEST_F(OrdenTituloTest, CadaColumnaRenumeraEnSuOrden)
{
    // Worked orders: names by NOMBRE give Biologia 2, Lengua 1, Matematicas 0; lines by GRUP give
    // 1A 1, 1B 3, 2A 2, 2B 0; rows by NIVEL give BACH 1, then ESO 0 before ESO 2, so ties keep
    // their earlier order. The lower-case 'grup' sorts like GRUP.
    const CasoOrden casos[] = {
        {"NombresPorNombre", "NomAsg", "NOMBRE", {2, 1, 0}},
        {"NombresPorAbrev", "NomAsg", "ABREV", {2, 1, 0}},
        {"LineasPorAsignatura", "Asig", "ASIG", {2, 1, 3, 0}},
        {"LineasPorGrupo", "Asig", "GRUP", {1, 3, 2, 0}},
        {"LineasIgualesConservanSuOrden", "Asig", "ASIG", {2, 1, 3, 0}},
        {"LineasPorMinusculas", "Asig", "grup", {1, 3, 2, 0}},
        {"FilasPorNivel", "AsigProf", "NIVEL", {1, 0, 2}},
    };
    for (const CasoOrden& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const std::string t = caso.tabla;
        Cursor& tabla = t == "NomAsg" ? m_dm->TablaNomAsg
                        : t == "Asig" ? m_dm->TablaAsig
                                      : m_dm->TablaAsigProf;
        // Each case sorts the table as the case before left it, which is why the repeated ASIG
        // case shows that the two LEN lines, 1 and 3, keep their order.
        ASSERT_EQ(OrdenarPorTitulo(*m_dm, tabla, caso.campo, m_servicios), 1);
        // The index stays N; the new order lives in the renumbered N, not in an index on the
        // clicked column.
        EXPECT_EQ(tabla.NombreIndice(), "N");
        EXPECT_EQ(Ids(tabla), caso.ids);
        // N is 1..n in the new order, for good.
        int n = 0;
        for (tabla.Primero(); !tabla.Eof(); tabla.Siguiente())
            EXPECT_EQ(tabla.Entero("N"), ++n);
        // The clicked column's title is highlighted and the N title is not.
        EXPECT_TRUE(TituloResaltado(*m_dm, tabla, caso.campo));
        EXPECT_FALSE(TituloResaltado(*m_dm, tabla, "N"));
        EXPECT_FALSE(SolucionOrganizada);
        // Restored so the next case can show that the sort clears it again.
        SolucionOrganizada = true;
    }
    // The model was read back: every slot still in use, and the lines'
    // subjects resolved.
    EXPECT_EQ(NumNomAsg, 3);
    EXPECT_EQ(NumAsig, 4);
    EXPECT_EQ(NumAsigProf, 3);
    // Slot 2 is the BIO line, and its subject resolves to name slot 2, BIO.
    EXPECT_EQ(VecAsig[2].IdxNomAsg, 2);
    EXPECT_EQ(std::string(TextoDe(VecNomAsg[2].NOMBRE)), "Biologia");
    EXPECT_EQ(OrdenAsigProf[1], 1);
    // Another grid over the lines (a teacher's) shows no red title.
    EXPECT_FALSE(TituloResaltado(*m_dm, m_dm->TablaAsigEstruct, "NIVEL"));
}

TEST_F(OrdenTituloTest, LaColumnaNOUnCampoAusenteNoCambianNada)
{
    // 'N', its lower-case form and an unknown field all return 0 and leave the row order, the sort
    // key and SolucionOrganizada as they were.
    for (const char* campo : {"N", "n", "NOEXISTE"}) {
        SCOPED_TRACE(campo);
        EXPECT_EQ(OrdenarPorTitulo(*m_dm, m_dm->TablaAsig, campo, m_servicios), 0);
        EXPECT_EQ(Ids(m_dm->TablaAsig), (std::vector<int>{0, 1, 2, 3}));
        EXPECT_TRUE(ClaveOrdenDatos.empty());
        EXPECT_TRUE(SolucionOrganizada);
    }
    // Tables the titles do not re-order.
    EXPECT_EQ(OrdenarPorTitulo(*m_dm, m_dm->TablaProf, "ABREV", m_servicios), 0);
}

TEST_F(OrdenTituloTest, ColoresDeAsignaturaYConexion)
{
    // Subject slot 1 is LEN; connection 7 gets its own pair of colors.
    VecNomAsg[1].COLORFONDO = 255;
    VecNomAsg[1].COLORFUENT = 65280;
    VecConex[7].COLORFONDO = 123;
    VecConex[7].COLORFUENT = 456;
    struct Caso
    {
        const char* campo;
        const char* texto;
        bool tiene;
        std::int32_t fondo;
        std::int32_t fuente;
    };
    // '007' and '7' both reach connection 7, while the empty text, 1000 and 'abc' reach none. A
    // subject text in GRUP gives no colors; whenever nothing matches, the result is false and both
    // colors are 0.
    const Caso casos[] = {
        {"ASIG", "LEN", true, 255, 65280},   {"ASIG", "XXX", false, 0, 0},
        {"NCON", "007", true, 123, 456},     {"NCONFLEX", "7", true, 123, 456},
        {"NCON", "", false, 0, 0},           {"NCON", "1000", false, 0, 0},
        {"NCON", "abc", false, 0, 0},        {"GRUP", "LEN", false, 0, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.campo) + " " + caso.texto);
        ColoresCelda colores;
        EXPECT_EQ(ColoresDeCelda(caso.campo, caso.texto, colores), caso.tiene);
        EXPECT_EQ(colores.fondo, caso.fondo);
        EXPECT_EQ(colores.fuente, caso.fuente);
    }
}

} // namespace
