#pragma once

#include <QFrame>

// The main window's side panel PanelInfo, beside the data and solution
// panels. It holds one docked window at a time (the preferences editor, the
// subject colour panel, the connection distribution panel or the session
// information pane): docking one hides the others. The windows docked here belong to the panel
// until they are closed and freed, by their own subsystem or by
// CerrarVentanas.
class PanelLateral : public QFrame
{
public:
    explicit PanelLateral(QWidget* padre = nullptr);

    // Docks ventana: made a borderless child filling the panel, shown, and
    // every other window docked here hidden.
    void Acoplar(QWidget* ventana);
    // Hides ventana when it is docked here.
    void Ocultar(QWidget* ventana);
    // The docked window in view; null when none is.
    QWidget* Visible() const;
    // Closes and frees every docked window (closing lets each write back
    // what it holds).
    void CerrarVentanas();
};
