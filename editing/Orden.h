#pragma once

// Display numbers: the position, from 1, of each record in its table as the
// grid shows it, one entry per model slot. The checks name records by them,
// and the table copies of the data frame fill them too. The numbers of the
// assignment lines live in RegDatosAsig::N.

#include <cstdint>
#include <functional>
#include <vector>

class Cursor;

// One entry per slot of their arrays (0 = no number): the table copies write
// them and the numbering pass of the checks rebuilds them.
inline constexpr int LongOrdenNomAsg = 1200;
inline constexpr int LongOrdenEntidad = 400;
inline constexpr int LongOrdenAsigProf = 500;
extern std::vector<std::int32_t> OrdenNomAsg;
extern std::vector<std::int32_t> OrdenProf;
extern std::vector<std::int32_t> OrdenGrup;
extern std::vector<std::int32_t> OrdenAula;
extern std::vector<std::int32_t> OrdenAsigProf;

// The numbering pass: walks tabla (null or closed: no table) in its current
// order without moving its cursor and gives the slot of each row (its ID
// field, when within 0..capacidad-1) the running number 1, 2, ... Slots in
// use (enUso) that no row named get the numbers after the last, in slot
// order, so every record in use has one and each error names a line. The
// result has capacidad entries, 0 for a slot with no number.
std::vector<std::int32_t> NumerosDeTabla(Cursor* tabla, int capacidad,
                                         const std::function<bool(int)>& enUso);

// The message number of assignment line i: its RegDatosAsig::N when the
// work records exist and it has one, else i + 1.
int NumeroLinea(int i);
