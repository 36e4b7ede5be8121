#pragma once

// The generation dialog's stopwatches: they count up from zero, read from a
// clock the dialog is given, so tests can move time by hand.

#include <functional>

class Cronometro
{
public:
    // Seconds from any fixed origin; must never go back.
    using Reloj = std::function<double()>;

    explicit Cronometro(Reloj reloj);

    // Starting a stopped stopwatch resets it to zero; starting a running one
    // changes nothing.
    void Iniciar();
    // Stops it; the reading stays until the next start.
    void Parar();
    bool EnMarcha() const { return m_enMarcha; }
    // Seconds counted: since the start while running, else up to the stop.
    double Lectura() const;

private:
    Reloj m_reloj;
    bool m_enMarcha = false;
    double m_inicio = 0;
    double m_lectura = 0;
};

// The monotonic clock of the system, in seconds.
Cronometro::Reloj RelojSistema();
