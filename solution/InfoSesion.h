#pragma once

// What the session information pane lists for one session: a row per line
// of its ring (number, subject, teacher, group, room, length in half-hour
// cells, connection, flexible connection), row 0 the titles. The parts of
// one line's session (a chain of whole hours, or of half hours) make one
// row with the session's whole length: one session of an hour and a half
// is one row "1.5", whatever the unit of its parts, and a session of three
// connected lines is three rows.

#include <cstdint>
#include <string>

inline constexpr int ColumnasInfoSesion = 8;
inline constexpr int FilasInfoSesion = 100;
inline constexpr int VacioInfoSesion = 29999;

struct TablaInfoSesion
{
    int Valores[ColumnasInfoSesion][FilasInfoSesion];
    int Filas = 1; // rows in use, the title row included
};

// Fills tabla for part i of VecSesion (-1 or out of range: no row below the
// titles). Every value not written is VacioInfoSesion.
void LlenarTablaInfo(TablaInfoSesion& tabla, int i);

// The text of a value in a column (Windows-1252): the row number, the
// abbreviations of the subject, teacher, group and room, the length in
// hours, the connection numbers; empty for an empty or out-of-range value.
std::string TextoCeldaInfo(int columna, int valor);

// The colours (0x00BBGGRR) of a cell: the subject's in column 1, the
// connection's in columns 6 and 7; false for the pane's own colours.
bool ColoresCeldaInfo(int columna, int valor, std::int32_t& fondo, std::int32_t& fuente);
