#pragma once

// The run of the list reports: the page dialog, the layout and the modal
// preview.

#include "printing/ListaDatos.h"
#include "printing/ListaRejilla.h"

#include <filesystem>

class Cursor;
class Interlocutor;
class QPrinter;
class QTableWidget;
class QWidget;
class TablaPGA;

// Nothing is previewed when the page dialog is cancelled.
// impresora: the program's printer, or null.
void ImprimirListado(ListaTabla lista, Cursor& tabla, Interlocutor& usuario, QWidget* padre,
                     QPrinter* impresora = nullptr);

// The connections with their lines, from the data set's tables in carpeta
// (conex.dbf, asig.dbf), read through views of their own.
void ImprimirConexionesDe(const std::filesystem::path& carpeta, Interlocutor& usuario,
                          QWidget* padre, QPrinter* impresora = nullptr);

// The teachers, groups or rooms (lista) with their lines and subject names.
void ImprimirEstructuraDe(ListaTabla lista, const std::filesystem::path& carpeta,
                          Interlocutor& usuario, QWidget* padre, QPrinter* impresora = nullptr);

// The cross table as the data frame's page holds it.
void ImprimirCuadroPGA(const TablaPGA& tabla, Interlocutor& usuario, QWidget* padre,
                       QPrinter* impresora = nullptr);

// The session report nombre ("colocadas", ...) from its report table.
void ImprimirListaSesiones(const std::string& nombre, Cursor& tabla, Interlocutor& usuario,
                           QWidget* padre, QPrinter* impresora = nullptr);

// A grid of texts as it stands on screen (rejilla names its title).
void ImprimirRejilla(RejillaListado rejilla, const QTableWidget& grid, Interlocutor& usuario,
                     QWidget* padre, QPrinter* impresora = nullptr);

// The texts and column widths of a grid: with its column header shown, the
// header's labels are the first row; else its own first row is.
TextosRejilla TextosDeRejilla(const QTableWidget& grid);
