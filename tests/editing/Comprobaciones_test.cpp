#include "engine/Comprobaciones.h"

#include "editing/ServiciosEdicion.h"

#include "EscuelaPrueba.h"

#include "core/Traduccion.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The preparation's checks as a generation runs them: Numerar with the data
// checks wired in, over the small school (one right line, MAT 1A P1 A1).
class ComprobacionesTest : public EscuelaPrueba
{
protected:
    void SetUp() override
    {
        EscuelaPrueba::SetUp();
        TraducirTitulosYDias();
        PreguntarComprobaciones = true;
        Escuela();
        Linea(DatosLinea{});
    }
    void TearDown() override
    {
        PreguntarComprobaciones = false;
        trabajo.Liberar();
        EscuelaPrueba::TearDown();
    }

    int Preparar() { return Numerar(usuario, trabajo, ServiciosNumerarConComprobaciones(*m_dm)); }

    TrabajoNumerar trabajo;

    // The texts after the warnings' heading.
    std::vector<std::string> Avisos() const
    {
        const std::vector<std::string> todo = Todo();
        std::vector<std::string> avisos;
        bool despues = false;
        for (const std::string& t : todo) {
            if (despues)
                avisos.push_back(t);
            despues = despues || t == "ADVERTENCIAS";
        }
        return avisos;
    }

    static void Prohibir(RegEntidad& e, int desde, int hasta)
    {
        std::memset(e.Preferencias + desde, 'x', hasta - desde);
    }
};

TEST_F(ComprobacionesTest, DatosCorrectosSinAvisos)
{
    trabajo.ErroresEnDatos = true; // as a failed numbering before left it
    EXPECT_EQ(Preparar(), 1);
    EXPECT_EQ(HayErrores, 0);
    EXPECT_FALSE(trabajo.ErroresEnDatos);
    EXPECT_EQ(usuario.preguntas.size(), std::size_t(1));
    EXPECT_EQ(Todo(),
              (std::vector<std::string>{"ERRORES:", "EN NOMBRES DE ASIGNATURAS", "EN ASIGNATURAS",
                                        "EN ASIGNATURAS DE PROFESORES", "EN GRUPOS:",
                                        "EN PROFESORES:", "EN AULAS:", "ADVERTENCIAS"}));
    EXPECT_EQ(trabajo.OrdenAsig[0].HorasPermitidas, 60);
}

TEST_F(ComprobacionesTest, SinNombresDeAsignaturasNoListaNada)
{
    NumNomAsg = 0;
    HayErrores = 1;
    EXPECT_EQ(Preparar(), 0);
    EXPECT_TRUE(Todo().empty());
    EXPECT_EQ(HayErrores, 0);
    EXPECT_FALSE(trabajo.ErroresEnDatos);
}

TEST_F(ComprobacionesTest, SinLineasEsUnError)
{
    VecAsig[0].Id = Ninguno;
    NumAsig = 0;
    EXPECT_EQ(Preparar(), 0);
    EXPECT_EQ(Todo(), (std::vector<std::string>{"ERRORES:", "No hay asignaturas para colocar."}));
    EXPECT_EQ(HayErrores, 1);
    EXPECT_TRUE(trabajo.ErroresEnDatos);
}

// An error of the first check stays an error whatever the later checks
// find: the run is refused.
TEST_F(ComprobacionesTest, UnErrorDeLaPrimeraComprobacionPara)
{
    CopiarTexto(VecNomAsg[1].ABREV, "MAT");
    EXPECT_EQ(Preparar(), 0);
    EXPECT_EQ(HayErrores, 1);
    EXPECT_TRUE(trabajo.ErroresEnDatos);
    EXPECT_EQ(Errores(), (std::vector<std::string>{"Abreviatura repetida en nº 1",
                                                   "Abreviatura repetida en nº 2"}));
    EXPECT_TRUE(trabajo.OrdenAsig.empty());
}

TEST_F(ComprobacionesTest, SinPreguntaNoHayAvisos)
{
    PreguntarComprobaciones = false;
    Prohibir(VecGrup[3], 0, 60);
    EXPECT_EQ(Preparar(), 1);
    EXPECT_EQ(usuario.preguntas.size(), std::size_t(0));
    EXPECT_EQ(Todo().back(), "EN AULAS:");
    EXPECT_EQ(HayErrores, 0);
}

TEST_F(ComprobacionesTest, RespuestaNoDejaSoloLosErrores)
{
    usuario.respuesta = Respuesta::No;
    Prohibir(VecGrup[3], 0, 60);
    EXPECT_EQ(Preparar(), 1);
    EXPECT_EQ(usuario.preguntas.size(), std::size_t(1));
    EXPECT_EQ(Todo().back(), "EN AULAS:");
}

TEST_F(ComprobacionesTest, GrupoSinHuecos)
{
    Prohibir(VecGrup[3], 0, 60);
    EXPECT_EQ(Preparar(), 1);
    EXPECT_EQ(Avisos(), std::vector<std::string>{
                            "Nº de huecos menor que nº de horas de clase en grupo:  2A"});
    const std::vector<RegError> r = LeerTablaErrores(*m_dm);
    EXPECT_EQ(r.back().tabla, "GRUPOS");
    EXPECT_EQ(r.back().linea, 3);
    // A warning is listed with its line, but it is no error: it stops
    // neither the run nor the timetable.
    EXPECT_EQ(HayErrores, 0);
}

struct CasoDias
{
    const char* nombre;
    char tipo;
    std::vector<std::string> avisos;
};

class DiasLibres : public ComprobacionesTest, public ::testing::WithParamInterface<CasoDias>
{
};

// Six sessions of one hour for a group free on one day only.
TEST_P(DiasLibres, SesionesQueNoCabenEnLosDias)
{
    Prohibir(VecGrup[1], 0, 48);
    Linea(DatosLinea{.grup = "1B",
                     .prof = "P2",
                     .aula = "A2",
                     .nhoras = "6",
                     .sesi = "111111",
                     .tipo = GetParam().tipo});
    EXPECT_EQ(Preparar(), 1);
    EXPECT_EQ(Avisos(), GetParam().avisos);
}

INSTANTIATE_TEST_SUITE_P(
    Comprobaciones, DiasLibres,
    ::testing::Values(
        CasoDias{"Normal", 0, {"Nº de dias libres insuf. para las sesiones de asig nº  2"}},
        CasoDias{"TipoG", 'G', {}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(ComprobacionesTest, SesionMasLargaQueLosHuecos)
{
    for (int dia = 0; dia < 5; ++dia)
        for (int c : {3, 7, 11})
            VecGrup[2].Preferencias[dia * 12 + c] = 'x';
    Linea(DatosLinea{.grup = "1C", .prof = "P3", .aula = "A2", .nhoras = "2", .sesi = "2"});
    EXPECT_EQ(Preparar(), 1);
    EXPECT_EQ(Avisos(),
              std::vector<std::string>{"No cabe la sesión de 2.0 horas de la asig. nº 2"});
}

// Group 2A is free at the first hour of Monday; one of its lines allows
// that hour and two (whose teachers forbid it) do not.
TEST_F(ComprobacionesTest, HoraPermitidaPorPocasLineas)
{
    Prohibir(VecProf[1], 0, 1);
    Prohibir(VecProf[2], 0, 1);
    for (const char* p : {"P1", "P2", "P3"})
        Linea(DatosLinea{.grup = "2A", .prof = p, .aula = "", .nhoras = "1", .sesi = "1"});
    EXPECT_EQ(Preparar(), 1);
    EXPECT_EQ(Avisos(),
              std::vector<std::string>{
                  "Nº de asig. permitidas ['.' o 'p'] en grupo 2A, dia Lunes a hora: 1.0 es 1"});
}

// A teacher without lines has no class load to place: with every cell
// prohibited it gets the warning about its free cells, not the one about
// the hours its lines allow.
TEST_F(ComprobacionesTest, ProfesorSinLineas)
{
    Prohibir(VecProf[2], 0, 60);
    EXPECT_EQ(Preparar(), 1);
    EXPECT_EQ(Avisos(),
              std::vector<std::string>{"Nº de huecos menor que nº de horas de clase en prof:  P3"});
}

} // namespace
