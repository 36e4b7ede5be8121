#pragma once

// The school of a .fet file (the data file of a peer timetabler) put into
// this program's model, and the same problem written back for the peer with
// only the constraints that were converted.
//
// The mapping:
// - days and hours: one of the peer's hours is one of ours (two cells);
//   more than MaxDias days or MaxHoras hours is refused.
// - teachers, subjects and rooms: every one the file lists, also one no
//   activity uses (a school keeps its staff list).
// - students: the peer's finest sets are our groups. A year without groups
//   is a group; a group without subgroups is a group; subgroups are groups.
//   A set in an activity or a constraint stands for every finest set under
//   it (the peer's sets share subgroups by name).
// - an activity (the sub-activities of one split with the same teachers,
//   students and subject; one that differs is an activity of its own) is
//   a line, its sub-activities' durations the line's sessions (at most 14
//   a line: more make further lines of 14). With several teachers or
//   finest groups it is as many lines as the larger count, in one
//   connection (they run at once): line k takes teacher k and group k,
//   lines past the groups repeat the groups in turn, lines past the
//   teachers have none. An activity without students is a line without a
//   group. An activity of more than MaxMiembrosConex lines is left out, as
//   one without students or without a valid Id.
// - a group meets a subject once a day in this program unless its line is
//   of type "B", and an ordinary line's sessions keep off the day of any
//   session of the same group and subject. A line is of the ordinary type
//   only where the peer keeps its sub-activities on different days by a
//   constraint of minimum one day at 100 % and none of its groups has the
//   subject in another activity: there the two rules are the same. Every
//   other line is of type "B", and such a constraint is left out.
// - not available times of teachers, students sets and rooms, and break
//   times (on every group and teacher), are prohibited cells ("x").
// - a teacher's maximum hours a day (at 100 %) is MAXHDIA; without one, 0.
// - rooms: the room of an activity's preferred room (where every converted
//   sub-activity has the same; else none of them), else of its subject's,
//   else (only for an activity with no preferred rooms at all) the home
//   room of its one teacher or of its one students set, all at 100 %; the
//   first line of the connection holds it. Without any, the line has no
//   room, as the peer places such an activity without one. A virtual room
//   of the peer (one room of each of its sets at once) is no line's room.
// - a sub-activity's preferred starting time at 100 % is a session of the
//   file's own timetable (a file the peer wrote with its timetable, or
//   locked activities): it is left out unless the timetable is brought
//   (HorarioFet.h), where it is a fixed session at that time.
// Every other active constraint, and any of these below 100 %, is left
// out of both files and counted by kind, with why.

#include "tables/NodoXml.h"

#include "core/Modelo.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The largest .fet file read: the largest of the peer's own examples is
// about 6 MB, and its tree takes several times the file in memory.
inline constexpr std::uintmax_t MaxBytesFet = 20u * 1024 * 1024;

// Why an active constraint of the file was left out.
enum class MotivoOmision : std::uint8_t {
    SinEquivalente,     // no rule of this program stands for its kind
    Peso,               // below 100 %: this program's rules have no weights
    MasDeUnDia,         // days apart, asked as more than one
    NoEsUnaActividad,   // one day apart over what are not one activity's sessions
    OtraActividad,      // the group has the subject in another activity too
    NoTodasLasSesiones, // a preferred room of some of an activity's sessions
    SalaVirtual,        // a virtual room: a line has one room
    OtraSalaDecide,     // another room preference gives the line its room
    NoSeAplica,         // names what the file or the week does not hold
    SinHorario,         // a starting time, while the timetable is not brought
    ActividadOmitida,   // of a sub-activity the conversion left out
};

// Why an active activity (one sub-activity) was left out.
enum class MotivoActividad : std::uint8_t {
    IdNoValido,
    DuracionNoValida,
    SesionLarga,         // over 9 hours, or longer than the day
    AlumnosDesconocidos, // a students set the file does not list
    SinProfesNiAlumnos,
    AsignaturaDesconocida,
    ProfesorDesconocido,
    DemasiadosALaVez, // more than MaxMiembrosConex teachers or finest groups
};

// A sub-activity of the file at a day and hour of the week (indexes).
struct PuestoFet
{
    int id = 0;
    int dia = 0;
    int hora = 0;
};

struct InformeConversion
{
    // Not empty: the school was refused, and why (one sentence, translated,
    // Windows-1252).
    std::string error;
    int dias = 0, horas = 0;
    int profes = 0, grupos = 0, aulas = 0, asignaturas = 0;
    int actividades = 0; // active activities (sub-activities) converted
    int lineas = 0, conexiones = 0, partes = 0;
    int lineasB = 0;                        // lines whose sessions may share a day
    std::map<std::string, int> convertidas; // constraint kind -> count
    // (constraint kind, why) -> count.
    std::map<std::pair<std::string, MotivoOmision>, int> omitidas;
    std::map<MotivoActividad, int> actividadesOmitidas; // why -> sub-activities
    int inactivas = 0; // constraints and activities the file has switched off
    // Each sub-activity converted: the lines it stands on (those of its
    // connection) and its hours; and the week's days and hours by name. What
    // a timetable of the peer needs to be put in this program's parts.
    std::map<int, std::pair<std::vector<int>, int>> lineasDeId;
    std::map<std::string, int> diasPorNombre, horasPorNombre;
    // The file's own timetable: the starting times at 100 % of converted
    // sub-activities, in the file's order. Counted among omitidas
    // (SinHorario) until it is brought.
    std::vector<PuestoFet> horario;
    // Of the tree converted: the constraints kept and the sub-activities
    // left out, for the peer's reduced file.
    std::set<const NodoXml*> guardadas;
    std::set<int> idsOmitidos;
};

// The school worked out of a .fet tree, before it goes into the model:
// records as the model holds them (the entities without their Celdas).
struct EscuelaFet
{
    int dias = 0, horas = 0;
    std::vector<RegNomAsg> asignaturas;
    std::vector<RegEntidad> profes, grupos, aulas;
    std::vector<RegAsig> lineas;
    int conexiones = 0; // connection numbers 1..conexiones are used
};

// Reads the .fet file at ruta (UTF-8) into fet: no larger than MaxBytesFet,
// well-formed XML, its root a <fet> of a version of the peer this program
// knows (5 or 6). Answers 1, or 0 with error (a translated sentence naming
// the file, Windows-1252) and fet empty. Touches no model.
int LeerFet(const std::string& ruta, NodoXml& fet, std::string& error);

// Works out the school of the .fet tree into escuela and informe, checking
// everything the model must hold (the week, every capacity) without
// touching the model. Answers 1; 0 with informe.error when the school
// cannot be held (or the tree is not a .fet of a known version).
int AnalizarFet(const NodoXml& fet, EscuelaFet& escuela, InformeConversion& informe);

// Empties the model (which must be reserved) as another data set does and
// puts the school in it, with no timetable: HayDatos set, HaySolucion
// clear, the keys pending, the modified flags clear. Cannot fail:
// AnalizarFet checked every capacity.
void PonerEscuelaFet(const EscuelaFet& escuela);

// AnalizarFet, then PonerEscuelaFet. Answers 1; 0 with informe.error, the
// model then untouched.
int ConvertirFet(const NodoXml& fet, InformeConversion& informe);

// The peer's file: the tree converted (fet, as given to AnalizarFet) with
// the sub-activities this program does not hold switched off
// (<Active>false</Active>, added where missing) and only the constraints
// converted, plus the inactive ones.
NodoXml FetReducido(const NodoXml& fet, const InformeConversion& informe);

// The constraints of the file's timetable (informe.horario) counted as
// converted: the timetable was brought.
void HorarioTraido(InformeConversion& informe);

// Stable names for the bench's JSON (UTF-8, not translated): a constraint
// kind with why after it (" (< 100 %)", " (más de un día)", ...; nothing
// for a kind without equivalent), and why an activity was left out.
std::string ClaveOmitida(const std::string& tipo, MotivoOmision motivo);
std::string ClaveActividadOmitida(MotivoActividad motivo);
