#pragma once

#include "editing/CambiosDatos.h"
#include "editing/FiltroAsig.h"
#include "editing/PaginasDatos.h"
#include "editing/ui/ComandosLineas.h"
#include "editing/ServiciosMarcoDatos.h"
#include "editing/ui/TFormBuscar.h"
#include "tables/DataMod.h"

#include "core/Interlocutor.h"
#include "core/ui/InterfazMarcoDatos.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class Cursor;
class ModeloTabla;
class PaginaResPref;
class PanelLateral;
class PanelesDatos;
class PaginaPGA;
class QKeyEvent;
class QTableView;
class QAction;
class QToolButton;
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
    std::string PaginaActiva() const override;
    bool ErroresConFoco() const override;
    void ActualizarErrores() override;
    // Every table back into the model, before a generation.
    void LeerTablasAMemoria() override;
    // A new row of a grid (or a new teacher, group or room of a navigator)
    // that holds only the defaults it was opened with is dropped: on
    // saving, changing page, generating and closing.
    void DescartarFilasPorLlenar() override;
    // The open editor of a grid committed (a refused value that waits shown
    // again instead); on the cross-table page the editing box being typed in
    // written; the conditions typed in the preferences editor's side box
    // handed over; on the comments page the comments typed brought into the
    // model, a change of the data.
    bool GrabarCeldaAbierta() override;
    // Also while the side box holds conditions that would be refused: a
    // backup then takes the data as last handed over, and says nothing.
    bool CeldaEnEdicion() const override;
    // The checks of the page in view (run when it is left).
    void ValidarPaginaActual();
    void ComprobarPendiente() override;
    // Hides the find window when it shows.
    void OcultarBuscar() override;
    // The lines filter: its dialog, then the grid's corner button and the
    // notice of the filter's state; nothing unless the lines grid is the
    // current grid.
    void ConmutarFiltro();
    // The find window, created on first use, shown and titled.
    void MBuscarClick();
    // The find window's caption names the current grid's column.
    void TituloBuscar();
    // The error list's current error: its page, record and column.
    void gridErroresDblClick();
    const std::vector<CriterioFiltro>& CriteriosFiltro() const { return m_criterios; }
    TFormBuscar* FormBuscar() const { return m_formBuscar; }

    // The main window's side panel, where the frame's side windows dock.
    void FijarPanelInfo(PanelLateral* panel);
    PanelesDatos& Paneles() { return *m_paneles; }

    // The main font on the grids and the comments box (and their titles).
    void AplicarFuentePrincipal(const QFont& fuente) override;
    // Column titles, list captions and the pages and columns the general
    // options show, from the current language file.
    void TraducirMarcoDatos() override;
    void AjustarRejillaPref() override;
    // The cross-table page.
    PaginaPGA* PGA() const { return m_pga; }
    // The preference-count page.
    PaginaResPref* ResPref() const { return m_resPref; }

    PaginaMarco PaginaActual() const { return m_pagina; }
    QTableView* GridActual() const { return m_gridActual; }
    Cursor* TablaActual() const { return m_tablaActual; }
    Cursor* TablaMaestra() const { return m_tablaMaestra; }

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
    // Ctrl+Delete deletes the current row after asking, Tab and Enter move
    // to the next cell (Tabular).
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
    // Find, filter and error jump, the connections and comments pages: set
    // up at creation, and the page handlers.
    void PrepararBusqueda();
    void HabilitarBusqueda();
    void TabConexShow();
    void ConexMovida();
    void MoverConex(int paso);
    void TabComentShow();
    // The caption of the page that lists the record an error record is
    // about; empty for a record of no page.
    QString PaginaDeError(int registro) const;
    void AjustarVentanaPrincipal();
    // The focus went from the frame to another part of the program: the page
    // in view is left.
    void FormDeactivate(QWidget* antes, QWidget* ahora);
    // The frame is the one in use (shown, clicked or typed into, the focus
    // moved into it from elsewhere in its window, or one of its commands
    // run): the main window shows the menus and tools of the data side.
    void Activar();
    // The focus went from elsewhere into the pages: the frame is translated
    // again.
    void PageControlEnter(QWidget* antes, QWidget* ahora);
    void PrepararPaginasEntidades();
    void PrepararPaneles();
    void ResumenAsigProf();
    void PrepararComandosLineas();
    // The cross table showed its active cell: the commands follow it.
    void CeldaPGAMostrada();
    void BOrdenarClick(PaginaMarco pagina, int boton);
    // Tab and Enter in grid or out of its cell's editor: the next cell
    // (adelante) or the previous one, across the ends of the rows; past the
    // last cell a new row; before the first, nothing.
    void Tabular(QTableView* grid, bool adelante);
    // The current cell of grid back on the table's current row, in
    // columna, once a reset the last commit left pending has taken it.
    void VolverALaCelda(QTableView* grid, int columna);
    // A new row in grid's table, the grid's cursor on it in the same column:
    // before the current row (antes) or after the last.
    void InsertarFila(QTableView* grid, bool antes);
    // Insert and Ctrl+Del in a grid of the popup menu run its "Insertar
    // línea" and "Borrar" while they are enabled, as the Edit menu does;
    // otherwise they are the grid's own insert and delete. true when the
    // key was used.
    bool TeclaDeFilas(QTableView* grid, const QKeyEvent& tecla);
    // The current cell of grid moved off the new row being inserted: once
    // the move is over, the row is left (dropped when nothing was typed
    // into it) and the cursor goes to the record of the cell.
    void DejarFilaNueva(QTableView* grid);
    // A new row of tabla nothing was typed into: Down, Insert and Enter at
    // the end stay on it.
    static bool FilaPorLlenar(const Cursor& tabla);
    // Whether a grid's value refused as its cell was left waits to be told.
    bool RechazoPendiente() const;
    void BorrarFila(QTableView* grid);
    Cursor* TablaDeGrid(QTableView* grid) const;
    Interlocutor& Usuario();

    std::unique_ptr<Ui::TMarcoDatos> m_ui;
    TDataMod& m_dm;
    ServiciosMarcoDatos m_servicios;
    std::vector<ModeloTabla*> m_modelos;
    std::vector<std::pair<QTableView*, Cursor*>> m_rejillas;
    PaginaMarco m_pagina = PaginaMarco::NomAsg;
    bool m_validando = false;
    // In use since its page was last left (ComprobarPendiente).
    bool m_enUso = true;
    QTableView* m_gridActual = nullptr;
    Cursor* m_tablaActual = nullptr;
    Cursor* m_tablaMaestra = nullptr;
    std::string m_conexActual;
    bool m_traducido = false;
    bool m_cambiando = false;
    std::unique_ptr<ComandosLineas> m_lineas;
    std::unique_ptr<PanelesDatos> m_paneles;
    // While the frame is open the data module's delete handlers write the
    // lines back into their tables, and a new record reaches the panels.
    ReescrituraAsig m_reescritura{m_dm};
    ObservadoresDataMod::Suscripcion m_avisosReescritura;
    ObservadoresDataMod::Suscripcion m_avisosPaneles;
    PaginaResPref* m_resPref = nullptr;
    PaginaPGA* m_pga = nullptr;
    std::vector<CriterioFiltro> m_criterios;
    QPointer<TFormBuscar> m_formBuscar;
    QToolButton* m_indicadorFiltro = nullptr;
    QAction* m_popupFiltro = nullptr;
    QAction* m_popupBuscar = nullptr;
    int m_marcaConex = -1;
};
