#pragma once

// The data file: a text header (the signature and 30 numbers) and eleven raw
// blocks of the model's records. The same format serves the user's data
// files, the saved states, the automatic backup and the copy written at the
// end of a generation run.

#include "core/Interlocutor.h"
#include "core/Modelo.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What a load hands to other parts of the program: the distinct departments
// of the teachers in use and the distinct non-empty texts of the free texts
// (each in the order first met) go to the working tables' look-up lists;
// every part read goes to the engine, which gives a placed part of an
// undetermined-teacher line its subjects-of-teachers row. Empty members are
// skipped.
struct ServiciosDatos
{
    // Runs once the whole file has been checked and accepted, just before
    // the model is touched: what shows or holds the model (the windows, the
    // working tables) lets it go here, so a refused file leaves it in place.
    std::function<void()> antesDeCambiar;
    std::function<void(const std::vector<std::string>& departamentos)> anotarDepartamentos;
    std::function<void(const std::vector<std::string>& textos)> anotarTextosCelda;
    std::function<void(int parte)> asignarAsigProfParte;
};

// What a write asks of the engine, which stands above the writer: a file's
// lines always agree with its sessions, so when the lines changed since the
// sessions were last rebuilt from them, the file holds what the rebuild
// makes of them, worked out on a copy of the model (RegenerarParaEscribir).
// Whoever builds the program passes its own down to every write.
struct ServiciosEscritura
{
    // Runs first, before anything is worked out or written: the program's
    // one bring-up-to-date, the same the gate into the timetable runs (the
    // data frame's open cell posted and the checks its page owes run, so a
    // half hour typed in a line switches the unit). Answers 0 when the write
    // must not go on (the open cell refused its value and said so). Empty:
    // nothing to bring up to date.
    std::function<int()> ponerAlDia;
    // Given the parts about to be written (null: the model's), answers 1
    // with the parts to write instead in nuevas, or 0 to write them as they
    // are. Changes nothing in the model. Empty: written as they are.
    std::function<int(const std::vector<RegSesion>* partes, std::vector<RegSesion>& nuevas)>
        sesionesAlDia;
    // After a write of the parts sesionesAlDia gave: tells the user of the
    // placed sessions they took out of the timetable, with the regeneration's
    // own message, so that a reopened file never shows it first. Empty, or
    // nothing taken out: says nothing.
    std::function<void(Interlocutor& usuario)> avisarQuitadas;
};

// Writes the whole data set in the current format to ruta, or to RutaDatos
// when ruta is empty, through a temporary file renamed over the target.
// Answers 1 when the file was written, 0 otherwise (the user is told; the old
// file stays). Never changes the model. Only a write of RutaDatos itself
// clears DatosModificados and SolucionModificada. After a write it writes the
// per-data configuration file of RutaDatos. The parts written are those of
// sesiones when given and not empty (a timetable kept aside, such as the one
// before a change in hand), else the model's, or what servicios make of them
// when the lines changed since; either way as CodificarDatos writes them.
// servicios bring the data up to date first (ponerAlDia). The bytes are
// checked before they replace anything, by the rules the reader applies and
// for the unit of the parts against the header's (a file whose header says
// half hours holds half-hour parts): a file that disagrees with itself is
// not written, the user is told why and what to do, and the old file stays.
int GuardarDatos(Interlocutor& usuario, const std::string& ruta = {},
                 const std::vector<RegSesion>* sesiones = nullptr,
                 const ServiciosEscritura& servicios = {});

// The entry of every load: with a path, loads that file (RutaDatos then names
// it); without one, RutaDatos. servicios receive what the load hands on. Files of the current version go to
// LeerFormatoActual, older ones to LeerFormatoAntiguo. Answers 1 when a data
// set was loaded; 0 when the file could not be opened or was refused, and
// then the model, RutaDatos and the flags are as they were.
int LeerDatos(Interlocutor& usuario, const std::string& ruta = {},
              const ServiciosDatos& servicios = {});

// Tells the user that the data file at ruta was refused, naming the file.
void AvisarIncompatible(Interlocutor& usuario, const std::string& ruta);

// Loads a file of the current version 'H'. The whole file is checked first:
// the signature and version, every count against its capacity, every index,
// position, length, connection number and ring link, the terminator of every
// text and the file's length. A refused file changes nothing. On success the
// model is emptied and filled, the per-data configuration file read (the
// header's days, hours, cuts, limits and switches win over it; its views'
// hour ranges are kept only when it was written for the same hours, else
// the views show the whole week), the cell arrays rebuilt from the placed
// parts, HayDatos and HaySolucion set, the modified flags and
// SolucionOrganizada cleared and ClavesPendientes set. A cut past the file's
// day is dropped, the user told and DatosModificados set; a cut past any day
// refuses the file.
int LeerFormatoActual(Interlocutor& usuario, const std::string& ruta = {},
                      const ServiciosDatos& servicios = {});

// 1 when ruta holds a data file of the current version that LeerDatos would
// accept; 0 otherwise. Reads the file only: the model is not touched and the
// user is told nothing.
int DatosLegibles(const std::string& ruta);

// The bytes GuardarDatos writes for the current model, with the parts of
// sesiones instead of the model's when given and not empty. The file holds
// what the reader will derive, so opening it and writing it again gives the
// same bytes: the parts of deleted lines (naming a free line slot) are
// written emptied, their rings closed over the other parts; the uses of the
// subjects-of-teachers rows are counted from the parts written; and the
// switches the data call for (OpcionesPedidas, half hours for a part of one
// cell) are written on; and the connections' grid sizes, which the reader
// drops, are written 0. The model keeps what it holds. Answers 1, or 0 when
// the memory could not be had.
int CodificarDatos(std::vector<std::uint8_t>& bytes,
                   const std::vector<RegSesion>* sesiones = nullptr);
