#pragma once

// The clipboard copy of the timetables of the current solution window,
// started by the main window's clipboard button.

#include <functional>

class AnfitrionSubsistemas;
class QWidget;
class TDataMod;
class TMarcoSoluc;
struct OpcionesPortapapeles;

// Asks what to copy from the view vista; false when cancelled.
using PedirPortapapeles = std::function<bool(OpcionesPortapapeles& opciones, int vista,
                                             QWidget* padre)>;

// The dialog TFormSelecClip, translated, with the departments of dm.
PedirPortapapeles PedirSeleccionPortapapeles(TDataMod& dm);

// On marco's view (1 to 6; other values: nothing): asks the selection and,
// unless cancelled, empties the clipboard and puts the text there (nothing
// when the view has no current timetable).
void CopiarPortapapeles(TMarcoSoluc& marco, const PedirPortapapeles& pedir, QWidget* padre);

// Registers the copy as the main window's clipboard command; dm must
// outlive ventana.
void InstalarPortapapeles(AnfitrionSubsistemas& ventana, TDataMod& dm);
