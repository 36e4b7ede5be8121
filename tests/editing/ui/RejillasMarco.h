#pragma once

// What the data frame's tests look for in the frame: a grid by name, the
// column of a field, and the page to show.

#include "editing/ui/EditorColumna.h"

#include <QAbstractItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// The column of grid showing campo, -1 when none.
inline int ColumnaDeRejilla(QTableView* grid, const char* campo)
{
    auto* editor = dynamic_cast<EditorColumna*>(grid->itemDelegate());
    for (int c = 0; editor && c < grid->model()->columnCount(); ++c)
        if (editor->Campo(grid->model()->index(0, c)) == QLatin1String(campo))
            return c;
    return -1;
}

inline QTableView* RejillaDe(QWidget* marco, const char* nombre)
{
    auto* grid = marco->findChild<QTableView*>(nombre);
    if (!grid)
        qFatal("no grid %s", nombre);
    return grid;
}

// Shows the page nombre of the frame's page control; true when it shows.
inline bool MostrarPagina(QWidget* marco, const char* nombre)
{
    auto* paginas = marco->findChild<QTabWidget*>("PageControl");
    paginas->setCurrentWidget(marco->findChild<QWidget*>(nombre));
    return paginas->currentWidget()->objectName() == QLatin1String(nombre);
}
