#pragma once

// A grid editor for the hours and session notations: a double quote typed
// in a cell becomes the half sign "½" when the cell is committed, so half
// hours can be written on any keyboard.

#include "tables/ui/DelegadoTabla.h"

class EditorMedio : public DelegadoTabla
{
public:
    using DelegadoTabla::DelegadoTabla;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo,
                      const QModelIndex& indice) const override;
};

// texto with every double quote turned into the half sign.
QString ConMedios(QString texto);
