#include "engine/ui/TFormCambios.h"

int MostrarCambios(TMainForm&)
{
    return -1;
}
