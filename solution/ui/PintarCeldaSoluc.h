#pragma once

#include "core/Configuracion.h"

#include <QFont>

#include <array>

struct ContenidoCelda;
class QPainter;
class QRect;

// The fonts a view's cells are written in: the grid's own and the ten of the
// cell layout's fields.
struct FuentesCelda
{
    QFont rejilla;
    std::array<QFont, SlotsCelda> campos;
};

// The grid's font and each field's font of a cell layout (FuenteQt of
// core/ui/TextoQt.h).
FuentesCelda FuentesDeConfig(const ConfigCelda& config);

// Paints what a cell shows into rect (the cell's own rectangle).
void PintarCeldaSoluc(QPainter& pintor, const QRect& rect, const ContenidoCelda& contenido,
                      const FuentesCelda& fuentes);
