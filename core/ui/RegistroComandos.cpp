/*
 * Holds one QAction and one handler for each IdComando, in fixed arrays indexed by the enum value.
 * An action's triggered signal runs the handler only while the action is enabled. Places connected
 * through Colocar forward their clicks to the action and mirror its enabled state, so Habilitar on
 * the action reaches every place. Ejecutar skips the enabled check but still passes through the
 * permitir gate.
 */
#include "core/ui/RegistroComandos.h"

#include <QAbstractButton>
#include <QAction>

namespace {

constexpr std::size_t Indice(IdComando id)
{
    return static_cast<std::size_t>(id);
}

} // namespace

RegistroComandos::RegistroComandos(std::function<bool(IdComando)> permitir)
    : m_permitir(std::move(permitir))
{
    // Every action exists from construction, disabled, so Accion and Colocar work before any
    // handler is registered.
    for (std::size_t i = 0; i < m_acciones.size(); ++i) {
        auto accion = std::make_unique<QAction>();
        accion->setEnabled(false);
        const auto id = static_cast<IdComando>(i);
        // The action itself is the context object, so the connection ends when the action is
        // destroyed with the registry.
        QObject::connect(accion.get(), &QAction::triggered, accion.get(), [this, id] {
            if (Habilitado(id))
                Ejecutar(id);
        });
        m_acciones[i] = std::move(accion);
    }
}

RegistroComandos::~RegistroComandos() = default;

QAction& RegistroComandos::Accion(IdComando id) const
{
    return *m_acciones[Indice(id)];
}

void RegistroComandos::Registrar(IdComando id, Orden orden, bool habilitar)
{
    m_ordenes[Indice(id)] = std::move(orden);
    // An empty orden leaves the command disabled, whatever habilitar says.
    Habilitar(id, habilitar && Registrado(id));
}

bool RegistroComandos::Registrado(IdComando id) const
{
    return m_ordenes[Indice(id)] != nullptr;
}

void RegistroComandos::Colocar(IdComando id, QObject* lugar)
{
    QAction* accion = &Accion(id);
    if (auto* item = qobject_cast<QAction*>(lugar)) {
        QObject::connect(item, &QAction::triggered, accion, &QAction::trigger);
        QObject::connect(accion, &QAction::enabledChanged, item, &QAction::setEnabled);
        item->setEnabled(accion->isEnabled());
    } else if (auto* boton = qobject_cast<QAbstractButton*>(lugar)) {
        QObject::connect(boton, &QAbstractButton::clicked, accion, &QAction::trigger);
        QObject::connect(accion, &QAction::enabledChanged, boton, &QWidget::setEnabled);
        boton->setEnabled(accion->isEnabled());
    }
}

void RegistroComandos::Habilitar(IdComando id, bool habilitado)
{
    Accion(id).setEnabled(habilitado);
}

bool RegistroComandos::Habilitado(IdComando id) const
{
    return Accion(id).isEnabled();
}

bool RegistroComandos::Ejecutar(IdComando id)
{
    // A copy: the handler may register another in its place.
    const Orden orden = m_ordenes[Indice(id)];
    if (!orden || (m_permitir && !m_permitir(id)))
        return false;
    orden();
    return true;
}
