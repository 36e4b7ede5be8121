#pragma once

// The program of ProgramaPrueba with the automatic backup's clock in the
// test's hands: the backup check reads m_ahora, and a test moves it on to
// make a backup due.

#include "tests/app/ProgramaPrueba.h"

#include "core/Parametros.h"
#include "core/Programa.h"
#include "core/Respaldo.h"

#include <chrono>
#include <memory>
#include <utility>

class ProgramaConReloj : public ProgramaPrueba<>
{
protected:
    // The program built with the backup on the test's clock; false when it
    // cannot run.
    bool ArrancarConReloj()
    {
        m_ahora = std::chrono::steady_clock::now();
        m_reloj = std::make_unique<RelojRespaldo>([this] { return m_ahora; });
        PasosPrograma pasos = PasosPorDefecto();
        pasos.ComprobarRespaldo = [this](Interlocutor& usuario,
                                         const ServiciosEscritura& escritura) {
            m_reloj->ComprobarRespaldo(usuario, escritura);
        };
        return Arrancar(std::move(pasos));
    }

    // A backup named RESPALDO due once a minute has passed on the clock.
    static void RespaldoCadaMinuto()
    {
        MinutosRespaldo = 1;
        NombreRespaldo = "RESPALDO";
    }

    void LimpiarConReloj()
    {
        Limpiar();
        m_reloj.reset();
    }

    std::chrono::steady_clock::time_point m_ahora;
    std::unique_ptr<RelojRespaldo> m_reloj;
};
