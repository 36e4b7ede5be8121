/*
 * Edits the records of the generation configurations table in place: a navigator, a one-line
 * description and five weight spin boxes write straight into the current record. The dialog chains
 * itself into the table's data-change callback, so a change from anywhere refreshes the controls,
 * and it restores the previous callback when destroyed. Two flags break the loop between a control
 * writing a field and the refill that the write would trigger. Moving to another record posts a
 * pending edit first, and the close box cancels it. ModificarConfiguraciones opens the table only
 * when needed, runs the dialog modally and closes only what it opened.
 */
#include "engine/ui/TFormConfGenAv2.h"

#include "tables/ConfGen.h"
#include "tables/Cursor.h"
#include "tables/DataMod.h"

#include "core/Interlocutor.h"
#include "core/Texto.h"
#include "core/Traduccion.h"
#include "core/ui/AyudaContexto.h"
#include "core/ui/InterlocutorQt.h"
#include "core/ui/TextoQt.h"
#include "core/ui/Iconos.h"
#include "core/ui/TraducirFormulario.h"

#include "ui_TFormConfGenAv2.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QToolButton>

#include <array>
#include <cstdio>
#include <utility>

namespace {

// Pairs a field name with the spin box that edits it; the connections and Mostrar both iterate
// this list.
struct PesoEnPantalla
{
    const char* campo;
    QSpinBox* Ui::TFormConfGenAv2::*control;
};

constexpr std::array<PesoEnPantalla, 5> Pesos = {{{"HUECOS", &Ui::TFormConfGenAv2::EdHuecos},
                                                  {"PROHIB", &Ui::TFormConfGenAv2::EdProhib},
                                                  {"PREFER", &Ui::TFormConfGenAv2::EdPrefer},
                                                  {"ALTER", &Ui::TFormConfGenAv2::EdAlter},
                                                  {"PONDER", &Ui::TFormConfGenAv2::EdPonder}}};

// The description is one paragraph: line breaks pasted in become blanks.
QString UnaLinea(QString texto)
{
    // Each character is replaced by exactly one blank, so the length and any caret position stay
    // valid.
    texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
    texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
    texto.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    texto.replace(QChar::LineSeparator, QLatin1Char(' '));
    return texto;
}

} // namespace

TFormConfGenAv2::TFormConfGenAv2(TDataMod& dm, Interlocutor& usuario, QWidget* padre)
    : QDialog(padre), m_ui(std::make_unique<Ui::TFormConfGenAv2>()), m_dm(dm),
      m_tabla(dm.TablaConfGen), m_usuario(usuario)
{
    m_ui->setupUi(this);
    ActivarAyudaContexto(*this, 1021);
    PonerIconosNavegador(*this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(m_ui->BOK, &QPushButton::clicked, this, &TFormConfGenAv2::BOKClick);
    connect(m_ui->BPrimero, &QToolButton::clicked, this, &TFormConfGenAv2::BPrimeroClick);
    connect(m_ui->BAnterior, &QToolButton::clicked, this, &TFormConfGenAv2::BAnteriorClick);
    connect(m_ui->BSiguiente, &QToolButton::clicked, this, &TFormConfGenAv2::BSiguienteClick);
    connect(m_ui->BUltimo, &QToolButton::clicked, this, &TFormConfGenAv2::BUltimoClick);
    connect(m_ui->BInsertar, &QToolButton::clicked, this, &TFormConfGenAv2::BInsertarClick);
    connect(m_ui->BBorrar, &QToolButton::clicked, this, &TFormConfGenAv2::BBorrarClick);
    connect(m_ui->EdDescrip, &QPlainTextEdit::textChanged, this, &TFormConfGenAv2::EdDescripChange);
    for (const PesoEnPantalla& peso : Pesos) {
        const char* campo = peso.campo;
        // campo points to a string literal, so the captured pointer outlives the connection.
        connect(m_ui.get()->*peso.control, &QSpinBox::valueChanged, this,
                [this, campo](int valor) { EdPesoChange(campo, valor); });
    }
    // The filter below swallows typed Return and Enter keys.
    m_ui->EdDescrip->installEventFilter(this);
    TraducirFormulario(this);
    m_ui->BPrimero->setToolTip(TextoQt(Traducir("SIrPrimerRegistro", "Ir a primer registro")));
    m_ui->BAnterior->setToolTip(
        TextoQt(Traducir("SIrRegistroAnterior", "Ir al registro anterior")));
    m_ui->BSiguiente->setToolTip(
        TextoQt(Traducir("SIrSiguienteRegistro", "Ir a siguiente registro")));
    m_ui->BUltimo->setToolTip(TextoQt(Traducir("SIrUltimoRegistro", "Ir a último registro")));
    m_ui->BInsertar->setToolTip(TextoQt(Traducir("SInsertarRegistro", "Insertar registro nuevo")));
    m_ui->BBorrar->setToolTip(TextoQt(Traducir("SBorrarRegistro", "Borrar registro actual")));

    // The table's own listener (the generation dialog's) keeps being told;
    // this dialog listens too while it lives.
    m_avisoAnterior = m_tabla.AlCambiarDato;
    // Captures this; the destructor puts the earlier callback back, so the table never calls a
    // destroyed dialog.
    m_tabla.AlCambiarDato = [this, anterior = m_avisoAnterior](Cursor& tabla, int campo) {
        if (anterior)
            anterior(tabla, campo);
        if (!m_escribiendo)
            Mostrar();
    };
    Mostrar();
}

TFormConfGenAv2::~TFormConfGenAv2()
{
    // Restores the earlier listener so that only the generation dialog's callback remains.
    m_tabla.AlCambiarDato = m_avisoAnterior;
}

bool TFormConfGenAv2::HayRegistro() const
{
    // A new record being inserted has no record number yet, but it still counts as a record to
    // edit.
    return m_tabla.Abierto()
           && (m_tabla.NumeroRegistro() >= 0 || m_tabla.Estado() == EstadoCursor::Insertando);
}

void TFormConfGenAv2::Mostrar()
{
    const bool hay = HayRegistro();
    // While this flag is set, the signals from setPlainText and setValue do not write back into
    // the table.
    m_mostrando = true;
    const QString descripcion = hay ? TextoQt(m_tabla.Texto("DESCRIP")) : QString();
    // Refilling the text the user is typing would move the caret.
    if (m_ui->EdDescrip->toPlainText() != descripcion)
        m_ui->EdDescrip->setPlainText(descripcion);
    m_ui->EdDescrip->setEnabled(hay);
    for (const PesoEnPantalla& peso : Pesos) {
        QSpinBox* control = m_ui.get()->*peso.control;
        // With no record, every spin box shows 0 and is disabled.
        control->setValue(hay ? LeerPesoConfGen(m_tabla, peso.campo) : 0);
        control->setEnabled(hay);
    }
    m_mostrando = false;

    const bool abierta = m_tabla.Abierto();
    const bool insertando = m_tabla.Estado() == EstadoCursor::Insertando;
    const int filas = abierta ? m_tabla.Cuenta() : 0;
    const int fila = abierta ? m_tabla.Fila() : -1;
    // While inserting, any existing row can be reached, and moving posts the insertion first.
    // Worked numbers: row 0 of 3 enables only forward; row 2 of 3 enables only backward.
    const bool atras = insertando ? filas > 0 : fila > 0;
    const bool adelante = insertando ? filas > 0 : fila >= 0 && fila < filas - 1;
    m_ui->BPrimero->setEnabled(atras);
    m_ui->BAnterior->setEnabled(atras);
    m_ui->BSiguiente->setEnabled(adelante);
    m_ui->BUltimo->setEnabled(adelante);
    m_ui->BInsertar->setEnabled(abierta);
    m_ui->BBorrar->setEnabled(hay);
}

bool TFormConfGenAv2::GrabarPendiente()
{
    // Nothing is pending, so there is nothing to post.
    if (m_tabla.Estado() != EstadoCursor::Editando && m_tabla.Estado() != EstadoCursor::Insertando)
        return true;
    if (m_tabla.Grabar())
        return true;
    AvisarNoGrabado();
    return false;
}

void TFormConfGenAv2::AvisarNoGrabado()
{
    // The warning names an empty file when the cursor has no table behind it.
    const std::string archivo = m_tabla.Tabla() ? m_tabla.Tabla()->Archivo().string() : "";
    m_usuario.Avisar(
        Titulo::Atencion,
        RellenarTexto(TraducirFormato("SNoGrabarTabla", "No se ha podido grabar en la tabla %s."),
                      {archivo}));
}

void TFormConfGenAv2::Navegar(const std::function<void()>& mover)
{
    // A refused post leaves the cursor on the edited record so the user can correct it.
    if (!GrabarPendiente())
        return;
    mover();
    Mostrar();
}

void TFormConfGenAv2::BPrimeroClick()
{
    Navegar([this] { m_tabla.Primero(); });
}

void TFormConfGenAv2::BAnteriorClick()
{
    Navegar([this] { m_tabla.Anterior(); });
}

void TFormConfGenAv2::BSiguienteClick()
{
    Navegar([this] { m_tabla.Siguiente(); });
}

void TFormConfGenAv2::BUltimoClick()
{
    Navegar([this] { m_tabla.Ultimo(); });
}

void TFormConfGenAv2::BInsertarClick()
{
    Navegar([this] { m_tabla.Insertar(); });
    // The focus moves to the description even when the pending post was refused.
    m_ui->EdDescrip->setFocus();
}

void TFormConfGenAv2::BBorrarClick()
{
    if (!HayRegistro())
        return;
    // An unsaved insertion is dropped without the question.
    if (m_tabla.Estado() == EstadoCursor::Insertando) {
        m_tabla.CancelarEdicion(); // the new record was never written
        Mostrar();
        return;
    }
    if (m_usuario.Preguntar(Traducir("SBorrarConfGen", "¿Borrar la configuración actual?"))
        != Respuesta::Si)
        return;
    // Whether or not deletion succeeds, the controls are refreshed from where the cursor ended.
    if (!m_tabla.Borrar())
        AvisarNoGrabado();
    Mostrar();
}

void TFormConfGenAv2::EdDescripChange()
{
    // Ignores changes made while the controls are being filled and keystrokes with no record
    // behind them.
    if (m_mostrando || !HayRegistro())
        return;
    QPlainTextEdit* edicion = m_ui->EdDescrip;
    const QString texto = edicion->toPlainText();
    // If the table has no DESCRIP field, nothing is written.
    const int k = m_tabla.Campo("DESCRIP");
    if (k < 0)
        return;
    std::string ansi = TextoAnsi(UnaLinea(texto));
    // Cut to the field's declared width: 50 bytes into a field of length 40 keep the first 40.
    ansi.resize(std::min<std::size_t>(ansi.size(), m_tabla.Tabla()->Campos()[k].longitud));
    // Stops the table's callback from refilling the edit in the middle of the write; Mostrar runs
    // once at the end instead.
    m_escribiendo = true;
    m_tabla.Escribir(k, ansi);
    m_escribiendo = false;
    // What the field cannot hold (a line break, text past its width) is
    // taken back from the edit at once.
    const QString guardado = TextoQt(ansi);
    if (guardado != texto) {
        // The caret is kept but clamped: a caret at 45 over a 40-character stored text goes to 40.
        const int posicion = std::min<int>(edicion->textCursor().position(), guardado.size());
        // Prevents setPlainText's textChanged from running this method again.
        m_mostrando = true;
        edicion->setPlainText(guardado);
        QTextCursor cursor = edicion->textCursor();
        cursor.setPosition(posicion);
        edicion->setTextCursor(cursor);
        m_mostrando = false;
    }
    Mostrar();
}

void TFormConfGenAv2::EdPesoChange(std::string_view campo, int valor)
{
    if (m_mostrando || !HayRegistro())
        return;
    m_escribiendo = true;
    // Writes by field name; the flag keeps the callback from refilling the spin box being dragged.
    m_tabla.EscribirNumero(campo, valor);
    m_escribiendo = false;
    Mostrar();
}

bool TFormConfGenAv2::eventFilter(QObject* objeto, QEvent* evento)
{
    // The description takes no typed line break.
    if (objeto == m_ui->EdDescrip && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Blocks both the main Return key and the keypad Enter; line breaks that are pasted in are
        // handled by UnaLinea instead.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TFormConfGenAv2::BOKClick()
{
    // When the table refuses the post, the dialog stays open after the warning.
    if (GrabarPendiente())
        accept();
}

void TFormConfGenAv2::reject()
{
    // The close box posts nothing: a pending edit would otherwise be posted
    // by the next move of the generation dialog's navigator.
    m_tabla.CancelarEdicion();
    QDialog::reject();
}

void ModificarConfiguraciones(QWidget* propietario, TDataMod& dm)
{
    // The message-box interlocutor over propietario lives only for this call.
    InterlocutorQt usuario(propietario);
    ModificarConfiguraciones(propietario, dm, usuario);
}

void ModificarConfiguraciones(QWidget* propietario, TDataMod& dm, Interlocutor& usuario)
{
    // Remembered so that only a table opened here gets closed afterwards.
    const bool abierta = dm.TablaConfGen.Abierto();
    if (!abierta && !AbrirConfGen(dm, usuario))
        return;
    {
        // The scope destroys the dialog, restoring the table's callback, before the table can be
        // closed.
        TFormConfGenAv2 dialogo(dm, usuario, propietario);
        dialogo.exec();
    }
    if (!abierta)
        CerrarConfGen(dm);
}
