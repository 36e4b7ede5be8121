#include "editing/Orden.h"

std::int32_t OrdenNomAsg[LongOrdenNomAsg] = {};
std::int32_t OrdenProf[LongOrdenEntidad] = {};
std::int32_t OrdenGrup[LongOrdenEntidad] = {};
std::int32_t OrdenAula[LongOrdenEntidad] = {};
std::int32_t OrdenAsigProf[LongOrdenAsigProf] = {};
