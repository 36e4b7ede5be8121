#include "core/ui/InterlocutorQt.h"

#include "core/ui/TextoQt.h"

#include "core/Texto.h"
#include "core/Traduccion.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>

#include <algorithm>

namespace {

// The caption of a message box; loaded by the main window at every
// activation, the Spanish default before the first.
QString TextoTitulo(Titulo titulo)
{
    switch (titulo) {
    case Titulo::Atencion:
        return TituloAtencion[0] ? TextoQt(TextoDe(TituloAtencion)) : QStringLiteral("Atención");
    case Titulo::Advertencia:
        return TituloAdvertencia[0] ? TextoQt(TextoDe(TituloAdvertencia))
                                    : QStringLiteral("Advertencia");
    case Titulo::Informacion:
        break;
    }
    return TituloInformacion[0] ? TextoQt(TextoDe(TituloInformacion))
                                : QStringLiteral("Información");
}

// Shows caja; while a dialog is open (the generation dialog asking
// " ¿ HACER COMPROBACIONES ? ") the box stands beside it, below where the
// screen has room, else above, so that it hides none of the dialog's
// displays.
int Mostrar(QMessageBox& caja)
{
    const QWidget* dialogo = QApplication::activeModalWidget();
    if (dialogo && dialogo->isVisible() && dialogo->screen()) {
        const QRect pantalla = dialogo->screen()->availableGeometry();
        const QRect ocupado = dialogo->frameGeometry();
        const QSize tamano = caja.sizeHint();
        const int x = std::clamp(ocupado.center().x() - tamano.width() / 2, pantalla.left(),
                                 std::max(pantalla.left(), pantalla.right() - tamano.width()));
        constexpr int Separacion = 8;
        if (ocupado.bottom() + Separacion + tamano.height() <= pantalla.bottom())
            caja.move(x, ocupado.bottom() + Separacion);
        else if (ocupado.top() - Separacion - tamano.height() >= pantalla.top())
            caja.move(x, ocupado.top() - Separacion - tamano.height());
    }
    QPointer<QWidget> ventana = QApplication::activeWindow();
    QPointer<QWidget> foco = QApplication::focusWidget();
    const int respuesta = caja.exec();
    // Not every window system gives the keyboard back to the window the box
    // was shown over: the key the user presses next (Esc to give a refused
    // value up, Return to post it again) would reach nothing until a click.
    if (ventana && ventana->isVisible() && ventana != &caja) {
        ventana->activateWindow();
        if (foco && foco->isVisible() && foco->window() == ventana)
            foco->setFocus(Qt::ActiveWindowFocusReason);
    }
    return respuesta;
}

} // namespace

InterlocutorQt::InterlocutorQt(QWidget* padre, QLabel* estado, QProgressBar* medidor)
    : m_padre(padre), m_estado(estado), m_medidor(medidor)
{
    m_reloj.start();
}

void InterlocutorQt::FijarVentana(QWidget* padre, QLabel* estado, QProgressBar* medidor)
{
    m_padre = padre;
    m_estado = estado;
    m_medidor = medidor;
}

void InterlocutorQt::Avisar(Titulo titulo, std::string_view texto)
{
    // "Atención" comes with what was refused or failed: the stop icon.
    Caja(titulo == Titulo::Atencion        ? QMessageBox::Critical
         : titulo == Titulo::Advertencia ? QMessageBox::Warning
                                         : QMessageBox::Information,
         titulo, texto);
}

void InterlocutorQt::AvisarExclamacion(Titulo titulo, std::string_view texto)
{
    Caja(QMessageBox::Warning, titulo, texto);
}

void InterlocutorQt::Caja(int icono, Titulo titulo, std::string_view texto)
{
    QMessageBox caja(static_cast<QMessageBox::Icon>(icono), TextoTitulo(titulo), TextoQt(texto),
                     QMessageBox::Ok, m_padre);
    Mostrar(caja);
}

Respuesta InterlocutorQt::Preguntar(std::string_view texto)
{
    QMessageBox caja(QMessageBox::Question, TextoTitulo(Titulo::Advertencia), TextoQt(texto),
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, m_padre);
    caja.setDefaultButton(QMessageBox::Yes);
    switch (Mostrar(caja)) {
    case QMessageBox::Yes:
        return Respuesta::Si;
    case QMessageBox::No:
        return Respuesta::No;
    default:
        return Respuesta::Cancelar;
    }
}

Respuesta InterlocutorQt::PreguntarSiNo(Titulo titulo, std::string_view texto)
{
    QMessageBox caja(QMessageBox::Question, TextoTitulo(titulo), TextoQt(texto),
                     QMessageBox::Yes | QMessageBox::No, m_padre);
    caja.setDefaultButton(QMessageBox::Yes);
    return Mostrar(caja) == QMessageBox::Yes ? Respuesta::Si : Respuesta::No;
}

bool InterlocutorQt::Confirmar(std::string_view texto)
{
    QMessageBox caja(QMessageBox::Information, TextoTitulo(Titulo::Informacion), TextoQt(texto),
                     QMessageBox::Ok | QMessageBox::Cancel, m_padre);
    caja.setDefaultButton(QMessageBox::Ok);
    return Mostrar(caja) == QMessageBox::Ok;
}

void InterlocutorQt::Estado(std::string_view texto)
{
    if (!m_estado)
        return;
    m_estado->setText(TextoQt(texto));
    // Long commands process no events: the status line is painted now.
    m_estado->repaint();
}

void InterlocutorQt::Ocupado(bool ocupado)
{
    if (ocupado)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void InterlocutorQt::Progreso(int hecho, int total)
{
    if (!m_medidor)
        return;
    m_medidor->setRange(0, total > 0 ? total : 1);
    m_medidor->setValue(hecho < 0 ? 0 : (hecho > total ? total : hecho));
}

void InterlocutorQt::Sondear()
{
    // Pumping events at every evaluation would cost more than the search;
    // every 30 ms keeps the Stop button responsive.
    if (m_reloj.elapsed() < 30)
        return;
    m_reloj.restart();
    QApplication::processEvents();
}
