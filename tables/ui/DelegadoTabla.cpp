#include "tables/ui/DelegadoTabla.h"

#include "tables/ui/ModeloTabla.h"

#include "core/Interlocutor.h"
#include "core/Texto.h"
#include "core/Traduccion.h"
#include "core/ui/EntradaAnsi.h"
#include "core/ui/TextoQt.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>

DelegadoTabla::DelegadoTabla(Interlocutor& usuario, QObject* padre)
    : QStyledItemDelegate(padre), m_usuario(usuario)
{
}

QWidget* DelegadoTabla::createEditor(QWidget* padre, const QStyleOptionViewItem& opcion,
                                     const QModelIndex& indice) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(padre, opcion, indice);
    if (auto* linea = qobject_cast<QLineEdit*>(editor))
        PrepararLinea(*linea, indice);
    return editor;
}

void DelegadoTabla::PrepararLinea(QLineEdit& linea, const QModelIndex& indice) const
{
    const auto* modelo = qobject_cast<const ModeloTabla*>(indice.model());
    const int ancho = modelo ? modelo->AnchoDeColumna(indice.column()) : 0;
    const QString titulo = indice.model()
                               ->headerData(indice.column(), Qt::Horizontal)
                               .toString()
                               .replace(QLatin1Char('\n'), QLatin1Char(' '));
    linea.setValidator(new ValidadorAnsi(linea, ancho, TextoAnsi(titulo),
                                         [this](const std::string& mensaje) { Avisar(mensaje); }));
}

bool DelegadoTabla::TextoPendiente(const QModelIndex& indice, QString& texto) const
{
    if (!m_celdaPendiente.isValid() || m_celdaPendiente != indice)
        return false;
    texto = m_textoPendiente;
    m_celdaPendiente = QPersistentModelIndex();
    return true;
}

void DelegadoTabla::setEditorData(QWidget* editor, const QModelIndex& indice) const
{
    QString texto;
    if (auto* linea = qobject_cast<QLineEdit*>(editor); linea && TextoPendiente(indice, texto)) {
        linea->setText(texto);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, indice);
}

void DelegadoTabla::setModelData(QWidget* editor, QAbstractItemModel* modelo,
                                 const QModelIndex& indice) const
{
    if (auto* linea = qobject_cast<QLineEdit*>(editor)) {
        Escribir(editor, modelo, indice, linea->text());
        return;
    }
    QStyledItemDelegate::setModelData(editor, modelo, indice);
    m_aceptado = true;
}

bool DelegadoTabla::Escribir(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice,
                             const QString& texto) const
{
    const auto* tabla = qobject_cast<const ModeloTabla*>(modelo);
    m_rechazo = tabla ? tabla->Rechazo(indice, texto) : std::string();
    if (!m_rechazo.empty()) {
        // The value stays in the editor until it is mended or given up:
        // the message says how to give it up.
        m_rechazo = RellenarTexto(
            TraducirFormato("SValorRechazadoEsc", "%s Pulse Esc para recuperar el valor anterior."),
            {m_rechazo});
        m_aceptado = false;
        // Tab and Enter keep the editor open themselves; leaving the cell
        // closes it, and it is opened again with what was typed.
        if (!m_enTecla)
            Reabrir(editor, indice, texto, m_rechazo);
        return false;
    }
    m_aceptado = modelo->setData(indice, texto, Qt::EditRole);
    return m_aceptado;
}

void DelegadoTabla::Avisar(const std::string& mensaje) const
{
    m_avisando = true;
    m_usuario.Avisar(Titulo::Atencion, mensaje);
    m_avisando = false;
}

void DelegadoTabla::Reabrir(QWidget* editor, const QModelIndex& indice, const QString& texto,
                            const std::string& mensaje) const
{
    QWidget* hoja = editor ? editor->parentWidget() : nullptr;
    m_reapertura =
        Reapertura{qobject_cast<QAbstractItemView*>(hoja ? hoja->parentWidget() : nullptr),
                   QPersistentModelIndex(indice), texto, mensaje};
    auto* delegado = const_cast<DelegadoTabla*>(this);
    // Once the editor is closed and the view done with the cell left;
    // unless a command has stopped at the cell first.
    QMetaObject::invokeMethod(
        delegado, [delegado] { delegado->AtenderRechazo(); }, Qt::QueuedConnection);
}

bool DelegadoTabla::AtenderRechazo()
{
    if (!m_reapertura)
        return false;
    const Reapertura reapertura = std::move(*m_reapertura);
    m_reapertura.reset();
    Avisar(reapertura.mensaje);
    QAbstractItemView* vista = reapertura.vista;
    const QPersistentModelIndex& celda = reapertura.celda;
    if (!vista || !celda.isValid() || !vista->isVisible())
        return true;
    m_celdaPendiente = celda;
    m_textoPendiente = reapertura.texto;
    vista->setCurrentIndex(celda);
    vista->setFocus();
    vista->edit(celda);
    m_celdaPendiente = QPersistentModelIndex();
    return true;
}

DelegadoTabla::Confirmacion DelegadoTabla::Confirmar(QWidget* editor)
{
    // A message shown by the commit takes the focus, which closes the
    // editor while it is being committed: then it is not closed again,
    // and the cell stays.
    const QPointer<QWidget> vivo(editor);
    m_aceptado = false;
    m_rechazo.clear();
    m_enTecla = true;
    emit commitData(editor);
    m_enTecla = false;
    if (!vivo || vivo->isHidden())
        return Confirmacion::Cerrado;
    if (!m_rechazo.empty()) {
        // The value stays in the editor, to be mended.
        Avisar(m_rechazo);
        if (vivo)
            vivo->setFocus();
        return Confirmacion::Rechazado;
    }
    return m_aceptado ? Confirmacion::Tomado : Confirmacion::NoTomado;
}

bool DelegadoTabla::GrabarEditor(QWidget* editor)
{
    const Confirmacion confirmacion = Confirmar(editor);
    if (confirmacion == Confirmacion::Rechazado)
        return false;
    // As leaving the cell would: what the model did not take is not kept
    // in the editor either.
    if (confirmacion != Confirmacion::Cerrado)
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void DelegadoTabla::FijarTabulacion(std::function<void(int paso)> tabular)
{
    m_tabular = std::move(tabular);
}

bool DelegadoTabla::TeclaDeCelda(const QKeyEvent& tecla, bool& adelante, bool& intro)
{
    const Qt::KeyboardModifiers modificadores = tecla.modifiers() & ~Qt::KeypadModifier;
    if (modificadores & ~Qt::ShiftModifier)
        return false;
    intro = tecla.key() == Qt::Key_Return || tecla.key() == Qt::Key_Enter;
    switch (tecla.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        adelante = modificadores == Qt::NoModifier;
        return true;
    case Qt::Key_Backtab:
        adelante = false;
        return true;
    default:
        return false;
    }
}

bool DelegadoTabla::EsTabulacion(const QKeyEvent& tecla, bool& adelante) const
{
    bool intro = false;
    return m_tabular && TeclaDeCelda(tecla, adelante, intro);
}

bool DelegadoTabla::eventFilter(QObject* objeto, QEvent* evento)
{
    // While a message is shown its window has the focus; the editor stays
    // open with its text and gets the focus back.
    if (m_avisando && evento->type() == QEvent::FocusOut)
        return false;
    // A menu takes the focus only while it is open: the edit goes on, and
    // the command chosen has the value written first, or stops at it.
    if (evento->type() == QEvent::FocusOut && QApplication::activePopupWidget())
        return false;
    // The typing box inside a combo editor: only its Tab and Enter are
    // watched here; the combo is the editor the grid knows.
    auto* combo = qobject_cast<QComboBox*>(objeto->parent());
    const bool caja = combo && combo->lineEdit() == objeto;
    QWidget* editor = caja ? combo : qobject_cast<QWidget*>(objeto);
    if (evento->type() == QEvent::KeyPress && editor) {
        const auto& tecla = *static_cast<QKeyEvent*>(evento);
        // Esc gives the value up; the grid keeps the keyboard, whether or
        // not the window system still counted the editor as focused after
        // a message.
        if (tecla.key() == Qt::Key_Escape && tecla.modifiers() == Qt::NoModifier) {
            QPointer<QAbstractItemView> vista = VistaDeEditor(editor);
            emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            if (vista)
                vista->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // A number box drops what is no figure without a word: the column
        // says what it takes, as a text cell does.
        if (auto* giro = qobject_cast<QAbstractSpinBox*>(editor);
            giro && RechazarTecla(*giro, tecla))
            return true;
    }
    bool adelante = true;
    bool intro = false;
    if (evento->type() != QEvent::KeyPress || !editor
        || !TeclaDeCelda(*static_cast<QKeyEvent*>(evento), adelante, intro))
        return caja ? false : QStyledItemDelegate::eventFilter(objeto, evento);
    const Confirmacion confirmacion = Confirmar(editor);
    if (confirmacion == Confirmacion::Cerrado) {
        if (m_tabular)
            m_tabular(0);
        return true;
    }
    if (confirmacion == Confirmacion::Rechazado)
        return true;
    const bool aceptado = confirmacion == Confirmacion::Tomado;
    if (m_tabular) {
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        m_tabular(!aceptado ? 0 : adelante ? 1 : -1);
    } else {
        emit closeEditor(editor, intro      ? QAbstractItemDelegate::SubmitModelCache
                                 : adelante ? QAbstractItemDelegate::EditNextItem
                                            : QAbstractItemDelegate::EditPreviousItem);
    }
    return true;
}

QAbstractItemView* DelegadoTabla::VistaDeEditor(QWidget* editor)
{
    QWidget* hoja = editor ? editor->parentWidget() : nullptr;
    return qobject_cast<QAbstractItemView*>(hoja ? hoja->parentWidget() : nullptr);
}

bool DelegadoTabla::RechazarTecla(QAbstractSpinBox& giro, const QKeyEvent& tecla)
{
    const QString texto = tecla.text();
    if (texto.isEmpty() || !texto.at(0).isPrint() || texto.at(0).isDigit()
        || (tecla.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
        return false;
    QAbstractItemView* vista = VistaDeEditor(&giro);
    const auto* tabla = vista ? qobject_cast<const ModeloTabla*>(vista->model()) : nullptr;
    if (!tabla)
        return false;
    const QModelIndex indice = vista->indexAt(giro.geometry().center());
    const std::string rechazo = tabla->Rechazo(indice, giro.text() + texto);
    if (rechazo.empty())
        return false;
    Avisar(RellenarTexto(
        TraducirFormato("SValorRechazadoEsc", "%s Pulse Esc para recuperar el valor anterior."),
        {rechazo}));
    giro.setFocus();
    return true;
}

void IntroComoTab(QTableView& grid)
{
    IntroComoTabEnRejilla(grid);
    if (auto* delegado = dynamic_cast<DelegadoTabla*>(grid.itemDelegate()))
        delegado->FijarTabulacion([rejilla = QPointer<QTableView>(&grid)](int paso) {
            if (!rejilla || paso == 0)
                return;
            QKeyEvent tab(QEvent::KeyPress, paso > 0 ? Qt::Key_Tab : Qt::Key_Backtab,
                          paso > 0 ? Qt::NoModifier : Qt::ShiftModifier);
            QCoreApplication::sendEvent(rejilla, &tab);
        });
}
