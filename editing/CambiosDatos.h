#pragma once

// The data-change handlers of the tables the data frame edits: every field
// written in a grid reaches its model slot at once, and a renamed subject,
// teacher, group or room carries its new abbreviation into the lines and
// subjects-of-teachers lines that use it.

#include "tables/ObservadoresDataMod.h"

class Cursor;
class TDataMod;
struct ServiciosMarcoDatos;

// Connects the handlers to the data-change events of TablaNomAsg,
// TablaProf, TablaGrup, TablaAula, TablaAsig, TablaAsigEstruct and
// TablaAsigProf. servicios must outlive the connection. While dm's
// GrabandoTablas is set, or a subject name's insert is pending (IdNuevo),
// or an entity row being inserted is not yet the new record's slot, they do
// nothing. Each edit sets DatosModificados and ClavesPendientes; edits of
// lines, subjects of teachers and renames set EstructuraModificada.
void ConectarCambiosDatos(TDataMod& dm, const ServiciosMarcoDatos& servicios);
void DesconectarCambiosDatos(TDataMod& dm);

// An observer of dm's delete handlers: the lines and the
// subjects-of-teachers rows that named a deleted record are written again
// into their tables from the model.
class ReescrituraAsig final : public ObservadorDataMod
{
public:
    // dm must outlive the observer.
    explicit ReescrituraAsig(TDataMod& dm) : m_dm(dm) {}
    void AsigCambiadas() override;
    void AsigProfCambiadas() override;

private:
    TDataMod& m_dm;
};

// The current row of a grid of lines under a teacher, group, room or
// connection, or of subjects of teachers, was left with the subject "."
// (what a new row starts with): it becomes "-" and is posted. true when
// it did.
bool PuntoAGuion(Cursor& tabla);
