/*
 * Builds a row of nine flat tool buttons, one per Boton value in enum order, and turns each click
 * into Pulsar with that button's index. Conectar later supplies the cursor the buttons move, the
 * search callback and the hints. Until then the search button does nothing, because no callback is
 * set, and every other button does nothing, because no cursor is set. The bookmark is kept by the
 * navigator itself: it is read from the cursor on Marcar and handed back on IrAMarca.
 */
#include "solution/ui/NavegadorTabla.h"

#include "tables/Cursor.h"

#include "core/ui/Iconos.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

NavegadorTabla::NavegadorTabla(QWidget* padre) : QWidget(padre)
{
    auto* disposicion = new QHBoxLayout(this);
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->setSpacing(1);
    // The order here must match Boton, since the index i becomes both the slot in m_botones and
    // static_cast<Boton>(i) in the click handler.
    const std::pair<const char*, QString> botones[NumBotones] = {
        {"Primero", QStringLiteral("|<")}, {"Retroceder", QStringLiteral("<<")},
        {"Anterior", QStringLiteral("<")}, {"Siguiente", QStringLiteral(">")},
        {"Avanzar", QStringLiteral(">>")}, {"Ultimo", QStringLiteral(">|")},
        {"Marcar", QStringLiteral("M")},   {"IrAMarca", QStringLiteral("->M")},
        {"Buscar", QStringLiteral("?")},
    };
    for (int i = 0; i < NumBotones; ++i) {
        auto* boton = new QToolButton(this);
        boton->setObjectName(QString::fromLatin1(botones[i].first));
        boton->setText(botones[i].second);
        boton->setAutoRaise(true);
        disposicion->addWidget(boton);
        m_botones[static_cast<std::size_t>(i)] = boton;
        connect(boton, &QToolButton::clicked, this, [this, i] { Pulsar(static_cast<Boton>(i)); });
    }
    PonerIconosNavegador(*this);
}

void NavegadorTabla::Conectar(Cursor* tabla, std::function<void()> buscar,
                              const std::array<QString, NumBotones>& consejos)
{
    m_tabla = tabla;
    m_buscar = std::move(buscar);
    for (int i = 0; i < NumBotones; ++i) {
        m_botones[static_cast<std::size_t>(i)]->setToolTip(consejos[static_cast<std::size_t>(i)]);
        m_botones[static_cast<std::size_t>(i)]->setStatusTip(consejos[static_cast<std::size_t>(i)]);
    }
}

void NavegadorTabla::Pulsar(Boton boton)
{
    // Search is handled before the cursor check, so it still runs when no cursor is set or the
    // cursor is closed.
    if (boton == Buscar) {
        if (m_buscar)
            m_buscar();
        return;
    }
    // With no cursor, or a closed one, the movement buttons, Marcar and IrAMarca do nothing, and
    // the stored bookmark is kept.
    if (!m_tabla || !m_tabla->Abierto())
        return;
    switch (boton) {
    case Primero:
        m_tabla->Primero();
        break;
    case Retroceder:
        m_tabla->Mover(-10);
        break;
    case Anterior:
        m_tabla->Anterior();
        break;
    case Siguiente:
        m_tabla->Siguiente();
        break;
    case Avanzar:
        m_tabla->Mover(10);
        break;
    case Ultimo:
        m_tabla->Ultimo();
        break;
    case Marcar:
        // m_marca starts at -1 and IrAMarca skips while it is negative, so going to a bookmark
        // before one was set does nothing.
        m_marca = m_tabla->Marca();
        break;
    case IrAMarca:
        if (m_marca >= 0)
            m_tabla->IrAMarca(m_marca);
        break;
    default:
        break;
    }
}
