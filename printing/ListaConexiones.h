#pragma once

// The lists of assignment lines grouped under a master record: every
// connection with its lines, and every teacher, group or room with its
// lines and their subjects' full names. Each master record prints a band
// with its heading and the column titles, then one band per line; a master
// without lines prints its band alone. Their CSV is one table
// (Informe::tablaAgrupada): a row per line, the master's fields first (a
// connection's number and "Si" or "No" for flexible; an entity's
// abbreviation and name), and a row of its fields alone for a master
// without lines.

#include "printing/ListaDatos.h"

class Cursor;
class MedidorTexto;

// conex: the connections table (ABREV holds the number); asig: the
// assignment lines. A connection flagged flexible in the model lists the
// lines whose NCONFLEX is its number, any other those whose NCON is.
Informe ConstruirConexiones(const PeticionListado& peticion, Cursor& conex, Cursor& asig,
                            MedidorTexto& medidor);

// peticion.lista is Prof, Grup or Aula; entidades is that table, asig the
// lines (those naming the entity's ABREV in PROF, GRUP or AULA), nomAsg the
// subject names.
Informe ConstruirEstructura(const PeticionListado& peticion, Cursor& entidades, Cursor& asig,
                            Cursor& nomAsg, MedidorTexto& medidor);
