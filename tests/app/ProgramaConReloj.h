#pragma once

// The program of ProgramaPrueba with the automatic backup's clock in the
// test's hands: the backup check reads m_ahora, and a test moves it on to
// make a backup due; and the data written each way a user writes them.

#include "tests/app/ProgramaPrueba.h"

#include "core/Estados.h"
#include "core/Parametros.h"
#include "core/Programa.h"
#include "core/Respaldo.h"

#include "tests/comun/PruebaQt.h"

#include <QString>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

template <class Usuario = InterlocutorSinCajas>
class ProgramaConRelojDe : public ProgramaPrueba<Usuario>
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
        return this->Arrancar(std::move(pasos));
    }

    // A backup named RESPALDO due once a minute has passed on the clock.
    static void RespaldoCadaMinuto()
    {
        MinutosRespaldo = 1;
        NombreRespaldo = "RESPALDO";
    }

    void LimpiarConReloj()
    {
        this->Limpiar();
        m_reloj.reset();
    }

    // The data written the way forma names, wherever the focus is: the
    // backup come due ("respaldo"), Salvar estado actual, Salvar datos como
    // (to OTRO.DAT), a tool button (its name), or a menu item (its name).
    // Answers the file written, a saved state copied under a data file's
    // name, or an empty path.
    std::filesystem::path EscribirDe(const QString& forma)
    {
        if (forma == QLatin1String("respaldo")) {
            const std::filesystem::path respaldo = RutaRespaldo();
            m_ahora += std::chrono::minutes(2);
            if (!QTest::qWaitFor([&respaldo] { return std::filesystem::exists(respaldo); }))
                return {};
            return respaldo;
        }
        if (forma == QLatin1String("MSalvarestadoactual")) {
            this->Accion("MSalvarestadoactual")->trigger();
            const std::vector<int> estados = EstadosDeDatos();
            if (estados.empty())
                return {};
            // A state is opened as a data file under a data file's name.
            const std::filesystem::path copia = this->m_casa->Ruta() / "ESTADO.DAT";
            std::filesystem::copy_file(RutaEstado(estados.back()), copia);
            return copia;
        }
        if (forma == QLatin1String("MSalvarDatosComo")) {
            const std::filesystem::path otro = this->m_casa->Ruta() / "OTRO.DAT";
            const std::shared_ptr<const bool> elegido = ElegirFichero(otro);
            this->Accion("MSalvarDatosComo")->trigger();
            if (!*elegido || !std::filesystem::exists(otro))
                return {};
            return otro;
        }
        if (forma.startsWith(QLatin1String("Speed")))
            this->Boton(forma.toLatin1().constData())->click();
        else
            this->Accion(forma.toLatin1().constData())->trigger();
        return this->m_ruta;
    }

    std::chrono::steady_clock::time_point m_ahora;
    std::unique_ptr<RelojRespaldo> m_reloj;
};

using ProgramaConReloj = ProgramaConRelojDe<>;
