/*
 * Adapts the engine's host interface to the generation dialog: labels, buttons, stopwatches,
 * stopping and closing go to m_dialogo; the changes dialog, saving, the data frame and the title
 * go to the main window when there is one; regeneration, backups and incidences go to the
 * program's services. Sondear runs the AlSondear hook on every call but pumps events only when the
 * m_pulso throttle allows it.
 */
#include "engine/ui/AnfitrionDialogo.h"

#include "engine/ui/TFormCambios.h"
#include "engine/ui/TFormGenerar.h"

#include "engine/Regenerar.h"

#include "solution/Informes.h"

#include "editing/ServiciosEdicion.h"

#include "tables/ConfGen.h"

#include "core/FicheroDatos.h"
#include "core/ui/VentanaPrincipal.h"

#include <QApplication>
#include <QCoreApplication>

AnfitrionDialogo::AnfitrionDialogo(TFormGenerar& dialogo, TDataMod& dm, Interlocutor& usuario,
                                   VentanaPrincipal* ventana)
    : m_dialogo(dialogo), m_dm(dm), m_usuario(usuario), m_ventana(ventana)
{
}

void AnfitrionDialogo::Sondear()
{
    if (AlSondear)
        AlSondear();
    // The timer is invalid until the first poll, so that poll pumps at once. After it, polls at 10
    // ms and 29 ms only run the hook, and one at 31 ms pumps and restarts the count.
    if (m_pulso.isValid() && m_pulso.elapsed() < 30)
        return;
    m_pulso.start();
    QCoreApplication::processEvents();
}

void AnfitrionDialogo::LeerCondiciones(const EstadoBusqueda&)
{
    m_dialogo.LeerCondiciones();
}

void AnfitrionDialogo::Mostrar(Rotulo rotulo, std::string_view texto)
{
    m_dialogo.MostrarRotulo(rotulo, texto);
}

void AnfitrionDialogo::BotonesEnMarcha(bool enMarcha)
{
    m_dialogo.MostrarBotones(enMarcha);
}

void AnfitrionDialogo::CronometroSesion(bool iniciar)
{
    if (iniciar)
        m_dialogo.CronoSesion().Iniciar();
    else
        m_dialogo.CronoSesion().Parar();
}

double AnfitrionDialogo::TiempoTotal()
{
    return m_dialogo.CronoTotal().Lectura();
}

int AnfitrionDialogo::MostrarCambios()
{
    // Without a main window the result is -1 and nothing is shown.
    return m_ventana ? ::MostrarCambios(*m_ventana) : -1;
}

void AnfitrionDialogo::Parar(EstadoBusqueda&)
{
    m_dialogo.BPararClick();
}

int AnfitrionDialogo::SalvarDatos()
{
    return m_ventana ? m_ventana->MSalvarDatosClick() : 0;
}

int AnfitrionDialogo::GuardarRespaldo(const std::string& ruta)
{
    return GuardarDatos(m_usuario, ruta, nullptr,
                        m_ventana ? m_ventana->Escritura() : ServiciosEscritura{});
}

int AnfitrionDialogo::Regenerar(TrabajoNumerar& trabajo)
{
    // As every run regenerates, so that a seeded run gives its recorded
    // result (Emparejamiento).
    return ::Regenerar(m_usuario, trabajo, Servicios(), Emparejamiento::PorIndice);
}

void AnfitrionDialogo::EscribirIncidencia(int linea, std::string_view texto)
{
    // insert reports false for a line already recorded, so each line gets one incidence per host,
    // and the first text is kept.
    if (m_lineasConIncidencia.insert(linea).second)
        AnadirIncidencia(m_dm, linea, texto);
}

void AnfitrionDialogo::Pitido()
{
    QApplication::beep();
}

int AnfitrionDialogo::SesionesEnProhibidas()
{
    return ContarSesionesEnProhibidas();
}

void AnfitrionDialogo::CerrarDialogo()
{
    m_dialogo.CerrarDesdeGeneracion();
}

void AnfitrionDialogo::MostrarMarcoDatos()
{
    if (m_ventana)
        m_ventana->MostrarMarcoDatos(0);
}

void AnfitrionDialogo::ActualizarTitulo()
{
    if (m_ventana)
        m_ventana->ActualizarTitulo();
}

ServiciosNumerar AnfitrionDialogo::Servicios()
{
    return ServiciosNumerarConComprobaciones(m_dm);
}
