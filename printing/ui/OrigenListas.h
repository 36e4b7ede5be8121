#pragma once

// Where the list reports read what they print: the data frame's cross table
// and preference count, and the solution window's report table shown last
// and its two teacher tables. Each answers null when the window or the page
// is not there.

#include <string>

class Cursor;
class QTableWidget;
class TablaPGA;
class VentanaPrincipal;

const TablaPGA* CuadroPGADe(VentanaPrincipal& ventana);
QTableWidget* RejillaResPrefDe(VentanaPrincipal& ventana);

// The report table the current solution window's report tabs filled last,
// filled again from the sessions as they are now (the current row kept on its
// session); nombre receives its report's name ("colocadas", ...).
Cursor* TablaInformeActualDe(VentanaPrincipal& ventana, std::string& nombre);
// The grids of "Prof. disp" (profDisp) or "Info. prof" of the current
// solution window, filled again from the sessions as they are now.
QTableWidget* RejillaProfesDe(VentanaPrincipal& ventana, bool profDisp);
