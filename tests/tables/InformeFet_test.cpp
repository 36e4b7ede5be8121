/*
 * Checks how an import report becomes rows of what was left out, a summary sentence and a
 * tab-separated text. Informe builds one fixed report that both tests share. Filas flattens each
 * row into one readable string, converting its ANSI text to UTF-8 so it can be compared with the
 * Spanish literals. The row test passes a placed-timetable record to get the sessions row, and
 * leaves it out to drop that row. The text test feeds hand-made rows straight to
 * TextoFilasOmitidas.
 */
#include "tables/InformeFet.h"

#include "core/CodigoPagina.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Joins the four fields with " | " so a mismatch shows the whole row at once; que and porQue are
// converted from ANSI, while tipo and cuenta go in as they are.
std::vector<std::string> Filas(const std::vector<FilaOmitida>& filas)
{
    std::vector<std::string> v;
    for (const FilaOmitida& f : filas)
        v.push_back(AnsiAUtf8(f.que) + " | " + f.tipo + " | " + std::to_string(f.cuenta) + " | "
                    + AnsiAUtf8(f.porQue));
    return v;
}

// Two constraint entries tie at 2, which exercises the tie order. ConstraintWhatever has no
// Spanish name, and inactivas = 2 feeds the last row.
InformeConversion Informe()
{
    InformeConversion informe;
    informe.profes = 3;
    informe.grupos = 4;
    informe.aulas = 2;
    informe.asignaturas = 2;
    informe.lineas = 5;
    informe.partes = 12;
    informe.actividadesOmitidas[MotivoActividad::AlumnosDesconocidos] = 1;
    informe.omitidas[{"ConstraintTeacherMaxGapsPerWeek", MotivoOmision::SinEquivalente}] = 1;
    informe.omitidas[{"ConstraintMinDaysBetweenActivities", MotivoOmision::Peso}] = 7;
    informe.omitidas[{"ConstraintActivityPreferredRoom", MotivoOmision::SalaVirtual}] = 2;
    informe.omitidas[{"ConstraintWhatever", MotivoOmision::SinEquivalente}] = 2;
    informe.inactivas = 2;
    return informe;
}

// One row per kind and why: the activities first, then the sessions of the
// timetable that stayed out, then the constraints, the most numerous first
// (in the order of their kinds where as many), then what the file itself
// switched off; a kind without a Spanish name shows the peer's own.
TEST(InformeFet, UnaFilaPorTipoYMotivo)
{
    HorarioPuesto puesto;
    puesto.puestas = 5;
    puesto.chocan = 1;
    // The sessions row carries chocan (1), not puestas (5); puestas shows up only in the summary.
    EXPECT_EQ(
        Filas(FilasOmitidas(Informe(), &puesto)),
        (std::vector<std::string>{
            "Actividades (subactividades) |  | 1 | sus alumnos no están en la lista de alumnos",
            "Sesiones del horario del fichero |  | 1 | chocan con otra sesión ya puesta: quedan "
            "sin colocar",
            "Mínimo de días entre actividades | ConstraintMinDaysBetweenActivities | 7 | peso "
            "menor del 100 % (este programa no tiene pesos)",
            "Aula preferida de una actividad | ConstraintActivityPreferredRoom | 2 | es un aula "
            "virtual: una línea tiene una sola aula",
            "ConstraintWhatever | ConstraintWhatever | 2 | este programa no tiene esa regla",
            "Máximo de huecos por semana de un profesor | ConstraintTeacherMaxGapsPerWeek | 1 | "
            "este programa no tiene esa regla",
            "Restricciones y actividades desactivadas |  | 2 | el fichero las desactiva: FET "
            "tampoco las usa"}));
    // Without the timetable brought, no row of its sessions.
    EXPECT_EQ(FilasOmitidas(Informe()).size(), 6u);
    // An empty report yields no rows at all, so a kind with nothing left out produces no
    // zero-count row.
    EXPECT_TRUE(FilasOmitidas(InformeConversion{}).empty());
}

TEST(InformeFet, ResumenYTexto)
{
    HorarioPuesto puesto;
    puesto.puestas = 5;
    // The summary takes the counts set in Informe (3, 4, 2, 2, 5 lines and 12 parts) and the 5
    // from puestas.
    EXPECT_EQ(AnsiAUtf8(ResumenImportacion(Informe(), &puesto)),
              "Se han traído 3 profesores, 4 grupos, 2 aulas, 2 asignaturas y 5 líneas (12 "
              "partes de sesión). Del horario del fichero se han colocado 5 sesiones.");
    const std::vector<FilaOmitida> filas = {{"Actividades", {}, 1, "por esto"},
                                            {"Recreos", "ConstraintBreakTimes", 2, "y esto"}};
    // Each row gives que, cuenta and porQue, with tipo last; an empty tipo still leaves its
    // trailing tab, and every line ends in CRLF.
    EXPECT_EQ(AnsiAUtf8(TextoFilasOmitidas(filas)), "Qué\tCuántas\tPor qué\tEn FET\r\n"
                                                    "Actividades\t1\tpor esto\t\r\n"
                                                    "Recreos\t2\ty esto\tConstraintBreakTimes\r\n");
}

} // namespace
