#pragma once

// The connection distribution panel's work apart from its widgets: which
// connection the connections grid's record names, what each cell of the
// panel's grid is painted with, and the rebuild and the next arrangement of
// a connection's grid.

#include <cstdint>

class Cursor;
class Interlocutor;
class TDataMod;
struct ServiciosMarcoDatos;

// The connection number written in ABREV of the record: 0 when ABREV is
// empty, -1 when it is not a number from 1 to 999 (such a record shows
// nothing and reaches no connection).
int NumeroConexRegistro(const Cursor& conex);

// The highest column of connection n's grid that holds a real line in one
// of its line rows; 0 when none (or no grid).
int UltimaColumnaConex(int n);

// One cell of the panel's grid: row 0 shows the grid's extra last row (grey,
// or white and black for odd and even blocks), rows from 1 the line rows in
// the background colour of each cell's subject (white without one). unir:
// the cell is painted 2 pixels wider to the right, so that the parts of one
// session (or the columns of one block) join over the grid line. Colours
// are 0x00BBGGRR values.
struct CeldaDistri
{
    bool dibujar = false;
    std::int32_t color = 0xFFFFFF;
    bool unir = false;
};
CeldaDistri CeldaDistriConex(int n, int fila, int columna);

// Copies the colours of the connections table's current record into
// VecConex[n], for n from 1 to 999; a colour text that is not a number
// leaves that colour as it was.
void ColoresAConex(const Cursor& conex, int n);

// "Otra combinación": the next arrangement of flexible connection n (1).
// When there is none (or n is not flexible) the search starts again and the
// grid is rebuilt in its first arrangement (0).
int OtraCombinacionConex(int n, Interlocutor& usuario);

// "Actualizar/Primera": the arrangement search starts again, the error list
// is emptied, the solution panel adjusted and the keys assigned (which
// rebuild every connection's grid when they are pending).
void ActualizarDistribucion(TDataMod& dm, const ServiciosMarcoDatos& servicios);
