/*
 * A modal dialog that edits curriculum templates through the data module's cursors: a subject-name
 * grid, a level/course navigator with two boxes, and a grid of that course's subjects. The
 * constructor lists the templates, opens the remembered one, and builds the grids with Rejillas.
 * Choosing or creating a template reopens the tables and rebuilds every model, because a model
 * reads its fields when it is made. AnotarVersiones records each table's version at opening, so
 * Renumerar rewrites only the tables edited here. ClaveOrdenPlantilla is shared by all models and
 * TituloClick; the destructor saves the splitter sizes and removes the grids before it closes the
 * cursors.
 */
#include "editing/ui/TMarcoPlanti.h"

#include "ui_TMarcoPlanti.h"

#include "editing/ColoresDatos.h"
#include "editing/Plantillas.h"
#include "editing/ui/AnchosRejilla.h"
#include "editing/ui/EditorMedio.h"
#include "editing/ui/MuestraColor.h"
#include "editing/ui/TFormColor.h"
#include "editing/ui/NavegadorDatos.h"

#include "tables/DataMod.h"
#include "tables/TitulosCampos.h"
#include "tables/ui/ModeloTabla.h"

#include "core/Configuracion.h"
#include "core/CodigoPagina.h"
#include "core/Globales.h"
#include "core/Traduccion.h"
#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>

#include <algorithm>

namespace {

// The table and field of the column title last clicked for sorting, kept
// between openings; its title is drawn in red.
std::string ClaveOrdenPlantilla;

// The grids' model, drawing the sorted column's title in red.
class ModeloPlanti : public ModeloTabla
{
public:
    // The base is built before the members, so it still gets the intact columnas; only after that
    // is the vector moved into m_columnas.
    ModeloPlanti(Cursor& cursor, std::vector<ColumnaDatos> columnas, std::string tabla,
                 QObject* padre)
        : ModeloTabla(cursor, columnas, padre), m_columnas(std::move(columnas)),
          m_tabla(std::move(tabla))
    {
    }
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override
    {
        // Every horizontal title gets a colour, and the key is the table name joined to the field.
        // For example, after a click on NOMBRE in the names grid the key is "NOMASGPLNOMBRE", so
        // only that title is red.
        if (rol == Qt::ForegroundRole && orientacion == Qt::Horizontal)
            return QColor(m_tabla + Campo(seccion) == ClaveOrdenPlantilla ? Qt::red : Qt::black);
        // The extra name column has no column of its own in the cursor, so its title is given
        // here: "Nombre" for display, and nothing for the other roles.
        if (m_nombres && orientacion == Qt::Horizontal && seccion == columnCount() - 1)
            return rol == Qt::DisplayRole ? TextoQt(Traducir("SNombre", "Nombre")) : QVariant();
        return ModeloTabla::headerData(seccion, orientacion, rol);
    }
    // The field of a column (every column is visible), "" outside.
    std::string Campo(int seccion) const
    {
        // Out-of-range sections, such as the extra name column, give an empty field, which matches
        // no sort key.
        return seccion >= 0 && seccion < static_cast<int>(m_columnas.size())
                   ? m_columnas[seccion].campo
                   : std::string();
    }
    const std::string& Tabla() const { return m_tabla; }

    // The subjects of a level/course show, in a last column that cannot be
    // edited, the name the template's subject names give their abbreviation.
    void MostrarNombres(const Cursor& nombres) { m_nombres = &nombres; }
    // The name column is added only at the top level; child indexes keep the base count.
    int columnCount(const QModelIndex& padre = {}) const override
    {
        return ModeloTabla::columnCount(padre) + (m_nombres && !padre.isValid() ? 1 : 0);
    }
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override
    {
        if (!EsColumnaNombre(indice))
            return ModeloTabla::data(indice, rol);
        if (rol != Qt::DisplayRole)
            return {};
        // The position of the ABREV column, which is 1 in the subjects' grid; the abbreviation of
        // the row is read from that cell.
        const int abrev = static_cast<int>(std::find_if(m_columnas.begin(), m_columnas.end(),
                                                        [](const ColumnaDatos& c) {
                                                            return c.campo == "ABREV";
                                                        })
                                           - m_columnas.begin());
        // A separate cursor is opened on the same database and table as the names list, so the
        // shared list cursor is never moved by painting. An empty abbreviation, or a failed open,
        // index or search, leaves the cell blank.
        Cursor nombres;
        const std::string clave = TextoAnsi(ModeloTabla::data(index(indice.row(), abrev)).toString());
        if (clave.empty() || !nombres.Abrir(m_nombres->BaseDatos(), m_nombres->NombreTabla())
            || !nombres.FijarIndice("ABREV") || !nombres.Buscar(clave))
            return {};
        return TextoQt(nombres.Texto("NOMBRE"));
    }
    Qt::ItemFlags flags(const QModelIndex& indice) const override
    {
        // The name column can be selected but never edited, and setData below refuses it as well.
        return EsColumnaNombre(indice) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                                       : ModeloTabla::flags(indice);
    }
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol) override
    {
        return !EsColumnaNombre(indice) && ModeloTabla::setData(indice, valor, rol);
    }

private:
    bool EsColumnaNombre(const QModelIndex& indice) const
    {
        // The row check keeps indexes past the cursor's rows out of the name column.
        return m_nombres && indice.isValid() && indice.column() == columnCount() - 1
               && indice.row() < rowCount();
    }
    std::vector<ColumnaDatos> m_columnas;
    std::string m_tabla;
    // Stays null until MostrarNombres; Rejillas sets it only for the subjects' grid.
    const Cursor* m_nombres = nullptr;
};

// The subjects' editor: the abbreviation chosen among the template's
// subject names (or typed), the half sign in the hours and sessions.
class EditorAsigCurso : public EditorMedio
{
public:
    // m_nombres refers to the data module's list cursor, which outlives the grids and their
    // delegates.
    EditorAsigCurso(const Cursor& nombres, Interlocutor& usuario, QObject* padre)
        : EditorMedio(usuario, padre), m_nombres(nombres)
    {
    }
    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& opcion,
                          const QModelIndex& indice) const override
    {
        // Only the ABREV column gets a combo box; every other column, and any model that is not a
        // ModeloPlanti, keeps EditorMedio's editor.
        const auto* modelo = dynamic_cast<const ModeloPlanti*>(indice.model());
        if (!modelo || modelo->Campo(indice.column()) != "ABREV")
            return EditorMedio::createEditor(padre, opcion, indice);
        auto* lista = new QComboBox(padre);
        lista->setEditable(true);
        // The combo's line edit is prepared like the other editors and filtered by this delegate.
        // The const_cast is needed because createEditor is const while installEventFilter wants a
        // non-const object.
        PrepararLinea(*lista->lineEdit(), indice);
        lista->lineEdit()->installEventFilter(const_cast<EditorAsigCurso*>(this));
        // The choices come from a fresh cursor on the names table, in ABREV index order, so the
        // shared cursor keeps its position.
        Cursor nombres;
        if (nombres.Abrir(m_nombres.BaseDatos(), m_nombres.NombreTabla())
            && nombres.FijarIndice("ABREV"))
            for (nombres.Primero(); !nombres.Eof(); nombres.Siguiente())
                lista->addItem(TextoQt(nombres.Texto("ABREV")));
        return lista;
    }
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override
    {
        QString texto;
        // A text still pending for this cell takes precedence over the stored value.
        if (auto* lista = qobject_cast<QComboBox*>(editor))
            lista->setCurrentText(
                TextoPendiente(indice, texto) ? texto : indice.data(Qt::EditRole).toString());
        else
            EditorMedio::setEditorData(editor, indice);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* modelo,
                      const QModelIndex& indice) const override
    {
        if (auto* lista = qobject_cast<QComboBox*>(editor))
            Escribir(editor, modelo, indice, lista->currentText());
        else
            EditorMedio::setModelData(editor, modelo, indice);
    }

private:
    const Cursor& m_nombres;
};

// Every column made this way is visible, and its title is converted from ANSI to UTF-8.
ColumnaDatos Col(const char* campo, const std::string& titulo, int ancho,
                 const char* mascara = "")
{
    return {campo, AnsiAUtf8(titulo), ancho, true, mascara};
}

void PintarMuestra(QLabel* muestra, const QColor& fondo, Qt::BrushStyle estilo,
                   const QColor& fuente)
{
    QPalette paleta = muestra->palette();
    paleta.setBrush(QPalette::Window, QBrush(fondo, estilo));
    paleta.setColor(QPalette::WindowText, fuente);
    // A QLabel paints its Window brush only when autoFillBackground is on.
    muestra->setAutoFillBackground(true);
    muestra->setPalette(paleta);
}

} // namespace

TMarcoPlanti::TMarcoPlanti(TDataMod& dm, Interlocutor& usuario, QWidget* padre)
    : QDialog(padre), m_ui(std::make_unique<Ui::TMarcoPlanti>()), m_dm(dm), m_usuario(usuario)
{
    m_ui->setupUi(this);
    setObjectName(QStringLiteral("MarcoPlanti")); // its section of the language file
    const std::vector<std::string> lista = ListarPlantillas(m_dm.CarpetaPrograma());
    for (const std::string& nombre : lista)
        m_ui->ComboPlantilla->addItem(QString::fromStdString(nombre));
    // The template to open is chosen from the listed names and the remembered PlantillaActual.
    const std::string nombre = PlantillaAAbrir(lista, PlantillaActual);
    // The combo is not connected until later in the constructor, so setting its text here does not
    // reopen the template.
    if (!nombre.empty() && AbrirPlantilla(m_dm, nombre, m_usuario)) {
        AnotarVersiones();
        m_abierta = QString::fromStdString(nombre);
        m_ui->ComboPlantilla->setCurrentText(m_abierta);
    } else {
        // With no template open, the box shows nothing.
        m_ui->ComboPlantilla->setCurrentIndex(-1);
    }
    Rejillas();
    // The grid titles were translated as the grids were made.
    TraducirFormulario(this);
    m_ui->PageControl->setCurrentWidget(m_ui->TabNomAsg);
    // Called directly because currentChanged is not connected yet, and setCurrentWidget emits
    // nothing when that page is already current.
    PageControlChange(0);
    // Saved widths under 200 fall back to the defaults. For example, a first run with a saved 0
    // gives 450 and 200.
    m_ui->Divisor1->setSizes({DivisorPlanti1 < 200 ? 450 : DivisorPlanti1, 200});
    m_ui->Divisor2->setSizes({DivisorPlanti2 < 200 ? 540 : DivisorPlanti2, 400});

    connect(m_ui->BSalir, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->BCrearPlantilla, &QPushButton::clicked, this,
            &TMarcoPlanti::BCrearPlantillaClick);
    connect(m_ui->ComboPlantilla, &QComboBox::currentTextChanged, this,
            &TMarcoPlanti::ComboPlantillaChange);
    connect(m_ui->PageControl, &QTabWidget::currentChanged, this,
            &TMarcoPlanti::PageControlChange);
    connect(m_ui->BColor, &QPushButton::clicked, this, &TMarcoPlanti::BColorClick);
    // The levels/courses are browsed, added, deleted and searched with the
    // navigator; the boxes show and edit its record.
    NavegadorDatos* cursos = m_ui->wwDBNavigator1;
    // The navigator moves the level/course cursor, and AlMover keeps the boxes and the subject
    // filter in step with it.
    cursos->Fijar(m_dm.TablaNivCurPl, nullptr, m_usuario);
    cursos->MostrarSaltosYMarca();
    cursos->FijarBusqueda({{"NIVCUR", QStringLiteral("Nivel/Curso"), 8, true},
                           {"NIVEL", QStringLiteral("Nivel"), 5, true},
                           {"CURSO", QStringLiteral("Curso"), 3, true}},
                          TextoQt(Traducir("SCurso", "Ccurso")),
                          TextoQt(Traducir("SNavBuscar", "Buscar")));
    cursos->AlMover = [this] {
        MostrarCurso();
        CursoCambiado();
    };
    for (QLineEdit* caja : {m_ui->EdNivel, m_ui->EdCurso})
        connect(caja, &QLineEdit::editingFinished, this, &TMarcoPlanti::EscribirCurso);
    MostrarCurso();
}

TMarcoPlanti::~TMarcoPlanti()
{
    // value(0) gives 0 when there are no sizes, which the next opening replaces with the default
    // width.
    DivisorPlanti1 = m_ui->Divisor1->sizes().value(0);
    DivisorPlanti2 = m_ui->Divisor2->sizes().value(0);
    // The grids go before the cursors are closed.
    delete m_ui->PageControl;
    // The list cursors are closed too, since the name column and the ABREV combo read through
    // them.
    for (Cursor* tabla : {&m_dm.TablaNomAsgPl, &m_dm.TablaNomAsgPlList, &m_dm.TablaNivCurPl,
                          &m_dm.TablaNivCurPlList, &m_dm.TablaAsigCurPl})
        tabla->Cerrar();
}

void TMarcoPlanti::Rejillas()
{
    // The lambda builds one grid: a new model for the cursor, its delegate, the column widths and
    // the row-following connection.
    auto rejilla = [this](QTableView* grid, Cursor& tabla, std::vector<ColumnaDatos> columnas,
                          const char* nombreTabla) {
        // A model reads its fields when made: one per opening of the tables.
        auto* modelo = new ModeloPlanti(tabla, columnas, nombreTabla, grid);
        if (&tabla == &m_dm.TablaAsigCurPl)
            modelo->MostrarNombres(m_dm.TablaNomAsgPlList);
        // The old model is deleted only after the view has taken the new one, so the view never
        // holds a dangling model.
        QAbstractItemModel* anterior = grid->model();
        grid->setModel(modelo);
        delete anterior;
        if (&tabla == &m_dm.TablaAsigCurPl) {
            grid->setItemDelegate(new EditorAsigCurso(m_dm.TablaNomAsgPlList, m_usuario, grid));
        } else {
            grid->setItemDelegate(new EditorMedio(m_usuario, grid));
        }
        // Return in a grid goes on to the next cell: a template is made
        // only by its button.
        IntroComoTab(*grid);
        AjustarRejilla(grid, columnas);
        // The name column sits just past the defined columns (index 5 here) and is 30 zero-widths
        // wide.
        if (&tabla == &m_dm.TablaAsigCurPl)
            grid->setColumnWidth(static_cast<int>(columnas.size()),
                                 30 * grid->fontMetrics().horizontalAdvance(QLatin1Char('0')));
        // The sample follows the data of the row too: a row just posted (the
        // first of an empty list among them) shows its colours at once.
        if (&tabla == &m_dm.TablaNomAsgPl) {
            connect(modelo, &QAbstractItemModel::dataChanged, this, [this] { MostrarMuestra(); });
            connect(modelo, &QAbstractItemModel::modelReset, this, [this] { MostrarMuestra(); });
        }
        // setModel creates a new selection model, so this connection is made again on every
        // rebuild. The cursor follows the grid only while it is navigating, so a row being
        // inserted or edited is not left.
        connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, grid,
                [this, &tabla](const QModelIndex& actual) {
                    if (actual.isValid() && tabla.Estado() == EstadoCursor::Navegando
                        && tabla.Fila() != actual.row())
                        tabla.IrAFila(actual.row());
                    // A new row takes the number of the row the cursor is on.
                    if (tabla.Abierto() && tabla.Fila() >= 0)
                        m_dm.NNuevo = tabla.Entero("N");
                    if (&tabla == &m_dm.TablaNivCurPl)
                        CursoCambiado();
                    else if (&tabla == &m_dm.TablaNomAsgPl)
                        MostrarMuestra();
                });
        return modelo;
    };
    rejilla(m_ui->DBGridNomAsgPl, m_dm.TablaNomAsgPl,
            {Col("N", TituloDeCampo("N"), 4), Col("ABREV", TituloDeCampo("ABREV"), 5),
             Col("ABREV8", TituloDeCampo("ABREV8"), 9), Col("NOMBRE", TituloDeCampo("NOMBRE"), 30),
             Col("POND", TituloDeCampo("POND"), 5, "{1,2,3,4,5}")},
            "NOMASGPL");
    rejilla(m_ui->DBGridAsigCurPl, m_dm.TablaAsigCurPl,
            {Col("N", TituloDeCampo("N"), 4), Col("ABREV", TituloDeCampo("ASIG"), 5),
             {"BLOQUE", "Com~Opt", 3, true, "{C,O}"},
             Col("NHORAS", Traducir("SNHor", "Nº~Hor"), 4, "*3[#,½]"),
             Col("SESIONES", Traducir("SSesiones", "Sesiones"), 14, "*14[#,½,.]")},
            "ASIGCURPL");
    // Header clicks and context actions belong to the views, not to the models, so they are added
    // only on the first call; later rebuilds return here and avoid doubled handlers.
    if (!m_ui->DBGridNomAsgPl->actions().isEmpty())
        return;
    for (auto [grid, tabla] : {std::pair{m_ui->DBGridNomAsgPl, &m_dm.TablaNomAsgPl},
                               std::pair{m_ui->DBGridAsigCurPl, &m_dm.TablaAsigCurPl}}) {
        grid->horizontalHeader()->setSectionsClickable(true);
        connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this, grid = grid, tabla = tabla](int seccion) { TituloClick(grid, *tabla, seccion); });
        auto* insertar = new QAction(tr("&Insertar línea"), grid);
        insertar->setObjectName(QStringLiteral("MInsertarLinea"));
        // With WidgetShortcut, Insert and Ctrl+S act only while this grid has the focus.
        insertar->setShortcut(Qt::Key_Insert);
        insertar->setShortcutContext(Qt::WidgetShortcut);
        auto* suprimir = new QAction(tr("&Suprimir línea"), grid);
        suprimir->setObjectName(QStringLiteral("MSuprimirLinea"));
        suprimir->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        suprimir->setShortcutContext(Qt::WidgetShortcut);
        connect(insertar, &QAction::triggered, this, &TMarcoPlanti::InsertarLinea);
        connect(suprimir, &QAction::triggered, this, &TMarcoPlanti::SuprimirLinea);
        grid->addActions({insertar, suprimir});
        grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
}

bool TMarcoPlanti::ElegirPlantilla(const QString& nombre)
{
    // Only a name listed in the box can be opened.
    if (m_ui->ComboPlantilla->findText(nombre, Qt::MatchExactly) < 0)
        return false;
    const std::string elegida = nombre.toStdString();
    if (!AbrirPlantilla(m_dm, elegida, m_usuario)) {
        // The grids still show the template that was open: so does the box.
        const QSignalBlocker bloqueo(m_ui->ComboPlantilla);
        m_ui->ComboPlantilla->setCurrentText(m_abierta);
        return false;
    }
    AnotarVersiones();
    m_abierta = nombre;
    PlantillaActual = elegida;
    // When the call comes from the box itself, its text already matches; otherwise the box is set
    // quietly.
    if (m_ui->ComboPlantilla->currentText() != nombre) {
        const QSignalBlocker bloqueo(m_ui->ComboPlantilla);
        m_ui->ComboPlantilla->setCurrentText(nombre);
    }
    // The grids, the navigator and the boxes show the newly opened tables.
    Rejillas();
    m_ui->wwDBNavigator1->Actualizar();
    MostrarCurso();
    m_ui->PageControl->setCurrentWidget(m_ui->TabNomAsg);
    PageControlChange(0);
    return true;
}

void TMarcoPlanti::ComboPlantillaChange(const QString& texto)
{
    ElegirPlantilla(texto);
}

bool TMarcoPlanti::CrearPlantillaNombrada(const QString& nombre)
{
    if (!CrearPlantilla(m_dm.CarpetaPrograma(), nombre.toStdString(), m_usuario))
        return false;
    {
        // Adding to an empty box makes the new item current; the blocker keeps that from opening
        // the template before ElegirPlantilla runs.
        const QSignalBlocker bloqueo(m_ui->ComboPlantilla);
        m_ui->ComboPlantilla->addItem(nombre);
    }
    return ElegirPlantilla(nombre);
}

void TMarcoPlanti::BCrearPlantillaClick()
{
    bool aceptado = false;
    const QString nombre =
        QInputDialog::getText(this, TextoQt(Traducir("SNombre", "Nombre")), QString(),
                              QLineEdit::Normal, QString(), &aceptado);
    // A cancelled dialog or an empty name creates nothing.
    if (aceptado && !nombre.isEmpty())
        CrearPlantillaNombrada(nombre);
}

void TMarcoPlanti::PageControlChange(int indice)
{
    // Page 0 is the names; any other page is the course's subjects. m_tablaPlantilla is the table
    // that line insertion and deletion act on.
    if (indice == 0) {
        m_tablaPlantilla = &m_dm.TablaNomAsgPl;
        // Entering a page renumbers its table, but only when it was edited here.
        Renumerar(m_dm.TablaNomAsgPl);
        MostrarMuestra();
    } else {
        m_tablaPlantilla = &m_dm.TablaAsigCurPl;
        CursoCambiado();
    }
}

void TMarcoPlanti::CursoCambiado()
{
    Cursor& cursos = m_dm.TablaNivCurPl;
    if (!cursos.Abierto())
        return;
    // With no courses, the subjects are filtered by an empty key.
    FiltrarAsigCurso(m_dm.TablaAsigCurPl, cursos.Cuenta() > 0 ? cursos.Texto("NIVCUR") : "");
    Renumerar(m_dm.TablaAsigCurPl);
}

void TMarcoPlanti::MostrarCurso()
{
    Cursor& cursos = m_dm.TablaNivCurPl;
    // A course that is being inserted has no count yet, but its typed values are still shown.
    const bool hay = cursos.Abierto()
                     && (cursos.Cuenta() > 0 || cursos.Estado() == EstadoCursor::Insertando);
    m_ui->EdNivel->setText(hay ? TextoQt(cursos.Texto("NIVEL")) : QString());
    m_ui->EdCurso->setText(hay ? TextoQt(cursos.Texto("CURSO")) : QString());
}

void TMarcoPlanti::EscribirCurso()
{
    Cursor& cursos = m_dm.TablaNivCurPl;
    if (!cursos.Abierto())
        return;
    const std::string nivel = TextoAnsi(m_ui->EdNivel->text().trimmed());
    const std::string curso = TextoAnsi(m_ui->EdCurso->text().trimmed());
    // While navigating, an empty list starts a course, unchanged boxes do nothing, and anything
    // else puts the record into editing. While inserting or editing, the values are written
    // straight away.
    if (cursos.Estado() == EstadoCursor::Navegando) {
        // Typing into the boxes of an empty list starts its first course.
        if (cursos.Cuenta() == 0) {
            if (nivel.empty() && curso.empty())
                return;
            cursos.Anadir();
        } else if (cursos.Texto("NIVEL") == nivel && cursos.Texto("CURSO") == curso) {
            return;
        } else if (!cursos.Editar()) {
            return;
        }
    }
    cursos.Escribir("NIVEL", nivel);
    cursos.Escribir("CURSO", curso);
    // A new course is stored once both boxes are filled; the data module
    // refuses one that exists and says so, the row staying to be mended.
    if (cursos.Estado() == EstadoCursor::Insertando && (nivel.empty() || curso.empty()))
        return;
    // Once the record is stored, the navigator is refreshed and the subjects grid is filtered to
    // this course.
    if (cursos.Grabar()) {
        m_ui->wwDBNavigator1->Actualizar();
        CursoCambiado();
    }
}

void TMarcoPlanti::TituloClick(QTableView* grid, Cursor& tabla, int seccion)
{
    // Every grid model is set by Rejillas as a ModeloPlanti, so the static_cast holds.
    const auto* modelo = static_cast<const ModeloPlanti*>(grid->model());
    const std::string campo = modelo->Campo(seccion);
    // The number column N is not offered as a sort key.
    if (campo == "N" || !tabla.Abierto())
        return;
    if (!OrdenarTablaPlantilla(tabla, campo))
        return;
    ClaveOrdenPlantilla = modelo->Tabla() + campo;
    // All of this grid's titles are repainted, so the old red title turns black and the new one
    // turns red.
    grid->model()->headerDataChanged(Qt::Horizontal, 0, grid->model()->columnCount() - 1);
}

void TMarcoPlanti::InsertarLinea()
{
    Cursor* tabla = m_tablaPlantilla;
    if (!tabla || !tabla->Abierto())
        return;
    // Subjects need a course: with no level/course yet, the focus goes to the Nivel box instead.
    if (tabla == &m_dm.TablaAsigCurPl && m_dm.TablaNivCurPl.Cuenta() == 0) {
        m_ui->EdNivel->setFocus();
        return;
    }
    // The new line takes the N of the current row, or 1 when there is no row.
    m_dm.NNuevo = tabla->Fila() >= 0 ? tabla->Entero("N") : 1;
    tabla->Insertar();
}

void TMarcoPlanti::SuprimirLinea()
{
    Cursor* tabla = m_tablaPlantilla;
    if (!tabla || !tabla->Abierto())
        return;
    // Deleting a row that is still being inserted cancels it; an empty table is left alone.
    if (tabla->Estado() == EstadoCursor::Insertando)
        tabla->CancelarEdicion();
    else if (tabla->Cuenta() > 0)
        tabla->Borrar();
}

void TMarcoPlanti::AnotarVersiones()
{
    m_versiones.clear();
    // Tables without an underlying table are skipped.
    for (const Cursor* tabla : {&m_dm.TablaNomAsgPl, &m_dm.TablaNivCurPl, &m_dm.TablaAsigCurPl})
        if (tabla->Tabla())
            m_versiones.emplace_back(tabla, tabla->Tabla()->Version());
}

// A missing table counts as unchanged; a table with no recorded version counts as changed; any
// other table is compared with its recorded version.
bool TMarcoPlanti::Cambiada(const Cursor& tabla) const
{
    if (!tabla.Tabla())
        return false;
    for (const auto& [abierta, version] : m_versiones)
        if (abierta == &tabla)
            return tabla.Tabla()->Version() != version;
    return true;
}

void TMarcoPlanti::Renumerar(Cursor& tabla)
{
    if (Cambiada(tabla))
        RenumerarTablaPlantilla(tabla);
}

void TMarcoPlanti::MostrarMuestra()
{
    ColoresRegistro colores;
    Cursor& nombres = m_dm.TablaNomAsgPl;
    // Colours are read for the current row or the row being inserted; otherwise white on black is
    // shown.
    if (nombres.Abierto() && (nombres.Fila() >= 0 || nombres.Estado() == EstadoCursor::Insertando))
        colores = LeerColoresRegistro(nombres);
    const QColor fondo = colores.hayFondo ? ColorQt(colores.fondo) : QColor(Qt::white);
    const QColor fuente = colores.hayFuente ? ColorQt(colores.fuente) : QColor(Qt::black);
    // One sample shows the chosen brush style and the other a solid fill of the same colours.
    PintarMuestra(m_ui->MuestraEstilo, fondo, EstiloQt(colores.estilo), fuente);
    PintarMuestra(m_ui->MuestraSolido, fondo, Qt::SolidPattern, fuente);
}

void TMarcoPlanti::BColorClick()
{
    Cursor& nombres = m_dm.TablaNomAsgPl;
    // Colours are edited only for an existing current row.
    if (!nombres.Abierto() || nombres.Cuenta() == 0 || nombres.Fila() < 0)
        return;
    ColoresRegistro colores = LeerColoresRegistro(nombres);
    if (!ElegirColores(this,
                       TextoQt(Traducir("SColorAsigHor", "Color de la asignatura en el horario")),
                       colores))
        return;
    GrabarColoresRegistro(nombres, colores.fondo, colores.estilo, colores.fuente);
    MostrarMuestra();
}

void ConfigurarPlantillas(TDataMod& dm, Interlocutor& usuario, QWidget* padre)
{
    // exec returns when the window closes, and the destructor then saves the splitters and closes
    // the cursors.
    TMarcoPlanti ventana(dm, usuario, padre);
    ventana.exec();
}
