#pragma once

#include <QObject>

class QWidget;

// The least width at which a window manager's title bar shows the whole
// title of ventana: the title in the bold of the window's font, and room
// for the bar's icon and buttons.
int AnchoParaTitulo(const QWidget& ventana);

// Widens every dialog narrower than its title as it is shown (and when its
// title changes while shown), so that the title bar does not cut the title
// ("P…r" for "Permutar"). Message boxes size themselves and are left alone.
// Install one on the application object.
class AnchoTitulos : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};
