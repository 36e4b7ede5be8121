/*
 * Limits what can be typed or pasted into line boxes, memos and grid cell editors to characters
 * CaracterSinAnsi lets through, and cuts pastes that overflow a width. ValidadorAnsi checks each
 * change to a line box or cell editor against the last accepted text, which textChanged keeps in
 * m_anterior, so it can find what the change inserted. VigilarAnsi removes such characters from a
 * memo after the change instead. ProtegerLinea moves a box's length limit into the validator, and
 * DelegadoAnsi attaches one to each text cell editor. Messages go out through a queued call, so
 * they appear after the edit is finished.
 */
#include "core/ui/EntradaAnsi.h"

#include "core/ui/TextoQt.h"

#include "core/CodigoPagina.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextCursor>

#include <algorithm>
#include <vector>

ValidadorAnsi::ValidadorAnsi(QLineEdit& linea, int ancho, std::string titulo, AvisoEntrada avisar)
    : QValidator(&linea), m_linea(linea), m_ancho(ancho), m_titulo(std::move(titulo)),
      m_avisar(std::move(avisar)), m_anterior(linea.text())
{
    // textChanged fires only after a change was accepted or set by code, so m_anterior holds the
    // text that the next validate call compares against.
    connect(&linea, &QLineEdit::textChanged, this,
            [this](const QString& texto) { m_anterior = texto; });
}

void ValidadorAnsi::Avisar(const std::string& mensaje) const
{
    // The message box would take the focus from the box in the middle of
    // its change.
    if (m_avisar)
        QMetaObject::invokeMethod(
            &m_linea, [avisar = m_avisar, mensaje] { avisar(mensaje); }, Qt::QueuedConnection);
}

QValidator::State ValidadorAnsi::validate(QString& texto, int& posicion) const
{
    // Checked before the width, so a paste with both problems is refused whole and only the
    // character is reported.
    if (const char32_t caracter = CaracterSinAnsi(texto)) {
        Avisar(AvisoSinAnsi(caracter));
        return Invalid;
    }
    // An ancho of 0 or less means no limit.
    if (m_ancho <= 0 || texto.size() <= m_ancho)
        return Acceptable;
    // What the change put in: the text between what it kept of the old
    // text at both ends.
    const QString& antes = m_anterior;
    // Example with ancho 5, old text "abcd" and new text "abXYZcd": delante 2 (ab) and detras 2
    // (cd), so puesto is 3. sitio is min(5-2-2, 3) = 1, which gives "abXcd" with the cursor at 3.
    const qsizetype comun = std::min(antes.size(), texto.size());
    qsizetype delante = 0;
    while (delante < comun && antes[delante] == texto[delante])
        ++delante;
    qsizetype detras = 0;
    // detras stops at comun - delante, so the two ends never overlap and puesto is never negative.
    while (detras < comun - delante
           && antes[antes.size() - 1 - detras] == texto[texto.size() - 1 - detras])
        ++detras;
    const qsizetype puesto = texto.size() - delante - detras;
    // One key into a full box does nothing, as under a length limit.
    if (puesto <= 1)
        return Invalid;
    // When the kept ends alone fill the width, sitio is 0 and the truncate below cuts the tail.
    const qsizetype sitio = std::clamp<qsizetype>(m_ancho - delante - detras, 0, puesto);
    texto = texto.left(delante) + texto.mid(delante, sitio) + texto.right(detras);
    texto.truncate(m_ancho);
    posicion = static_cast<int>(std::min<qsizetype>(delante + sitio, texto.size()));
    Avisar(RellenarTexto(TraducirFormato("STextoCortado", "El texto pegado no cabe en %s, que "
                                                          "admite hasta %s caracteres: se ha "
                                                          "cortado."),
                         {m_titulo, std::to_string(m_ancho)}));
    // Acceptable with texto rewritten: the box takes the shortened text and cursor position.
    return Acceptable;
}

void VigilarAnsi(QPlainTextEdit& memo, AvisoEntrada avisar)
{
    QObject::connect(&memo, &QPlainTextEdit::textChanged, &memo, [&memo, avisar] {
        const QString texto = memo.toPlainText();
        const char32_t primero = CaracterSinAnsi(texto);
        if (!primero)
            return;
        // Taken out from the end, so the positions before stay.
        const QList<uint> caracteres = texto.toUcs4();
        std::vector<std::pair<qsizetype, qsizetype>> fuera; // position, length in QChars
        qsizetype posicion = 0;
        for (uint u : caracteres) {
            const qsizetype largo = u > 0xFFFF ? 2 : 1;
            if (AnsiDeUnicode(u) < 0)
                fuera.emplace_back(posicion, largo);
            posicion += largo;
        }
        QTextCursor cursor(memo.document());
        // All removals form one undo step.
        cursor.beginEditBlock();
        // Last to first, so the stored positions of earlier characters still hold.
        for (auto k = fuera.rbegin(); k != fuera.rend(); ++k) {
            cursor.setPosition(static_cast<int>(k->first));
            cursor.setPosition(static_cast<int>(k->first + k->second), QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        cursor.endEditBlock();
        if (avisar)
            QMetaObject::invokeMethod(
                &memo, [avisar, primero] { avisar(AvisoSinAnsi(primero)); }, Qt::QueuedConnection);
    });
}

void ProtegerLinea(QLineEdit& linea, std::string titulo, AvisoEntrada avisar)
{
    const int limite = linea.maxLength();
    // A temporary QLineEdit supplies Qt's default limit. A box still at that default gets no width
    // check; a box at 40 gets ancho 40.
    const int ancho = limite < QLineEdit().maxLength() ? limite : 0;
    // The box's own limit is raised back to the default so that a long paste reaches the validator
    // whole, to be cut there with a message.
    linea.setMaxLength(QLineEdit().maxLength());
    linea.setValidator(new ValidadorAnsi(linea, ancho, std::move(titulo), std::move(avisar)));
}

namespace {

class FiltroIntro : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        auto* grid = qobject_cast<QTableView*>(objeto);
        // While a cell editor is open it has the focus, not the grid, so Return still commits the
        // edit normally.
        if (!grid || evento->type() != QEvent::KeyPress || !grid->hasFocus())
            return false;
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // Enter on the keypad carries the keypad modifier; it is dropped so that key counts as a
        // plain Enter.
        const Qt::KeyboardModifiers modificadores = tecla->modifiers() & ~Qt::KeypadModifier;
        if ((tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
            || (modificadores & ~Qt::ShiftModifier))
            return false;
        // Shift+Return becomes Backtab and keeps Shift. The Tab sent here is not Return or Enter,
        // so this filter lets it through.
        QKeyEvent tab(QEvent::KeyPress, modificadores ? Qt::Key_Backtab : Qt::Key_Tab,
                      modificadores);
        QCoreApplication::sendEvent(grid, &tab);
        // Consumed, so the dialog's default button never sees it.
        return true;
    }
};

} // namespace

void IntroComoTabEnRejilla(QTableView& grid)
{
    const QString nombre = QStringLiteral("FiltroIntro");
    // Detected by object name among direct children only.
    if (grid.findChild<QObject*>(nombre, Qt::FindDirectChildrenOnly))
        return; // once, however often the grid gets a new model
    auto* filtro = new FiltroIntro(&grid);
    filtro->setObjectName(nombre);
    grid.installEventFilter(filtro);
}

DelegadoAnsi::DelegadoAnsi(std::function<int(int columna)> ancho, AvisoEntrada avisar,
                           QObject* padre)
    : QStyledItemDelegate(padre), m_ancho(std::move(ancho)), m_avisar(std::move(avisar))
{
}

QWidget* DelegadoAnsi::createEditor(QWidget* padre, const QStyleOptionViewItem& opcion,
                                    const QModelIndex& indice) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(padre, opcion, indice);
    // Only line edit editors get a validator; any other editor is returned unchanged. The
    // validator is parented to the editor and dies with it.
    if (auto* linea = qobject_cast<QLineEdit*>(editor)) {
        const QString titulo =
            indice.model()->headerData(indice.column(), Qt::Horizontal).toString();
        // With no width function, every column is unlimited. The cut message names the column by
        // its horizontal header text.
        linea->setValidator(new ValidadorAnsi(*linea, m_ancho ? m_ancho(indice.column()) : 0,
                                              TextoAnsi(titulo), m_avisar));
    }
    return editor;
}
