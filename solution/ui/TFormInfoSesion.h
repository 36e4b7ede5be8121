#pragma once

#include "solution/InfoSesion.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QTableWidget;
class VentanaPrincipal;

// The session information pane: the summary of the current timetable above
// the parts of one session (subject, teacher, group, room, length,
// connections). One exists at a time, docked in the main window's side
// panel; PaneInfoSesion creates it on first use.
class TFormInfoSesion : public QWidget
{
    Q_OBJECT

public:
    explicit TFormInfoSesion(QWidget* padre = nullptr);

    // Lists the parts of the session of part i (-1: no row).
    void MostrarSesion(int i);
    // Shows the summary text (Windows-1252); an empty text empties it.
    void MostrarResumen(const std::string& texto);
    const TablaInfoSesion& TablaInfo() const { return m_tabla; }
    QTableWidget* DGInfoSesion() const { return m_rejilla; }

private:
    void RellenarInfoSesion();

    QLabel* m_labHoras = nullptr;
    QTableWidget* m_rejilla = nullptr;
    TablaInfoSesion m_tabla{};
    bool m_titulosPuestos = false;
};

// The main window's one session pane, shared by its solution frames: the
// composition root owns it and hands it to every frame.
class PaneInfoSesion
{
public:
    // The pane, or null while it does not exist.
    TFormInfoSesion* Form() const { return m_pane.data(); }
    // The pane (created in the side panel when missing, the panel's other
    // windows hidden) lists the session of part i; then the summary of the
    // current timetable.
    void Mostrar(VentanaPrincipal& ventana, int i);
    // Hides the pane when it exists.
    void Ocultar();

private:
    // The side panel owns the widget; the pointer empties when it goes.
    QPointer<TFormInfoSesion> m_pane;
};
