#include "editing/CambiosDatos.h"

#include "editing/ServiciosMarcoDatos.h"
#include "editing/TablaMemoria.h"
#include "editing/TablaMemoriaAsig.h"

#include "core/Condiciones.h"
#include "core/Texto.h"

#include "TablasPrueba.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

class CambiosDatosTest : public TablasPrueba
{
protected:
    void SetUp() override
    {
        TablasPrueba::SetUp();
        // Teacher ANA (slot 2) teaches MAT (slot 0) to 1A (slot 1) in line 3
        // and stands in one subjects-of-teachers row.
        VecNomAsg[0].Id = 0;
        CopiarTexto(VecNomAsg[0].ABREV, "MAT");
        NumNomAsg = 1;
        VecProf[2].Id = 2;
        CopiarTexto(VecProf[2].ABREV, "ANA");
        NumProf = 3;
        VecGrup[1].Id = 1;
        CopiarTexto(VecGrup[1].ABREV, "1A");
        NumGrup = 2;
        Linea(3, "ANA", 2);
        RegAsigProf& f = VecAsigProf[0];
        f.Id = 0;
        f.IdxNomAsg = 0;
        CopiarTexto(f.ASIG, "MAT");
        f.Prof[0] = 2;
        CopiarTexto(f.PR[0], "ANA");
        NumAsigProf = 1;
        ASSERT_EQ(GrabarNomAsgEnTabla(*m_dm), 1);
        ASSERT_EQ(GrabarProfEnTabla(*m_dm), 1);
        ASSERT_EQ(GrabarGrupEnTabla(*m_dm), 1);
        ASSERT_EQ(GrabarAsigEnTabla(*m_dm), 1);
        ASSERT_EQ(GrabarAsigProfEnTabla(*m_dm), 1);
        ConectarCambiosDatos(*m_dm, m_servicios);
        m_reescritura = std::make_unique<ReescrituraAsig>(*m_dm);
        m_avisos = m_dm->Suscribir(*m_reescritura);
        DatosModificados = false;
        EstructuraModificada = 0;
    }
    void TearDown() override
    {
        m_avisos.Terminar();
        DesconectarCambiosDatos(*m_dm);
        TablasPrueba::TearDown();
    }

    // The writers of lines the data frame connects beside the handlers.
    std::unique_ptr<ReescrituraAsig> m_reescritura;
    ObservadoresDataMod::Suscripcion m_avisos;

    // Line k: MAT to 1A, 3 hours, by the teacher prof of slot idxProf.
    static void Linea(int k, const char* prof, int idxProf)
    {
        RegAsig& a = VecAsig[k];
        a.Id = k;
        CopiarTexto(a.ASIG, "MAT");
        CopiarTexto(a.PROF, prof);
        CopiarTexto(a.GRUP, "1A");
        CopiarTexto(a.NHORAS, "3");
        a.IdxNomAsg = 0, a.IdxProf = idxProf, a.IdxGrup = 1;
        NumAsig = std::max(NumAsig, k + 1);
    }

    ServiciosMarcoDatos m_servicios{m_usuario};
};

TEST_F(CambiosDatosTest, RenombrarProfesorLlegaALineasYFilas)
{
    Cursor& profes = m_dm->TablaProf;
    profes.Primero();
    ASSERT_TRUE(profes.Escribir("ABREV", "ANAM"));
    ASSERT_TRUE(profes.Grabar());
    EXPECT_EQ(std::string(TextoDe(VecProf[2].ABREV)), "ANAM");
    EXPECT_EQ(std::string(TextoDe(VecAsig[3].PROF)), "ANAM");
    EXPECT_EQ(std::string(TextoDe(VecAsigProf[0].PR[0])), "ANAM");
    m_dm->TablaAsig.Primero();
    EXPECT_EQ(m_dm->TablaAsig.Texto("PROF"), "ANAM");
    m_dm->TablaAsigProf.Primero();
    EXPECT_EQ(m_dm->TablaAsigProf.Texto("PR1"), "ANAM");
    EXPECT_TRUE(DatosModificados);
    EXPECT_EQ(EstructuraModificada, 1);
}

// Renames of one teacher in turn, each row starting where the one before
// left: the abbreviation the teacher ends with, whether the user was told of
// a refusal, and the PROF of lines 3 (ANA's) and 5 (LUI's) afterwards.
struct PasoRenombre
{
    const char* nombre;
    const char* escrito;
    const char* queda;
    bool rechazado;
    const char* linea3;
    const char* linea5;
};

TEST_F(CambiosDatosTest, RenombresNuncaMuevenLineasDeOtro)
{
    VecProf[4].Id = 4;
    CopiarTexto(VecProf[4].ABREV, "LUI");
    NumProf = 5;
    Linea(5, "LUI", 4);
    DesconectarCambiosDatos(*m_dm);
    ASSERT_EQ(GrabarProfEnTabla(*m_dm), 1);
    ASSERT_EQ(GrabarAsigEnTabla(*m_dm), 1);
    ConectarCambiosDatos(*m_dm, m_servicios);

    const PasoRenombre pasos[] = {
        {"ALibre", "ANAM", "ANAM", false, "ANAM", "LUI"},
        {"AOcupado", "LUI", "ANAM", true, "ANAM", "LUI"},
        {"DeVuelta", "ANA", "ANA", false, "ANA", "LUI"},
        {"OcupadoDesdeElOtro", "ANA", "LUI", true, "ANA", "LUI"},
    };
    for (const PasoRenombre& paso : pasos) {
        SCOPED_TRACE(paso.nombre);
        m_usuario.avisos.clear();
        Cursor& profes = m_dm->TablaProf;
        // The last step renames LUI, the others ANA.
        const int slot = std::string(paso.nombre) == "OcupadoDesdeElOtro" ? 4 : 2;
        for (profes.Primero(); !profes.Eof() && profes.Entero("ID") != slot;)
            profes.Siguiente();
        ASSERT_EQ(profes.Entero("ID"), slot);
        ASSERT_TRUE(profes.Escribir("ABREV", paso.escrito));
        ASSERT_TRUE(profes.Grabar());
        EXPECT_EQ(std::string(TextoDe(VecProf[slot].ABREV)), paso.queda);
        EXPECT_EQ(profes.Texto("ABREV"), paso.queda);
        EXPECT_EQ(m_usuario.avisos.size(), paso.rechazado ? 1u : 0u);
        EXPECT_EQ(std::string(TextoDe(VecAsig[3].PROF)), paso.linea3);
        EXPECT_EQ(std::string(TextoDe(VecAsig[5].PROF)), paso.linea5);
        EXPECT_EQ(VecAsig[3].IdxProf, 2);
        EXPECT_EQ(VecAsig[5].IdxProf, 4);
        // The lines table says the same.
        Cursor& lineas = m_dm->TablaAsig;
        for (lineas.Primero(); !lineas.Eof(); lineas.Siguiente())
            EXPECT_EQ(lineas.Texto("PROF"), lineas.Entero("ID") == 3 ? paso.linea3 : paso.linea5);
    }
    EXPECT_EQ(std::string(TextoDe(VecAsigProf[0].PR[0])), "ANA");
}

TEST_F(CambiosDatosTest, RenombrarAsignaturaAOtraExistenteSeRechaza)
{
    VecNomAsg[1].Id = 1;
    CopiarTexto(VecNomAsg[1].ABREV, "LEN");
    NumNomAsg = 2;
    DesconectarCambiosDatos(*m_dm);
    ASSERT_EQ(GrabarNomAsgEnTabla(*m_dm), 1);
    ConectarCambiosDatos(*m_dm, m_servicios);
    Cursor& nombres = m_dm->TablaNomAsg;
    nombres.Primero();
    ASSERT_EQ(nombres.Entero("ID"), 0);
    ASSERT_TRUE(nombres.Escribir("ABREV", "LEN"));
    ASSERT_TRUE(nombres.Grabar());
    EXPECT_EQ(nombres.Texto("ABREV"), "MAT");
    EXPECT_EQ(std::string(TextoDe(VecNomAsg[0].ABREV)), "MAT");
    EXPECT_EQ(std::string(TextoDe(VecAsig[3].ASIG)), "MAT");
    ASSERT_EQ(m_usuario.avisos.size(), 1u);
    EXPECT_NE(m_usuario.avisos[0].find("LEN"), std::string::npos);
}

TEST_F(CambiosDatosTest, RenombrarAsignaturaLlegaALineasYFilas)
{
    Cursor& nombres = m_dm->TablaNomAsg;
    nombres.Primero();
    ASSERT_TRUE(nombres.Escribir("ABREV", "MATE"));
    EXPECT_EQ(std::string(TextoDe(VecAsig[3].ASIG)), "MATE");
    EXPECT_EQ(std::string(TextoDe(VecAsigProf[0].ASIG)), "MATE");
    ASSERT_TRUE(nombres.Grabar());
}

// MAT's abbreviation emptied on its page frees the subject name's slot, as
// deleting the row does: the placed sessions of its line let the slot go
// (a subject name typed later may take it), while the line and the
// subjects-of-teachers row keep the text they show. Typing MAT back joins
// them again.
TEST_F(CambiosDatosTest, VaciarAbreviaturaAsignaturaSueltaSusSesiones)
{
    for (int k = 0; k < 3; ++k) {
        RegSesion& s = VecSesion[k];
        s.Asig = 3, s.NomAsg = 0, s.Grup = 1, s.Prof = 2, s.Posicion = 2 * k;
    }
    UltimaSesion = 2;
    Cursor& nombres = m_dm->TablaNomAsg;
    nombres.Primero();
    ASSERT_TRUE(nombres.Escribir("ABREV", ""));
    ASSERT_TRUE(nombres.Grabar());
    EXPECT_EQ(VecNomAsg[0].Id, Ninguno);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(VecSesion[k].NomAsg, Ninguno) << k;
        EXPECT_EQ(VecSesion[k].Posicion, 2 * k) << k;
    }
    EXPECT_EQ(std::string(TextoDe(VecAsig[3].ASIG)), "MAT");
    EXPECT_EQ(std::string(TextoDe(VecAsigProf[0].ASIG)), "MAT");
    EXPECT_EQ(EstructuraModificada, 1);

    nombres.Primero();
    ASSERT_TRUE(nombres.Escribir("ABREV", "MAT"));
    ASSERT_TRUE(nombres.Grabar());
    EXPECT_EQ(VecNomAsg[0].Id, 0);
    EXPECT_EQ(VecAsig[3].IdxNomAsg, 0);

    // Emptied again and saved: the file opens again as it was written.
    nombres.Primero();
    ASSERT_TRUE(nombres.Escribir("ABREV", ""));
    ASSERT_TRUE(nombres.Grabar());
    EXPECT_TRUE(GuardarCargarGuardar());
    EXPECT_EQ(VecSesion[0].NomAsg, Ninguno);
}

TEST_F(CambiosDatosTest, EditarLineaLlegaAlModelo)
{
    Cursor& lineas = m_dm->TablaAsig;
    lineas.Primero();
    ASSERT_TRUE(lineas.Escribir("NHORAS", "4"));
    ASSERT_TRUE(lineas.Escribir("NCON", "5"));
    ASSERT_TRUE(lineas.Grabar());
    EXPECT_EQ(std::string(TextoDe(VecAsig[3].NHORAS)), "4");
    EXPECT_EQ(VecAsig[3].NCON, 5);
    lineas.Primero();
    EXPECT_EQ(lineas.Texto("NCON"), "005");
    EXPECT_TRUE(DatosModificados);
    EXPECT_EQ(EstructuraModificada, 1);
}

TEST_F(CambiosDatosTest, GrupoNuevoOcupaSuHueco)
{
    Cursor& grupos = m_dm->TablaGrup;
    grupos.Anadir(); // the data module's handler gives slot 0 and posts
    grupos.Primero();
    EXPECT_EQ(VecGrup[0].Id, 0);
    EXPECT_EQ(NumGrup, 2);
    EXPECT_NE(VecGrup[0].ABREV[0], 0);
}

TEST_F(CambiosDatosTest, BorrarProfesorReescribeSusLineas)
{
    m_usuario.respuestas = {Respuesta::Si};
    Cursor& profes = m_dm->TablaProf;
    profes.Primero();
    ASSERT_TRUE(profes.Borrar());
    EXPECT_EQ(VecProf[2].Id, Ninguno);
    m_dm->TablaAsig.Primero();
    EXPECT_EQ(m_dm->TablaAsig.Texto("PROF"), "");
    m_dm->TablaAsigProf.Primero();
    EXPECT_EQ(m_dm->TablaAsigProf.Texto("PR1"), "");
}

// A conditions text typed into a teacher's "Condiciones" column: taken into
// the model when the parse reads it whole; refused otherwise, as the
// preferences editor refuses it, with the stored text kept in the table and
// the model and the unread part named. ANA starts with "X(1,2)" stored.
struct CasoCondicionesRejilla
{
    const char* nombre;
    const char* texto;
    const char* noLeido; // null: accepted
};

class CondicionesEnRejilla : public CambiosDatosTest,
                             public ::testing::WithParamInterface<CasoCondicionesRejilla>
{
};

TEST_P(CondicionesEnRejilla, SeTomanEnterasOSeRechazan)
{
    const CasoCondicionesRejilla& caso = GetParam();
    std::string viejo = "X(1,2)";
    TextoACondiciones(VecProf[2].Condiciones, viejo);
    DesconectarCambiosDatos(*m_dm);
    ASSERT_EQ(GrabarProfEnTabla(*m_dm), 1);
    ConectarCambiosDatos(*m_dm, m_servicios);
    DatosModificados = false;
    char condiciones[LongCondiciones];
    std::memcpy(condiciones, VecProf[2].Condiciones, LongCondiciones);
    Cursor& profes = m_dm->TablaProf;
    profes.Primero();
    ASSERT_EQ(profes.Entero("ID"), 2);
    const std::string guardado = profes.Texto("PREF");
    ASSERT_FALSE(guardado.empty());

    ASSERT_TRUE(profes.Escribir("PREF", caso.texto));
    ASSERT_TRUE(profes.Grabar());

    if (!caso.noLeido) {
        EXPECT_TRUE(m_usuario.avisos.empty());
        EXPECT_EQ(profes.Texto("PREF"), caso.texto);
        char codigo[LongCondiciones];
        std::string texto = caso.texto;
        TextoACondiciones(codigo, texto);
        EXPECT_EQ(std::memcmp(VecProf[2].Condiciones, codigo, LongCondiciones), 0);
        EXPECT_TRUE(DatosModificados);
        return;
    }
    ASSERT_EQ(m_usuario.avisos.size(), 1u);
    EXPECT_NE(m_usuario.avisos[0].find(std::string("\"") + caso.noLeido + "\""),
              std::string::npos)
        << m_usuario.avisos[0];
    EXPECT_EQ(profes.Texto("PREF"), guardado);
    EXPECT_EQ(std::memcmp(VecProf[2].Condiciones, condiciones, LongCondiciones), 0);
    EXPECT_FALSE(DatosModificados);
}

INSTANTIATE_TEST_SUITE_P(
    Textos, CondicionesEnRejilla,
    ::testing::Values(CasoCondicionesRejilla{"Legibles", "LX(1,2)MP(3,4)", nullptr},
                      CasoCondicionesRejilla{"Vacias", "", nullptr},
                      CasoCondicionesRejilla{"ClaseDesconocida", "LX(1,2)Lq(3,4)", "Lq(3,4)"},
                      CasoCondicionesRejilla{"IntervaloSinSegundoRango", "LI(1,2)", "LI(1,2)"}),
    [](const ::testing::TestParamInfo<CasoCondicionesRejilla>& info) {
        return std::string(info.param.nombre);
    });

TEST_F(CambiosDatosTest, DesplazarseNoCambiaNada)
{
    Cursor& profes = m_dm->TablaProf;
    profes.Primero();
    profes.Siguiente();
    profes.Primero();
    EXPECT_FALSE(DatosModificados);
    EXPECT_EQ(EstructuraModificada, 0);
}

TEST_F(CambiosDatosTest, LineasBajoUnProfesorLleganASuHueco)
{
    // Slots 0..34 in use: a new line under ANA takes slot 35.
    for (int k = 0; k < 35; ++k)
        if (VecAsig[k].Id == Ninguno)
            VecAsig[k].Id = k;
    NumAsig = 35;
    VecGrup[300].Id = 300;
    CopiarTexto(VecGrup[300].ABREV, "3C");
    NumGrup = 301;
    Cursor& lineas = m_dm->TablaAsigEstruct;
    lineas.FijarIndice("PROF");
    lineas.FijarMaestro(&m_dm->TablaProf, "ABREV");
    ASSERT_TRUE(lineas.Abrir());
    m_dm->TablaProf.Primero();
    m_dm->Pagina = PaginaDatos::Profesores;

    lineas.Anadir();
    ASSERT_EQ(lineas.Entero("ID"), 35);
    ASSERT_TRUE(lineas.Escribir("GRUP", "3C"));
    EXPECT_EQ(NumAsig, 36);
    EXPECT_EQ(VecAsig[35].IdxGrup, 300);
    EXPECT_EQ(VecAsig[35].IdxProf, 2);
    EXPECT_EQ(EstructuraModificada, 1);
    // Left with the subject a new row starts with, it gets "-".
    ASSERT_EQ(lineas.Texto("ASIG"), ".");
    EXPECT_TRUE(PuntoAGuion(lineas));
    EXPECT_EQ(lineas.Texto("ASIG"), "-");
    EXPECT_EQ(std::string(TextoDe(VecAsig[35].ASIG)), "-");
    EXPECT_FALSE(PuntoAGuion(lineas));

    // A row naming slot 0 with no subject yet leaves line 0 alone.
    VecAsig[0].NALUM = 7;
    lineas.Anadir();
    ASSERT_TRUE(lineas.Escribir("ASIG", ""));
    ASSERT_TRUE(lineas.Escribir("ID", "0"));
    ASSERT_TRUE(lineas.Escribir("NALUM", "3"));
    EXPECT_EQ(VecAsig[0].NALUM, 7);
    lineas.CancelarEdicion();
}

TEST_F(CambiosDatosTest, MientrasSeGrabaNoSeAtiende)
{
    m_dm->GrabandoTablas = 1;
    Cursor& lineas = m_dm->TablaAsig;
    lineas.Primero();
    ASSERT_TRUE(lineas.Escribir("NHORAS", "9"));
    lineas.CancelarEdicion();
    m_dm->GrabandoTablas = 0;
    EXPECT_EQ(std::string(TextoDe(VecAsig[3].NHORAS)), "3");
    EXPECT_FALSE(DatosModificados);
}

} // namespace
