/*
 * Keeps observers in a vector whose slots never move: a subscription remembers its list and slot,
 * ending it nulls that slot and trims nulls from the end, and Avisar skips null slots.
 */
#include "tables/ObservadoresDataMod.h"

#include <utility>

ObservadoresDataMod::Suscripcion::Suscripcion(Suscripcion&& otra) noexcept
    : m_lista(std::exchange(otra.m_lista, nullptr)), m_lugar(otra.m_lugar)
{
}

ObservadoresDataMod::Suscripcion&
ObservadoresDataMod::Suscripcion::operator=(Suscripcion&& otra) noexcept
{
    // Without this guard a self-assignment would end the subscription and then take its own
    // emptied list, leaving it ended.
    if (this != &otra) {
        Terminar();
        m_lista = std::exchange(otra.m_lista, nullptr);
        m_lugar = otra.m_lugar;
    }
    return *this;
}

void ObservadoresDataMod::Suscripcion::Terminar()
{
    if (!m_lista)
        return;
    std::vector<ObservadorDataMod*>& lugares = m_lista->m_observadores;
    lugares[m_lugar] = nullptr;
    while (!lugares.empty() && !lugares.back())
        lugares.pop_back();
    m_lista = nullptr;
}

ObservadoresDataMod::Suscripcion ObservadoresDataMod::Suscribir(ObservadorDataMod& observador)
{
    m_observadores.push_back(&observador);
    // The new observer's slot is the last; with two slots already used, the subscription holds
    // place 2.
    return Suscripcion(this, m_observadores.size() - 1);
}

void ObservadoresDataMod::Avisar(void (ObservadorDataMod::*aviso)())
{
    // By place, not by iterator: an observer may subscribe or end a
    // subscription while it is told.
    for (std::size_t k = 0; k < m_observadores.size(); ++k)
        if (ObservadorDataMod* observador = m_observadores[k])
            (observador->*aviso)();
}
