/*
 * Connects the data frame's line-editing commands to its grids. One popup menu holds an action per
 * command, and their enabled states follow the MenusEdicion that m_edicion reports through
 * AlCambiarMenus. Instalar registers each grid as a Rejilla and hooks up its context menu, row
 * colours, half-hour check, click selection and title sorting. FijarPagina chooses which grid and
 * table later commands act on, and Ejecutar runs a command through m_edicion and then restores the
 * grid's current cell. Mouse presses and key releases reach the frame's selection through
 * eventFilter, which never consumes them.
 */
#include "editing/ui/ComandosLineas.h"

#include "editing/CambiosDatos.h"
#include "editing/ComprobarAsig.h"
#include "editing/OrdenTitulo.h"
#include "editing/ServiciosMarcoDatos.h"
#include "editing/ui/EditorColumna.h"

#include "tables/DataMod.h"
#include "tables/ui/ModeloTabla.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>

#include <algorithm>

namespace {

// One popup entry: the command it runs, its object name, its menu text and the shortcut it
// displays.
struct DefAccion
{
    ComandosLineas::Comando comando;
    const char* nombre;
    const char* texto;
    QKeySequence atajo;
};

} // namespace

ComandosLineas::ComandosLineas(TDataMod& dm, const ServiciosMarcoDatos& servicios, QWidget* marco)
    : m_dm(dm), m_servicios(servicios), m_edicion(dm, servicios.Usuario)
{
    // Parented to marco, so the frame's lifetime governs the menu.
    m_popup = new QMenu(marco);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    // Accion reads m_acciones by the numeric value of Comando, so these entries must stay in the
    // enum's order.
    const DefAccion acciones[] = {
        {Comando::Cortar, "MCortar", "Cor&tar", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {Comando::Copiar, "MCopiar", "&Copiar", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {Comando::Pegar, "MPegar", "&Pegar", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {Comando::Borrar, "MBorrar", "&Borrar", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
        {Comando::Insertar, "MInsertar", "&Insertar línea", QKeySequence(Qt::Key_Insert)},
        {Comando::SuprimirLinea, "MSuprimirLinea", "&Suprimir línea",
         QKeySequence(Qt::CTRL | Qt::Key_S)},
        {Comando::RecuperarLinea, "MRecuperarLinea", "&Recuperar línea",
         QKeySequence(Qt::CTRL | Qt::Key_R)},
    };
    for (const DefAccion& def : acciones) {
        // The shortcuts show in the menu; the main window's Edit menu
        // carries the working ones.
        auto* accion = m_popup->addAction(QString::fromUtf8(def.texto));
        accion->setObjectName(QString::fromLatin1(def.nombre));
        accion->setShortcut(def.atajo);
        // Every action starts disabled until AplicarMenus receives the first MenusEdicion.
        accion->setEnabled(false);
        connect(accion, &QAction::triggered, this, [this, comando = def.comando] {
            // PermitirComando, when set, can veto the command; when unset, the command always
            // runs.
            if (!PermitirComando || PermitirComando())
                Ejecutar(comando);
        });
        m_acciones.push_back(accion);
    }
    // From here on, each menu change in m_edicion updates the popup and, through
    // AjustarMenusEdicion, the main window's menus.
    m_edicion.AlCambiarMenus = [this](const MenusEdicion& menus) { AplicarMenus(menus); };
}

ComandosLineas::~ComandosLineas()
{
    // Cleared so that nothing m_edicion does while this object is being torn down calls back into
    // it.
    m_edicion.AlCambiarMenus = nullptr;
}

QAction* ComandosLineas::Accion(Comando comando) const
{
    // There is no bounds check: comando must be one of the seven commands created in the
    // constructor.
    return m_acciones[static_cast<std::size_t>(comando)];
}

void ComandosLineas::AplicarMenus(const MenusEdicion& menus)
{
    const std::pair<Comando, bool> estados[] = {
        {Comando::Cortar, menus.Cortar},
        {Comando::Copiar, menus.Copiar},
        {Comando::Pegar, menus.Pegar},
        {Comando::Borrar, menus.Borrar},
        {Comando::Insertar, menus.Insertar},
        {Comando::SuprimirLinea, menus.SuprimirLinea},
        {Comando::RecuperarLinea, menus.RecuperarLinea},
    };
    for (const auto& [comando, habilitado] : estados)
        Accion(comando)->setEnabled(habilitado);
    // The hook is optional; without it only the popup follows the states.
    if (m_servicios.AjustarMenusEdicion)
        m_servicios.AjustarMenusEdicion(menus);
}

void ComandosLineas::Instalar(QTableView* grid, Cursor& tabla, EditorColumna& editor,
                              bool seleccion, bool orden, bool colores, bool medios)
{
    // The Rejilla is stored by value in a vector that later calls may grow. For this reason the
    // header handler below captures its index k rather than a pointer.
    m_rejillas.push_back({grid, &tabla, seleccion});
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& punto) {
        m_popup->popup(grid->viewport()->mapToGlobal(punto));
    });
    editor.FijarMedios(medios);
    // Only the two lines tables get the half-hour check on typed cells.
    if (&tabla == &m_dm.TablaAsig || &tabla == &m_dm.TablaAsigEstruct)
        if (auto* modelo = qobject_cast<ModeloTabla*>(grid->model())) {
            // A half hour past the parts a data file holds is refused where
            // it is typed, as the general parameters refuse the switch.
            const Cursor* cursor = &tabla;
            // Called by the model for each typed value. It reads the record's ID and passes it on
            // as a slot number, or -1, together with the field and its text. For example, a blank
            // ID or one at CapAsig or above gives -1.
            modelo->RechazoDeFila = [cursor](int registro, std::string_view campo,
                                             const std::string& texto) {
                const TablaDatos* datos = cursor->Tabla();
                const int campoId = datos ? datos->Campo("ID") : -1;
                const std::string_view valor =
                    registro >= 0 && campoId >= 0 ? datos->Valor(registro, campoId) : "";
                double id = -1;
                // An ID that names no slot is no line of the model.
                if (valor.find_first_not_of(' ') == std::string_view::npos
                    || !LeerNumero(valor, id) || !(id >= 0 && id < CapAsig))
                    id = -1;
                return RechazoMediaHora(static_cast<int>(id), campo, texto);
            };
        }
    if (colores || seleccion) {
        Cursor* cursor = &tabla;
        auto* modelo = qobject_cast<ModeloTabla*>(grid->model());
        // A row is coloured only when the grid was installed with seleccion, the frame is editing
        // this grid's table, and the row's record is in the frame's selection. With colores alone,
        // the callback is installed but never colours a row.
        editor.FijarColores([this, cursor, seleccion, modelo](int fila) {
            return seleccion && modelo && m_edicion.Tabla() == cursor
                   && m_edicion.Seleccionado(modelo->RegistroDeFila(fila));
        });
    }
    if (seleccion) {
        // The grid's own selection is its current cell; the rows chosen
        // for the commands are the frame's.
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        // The viewport receives the clicks and the grid receives the key releases; eventFilter
        // tells the two apart by object.
        grid->viewport()->installEventFilter(this);
        grid->installEventFilter(this);
    }
    if (orden) {
        grid->horizontalHeader()->setSectionsClickable(true);
        const std::size_t k = m_rejillas.size() - 1;
        connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this, k](int columna) { TituloClick(m_rejillas[k], columna); });
        // The subject-names grid sorts on a title click but never has its titles highlighted.
        if (&tabla != &m_dm.TablaNomAsg)
            if (auto* modelo = qobject_cast<ModeloTabla*>(grid->model())) {
                Cursor* cursor = &tabla;
                // Field numbers outside the table's fields are never highlighted.
                modelo->TituloResaltado = [this, cursor](int campo) {
                    const TablaDatos* datos = cursor->Tabla();
                    return datos && campo >= 0 &&
                           campo < static_cast<int>(datos->Campos().size()) &&
                           TituloResaltado(m_dm, *cursor, datos->Campos()[campo].nombre);
                };
            }
    }
}

void ComandosLineas::GuionAlSalir(QTableView* grid, Cursor& tabla)
{
    // The current cell moves before the table's cursor follows it: the
    // cursor is still on the row being left.
    Cursor* cursor = &tabla;
    // Fires only when a previous cell existed, the frame is editing this table, and its cursor is
    // navigating or editing, not inserting.
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, cursor](const QModelIndex&, const QModelIndex& anterior) {
                // A new row not yet written is left to the grid.
                if (anterior.isValid() && m_edicion.Tabla() == cursor &&
                    (cursor->Estado() == EstadoCursor::Navegando ||
                     cursor->Estado() == EstadoCursor::Editando))
                    PuntoAGuion(*cursor);
            });
}

bool ComandosLineas::Instalada(const QTableView* grid) const
{
    return std::any_of(m_rejillas.begin(), m_rejillas.end(),
                       [grid](const Rejilla& rejilla) { return rejilla.grid == grid; });
}

const ComandosLineas::Rejilla* ComandosLineas::Buscar(QObject* objeto) const
{
    // Events come from either the grid or its viewport, so both are matched; the first
    // registration found wins.
    for (const Rejilla& rejilla : m_rejillas)
        if (rejilla.grid == objeto || rejilla.grid->viewport() == objeto)
            return &rejilla;
    return nullptr;
}

bool ComandosLineas::eventFilter(QObject* objeto, QEvent* evento)
{
    const Rejilla* rejilla = nullptr;
    // A left press on the viewport either disables the cut commands for grids marked by
    // DesactivarAlPulsar, or hands the row under the click to Clic.
    if (evento->type() == QEvent::MouseButtonPress && (rejilla = Buscar(objeto)) &&
        objeto == rejilla->grid->viewport()) {
        const auto* raton = static_cast<QMouseEvent*>(evento);
        if (raton->button() != Qt::LeftButton)
            return QObject::eventFilter(objeto, evento);
        if (rejilla->desactivar)
            DesactivarCortar();
        else
            Clic(*rejilla, rejilla->grid->rowAt(raton->position().toPoint().y()),
                 raton->modifiers());
    } else if (evento->type() == QEvent::KeyRelease && (rejilla = Buscar(objeto))
               && objeto == rejilla->grid) {
        if (rejilla->desactivar)
            DesactivarCortar();
        else if (m_edicion.Tabla() == rejilla->tabla)
            m_edicion.AjustarSeleccion();
    }
    // Both branches fall through to the base filter, so the grid still receives the event.
    return QObject::eventFilter(objeto, evento);
}

// Only applies to grids installed without seleccion, which therefore have no filters yet; those
// are installed here.
void ComandosLineas::DesactivarAlPulsar(QTableView* grid)
{
    for (Rejilla& rejilla : m_rejillas)
        if (rejilla.grid == grid && !rejilla.seleccion) {
            rejilla.desactivar = true;
            grid->viewport()->installEventFilter(this);
            grid->installEventFilter(this);
        }
}

void ComandosLineas::DesactivarCortar()
{
    MenusEdicion menus = m_edicion.Menus();
    // Returns early when all three are already off, so FijarMenus runs only when something
    // changes.
    if (!menus.Cortar && !menus.Copiar && !menus.Borrar)
        return;
    menus.Cortar = menus.Copiar = menus.Borrar = false;
    m_edicion.FijarMenus(menus);
}

void ComandosLineas::Clic(const Rejilla& rejilla, int fila, Qt::KeyboardModifiers modificadores)
{
    // Clicks change the selection only on a selecting grid whose table the frame is editing.
    if (!rejilla.seleccion || m_edicion.Tabla() != rejilla.tabla)
        return;
    const auto* modelo = qobject_cast<ModeloTabla*>(rejilla.grid->model());
    const int registro = modelo ? modelo->RegistroDeFila(fila) : -1;
    // Ctrl is looked at before Shift.
    if (modificadores & Qt::ControlModifier) {
        if (registro >= 0)
            m_edicion.AlternarSeleccion(registro);
    } else if (modificadores & Qt::ShiftModifier) {
        if (registro >= 0)
            m_edicion.ExtenderSeleccion(registro);
    } else {
        m_edicion.VaciarSeleccion();
    }
    // The viewport is repainted so the row colours show the new selection at once.
    rejilla.grid->viewport()->update();
    m_edicion.AjustarSeleccion();
}

void ComandosLineas::TituloClick(const Rejilla& rejilla, int columna)
{
    auto* modelo = qobject_cast<ModeloTabla*>(rejilla.grid->model());
    const TablaDatos* datos = rejilla.tabla->Tabla();
    const int campo = modelo ? modelo->CampoDeColumna(columna) : -1;
    // Columns that map to no field of the table end the call without sorting.
    if (!datos || campo < 0 || campo >= static_cast<int>(datos->Campos().size()))
        return;
    // On the lines page the current cell first goes to the building column,
    // so that a cell being edited is written before the rows move, and the
    // cell stays there afterwards.
    int edificio = -1;
    // Sorting by N skips the move to the building column. If several columns show EDIFICIO, the
    // last one is used, and with no current cell row 0 is taken.
    if (rejilla.tabla == &m_dm.TablaAsig && campo != rejilla.tabla->Campo("N")) {
        for (int c = 0; c < modelo->columnCount(); ++c)
            if (modelo->CampoDeColumna(c) == rejilla.tabla->Campo("EDIFICIO"))
                edificio = c;
        if (edificio >= 0)
            rejilla.grid->setCurrentIndex(
                modelo->index(std::max(rejilla.grid->currentIndex().row(), 0), edificio));
    }
    // A wait cursor is shown during the sort. A zero result means nothing was sorted, so the
    // selection and the current cell are left as they were.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int hecho = OrdenarPorTitulo(m_dm, *rejilla.tabla, datos->Campos()[campo].nombre,
                                       m_servicios);
    QApplication::restoreOverrideCursor();
    if (!hecho)
        return;
    // After a sort, the frame's selection is emptied when this grid's table is the one being
    // edited.
    if (m_edicion.Tabla() == rejilla.tabla)
        m_edicion.VaciarSeleccion();
    if (edificio >= 0) {
        // The row is taken from the table's cursor and clamped to the grid's rows; an empty grid
        // gives row 0.
        const int fila = std::clamp(rejilla.tabla->Fila(), 0, std::max(modelo->rowCount() - 1, 0));
        rejilla.grid->setCurrentIndex(modelo->index(fila, edificio));
    }
    // Every installed grid's titles are repainted, not only this grid's, since their highlighting
    // is computed from the same data module.
    for (const Rejilla& otra : m_rejillas)
        otra.grid->horizontalHeader()->viewport()->update();
    rejilla.grid->viewport()->update();
    if (TrasOrdenar)
        TrasOrdenar();
}

void ComandosLineas::FijarPagina(QTableView* grid, Cursor* tabla, bool lineas)
{
    // The previous grid is repainted because its row colours depend on the frame's editing table,
    // which changes below.
    if (m_gridActual && m_gridActual != grid)
        m_gridActual->viewport()->update();
    m_gridActual = grid;
    m_edicion.FijarTabla(tabla);
    m_edicion.PaginaConexiones = tabla && tabla == &m_dm.TablaConex;
    // A null table disables the edit menus instead of setting up a page. PaginaConexiones is true
    // only for the connections table.
    if (tabla)
        m_edicion.PaginaConRejilla(lineas);
    else
        m_edicion.DesactivarMenusEdicion();
}

void ComandosLineas::EntrarLineasEstruct()
{
    // Starts from a default MenusEdicion and switches on SuprimirLinea only.
    MenusEdicion menus;
    menus.SuprimirLinea = true;
    m_edicion.FijarMenus(menus);
}

void ComandosLineas::SalirLineasEstruct()
{
    m_edicion.VaciarSeleccion();
    if (m_gridActual)
        m_gridActual->viewport()->update();
    // Keeps Insertar, Borrar and SuprimirLinea as they are, and turns off cut, copy, paste and
    // recover.
    MenusEdicion menus = m_edicion.Menus();
    menus.Cortar = menus.Copiar = menus.Pegar = menus.RecuperarLinea = false;
    m_edicion.FijarMenus(menus);
}

void ComandosLineas::Ejecutar(Comando comando)
{
    Cursor* tabla = m_edicion.Tabla();
    QTableView* grid = m_gridActual;
    // Nothing runs without both an editing table and a current grid.
    if (!tabla || !grid)
        return;
    // The command resets the grid, which forgets its current cell.
    const int columnaAntes = std::max(grid->currentIndex().column(), 0);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    switch (comando) {
    case Comando::Cortar:
        m_edicion.CortarSeleccion();
        break;
    case Comando::Copiar:
        m_edicion.CopiarSeleccion();
        break;
    case Comando::Pegar:
        m_edicion.PegarSeleccion();
        break;
    case Comando::Borrar:
        m_edicion.BorrarSeleccion();
        break;
    case Comando::Insertar:
        m_edicion.InsertarLinea();
        break;
    case Comando::SuprimirLinea:
        m_edicion.SuprimirLinea();
        break;
    case Comando::RecuperarLinea:
        m_edicion.RecuperarLinea();
        break;
    }
    QApplication::restoreOverrideCursor();
    auto* modelo = qobject_cast<ModeloTabla*>(grid->model());
    // After Insert, and only while the cursor is still inserting, the current cell goes to the new
    // row. On the lines page it lands in the building column, otherwise in the column used before.
    if (comando == Comando::Insertar && modelo && tabla->Estado() == EstadoCursor::Insertando) {
        // The new row is typed from its building column on the lines page.
        int columna = columnaAntes;
        if (tabla == &m_dm.TablaAsig)
            for (int c = 0; c < modelo->columnCount(); ++c)
                if (modelo->CampoDeColumna(c) == tabla->Campo("EDIFICIO"))
                    columna = c;
        const QModelIndex indice = modelo->index(tabla->FilaNueva(), columna);
        grid->setCurrentIndex(indice);
    } else if (modelo && tabla->Fila() >= 0 && tabla->Fila() < modelo->rowCount()) {
        grid->setCurrentIndex(modelo->index(tabla->Fila(), columnaAntes));
    }
    grid->viewport()->update();
    // Focus returns to the grid, so keys typed after a menu command reach it.
    grid->setFocus();
}
