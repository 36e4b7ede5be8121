/*
 * Checks that the messages of the data checks and the preparation's checks agree with the supplied
 * Spanish language file and keep valid formats. Mensajes pairs each key with its default text,
 * written in UTF-8. The first test reads every key from section Otros of Castellano.IDI and
 * compares it with the default converted to Windows-1252. The second converts each default to
 * Windows-1252 and back, and runs ConversionesIguales on the text against itself.
 */
#include "core/CodigoPagina.h"
#include "core/FicheroIni.h"
#include "core/Traduccion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>
#include <utility>

namespace {

// The keys of the data checks and of the preparation's checks, with the
// Spanish defaults the code passes to Traducir.
const std::pair<std::string_view, std::string_view> Mensajes[] = {
    {"SErrores", "ERRORES:"},
    {"SNoHayAsig", "No hay asignaturas para colocar."},
    {"SHacerComprob", " ¿ HACER COMPROBACIONES ? "},
    {"STrabajando", " - Trabajando . . ."},
    {"SADVERTENCIAS", "ADVERTENCIAS"},
    {"SHueHorGrup", "Nº de huecos menor que nº de horas de clase en grupo: "},
    {"SHueHorProf", "Nº de huecos menor que nº de horas de clase en prof: "},
    {"SHueHorAula", "Nº de huecos menor que nº de horas de clase en aula: "},
    {"SNumHueInsuf", "Nº de huecos insuficiente para asig. nº "},
    {"SNumDiasInsuf", "Nº de dias libres insuf. para las sesiones de asig nº "},
    {"SNoCabeSes", "No cabe la sesión de %s horas de la asig. nº %d"},
    {"SNAsigPermit", "Nº de asig. permitidas ['.' o 'p'] en grupo %s, dia %s a hora: %2.1f es %d"},
    {"SNHorClaMayorGrup", "Nº de h. de clase mayor que nº de h. permit. en grupo "},
    {"SNHorClaMayorProf", "Nº de h. de clase mayor que nº de h. permit. en prof. "},
    {"SNHorClaMayorAula", "Nº de h. de clase mayor que nº de h. permit. en aula "},
    {"SErrNomAsig", "EN NOMBRES DE ASIGNATURAS"},
    {"SErrAsig", "EN ASIGNATURAS"},
    {"SErrAsigProf", "EN ASIGNATURAS DE PROFESORES"},
    {"SErrGrup", "EN GRUPOS:"},
    {"SErrProf", "EN PROFESORES:"},
    {"SErrAula", "EN AULAS:"},
    {"SErrSinNomAsig", "Sin abreviatura en línea nº %d"},
    {"SErrAbrevRep", "Abreviatura repetida en nº %d"},
    {"SErrPond", "Ponderación errónea en línea nº %d (entre 1 y 5)"},
    {"SErrSinAbrev", "Nº %d sin abreviatura"},
    {"SErrGrupSinNivel", "Grupo nº %d sin nivel"},
    {"SErrGrupSinCurso", "Grupo nº %d sin curso"},
    {"SErrGrupSinGrupo", "Grupo nº %d sin grupo"},
    {"SErrCaracIncorr", "Caracter incorrecto en el cuadro horario Nº %d"},
    {"SErrAsigDesc", "Asignatura desconocida en línea nº %d"},
    {"SErrGrupDesc", "Grupo desconocido en línea nº %d"},
    {"SErrProfDesc", "Profesor desconocido en línea nº %d"},
    {"SErrProfIndet", "Profesor indeterminado (prohibido 'P*' p.ej.) en línea nº %d"},
    {"SErrProfIndet2", "Profesor indeterminado y sin grupo en línea nº %d"},
    {"SErrGrupIndet", "Grupo indeterminado (prohibido 'G*' p.ej.) en línea nº %d"},
    {"SErrAulaDesc", "Aula desconocida en línea nº %d"},
    {"SErrNHIncorr", "Nº de horas incorrecto en línea nº %d"},
    {"SErrAntesDe", "En sesiones. Antes del '½' debe haber un número (0,1,2..)"},
    {"SErrTotSes", "Total de sesiones diferente de nº de horas. Línea nº %d"},
    {"SErrDemaSes", "Demasiadas sesiones (más de 14) en línea nº %d"},
    {"SErrTipoIncorr", "Tipo incorrecto (' ' o 'G' o 'B') en línea nº %d"},
    {"SErrNConIncorr", "Nº de conexión incorrecto (nº con<1 o nº con>999) en línea nº %d"},
    {"SErrNConFlexIncorr",
     "Nº de conexión flexible incorrecto (nº con<1 o nº con>999) en línea nº %d"},
    {"SErrNivConIncorr", "Nivel de conexión incorrecto (nivel<1 o nivel>5) en línea nº %d"},
    {"SErrNivSinNconF", "Hay nivel de conexión sin nº de conexión flexible en línea nº %d"},
    {"SErrConFSinNiv", "Nº de conexión flexible sin nivel en línea nº %d"},
    {"SErrNoPtosFlex", "No se puede poner puntos en conexión flexible - línea nº %d"},
    {"SErrIgualNivCon",
     "Igual nivel en la conexión %d dentro de conexión flexible %d en línea nº %d"},
    {"SErrDemasHorasNiv",
     "Demasiadas horas en el nivel %d de la conexión flexible %d en línea nº %d"},
    {"SErrProfIndetConF", "Profesor indeterminado usado en conexión flexible en línea nº %d"},
    {"SErrNUsaConConF",
     "Conexión %d usada como conexión normal y como conexión flexible en línea nº %d"},
    {"SErr2AsigNivelCon",
     "Dos asignaturas del mismo nivel conectadas en conexión flexible %d en línea nº %d"},
    {"SErrAsigIgualNSes",
     "Dos asig. conectadas en conex. flexible deben tener el mismo nº de sesiones. Línea nº %d"},
    {"SErrNConFlexNoFlex",
     "Conex. normal %d usada dentro y fuera de conex. flexible %d. Línea nº %d"},
    {"SErrConexSinSes", "Hay nº de conexión y no hay sesiones conectadas en línea nº %d"},
    {"SErrSesSinConex", "Hay sesiones conectadas y no hay nº de conexión en línea nº %d"},
    {"SErrTotSesDif",
     "Total de sesiones conectadas diferente de nº de horas (y profesor *). Línea nº %d"},
    {"SErrSesConexIncorr", "Sesiones de conexión incorrectas en línea nº %d"},
    {"SErrProfNoDef", "Profesor '*' no definido en asig. de profesores en línea nº %d"},
    {"SErrFaltParent", "Falta cierre de paréntesis en línea nº %d"},
    {"SErrParentVac", "Paréntesis vacío en línea nº %d"},
    {"SErrSinAsig", "Sin asignatura en línea nº %d"},
    {"SErrSinNivel", "Sin nivel en línea nº %d"},
    {"SErrSinCurso", "Sin curso en línea nº %d"},
    {"SErrNoExistAsig", "No existe asignatura de línea nº %d"},
    {"SErrNoExistNivCur", "No existe Nivel/Curso de línea nº %d"},
    {"SErrSinNGrup", "No se ha asignado ningún Nº de grupos en línea nº %d"},
    {"SErrSinProf", "No se ha asignado ningún profesor en línea nº %d"},
    {"SErrSinProfCol", "Sin profesor en columna %d, línea %d."},
    {"SErrProfDescCol", "Profesor desconocido en columna %d línea %d."},
    {"SErrSimGrupIncorr", "Suma de grupos en línea %d incorrecto (puestos: %d; en asignaturas:%d)"},
};

// The supplied language file holds every key of the checks with the default
// the code uses, so a translator starts from the same text.
TEST(MensajesDeLasComprobaciones, EstanEnElIdiomaSuministrado)
{
    // The file comes from the folder named by SELVARIO_RECURSOS_FUENTE, so a key added to Mensajes
    // must also be added to that file with the same text, or this test fails.
    FicheroIni idioma(std::filesystem::path(SELVARIO_RECURSOS_FUENTE) / "Castellano.IDI");
    // Every entry of the table is checked, and each failure is streamed with its key, so one run
    // lists all the keys that disagree rather than stopping at the first.
    for (const auto& [clave, porDefecto] : Mensajes) {
        std::string valor;
        // Leer returns false when the key is absent from section Otros; the comparison below still
        // runs with whatever valor holds, so a missing key gives two failures under the same key.
        EXPECT_TRUE(idioma.Leer("Otros", clave, valor)) << clave;
        // The defaults here are UTF-8 while the file holds Windows-1252 bytes, so the default is
        // converted before comparing; for texts with 'º', 'ó' or '¿' the raw UTF-8 bytes would not
        // match.
        EXPECT_EQ(valor, Utf8AAnsi(porDefecto)) << clave;
    }
}

// Every format of the checks survives the conversion to Windows-1252 and
// takes itself as its own pattern, so the safe formatter keeps it.
TEST(MensajesDeLasComprobaciones, FormatosValidos)
{
    for (const auto& [clave, porDefecto] : Mensajes) {
        const std::string texto = Utf8AAnsi(porDefecto);
        // The round trip back to UTF-8 must give the original text; a character with no
        // Windows-1252 form would come back changed and fail here under its key.
        EXPECT_EQ(AnsiAUtf8(texto), porDefecto) << clave;
        // Every entry must pass: plain texts with no specifier, and formats with several, such as
        // SNAsigPermit with %s, %s, %2.1f and %d, or SErrIgualNivCon with three %d.
        EXPECT_TRUE(ConversionesIguales(texto, texto)) << clave;
    }
}

} // namespace
