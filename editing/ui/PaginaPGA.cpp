/*
 * Shows a two-axis table of lines through ModeloPGA, with a row of fields that edit the line in
 * the active cell. Rows and columns each take one of three kinds, keyed 'P', 'G' and 'A'. TablaPGA
 * m_tabla holds the data and the 1-based active cell, and the model maps Qt's 0-based indices onto
 * it. Mostrar sets the axes and orders, fills the look-ups and builds the table, and
 * ConstruirTablaPGA rebuilds it after an axis change. Each change of the active cell goes through
 * ActiveCellChanged, and the event filter turns grid presses and releases into activation or line
 * drags.
 */
#include "editing/ui/PaginaPGA.h"

#include "ui_PaginaPGA.h"

#include "editing/TraduccionMarcoDatos.h"

#include "tables/DataMod.h"
#include "tables/ui/CajaBusqueda.h"

#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Texto.h"
#include "core/Traduccion.h"
#include "core/ui/TextoQt.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

ModeloPGA::ModeloPGA(TablaPGA& tabla, QObject* padre) : QAbstractTableModel(padre), m_tabla(tabla)
{
}

int ModeloPGA::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : m_tabla.NumFilas();
}

int ModeloPGA::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : m_tabla.NumColumnas();
}

QVariant ModeloPGA::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid())
        return {};
    // Qt indices are 0-based and TablaPGA's are 1-based, so view cell (0,0) reads table cell
    // (1,1).
    const int fila = indice.row() + 1;
    const int columna = indice.column() + 1;
    switch (rol) {
    case Qt::DisplayRole:
        return TextoQt(m_tabla.TextoCelda(fila, columna));
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
    // Both colour roles share one lookup, and fondo picks which colour of the pair is returned.
    // Normal returns an empty variant, so the view's default colours apply.
    case Qt::ForegroundRole: {
        const ColorPGA color = m_tabla.ColorCelda(fila, columna);
        const bool fondo = rol == Qt::BackgroundRole;
        switch (color.clase) {
        case ColorPGA::Clase::Normal:
            return {};
        case ColorPGA::Clase::Varias:
            return fondo ? QColor(128, 128, 128) : QColor(255, 255, 0);
        case ColorPGA::Clase::Destacado:
            return fondo ? QColor(Qt::black) : QColor(Qt::white);
        case ColorPGA::Clase::Propio:
            // Propio colours are stored values, converted through ColorQt like the colour samples.
            return ColorQt(fondo ? color.fondo : color.fuente);
        }
        return {};
    }
    default:
        return {};
    }
}

QVariant ModeloPGA::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (rol != Qt::DisplayRole)
        return {};
    // Header sections are offset by one like the cells, so section 0 shows title 1.
    return TextoQt(orientacion == Qt::Horizontal ? m_tabla.TituloColumna(seccion + 1)
                                                  : m_tabla.TituloFila(seccion + 1));
}

// An empty reset is enough. The model keeps no copy of the data, so the view reads the counts and
// cells again from the rebuilt table.
void ModeloPGA::Reconstruido()
{
    beginResetModel();
    endResetModel();
}

void ModeloPGA::Repintar()
{
    // One change is emitted over the whole grid. It is skipped when there are no rows or columns,
    // because index(-1, ...) would be invalid.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

PaginaPGA::PaginaPGA(QWidget* padre) : QWidget(padre), m_ui(std::make_unique<Ui::PaginaPGA>())
{
    m_ui->setupUi(this);
    // The row of fields is wider than what a 1280-pixel screen leaves the
    // data frame beside the side panel; it scrolls sideways instead of
    // widening the main window past the screen and the side panel's editor
    // out of sight.
    if (auto* caja = qobject_cast<QBoxLayout*>(layout())) {
        QFrame* panel = m_ui->PanelPGA;
        const int sitio = caja->indexOf(panel);
        caja->removeWidget(panel);
        auto* desliza = new QScrollArea(this);
        desliza->setObjectName(QStringLiteral("DeslizaPGA"));
        desliza->setFrameShape(QFrame::NoFrame);
        desliza->setWidgetResizable(true);
        desliza->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        desliza->setWidget(panel);
        // The height is the panel's plus a horizontal scroll bar, so the bar never covers the
        // fields.
        desliza->setFixedHeight(panel->sizeHint().height()
                                + desliza->horizontalScrollBar()->sizeHint().height());
        caja->insertWidget(sitio, desliza);
    }
    m_modelo = new ModeloPGA(m_tabla, this);
    QTableView* tabla = m_ui->OvcTablePGA;
    // setModel creates the selection model, so the currentChanged connection below has to come
    // after this line.
    tabla->setModel(m_modelo);
    // The Part's colours are the cells' own: no selection paints over them;
    // the current cell keeps its focus frame.
    tabla->setSelectionMode(QAbstractItemView::NoSelection);
    tabla->verticalHeader()->setDefaultSectionSize(18);
    // Presses and releases on the grid go through eventFilter before the view handles them.
    tabla->viewport()->installEventFilter(this);
    // The view's current cell always returns to the active one.
    connect(tabla->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& actual) {
                // m_mostrando skips the change that ActiveCellChanged makes itself, so resetting
                // the current cell does not loop. Any other move away from the active cell is
                // undone by showing the active one again.
                if (m_mostrando || !actual.isValid())
                    return;
                if (actual.row() + 1 != m_tabla.FilaActiva
                    || actual.column() + 1 != m_tabla.ColumnaActiva)
                    ActiveCellChanged();
            });

    const std::pair<QRadioButton*, char> filas[] = {
        {m_ui->BFilasProf, 'P'}, {m_ui->BFilasGrup, 'G'}, {m_ui->BFilasAsig, 'A'}};
    // The kind letter is copied into t so the lambda keeps its own copy after the loop ends.
    for (const auto& [boton, tipo] : filas)
        connect(boton, &QRadioButton::clicked, this, [this, t = tipo] { BFilasPGAClick(t); });
    const std::pair<QRadioButton*, char> columnas[] = {
        {m_ui->BColumProf, 'P'}, {m_ui->BColumGrup, 'G'}, {m_ui->BColumAsig, 'A'}};
    for (const auto& [boton, tipo] : columnas)
        connect(boton, &QRadioButton::clicked, this, [this, t = tipo] { BColumPGAClick(t); });
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu2"));
    struct DefAccion
    {
        ComandosLineas::Comando comando;
        const char* nombre;
        const char* texto;
        QKeySequence atajo;
    };
    const DefAccion acciones[] = {
        {ComandosLineas::Comando::Cortar, "MCortar0", "Cor&tar",
         QKeySequence(Qt::CTRL | Qt::Key_X)},
        {ComandosLineas::Comando::Copiar, "MCopiar0", "&Copiar",
         QKeySequence(Qt::CTRL | Qt::Key_C)},
        {ComandosLineas::Comando::Pegar, "MPegar0", "&Pegar", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {ComandosLineas::Comando::Borrar, "MBorrar0", "&Borrar",
         QKeySequence(Qt::CTRL | Qt::Key_Delete)},
    };
    for (const DefAccion& def : acciones) {
        auto* accion = m_popup->addAction(QString::fromUtf8(def.texto));
        accion->setObjectName(QString::fromLatin1(def.nombre));
        // Shown in the menu; the main window's Edit menu carries the keys.
        accion->setShortcut(def.atajo);
        // When AlElegirComando is set, it receives the command. Otherwise the page runs the
        // command on the active cell itself.
        connect(accion, &QAction::triggered, this, [this, comando = def.comando] {
            if (AlElegirComando)
                AlElegirComando(comando);
            else
                Ejecutar(comando);
        });
    }
    tabla->setContextMenuPolicy(Qt::CustomContextMenu);
    // customContextMenuRequested reports the point in viewport coordinates, so the point is mapped
    // from the viewport.
    connect(tabla, &QWidget::customContextMenuRequested, this, [this, tabla](const QPoint& punto) {
        m_popup->popup(tabla->viewport()->mapToGlobal(punto));
    });

    connect(m_ui->BOtraAsig, &QPushButton::clicked, this, &PaginaPGA::BOtraAsigClick);
    connect(m_ui->BNuevaAsig, &QPushButton::clicked, this, &PaginaPGA::BNuevaAsigClick);

    // Each plain field, and the room box's line edit, writes the cell when it is left. The event
    // filter also watches them for focus.
    for (QLineEdit* campo : CamposLinea()) {
        campo->installEventFilter(this);
        connect(campo, &QLineEdit::editingFinished, this, [this, campo] { SalirDeCampo(campo); });
    }
    for (QComboBox* lista : {m_ui->CBTipoPGA, m_ui->CBNivelConPGA}) {
        lista->installEventFilter(this);
        // Picking a type or a level writes the cell at once and counts as a change.
        connect(lista, &QComboBox::activated, this, [this] { EditValoresPGAExit(true); });
    }
    for (QComboBox* busqueda : {m_ui->wwDBLookupComboDlgAsig2, m_ui->wwDBLookupComboDlgProf2,
                                m_ui->wwDBLookupComboDlgGrup2}) {
        // These three run their own exit, which acts only for the third kind's box. NoInsert keeps
        // typed text out of the list.
        busqueda->lineEdit()->installEventFilter(this);
        busqueda->setInsertPolicy(QComboBox::NoInsert);
        connect(busqueda->lineEdit(), &QLineEdit::editingFinished, this,
                [this, busqueda] { wwDBLookupComboDlgPGAExit(busqueda); });
    }
    // The room box is edited as a plain field through CamposLinea, so here it only gets NoInsert.
    m_ui->wwDBLookupComboDlgAulas2->setInsertPolicy(QComboBox::NoInsert);
    // Each look-up lists its entities as a small table: abbreviation and
    // name (a group: shift, level, course and letter).
    for (QComboBox* lista : {m_ui->wwDBLookupComboDlgAsig2, m_ui->wwDBLookupComboDlgProf2,
                             m_ui->wwDBLookupComboDlgGrup2, m_ui->wwDBLookupComboDlgAulas2}) {
        auto* vista = new QTableView(lista);
        vista->horizontalHeader()->hide();
        vista->verticalHeader()->hide();
        vista->setSelectionBehavior(QAbstractItemView::SelectRows);
        vista->setShowGrid(false);
        vista->verticalHeader()->setDefaultSectionSize(vista->fontMetrics().height() + 4);
        lista->setView(vista);
    }
    TraducirListas();
}

PaginaPGA::~PaginaPGA() = default;

QTableView* PaginaPGA::Rejilla() const
{
    return m_ui->OvcTablePGA;
}

void PaginaPGA::FijarListas(const TDataMod& dm)
{
    // Fills each look-up's list from the data module, then sets the titles again.
    for (const auto& [caja, tipo] : Listas())
        FijarListaDatos(*caja, dm, tipo);
    TraducirListas();
}

void PaginaPGA::TraducirListas()
{
    for (const auto& [caja, tipo] : Listas())
        caja->FijarTitulo(QString::fromStdString(TituloLista(tipo)));
}

std::vector<std::pair<CajaBusqueda*, char>> PaginaPGA::Listas() const
{
    return {{m_ui->wwDBLookupComboDlgAsig2, 'A'},
            {m_ui->wwDBLookupComboDlgGrup2, 'G'},
            {m_ui->wwDBLookupComboDlgProf2, 'P'},
            {m_ui->wwDBLookupComboDlgAulas2, 'U'}};
}

QComboBox* PaginaPGA::Busqueda(char tipo) const
{
    // Any letter other than 'P' or 'G' gives the 'A' box.
    return tipo == 'P'   ? m_ui->wwDBLookupComboDlgProf2
           : tipo == 'G' ? m_ui->wwDBLookupComboDlgGrup2
                         : m_ui->wwDBLookupComboDlgAsig2;
}

namespace {

// The columns a look-up list shows of an entity: its abbreviation first
// (the text the box takes), then its name, or a group's shift, level,
// course and letter.
QList<QStandardItem*> FilaLista(char tipo, int slot)
{
    // Rooms read their abbreviation straight from VecAula; the other kinds go through
    // AbrevEntidadPGA.
    const std::string abrev = tipo == 'U' ? std::string(TextoDe(VecAula[slot].ABREV))
                                          : AbrevEntidadPGA(tipo, slot);
    QList<QStandardItem*> fila{new QStandardItem(TextoQt(abrev))};
    if (tipo == 'A') {
        fila << new QStandardItem(TextoQt(TextoDe(VecNomAsg[slot].NOMBRE)));
    } else if (tipo == 'G') {
        const RegEntidad& g = VecGrup[slot];
        for (std::string_view texto :
             {TextoDe(g.TURNO), TextoDe(g.NIVEL), TextoDe(g.CURSO), TextoDe(g.GRUPO)})
            fila << new QStandardItem(TextoQt(texto));
    } else {
        // Any letter that is neither 'A' nor 'G' takes its name from VecAula unless it is 'P'.
        const RegEntidad* vec = tipo == 'P' ? VecProf : VecAula;
        fila << new QStandardItem(TextoQt(TextoDe(vec[slot].NOMBRE)));
    }
    return fila;
}

void LlenarLista(QComboBox* lista, char tipo, const std::vector<int>& entidades)
{
    // The typed text is saved first because replacing the model clears it; it is put back at the
    // end.
    const QString texto = lista->currentText();
    auto* modelo = new QStandardItemModel(lista);
    for (int slot : entidades)
        modelo->appendRow(FilaLista(tipo, slot));
    // The combo deletes the model it owned before.
    lista->setModel(modelo);
    if (auto* vista = qobject_cast<QTableView*>(lista->view())) {
        vista->resizeColumnsToContents();
        int ancho = 0;
        for (int c = 0; c < modelo->columnCount(); ++c)
            ancho += vista->columnWidth(c);
        // The popup is made wide enough for every column at its content width, plus a margin of 24
        // pixels.
        vista->setMinimumWidth(ancho + 24);
    }
    lista->setEditText(texto);
}

} // namespace

void PaginaPGA::LlenarBusquedas()
{
    // Each kind is listed in the table's own order for that kind.
    for (char tipo : {'P', 'G', 'A'})
        LlenarLista(Busqueda(tipo), tipo, m_tabla.Orden(tipo));
    std::vector<int> aulas;
    // A room slot counts only when its Id equals its index and its abbreviation is not empty. The
    // loop stops at whichever of NumAula and CapAula is smaller.
    for (int s = 0; s < NumAula && s < CapAula; ++s)
        if (VecAula[s].Id == s && VecAula[s].ABREV[0])
            aulas.push_back(s);
    LlenarLista(m_ui->wwDBLookupComboDlgAulas2, 'U', aulas);
}

void PaginaPGA::Mostrar(Cursor& nomAsg, Cursor& prof, Cursor& grup, Interlocutor& usuario)
{
    m_usuario = &usuario;
    // Each showing resets the axes to 'P' and 'G', whatever axes were chosen before.
    m_tabla.FijarEjes('P', 'G');
    m_tabla.FijarOrden('A', TablaPGA::OrdenDeTabla(nomAsg));
    m_tabla.FijarOrden('P', TablaPGA::OrdenDeTabla(prof));
    m_tabla.FijarOrden('G', TablaPGA::OrdenDeTabla(grup));
    MarcarEjes();
    LlenarBusquedas();
    ConstruirTablaPGA();
    // While m_editando is true, the first press on the grid only takes the focus (see
    // eventFilter).
    m_editando = true;
}

void PaginaPGA::MarcarEjes()
{
    const char filas = m_tabla.Filas();
    const char columnas = m_tabla.Columnas();
    m_ui->BFilasProf->setChecked(filas == 'P');
    m_ui->BFilasGrup->setChecked(filas == 'G');
    m_ui->BFilasAsig->setChecked(filas == 'A');
    m_ui->BColumProf->setChecked(columnas == 'P');
    m_ui->BColumGrup->setChecked(columnas == 'G');
    m_ui->BColumAsig->setChecked(columnas == 'A');
}

void PaginaPGA::ConstruirTablaPGA()
{
    // The view is hidden during the build, and the wait cursor is restored before any warning, so
    // the message box shows the normal cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QTableView* tabla = m_ui->OvcTablePGA;
    tabla->hide();
    // Only the third kind's look-up is left to type into.
    for (char tipo : {'P', 'G', 'A'})
        Busqueda(tipo)->setEnabled(tipo == m_tabla.Tercero());
    // A false result is only reported after the view is shown again; the page still shows whatever
    // was built.
    const bool bien = m_tabla.Construir();
    m_modelo->Reconstruido();
    // Each column is as wide as five capital O's plus 6 pixels, and the row header takes the same
    // width.
    const int ancho = QFontMetrics(tabla->font()).horizontalAdvance(QStringLiteral("OOOOO")) + 6;
    tabla->horizontalHeader()->setDefaultSectionSize(ancho);
    tabla->verticalHeader()->setFixedWidth(ancho);
    tabla->show();
    QApplication::restoreOverrideCursor();
    if (!bien && m_usuario)
        m_usuario->AvisarExclamacion(Titulo::Atencion, TextoMemoriaInsuficiente("EN PGA"));
    // After a rebuild, the active cell may lie outside the new size, so it is clamped into range,
    // or to 1 when there are no rows or columns. Example: FilaActiva 12 with 8 rows becomes 8.
    m_tabla.FilaActiva = std::clamp(m_tabla.FilaActiva, 1, std::max(m_tabla.NumFilas(), 1));
    m_tabla.ColumnaActiva =
        std::clamp(m_tabla.ColumnaActiva, 1, std::max(m_tabla.NumColumnas(), 1));
    ActiveCellChanged();
}

CamposPGA PaginaPGA::Campos() const
{
    CamposPGA c;
    // The look-ups are trimmed; the plain fields are passed on as typed.
    c.asig = TextoAnsi(m_ui->wwDBLookupComboDlgAsig2->currentText().trimmed());
    c.prof = TextoAnsi(m_ui->wwDBLookupComboDlgProf2->currentText().trimmed());
    c.grup = TextoAnsi(m_ui->wwDBLookupComboDlgGrup2->currentText().trimmed());
    c.aula = TextoAnsi(m_ui->wwDBLookupComboDlgAulas2->currentText().trimmed());
    c.nalum = TextoAnsi(m_ui->EditNAlumPGA->text());
    c.edificio = TextoAnsi(m_ui->EditEdifPGA->text());
    c.nhoras = TextoAnsi(m_ui->EditNHorasPGA->text());
    c.sesi = TextoAnsi(m_ui->EditSesiPGA->text());
    c.tipo = TextoAnsi(m_ui->CBTipoPGA->currentText());
    c.ncon = TextoAnsi(m_ui->EditNConPGA->text());
    c.nconflex = TextoAnsi(m_ui->EditNConFlexPGA->text());
    c.nivelcon = TextoAnsi(m_ui->CBNivelConPGA->currentText());
    c.sesicon = TextoAnsi(m_ui->EditSesiConPGA->text());
    return c;
}

void PaginaPGA::MostrarCampos(const CamposPGA& c)
{
    m_ui->wwDBLookupComboDlgAsig2->setEditText(TextoQt(c.asig));
    m_ui->wwDBLookupComboDlgProf2->setEditText(TextoQt(c.prof));
    m_ui->wwDBLookupComboDlgGrup2->setEditText(TextoQt(c.grup));
    m_ui->wwDBLookupComboDlgAulas2->setEditText(TextoQt(c.aula));
    m_ui->EditNAlumPGA->setText(TextoQt(c.nalum));
    m_ui->EditEdifPGA->setText(TextoQt(c.edificio));
    m_ui->EditNHorasPGA->setText(TextoQt(c.nhoras));
    m_ui->EditSesiPGA->setText(TextoQt(c.sesi));
    // Text that is not in the list selects the first entry, since findText returns -1 for it.
    m_ui->CBTipoPGA->setCurrentIndex(std::max(m_ui->CBTipoPGA->findText(TextoQt(c.tipo)), 0));
    m_ui->EditNConPGA->setText(TextoQt(c.ncon));
    m_ui->EditNConFlexPGA->setText(TextoQt(c.nconflex));
    m_ui->CBNivelConPGA->setCurrentIndex(
        std::max(m_ui->CBNivelConPGA->findText(TextoQt(c.nivelcon)), 0));
    m_ui->EditSesiConPGA->setText(TextoQt(c.sesicon));
}

void PaginaPGA::ActiveCellChanged()
{
    // While m_mostrando is set, the currentChanged that setCurrentIndex below causes is ignored.
    m_mostrando = true;
    MostrarCampos(m_tabla.CamposCelda(m_tabla.FilaActiva, m_tabla.ColumnaActiva));
    const QModelIndex activa =
        m_modelo->index(m_tabla.FilaActiva - 1, m_tabla.ColumnaActiva - 1);
    // An index outside the model, as in an empty table, leaves the view's current cell alone.
    if (activa.isValid())
        m_ui->OvcTablePGA->setCurrentIndex(activa);
    m_modelo->Repintar();
    m_mostrando = false;
    // AlCambiarCelda runs last, once the fields and the view show the new cell.
    if (AlCambiarCelda)
        AlCambiarCelda();
}

std::vector<QLineEdit*> PaginaPGA::CamposLinea() const
{
    return {m_ui->EditNAlumPGA,   m_ui->EditEdifPGA,
            m_ui->EditNHorasPGA,  m_ui->EditSesiPGA,
            m_ui->EditNConPGA,    m_ui->EditNConFlexPGA,
            m_ui->EditSesiConPGA, m_ui->wwDBLookupComboDlgAulas2->lineEdit()};
}

void PaginaPGA::SalirDeCampo(QLineEdit* campo)
{
    // The flag is cleared before writing, so a second editingFinished for the same text counts as
    // unmodified. The cell is written either way.
    const bool modificado = campo->isModified();
    campo->setModified(false);
    EditValoresPGAExit(modificado);
}

QLineEdit* PaginaPGA::CampoConFoco() const
{
    QWidget* foco = QApplication::focusWidget();
    if (!foco)
        return nullptr;
    // The room's box is a look-up combo: the combo has the focus.
    for (QLineEdit* campo : CamposLinea())
        if (foco == campo || (foco == campo->parentWidget() && qobject_cast<QComboBox*>(foco)))
            return campo;
    return nullptr;
}

void PaginaPGA::GrabarCampoEnEdicion()
{
    // As leaving the box does; its editingFinished comes again when it is
    // left, and writes the same values.
    if (QLineEdit* campo = CampoConFoco())
        SalirDeCampo(campo);
    // The look-ups are handled apart because CampoConFoco knows only the line fields. Each runs
    // its exit only when it, or its line edit, has the focus.
    QWidget* foco = QApplication::focusWidget();
    for (QComboBox* busqueda : {m_ui->wwDBLookupComboDlgAsig2, m_ui->wwDBLookupComboDlgProf2,
                                m_ui->wwDBLookupComboDlgGrup2})
        if (foco && (foco == busqueda || foco == busqueda->lineEdit()))
            wwDBLookupComboDlgPGAExit(busqueda);
}

bool PaginaPGA::CampoEnEdicion() const
{
    // Only a line field that has the focus and holds unsaved typing counts; typing in a look-up
    // does not.
    const QLineEdit* campo = CampoConFoco();
    return campo && campo->isModified();
}

void PaginaPGA::EditValoresPGAExit(bool modificado)
{
    // EstructuraModificada is set only by a real edit, but even an unchanged field rewrites the
    // cell from all the fields.
    if (modificado)
        EstructuraModificada = 1;
    m_tabla.EscribirCampos(m_tabla.FilaActiva, m_tabla.ColumnaActiva, Campos());
    m_modelo->Repintar();
}

void PaginaPGA::wwDBLookupComboDlgPGAExit(QComboBox* busqueda)
{
    // Only the box of the table's third kind writes, and only while it is enabled; the other two
    // boxes are ignored.
    if (busqueda != Busqueda(m_tabla.Tercero()) || !busqueda->isEnabled())
        return;
    m_tabla.SalirBusqueda(m_tabla.FilaActiva, m_tabla.ColumnaActiva, Campos());
    m_modelo->Repintar();
}

void PaginaPGA::BFilasPGAClick(char tipo)
{
    // CambiarEje returns whether the axes changed, and only then is a rebuild needed. The buttons
    // are marked again either way, so they show the axes the table kept.
    if (m_tabla.CambiarEje(false, tipo))
        ConstruirTablaPGA();
    MarcarEjes();
}

void PaginaPGA::BColumPGAClick(char tipo)
{
    if (m_tabla.CambiarEje(true, tipo))
        ConstruirTablaPGA();
    MarcarEjes();
}

void PaginaPGA::BOtraAsigClick()
{
    // The table changes what the active cell holds; the fields are then reloaded from it.
    m_tabla.OtraAsig(m_tabla.FilaActiva, m_tabla.ColumnaActiva);
    ActiveCellChanged();
}

void PaginaPGA::BNuevaAsigClick()
{
    m_tabla.NuevaAsig(m_tabla.FilaActiva, m_tabla.ColumnaActiva);
    ActiveCellChanged();
}

bool PaginaPGA::LineaEnCelda() const
{
    // A ValorCelda of Ninguno marks a cell with no line.
    return m_tabla.ValorCelda(m_tabla.FilaActiva, m_tabla.ColumnaActiva) != Ninguno;
}

void PaginaPGA::Ejecutar(ComandosLineas::Comando comando)
{
    const int fila = m_tabla.FilaActiva;
    const int columna = m_tabla.ColumnaActiva;
    switch (comando) {
    case ComandosLineas::Comando::Cortar:
        m_tabla.CortarCelda(fila, columna);
        break;
    case ComandosLineas::Comando::Copiar:
        m_tabla.CopiarCelda(fila, columna);
        break;
    case ComandosLineas::Comando::Pegar:
        m_tabla.PegarCelda(fila, columna);
        break;
    case ComandosLineas::Comando::Borrar:
        m_tabla.BorrarCelda(fila, columna);
        break;
    default:
        return;
    }
    // The fields and the commands follow what the cell now shows: a line
    // cut or deleted leaves nothing in them to write into.
    ActiveCellChanged();
}

void PaginaPGA::Pulsar(const QPoint& punto)
{
    const QModelIndex indice = m_ui->OvcTablePGA->indexAt(punto);
    if (!indice.isValid())
        return;
    // The pressed cell becomes active at once and is remembered as the drag source.
    m_filaPulsada = m_tabla.FilaActiva = indice.row() + 1;
    m_columnaPulsada = m_tabla.ColumnaActiva = indice.column() + 1;
    // A drag starts only from a cell whose whole width and height, counted
    // from the press, still fit in the view: a press on a cell cut by the
    // edge only makes it active.
    QTableView* tabla = m_ui->OvcTablePGA;
    // Example: a press at x 300 on a 50-pixel column in a 340-pixel viewport fails the test (350 >
    // 340), so no drag starts.
    const bool cabe = punto.x() + tabla->columnWidth(indice.column()) <= tabla->viewport()->width()
                      && punto.y() + tabla->rowHeight(indice.row()) <= tabla->viewport()->height();
    // Only a cell that holds a line can be dragged.
    m_arrastrando = cabe && m_tabla.ValorCelda(m_filaPulsada, m_columnaPulsada) != Ninguno;
    if (m_arrastrando)
        QApplication::setOverrideCursor(Qt::DragMoveCursor);
}

void PaginaPGA::Soltar(const QPoint& punto)
{
    // Without a drag, the release only shows the cell that the press made active.
    if (!m_arrastrando) {
        ActiveCellChanged();
        return;
    }
    m_arrastrando = false;
    QApplication::restoreOverrideCursor();
    const QModelIndex indice = m_ui->OvcTablePGA->indexAt(punto);
    // On a cell, the line moves from the source to that cell, which becomes active. Off the cells,
    // the source becomes active again and nothing moves.
    if (indice.isValid()) {
        m_tabla.FilaActiva = indice.row() + 1;
        m_tabla.ColumnaActiva = indice.column() + 1;
        m_tabla.MoverLinea(m_filaPulsada, m_columnaPulsada, m_tabla.FilaActiva,
                           m_tabla.ColumnaActiva);
    } else {
        m_tabla.FilaActiva = m_filaPulsada;
        m_tabla.ColumnaActiva = m_columnaPulsada;
    }
    ActiveCellChanged();
}

bool PaginaPGA::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == m_ui->OvcTablePGA->viewport()) {
        const auto* raton = static_cast<QMouseEvent*>(evento);
        // Left presses are consumed so the view's own selection never runs, and the grid takes the
        // focus either way.
        if (evento->type() == QEvent::MouseButtonPress && raton->button() == Qt::LeftButton) {
            // Right after an editing field, a press only ends the editing:
            // what was typed went to the cell that was active.
            if (!m_editando)
                Pulsar(raton->position().toPoint());
            m_ui->OvcTablePGA->setFocus();
            return true;
        }
        if (evento->type() == QEvent::MouseButtonRelease && raton->button() == Qt::LeftButton) {
            // The release that follows a focus-only press clears m_editando, so the next press
            // acts normally.
            if (m_editando)
                m_editando = false;
            else
                Soltar(raton->position().toPoint());
            return true;
        }
        // Double clicks are consumed so the view does not act on them.
        if (evento->type() == QEvent::MouseButtonDblClick)
            return true;
        return QWidget::eventFilter(objeto, evento);
    }
    // A watched field or combo that gains focus sets m_editando, so the next grid press only ends
    // the editing.
    if (evento->type() == QEvent::FocusIn)
        m_editando = true;
    return QWidget::eventFilter(objeto, evento);
}
