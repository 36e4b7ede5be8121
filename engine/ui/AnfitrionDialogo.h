#pragma once

// The host of a run started from the generation dialog: the engine's poll
// pumps the window's events, its displays go to the dialog's labels, and the
// saves, the changes dialog and the regeneration go to the program's own
// windows and services.

#include "engine/Generacion.h"

#include <QElapsedTimer>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class TDataMod;
class TFormGenerar;
class VentanaPrincipal;

class AnfitrionDialogo : public AnfitrionGeneracion
{
public:
    // ventana may be null (no main window: no changes dialog, no save, no
    // data frame to show).
    AnfitrionDialogo(TFormGenerar& dialogo, TDataMod& dm, Interlocutor& usuario,
                     VentanaPrincipal* ventana);

    Interlocutor& Usuario() override { return m_usuario; }
    // Pumps the window's events at most every 30 ms: pumping at every
    // evaluation would cost more than the search.
    void Sondear() override;
    void LeerCondiciones(const EstadoBusqueda& busqueda) override;
    bool ConPantalla() override { return true; }
    void Mostrar(Rotulo rotulo, std::string_view texto) override;
    void BotonesEnMarcha(bool enMarcha) override;
    void CronometroSesion(bool iniciar) override;
    double TiempoTotal() override;
    int MostrarCambios() override;
    void Parar(EstadoBusqueda& busqueda) override;
    int SalvarDatos() override;
    // The whole data set through the data-file writer, which clears the
    // modified flags only for RutaDatos itself.
    int GuardarRespaldo(const std::string& ruta) override;
    int Regenerar(TrabajoNumerar& trabajo) override;
    void EscribirIncidencia(int linea, std::string_view texto) override;
    void Pitido() override;
    // The sessions the report of prohibitions lists.
    int SesionesEnProhibidas() override;
    void CerrarDialogo() override;
    void MostrarMarcoDatos() override;
    void ActualizarTitulo() override;
    ServiciosNumerar Servicios() override;
    std::vector<std::string> ProgramaTrabajador() override { return m_programaTrabajador; }
    // The command that starts the run's worker processes (empty: none).
    void FijarProgramaTrabajador(std::vector<std::string> programa)
    {
        m_programaTrabajador = std::move(programa);
    }

    // Called at every poll, before the events are pumped (tests press the
    // dialog's buttons here).
    std::function<void()> AlSondear;

private:
    TFormGenerar& m_dialogo;
    TDataMod& m_dm;
    Interlocutor& m_usuario;
    VentanaPrincipal* m_ventana;
    std::vector<std::string> m_programaTrabajador;
    QElapsedTimer m_pulso;
    std::set<int> m_lineasConIncidencia;
};
