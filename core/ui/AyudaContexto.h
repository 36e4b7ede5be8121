#pragma once

class QAction;
class QString;
class QWidget;

// Context help. Each window records its help context number, and so may a
// part of it (a page of a page control); F1 inside the window opens the help
// window on the page of the number that applies to the control with the
// focus: its own number, else that of its nearest container that has one.

// The number of the help of the languages and the program's texts, which
// the two "Cambio de idioma" windows open.
inline constexpr int ContextoAyudaIdiomas = 1016;

// The help page of a context number: a file name under the help folder, the
// contents page when the number has no page of its own.
QString PaginaContextoAyuda(int contexto);

// Records the help context number of a control inside a window, or of a
// menu item.
void FijarContextoAyuda(QWidget& control, int contexto);
void FijarContextoAyuda(QAction& item, int contexto);

// The number that applies to a control: its own, else its nearest
// container's, within its window; 0 when none has one.
int ContextoAyuda(const QWidget* control);

// Records the window's number and makes F1 anywhere inside it (but not in
// other windows it opens) show the help of the control with the focus.
void ActivarAyudaContexto(QWidget& ventana, int contexto);

// Shows the help window on the page of a context number.
void MostrarAyudaContexto(QWidget* padre, int contexto);

// Makes F1 on a highlighted item of the window's menus close the menus and
// show the help of the item's number (the contents when it has none).
void ActivarAyudaMenus(QWidget& ventana);
