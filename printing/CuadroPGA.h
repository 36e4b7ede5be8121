#pragma once

// The printed cross table of teachers, groups and subjects: one row per
// entity of the row kind, one column per entity of the column kind, each
// cell the abbreviations of every line the data frame's cross table holds
// there (TablaPGA::LineasDeCelda), one under the other, whichever of them
// the screen shows; a row is as tall as its fullest cell. Columns
// are four characters of "O" wide; the row abbreviations stand in the first
// column and the table's columns begin one character after it. When the
// columns do not fit the page's width they go on in further runs of pages,
// each with its own column titles and the row abbreviations again.

#include "printing/ListaDatos.h"

#include <string>

class MedidorTexto;
class TablaPGA;

// The title of the table with rows of kind filas and columns of kind
// columnas ('P' teachers, 'G' groups, 'A' subjects), translated.
std::string TituloCuadroPGA(char filas, char columnas);

// The whole report over the table as it stands (built, its axes set);
// peticion.lista is not read. A table without rows still prints its page of
// headings.
Informe ConstruirCuadroPGA(const PeticionListado& peticion, const TablaPGA& tabla,
                           MedidorTexto& medidor);
