#pragma once

#include <string>

class QFont;

// What the main window asks of the data frame, whatever frame it is: the
// frame comes with its own subsystem, above the main window's.
class InterfazMarcoDatos
{
public:
    virtual ~InterfazMarcoDatos() = default;
    // The main font on the frame's grids.
    virtual void AplicarFuentePrincipal(const QFont& fuente) = 0;
    // Every data check; answers HayErrores.
    virtual int ComprobarTodo() = 0;
    // Before every command that reads or writes the data, and before
    // closing: the value being typed in a cell is written as leaving the
    // cell writes it, so the command sees what the screen shows. False when
    // the cell refuses the value: its message has been shown once, and the
    // cell stays in edit with what was typed (Esc gives it up).
    virtual bool GrabarCeldaAbierta() { return true; }
    // The gate into the timetable leaves the frame: when the frame was in
    // use since its page was last left, or a change of the lines waits for
    // its check, the page's checks run as leaving the page runs them (they
    // may switch half hours on, or mark the sessions out of step with the
    // lines). A page left with errors keeps the frame in use.
    virtual void ComprobarPendiente() {}
    // Whether a cell is being edited: its editor is open, or its refused
    // value waits to be shown again. Changes nothing.
    virtual bool CeldaEnEdicion() const { return false; }
    // What the print command reads: the object name of the active page
    // ("TabProfes", ...) and whether the error grid has the keyboard focus.
    virtual std::string PaginaActiva() const { return {}; }
    virtual bool ErroresConFoco() const { return false; }
    // The error list shown, sized to be read, while the error table holds
    // entries about lines (the errors of a check, the warnings of a run);
    // folded away when it holds none.
    virtual void ActualizarErrores() {}
    // The texts the form translation does not reach, and the pages and
    // columns the general options show; after a language change and after
    // the general parameters.
    virtual void TraducirMarcoDatos() {}
    // After the general parameters: the preference columns of the tables
    // laid out for the week, and the preferences editor, where it exists,
    // fitted to it and showing its conditions box only while conditions
    // are in use.
    virtual void AjustarRejillaPref() {}
    // The hiding of the find window.
    virtual void OcultarBuscar() {}
    // The frame's tables brought into the model (before a generation).
    virtual void LeerTablasAMemoria() {}
    // The new rows of the grids that nobody typed into are dropped (before
    // the data are written).
    virtual void DescartarFilasPorLlenar() {}
};
