#pragma once

// The changes dialog: the combinations of moves the advanced search found
// for the session being placed, one at a time with its valuation.

class TMainForm;

// The index of the combination to apply, -1 none, -2 none and stop the run.
// Needs at least one combination in TablaCombinaciones.
int MostrarCambios(TMainForm& ventana);
