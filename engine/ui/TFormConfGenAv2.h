#pragma once

// The settings dialog of the advanced generation's configurations and the
// list of the incidences a run wrote.

class QWidget;
class TDataMod;
class TMainForm;

// "Configurar generación avanzada" over the open TablaConfGen, modal.
void ModificarConfiguraciones(QWidget* propietario, TDataMod& dm);
// "Incidencias en la generación", modal.
void MostrarIncidencias(TMainForm& ventana, TDataMod& dm);
