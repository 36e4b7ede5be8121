#pragma once

#include "editing/PaginasDatos.h"
#include "editing/ui/ComandosLineas.h"
#include "editing/ServiciosMarcoDatos.h"
#include "tables/DataMod.h"

#include "core/Interlocutor.h"
#include "core/ui/InterfazMarcoDatos.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class Cursor;
class ModeloTabla;
class QTableView;
namespace Ui {
class TMarcoDatos;
}

// The data frame: docked in the main window's data panel, it shows every
// list of the data set in grids over the working tables, keeps the model
// in step with every edit, checks a page when it is left and lists the
// errors under the tabs.
class TMarcoDatos : public QWidget, public InterfazMarcoDatos
{
    Q_OBJECT

public:
    // direccion: the main window's Tag. 0 writes the model into the tables,
    // 1 reads the tables (just filled by an import) into the model.
    TMarcoDatos(TDataMod& dm, int direccion, ServiciosMarcoDatos servicios,
                QWidget* padre = nullptr);
    ~TMarcoDatos() override;

    // Every check; answers HayErrores.
    int ComprobarTodo() override;
    // Every table back into the model, before a generation.
    void LeerTablasAMemoria();
    // The checks of the page in view (run when it is left).
    void ValidarPaginaActual();
    // Hides the find window (none yet).
    void OcultarBuscar() {}

    // The main font on the grids and the comments box (and their titles).
    void AplicarFuentePrincipal(const QFont& fuente) override;

    PaginaMarco PaginaActual() const { return m_pagina; }
    QTableView* GridActual() const { return m_gridActual; }
    Cursor* TablaActual() const { return m_tablaActual; }
    Cursor* TablaMaestra() const { return m_tablaMaestra; }
    const std::string& ConexActual() const { return m_conexActual; }

    // The row commands of the popup menu, the main window's Edit menu and
    // its tool buttons, on the grid in view.
    void EjecutarComando(ComandosLineas::Comando comando);
    ComandosLineas& Lineas() { return *m_lineas; }

protected:
    void showEvent(QShowEvent* evento) override;
    // The error list keeps its size while it holds errors.
    void resizeEvent(QResizeEvent* evento) override;
    // Closing leaves the page in view: the error table is emptied, the page
    // checked (what it holds reaches the model) and the main window's panels
    // adjusted.
    void closeEvent(QCloseEvent* evento) override;
    // The grids' keys: Insert adds a row, Down on the last row appends one,
    // Ctrl+Delete deletes the current row after asking.
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void FormCreate(int direccion);
    void Rejilla(QTableView* grid, Cursor& tabla, std::vector<ColumnaDatos> columnas);
    void PageControlChange(int indice);
    void MostrarPagina();
    void TabNomAsgShow();
    void TabEntidadShow(PaginaDatos pagina);
    void TabAsigShow();
    void TabAsigProfShow();
    void ActualizarErrores();
    void AjustarVentanaPrincipal();
    // The focus went from the frame to another part of the program: the page
    // in view is left.
    void FormDeactivate(QWidget* antes, QWidget* ahora);
    void PrepararPaginasEntidades();
    void ResumenAsigProf();
    void PrepararComandosLineas();
    void BOrdenarClick(PaginaMarco pagina, int boton);
    // A new row in grid's table, the grid's cursor on it in the same column.
    void InsertarFila(QTableView* grid);
    void BorrarFila(QTableView* grid);
    Cursor* TablaDeGrid(QTableView* grid) const;
    Interlocutor& Usuario();

    std::unique_ptr<Ui::TMarcoDatos> m_ui;
    TDataMod& m_dm;
    ServiciosMarcoDatos m_servicios;
    std::vector<ModeloTabla*> m_modelos;
    std::vector<std::pair<QTableView*, Cursor*>> m_rejillas;
    InterlocutorMudo m_mudo;
    PaginaMarco m_pagina = PaginaMarco::NomAsg;
    bool m_validando = false;
    QTableView* m_gridActual = nullptr;
    Cursor* m_tablaActual = nullptr;
    Cursor* m_tablaMaestra = nullptr;
    std::string m_conexActual;
    bool m_traducido = false;
    bool m_cambiando = false;
    std::unique_ptr<ComandosLineas> m_lineas;
};

// The data frame while it exists; null otherwise.
extern TMarcoDatos* MarcoDatos;
