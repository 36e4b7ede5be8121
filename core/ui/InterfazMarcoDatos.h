#pragma once

class QFont;

// A frame of the main window whose grids take the main font: the main
// window's AplicarFuentes hands it the font, whatever frame it is.
class MarcoFuente
{
public:
    virtual ~MarcoFuente() = default;
    virtual void AplicarFuentePrincipal(const QFont& fuente) = 0;
};
