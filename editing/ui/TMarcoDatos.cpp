#include "editing/ui/TMarcoDatos.h"

#include "ui_TMarcoDatos.h"

#include "editing/CambiosDatos.h"
#include "editing/Comentarios.h"
#include "editing/PaginasEntidades.h"
#include "editing/Preferencias.h"
#include "editing/TablaMemoriaAsig.h"
#include "editing/ui/ColumnaFija.h"
#include "editing/ui/EditorColumna.h"
#include "editing/ui/TFormAnadirBloque.h"
#include "editing/ui/TFormAnadirGrupo.h"
#include "editing/ui/NavegadorDatos.h"
#include "editing/ui/PaginaResPref.h"
#include "editing/ui/PanelesDatos.h"
#include "editing/ui/TFormPref.h"
#include "editing/ui/PaginaPGA.h"

#include "tables/ui/ModeloTabla.h"

#include "core/Configuracion.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Texto.h"
#include "core/Traduccion.h"
#include "core/ui/EntradaAnsi.h"
#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"
#include "core/ui/VigilarUso.h"
#include "core/ui/AyudaContexto.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTextDocument>

#include <algorithm>
#include <cstring>
#include <utility>

TMarcoDatos::TMarcoDatos(TDataMod& dm, int direccion, ServiciosMarcoDatos servicios, QWidget* padre)
    : QWidget(padre), m_ui(std::make_unique<Ui::TMarcoDatos>()), m_dm(dm),
      m_servicios(std::move(servicios))
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("MarcoDatos"));
    ActivarAyudaContexto(*this, 1030);
    FijarContextoAyuda(*m_ui->PageControl, 1032);
    const std::pair<QWidget*, int> paginas[] = {
        {m_ui->TabNomAsg, 1032}, {m_ui->TabProfes, 1033}, {m_ui->TabGrupos, 1034},
        {m_ui->TabAulas, 1035},  {m_ui->TabPGA, 1037},    {m_ui->TabAsig, 1038},
        {m_ui->TabAsigProf, 1039}, {m_ui->TabConex, 1040}, {m_ui->TabResPref, 1041},
        {m_ui->TabComent, 1042}};
    for (const auto& [pagina, contexto] : paginas)
        FijarContextoAyuda(*pagina, contexto);
    FormCreate(direccion);
}

TMarcoDatos::~TMarcoDatos()
{
    // A cell still being edited ends first, as when it is left: its value
    // is kept, and its editor is not hidden with the focus later by a
    // grid's reset, which would pass the focus on and move the grid's cell
    // into the side windows freed below.
    if (QWidget* foco = QApplication::focusWidget(); foco && isAncestorOf(foco))
        foco->clearFocus();
    // The main window's row commands have nothing left to act on.
    if (m_servicios.AjustarMenusEdicion)
        m_servicios.AjustarMenusEdicion(MenusEdicion{});
    // The side windows write back what they show while the tables are
    // still connected.
    m_avisosPaneles.Terminar();
    m_paneles.reset();
    DesconectarCambiosDatos(m_dm);
    m_avisosReescritura.Terminar();
    delete m_formBuscar;
    m_dm.TablaAsig.QuitarFiltro();
    m_dm.TablaAsigEstruct.QuitarMaestro();
    m_dm.Pagina = PaginaDatos::Ninguna;
    // The grids go before the models they show.
    delete m_ui->SplitErrores;
}

void TMarcoDatos::FormCreate(int direccion)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The first copy between the model and the tables takes a while on a
    // large school, and processes no events: the status line says so.
    Usuario().Estado(Traducir("STrabajando", " - Trabajando . . ."));
    m_tablaActual = nullptr;
    m_dm.GrabandoTablas = 0;
    CopiaInicialMarcoDatos(m_dm, direccion, m_servicios);
    ConectarCambiosDatos(m_dm, m_servicios);
    m_avisosReescritura = m_dm.Suscribir(m_reescritura);
    m_conexActual = "001";

    Rejilla(m_ui->DBGridNomAsg, m_dm.TablaNomAsg, ColumnasDe(ConjuntoColumnas::NomAsg));
    Rejilla(m_ui->DBGridProf, m_dm.TablaProf, ColumnasDe(ConjuntoColumnas::Prof));
    Rejilla(m_ui->DBGridGrup, m_dm.TablaGrup, ColumnasDe(ConjuntoColumnas::Grup));
    Rejilla(m_ui->DBGridAula, m_dm.TablaAula, ColumnasDe(ConjuntoColumnas::Aula));
    // The lines of the current teacher, group, room and connection.
    for (QTableView* grid : {m_ui->DBGridAsigProf, m_ui->DBGridAsigGrup, m_ui->DBGridAsigAula,
                             m_ui->DBGridConex})
        Rejilla(grid, m_dm.TablaAsigEstruct, ColumnasDe(ConjuntoColumnas::AsigEstruct));
    Rejilla(m_ui->DBGridAsig, m_dm.TablaAsig, ColumnasDe(ConjuntoColumnas::Asig));
    Rejilla(m_ui->DBGridAsigDeProf, m_dm.TablaAsigProf, ColumnasDe(ConjuntoColumnas::AsigProf));
    // The display numbers stay in view and are never typed: new rows,
    // inserted lines and re-ordering give them.
    for (QTableView* grid : {m_ui->DBGridNomAsg, m_ui->DBGridAsig, m_ui->DBGridAsigDeProf})
        FijarColumnaFija(grid, "N");
    Rejilla(m_ui->gridErrores, m_dm.TablaErrores, ColumnasDe(ConjuntoColumnas::Errores));
    // Enter works as Tab in the data grids; the connections grid keeps
    // Enter for ending an edit in place, and the error list edits nothing.
    for (const auto& [grid, tabla] : m_rejillas)
        if (grid != m_ui->DBGridConex && grid != m_ui->gridErrores)
            if (auto* editor = dynamic_cast<EditorColumna*>(grid->itemDelegate()))
                editor->FijarTabulacion([this, grid = grid](int paso) {
                    if (paso != 0)
                        Tabular(grid, paso > 0);
                    else
                        VolverALaCelda(grid, grid->currentIndex().column());
                });
    QTableView* errores = m_ui->gridErrores;
    errores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    errores->setSelectionBehavior(QAbstractItemView::SelectRows);
    errores->setSelectionMode(QAbstractItemView::ExtendedSelection);
    errores->setWordWrap(true);
    errores->horizontalHeader()->setStretchLastSection(true);
    m_ui->MemoComent->setPlainText(TextoQt(ComentariosParaMemo()));
    // The comments are kept as Windows-1252 text.
    VigilarAnsi(*m_ui->MemoComent, [this](const std::string& mensaje) {
        Usuario().Avisar(Titulo::Atencion, mensaje);
    });
    m_ui->SplitErrores->setSizes({344, 126});
    PrepararPaginasEntidades();
    PrepararComandosLineas();
    PrepararPaneles();
    m_pga = new PaginaPGA(m_ui->TabPGA);
    m_pga->FijarListas(m_dm);
    m_pga->AlCambiarCelda = [this] {
        // The docked editor shows the line of the active cell.
        if (m_paneles) {
            const TablaPGA& tabla = m_pga->Tabla();
            m_paneles->FijarLineaPGA(tabla.ValorCelda(tabla.FilaActiva, tabla.ColumnaActiva));
            m_paneles->ActualizarPanelPref();
        }
        CeldaPGAMostrada();
    };
    m_pga->AlElegirComando = [this](ComandosLineas::Comando comando) { EjecutarComando(comando); };
    m_ui->CajaTabPGA->addWidget(m_pga);
    m_ui->LPGA->hide();
    TraducirMarcoDatos();
    PrepararBusqueda();
    connect(m_ui->SplitErrores, &QSplitter::splitterMoved, this, [this] { ActualizarErrores(); });

    Usuario().Estado("");
    QApplication::restoreOverrideCursor();
    m_ui->PageControl->setCurrentWidget(m_ui->TabNomAsg);
    m_pagina = PaginaMarco::NomAsg;
    MostrarPagina();
    connect(m_ui->PageControl, &QTabWidget::currentChanged, this, &TMarcoDatos::PageControlChange);
    connect(qApp, &QApplication::focusChanged, this, &TMarcoDatos::FormDeactivate);
    connect(qApp, &QApplication::focusChanged, this, &TMarcoDatos::PageControlEnter);
    // Clicking or typing anywhere in the frame makes it the one in use,
    // whichever solution window was used before: a click on a tab or in a
    // grid that already has the focus moves no focus. The focus moved into
    // it from elsewhere in the window does too; the focus the window gives
    // back to it after a dialog or a floating solution window does not.
    VigilarUso(*this, [this](QWidget*, QEvent::Type) {
        Activar();
        return true;
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* ahora) {
        if (ahora && isAncestorOf(ahora) && antes && antes != this && !isAncestorOf(antes)
            && antes->window() == ahora->window())
            Activar();
    });
    AplicarFuentePrincipal(FuenteQt(FuentePrincipal));
    ActualizarErrores();
    AjustarVentanaPrincipal();
    if (m_servicios.ActualizarTitulo)
        m_servicios.ActualizarTitulo();
}

Interlocutor& TMarcoDatos::Usuario()
{
    return m_servicios.Usuario;
}

void TMarcoDatos::PrepararPaginasEntidades()
{
    m_ui->wwDBNavigator1->Fijar(m_dm.TablaProf, m_ui->DBGridProf, Usuario());
    m_ui->wwDBNavigator2->Fijar(m_dm.TablaGrup, m_ui->DBGridGrup, Usuario());
    m_ui->wwDBNavigator3->Fijar(m_dm.TablaAula, m_ui->DBGridAula, Usuario());
    const std::pair<PaginaMarco, std::vector<QPushButton*>> botones[] = {
        {PaginaMarco::Profes,
         {m_ui->BOrdenarProf1, m_ui->BOrdenarProf2, m_ui->BOrdenarProf3, m_ui->BOrdenarProf4}},
        {PaginaMarco::Grupos, {m_ui->BOrdenarGrupos1, m_ui->BOrdenarGrupos2, m_ui->BOrdenarGrupos3}},
        {PaginaMarco::Aulas,
         {m_ui->BOrdenarAulas1, m_ui->BOrdenarAulas2, m_ui->BOrdenarAulas3, m_ui->BOrdenarAulas4}}};
    for (const auto& [pagina, lista] : botones)
        for (int k = 0; k < static_cast<int>(lista.size()); ++k)
            connect(lista[k], &QPushButton::clicked, this,
                    [this, pagina = pagina, k] { BOrdenarClick(pagina, k + 1); });
    // The block additions: each dialog writes the tables, which are read
    // back into the model when it closes.
    connect(m_ui->BAnadirProfes, &QPushButton::clicked, this, [this] {
        EjecutarAnadirProfes(m_dm, m_servicios, Usuario(), this);
        ActualizarErrores();
    });
    connect(m_ui->BAnadirAulas, &QPushButton::clicked, this, [this] {
        EjecutarAnadirAulas(m_dm, m_servicios, Usuario(), this);
        ActualizarErrores();
    });
    connect(m_ui->BAnadirGrupo, &QPushButton::clicked, this, [this] {
        EjecutarAnadirGrupo(m_dm, m_servicios, Usuario(), this);
        ActualizarErrores();
    });
    // The navigator's buttons and the teacher's subjects follow the row.
    const std::pair<QTableView*, NavegadorDatos*> entidades[] = {
        {m_ui->DBGridProf, m_ui->wwDBNavigator1},
        {m_ui->DBGridGrup, m_ui->wwDBNavigator2},
        {m_ui->DBGridAula, m_ui->wwDBNavigator3}};
    for (const auto& [grid, navegador] : entidades)
        connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, navegador,
                [this, navegador = navegador, grid = grid] {
                    navegador->Actualizar();
                    // Another record shown: the lines grid below starts
                    // without selection or pending commands.
                    if (m_lineas)
                        m_lineas->SalirLineasEstruct();
                    if (grid == m_ui->DBGridProf)
                        ResumenAsigProf();
                });
    // The teacher's subjects only matter where undetermined teachers do.
    m_ui->LBAsigProf->setVisible(UsarProfIndet != 0);
}

void TMarcoDatos::PrepararComandosLineas()
{
    m_lineas = std::make_unique<ComandosLineas>(m_dm, m_servicios, this);
    m_lineas->TrasOrdenar = [this] { ActualizarErrores(); };
    m_lineas->PermitirComando = [this] { return GrabarCeldaAbierta(); };
    m_lineas->Edicion().TrasCambioConexiones = [this] { LlamarAsignarClaves(m_servicios); };
    // grid, selection by clicks, order by titles, cell colours, half sign.
    struct Uso
    {
        QTableView* grid;
        bool seleccion, orden, colores, medios;
    };
    const Uso usos[] = {
        {m_ui->DBGridNomAsg, false, true, false, false},
        {m_ui->DBGridAsig, true, true, true, true},
        {m_ui->DBGridAsigDeProf, true, true, true, false},
        {m_ui->DBGridAsigProf, false, false, true, true},
        {m_ui->DBGridAsigGrup, false, false, true, true},
        {m_ui->DBGridAsigAula, false, false, true, true},
        {m_ui->DBGridConex, false, false, false, true},
    };
    for (const Uso& uso : usos)
        if (auto* editor = dynamic_cast<EditorColumna*>(uso.grid->itemDelegate()))
            m_lineas->Instalar(uso.grid, *TablaDeGrid(uso.grid), *editor, uso.seleccion,
                               uso.orden, uso.colores, uso.medios);
    for (QTableView* grid : {m_ui->DBGridAsigProf, m_ui->DBGridAsigGrup, m_ui->DBGridAsigAula,
                             m_ui->DBGridAsigDeProf})
        m_lineas->GuionAlSalir(grid, *TablaDeGrid(grid));
    for (QTableView* grid :
         {m_ui->DBGridAsigProf, m_ui->DBGridAsigGrup, m_ui->DBGridAsigAula, m_ui->DBGridConex})
        m_lineas->DesactivarAlPulsar(grid);
    // The grids of lines under a teacher, group, room or connection allow
    // only the deletion of a line while they have the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* ahora) {
        const auto estruct = [this](QWidget* w) {
            for (QTableView* grid : {m_ui->DBGridAsigProf, m_ui->DBGridAsigGrup,
                                     m_ui->DBGridAsigAula, m_ui->DBGridConex})
                if (w && (w == grid || grid->isAncestorOf(w)))
                    return true;
            return false;
        };
        const bool dentro = estruct(ahora);
        if (dentro && !estruct(antes))
            m_lineas->EntrarLineasEstruct();
        else if (!dentro && estruct(antes) && !m_lineas->PopupMenu1()->isVisible())
            m_lineas->SalirLineasEstruct();
    });
}

void TMarcoDatos::EjecutarComando(ComandosLineas::Comando comando)
{
    if (!GrabarCeldaAbierta())
        return;
    // A row command from the main window's menu or tool bar uses the frame
    // as a click in it does: what it changes is checked when the frame is
    // left.
    Activar();
    if (m_pagina == PaginaMarco::PGA) {
        // The cross table's active cell, through its one-line buffer.
        m_pga->Ejecutar(comando);
        if ((comando == ComandosLineas::Comando::Cortar
             || comando == ComandosLineas::Comando::Copiar)
            && m_pga->Tabla().HayLineaCopiada()) {
            MenusEdicion menus = m_lineas->Edicion().Menus();
            menus.Pegar = true;
            m_lineas->Edicion().FijarMenus(menus);
        }
        return;
    }
    m_lineas->Ejecutar(comando);
    ActualizarErrores();
}

void TMarcoDatos::CeldaPGAMostrada()
{
    if (m_pagina != PaginaMarco::PGA || !m_lineas)
        return;
    // Cut, copy and delete act on a line: they follow the active cell.
    MenusEdicion menus = m_lineas->Edicion().Menus();
    menus.Cortar = menus.Copiar = menus.Borrar = m_pga->LineaEnCelda();
    m_lineas->Edicion().FijarMenus(menus);
}

void TMarcoDatos::PrepararPaneles()
{
    m_paneles = std::make_unique<PanelesDatos>(*this, m_dm, m_servicios, Usuario());
    m_avisosPaneles = m_dm.Suscribir(*m_paneles);
    m_resPref = new PaginaResPref(m_dm, Usuario(), m_ui->TabResPref);
    m_ui->LResPref->hide();
    m_ui->TabResPref->layout()->addWidget(m_resPref);
    // The side window follows the record (and, on the lines, the column)
    // under the cursor.
    for (QTableView* grid : {m_ui->DBGridProf, m_ui->DBGridGrup, m_ui->DBGridAula}) {
        connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { m_paneles->ActualizarPanelPref(); });
        connect(grid->model(), &QAbstractItemModel::dataChanged, this,
                [this] { m_paneles->SeguirRegistroPref(); });
    }
    // On the lines the column chooses the line's group, teacher or room.
    // A move to another row is followed once the table's cursor is on it:
    // currentChanged comes before the grid's own handler moves the cursor
    // (on currentRowChanged), and would load the row left.
    QItemSelectionModel* celdas = m_ui->DBGridAsig->selectionModel();
    connect(celdas, &QItemSelectionModel::currentRowChanged, this,
            [this] { m_paneles->ActualizarPanelPref(); });
    connect(celdas, &QItemSelectionModel::currentColumnChanged, this,
            [this](const QModelIndex& actual, const QModelIndex& antes) {
                if (actual.row() == antes.row())
                    m_paneles->ActualizarPanelPref();
            });
    connect(m_ui->DBGridNomAsg->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { m_paneles->MostrarPanelColorNomAsg(); });
    connect(m_ui->DBGridConex->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { m_paneles->MostrarPanelDistriConex(); });
}

void TMarcoDatos::FijarPanelInfo(PanelLateral* panel)
{
    m_paneles->FijarPanel(panel);
    m_paneles->MostrarPagina(m_pagina);
}

void TMarcoDatos::ResumenAsigProf()
{
    m_ui->LBAsigProf->clear();
    if (!m_dm.TablaProf.Abierto() || m_dm.TablaProf.Cuenta() == 0)
        return;
    for (const std::string& linea : ::ResumenAsigProf(m_dm.TablaProf.Texto("ABREV")))
        m_ui->LBAsigProf->addItem(TextoQt(linea));
}

void TMarcoDatos::BOrdenarClick(PaginaMarco pagina, int boton)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    OrdenarEntidades(m_dm, pagina, boton, m_servicios);
    QApplication::restoreOverrideCursor();
    ActualizarErrores();
    QTableView* grid = pagina == PaginaMarco::Profes   ? m_ui->DBGridProf
                       : pagina == PaginaMarco::Grupos ? m_ui->DBGridGrup
                                                       : m_ui->DBGridAula;
    grid->setFocus();
}

void TMarcoDatos::AplicarFuentePrincipal(const QFont& fuente)
{
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_ui->DBGridNomAsg, m_ui->DBGridAsigProf,
                                         m_ui->DBGridAsigGrup, m_ui->DBGridAsigAula,
                                         m_ui->DBGridAsig, m_ui->DBGridAsigDeProf,
                                         m_ui->DBGridConex, m_ui->DBGridProf, m_ui->DBGridGrup,
                                         m_ui->DBGridAula, m_ui->MemoComent, m_pga->Rejilla()}) {
        control->setFont(fuente);
        if (auto* grid = qobject_cast<QTableView*>(control)) {
            grid->horizontalHeader()->setFont(fuente);
            grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(fuente).height() + 4);
        }
    }
}

void TMarcoDatos::AjustarRejillaPref()
{
    // A new week size re-laid the model's preference strings: the tables
    // follow, or the editor and the next read of the tables would put each
    // cell at another day and hour.
    if (!ReescribirPreferenciasEnTablas(m_dm))
        Usuario().Avisar(Titulo::Atencion,
                         Traducir("SPrefNoGrabadas", "No se han podido grabar las "
                                                     "preferencias en las tablas."));
    if (m_paneles)
        m_paneles->AjustarRejillaPref();
}

Cursor* TMarcoDatos::TablaDeGrid(QTableView* grid) const
{
    for (const auto& [rejilla, tabla] : m_rejillas)
        if (rejilla == grid)
            return tabla;
    return nullptr;
}

bool TMarcoDatos::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::ShortcutOverride) {
        // Insert and Ctrl+Del in a grid are the grid's own keys, before the
        // Edit menu's items that share them: the grid chooses (TeclaDeFilas).
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        auto* grid = qobject_cast<QTableView*>(objeto);
        const Qt::KeyboardModifiers modificadores = tecla->modifiers() & ~Qt::KeypadModifier;
        if (grid && TablaDeGrid(grid)
            && ((tecla->key() == Qt::Key_Insert && modificadores == Qt::NoModifier)
                || (tecla->key() == Qt::Key_Delete && modificadores == Qt::ControlModifier))) {
            evento->accept();
            return true;
        }
    }
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto* grid = qobject_cast<QTableView*>(objeto);
    // While a cell is edited the focus is in its editor: the keys are the
    // editor's.
    if (!grid || grid == m_ui->gridErrores || !TablaDeGrid(grid) ||
        QApplication::focusWidget() != grid)
        return QWidget::eventFilter(objeto, evento);
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    bool adelante = true;
    if (auto* editor = dynamic_cast<EditorColumna*>(grid->itemDelegate());
        editor && editor->EsTabulacion(*tecla, adelante)) {
        Tabular(grid, adelante);
        return true;
    }
    const Qt::KeyboardModifiers modificadores =
        tecla->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (TeclaDeFilas(grid, *tecla))
        return true;
    if (tecla->key() == Qt::Key_Down && modificadores == Qt::NoModifier &&
        grid->currentIndex().row() == grid->model()->rowCount() - 1) {
        InsertarFila(grid, false);
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void TMarcoDatos::Tabular(QTableView* grid, bool adelante)
{
    QAbstractItemModel* modelo = grid->model();
    const QHeaderView* cabecera = grid->horizontalHeader();
    // The columns in the order shown, without the hidden ones.
    std::vector<int> columnas;
    for (int visual = 0; visual < cabecera->count(); ++visual)
        if (const int columna = cabecera->logicalIndex(visual); !grid->isColumnHidden(columna))
            columnas.push_back(columna);
    if (columnas.empty() || modelo->rowCount() == 0)
        return;
    const QModelIndex actual = grid->currentIndex();
    const auto donde = std::find(columnas.begin(), columnas.end(), actual.column());
    int fila = actual.isValid() ? actual.row() : 0;
    int k = actual.isValid() && donde != columnas.end() ? static_cast<int>(donde - columnas.begin())
                                                        : (adelante ? -1 : 1);
    const int ultima = static_cast<int>(columnas.size()) - 1;
    if (adelante && k < ultima) {
        ++k;
    } else if (adelante && fila + 1 < modelo->rowCount()) {
        ++fila;
        k = 0;
    } else if (adelante) {
        // Past the last cell comes a new row, as Down gives on the last
        // row; a new row with nothing typed stays the one to fill.
        const Cursor* tabla = TablaDeGrid(grid);
        if (!tabla || FilaPorLlenar(*tabla))
            return;
        InsertarFila(grid, false);
        if (grid->currentIndex().row() == fila)
            return;
        fila = grid->currentIndex().row();
        k = 0;
    } else if (k > 0) {
        --k;
    } else if (fila > 0) {
        --fila;
        k = ultima;
    } else {
        return;
    }
    const QModelIndex destino = modelo->index(fila, columnas[k]);
    if (!destino.isValid())
        return;
    grid->setCurrentIndex(destino);
    VolverALaCelda(grid, destino.column());
}

void TMarcoDatos::VolverALaCelda(QTableView* grid, int columna)
{
    // An edit that moved its row (a new number in a list ordered by number)
    // or was refused has the grid reset once its commit is over, which
    // takes the current cell away. The cell then comes back on the record
    // the table is on, so Enter and the arrows go on from there.
    Cursor* tabla = TablaDeGrid(grid);
    if (!tabla)
        return;
    QMetaObject::invokeMethod(
        grid,
        [grid, tabla, columna] {
            const int fila =
                tabla->Estado() == EstadoCursor::Insertando ? tabla->FilaNueva() : tabla->Fila();
            if (!grid->currentIndex().isValid() && fila >= 0 && fila < grid->model()->rowCount())
                grid->setCurrentIndex(grid->model()->index(fila, columna));
        },
        Qt::QueuedConnection);
}

bool TMarcoDatos::FilaPorLlenar(const Cursor& tabla)
{
    // A value typed in a cell is posted at once, so a row still being
    // inserted holds only what the new-record handler gave it: nothing
    // typed yet, and nothing to save.
    return tabla.Estado() == EstadoCursor::Insertando;
}

void TMarcoDatos::InsertarFila(QTableView* grid, bool antes)
{
    Cursor* tabla = TablaDeGrid(grid);
    if (!tabla || !tabla->Abierto())
        return;
    if (FilaPorLlenar(*tabla))
        return;
    const int columna = std::max(grid->currentIndex().column(), 0);
    if (!tabla->TerminarEdicion())
        return;
    if (antes)
        tabla->InsertarAntes();
    else
        tabla->Anadir();
    const int fila =
        tabla->Estado() == EstadoCursor::Insertando ? tabla->FilaNueva() : tabla->Fila();
    if (fila >= 0 && fila < grid->model()->rowCount())
        grid->setCurrentIndex(grid->model()->index(fila, columna));
    grid->setFocus();
}

bool TMarcoDatos::TeclaDeFilas(QTableView* grid, const QKeyEvent& tecla)
{
    const Qt::KeyboardModifiers modificadores =
        tecla.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const bool insertar = tecla.key() == Qt::Key_Insert && modificadores == Qt::NoModifier;
    const bool borrar = tecla.key() == Qt::Key_Delete && modificadores == Qt::ControlModifier;
    if (!insertar && !borrar)
        return false;
    const auto comando =
        insertar ? ComandosLineas::Comando::Insertar : ComandosLineas::Comando::Borrar;
    // An enabled item of the popup menu takes its key, as the Edit menu's
    // twin would; a disabled one leaves it to the grid.
    if (m_lineas && m_lineas->Instalada(grid) && m_lineas->Accion(comando)->isEnabled())
        EjecutarComando(comando);
    else if (insertar)
        InsertarFila(grid, true);
    else
        BorrarFila(grid);
    return true;
}

void TMarcoDatos::DejarFilaNueva(QTableView* grid)
{
    QMetaObject::invokeMethod(
        grid,
        [this, grid] {
            Cursor* tabla = TablaDeGrid(grid);
            auto* modelo = qobject_cast<ModeloTabla*>(grid->model());
            const QModelIndex actual = grid->currentIndex();
            if (!tabla || !modelo || tabla->Estado() != EstadoCursor::Insertando
                || !actual.isValid() || actual.row() == tabla->FilaNueva())
                return;
            const int columna = actual.column();
            const int registro = modelo->RegistroDeFila(actual.row());
            if (registro < 0 || !tabla->IrAMarca(registro))
                return;
            const int fila = tabla->Fila();
            if (fila >= 0 && fila < modelo->rowCount())
                grid->setCurrentIndex(modelo->index(fila, columna));
        },
        Qt::QueuedConnection);
}

void TMarcoDatos::BorrarFila(QTableView* grid)
{
    Cursor* tabla = TablaDeGrid(grid);
    if (!tabla || !tabla->Abierto())
        return;
    if (tabla->Estado() == EstadoCursor::Insertando) {
        tabla->CancelarEdicion();
        return;
    }
    const int fila = grid->currentIndex().row();
    if (fila < 0 || fila >= tabla->Cuenta())
        return;
    if (Usuario().PreguntarSiNo(Titulo::Atencion, Traducir("SwwBorrarRegistro",
                                                            "¿Borrar registro actual?")) !=
        Respuesta::Si)
        return;
    if (tabla->Fila() != fila && !tabla->IrAFila(fila))
        return;
    tabla->Borrar();
}

void TMarcoDatos::AjustarVentanaPrincipal()
{
    if (m_servicios.AjustarVentanaPrincipal)
        m_servicios.AjustarVentanaPrincipal();
}

void TMarcoDatos::Rejilla(QTableView* grid, Cursor& tabla, std::vector<ColumnaDatos> columnas)
{
    // Captions and widths as the columns give them; the width counts
    // characters of the grid's font.
    std::vector<int> anchos;
    for (const ColumnaDatos& columna : columnas)
        if (columna.visible)
            anchos.push_back(columna.ancho);
    auto* modelo = new ModeloTabla(tabla, std::move(columnas), grid);
    m_modelos.push_back(modelo);
    m_rejillas.emplace_back(grid, &tabla);
    grid->installEventFilter(this);
    grid->setModel(modelo);
    grid->setItemDelegate(new EditorColumna(m_dm, tabla, *modelo, grid));
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    const int letra = grid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // A column is never narrower than its title.
    for (int c = 0; c < static_cast<int>(anchos.size()); ++c)
        grid->setColumnWidth(c, std::max(std::clamp(anchos[c], 2, 60) * letra + 12,
                                         grid->horizontalHeader()->sectionSizeHint(c)));
    // The cursor follows the row the user is on, so a detail grid shows
    // the lines of the teacher, group or room chosen.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
            [this, grid, &tabla](const QModelIndex& actual) {
                if (!actual.isValid())
                    return;
                if (tabla.Estado() == EstadoCursor::Insertando && actual.row() != tabla.FilaNueva())
                    DejarFilaNueva(grid);
                else if (tabla.Estado() == EstadoCursor::Navegando && tabla.Fila() != actual.row())
                    tabla.IrAFila(actual.row());
            });
}

void TMarcoDatos::showEvent(QShowEvent* evento)
{
    if (!m_traducido) {
        TraducirFormulario(this);
        TraducirMarcoDatos();
        m_traducido = true;
    }
    // A frame shown is the one in use.
    m_enUso = true;
    AjustarVentanaPrincipal();
    QWidget::showEvent(evento);
}

void TMarcoDatos::resizeEvent(QResizeEvent* evento)
{
    QWidget::resizeEvent(evento);
    ActualizarErrores();
}

void TMarcoDatos::closeEvent(QCloseEvent* evento)
{
    DescartarFilasPorLlenar();
    VaciarErrores(m_dm, m_servicios);
    ValidarPaginaActual();
    LlamarAjustarPanelSoluc(m_servicios);
    QWidget::closeEvent(evento);
}

void TMarcoDatos::FormDeactivate(QWidget* antes, QWidget* ahora)
{
    // The find window and the dialogs are other windows: going there leaves
    // no page.
    if (antes && ahora && isAncestorOf(antes) && !isAncestorOf(ahora) && ahora != this
        && ahora->window() == window()) {
        OcultarBuscar();
        ComprobarPendiente();
    }
}

void TMarcoDatos::Activar()
{
    if (m_enUso)
        return;
    m_enUso = true;
    AjustarVentanaPrincipal();
}

void TMarcoDatos::ComprobarPendiente()
{
    // A change of the lines made while the frame was not in use (a row
    // command of the main window, a side window) still waits for the
    // check that marks the sessions out of step.
    if (!m_enUso && !EstructuraModificada)
        return;
    m_enUso = false;
    ValidarPaginaActual();
    // The errors are mended in the frame: it stays the one in use, and the
    // timetable is not entered (TMarcoSoluc::PageControlEnter).
    if (HayErrores)
        Activar();
}

void TMarcoDatos::PageControlEnter(QWidget* antes, QWidget* ahora)
{
    QWidget* paginas = m_ui->PageControl;
    const auto dentro = [paginas](QWidget* w) {
        return w && (w == paginas || paginas->isAncestorOf(w));
    };
    // The language file may have changed while the focus was elsewhere.
    if (dentro(ahora) && !dentro(antes))
        TraducirMarcoDatos();
}

void TMarcoDatos::ValidarPaginaActual()
{
    // A message shown by a check takes the focus from the frame: that must
    // not start the same check again inside itself.
    if (m_validando)
        return;
    m_validando = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SalirDePagina(m_dm, m_pagina, m_servicios,
                  MemoParaComentarios(TextoAnsi(m_ui->MemoComent->toPlainText())));
    if (m_pagina == PaginaMarco::Conex)
        m_conexActual = m_dm.TablaConex.Texto("ABREV");
    QApplication::restoreOverrideCursor();
    ActualizarErrores();
    // A frame being left gives the main window to whatever is entered.
    if (m_enUso)
        AjustarVentanaPrincipal();
    m_validando = false;
}

int TMarcoDatos::ComprobarTodo()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int errores = ::ComprobarTodo(m_dm, m_servicios);
    QApplication::restoreOverrideCursor();
    ActualizarErrores();
    return errores;
}

void TMarcoDatos::LeerTablasAMemoria()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The cross table edits the model's lines, not the table: they go to
    // the table first, or reading it back would undo them.
    if (m_pagina == PaginaMarco::PGA)
        GrabarAsigEnTabla(m_dm);
    ::LeerTablasAMemoria(m_dm, m_servicios,
                         MemoParaComentarios(TextoAnsi(m_ui->MemoComent->toPlainText())));
    QApplication::restoreOverrideCursor();
}

void TMarcoDatos::DescartarFilasPorLlenar()
{
    // Marks typed into the preferences editor reach their record first: a
    // new record with marks is one the user typed into.
    if (m_paneles && m_paneles->FormPref())
        m_paneles->FormPref()->Salir();
    ::DescartarFilasPorLlenar(m_dm, true);
}

bool TMarcoDatos::GrabarCeldaAbierta()
{
    for (const auto& [grid, tabla] : m_rejillas) {
        auto* delegado = dynamic_cast<DelegadoTabla*>(grid->itemDelegate());
        if (!delegado)
            continue;
        // A value refused as its cell was left is the cell's answer: the
        // command waits for it to be mended or given up.
        if (delegado->AtenderRechazo())
            return false;
        if (QWidget* editor = grid->indexWidget(grid->currentIndex());
            editor && !delegado->GrabarEditor(editor))
            return false;
    }
    if (m_pagina == PaginaMarco::PGA)
        m_pga->GrabarCampoEnEdicion();
    // The conditions typed in the preferences editor's side box, like a
    // cell, reach their record before the command reads the data; one the
    // parse refuses is told and the stored one stays.
    if (m_paneles && m_paneles->FormPref())
        m_paneles->FormPref()->EntregarTexto();
    // The comments reach the model when their page is left; a command
    // before that reads them now, and they count as a change of the data.
    // Showing the page gives the box the model's text, unmodified.
    if (QTextDocument* comentarios = m_ui->MemoComent->document();
        m_pagina == PaginaMarco::Coment && comentarios->isModified()) {
        GuardarComentariosDatos(MemoParaComentarios(TextoAnsi(m_ui->MemoComent->toPlainText())));
        DatosModificados = true;
        comentarios->setModified(false);
    }
    return true;
}

bool TMarcoDatos::CeldaEnEdicion() const
{
    const bool abierta = std::any_of(m_rejillas.begin(), m_rejillas.end(), [](const auto& rejilla) {
        return rejilla.first->indexWidget(rejilla.first->currentIndex());
    });
    return abierta || RechazoPendiente()
           || (m_pagina == PaginaMarco::PGA && m_pga->CampoEnEdicion())
           || (m_paneles && m_paneles->FormPref() && m_paneles->FormPref()->TextoIlegible());
}

bool TMarcoDatos::RechazoPendiente() const
{
    return std::any_of(m_rejillas.begin(), m_rejillas.end(), [](const auto& rejilla) {
        const auto* delegado = dynamic_cast<const DelegadoTabla*>(rejilla.first->itemDelegate());
        return delegado && delegado->RechazoPendiente();
    });
}

void TMarcoDatos::ActualizarErrores()
{
    // The list can be used whenever it holds errors, however many.
    const bool hay = HayErroresEnTabla(m_dm);
    // Disabled with the focus, the list would pass it on along the window:
    // to a side window, or into the solution panel, whose entry runs the
    // full check after a mere page change. The focus goes to the pages.
    if (!hay && m_ui->gridErrores->hasFocus()) {
        QWidget* pagina = m_gridActual && m_gridActual->isVisible()
                              ? static_cast<QWidget*>(m_gridActual)
                              : m_ui->PageControl;
        pagina->setFocus();
    }
    m_ui->gridErrores->setEnabled(hay);
    QList<int> partes = m_ui->SplitErrores->sizes();
    const int total = partes.value(0) + partes.value(1);
    if (hay && partes.value(1) < 50)
        m_ui->SplitErrores->setSizes({std::max(total - 150, 0), 150});
    else if (!hay)
        m_ui->SplitErrores->setSizes({total, 0});
}

std::string TMarcoDatos::PaginaActiva() const
{
    const QWidget* pagina = m_ui->PageControl->currentWidget();
    return pagina ? pagina->objectName().toStdString() : std::string();
}

bool TMarcoDatos::ErroresConFoco() const
{
    return m_ui->gridErrores->hasFocus();
}

void TMarcoDatos::PageControlChange(int indice)
{
    if (m_cambiando)
        return;
    m_cambiando = true;
    // The page left gave the focus away, which ended the edit of its cell:
    // a value the cell refused keeps the page, and its cell is edited
    // again once the page shows.
    if (RechazoPendiente()) {
        m_ui->PageControl->setCurrentIndex(static_cast<int>(m_pagina));
        GrabarCeldaAbierta();
        // The focus may have passed through the solution window on its way
        // to the page shown, which took the main window's tools with it.
        AjustarVentanaPrincipal();
        m_cambiando = false;
        return;
    }
    OcultarBuscar();
    DescartarFilasPorLlenar();
    ValidarPaginaActual();
    auto pagina = static_cast<PaginaMarco>(indice);
    // The subjects of teachers need subject names and teachers first.
    if (pagina == PaginaMarco::AsigProf && NumNomAsg == 0)
        pagina = PaginaMarco::NomAsg;
    if (pagina == PaginaMarco::AsigProf && NumProf == 0)
        pagina = PaginaMarco::Profes;
    m_ui->PageControl->setCurrentIndex(static_cast<int>(pagina));
    m_pagina = pagina;
    LlamarAsignarClaves(m_servicios);
    if (m_servicios.HerramientasImpresion)
        m_servicios.HerramientasImpresion(m_pagina != PaginaMarco::Coment);
    MostrarPagina();
    if (m_pagina == PaginaMarco::Profes)
        ResumenAsigProf();
    if (m_servicios.ActualizarTitulo)
        m_servicios.ActualizarTitulo();
    m_cambiando = false;
}

void TMarcoDatos::MostrarPagina()
{
    m_tablaMaestra = nullptr;
    m_dm.Pagina = PaginaDatos::Ninguna;
    switch (m_pagina) {
    case PaginaMarco::NomAsg:
        TabNomAsgShow();
        break;
    case PaginaMarco::Profes:
        TabEntidadShow(PaginaDatos::Profesores);
        break;
    case PaginaMarco::Grupos:
        TabEntidadShow(PaginaDatos::Grupos);
        break;
    case PaginaMarco::Aulas:
        TabEntidadShow(PaginaDatos::Aulas);
        break;
    case PaginaMarco::Asig:
        TabAsigShow();
        break;
    case PaginaMarco::AsigProf:
        TabAsigProfShow();
        break;
    case PaginaMarco::Conex:
        TabConexShow();
        break;
    case PaginaMarco::PGA:
    case PaginaMarco::ResPref:
    case PaginaMarco::Coment:
        m_gridActual = nullptr;
        m_tablaActual = nullptr;
        if (m_pagina == PaginaMarco::Coment)
            TabComentShow();
        break;
    }
    if (m_lineas)
        m_lineas->FijarPagina(m_gridActual, m_tablaActual, m_pagina == PaginaMarco::Asig);
    // The cross table is laid out once the commands are disabled: its
    // active cell then enables those that apply to it.
    if (m_pagina == PaginaMarco::PGA)
        m_pga->Mostrar(m_dm.TablaNomAsg, m_dm.TablaProf, m_dm.TablaGrup, Usuario());
    if (m_pagina == PaginaMarco::ResPref)
        m_resPref->TabResPrefShow();
    if (m_paneles)
        m_paneles->MostrarPagina(m_pagina);
    HabilitarBusqueda();
}

void TMarcoDatos::TabNomAsgShow()
{
    m_tablaActual = &m_dm.TablaNomAsg;
    m_gridActual = m_ui->DBGridNomAsg;
    // An empty list opens on a new row, ready for the first name.
    if (NumNomAsg == 0 && m_dm.TablaNomAsg.Cuenta() == 0
        && m_dm.TablaNomAsg.Estado() == EstadoCursor::Navegando)
        m_dm.TablaNomAsg.Anadir();
}

void TMarcoDatos::TabEntidadShow(PaginaDatos pagina)
{
    Cursor& maestra = pagina == PaginaDatos::Profesores ? m_dm.TablaProf
                      : pagina == PaginaDatos::Grupos   ? m_dm.TablaGrup
                                                        : m_dm.TablaAula;
    const char* indice = pagina == PaginaDatos::Profesores ? "PROF"
                         : pagina == PaginaDatos::Grupos   ? "GRUP"
                                                           : "AULA";
    Cursor& lineas = m_dm.TablaAsigEstruct;
    lineas.FijarIndice(indice);
    lineas.FijarMaestro(&maestra, "ABREV");
    if (!lineas.Abierto())
        lineas.Abrir();
    m_dm.Pagina = pagina;
    m_tablaActual = &lineas;
    m_tablaMaestra = &maestra;
    m_gridActual = pagina == PaginaDatos::Profesores ? m_ui->DBGridAsigProf
                   : pagina == PaginaDatos::Grupos   ? m_ui->DBGridAsigGrup
                                                     : m_ui->DBGridAsigAula;
}

void TMarcoDatos::TabAsigShow()
{
    Cursor& lineas = m_dm.TablaAsig;
    m_tablaActual = &lineas;
    m_gridActual = m_ui->DBGridAsig;
    if (!lineas.Abierto())
        lineas.Abrir();
    // A data set without lines opens on a new one, in its first column to
    // type (the subject), ready to be typed.
    if (NumAsig != 0 || lineas.Cuenta() != 0 || lineas.Estado() != EstadoCursor::Navegando)
        return;
    lineas.Anadir();
    if (lineas.Estado() != EstadoCursor::Insertando)
        return;
    QTableView* grid = m_ui->DBGridAsig;
    auto* modelo = static_cast<ModeloTabla*>(grid->model());
    const int fila = lineas.Cuenta();
    int columna = 0;
    while (columna < modelo->columnCount()
           && (grid->isColumnHidden(columna)
               || !(modelo->flags(modelo->index(fila, columna)) & Qt::ItemIsEditable)))
        ++columna;
    const QModelIndex indice = modelo->index(fila, columna);
    grid->setFocus();
    grid->setCurrentIndex(indice);
    grid->edit(indice);
}

void TMarcoDatos::TabAsigProfShow()
{
    // The rows the undetermined-teacher lines need show at once.
    GrabarAsigProfEnTabla(m_dm);
    m_tablaActual = &m_dm.TablaAsigProf;
    m_gridActual = m_ui->DBGridAsigDeProf;
}
