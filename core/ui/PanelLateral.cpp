/*
 * Keeps one child window in view at a time inside a margin-free vertical layout. Acoplar reparents
 * and shows a window while hiding the rest, Visible answers the first layout widget not hidden,
 * and CerrarVentanas closes and deletes every widget the layout holds.
 */
#include "core/ui/PanelLateral.h"

#include <QPointer>
#include <QVBoxLayout>

PanelLateral::PanelLateral(QWidget* padre) : QFrame(padre)
{
    auto* caja = new QVBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(0);
}

void PanelLateral::Acoplar(QWidget* ventana)
{
    if (!ventana)
        return;
    // Every other docked widget is hidden first, so the window shown here is the only one Visible
    // can find.
    for (int k = 0; k < layout()->count(); ++k) {
        QWidget* otra = layout()->itemAt(k)->widget();
        if (otra && otra != ventana)
            otra->hide();
    }
    if (ventana->parentWidget() != this) {
        ventana->setParent(this, Qt::Widget);
        layout()->addWidget(ventana);
    } else if (layout()->indexOf(ventana) < 0) {
        layout()->addWidget(ventana);
    }
    ventana->show();
}

void PanelLateral::Ocultar(QWidget* ventana)
{
    if (ventana && ventana->parentWidget() == this)
        ventana->hide();
}

QWidget* PanelLateral::Visible() const
{
    for (int k = 0; k < layout()->count(); ++k) {
        QWidget* ventana = layout()->itemAt(k)->widget();
        if (ventana && !ventana->isHidden())
            return ventana;
    }
    return nullptr;
}

void PanelLateral::CerrarVentanas()
{
    // Widgets are gathered first and guarded by QPointer, because closing one may delete widgets
    // or change the layout while it is being walked.
    QList<QPointer<QWidget>> ventanas;
    for (int k = 0; k < layout()->count(); ++k)
        if (QWidget* ventana = layout()->itemAt(k)->widget())
            ventanas.append(ventana);
    for (const QPointer<QWidget>& ventana : ventanas) {
        if (ventana)
            ventana->close();
        delete ventana.data();
    }
}
