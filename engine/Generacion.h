#pragma once

// The generation parameters that the generation dialog writes and the search
// reads, the state of a run, and the host through which the engine meets
// whoever runs it (the generation dialog, or the headless runner).

#include "engine/EstadoBusqueda.h"
#include "engine/Numerar.h"

#include "core/Configuracion.h"
#include "core/Interlocutor.h"
#include "core/Parametros.h"
#include "core/ParametrosGeneracion.h"

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// The generation parameters (ModoGenerar, Potencia, the levels of the
// conditions, GenAvanzada, ...) are in core/ParametrosGeneracion.h; the state
// of a run in engine/EstadoBusqueda.h.

// The lines displaced by a manual change (the placement report writes them,
// the run that places the displaced sessions reads them).
inline constexpr int CapDesplazadas = 205;
extern std::int32_t ListaDesplazadas[CapDesplazadas];

// Where a run writes what it shows.
enum class Rotulo {
    TotSes,
    ActSes,
    SinColSes,
    CombEncontradas,
    MemDisp,
    TextoGen,
    Pot,
    Pond,
    Alter,
    Contig,
    Prefer,
    Prohib,
};

// The host of a run. The engine calls it; the generation dialog implements it
// with its controls, the headless runner from its settings. Texts are
// Windows-1252 and translated.
class AnfitrionGeneracion
{
public:
    virtual ~AnfitrionGeneracion() = default;
    // Messages and questions.
    virtual Interlocutor& Usuario() = 0;
    // Called at every position the search evaluates: lets the user press Stop
    // or Skip (which call PararGeneracion / SaltarSesion). The engine reads
    // EstadoParada afterwards.
    virtual void Sondear() {}
    // A poll after the work of sondeos of them: the exact completion's
    // solver asks whether to stop far less often than the search
    // evaluates. A host that counts no work polls once.
    virtual void SondearVarias(long long /*sondeos*/) { Sondear(); }
    // Copies the dialog's options into the parameters (the power is 1 while
    // the run reviews); at every session.
    virtual void LeerCondiciones(const EstadoBusqueda&) {}
    // Whether the counters and banners are looked at (the engine spares the
    // counting when not).
    virtual bool ConPantalla() { return false; }
    virtual void Mostrar(Rotulo, std::string_view) {}
    // The buttons: running (Stop, Skip) or idle (Generate, Leave).
    virtual void BotonesEnMarcha(bool) {}
    // The session stopwatch starts from zero / stops.
    virtual void CronometroSesion(bool) {}
    // Reading of the total stopwatch, in seconds.
    virtual double TiempoTotal() { return 0; }
    // The changes dialog over the sorted combinations: the index of the one
    // to apply, -1 none, -2 stop the run.
    virtual int MostrarCambios() { return 0; }
    // The dialog's Stop button (also when the changes dialog answers stop).
    virtual void Parar(EstadoBusqueda& busqueda);
    // The main window's save command; 1 saved.
    virtual int SalvarDatos() { return 1; }
    // Writes the whole data set to ruta without touching the modified flags;
    // 1 written.
    virtual int GuardarRespaldo(const std::string&) { return 0; }
    // The regeneration after data changes before a partial run, numbering
    // into the run's trabajo; 1 to go on.
    virtual int Regenerar(TrabajoNumerar&) { return 1; }
    // Appends the incidence of line linea unless one is recorded for it.
    virtual void EscribirIncidencia(int, std::string_view) {}
    virtual void Pitido() {}
    // The placed sessions that stand on a cell prohibited to their group,
    // teacher, room or subject, as the report of prohibitions counts them;
    // 0 for a host that does not count them.
    virtual int SesionesEnProhibidas() { return 0; }
    virtual void CerrarDialogo() {}
    virtual void MostrarMarcoDatos() {}
    virtual void ActualizarTitulo() {}
    // The data checks the numbering runs.
    virtual ServiciosNumerar Servicios() { return {}; }
    // The command that starts a worker process of the run (the program and
    // the arguments before the worker's own, engine/Trabajadores.h); empty:
    // every try runs in this process.
    virtual std::vector<std::string> ProgramaTrabajador() { return {}; }

    // The memory counter as last shown (MostrarMemoria), or as it stood
    // when last seen by a host without a display; -1 none yet.
    long MemoriaMostrada = -1;
};

// The Stop button: no automatic restart, the run stops after the session.
void PararGeneracion(EstadoBusqueda& busqueda);
// The Skip button: the search gives up the session, the loop goes on.
void SaltarSesion(EstadoBusqueda& busqueda);

// The start of a run, before the dialog opens: busqueda a fresh run (stop
// state EnMarcha, no memory held, no review, SesionPrevia -1, no incidence
// written) with SesionActual = SesionReanudar = UltimaSesion and its random
// numbers seeded; the caches of the minimum-sessions test emptied, the mode
// set. The limit of the search's memory is kept.
void IniciarGeneracion(EstadoBusqueda& busqueda, std::string_view modo, std::uint32_t semilla);

// Called at every refusal and evaluation, millions of times a run: inline,
// the counter that did not move costs a comparison before the poll; the
// display of one that moved is MostrarMemoriaMovida.
void MostrarMemoriaMovida(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda);
inline void MostrarMemoria(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda)
{
    if (anfitrion.MemoriaMostrada != busqueda.MemoriaBusqueda)
        MostrarMemoriaMovida(anfitrion, busqueda);
    anfitrion.Sondear();
}
