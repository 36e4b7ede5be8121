/*
 * Turns the outcome of importing the peer's file into translated text for the user. Fixed tables
 * and switches map the peer's constraint names and each omission reason to Spanish phrases through
 * Traducir. FilasOmitidas builds one row per kind of omission from an InformeConversion and an
 * optional HorarioPuesto. ResumenImportacion gives the one-sentence count of what came in.
 * TextoFilasOmitidas lays those rows out as tab-separated lines, using the same column order that
 * TitulosFilasOmitidas returns.
 */
#include "tables/InformeFet.h"

#include "core/Texto.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <string_view>

namespace {

// One entry of the name table: the peer's constraint name to match exactly, and the key and
// default text that Tipo passes to Traducir.
struct NombreTipo
{
    // The peer's constraint name as it appears in InformeConversion::omitidas.
    const char* tipo;
    // The translation key given to Traducir.
    const char* clave;
    // The Spanish text given to Traducir together with the key.
    const char* porDefecto;
};

// The kinds of constraint the peer's examples use most, in Spanish; any
// other is shown by the peer's own name.
constexpr NombreTipo NombresTipos[] = {
    {"ConstraintMinDaysBetweenActivities", "SFetTipoMinDias", "Mínimo de días entre actividades"},
    {"ConstraintMaxDaysBetweenActivities", "SFetTipoMaxDias", "Máximo de días entre actividades"},
    {"ConstraintActivityPreferredStartingTime", "SFetTipoComienzo",
     "Hora de comienzo de una actividad"},
    {"ConstraintActivityPreferredStartingTimes", "SFetTipoComienzos",
     "Horas de comienzo permitidas de una actividad"},
    {"ConstraintActivitiesPreferredStartingTimes", "SFetTipoComienzosVarias",
     "Horas de comienzo permitidas de varias actividades"},
    {"ConstraintSubactivitiesPreferredStartingTimes", "SFetTipoComienzosSub",
     "Horas de comienzo permitidas de subactividades"},
    {"ConstraintActivityPreferredTimeSlots", "SFetTipoHoras", "Horas permitidas de una actividad"},
    {"ConstraintActivitiesPreferredTimeSlots", "SFetTipoHorasVarias",
     "Horas permitidas de varias actividades"},
    {"ConstraintSubactivitiesPreferredTimeSlots", "SFetTipoHorasSub",
     "Horas permitidas de subactividades"},
    {"ConstraintActivityPreferredRoom", "SFetTipoAula", "Aula preferida de una actividad"},
    {"ConstraintActivityPreferredRooms", "SFetTipoAulas", "Aulas preferidas de una actividad"},
    {"ConstraintSubjectPreferredRoom", "SFetTipoAulaAsig", "Aula preferida de una asignatura"},
    {"ConstraintSubjectPreferredRooms", "SFetTipoAulasAsig", "Aulas preferidas de una asignatura"},
    {"ConstraintActivityTagPreferredRoom", "SFetTipoAulaEtiq",
     "Aula preferida de una etiqueta de actividad"},
    {"ConstraintActivityTagPreferredRooms", "SFetTipoAulasEtiq",
     "Aulas preferidas de una etiqueta de actividad"},
    {"ConstraintSubjectActivityTagPreferredRoom", "SFetTipoAulaAsigEtiq",
     "Aula preferida de una asignatura con una etiqueta"},
    {"ConstraintSubjectActivityTagPreferredRooms", "SFetTipoAulasAsigEtiq",
     "Aulas preferidas de una asignatura con una etiqueta"},
    {"ConstraintTeacherHomeRoom", "SFetTipoAulaProfe", "Aula propia de un profesor"},
    {"ConstraintTeacherHomeRooms", "SFetTipoAulasProfe", "Aulas propias de un profesor"},
    {"ConstraintStudentsSetHomeRoom", "SFetTipoAulaGrupo", "Aula propia de un grupo de alumnos"},
    {"ConstraintStudentsSetHomeRooms", "SFetTipoAulasGrupo",
     "Aulas propias de un grupo de alumnos"},
    {"ConstraintActivitiesSameRoomIfConsecutive", "SFetTipoMismaAula",
     "Misma aula para actividades seguidas"},
    {"ConstraintActivitiesOccupyMaxDifferentRooms", "SFetTipoMaxAulas",
     "Máximo de aulas distintas de unas actividades"},
    {"ConstraintTeacherNotAvailableTimes", "SFetTipoNoDispProfe",
     "Horas no disponibles de un profesor"},
    {"ConstraintStudentsSetNotAvailableTimes", "SFetTipoNoDispGrupo",
     "Horas no disponibles de un grupo de alumnos"},
    {"ConstraintRoomNotAvailableTimes", "SFetTipoNoDispAula", "Horas no disponibles de un aula"},
    {"ConstraintBreakTimes", "SFetTipoRecreos", "Recreos"},
    {"ConstraintTeacherMaxHoursDaily", "SFetTipoMaxHorasProfe",
     "Máximo de horas diarias de un profesor"},
    {"ConstraintTeachersMaxHoursDaily", "SFetTipoMaxHorasProfes",
     "Máximo de horas diarias de los profesores"},
    {"ConstraintTeacherMinHoursDaily", "SFetTipoMinHorasProfe",
     "Mínimo de horas diarias de un profesor"},
    {"ConstraintTeachersMinHoursDaily", "SFetTipoMinHorasProfes",
     "Mínimo de horas diarias de los profesores"},
    {"ConstraintTeacherMaxHoursContinuously", "SFetTipoSeguidasProfe",
     "Máximo de horas seguidas de un profesor"},
    {"ConstraintTeachersMaxHoursContinuously", "SFetTipoSeguidasProfes",
     "Máximo de horas seguidas de los profesores"},
    {"ConstraintTeacherMaxDaysPerWeek", "SFetTipoMaxDiasProfe",
     "Máximo de días por semana de un profesor"},
    {"ConstraintTeachersMaxDaysPerWeek", "SFetTipoMaxDiasProfes",
     "Máximo de días por semana de los profesores"},
    {"ConstraintTeacherMinDaysPerWeek", "SFetTipoMinDiasProfe",
     "Mínimo de días por semana de un profesor"},
    {"ConstraintTeacherIntervalMaxDaysPerWeek", "SFetTipoIntervaloProfe",
     "Máximo de días por semana con clase en un intervalo, de un profesor"},
    {"ConstraintTeacherMaxGapsPerWeek", "SFetTipoHuecosProfe",
     "Máximo de huecos por semana de un profesor"},
    {"ConstraintTeachersMaxGapsPerWeek", "SFetTipoHuecosProfes",
     "Máximo de huecos por semana de los profesores"},
    {"ConstraintTeacherMaxGapsPerDay", "SFetTipoHuecosDiaProfe",
     "Máximo de huecos por día de un profesor"},
    {"ConstraintTeachersMaxGapsPerDay", "SFetTipoHuecosDiaProfes",
     "Máximo de huecos por día de los profesores"},
    {"ConstraintTeacherActivityTagMaxHoursDaily", "SFetTipoEtiqProfe",
     "Máximo de horas diarias de una etiqueta, de un profesor"},
    {"ConstraintStudentsMaxGapsPerWeek", "SFetTipoHuecosAlumnos",
     "Máximo de huecos por semana de los alumnos"},
    {"ConstraintStudentsSetMaxGapsPerWeek", "SFetTipoHuecosGrupo",
     "Máximo de huecos por semana de un grupo de alumnos"},
    {"ConstraintStudentsSetMaxGapsPerDay", "SFetTipoHuecosDiaGrupo",
     "Máximo de huecos por día de un grupo de alumnos"},
    {"ConstraintStudentsMaxHoursDaily", "SFetTipoMaxHorasAlumnos",
     "Máximo de horas diarias de los alumnos"},
    {"ConstraintStudentsSetMaxHoursDaily", "SFetTipoMaxHorasGrupo",
     "Máximo de horas diarias de un grupo de alumnos"},
    {"ConstraintStudentsMinHoursDaily", "SFetTipoMinHorasAlumnos",
     "Mínimo de horas diarias de los alumnos"},
    {"ConstraintStudentsSetMinHoursDaily", "SFetTipoMinHorasGrupo",
     "Mínimo de horas diarias de un grupo de alumnos"},
    {"ConstraintStudentsEarlyMaxBeginningsAtSecondHour", "SFetTipoPrimeraAlumnos",
     "Los alumnos empiezan a primera hora"},
    {"ConstraintStudentsSetEarlyMaxBeginningsAtSecondHour", "SFetTipoPrimeraGrupo",
     "Un grupo de alumnos empieza a primera hora"},
    {"ConstraintActivitiesSameStartingTime", "SFetTipoALaVez", "Actividades que empiezan a la vez"},
    {"ConstraintActivitiesSameStartingHour", "SFetTipoMismaHora",
     "Actividades que empiezan a la misma hora"},
    {"ConstraintActivitiesSameStartingDay", "SFetTipoMismoDia", "Actividades el mismo día"},
    {"ConstraintActivitiesNotOverlapping", "SFetTipoNoSolapan",
     "Actividades que no coinciden en el tiempo"},
    {"ConstraintTwoActivitiesConsecutive", "SFetTipoSeguidas", "Dos actividades seguidas"},
    {"ConstraintTwoActivitiesGrouped", "SFetTipoAgrupadas",
     "Dos actividades seguidas en cualquier orden"},
    {"ConstraintThreeActivitiesGrouped", "SFetTipoTresAgrupadas",
     "Tres actividades seguidas en cualquier orden"},
    {"ConstraintTwoActivitiesOrdered", "SFetTipoOrdenadas", "Dos actividades en orden"},
    {"ConstraintMinGapsBetweenActivities", "SFetTipoHuecosEntre",
     "Mínimo de huecos entre actividades"},
    {"ConstraintActivityEndsStudentsDay", "SFetTipoTerminaDia",
     "Actividad que termina el día de los alumnos"},
    {"ConstraintActivitiesEndStudentsDay", "SFetTipoTerminanDia",
     "Actividades que terminan el día de los alumnos"},
    {"ConstraintActivitiesOccupyMaxTimeSlotsFromSelection", "SFetTipoMaxSeleccion",
     "Máximo de horas de una selección ocupadas por unas actividades"},
    {"ConstraintActivitiesMaxSimultaneousInSelectedTimeSlots", "SFetTipoMaxSimultaneas",
     "Máximo de actividades a la vez en unas horas"},
};

// Linear search of NombresTipos by exact, case-sensitive match. A name that is not in the table
// comes back unchanged, so any unlisted kind still gets a row under the peer's own name.
std::string Tipo(const std::string& tipo)
{
    for (const NombreTipo& n : NombresTipos)
        if (tipo == n.tipo)
            return Traducir(n.clave, n.porDefecto);
    return tipo;
}

// One translated phrase for each reason a constraint was left out. The return after the switch is
// reached only for a value outside the listed enumerators, and it gives an empty reason.
std::string PorQue(MotivoOmision motivo)
{
    switch (motivo) {
    case MotivoOmision::SinEquivalente:
        return Traducir("SFetSinEquivalente", "este programa no tiene esa regla");
    case MotivoOmision::Peso:
        return Traducir("SFetPeso", "peso menor del 100 % (este programa no tiene pesos)");
    case MotivoOmision::MasDeUnDia:
        return Traducir("SFetMasDeUnDia", "pide más de un día entre sesiones (aquí, un día)");
    case MotivoOmision::NoEsUnaActividad:
        return Traducir("SFetNoEsUnaActividad", "no son las sesiones de una sola actividad");
    case MotivoOmision::OtraActividad:
        return Traducir("SFetOtraActividad",
                        "la asignatura está en otra actividad del grupo: línea de tipo B");
    case MotivoOmision::NoTodasLasSesiones:
        return Traducir("SFetNoTodasLasSesiones",
                        "no todas las sesiones de la actividad tienen esa aula");
    case MotivoOmision::SalaVirtual:
        return Traducir("SFetSalaVirtual", "es un aula virtual: una línea tiene una sola aula");
    case MotivoOmision::OtraSalaDecide:
        return Traducir("SFetOtraSalaDecide", "otra preferencia de aula da el aula a la línea");
    case MotivoOmision::NoSeAplica:
        return Traducir("SFetNoSeAplica",
                        "nombra lo que el fichero no tiene (profesor, aula, día, hora)");
    case MotivoOmision::SinHorario:
        return Traducir("SFetSinHorario", "el horario del fichero no se ha traído");
    case MotivoOmision::ActividadOmitida:
        return Traducir("SFetActividadOmitida", "su actividad no se ha traído (ver arriba)");
    }
    return {};
}

// Overload for the reasons whole activities were left out. The right overload is picked by the
// enum type, so FilasOmitidas can call PorQue for both kinds.
std::string PorQue(MotivoActividad motivo)
{
    switch (motivo) {
    case MotivoActividad::IdNoValido:
        return Traducir("SFetActSinId", "no tienen un número (Id) válido");
    case MotivoActividad::DuracionNoValida:
        return Traducir("SFetActDuracion", "su duración no es válida");
    case MotivoActividad::SesionLarga:
        return Traducir("SFetActLarga", "duran más de 9 horas o más que el día");
    case MotivoActividad::AlumnosDesconocidos:
        return Traducir("SFetActAlumnos", "sus alumnos no están en la lista de alumnos");
    case MotivoActividad::SinProfesNiAlumnos:
        return Traducir("SFetActVacia", "no tienen profesores ni alumnos");
    case MotivoActividad::AsignaturaDesconocida:
        return Traducir("SFetActAsignatura", "su asignatura no está en la lista de asignaturas");
    case MotivoActividad::ProfesorDesconocido:
        return Traducir("SFetActProfesor", "un profesor suyo no está en la lista de profesores");
    case MotivoActividad::DemasiadosALaVez:
        return Traducir("SFetActDemasiados",
                        "más de 100 profesores o grupos a la vez (límite de una conexión)");
    }
    return {};
}

} // namespace

// Builds the rows in a fixed order: activity reasons, then the two timetable rows, then
// constraints sorted by count, then the inactive row. A row is added only when its count comes
// from the report or is positive, so a clean import with no timetable gives an empty vector.
std::vector<FilaOmitida> FilasOmitidas(const InformeConversion& informe,
                                       const HorarioPuesto* puesto)
{
    std::vector<FilaOmitida> filas;
    // Fetched once and shared by every activity row. The activity rows differ only in count and
    // reason, and their tipo column stays empty.
    const std::string actividades = Traducir("SFetFilaActividades", "Actividades (subactividades)");
    // One row per entry, in the order informe.actividadesOmitidas is iterated.
    for (const auto& [motivo, n] : informe.actividadesOmitidas)
        filas.push_back({actividades, {}, n, PorQue(motivo)});
    // A null puesto means the file's timetable was not brought, so neither timetable row appears.
    // A zero count also skips its row.
    if (puesto && puesto->chocan > 0)
        filas.push_back(
            {Traducir("SFetFilaHorario", "Sesiones del horario del fichero"),
             {},
             puesto->chocan,
             Traducir("SFetChocan", "chocan con otra sesión ya puesta: quedan sin colocar")});
    if (puesto && puesto->sinSesion > 0)
        filas.push_back({Traducir("SFetFilaComienzos", "Horas de comienzo del horario"),
                         {},
                         puesto->sinSesion,
                         Traducir("SFetSinSesion", "no queda una sesión de esas líneas y esa "
                                                   "duración para ellas")});
    // The constraints are collected apart from the other rows so that only they are sorted.
    std::vector<FilaOmitida> restricciones;
    // The key pairs the peer's name with a reason. One kind left out for two reasons therefore
    // gives two rows. que holds the translated label and tipo keeps the peer's name for the last
    // column.
    for (const auto& [clave, n] : informe.omitidas)
        restricciones.push_back({Tipo(clave.first), clave.first, n, PorQue(clave.second)});
    // Sorts by count, largest first. stable_sort keeps equal counts in their original order:
    // counts 3, 7, 3 become 7, 3, 3, with the two 3s still in the order they had.
    std::stable_sort(
        restricciones.begin(), restricciones.end(),
        [](const FilaOmitida& a, const FilaOmitida& b) { return a.cuenta > b.cuenta; });
    // Appended after the activity and timetable rows, so the sorting never moves those rows.
    filas.insert(filas.end(), restricciones.begin(), restricciones.end());
    // Always the last row whatever its count, and only when the file switches something off.
    if (informe.inactivas > 0)
        filas.push_back(
            {Traducir("SFetFilaInactivas", "Restricciones y actividades desactivadas"),
             {},
             informe.inactivas,
             Traducir("SFetInactivas", "el fichero las desactiva: FET tampoco las usa")});
    return filas;
}

// Fills the six %s in order with the teacher, group, room, subject, line and part counts.
std::string ResumenImportacion(const InformeConversion& informe, const HorarioPuesto* puesto)
{
    const std::string resumen = RellenarTexto(
        TraducirFormato("SFetResumen", "Se han traído %s profesores, %s grupos, %s aulas, %s "
                                       "asignaturas y %s líneas (%s partes de sesión)."),
        {std::to_string(informe.profes), std::to_string(informe.grupos),
         std::to_string(informe.aulas), std::to_string(informe.asignaturas),
         std::to_string(informe.lineas), std::to_string(informe.partes)});
    // Without a placed timetable the summary is that sentence alone.
    if (!puesto)
        return resumen;
    // With puesto, a second sentence about the placed sessions follows, joined by a single space.
    return resumen + " "
           + RellenarTexto(TraducirFormato("SFetResumenHorario",
                                           "Del horario del fichero se han colocado %s sesiones."),
                           {std::to_string(puesto->puestas)});
}

// The order here must match the field order TextoFilasOmitidas writes for each row: que, cuenta,
// porQue, tipo.
std::vector<std::string> TitulosFilasOmitidas()
{
    return {Traducir("SFetColQue", "Qué"), Traducir("SFetColCuantas", "Cuántas"),
            Traducir("SFetColPorQue", "Por qué"), Traducir("SFetColFet", "En FET")};
}

// A title line comes first, then one line per row. An empty filas gives the title line alone. For
// example, a row with que "Recreos", cuenta 2 and tipo "ConstraintBreakTimes" is written as
// "Recreos", tab, "2", tab, the reason, tab, "ConstraintBreakTimes", then CR LF.
std::string TextoFilasOmitidas(const std::vector<FilaOmitida>& filas)
{
    std::string texto;
    // Appends one line to texto, captured by reference, so every call adds to the same result.
    const auto linea = [&texto](std::initializer_list<std::string_view> campos) {
        bool primero = true;
        for (std::string_view c : campos) {
            // A tab goes only between fields, so no line starts or ends with a tab even when a
            // field is empty.
            if (!primero)
                texto += '\t';
            texto += c;
            primero = false;
        }
        texto += "\r\n";
    };
    // Indexes 0 to 3 below rely on TitulosFilasOmitidas returning four titles.
    const std::vector<std::string> titulos = TitulosFilasOmitidas();
    linea({titulos[0], titulos[1], titulos[2], titulos[3]});
    // cuenta is written in decimal, and the peer's name goes last, as in the titles.
    for (const FilaOmitida& f : filas)
        linea({f.que, std::to_string(f.cuenta), f.porQue, f.tipo});
    return texto;
}
