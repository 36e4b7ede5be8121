#pragma once

// The school of a .fet file (the data file of a peer timetabler) put into
// this program's model, and the same problem written back for the peer with
// only the constraints that were converted.
//
// The mapping:
// - days and hours: one of the peer's hours is one of ours (two cells);
//   more than MaxDias days or MaxHoras hours is refused.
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
// Every other active constraint, and any of these below 100 %, is left
// out of both files and counted by kind.

#include "tables/NodoXml.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

struct InformeConversion
{
    std::string error; // not empty: the school was refused, and why
    int dias = 0, horas = 0;
    int profes = 0, grupos = 0, aulas = 0, asignaturas = 0;
    int actividades = 0; // active activities (sub-activities) converted
    int lineas = 0, conexiones = 0, partes = 0;
    int lineasB = 0;                        // lines whose sessions may share a day
    std::map<std::string, int> convertidas; // constraint kind -> count
    // Constraint kind -> count, with why after the kind where it is a kind
    // that maps: " (< 100 %)", or for one day apart " (más de un día)",
    // " (no son las sesiones de una actividad)" or " (la asignatura en otra
    // actividad del grupo)", for an activity's preferred room " (no todas las
    // sesiones)".
    std::map<std::string, int> omitidas;
    std::map<std::string, int> actividadesOmitidas; // reason -> sub-activities
    int inactivas = 0;   // constraints and activities the file has switched off
    NodoXml fetReducido; // the peer's file with what was converted
    // Each sub-activity converted: the lines it stands on (those of its
    // connection) and its hours; and the week's days and hours by name. What
    // a timetable of the peer needs to be put in this program's parts.
    std::map<int, std::pair<std::vector<int>, int>> lineasDeId;
    std::map<std::string, int> diasPorNombre, horasPorNombre;
};

// Empties the model (which must be reserved) and fills it with the data of
// the .fet tree, with no timetable: HayDatos set, HaySolucion clear, the
// modified flags clear. Answers 1; 0 with informe.error when the school
// cannot be held (the week, a capacity of the model, a file that is not a
// .fet), the model then emptied.
int ConvertirFet(const NodoXml& fet, InformeConversion& informe);
