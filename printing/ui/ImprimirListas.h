#pragma once

// The run of a plain list: the page dialog, the layout over the table's
// view and the modal preview.

#include "printing/ListaDatos.h"

class Cursor;
class Interlocutor;
class QPrinter;
class QWidget;

// Nothing is previewed when the page dialog is cancelled.
// impresora: the program's printer, or null.
void ImprimirListado(ListaTabla lista, Cursor& tabla, Interlocutor& usuario, QWidget* padre,
                     QPrinter* impresora = nullptr);
