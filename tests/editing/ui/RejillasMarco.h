#pragma once

// What the data frame's tests do with the frame: open it, look for a grid
// by name and the column of a field, and show a page.

#include "editing/ui/EditorColumna.h"
#include "editing/ui/TMarcoDatos.h"

#include <QAbstractItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>

// The data frame over dm, shown at ancho x alto and exposed; null when it
// did not come up on the screen.
inline std::unique_ptr<TMarcoDatos> AbrirMarco(TDataMod& dm, int direccion,
                                               ServiciosMarcoDatos servicios, int ancho = 900,
                                               int alto = 600)
{
    auto marco = std::make_unique<TMarcoDatos>(dm, direccion, std::move(servicios));
    marco->resize(ancho, alto);
    marco->show();
    if (!QTest::qWaitForWindowExposed(marco.get()))
        return nullptr;
    return marco;
}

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
