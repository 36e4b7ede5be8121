#pragma once

// The data-change handlers of the tables the data frame edits: every field
// written in a grid reaches its model slot at once, and a renamed subject,
// teacher, group or room carries its new abbreviation into the lines and
// subjects-of-teachers lines that use it.

class Cursor;
class TDataMod;
struct ServiciosMarcoDatos;

// Connects the handlers to the data-change events of TablaNomAsg,
// TablaProf, TablaGrup, TablaAula, TablaAsig, TablaAsigEstruct and
// TablaAsigProf. servicios must outlive the connection. While DataMod's
// GrabandoTablas is set, or a subject name's insert is pending (IdNuevo),
// or an entity row being inserted is not yet the new record's slot, they do
// nothing. Each edit sets DatosModificados and ClavesPendientes; edits of
// lines, subjects of teachers and renames set EstructuraModificada. Also
// gives DataMod's delete handlers the writers of lines and
// subjects-of-teachers rows.
void ConectarCambiosDatos(TDataMod& dm, const ServiciosMarcoDatos& servicios);
void DesconectarCambiosDatos(TDataMod& dm);

// The current row of a grid of lines under a teacher, group, room or
// connection, or of subjects of teachers, was left with the subject "."
// (what a new row starts with): it becomes "-" and is posted. true when
// it did.
bool PuntoAGuion(Cursor& tabla);
