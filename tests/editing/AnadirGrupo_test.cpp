#include "editing/AnadirGrupo.h"

#include "editing/AnadirBloques.h"
#include "editing/Plantillas.h"
#include "editing/ServiciosMarcoDatos.h"

#include "tables/Cursor.h"
#include "tables/DataMod.h"

#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Texto.h"

#include "tests/editing/TablasPrueba.h"

#include <algorithm>
#include <set>

TEST(AbreviaturaPropuestaTest, PrimerasLetras)
{
    EXPECT_EQ(AbreviaturaPropuesta("", "ESO", "1", "A"), "E1A");
    EXPECT_EQ(AbreviaturaPropuesta("M", "ESO", "1", "A"), "ME1A");
    EXPECT_EQ(AbreviaturaPropuesta("", "", "", ""), "");
}

namespace {

// A template ESO with the level/course ESO1: MAT and LEN common, FRA and
// MUS optional; the data set already knows ING.
class AnadirGrupoTest : public TablasPrueba
{
protected:
    void SetUp() override
    {
        TablasPrueba::SetUp();
        ASSERT_EQ(CrearPlantilla(m_carpeta.Ruta(), "ESO", m_usuario), 1);
        ASSERT_EQ(AbrirPlantilla(*m_dm, "ESO", m_usuario), 1);
        for (const char* abrev : {"MAT", "LEN", "FRA", "MUS"}) {
            Cursor& nombres = m_dm->TablaNomAsgPl;
            nombres.Anadir();
            nombres.Escribir("ABREV", abrev);
            nombres.Escribir("NOMBRE", std::string("Nombre ") + abrev);
            nombres.EscribirNumero("POND", 3);
            ASSERT_TRUE(nombres.Grabar());
        }
        Cursor& cursos = m_dm->TablaNivCurPl;
        cursos.Anadir();
        cursos.Escribir("NIVEL", "ESO");
        cursos.Escribir("CURSO", "1");
        ASSERT_TRUE(cursos.Grabar());
        FiltrarAsigCurso(m_dm->TablaAsigCurPl, "ESO1");
        struct { const char* abrev; const char* bloque; const char* horas; const char* ses; }
        filas[] = {{"MAT", "C", "4", "22"}, {"FRA", "O", "2", "11"}, {"LEN", "C", "3\xBD", "2\xBD"},
                   {"MUS", "O", "2", "2"}};
        int n = 1;
        for (const auto& fila : filas) {
            m_dm->NNuevo = n++;
            m_dm->TablaAsigCurPl.Anadir();
            m_dm->TablaAsigCurPl.Escribir("ABREV", fila.abrev);
            m_dm->TablaAsigCurPl.Escribir("BLOQUE", fila.bloque);
            m_dm->TablaAsigCurPl.Escribir("NHORAS", fila.horas);
            m_dm->TablaAsigCurPl.Escribir("SESIONES", fila.ses);
            ASSERT_TRUE(m_dm->TablaAsigCurPl.Grabar());
        }
        Fila(m_dm->TablaNomAsg, {{"N", "1"}, {"ID", "0"}, {"ABREV", "ING"}, {"NOMBRE", "Inglés"}});
        VecNomAsg[0].Id = 0;
        NumNomAsg = 1;
        ASSERT_TRUE(m_dm->TablaAsigTemp.Abrir());
    }
    std::vector<std::string> Lineas()
    {
        std::vector<std::string> lineas;
        Cursor& t = m_dm->TablaAsigTemp;
        for (t.Primero(); !t.Eof(); t.Siguiente())
            lineas.push_back(t.Texto("ASIG") + "/" + t.Texto("NHORAS") + "/" + t.Texto("SESI"));
        return lineas;
    }
    std::vector<std::string> Optativas(const AnadirGrupo& dialogo)
    {
        std::vector<std::string> abrevs;
        for (const Optativa& o : dialogo.Optativas())
            abrevs.push_back(o.abrev);
        return abrevs;
    }
    DatosGrupo Datos(const char* abrev)
    {
        const std::string texto = abrev;
        return {texto, "", texto.size() > 2 ? texto.substr(2, 1) : "", "ESO", "1"};
    }
};

} // namespace

TEST_F(AnadirGrupoTest, ComunesYOptativasDeUnGrupoNuevo)
{
    AnadirGrupo dialogo(*m_dm);
    ASSERT_TRUE(dialogo.Abrir());
    dialogo.Mostrar("E1A", "ESO1");
    EXPECT_EQ(Lineas(), (std::vector<std::string>{"MAT/4/22", "LEN/3\xBD/2\xBD"}));
    EXPECT_EQ(Optativas(dialogo), (std::vector<std::string>{"FRA", "MUS"}));
    EXPECT_EQ(dialogo.Optativas()[0].nombre, "Nombre FRA");

    ASSERT_TRUE(dialogo.MoverDerecha(0));
    EXPECT_EQ(Optativas(dialogo), std::vector<std::string>{"MUS"});
    EXPECT_FALSE(dialogo.MoverDerecha(5));
    ASSERT_EQ(dialogo.CrearGrupo(Datos("E1A"), m_usuario), 1);
    EXPECT_TRUE(m_usuario.avisos.empty());

    EXPECT_EQ(Columna(m_dm->TablaGrup, "ABREV", "N"), std::vector<std::string>{"E1A"});
    m_dm->TablaGrup.Primero();
    EXPECT_EQ(m_dm->TablaGrup.Texto("NIVEL"), "ESO");
    EXPECT_EQ(m_dm->TablaGrup.Texto("GRUPO"), "A");
    EXPECT_EQ(m_dm->TablaGrup.Entero("N"), 10);
    EXPECT_EQ(Columna(m_dm->TablaAsig, "ASIG", "N"),
              (std::vector<std::string>{"MAT", "LEN", "FRA"}));
    EXPECT_EQ(Columna(m_dm->TablaAsig, "GRUP", "N"),
              (std::vector<std::string>{"E1A", "E1A", "E1A"}));
    // The template's subjects joined the data set's names, numbered in
    // abbreviation order; colours are those of the slot, not the template's.
    EXPECT_EQ(Columna(m_dm->TablaNomAsg, "ABREV", "N"),
              (std::vector<std::string>{"FRA", "ING", "LEN", "MAT"}));
    Cursor nombres;
    ASSERT_TRUE(nombres.AbrirArchivo(m_dm->TablaNomAsg.Tabla()->Archivo()));
    nombres.FijarIndice("ABREV");
    ASSERT_TRUE(nombres.Buscar("FRA"));
    EXPECT_EQ(nombres.Texto("NOMBRE"), "Nombre FRA");
    EXPECT_EQ(nombres.Entero("POND"), 3);
    EXPECT_EQ(nombres.Texto("COLORFONDO"), std::to_string(ColorConex(nombres.Entero("ID"))));
    EXPECT_EQ(nombres.Entero("ESTILOFOND"), 4);

    LeerTrasAnadir(*m_dm, m_sinServicios, Anadidos::Grupos);
    EXPECT_EQ(NumGrup, 1);
    EXPECT_EQ(std::string(TextoDe(VecGrup[0].ABREV)), "E1A");
    EXPECT_EQ(NumNomAsg, 4);
    int lineas = 0;
    for (int i = 0; i < NumAsig; ++i)
        lineas += VecAsig[i].Id != Ninguno && std::string(TextoDe(VecAsig[i].GRUP)) == "E1A";
    EXPECT_EQ(lineas, 3);
}

TEST_F(AnadirGrupoTest, UnGrupoExistenteSeMuestraYSeRehace)
{
    AnadirGrupo dialogo(*m_dm);
    ASSERT_TRUE(dialogo.Abrir());
    dialogo.Mostrar("E1A", "ESO1");
    ASSERT_EQ(dialogo.CrearGrupo(Datos("E1A"), m_usuario), 1);
    const std::set<int> primeras = dialogo.LineasTomadas();

    // Its lines in ASIG order; every template subject it lacks on the left.
    dialogo.Mostrar("E1A", "ESO1");
    EXPECT_EQ(Lineas(), (std::vector<std::string>{"LEN/3\xBD/2\xBD", "MAT/4/22"}));
    EXPECT_EQ(Optativas(dialogo), (std::vector<std::string>{"FRA", "MUS"}));
    // A line moved left goes to the list with its name.
    m_dm->TablaAsigTemp.Primero();
    ASSERT_TRUE(dialogo.MoverIzquierda());
    EXPECT_EQ(dialogo.Optativas().back().abrev, "LEN");
    EXPECT_EQ(dialogo.Optativas().back().nombre, "Nombre LEN");
    dialogo.MoverTodasDerecha();
    EXPECT_TRUE(dialogo.Optativas().empty());
    EXPECT_EQ(Lineas().size(), 4u);

    ASSERT_EQ(dialogo.CrearGrupo(Datos("E1A"), m_usuario), 1);
    EXPECT_EQ(Columna(m_dm->TablaGrup, "ABREV", "N"), std::vector<std::string>{"E1A"});
    EXPECT_EQ(Columna(m_dm->TablaAsig, "ASIG", "ASIG"),
              (std::vector<std::string>{"FRA", "LEN", "MAT", "MUS"}));
    // New slots for the new lines, even before the model is read.
    for (const std::string& id : Columna(m_dm->TablaAsig, "ID", "N"))
        EXPECT_FALSE(primeras.count(std::stoi(id))) << id;

    // A second group of the same opening takes other slots.
    dialogo.Mostrar("E1B", "ESO1");
    ASSERT_EQ(dialogo.CrearGrupo(Datos("E1B"), m_usuario), 1);
    EXPECT_EQ(dialogo.GruposTomados().size(), 2u);
    std::set<std::string> ids;
    for (const std::string& id : Columna(m_dm->TablaAsig, "ID", "N"))
        EXPECT_TRUE(ids.insert(id).second) << id;
    EXPECT_EQ(ids.size(), 6u);
    dialogo.MoverTodasIzquierda();
    EXPECT_TRUE(Lineas().empty());
}

// "Move them all over" moves the list's rows in order until one the
// template's level/course lacks, as moving the first row one at a time
// does: the same lines, with the template's hours and sessions, and the same
// rows left.
TEST_F(AnadirGrupoTest, MoverTodasComoUnaAUnaHastaLaQueNoEsta)
{
    const auto preparar = [this](AnadirGrupo& dialogo) {
        dialogo.Mostrar("E1A", "ESO1");
        Cursor& trabajo = m_dm->TablaAsigTemp;
        trabajo.Anadir();
        trabajo.Escribir("ASIG", "ING");
        ASSERT_TRUE(trabajo.Grabar());
        ASSERT_TRUE(dialogo.MoverIzquierda());
        trabajo.Primero();
        ASSERT_EQ(trabajo.Texto("ASIG"), "MAT");
        ASSERT_TRUE(dialogo.MoverIzquierda());
        ASSERT_EQ(Optativas(dialogo), (std::vector<std::string>{"FRA", "MUS", "ING", "MAT"}));
    };
    AnadirGrupo todas(*m_dm);
    ASSERT_TRUE(todas.Abrir());
    preparar(todas);
    todas.MoverTodasDerecha();
    const std::vector<std::string> lineas = Lineas();
    EXPECT_EQ(Optativas(todas), (std::vector<std::string>{"ING", "MAT"}));
    EXPECT_EQ(todas.Optativas()[0].nombre, "Inglés");

    AnadirGrupo unaAUna(*m_dm);
    ASSERT_TRUE(unaAUna.Abrir());
    preparar(unaAUna);
    while (unaAUna.MoverDerecha(0)) {
    }
    EXPECT_EQ(Lineas(), lineas);
    EXPECT_EQ(Optativas(unaAUna), Optativas(todas));
    EXPECT_EQ(lineas.size(), 3u);
    EXPECT_NE(std::find(lineas.begin(), lineas.end(), "MUS/2/2"), lineas.end());
}

TEST_F(AnadirGrupoTest, SinSitioOSinAbreviaturaNoSeEscribeNada)
{
    AnadirGrupo dialogo(*m_dm);
    ASSERT_TRUE(dialogo.Abrir());
    dialogo.Mostrar("E1A", "ESO1");
    EXPECT_EQ(dialogo.CrearGrupo(Datos(""), m_usuario), 0);

    // No free group slot in the model.
    for (int s = 0; s < CapGrup; ++s)
        VecGrup[s].Id = s;
    EXPECT_EQ(dialogo.CrearGrupo(Datos("E1A"), m_usuario), 0);
    for (int s = 0; s < CapGrup; ++s)
        VecGrup[s].Id = Ninguno;
    // Room for the group but for one line fewer than it needs.
    for (int s = 0; s < CapAsig - 1; ++s)
        VecAsig[s].Id = s;
    EXPECT_EQ(dialogo.CrearGrupo(Datos("E1A"), m_usuario), 0);
    EXPECT_EQ(m_usuario.avisos.size(), 3u);
    EXPECT_EQ(m_dm->TablaGrup.Tabla()->NumActivos(), 0);
    EXPECT_EQ(m_dm->TablaAsig.Tabla()->NumActivos(), 0);
    EXPECT_EQ(m_dm->TablaNomAsg.Tabla()->NumActivos(), 1);
}

// A template's table may hold a zero byte inside a text field (a file
// written elsewhere): the lines made from it hold the text up to it, and the
// data set saved, opened and saved again is the same.
TEST_F(AnadirGrupoTest, UnCeroEnUnCampoDeLaPlantillaNoCambiaElArchivo)
{
    // The template's half hours: the line checks, which these services
    // leave out, would turn the switch on.
    UsarMediasHoras = 1;
    for (Cursor* vista : {&m_dm->TablaNomAsgPl, &m_dm->TablaAsigCurPl}) {
        TablaDatos& tabla = *vista->Tabla();
        const int campo = tabla.Campo("ABREV");
        for (int r = 0; r < tabla.NumFisicos(); ++r)
            if (tabla.Valor(r, campo).substr(0, 3) == "MAT") {
                std::string registro = tabla.Registro(r);
                registro.replace(tabla.Desplazamiento(campo), 4, std::string("M\0\3 ", 4));
                ASSERT_TRUE(tabla.Reemplazar(r, registro));
            }
    }
    AnadirGrupo dialogo(*m_dm);
    ASSERT_TRUE(dialogo.Abrir());
    dialogo.Mostrar("E1A", "ESO1");
    ASSERT_EQ(dialogo.CrearGrupo(Datos("E1A"), m_usuario), 1);
    LeerTrasAnadir(*m_dm, m_sinServicios, Anadidos::Grupos);
    int linea = -1;
    for (int k = 0; k < NumAsig; ++k)
        if (TextoDe(VecAsig[k].ASIG) == "M")
            linea = k;
    ASSERT_GE(linea, 0);
    EXPECT_EQ(std::string(VecAsig[linea].ASIG, 5), std::string("M\0\0\0\0", 5));
    EXPECT_TRUE(GuardarCargarGuardar());
}
