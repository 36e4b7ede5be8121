#pragma once

// A generation without a window: the host that answers the engine from
// settings, the run to its end (with the automatic restarts the dialog's
// timer would make), and a check of the result that recomputes every cell
// from the session parts without trusting the engine.

#include "engine/Generacion.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

struct OpcionesGeneracion
{
    std::string modo = "PonerTodas";
    int potencia = 2;
    std::uint32_t semilla = 1;
    bool avanzada = false;
    // The options of the conditions tree, as the dialog's option index of
    // each group (0 "No", 1 "Si", 2 "Obligatoria").
    int ponderacion = 0, alternancia = 0, contiguidad = 0, preferencias = 0;
    int prohibiciones = 1;
    int minimoSesiones = 0;
    int edificioCortes = 1;
    // The exact completion after the search, and its limit in seconds.
    bool completar = false;
    int segundosCompletar = 60;
    // The worker processes of the run with the completion on: 0 one per
    // core, 1 the run in this process.
    int nucleos = 1;
};

class AnfitrionSinVentana : public AnfitrionGeneracion
{
public:
    explicit AnfitrionSinVentana(OpcionesGeneracion opciones, Interlocutor* usuario = nullptr);

    Interlocutor& Usuario() override { return m_usuario ? *m_usuario : m_mudo; }
    void Sondear() override
    {
        if (AlSondear)
            AlSondear();
    }
    void LeerCondiciones(const EstadoBusqueda& busqueda) override;
    double TiempoTotal() override;
    int GuardarRespaldo(const std::string& ruta) override;
    void EscribirIncidencia(int linea, std::string_view texto) override;
    // The regeneration after data changes, before a partial run.
    int Regenerar(TrabajoNumerar& trabajo) override;
    ServiciosNumerar Servicios() override;

    const OpcionesGeneracion& Opciones() const { return m_opciones; }

    // Called at every evaluation (tests press Stop or Skip here).
    std::function<void()> AlSondear;
    // Writes the backup copy; none: nothing is written.
    std::function<int(const std::string&)> Respaldo;
    std::vector<std::string> Incidencias;
    std::set<int> LineasConIncidencia;
    std::vector<std::string> Respaldos; // paths the run asked to write

private:
    OpcionesGeneracion m_opciones;
    Interlocutor* m_usuario;
    InterlocutorMudo m_mudo{Respuesta::Si};
    double m_inicio;
};

struct ResultadoGeneracion
{
    double segundos = 0;
    long long evaluaciones = 0;
    int reinicios = 0;       // automatic restarts after a failed session
    bool llegoAlFin = false; // the run reached "F I N"
};

// Starts the mode of the host's options in busqueda and runs it to its end, restarting
// after each failed session as the dialog's timer does (unless the user
// stopped or the memory ran out).
ResultadoGeneracion GenerarSinVentana(AnfitrionSinVentana& anfitrion, EstadoBusqueda& busqueda);

// A part as it stood before a run, named by what it is (its subject, group,
// teacher, room and length as its line gives them) rather than by its
// number, which a regeneration before the run may change. posicion is -1
// for a part that is not fixed.
struct ParteFija
{
    std::int32_t asig = 0, grup = 0, prof = 0, aula = 0;
    std::uint8_t duracion = 0;
    std::int32_t posicion = -1;
};

// Every part in use, in the order of their numbers now, with the Position of
// the fixed ones, to check afterwards that they did not move.
std::vector<ParteFija> PosicionesFijas();

struct ComprobacionHorario
{
    int partes = 0, colocadas = 0, noColocadas = 0;
    int sesiones = 0, sesionesNoColocadas = 0;
    int huecosProfes = 0;
    int celdasP = 0, celdasX = 0, celdasZ = 0;
    int dobles = 0;         // a teacher, group or room in two sessions at once
    int celdasErroneas = 0; // cell arrays that disagree with the parts
    int fijasMovidas = 0;
    int anillosRotos = 0;
    bool valido = false;
};

// Recomputes the timetable from the parts. valido needs no double booking,
// no part in a 'z' cell (nor in an 'x' cell unless xPermitidas), no fixed
// part moved from fijas (a part of the same subject, group, teacher, room
// and length stands at each fixed Position, however the parts were
// numbered since), every ring closed and the cell arrays in step.
ComprobacionHorario ComprobarHorario(const std::vector<ParteFija>& fijas, bool xPermitidas);

// The parts the program itself stacks from the lines (its numbering and
// stacking, with ComprobacionesGeneracion), the connection grids then let go
// as a load of the written file leaves them. False when the lines could not
// be stacked.
bool ApilarPartes(Interlocutor& usuario);

// The data checks a headless run stands on until the full checks land: the
// lines in order with the cells their availability allows, the class hours
// of every group, teacher and room, and the connection sizes. Answers 1.
int ComprobacionesGeneracion(Interlocutor& usuario, TrabajoNumerar& trabajo);
