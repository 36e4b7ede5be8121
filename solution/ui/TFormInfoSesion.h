#pragma once

#include "solution/InfoSesion.h"

#include <QWidget>

class QLabel;
class QTableWidget;
class TMainForm;

// The session information pane: the summary of the current timetable above
// the parts of one session (subject, teacher, group, room, length,
// connections). One exists at a time, docked in the main window's side
// panel; it is created on first use.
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
    QLabel* LabHoras() const { return m_labHoras; }
    QTableWidget* DGInfoSesion() const { return m_rejilla; }

private:
    void RellenarInfoSesion();

    QLabel* m_labHoras = nullptr;
    QTableWidget* m_rejilla = nullptr;
    TablaInfoSesion m_tabla{};
    bool m_titulosPuestos = false;
};

// The pane of the main window, or null while it does not exist.
TFormInfoSesion* FormInfoSesion();
// MostrarInfoSesion: the pane (created in the side panel when missing,
// the panel's other windows hidden) lists the session of part i; then the
// summary of the current timetable.
void MostrarInfoSesion(TMainForm& ventana, int i);
// Hides the pane when it exists.
void OcultarInfoSesion();
