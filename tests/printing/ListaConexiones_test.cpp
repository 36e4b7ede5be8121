/*
 * Tests the layout of the connection and structure reports, built from tables created in a
 * temporary folder. The fixture points the global VecConex at its own array for each test and
 * restores it afterwards, so a test can mark a connection flexible without touching the program's
 * array. Tabla builds each table from its definition, and Bandas turns each detail band into one
 * string for comparison. A fixed measurer keeps widths predictable.
 */
#include "printing/ListaConexiones.h"

#include "printing/MedidorTexto.h"

#include "tables/BaseDatos.h"
#include "tables/CrearTablas.h"
#include "tables/Cursor.h"

#include "core/Modelo.h"

#include "tests/comun/CarpetaTemporal.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

class MedidorFijo : public MedidorTexto
{
public:
    // Every character is 7 pixels wide, so a width is 7 times the text's length: "MAT" measures
    // 21.
    double Ancho(const Fuente&, std::string_view texto) override { return 7.0 * texto.size(); }
    double Alto(const Fuente&) override { return 14; }
};

using Registro = std::map<std::string, std::string>;

class ListaConexionesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The old pointer is saved before the redirect so that TearDown can put it back.
        m_conexAntes = VecConex;
        VecConex = m_conex.data();
    }
    void TearDown() override { VecConex = m_conexAntes; }

    // Creates the table from its definition and writes the records in order, one field at a time,
    // stopping the test at the first write that fails.
    void Tabla(Cursor& cursor, const char* nombre, std::initializer_list<Registro> registros)
    {
        const DefTabla* def = BuscarDefTabla(nombre);
        ASSERT_TRUE(def);
        ASSERT_TRUE(CrearTabla(m_carpeta.Ruta(), nombre, def->campos, def->indices));
        ASSERT_TRUE(cursor.AbrirArchivo(ArchivoTabla(m_carpeta.Ruta(), nombre)));
        for (const Registro& r : registros) {
            cursor.Anadir();
            for (const auto& [campo, valor] : r)
                ASSERT_TRUE(cursor.Escribir(campo, valor)) << campo;
            ASSERT_TRUE(cursor.Grabar());
        }
    }

    // The texts of each detail band, joined by "|".
    static std::vector<std::string> Bandas(const Informe& informe)
    {
        // Labels with empty text are skipped, so they add no empty cell between the "|"
        // separators.
        std::vector<std::string> bandas;
        for (const Banda& b : informe.detalles) {
            std::string texto;
            for (const Elemento& e : b.elementos)
                if (e.tipo == TipoElemento::Etiqueta && !e.texto.empty())
                    texto += (texto.empty() ? "" : "|") + e.texto;
            bandas.push_back(texto);
        }
        return bandas;
    }

    CarpetaTemporal m_carpeta;
    // One record per connection index, all at their defaults, so no connection starts out
    // flexible.
    std::vector<RegConex> m_conex = std::vector<RegConex>(NumConexiones);
    RegConex* m_conexAntes = nullptr;
    Cursor m_asig, m_maestro, m_nomAsg;
    MedidorFijo m_medidor;
};

constexpr const char* TitulosConex =
    "N\xBA|Asig|Grup|Prof|Aula|NALUM|N\xBAH|Sesiones|TIPO|Con|ConFlex|NivCon|SesionesCon";

TEST_F(ListaConexionesTest, FlexiblesPorNconflexYOrdinariasPorNcon)
{
    Tabla(m_asig, "asig",
          {{{"N", "1"}, {"ASIG", "MAT"}, {"GRUP", "1A"}, {"NCON", "3"}},
           {{"N", "2"}, {"ASIG", "LEN"}, {"GRUP", "1B"}, {"NCONFLEX", "5"}},
           {{"N", "3"}, {"ASIG", "ING"}, {"GRUP", "1C"}, {"NCON", "5"}},
           {{"N", "4"}, {"ASIG", "FIS"}, {"GRUP", "1A"}, {"NCON", "3"}}});
    Tabla(m_maestro, "conex", {{{"ABREV", "3"}}, {{"ABREV", "5"}}, {{"ABREV", "7"}}});
    // Once connection 5 is flexible, only LEN, whose NCONFLEX is 5, is listed under it; ING's NCON
    // of 5 is not.
    m_conex[5].Flexible = 1;
    PeticionListado peticion;
    const Informe informe = ConstruirConexiones(peticion, m_maestro, m_asig, m_medidor);
    EXPECT_EQ(informe.titulo, "Conexi\xF3nes");
    const std::vector<std::string> esperadas = {
        std::string("Conexi\xF3n n\xBA:|3|") + TitulosConex,
        "1|MAT|1A",
        "4|FIS|1A",
        std::string("Conexi\xF3n flexible n\xBA:|5|") + TitulosConex,
        "2|LEN|1B",
        // A connection without lines: its heading alone.
        std::string("Conexi\xF3n n\xBA:|7|") + TitulosConex,
    };
    // The line bands carry every field; compare their first three.
    std::vector<std::string> bandas = Bandas(informe);
    ASSERT_EQ(bandas.size(), esperadas.size());
    // Heading bands stay whole; line bands keep only their first three fields.
    for (std::string& b : bandas)
        if (b.rfind("Conexi", 0) != 0) {
            std::size_t k = 0;
            // Traced on "1|MAT|1A|P…": the separators are found at 1, 5 and 8, and resizing to 8
            // leaves "1|MAT|1A".
            for (int n = 0; n < 3 && k != std::string::npos; ++n)
                k = b.find('|', k + (n ? 1 : 0));
            // A band with fewer than three separators is left whole.
            if (k != std::string::npos)
                b.resize(k);
        }
    EXPECT_EQ(bandas, esperadas);
    // Numbers stand right-aligned under their title.
    const Elemento& numero = informe.detalles[1].elementos[0];
    EXPECT_EQ(numero.alineacion, Alineacion::Derecha);
}

TEST_F(ListaConexionesTest, EstructuraConNombresDeAsignaturas)
{
    Tabla(m_asig, "asig",
          {{{"N", "1"}, {"ASIG", "MAT"}, {"GRUP", "1A"}, {"PROF", "P1"}},
           {{"N", "2"}, {"ASIG", "LEN"}, {"GRUP", "1A"}, {"PROF", "P2"}}});
    Tabla(m_nomAsg, "NomAsg.dbf",
          {{{"ABREV", "MAT"}, {"NOMBRE", "Matem\xE1ticas"}},
           {{"ABREV", "LEN"}, {"NOMBRE", "Lengua"}}});
    Tabla(m_maestro, "grup",
          {{{"ABREV", "1A"}, {"TURNO", "M"}, {"NIVEL", "ESO"}, {"CURSO", "1"}, {"GRUPO", "A"}},
           {{"ABREV", "2B"}, {"TURNO", "T"}, {"NIVEL", "BACH"}, {"CURSO", "2"}, {"GRUPO", "B"}}});
    PeticionListado peticion;
    peticion.lista = ListaTabla::Grup;
    const Informe informe = ConstruirEstructura(peticion, m_maestro, m_asig, m_nomAsg, m_medidor);
    EXPECT_EQ(informe.titulo, "Lista de grupos");
    const std::vector<std::string> bandas = Bandas(informe);
    // Four bands: group 1A, its two lines, and group 2B.
    ASSERT_EQ(bandas.size(), 4u);
    // Shift, level (5), course (3) and letter as stored, two blanks apart.
    EXPECT_EQ(bandas[0].substr(0, bandas[0].find("|N\xBA")), "1A|M  ESO    1    A");
    // 19 characters reach just past "P1": 1+1+11+1+2+1+2.
    EXPECT_EQ(bandas[1].substr(0, 19), "1|Matem\xE1ticas|1A|P1");
    EXPECT_EQ(bandas[2].substr(0, 14), "2|Lengua|1A|P2");
    // A group without lines: its band alone.
    EXPECT_EQ(bandas[3].substr(0, bandas[3].find("|N\xBA")), "2B|T  BACH   2    B");
}

} // namespace
