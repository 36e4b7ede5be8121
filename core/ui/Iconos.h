#pragma once

#include <QIcon>
#include <QStyle>

class QWidget;

// The icon named tema in the desktop's icon theme, or the style's standard
// icon reserva when the theme has none.
QIcon IconoTema(const char* tema, QStyle::StandardPixmap reserva, const QWidget* widget);
