#pragma once

// General parameters of a timetable beyond those of the model, the option
// switches, the bands of the day and the data file's signature. The data file
// header stores them; the general parameters dialog edits them.

#include "core/Medidas.h"
#include "core/Modelo.h"

// The first word of every data, state, backup, comments, configuration and
// old solution file. Its ninth character is the format version.
inline constexpr char FirmaDatos[] = "TALVIO-VH.00E";
inline constexpr int LongCabeceraDatos = 32;
inline constexpr char VersionActual = 'H';

// The first word of the last data file read (at most 31 characters) and its
// version letter, compared as a character code.
extern char CabeceraDatos[LongCabeceraDatos];
extern char VersionDatos;

// Option switches, 0 or 1.
extern int SesionesMitadHora;
extern int UsarPrGrAs;
extern int UsarProfIndet;
extern int UsarAulaIndet;
extern int UsarConexFlex;
extern int UsarMacrosPref;

// The switches UsarMediasHoras, UsarProfIndet, UsarAulaIndet, UsarConexFlex
// and UsarMacrosPref, in that order.
struct OpcionesDatos
{
    int MediasHoras;
    int ProfIndet;
    int AulaIndet;
    int ConexFlex;
    int MacrosPref;
};

// The switches as they are, with those the data call for turned on: what
// ActivarOpcionesDeLosDatos would leave. Reads the model only, so the
// data-file writer can write the switches a reader would derive.
OpcionesDatos OpcionesPedidas();

// Switches on (never off) the options the loaded data use: undetermined
// rooms and teachers and flexible connections in the lines, half hours,
// conditions of teachers, groups or rooms. Called by the data-file readers.
void ActivarOpcionesDeLosDatos();
// The same for one line (its undetermined room or teacher, flexible
// connection, half hours) and for one teacher, group or room (its
// conditions): what a line or entity brought in by an edit needs, so that
// the file saved opens with the switches it was saved with.
void ActivarOpcionesDeLinea(const RegAsig& a);
void ActivarOpcionesDeEntidad(const RegEntidad& e);

// The bands of the day (NumBloques, LimitesBloques, CalcularBloques) live
// with the resource measures.

// 0 when the sessions may be out of step with the data (after a load, or a
// change of the data's structure): the gate into the timetable regenerates
// them (HorarioPorActualizar).
extern bool SolucionOrganizada;

// Whether the gate into the timetable (VentanaPrincipal::PuertaHorario) must
// bring the sessions up to date before its command acts: the lines changed
// since the sessions were last brought up to date, "Reorganizar
// automáticamente" is on, there are data and the last check left no error,
// and no generation runs. Reads the flags only.
bool HorarioPorActualizar();
