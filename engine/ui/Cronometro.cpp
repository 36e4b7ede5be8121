/*
 * Keeps a start time and a frozen reading, both taken from the injected clock. Lectura subtracts
 * from the clock while running and returns the frozen value once stopped.
 */
#include "engine/ui/Cronometro.h"

#include <chrono>
#include <utility>

Cronometro::Cronometro(Reloj reloj) : m_reloj(std::move(reloj)) {}

void Cronometro::Iniciar()
{
    if (m_enMarcha)
        return;
    m_enMarcha = true;
    m_inicio = m_reloj();
    m_lectura = 0;
}

void Cronometro::Parar()
{
    if (!m_enMarcha)
        return;
    m_lectura = m_reloj() - m_inicio;
    m_enMarcha = false;
}

double Cronometro::Lectura() const
{
    return m_enMarcha ? m_reloj() - m_inicio : m_lectura;
}

Cronometro::Reloj RelojSistema()
{
    return [] {
        using namespace std::chrono;
        // Only differences of these values mean anything.
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    };
}
