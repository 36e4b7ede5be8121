#pragma once

#include <QWidget>

#include <array>
#include <functional>

class Cursor;
class QToolButton;

// The navigator of a solution frame's page: first, back 10, prior, next,
// forward 10, last, set bookmark, go to bookmark and search, over one of the
// frame's cursors.
class NavegadorTabla : public QWidget
{
    Q_OBJECT

public:
    enum Boton {
        Primero,
        Retroceder,
        Anterior,
        Siguiente,
        Avanzar,
        Ultimo,
        Marcar,
        IrAMarca,
        Buscar,
        NumBotones
    };

    explicit NavegadorTabla(QWidget* padre = nullptr);

    // The cursor the buttons move, the search command and the hints (one per
    // button, in the order of Boton).
    void Conectar(Cursor* tabla, std::function<void()> buscar,
                  const std::array<QString, NumBotones>& consejos);
    QToolButton* BotonDe(Boton boton) const { return m_botones[boton]; }
    void Pulsar(Boton boton);

private:
    std::array<QToolButton*, NumBotones> m_botones{};
    Cursor* m_tabla = nullptr;
    std::function<void()> m_buscar;
    int m_marca = -1;
};
