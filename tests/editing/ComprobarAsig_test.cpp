/*
 * Tests ComprobarAsig, the check of the lines in VecAsig. A parameterised table adds DatosLinea
 * lines to the small school, where "MAT 1A P1 A1" with 3 hours as "21" is right. It also adds a
 * subjects-of-teachers row for MAT. Each case then compares every message in order, and HayErrores
 * must be 1 exactly when any message appears. Con and Flex build lines with a normal connection or
 * a flexible one. The remaining tests cover trimming and half hours, the recount of NumAsig,
 * numbering by table order, switched-off checks, translated messages with other conversions, and
 * an earlier HayErrores being kept.
 */
#include "editing/ComprobarAsig.h"

#include "EscuelaPrueba.h"

#include "core/FicheroIni.h"
#include "core/Traduccion.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// One row per check of the lines. A row adds lines to the small school
// (whose line "MAT 1A P1 A1, 3 hours as 21" is right) and lists every
// message the check must write, in order.
struct CasoLinea
{
    // Name given to the generated test.
    const char* nombre;
    // Lines added after the school's own right line, so the first of them is line nº 1 in the
    // messages.
    std::vector<DatosLinea> lineas;
    // Every message in the order the check writes it; empty means a clean run.
    std::vector<std::string> esperados;
};

class ComprobarLinea : public EscuelaPrueba, public ::testing::WithParamInterface<CasoLinea>
{
};

TEST_P(ComprobarLinea, EscribeSusErrores)
{
    Escuela();
    // Defines MAT for teacher "*" in course 1, so only a line of another subject, such as LEN,
    // gets the "not defined" error.
    AsigProf("MAT", "ESO", "1", {{"P1", 1}});
    for (const DatosLinea& l : GetParam().lineas)
        Linea(l);
    ComprobarAsig(*m_dm);
    EXPECT_EQ(Errores(), GetParam().esperados);
    // The flag must follow the messages: set exactly when at least one was written.
    EXPECT_EQ(HayErrores, GetParam().esperados.empty() ? 0 : 1);
}

DatosLinea Con(int ncon, const char* sesicon)
{
    // Every other field keeps the DatosLinea default of the right line.
    return DatosLinea{.sesicon = sesicon, .ncon = ncon};
}

DatosLinea Flex(int ncon, int nconflex, int nivel, const char* sesicon)
{
    // ncon is the normal connection inside flexible connection nconflex, at level nivel.
    return DatosLinea{.sesicon = sesicon, .ncon = ncon, .nconflex = nconflex, .nivel = nivel};
}

// Fifteen one-hour sessions, one more than the 14 the check allows.
const char* const Quince = "111111111111111";

// In HorasDeMasEnLaSemana, 61 hours is out of range and the session total is also wrong, so two
// messages appear. In IgualNivel, each of the two lines gets four messages. In
// DemasiadasHorasEnElNivel, the first line has 20 hours and the second adds 15 at level 1 of
// flexible 5, and only the second line is named. In ConectadaConPareja, the connected "2" matches
// one of the line's sessions "22", while ConectadaSinPareja's "3" does not.
INSTANTIATE_TEST_SUITE_P(
    Comprobar, ComprobarLinea,
    ::testing::Values(
        CasoLinea{"SinErrores", {DatosLinea{}}, {}},
        CasoLinea{"AsignaturaDesconocida",
                  {DatosLinea{.asig = "FIS"}},
                  {"Asignatura desconocida en línea nº 1"}},
        CasoLinea{
            "AsignaturaVacia", {DatosLinea{.asig = ""}}, {"Asignatura desconocida en línea nº 1"}},
        CasoLinea{
            "GrupoDesconocido", {DatosLinea{.grup = "9Z"}}, {"Grupo desconocido en línea nº 1"}},
        CasoLinea{"ProfesorDesconocido",
                  {DatosLinea{.prof = "P9"}},
                  {"Profesor desconocido en línea nº 1"}},
        CasoLinea{"ProfesorPatron",
                  {DatosLinea{.prof = "P*"}},
                  {"Profesor indeterminado (prohibido 'P*' p.ej.) en línea nº 1"}},
        CasoLinea{"ProfesorIndeterminadoSinGrupo",
                  {DatosLinea{.grup = "", .prof = "*", .sesi = "21", .sesicon = ""}},
                  {"Profesor indeterminado y sin grupo en línea nº 1"}},
        CasoLinea{"GrupoPatron",
                  {DatosLinea{.grup = "1*"}},
                  {"Grupo indeterminado (prohibido 'G*' p.ej.) en línea nº 1"}},
        CasoLinea{
            "AulaDesconocida", {DatosLinea{.aula = "Z9"}}, {"Aula desconocida en línea nº 1"}},
        CasoLinea{"AulaPatronQueCasaPasa", {DatosLinea{.aula = "A*"}}, {}},
        CasoLinea{"HorasCero",
                  {DatosLinea{.nhoras = "0", .sesi = ""}},
                  {"Nº de horas incorrecto en línea nº 1"}},
        CasoLinea{"HorasDeMasEnLaSemana",
                  {DatosLinea{.nhoras = "61", .sesi = ""}},
                  {"Nº de horas incorrecto en línea nº 1",
                   "Total de sesiones diferente de nº de horas. Línea nº 1"}},
        CasoLinea{"MediaAlPrincipio",
                  {DatosLinea{.nhoras = "2½", .sesi = "½2"}},
                  {"En sesiones. Antes del '½' debe haber un número (0,1,2..)"}},
        CasoLinea{"MediaYMediaHoraBien", {DatosLinea{.nhoras = "2½", .sesi = "2½"}}, {}},
        CasoLinea{"TotalDiferente",
                  {DatosLinea{.sesi = "22"}},
                  {"Total de sesiones diferente de nº de horas. Línea nº 1"}},
        CasoLinea{"QuinceSesiones",
                  {DatosLinea{.nhoras = "15", .sesi = Quince}},
                  {"Demasiadas sesiones (más de 14) en línea nº 1"}},
        CasoLinea{"TipoIncorrecto",
                  {DatosLinea{.tipo = 'X'}},
                  {"Tipo incorrecto (' ' o 'G' o 'B') en línea nº 1"}},
        CasoLinea{"TiposGYB", {DatosLinea{.tipo = 'G'}, DatosLinea{.tipo = 'B'}}, {}},
        CasoLinea{"ConexionFueraDeRango",
                  {Con(1000, "2")},
                  {"Nº de conexión incorrecto (nº con<1 o nº con>999) en línea nº 1"}},
        CasoLinea{"FlexibleFueraDeRango",
                  {Flex(Ninguno, 1000, 1, "2")},
                  {"Nº de conexión flexible incorrecto (nº con<1 o nº con>999) en línea nº 1"}},
        CasoLinea{"NivelFueraDeRango",
                  {Flex(Ninguno, 5, 10, "2")},
                  {"Nivel de conexión incorrecto (nivel<1 o nivel>5) en línea nº 1"}},
        CasoLinea{"NivelSietePasa", {Flex(Ninguno, 5, 7, "2")}, {}},
        CasoLinea{"NivelSinFlexible",
                  {DatosLinea{.nivel = 1}},
                  {"Hay nivel de conexión sin nº de conexión flexible en línea nº 1"}},
        CasoLinea{"FlexibleSinNivel",
                  {Flex(Ninguno, 5, Ninguno, "2")},
                  {"Nº de conexión flexible sin nivel en línea nº 1"}},
        CasoLinea{"PuntosEnFlexible",
                  {Flex(Ninguno, 5, 1, "2.")},
                  {"No se puede poner puntos en conexión flexible - línea nº 1"}},
        CasoLinea{
            "IgualNivel",
            {Flex(5, 5, 1, "2"), Flex(5, 5, 1, "2")},
            {"Igual nivel en la conexión 5 dentro de conexión flexible 5 en línea nº 1",
             "Conexión 5 usada como conexión normal y como conexión flexible en línea nº 1",
             "Dos asignaturas del mismo nivel conectadas en conexión flexible 5 en línea nº 1",
             "Conexión 5 usada como conexión normal y como conexión flexible en línea nº 1",
             "Igual nivel en la conexión 5 dentro de conexión flexible 5 en línea nº 2",
             "Conexión 5 usada como conexión normal y como conexión flexible en línea nº 2",
             "Dos asignaturas del mismo nivel conectadas en conexión flexible 5 en línea nº 2",
             "Conexión 5 usada como conexión normal y como conexión flexible en línea nº 2"}},
        CasoLinea{
            "DemasiadasHorasEnElNivel",
            {DatosLinea{.nhoras = "20", .sesi = "992", .sesicon = "992", .nconflex = 5, .nivel = 1},
             DatosLinea{.nhoras = "15", .sesi = "96", .sesicon = "96", .nconflex = 5, .nivel = 1}},
            {"Demasiadas horas en el nivel 1 de la conexión flexible 5 en línea nº 2"}},
        CasoLinea{"ProfesorIndeterminadoEnFlexible",
                  {DatosLinea{.prof = "*", .sesicon = "21", .nconflex = 5, .nivel = 1}},
                  {"Profesor indeterminado usado en conexión flexible en línea nº 1"}},
        CasoLinea{"NormalUsadaComoFlexible",
                  {Flex(7, 5, 1, "2"), Flex(3, 7, 1, "2")},
                  {"Conexión 7 usada como conexión normal y como conexión flexible en línea nº 1",
                   "Conexión 7 usada como conexión normal y como conexión flexible en línea nº 2"}},
        CasoLinea{
            "DosDelMismoNivel",
            {Flex(3, 5, 1, "2"), Flex(3, 5, 1, "2")},
            {"Dos asignaturas del mismo nivel conectadas en conexión flexible 5 en línea nº 1",
             "Dos asignaturas del mismo nivel conectadas en conexión flexible 5 en línea nº 2"}},
        CasoLinea{"DistintoNumeroDeSesiones",
                  {Flex(3, 5, 1, "2"), Flex(3, 5, 2, "1")},
                  {"Dos asig. conectadas en conex. flexible deben tener el mismo nº de sesiones. "
                   "Línea nº 1",
                   "Dos asig. conectadas en conex. flexible deben tener el mismo nº de sesiones. "
                   "Línea nº 2"}},
        CasoLinea{"NormalEnDosFlexibles",
                  {Flex(3, 5, 1, "2"), Flex(3, 6, 2, "2")},
                  {"Conex. normal 3 usada dentro y fuera de conex. flexible 5. Línea nº 1",
                   "Conex. normal 3 usada dentro y fuera de conex. flexible 6. Línea nº 2"}},
        CasoLinea{"NormalDentroYFuera",
                  {Flex(3, 5, 1, "2"), Con(3, "2")},
                  {"Conex. normal 3 usada dentro y fuera de conex. flexible 5. Línea nº 1",
                   "Conex. normal 3 usada dentro y fuera de conex. flexible 5. Línea nº 1"}},
        CasoLinea{"FlexibleUsadaComoNormal",
                  {Flex(Ninguno, 5, 1, "2"), Con(5, "2")},
                  {"Conexión 5 usada como conexión normal y como conexión flexible en línea nº 1"}},
        CasoLinea{"ConexionSinSesiones",
                  {Con(3, "")},
                  {"Hay nº de conexión y no hay sesiones conectadas en línea nº 1"}},
        CasoLinea{"SesionesSinConexion",
                  {DatosLinea{.sesicon = "2"}},
                  {"Hay sesiones conectadas y no hay nº de conexión en línea nº 1"}},
        CasoLinea{"TotalConectadasConProfesorIndeterminado",
                  {DatosLinea{.prof = "*", .sesicon = "2", .ncon = 3}},
                  {"Total de sesiones conectadas diferente de nº de horas (y profesor *). Línea "
                   "nº 1"}},
        CasoLinea{"ConectadaSinPareja",
                  {Con(3, "3")},
                  {"Sesiones de conexión incorrectas en línea nº 1"}},
        CasoLinea{"ConectadaConPareja",
                  {DatosLinea{.nhoras = "4", .sesi = "22", .sesicon = "2", .ncon = 3}},
                  {}},
        CasoLinea{"SoloPuntos", {Con(3, ".")}, {"Sesiones de conexión incorrectas en línea nº 1"}},
        CasoLinea{"ProfesorIndeterminadoSinAsigProf",
                  {DatosLinea{.asig = "LEN", .prof = "*"}},
                  {"Profesor '*' no definido en asig. de profesores en línea nº 1"}},
        CasoLinea{"FaltaCierre", {Con(3, "(2")}, {"Falta cierre de paréntesis en línea nº 1"}},
        CasoLinea{"ParentesisVacio", {Con(3, "2()")}, {"Paréntesis vacío en línea nº 1"}}),
    [](const auto& info) { return std::string(info.param.nombre); });

using ComprobarAsigTest = EscuelaPrueba;

TEST_F(ComprobarAsigTest, LimpiaLosTextosYMarcaLasMediasHoras)
{
    Escuela();
    // Linea returns the index of the new line in VecAsig.
    const int l = Linea(DatosLinea{.nhoras = "2½", .sesi = "2½"});
    CopiarTexto(VecAsig[l].ASIG, "MAT ");
    // Fills the bytes after the terminator with 'Z', leaving the last byte untouched. The check
    // must clear what lies past the text, which is what SESI[5] == 0 shows.
    std::memset(VecAsig[l].SESI + 3, 'Z', sizeof VecAsig[l].SESI - 4);
    VecAsig[l].SESI[2] = 0;
    ComprobarAsig(*m_dm);
    EXPECT_EQ(TextoDe(VecAsig[l].ASIG), "MAT");
    EXPECT_EQ(VecAsig[l].SESI[5], 0);
    // A session with a half hour sets the global UsarMediasHoras.
    EXPECT_EQ(UsarMediasHoras, 1);
    EXPECT_TRUE(Errores().empty());
}

TEST_F(ComprobarAsigTest, CabeceraYRecuentoDeLineas)
{
    Escuela();
    Linea(DatosLinea{});
    Linea(DatosLinea{});
    // The middle slot is freed, and NumAsig is given a stale value.
    VecAsig[1].Id = Ninguno;
    NumAsig = 7;
    ComprobarAsig(*m_dm);
    EXPECT_EQ(NumAsig, 1);
    EXPECT_EQ(Todo(), std::vector<std::string>{"EN ASIGNATURAS"});
    EXPECT_EQ(HayErrores, 0);
}

TEST_F(ComprobarAsigTest, LosNumerosSiguenElOrdenDeLaTabla)
{
    Escuela();
    Linea(DatosLinea{});
    Linea(DatosLinea{.asig = "FIS"});
    // Fila reorders the lines in TablaAsig, and the message names the FIS line by its place in
    // that order rather than by its index in VecAsig.
    Fila(m_dm->TablaAsig, 1, 10);
    Fila(m_dm->TablaAsig, 0, 20);
    ComprobarAsig(*m_dm);
    EXPECT_EQ(Errores(), std::vector<std::string>{"Asignatura desconocida en línea nº 1"});
    const std::vector<RegError> registros = LeerTablaErrores(*m_dm);
    // Two records are expected, and the second is checked below.
    ASSERT_EQ(registros.size(), 2u);
    EXPECT_EQ(registros[1].linea, 0);
    EXPECT_EQ(registros[1].tabla, "ASIG");
    EXPECT_EQ(registros[1].item, 0);
    // A line whose error names line 0 still counts as an error.
    EXPECT_EQ(HayErrores, 1);
}

TEST_F(ComprobarAsigTest, ApagadasNoEscribeNada)
{
    Escuela();
    Linea(DatosLinea{.asig = "FIS"});
    // With the checks switched off, nothing is written, not even the heading.
    ComprobacionesActivas = false;
    ComprobarAsig(*m_dm);
    EXPECT_TRUE(Todo().empty());
    EXPECT_EQ(HayErrores, 0);
}

// A translated message whose conversions differ from the default's falls
// back to the default instead of reaching printf with the wrong argument.
TEST_F(ComprobarAsigTest, TraduccionConOtrosFormatos)
{
    // The language file sits in the test's own folder.
    const std::filesystem::path ruta = m_carpeta.Ruta() / "Prueba.IDI";
    {
        std::ofstream f(ruta, std::ios::binary);
        // SErrAsigDesc uses %s where the check passes another conversion, so the default text is
        // used. SErrGrupDesc keeps %d, so its translation appears with the number 1.
        f << "[Otros]\nSErrAsigDesc=Materia %s desconocida\nSErrGrupDesc=Grupo %d no existe\n";
    }
    // FicheroIdioma is global, so it is reset right after the check and the translation cannot
    // reach other tests.
    FicheroIdioma = std::make_unique<FicheroIni>(ruta);
    Escuela();
    Linea(DatosLinea{.asig = "FIS", .grup = "9Z"});
    ComprobarAsig(*m_dm);
    FicheroIdioma.reset();
    EXPECT_EQ(Errores(), (std::vector<std::string>{"Asignatura desconocida en línea nº 1",
                                                   "Grupo 1 no existe"}));
}

TEST_F(ComprobarAsigTest, NoBorraLosErroresDeOtraComprobacion)
{
    Escuela();
    Linea(DatosLinea{});
    // An error from an earlier check must survive a clean run of this one.
    HayErrores = 1;
    ComprobarAsig(*m_dm);
    EXPECT_EQ(HayErrores, 1);
}

} // namespace
