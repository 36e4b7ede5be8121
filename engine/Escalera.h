#pragma once

// The generation past the search, when the exact completion is on: a ladder
// of tries. Each try is the search at a power, from the timetable the run
// started with and with its own seed, then the completion over what it
// left. The first try is the run's own (its seed, the user's power); the
// next ones take the powers in the order measured (PeldanoEscalera). The
// ladder ends at the first whole timetable, at the user's stop or at the
// run's time; the best timetable of its tries is the one that stays. Every
// limit inside a try counts work (the host's polls), so the same seed gives
// the same timetable on any load; only the run's total time,
// SegundosCompletar, is read on the clock.
//
// With more than one core (NucleosGeneracion), worker processes climb
// their own rungs of the ladder side by side, the program itself climbing
// worker 0's (engine/Trabajadores.h).

#include "engine/Generacion.h"

#include "core/Modelo.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The work of a try is counted in the host's polls, weighed so that a unit
// costs about the same processor time in the search and in the
// completion, and so does every round of work (the workers are judged by
// rounds, Trabajadores.h). Measured with --workers 1 and seed 1 over the
// twenty schools of docs/par.md ("Weighing the work"), thread CPU time of
// each try's search and completion apart:
//
// An evaluation of the search weighs 1. The search evaluated 5 to 29
// million positions per CPU second on the twelve schools whose search took
// more than a tenth of a second, the median 16 million (5 to 9 million on
// secondary-school, German-100_and_0 and SPAIN_20-21, 13 to 29 million on
// the others): SondeosPorSegundo of this work count as a second, the
// completion's limits, written in seconds, read that clock inside a run.
inline constexpr double SondeosPorSegundo = 15.0e6;

// The completion's work, in its own polls, each of which weighs
// PesoSondeoCompletar evaluations. Fitted to the CPU time of the 24 tries
// whose completion took more than a tenth of a second (a least-squares fit
// of the logarithm): a position tested (the placement test as a session
// goes in) about 0.3 us, its poll; each variable of a neighbourhood's
// formula, once it is built, about 2.8 us (the positions tested for it and
// the encoding: 0.5 to 3.9 us a variable, a tenth to a half of the
// completion's time, which was not counted at all); the solver, at each of
// its questions whether to stop, about 100 us a conflict since the last
// question and 0.0005 us a variable of its formula (its propagations grow
// with the formula: 44 to 290 us a question, 1 900 to 400 000 variables).
// With these, the completion's predicted time was 0.6 to 1.3 times its
// measured time on every try, the median 0.98; counting one poll a
// question or a test, as before, its rate went from 23 000 to 1 030 000
// polls a CPU second (so one weight for every poll of the completion
// could not fit).
inline constexpr long long PesoSondeoCompletar = 5;
inline constexpr long long SondeosVariableFormula = 8;
inline constexpr long long SondeosConflicto = 300;
inline constexpr long long VariablesPorSondeo = 660;

// The completion's polls that a question of its solver whether to stop
// counts: conflictos since its last question, in a formula of variables.
inline long long SondeosPreguntaSolver(long long conflictos, int variables)
{
    return 1 + conflictos * SondeosConflicto + variables / VariablesPorSondeo;
}

// The work of a round: the workers are compared at the end of each round
// (Trabajadores.h). About 20 ms of CPU at SondeosPorSegundo: short against
// the tenths of a second to tens of seconds a school takes, so that the
// parent learns a winner within a few hundredths of a second of the
// worker's own time, and long against the line a worker writes for it
// (50 a second of CPU, one write each).
inline constexpr long long SondeosPorRonda = 300000;

// A host that passes everything to another one but the clock: TiempoTotal is
// the work done through it (polls / SondeosPorSegundo), and the power and
// the completion's limit are the try's. It stops the run (PararGeneracion)
// when the other host's own clock passes tope (0 none).
class AnfitrionContado : public AnfitrionGeneracion
{
public:
    AnfitrionContado(AnfitrionGeneracion& base, EstadoBusqueda& busqueda, double tope);

    Interlocutor& Usuario() override { return m_base.Usuario(); }
    void Sondear() override { Contar(1); }
    void SondearVarias(long long sondeos) override { Contar(std::max(sondeos, 1LL)); }
    void LeerCondiciones(const EstadoBusqueda& busqueda) override;
    bool ConPantalla() override { return m_base.ConPantalla(); }
    void Mostrar(Rotulo rotulo, std::string_view texto) override { m_base.Mostrar(rotulo, texto); }
    void BotonesEnMarcha(bool enMarcha) override { m_base.BotonesEnMarcha(enMarcha); }
    void CronometroSesion(bool iniciar) override { m_base.CronometroSesion(iniciar); }
    double TiempoTotal() override { return static_cast<double>(m_sondeos) / SondeosPorSegundo; }
    int MostrarCambios() override { return m_base.MostrarCambios(); }
    void Parar(EstadoBusqueda& busqueda) override { m_base.Parar(busqueda); }
    int SalvarDatos() override { return m_base.SalvarDatos(); }
    int GuardarRespaldo(const std::string& ruta) override { return m_base.GuardarRespaldo(ruta); }
    int Regenerar(TrabajoNumerar& trabajo) override { return m_base.Regenerar(trabajo); }
    void EscribirIncidencia(int linea, std::string_view texto) override
    {
        m_base.EscribirIncidencia(linea, texto);
    }
    void Pitido() override { m_base.Pitido(); }
    int SesionesEnProhibidas() override { return m_base.SesionesEnProhibidas(); }
    void CerrarDialogo() override { m_base.CerrarDialogo(); }
    void MostrarMarcoDatos() override { m_base.MostrarMarcoDatos(); }
    void ActualizarTitulo() override { m_base.ActualizarTitulo(); }
    ServiciosNumerar Servicios() override { return m_base.Servicios(); }
    std::vector<std::string> ProgramaTrabajador() override { return m_base.ProgramaTrabajador(); }

    long long Sondeos() const { return m_sondeos; }
    // What a poll counts: 1 in the search, PesoSondeoCompletar in the
    // completion (SondearVarias counts sondeos times as much).
    long long Peso = 1;
    // The try's power (0: the other host's) and the completion's limit in
    // seconds of work.
    int Potencia = 0;
    double SegundosCompletar = 0;
    // The bound of the completion's last steps once a try is whole, in
    // seconds of work (OpcionesCompletar::segundosMejora).
    double SegundosMejora = -1;
    // The end of a try's completion in work (Sondeos), 0 none: once the
    // work reaches it the completion is told to stop (EstadoParada Parar),
    // the run going on. A rung's completion may be a tenth of a second,
    // finer than the completion's own limit (SegundosCompletar, whole
    // seconds).
    long long TopeCompletar = 0;
    // Whether that end stopped the completion since the last call.
    bool CompletarCortado() { return std::exchange(m_cortado, false); }
    // Called at every poll with the work so far and the work before it.
    std::function<void(long long, long long)> AlSondear;

private:
    void Contar(long long sondeos);

    AnfitrionGeneracion& m_base;
    EstadoBusqueda& m_busqueda;
    double m_tope;
    long long m_sondeos = 0;
    bool m_cortado = false;
};

// The share of the run's time limit that the steps after a whole timetable
// get by default, and their bound when the run has no limit.
inline constexpr double ParteMejora = 0.05;
inline constexpr double SegundosMejoraSinLimite = 3;

// The bound of the steps after a whole timetable (moved sessions put back,
// fewer teachers' gaps), in seconds of work, as the generation parameters
// ask: SegundosMejorar, or at -1 ParteMejora of SegundosCompletar
// (SegundosMejoraSinLimite when it is 0). Reads the parameters only.
double SegundosDeMejora();

// A rung of the ladder: try intento of worker trabajador of trabajadores,
// in a run of the given seed and power. The rungs are numbered
// trabajador + intento * trabajadores, so that the workers of a run climb,
// side by side, the rungs one worker climbs alone. Rung 0 is the run's own
// seed and power; the seeds of the others follow from the run's seed and
// the rung alone. The rungs go round a cycle of powers: the user's, then
// 4, 4, 5 and 3 as far as they are not below it (the user's own taking the
// place of its first in that list: power 4 climbs 4, 4, 5), the
// completion's work growing at each round of the cycle. A try's
// completion gets at least the work of its own search as well
// (SubirEscalera), so that a long search at a high power is not thrown
// away for want of a few tenths of a second to close what it left.
struct Peldano
{
    int potencia = 2;
    std::uint32_t semilla = 1;
    double segundosCompletar = 0; // the completion's least work, in SondeosPorSegundo
};
Peldano PeldanoEscalera(int trabajador, int trabajadores, int intento, std::uint32_t semilla,
                        int potencia);

// How good a timetable is: fewer sessions left, then fewer cells that a
// group, teacher or room does not want ('p', and 'x' or 'z' where allowed),
// then fewer teachers' gaps.
struct CalidadHorario
{
    int sinColocar = 0;
    int noDeseadas = 0;
    int huecos = 0;
    bool operator<(const CalidadHorario& otra) const;
};
CalidadHorario MedirHorario();

// The session parts 0..UltimaSesion as they stand.
std::vector<RegSesion> PartesDelHorario();
// Puts partes in place of the model's parts: every placed ring is taken out,
// the records copied and every placed part written into the cells by the
// engine's own primitives. Answers false, with the model's parts as they
// were, when partes are not the same parts (count, lines, lengths) or do not
// stand together without a clash.
bool PonerPartes(const std::vector<RegSesion>& partes);

// What a ladder did.
struct ResultadoEscalera
{
    int intentos = 0;
    Peldano ganador;              // the rung of the timetable that stayed
    bool entero = false;          // no session was left
    long long sondeos = 0;        // work of the whole ladder
    long long sondeosEntero = -1; // work when it was whole; -1 never
    CalidadHorario calidad;
};

// The ladder of worker trabajador over the timetable in the model, from the
// state the run's preparation left (the search at SesionActual, the
// numbering done). inicio: the timetable every try starts from. Stops at a
// whole timetable or at the stop state; leaves the best timetable found.
// A try is measured after its search, as soon as its completion placed
// every session (before the last steps, which run within
// contado.SegundosMejora: sondeosEntero is the work then) and after its
// completion; alMejorar, when given, is called each time the best so far
// improves, with the model holding it (a worker hands it to its parent
// there, so that a stop need not wait for the try under way).
ResultadoEscalera
SubirEscalera(AnfitrionContado& contado, EstadoBusqueda& busqueda, int trabajador, int trabajadores,
              std::uint32_t semilla, int potencia, const std::vector<RegSesion>& inicio,
              const std::function<void(const ResultadoEscalera&)>& alMejorar = {});

// What the run's state keeps of a ladder run by worker trabajador of
// trabajadores.
GanadorEscalera GanadorDe(const ResultadoEscalera& r, int trabajadores, int trabajador);

// The placing modes' run when the completion is on (BucleColocar and
// ColocarNoColocadas call it): the ladder in this process, or in worker
// processes when NucleosGeneracion asks for more than one and the run can
// use them; then FinGeneracion.
void ColocarEnEscalera(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda);
