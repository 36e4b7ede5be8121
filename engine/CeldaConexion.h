#pragma once

// The grid of a flexible connection keeps, cell by cell, what the session
// part in that cell holds; the parts move during a search and a hand edit,
// so the grid is brought up to date from them before it is read.

// What ActualizarCeldasConex does with a part it cannot take into the grid:
// one whose row and column lie outside it, or (Parar only) one of a chain.
enum class ParteSinCelda { Saltar, Parar };

struct CeldasConexActualizadas
{
    int primera = -1;     // index of the connection's first part, -1 when it has none
    int partes = 0;       // parts written into the grid
    bool completa = true; // false: the walk stopped (Parar) at a part it could not take
};

// Writes into the grid of connection `conexion`, for each session part
// whose NConFlex is `conexion` (indexes 0..UltimaSesion, in order), the
// part's line, duration, part numbers, offset, chain, position and index,
// into the cell of its FilaConex and ColumnaConex. With Saltar a part whose
// cell lies outside the grid is passed over. With Parar the walk stops,
// completa false, at such a part, and at a part of a chain (NumCadena not
// Ninguno), which a rearrangement of the grid cannot move: its line to chain
// are written, its position and index are not. A connection out of range or
// without a grid writes nothing. Changes only the grid's cells.
CeldasConexActualizadas ActualizarCeldasConex(int conexion, ParteSinCelda sinCelda);
