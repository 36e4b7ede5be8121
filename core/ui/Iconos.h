#pragma once

#include <QIcon>
#include <QStyle>

class QWidget;

// The freedesktop icon theme the program's tool buttons are drawn from
// where the desktop's own theme lacks an icon, or where there is no desktop
// at all (Debian breeze-icon-theme, with libqt6svg6 to draw it).
inline constexpr const char* TemaIconosReserva = "breeze";

// Makes TemaIconosReserva the icon theme searched after the desktop's,
// before any themed icon is asked for.
void FijarTemaIconos();

// The icon named tema in the desktop's icon theme or in TemaIconosReserva,
// or the style's standard icon reserva when neither has it.
QIcon IconoTema(const char* tema, QStyle::StandardPixmap reserva, const QWidget* widget);

// Gives each tool button of navegador whose text is a navigator step
// ("|<", "<<", "<", ">", ">>", ">|", "M", ">M", "->M", "+", "-", "?") the
// themed icon of that step, shown alone; the text stays the button's
// accessible text and serves where no theme has the icon.
void PonerIconosNavegador(QWidget& navegador);
