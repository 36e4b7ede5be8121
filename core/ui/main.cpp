#include "core/Modelo.h"

#include <cstdio>

// Until the main window exists, the program reserves its model, frees it and
// ends.
int main()
{
    if (!ReservarMemoria()) {
        std::fputs("MEMORIA INSUFICIENTE EN RESERVAR\n", stderr);
        return 1;
    }
    LiberarMemoria();
    return 0;
}
