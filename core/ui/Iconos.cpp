#include "core/ui/Iconos.h"

#include <QApplication>
#include <QWidget>

QIcon IconoTema(const char* tema, QStyle::StandardPixmap reserva, const QWidget* widget)
{
    const QString nombre = QString::fromLatin1(tema);
    if (QIcon::hasThemeIcon(nombre))
        return QIcon::fromTheme(nombre);
    const QStyle* estilo = widget ? widget->style() : QApplication::style();
    return estilo->standardIcon(reserva, nullptr, widget);
}
