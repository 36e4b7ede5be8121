#include "engine/ui/TFormGenerar.h"

void EjecutarGenerar(TMainForm&, TDataMod&, Interlocutor&, const std::string&) {}
