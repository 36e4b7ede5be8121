#pragma once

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
    // The lines filter command, the find command and the hiding of the
    // find window.
    virtual void ConmutarFiltro() {}
    virtual void MBuscarClick() {}
    virtual void OcultarBuscar() {}
};
