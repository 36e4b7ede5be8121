#include "editing/ui/TFormPref.h"

#include "ui_TFormPref.h"

#include "editing/ui/ModeloPref.h"

#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/ui/AyudaContexto.h"
#include "core/ui/TextoQt.h"
#include "core/ui/TraducirFormulario.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTextCursor>

#include <algorithm>

namespace {

constexpr int LongMacro = 80;
constexpr int AnchoColumnaPref = 20;

} // namespace

TFormPref::TFormPref(Interlocutor& usuario, QWidget* padre)
    : QWidget(padre), m_ui(std::make_unique<Ui::TFormPref>()), m_usuario(usuario)
{
    m_ui->setupUi(this);
    ActivarAyudaContexto(*this, 1043);
    TraducirFormulario(this);
    m_tituloPref = m_ui->LTituloPref->text();
    m_modelo = new ModeloPref(m_editor, this);
    QTableView* grid = m_ui->gridPref;
    grid->setModel(m_modelo);
    grid->setItemDelegate(new DelegadoPref(grid));
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setDefaultSectionSize(AnchoColumnaPref);
    grid->horizontalHeader()->setMinimumSectionSize(AnchoColumnaPref);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    grid->setTabKeyNavigation(true);
    grid->installEventFilter(this);
    m_ui->EditPref->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_ui->EditPref->installEventFilter(this);
    connect(m_ui->EditPref, &QPlainTextEdit::textChanged, this, [this] {
        m_textoCambiado = true;
        // The box takes at most 80 characters; a stored text written back
        // with its line breaks may be longer, and is never cut.
        const QString texto = m_ui->EditPref->toPlainText();
        if (texto.size() > m_limiteTexto) {
            const QSignalBlocker bloqueo(m_ui->EditPref);
            m_ui->EditPref->setPlainText(texto.left(m_limiteTexto));
            m_ui->EditPref->moveCursor(QTextCursor::End);
        }
    });
    connect(m_ui->BCortar, &QPushButton::clicked, this, &TFormPref::BCortarClick);
    connect(m_ui->BCopiar, &QPushButton::clicked, this, &TFormPref::BCopiarClick);
    connect(m_ui->BPegar, &QPushButton::clicked, this, &TFormPref::BPegarClick);
    connect(qApp, &QApplication::focusChanged, this, &TFormPref::FocoCambiado);
    // Each cell reaches the tables and the model as soon as it changes: a
    // save from the tool bar or a menu leaves the focus in the grid, and
    // must find every code already in the model.
    connect(m_modelo, &QAbstractItemModel::dataChanged, this, [this] { gridPrefExit(); });
    AjustarRejillaPref();
    m_ui->BPegar->setEnabled(false);
    MostrarPreferencias();
}

TFormPref::~TFormPref() = default;

void TFormPref::AjustarRejillaPref()
{
    QTableView* grid = m_ui->gridPref;
    int ancho = grid->verticalHeader()->sizeHint().width();
    for (int c = 0; c < 2 * MaxDias; ++c) {
        const bool oculta = c >= 2 * NumDias || (!UsarMediasHoras && c % 2 != 0);
        grid->setColumnHidden(c, oculta);
        if (!oculta)
            ancho += grid->columnWidth(c);
    }
    int alto = grid->horizontalHeader()->sizeHint().height();
    for (int h = 0; h < MaxHoras; ++h) {
        grid->setRowHidden(h, h >= NumHoras);
        if (h < NumHoras)
            alto += grid->rowHeight(h);
    }
    grid->setFixedSize(ancho + 5, alto + 5);
    m_ui->Draw3DMacroPref->setVisible(UsarMacrosPref != 0);
}

void TFormPref::MostrarPreferencias()
{
    ::MostrarPreferencias(m_editor);
    MostrarTitulo();
    {
        const QSignalBlocker bloqueo(m_ui->EditPref);
        m_ui->EditPref->setPlainText(TextoQt(m_editor.TextoMacro));
        m_limiteTexto = std::max<int>(LongMacro, m_ui->EditPref->toPlainText().size());
    }
    m_textoCambiado = false;
    RecuentoPreferencias();
    m_modelo->Refrescar();
}

void TFormPref::MostrarTitulo()
{
    QString titulo = m_tituloPref + QStringLiteral(": ");
    if (m_editor.TipoPref != 0)
        titulo += TextoQt(m_editor.NombrePref);
    m_ui->LTituloPref->setText(titulo);
    setWindowTitle(titulo);
}

void TFormPref::SeguirEntidad()
{
    // Only the names change: what the grid and the text box hold stays. The
    // caption shows the abbreviation; the header line shows the full name
    // too, which may change while the abbreviation stays.
    if (SeguirEntidadPref(m_editor))
        MostrarTitulo();
    RecuentoPreferencias();
}

void TFormPref::RecuentoPreferencias()
{
    const RecuentoPref r = ::RecuentoPreferencias(m_editor);
    m_ui->stNombre->setText(TextoQt(r.nombre));
    m_ui->stRecuento->setText(TextoQt(r.recuento));
}

void TFormPref::Salir()
{
    EditPrefExit();
    gridPrefExit();
}

void TFormPref::EditPrefExit()
{
    if (!m_textoCambiado)
        return;
    m_textoCambiado = false;
    QPlainTextEdit* caja = m_ui->EditPref;
    const QString tecleado = caja->toPlainText();
    const int cursor = caja->textCursor().position();
    // A refused text gives way to the one that stays stored.
    SalirMacroPref(m_editor, TextoAnsi(tecleado), m_usuario);
    MostrarPreferencias();
    // Handed over while the user types (a command, a backup): the place in
    // the text stays where it was when the text did, else at its end.
    if (caja->hasFocus()) {
        QTextCursor donde = caja->textCursor();
        donde.setPosition(caja->toPlainText() == tecleado ? cursor
                                                          : int(caja->toPlainText().size()));
        caja->setTextCursor(donde);
    }
}

void TFormPref::EntregarTexto()
{
    EditPrefExit();
}

bool TFormPref::TextoIlegible() const
{
    InterlocutorMudo mudo;
    return m_textoCambiado && !CondicionesLegibles(TextoAnsi(m_ui->EditPref->toPlainText()), mudo);
}

void TFormPref::gridPrefExit()
{
    // Only a grid that differs from its record is written.
    SalirRejillaPref(m_editor);
    RecuentoPreferencias();
}

bool TFormPref::EnRejilla(QWidget* control) const
{
    return control && (control == m_ui->gridPref || m_ui->gridPref->isAncestorOf(control));
}

void TFormPref::FocoCambiado(QWidget* antes, QWidget* ahora)
{
    if (antes == m_ui->EditPref && ahora != m_ui->EditPref)
        EditPrefExit();
    if (EnRejilla(antes) && !EnRejilla(ahora))
        gridPrefExit();
}

void TFormPref::showEvent(QShowEvent* evento)
{
    AjustarRejillaPref();
    QWidget::showEvent(evento);
}

void TFormPref::hideEvent(QHideEvent* evento)
{
    Salir();
    QWidget::hideEvent(evento);
}

bool TFormPref::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // A double quote typed in the text box is the half sign.
        if (objeto == m_ui->EditPref && tecla->text() == QStringLiteral("\"")) {
            m_ui->EditPref->insertPlainText(QString(QChar(0xBD)));
            return true;
        }
        if (objeto == m_ui->gridPref
            && TeclaEnCelda(tecla->key(), tecla->text(), tecla->modifiers()))
            return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

bool TFormPref::TeclaEnCelda(int tecla, const QString& texto, Qt::KeyboardModifiers modificadores)
{
    const QModelIndex actual = m_ui->gridPref->currentIndex();
    const int celda = m_modelo->Celda(actual);
    if (celda < 0 || (modificadores & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        AvanzarCelda();
        return true;
    }
    if (tecla == Qt::Key_Space) {
        // Space steps the cell through the codes and stays on it.
        FijarCeldaPref(m_editor, celda, SiguienteCodigoPref(m_editor.PrefVista[celda]));
        m_modelo->Refrescar();
        return true;
    }
    if (texto.size() != 1 || !texto.at(0).isPrint())
        return false;
    // Any other key that is not a code clears the cell.
    const QChar letra = texto.at(0);
    const char codigo = CodigoDeTecla(letra.unicode() < 128 ? static_cast<char>(letra.unicode()) : 0);
    FijarCeldaPref(m_editor, celda, codigo);
    m_modelo->Refrescar();
    AvanzarCelda();
    return true;
}

void TFormPref::AvanzarCelda()
{
    const QModelIndex actual = m_ui->gridPref->currentIndex();
    int hora = actual.row();
    int columna = actual.column();
    if (SiguienteCeldaPref(hora, columna))
        m_ui->gridPref->setCurrentIndex(m_modelo->index(hora, columna));
}

void TFormPref::BCortarClick()
{
    EditPrefExit();
    CortarPref(m_editor, m_usuario);
    m_ui->BPegar->setEnabled(true);
    MostrarPreferencias();
    // An entity's cleared text reaches the tables when the editor is left.
    m_textoCambiado = m_editor.TipoPref != 's' && m_editor.TipoPref != 0;
}

void TFormPref::BCopiarClick()
{
    EditPrefExit();
    CopiarPref(m_editor);
    m_ui->BPegar->setEnabled(true);
}

void TFormPref::BPegarClick()
{
    PegarPref(m_editor, m_usuario);
    MostrarPreferencias();
    m_textoCambiado = m_editor.TipoPref != 's' && m_editor.TipoPref != 0;
}
