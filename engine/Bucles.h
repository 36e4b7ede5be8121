#pragma once

// The placement loops: what each generation mode does between "Generar" and
// the end of the run. Every loop walks the part indexes from SesionActual
// down and hands sessions to ColocarSesion, reads EstadoParada after each
// one, and ends with FinGeneracion (banner, backup copy) when it reaches the
// end of the walk.

#include "engine/Generacion.h"

#include <string_view>

struct RegSesion;

// "Generar": resumes after a stop (EstadoParada not Parada::EnMarcha) from SesionReanudar,
// or starts the mode afresh from UltimaSesion.
void Generar(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda);

// The dialog's one-second timer: skips the session past the time limit
// (TiempoMaxSesion minutes, segundosSesion on the session stopwatch), and
// resumes the run 10 s (placing) or 1 s (moving) after a session failed,
// unless the user stopped it.
void TemporizadorGeneracion(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda,
                            double segundosSesion);

// The automatic restart after a session could not be placed or moved: the
// run resumes below that session ("Generar" pressed by the user retries it
// in the placing modes).
void ReanudarTrasFallo(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda);

// A full generation: keys, numbering, stacking, then BucleColocar. When the
// data checks find errors the dialog closes, the data frame shows them and
// the user is told that nothing is generated.
void GenerarTodas(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda);
// The checks and the regeneration before a partial run: 1 to go on; 0 after
// telling the user why (errors the data checks found included).
int PrepararColocacion(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda);

// The walk of "Todas las sesiones" (then its review pass) or of "Sesiones
// no colocadas" from SesionActual, each automatic restart made at once,
// with no completion and no end: a try of the ladder (engine/Escalera.h).
// False when the user stopped or the memory ran out.
bool BuscarColocando(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda);
// The placing loops; with the completion on, the ladder instead.
void BucleColocar(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda);
void ColocarNoColocadas(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda);
void ColocarDesplazadas(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda);
void MoverNoCondic(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda);
void MoverMarcadas(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda);
void ColocarEditada(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int s);
void MoverEditada(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int s);
void RepasarNoColocadas(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda);

// Moves the placed session of part s elsewhere (the moving modes); a failed
// move puts it back where it was with its chosen teacher and room. 1 moved.
int MoverSesion(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int s);

// Whether a placed part breaks one of the conditions the moving of sessions
// that break conditions tests (weighting, alternation, strict contiguity,
// preferences, minimum of sessions), at its own position, with the run's
// numbering.
bool IncumpleCondiciones(const TrabajoNumerar& numeracion, const RegSesion& parte);

// Displays: the counters and the banner of the session at part i; the banner
// of a session that could not be placed or moved (which arms the automatic
// restart outside a review pass); the end of a run. The memory counter,
// shown at every evaluation, is MostrarMemoria (Generacion.h).
void MostrarSesionActual(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int i);
void NoPuedoColocar(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda, int i);
// The end of a run: unplaced parts lose their undetermined choices, the
// banner shows "F I N" (and, on a line below, how many sessions stand on
// prohibited cells when the host counts any), and the whole data set is
// copied through the host to
// NombreRespaldo.DAT in the program folder; the modified flags stay as the
// run left them (set).
void FinGeneracion(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda);

// Parts of real lines that are not placed.
int ContarNoColocadas();
