#include "tables/Importar.h"

#include "editing/PaginasDatos.h"
#include "editing/ServiciosMarcoDatos.h"

#include "core/Globales.h"
#include "core/Parametros.h"
#include "core/Texto.h"

#include "TablasPrueba.h"
#include "tests/tables/PythonDbf.h"

#include <string>

namespace fs = std::filesystem;

namespace {

// An import all the way into the model: the data frame's first copy, in the
// tables-to-model direction, reads what the import wrote.
class ImportarDatosTest : public TablasPrueba
{
};

TEST_F(ImportarDatosTest, ElMarcoLeeLosDatosImportadosEnElModelo)
{
    const fs::path intercambio = m_carpeta.Ruta() / "ZTEMP";
    fs::create_directories(intercambio);
    const std::string salida = EjecutarPython(intercambio, R"(
def tabla(nombre, campos, filas):
    t = dbf.Table(nombre, campos, codepage='cp1252')
    t.open(dbf.READ_WRITE)
    for f in filas:
        t.append(f)
    t.close()
tabla('AsigNomt.dbf', 'NOMBRE C(40); COD C(4); CODLARGO C(8)',
      [('Matemáticas', 'MAT', 'MATEM'), ('Lengua', 'LEN', 'LENGUA')])
tabla('GRUPOST.dbf', 'ABREV C(4); TURNO C(1); NIVEL C(5); CURSO C(3); GRUPO C(1)',
      [('1A', 'M', 'ESO', '1', 'A')])
tabla('proft.dbf', 'ABREV C(4); NOMBRE C(40); DEPART C(40)', [('PEÑA', 'Peña', 'Ciencias')])
tabla('AULAT.dbf', 'ABREV C(4); NOMBRE C(40); EDIFICIO C(1)', [('LAB', 'Laboratorio', 'B')])
tabla('ASIGT.dbf', 'CASIG C(4); CPROF C(4); CGRUP C(4); CAULA C(4); HORAS N(4,1);'
      ' SESIONES C(20)',
      [('MAT', 'PEÑA', '1A', 'LAB', 4.5, '22½'), ('LEN', '', '1A', '', 3, '111')])
)");
    ASSERT_EQ(salida.rfind("ERROR", 0), std::string::npos) << salida;

    PasosImportacion pasos;
    pasos.PrepararTablas = [this] { return m_dm->CrearTablas(m_usuario) == 1; };
    pasos.MostrarDatos = [this] {
        ServiciosMarcoDatos servicios(m_usuario);
        EXPECT_EQ(CopiaInicialMarcoDatos(*m_dm, 1, servicios), 1);
    };
    // The general parameters open with half hours on, for the line of
    // 4.5 hours; the user turns them off.
    pasos.ParametrosGenerales = [] {
        EXPECT_EQ(UsarMediasHoras, 1);
        UsarMediasHoras = 0;
    };
    m_usuario.respuestas.push_back(Respuesta::Si);
    ASSERT_EQ(ImportarDatos(OrigenImportacion::Gestion2002, m_carpeta.Ruta(), intercambio, pasos,
                            m_usuario),
              1);

    ASSERT_EQ(NumNomAsg, 2);
    EXPECT_EQ(TextoDe(VecNomAsg[1].ABREV), "LEN");
    EXPECT_EQ(VecNomAsg[1].ESTILOFOND, 5);
    ASSERT_EQ(NumProf, 1);
    EXPECT_EQ(TextoDe(VecProf[0].ABREV), "PE\xD1" "A");
    EXPECT_EQ(VecProf[0].MAXHDIA, 5);
    EXPECT_EQ(VecProf[0].MINHDIA, 2);
    ASSERT_EQ(NumGrup, 1);
    EXPECT_EQ(TextoDe(VecGrup[0].NIVEL), "ESO");
    ASSERT_EQ(NumAula, 1);
    EXPECT_EQ(TextoDe(VecAula[0].EDIFICIO), "B");
    ASSERT_EQ(NumAsig, 2);
    EXPECT_EQ(TextoDe(VecAsig[0].NHORAS), "4\xBD");
    EXPECT_EQ(TextoDe(VecAsig[0].SESI), "22\xBD");
    EXPECT_EQ(VecAsig[0].IdxProf, 0);
    EXPECT_EQ(VecAsig[0].IdxAula, 0);
    EXPECT_EQ(VecAsig[1].IdxGrup, 0);
    EXPECT_EQ(VecAsig[1].NALUM, 0);
    EXPECT_TRUE(DatosModificados);
    // The lines keep "½", so half hours stay on, and the user is told why;
    // the file the import saves loads to the same data.
    EXPECT_EQ(UsarMediasHoras, 1);
    ASSERT_EQ(m_usuario.avisos.size(), 1u);
    EXPECT_NE(m_usuario.avisos[0].find("medias horas"), std::string::npos);
    // Which line: the first imported, by its number and its fields.
    const std::string linea = std::string("\nL\xEDnea n\xBA 1: MAT 1A PE\xD1") + "A.";
    EXPECT_NE(m_usuario.avisos[0].find(linea), std::string::npos) << m_usuario.avisos[0];
    EXPECT_TRUE(GuardarCargarGuardar());
}

} // namespace
