#include "engine/ui/TFormConfGenAv2.h"

void ModificarConfiguraciones(QWidget*, TDataMod&) {}

void MostrarIncidencias(TMainForm&, TDataMod&) {}
