// The data frame's find and filter commands, the jump from the error list,
// and the connections and comments pages.

#include "editing/ui/TMarcoDatos.h"

#include "ui_TMarcoDatos.h"

#include "editing/Comentarios.h"
#include "editing/PaginaConex.h"
#include "editing/SaltoError.h"
#include "editing/ui/ComandosLineas.h"
#include "editing/ui/PanelesDatos.h"
#include "editing/ui/TFormBuscar.h"
#include "editing/ui/TFormFiltroAsig.h"

#include "tables/ui/DialogoBuscarTabla.h"
#include "tables/ui/ModeloTabla.h"

#include "core/Traduccion.h"
#include "core/ui/Iconos.h"
#include "core/ui/TextoQt.h"

#include <QApplication>
#include <QMenu>
#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>

namespace {

// Keeps a button over the top-left corner of a grid, where the row and
// column headers meet.
class BotonEsquina : public QObject
{
public:
    // The filter is parented to the button, so it is destroyed with it. Qt's own corner button is
    // turned off so its select-all click does not lie under the new button, and the filter watches
    // the grid itself.
    BotonEsquina(QTableView* grid, QToolButton* boton) : QObject(boton), m_grid(grid), m_boton(boton)
    {
        grid->setCornerButtonEnabled(false);
        grid->installEventFilter(this);
        Colocar();
    }

protected:
    // Header sizes change on resize, on show and when the layout is redone, so the button is
    // placed again each time. The event is always passed on, never consumed.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Resize || evento->type() == QEvent::Show
            || evento->type() == QEvent::LayoutRequest)
            Colocar();
        return QObject::eventFilter(objeto, evento);
    }

private:
    // The button sits inside the grid's frame and covers the headers' crossing. Each side is at
    // least 16 pixels, so a hidden vertical header of width 0 still leaves a 16-pixel button.
    void Colocar()
    {
        const int margen = m_grid->frameWidth();
        const int ancho = std::max(m_grid->verticalHeader()->width(), 16);
        const int alto = std::max(m_grid->horizontalHeader()->height(), 16);
        m_boton->setGeometry(margen, margen, ancho, alto);
        m_boton->raise();
    }

    QTableView* m_grid;
    QToolButton* m_boton;
};

// Line breaks in a header title become spaces, so a title written on two lines reads as one in a
// window caption or a field list.
QString TituloColumna(QTableView* grid, int columna)
{
    return grid->model()->headerData(columna, Qt::Horizontal).toString().replace(
        QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

void TMarcoDatos::PrepararBusqueda()
{
    // The corner button of the lines grid: enabled while a filter holds,
    // its hint saying so; a click runs the filter command.
    m_indicadorFiltro = new QToolButton(m_ui->DBGridAsig);
    m_indicadorFiltro->setObjectName(QStringLiteral("DBGridAsigIButton"));
    m_indicadorFiltro->setIcon(IconoTema("view-filter", QStyle::SP_FileDialogListView, this));
    m_indicadorFiltro->setAutoRaise(true);
    m_indicadorFiltro->setEnabled(false);
    m_indicadorFiltro->setToolTip(TextoQt(Traducir("SFiltDesAct", "Filtro desactivado")));
    // Nothing keeps a pointer to the placer; the button owns it.
    new BotonEsquina(m_ui->DBGridAsig, m_indicadorFiltro);
    PonerIconosNavegador(*m_ui->wwDBNavigatorConex);
    // A click only acts while the lines grid is the current grid, since ConmutarFiltro checks that
    // first.
    connect(m_indicadorFiltro, &QToolButton::clicked, this, &TMarcoDatos::ConmutarFiltro);
    // A frame starts without filter, whatever an earlier frame left.
    m_dm.TablaAsig.QuitarFiltro();

    // The grids' popup menu ends with the filter and find commands.
    if (m_lineas) {
        // Without the row commands there is no popup, and m_popupFiltro and m_popupBuscar stay
        // null; HabilitarBusqueda then skips them.
        QMenu* menu = m_lineas->PopupMenu1();
        menu->addSeparator();
        m_popupFiltro = menu->addAction(QStringLiteral("&Filtro"));
        m_popupFiltro->setObjectName(QStringLiteral("MFiltro"));
        m_popupFiltro->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
        connect(m_popupFiltro, &QAction::triggered, this, &TMarcoDatos::ConmutarFiltro);
        m_popupBuscar = menu->addAction(QStringLiteral("B&uscar"));
        m_popupBuscar->setObjectName(QStringLiteral("MBuscar"));
        m_popupBuscar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
        connect(m_popupBuscar, &QAction::triggered, this, &TMarcoDatos::MBuscarClick);
    }

    // The filter command needs the lines grid's focus; the find window
    // follows the column of the grid in view.
    connect(qApp, &QApplication::focusChanged, this, [this] { HabilitarBusqueda(); });
    // Only these three grids offer find, and a column change in one of them retitles the find
    // window only while that grid is the one in view.
    for (QTableView* grid : {m_ui->DBGridNomAsg, m_ui->DBGridAsig, m_ui->DBGridAsigDeProf})
        connect(grid->selectionModel(), &QItemSelectionModel::currentColumnChanged, this,
                [this, grid] {
                    if (grid == m_gridActual)
                        TituloBuscar();
                });
    // The same line number is found on several pages: each row of the error
    // list is titled with the page of the record it is about.
    if (auto* modelo = qobject_cast<ModeloTabla*>(m_ui->gridErrores->model()))
        modelo->TituloDeFila = [this](int registro) { return PaginaDeError(registro); };
    // The clicked row is made current first, so gridErroresDblClick reads that error. A click
    // below the rows gives an invalid index, and the jump then uses the error that was already
    // current.
    connect(m_ui->gridErrores, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& indice) {
                if (indice.isValid())
                    m_dm.TablaErrores.IrAFila(indice.row());
                gridErroresDblClick();
            });

    // The connections page: its navigator and search.
    const std::pair<QToolButton*, int> pasos[] = {
        {m_ui->BConexPrimera, -100000}, {m_ui->BConexMenos10, -10}, {m_ui->BConexAnterior, -1},
        {m_ui->BConexSiguiente, 1},     {m_ui->BConexMas10, 10},    {m_ui->BConexUltima, 100000}};
    // The ±100000 steps are clamped by MoverConex to the first or last connection. For example, on
    // row 3 of 20 a step of -10 gives clamp(-7, 0, 19) = 0.
    for (const auto& [boton, paso] : pasos)
        connect(boton, &QToolButton::clicked, this, [this, paso = paso] { MoverConex(paso); });
    // The mark is kept in m_marcaConex, where -1 means none; ConexMovida enables the go-to-mark
    // button only once it is set.
    connect(m_ui->BConexMarcar, &QToolButton::clicked, this,
            [this] { m_marcaConex = m_dm.TablaConex.Marca(); });
    connect(m_ui->BConexIrMarca, &QToolButton::clicked, this, [this] {
        // When the marked connection cannot be reached, IrAMarca answers false and the page is
        // left as it is.
        if (m_marcaConex >= 0 && m_dm.TablaConex.IrAMarca(m_marcaConex))
            ConexMovida();
    });
    connect(m_ui->BBuscarConex, &QToolButton::clicked, this, [this] {
        // The dialog searches the ABREV column of the connections table; on acceptance the page is
        // refreshed for whatever connection is then current.
        DialogoBuscarTabla dialogo(m_dm.TablaConex,
                                   {{"ABREV", TextoQt(Traducir("SConex", "Conex")), 4, true}},
                                   TextoQt(Traducir("SConexiones", "Conexiones")), this);
        if (dialogo.exec() == QDialog::Accepted)
            ConexMovida();
    });
    // Tab is typed into the comments as text instead of moving the focus.
    m_ui->MemoComent->setTabChangesFocus(false);
    // The box holds what the data file keeps of it.
    connect(m_ui->MemoComent, &QPlainTextEdit::textChanged, this, [this] {
        QPlainTextEdit* memo = m_ui->MemoComent;
        // When the stored form of the whole text fits, the text is left alone.
        const QString texto = memo->toPlainText();
        // Each line break is stored as two characters.
        if (MemoParaComentarios(TextoAnsi(texto)).size() <= LongComentarioMemo)
            return;
        // Otherwise characters are chopped from the end until the stored form fits. Removing a
        // trailing line break frees two stored characters.
        QString cortado = texto;
        while (!cortado.isEmpty()
               && MemoParaComentarios(TextoAnsi(cortado)).size() > LongComentarioMemo)
            cortado.chop(1);
        // The signal is blocked so setPlainText does not run this handler again.
        const QSignalBlocker bloqueo(memo);
        memo->setPlainText(cortado);
        // Still a text the user typed, not yet in the model.
        memo->document()->setModified(true);
        // setPlainText leaves the cursor at the start, so it is put back at the end where typing
        // goes on.
        QTextCursor cursor = memo->textCursor();
        cursor.movePosition(QTextCursor::End);
        memo->setTextCursor(cursor);
    });
}

void TMarcoDatos::HabilitarBusqueda()
{
    QWidget* foco = QApplication::focusWidget();
    // Filtering needs the focus in the lines grid or in a child of it, such as its open cell
    // editor, and the lines page in view. Find is offered on any of the three grid pages.
    const bool filtro = foco && (foco == m_ui->DBGridAsig || m_ui->DBGridAsig->isAncestorOf(foco))
                        && m_pagina == PaginaMarco::Asig;
    const bool buscar = m_pagina == PaginaMarco::NomAsg || m_pagina == PaginaMarco::Asig
                        || m_pagina == PaginaMarco::AsigProf;
    // The popup's items follow the main window's.
    if (m_popupFiltro && m_popupBuscar && !m_lineas->PopupMenu1()->isVisible()) {
        m_popupFiltro->setEnabled(filtro);
        m_popupBuscar->setEnabled(buscar);
    }
    // The service is optional; an empty function is skipped.
    if (m_servicios.HabilitarBusqueda)
        m_servicios.HabilitarBusqueda(filtro, buscar);
}

void TMarcoDatos::OcultarBuscar()
{
    if (m_formBuscar && m_formBuscar->isVisible())
        m_formBuscar->hide();
}

void TMarcoDatos::ConmutarFiltro()
{
    // Only the lines grid over an open lines table can be filtered; elsewhere the command does
    // nothing.
    if (m_gridActual != m_ui->DBGridAsig || !m_dm.TablaAsig.Abierto())
        return;
    auto* modelo = static_cast<ModeloTabla*>(m_ui->DBGridAsig->model());
    std::vector<TFormFiltroAsig::Campo> campos;
    const auto& definicion = m_dm.TablaAsig.Tabla()->Campos();
    // The fields of the grid's columns, in field order.
    for (int k = 0; k < static_cast<int>(definicion.size()); ++k) {
        // A negative column means the field has no column in the grid, and such a field is left
        // out of the dialog.
        const int columna = modelo->ColumnaDeCampo(k);
        if (columna >= 0)
            campos.push_back({definicion[k].nombre, TituloColumna(m_ui->DBGridAsig, columna)});
    }
    // The dialog starts from the criteria now in force.
    TFormFiltroAsig dialogo(std::move(campos), *m_dm.TablaAsig.Tabla(), m_criterios, Usuario(),
                            this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const FalloFiltro fallo = AplicarFiltroAsig(m_dm, dialogo.Criterios());
    QApplication::restoreOverrideCursor();
    // If the filter fails, the criteria, the corner button and its hint keep their earlier state.
    if (fallo != FalloFiltro::Ninguno)
        return;
    m_criterios = dialogo.Criterios();
    // An empty list of criteria means no filter, so the button is disabled and says so.
    const bool activo = !m_criterios.empty();
    const std::string aviso = activo ? Traducir("SFiltAct", "Filtro activado")
                                     : Traducir("SFiltDesAct", "Filtro desactivado");
    m_indicadorFiltro->setToolTip(TextoQt(aviso));
    m_indicadorFiltro->setEnabled(activo);
    Usuario().AvisarExclamacion(Titulo::Atencion, aviso);
    m_ui->DBGridAsig->setFocus();
}

void TMarcoDatos::MBuscarClick()
{
    // The window is made once and reused. Being a QPointer, m_formBuscar turns null if the window
    // is destroyed, and it is then made again.
    if (!m_formBuscar) {
        m_formBuscar = new TFormBuscar(
            [this] {
                // The target is computed each time the window asks, so it follows the grid and
                // column in view. With no grid, table, model or current column it stays a default
                // Destino.
                TFormBuscar::Destino destino;
                if (!m_gridActual || !m_tablaActual)
                    return destino;
                auto* modelo = qobject_cast<ModeloTabla*>(m_gridActual->model());
                const int columna = m_gridActual->currentIndex().column();
                if (!modelo || columna < 0)
                    return destino;
                destino.grid = m_gridActual;
                destino.tabla = m_tablaActual;
                destino.columna = columna;
                destino.campo = modelo->CampoDeColumna(columna);
                destino.mascara = modelo->MascaraDeColumna(columna);
                return destino;
            },
            Usuario(), window());
    }
    m_formBuscar->show();
    m_formBuscar->raise();
    TituloBuscar();
}

void TMarcoDatos::TituloBuscar()
{
    // Only a shown window is retitled; with no current column the caption is the word alone.
    if (!m_formBuscar || !m_formBuscar->isVisible() || !m_gridActual)
        return;
    const int columna = m_gridActual->currentIndex().column();
    m_formBuscar->setWindowTitle(TextoQt(Traducir("SBuscar", "Buscar")) + QLatin1Char(' ')
                                 + (columna >= 0 ? TituloColumna(m_gridActual, columna) : QString()));
}

QString TMarcoDatos::PaginaDeError(int registro) const
{
    const TablaDatos* errores = m_dm.TablaErrores.Tabla();
    // A missing error table or a record number outside 0 to NumFisicos() - 1 gives an empty title.
    if (!errores || registro < 0 || registro >= errores->NumFisicos())
        return {};
    const std::optional<PaginaMarco> pagina =
        PaginaDeTablaError(FilaTabla(*errores, registro).Texto("TABLA"));
    if (!pagina)
        return {};
    // As the tab reads, without a mnemonic mark a language file gave it.
    return m_ui->PageControl->tabText(static_cast<int>(*pagina)).remove(QLatin1Char('&'));
}

void TMarcoDatos::gridErroresDblClick()
{
    const DestinoError destino = DestinoDeError(m_dm);
    if (!destino.valido)
        return;
    // Switching the tab runs the page change. If the page in view is not the error's page
    // afterwards, or the error names no record, only the page is shown.
    m_ui->PageControl->setCurrentIndex(static_cast<int>(destino.pagina));
    if (m_pagina != destino.pagina || destino.registro < 0)
        return;
    Cursor& tabla = *destino.tabla;
    // A line the filter hides is shown by lifting the filter.
    if (!tabla.IrAMarca(destino.registro) && &tabla == &m_dm.TablaAsig && !m_criterios.empty()) {
        m_criterios.clear();
        AplicarFiltroAsig(m_dm, {});
        m_indicadorFiltro->setEnabled(false);
        m_indicadorFiltro->setToolTip(TextoQt(Traducir("SFiltDesAct", "Filtro desactivado")));
        tabla.IrAMarca(destino.registro);
    }
    // Teachers, groups and rooms each have their own grid; any other page uses the grid it made
    // current.
    QTableView* grid = destino.pagina == PaginaMarco::Profes   ? m_ui->DBGridProf
                       : destino.pagina == PaginaMarco::Grupos ? m_ui->DBGridGrup
                       : destino.pagina == PaginaMarco::Aulas  ? m_ui->DBGridAula
                                                               : m_gridActual;
    auto* modelo = grid ? qobject_cast<ModeloTabla*>(grid->model()) : nullptr;
    // A record whose row lies outside the model's rows gets no cell.
    if (!modelo || tabla.Fila() < 0 || tabla.Fila() >= modelo->rowCount())
        return;
    int columna = destino.columna;
    // A column the error does not name, or one out of range, falls back to the grid's current
    // column, or to column 0 when there is none.
    if (columna < 0 || columna >= modelo->columnCount())
        columna = std::max(grid->currentIndex().column(), 0);
    grid->setCurrentIndex(modelo->index(tabla.Fila(), columna));
    grid->scrollTo(grid->currentIndex());
    grid->setFocus();
}

void TMarcoDatos::TabConexShow()
{
    // The lines grid edits the structure table under the connections table, and it is hidden when
    // there are no connections.
    const int conexiones = PrepararPaginaConex(m_dm, m_conexActual);
    m_tablaActual = &m_dm.TablaAsigEstruct;
    m_tablaMaestra = &m_dm.TablaConex;
    m_gridActual = m_ui->DBGridConex;
    m_ui->DBGridConex->setVisible(conexiones > 0);
    ConexMovida();
}

void TMarcoDatos::ConexMovida()
{
    Cursor& conex = m_dm.TablaConex;
    const bool hay = conex.Abierto() && conex.Fila() >= 0;
    const bool flexible = hay && MostrarLineasConex(m_dm);
    m_ui->DBTextConex->setText(hay ? TextoQt(conex.Texto("ABREV")) : QString());
    m_ui->LFlex->setText(flexible ? TextoQt(Traducir("SFlexible", "Flexible")) : QString());
    const int fila = conex.Fila();
    // The back buttons need a row before the current one, the forward buttons a row after it. With
    // 5 connections, row 4 disables forward and row 0 disables back.
    const int cuenta = hay ? conex.Cuenta() : 0;
    for (QToolButton* atras : {m_ui->BConexPrimera, m_ui->BConexMenos10, m_ui->BConexAnterior})
        atras->setEnabled(hay && fila > 0);
    for (QToolButton* adelante : {m_ui->BConexSiguiente, m_ui->BConexMas10, m_ui->BConexUltima})
        adelante->setEnabled(hay && fila < cuenta - 1);
    m_ui->BConexMarcar->setEnabled(hay);
    m_ui->BConexIrMarca->setEnabled(hay && m_marcaConex >= 0);
    m_ui->BBuscarConex->setEnabled(hay);
    // Another connection shown: its lines start without selection or
    // pending commands.
    if (m_lineas)
        m_lineas->SalirLineasEstruct();
    // The side panel shows the distribution of the connection now current.
    if (m_paneles)
        m_paneles->MostrarPanelDistriConex();
}

void TMarcoDatos::MoverConex(int paso)
{
    Cursor& conex = m_dm.TablaConex;
    // An empty or closed connections table leaves the page unchanged.
    if (!conex.Abierto() || conex.Cuenta() == 0)
        return;
    conex.IrAFila(std::clamp(conex.Fila() + paso, 0, conex.Cuenta() - 1));
    ConexMovida();
}

void TMarcoDatos::TabComentShow()
{
    // Each showing reloads the box from the model, replacing whatever it held.
    m_ui->MemoComent->setPlainText(TextoQt(ComentariosParaMemo()));
}
