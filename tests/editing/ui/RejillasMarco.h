#pragma once

// What the data frame's tests do with the frame: open it, alone or in the
// main window, look for a grid by name and the column of a field, and show a
// page.

#include "editing/ui/EditorColumna.h"
#include "editing/ui/InstalarMarcoDatos.h"
#include "editing/ui/TMarcoDatos.h"

#include "core/Modelo.h"
#include "core/Programa.h"
#include "core/ui/TMainForm.h"

#include "tests/comun/PruebaQt.h"

#include <QAbstractItemModel>
#include <QByteArray>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <filesystem>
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

// The main window as the program builds it, its program folder carpeta, on
// the data file ruta with the data frame over dm, shown and active; null
// when any step failed. The model in use is freed first: the main window
// reserves its own.
inline std::unique_ptr<TMainForm> AbrirVentanaConDatos(const std::filesystem::path& carpeta,
                                                       TDataMod& dm, Interlocutor& usuario,
                                                       const std::filesystem::path& ruta)
{
    LiberarMemoria();
    FijarCasa(carpeta);
    auto ventana = std::make_unique<TMainForm>(PasosPorDefecto(), usuario);
    if (!ventana->ModeloReservado())
        return nullptr;
    InstalarMarcoDatos(*ventana, dm, usuario);
    if (AbrirDatosEnMarco(*ventana, dm, usuario, ruta.string()) != 1)
        return nullptr;
    ventana->show();
    ventana->activateWindow();
    if (!QTest::qWaitForWindowActive(ventana.get()))
        return nullptr;
    return ventana;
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
