#include "core/ui/AnchoTitulo.h"

#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QMessageBox>

#include <algorithm>

int AnchoParaTitulo(const QWidget& ventana)
{
    QFont negrita = ventana.font();
    negrita.setBold(true);
    const QFontMetrics letra(negrita);
    // The bar's icon and its three buttons, each about a line high, the
    // gaps between them and the frame, and the padding a window manager
    // keeps around a centred title (Openbox's default theme needs ten
    // lines' worth).
    return letra.horizontalAdvance(ventana.windowTitle()) + 10 * letra.height();
}

bool AnchoTitulos::eventFilter(QObject* objeto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::Show && tipo != QEvent::WindowTitleChange)
        return false;
    auto* dialogo = qobject_cast<QDialog*>(objeto);
    if (!dialogo || !dialogo->isWindow() || qobject_cast<QMessageBox*>(dialogo)
        || (tipo == QEvent::WindowTitleChange && !dialogo->isVisible()))
        return false;
    const int ancho = AnchoParaTitulo(*dialogo);
    if (dialogo->width() >= ancho)
        return false;
    dialogo->setMaximumWidth(std::max(dialogo->maximumWidth(), ancho));
    dialogo->setMinimumWidth(std::max(dialogo->minimumWidth(), ancho));
    dialogo->resize(ancho, dialogo->height());
    return false;
}
