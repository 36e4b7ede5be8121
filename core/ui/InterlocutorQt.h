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
    explicit InterlocutorQt(QWidget* padre, QLabel* estado = nullptr,
                            QProgressBar* medidor = nullptr);
    void Avisar(Titulo titulo, std::string_view texto) override;
    Respuesta Preguntar(std::string_view texto) override;
    Respuesta PreguntarSiNo(Titulo titulo, std::string_view texto) override;
    void Estado(std::string_view texto) override;
    void Ocupado(bool ocupado) override;
    void Progreso(int hecho, int total) override;
    void Sondear() override;
    bool Confirmar(std::string_view texto) override;

private:
    QPointer<QWidget> m_padre;
    QPointer<QLabel> m_estado;
    QPointer<QProgressBar> m_medidor;
    QElapsedTimer m_reloj;
};
