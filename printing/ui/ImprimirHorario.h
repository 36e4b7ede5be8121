#pragma once

// The run of the single-timetable printout from a solution window showing
// one teacher, group or room: the selection, the layout over the view's
// table in its order, and the modal preview.

#include "printing/HorarioImpreso.h"
#include "printing/HorariosImpresos.h"

#include <functional>

class Interlocutor;
class QPrinter;
class QWidget;
class TMarcoSoluc;

// Asks the user what to print from the view vista (1 to 6); may change the
// look options of the view's cell layout record. False when cancelled.
using PedirSeleccion =
    std::function<bool(SeleccionImpresion& seleccion, int vista, QWidget* padre)>;

// The request the frame's view makes: its record, the abbreviations of its
// table in the table's order, the current timetable.
PeticionHorario PeticionDeMarco(TMarcoSoluc& marco, const SeleccionImpresion& seleccion);

// The whole run; nothing happens on a view that is not a single one or when
// the selection is cancelled. The view record's Color is put back after the
// preview.
// impresora: the program's printer, or null.
void ImprimirHorarioIndividual(TMarcoSoluc& marco, Interlocutor& usuario, QWidget* padre,
                               const PedirSeleccion& pedir, QPrinter* impresora = nullptr);

// The request of a one-row view: its record and its rows in the view's order.
PeticionHorarios PeticionHorariosDeMarco(TMarcoSoluc& marco, const SeleccionImpresion& seleccion);

// The multiple-timetable printout of a teachers, groups or rooms view: the
// selection, the table cut into column pages, the modal preview; nothing
// happens on another view or when the selection is cancelled. The view
// record's Color is put back after the preview.
void ImprimirHorarios(TMarcoSoluc& marco, Interlocutor& usuario, QWidget* padre,
                      const PedirSeleccion& pedir, QPrinter* impresora = nullptr);
