#pragma once

#include "core/Interlocutor.h"

#include <QElapsedTimer>
#include <QPointer>

class QLabel;
class QProgressBar;
class QWidget;

// The dialogue with the user through message boxes, the main window's status
// line and its progress meter.
class InterlocutorQt : public Interlocutor
{
public:
    explicit InterlocutorQt(QWidget* padre = nullptr, QLabel* estado = nullptr,
                            QProgressBar* medidor = nullptr);
    // The window the message boxes belong to, its status line and meter;
    // until set, the boxes have no parent and status and progress go nowhere.
    void FijarVentana(QWidget* padre, QLabel* estado, QProgressBar* medidor);
    void Avisar(Titulo titulo, std::string_view texto) override;
    void AvisarExclamacion(Titulo titulo, std::string_view texto) override;
    Respuesta Preguntar(std::string_view texto) override;
    Respuesta PreguntarSiNo(Titulo titulo, std::string_view texto) override;
    void Estado(std::string_view texto) override;
    void Ocupado(bool ocupado) override;
    void Progreso(int hecho, int total) override;
    void Sondear() override;
    bool Confirmar(std::string_view texto) override;

private:
    void Caja(int icono, Titulo titulo, std::string_view texto);

    QPointer<QWidget> m_padre;
    QPointer<QLabel> m_estado;
    QPointer<QProgressBar> m_medidor;
    QElapsedTimer m_reloj;
};
