#pragma once

// The run of the list reports: the page dialog, the layout and the modal
// preview.

#include "printing/ListaDatos.h"

#include <filesystem>

class Cursor;
class Interlocutor;
class QPrinter;
class QWidget;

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
