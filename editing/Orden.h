#pragma once

// Display numbers: the position of each record in its table's current order,
// one entry per slot. The table copies write them and the data checks read
// them to name records in their messages.

#include <cstdint>

inline constexpr int LongOrdenNomAsg = 1200;
inline constexpr int LongOrdenEntidad = 400;
inline constexpr int LongOrdenAsigProf = 500;

extern std::int32_t OrdenNomAsg[LongOrdenNomAsg];
extern std::int32_t OrdenProf[LongOrdenEntidad];
extern std::int32_t OrdenGrup[LongOrdenEntidad];
extern std::int32_t OrdenAula[LongOrdenEntidad];
extern std::int32_t OrdenAsigProf[LongOrdenAsigProf];
