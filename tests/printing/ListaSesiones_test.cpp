#include "printing/ListaSesiones.h"

#include "tables/BaseDatos.h"
#include "tables/CrearTablas.h"
#include "tables/Cursor.h"

#include "tests/comun/CarpetaTemporal.h"
#include "tests/printing/ListasPrueba.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TituloListaSesiones, CadaInformeSuTitulo)
{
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
        const DefTabla* def = BuscarDefTabla("Coloc.DBF");
        ASSERT_TRUE(def);
        ASSERT_TRUE(CrearTabla(m_carpeta.Ruta(), "Coloc.DBF", def->campos, def->indices));
        ASSERT_TRUE(m_tabla.AbrirArchivo(ArchivoTabla(m_carpeta.Ruta(), "Coloc.DBF")));
        for (int i = 0; i < filas; ++i) {
            m_tabla.Anadir();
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

// Fourteen titles at their fixed places, each cut short of the next;
// the data at the fixed places of their fields.
TEST_F(ListaSesionesTest, ColumnasFijas)
{
    Crear(2);
    const Informe informe = Construir();
    EXPECT_EQ(informe.titulo, "Sesiones colocadas");
    const auto& cab = informe.cabecera.elementos;
    struct Titulo
    {
        const char* texto;
        double izq, ancho;
    };
    const Titulo titulos[] = {
        {"N\xBA", 0, 41},           {"Asig.", 44, 45},         {"Prof.", 92, 45},
        {"Prof.~Reasig", 140, 45},  {"Grup", 188, 45},         {"Grup~Reasig", 236, 45},
        {"Aula", 284, 45},          {"Aula~Reasig", 332, 45},  {"Sesiones", 380, 45},
        {"Tipo", 428, 45},          {"Conexi\xF3n", 476, 45},  {"ConFlex", 524, 45},
        {"Nivel", 572, 33},         {"D\xED" "a (Hora)", 610, 103},
    };
    for (const Titulo& t : titulos) {
        const Elemento* e = ElementoConTexto(cab, t.texto);
        ASSERT_TRUE(e) << t.texto;
        EXPECT_EQ(e->izq, t.izq) << t.texto;
        EXPECT_EQ(e->ancho, t.ancho) << t.texto;
        EXPECT_EQ(e->arr, informe.cabecera.alto - 14 - 2) << t.texto;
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

TEST_F(ListaSesionesTest, TablaVaciaImprimeLosTitulos)
{
    Crear(0);
    const std::vector<Pagina> paginas = Paginar(Construir(), "hoy");
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_TRUE(ElementoConTexto(paginas[0].elementos, "Sesiones colocadas"));
    EXPECT_TRUE(ElementoConTexto(paginas[0].elementos, "Prof.~Reasig"));
}

TEST_F(ListaSesionesTest, MilesDeFilasPaginan)
{
    Crear(2000);
    const std::vector<Pagina> paginas = Paginar(Construir(), "hoy");
    ASSERT_GT(paginas.size(), 30u);
    for (const Pagina& p : paginas)
        ASSERT_TRUE(ElementoConTexto(p.elementos, "Sesiones"));
    EXPECT_TRUE(ElementoConTexto(paginas.back().elementos, "2000"));
}

} // namespace
