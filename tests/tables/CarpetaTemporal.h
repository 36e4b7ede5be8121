#pragma once

// The shared temporary folder, where the table tests look for it.

#include "tests/comun/CarpetaTemporal.h"
