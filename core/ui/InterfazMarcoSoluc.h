#pragma once

// What the main window asks of a solution window, whatever window it is:
// the window comes with its own subsystem, above the main window's.
class InterfazMarcoSoluc
{
public:
    virtual ~InterfazMarcoSoluc() = default;
    // The report grids' titles translated again (and their flexible
    // connection columns following the general options); after a language
    // change and after the general parameters.
    virtual void TraducirInformesSoluc() = 0;
    // Before every command that reads or writes the data, and before
    // closing: what is typed on the window's comments page, which reaches
    // the model when the page is left, reaches it now.
    virtual void GrabarEdicion() {}
    // The timetable grids laid out again for the days and hours of the
    // week; after the general parameters.
    virtual void AjustarSemana() = 0;
};
