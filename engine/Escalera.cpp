#include "engine/Escalera.h"

#include "engine/Bucles.h"
#include "engine/Completar.h"
#include "engine/CondicionesBusqueda.h"
#include "engine/Trabajadores.h"

#include "core/Cadena.h"
#include "core/Medidas.h"
#include "core/ParametrosGeneracion.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>
#include <utility>

AnfitrionContado::AnfitrionContado(AnfitrionGeneracion& base, EstadoBusqueda& busqueda, double tope)
    : m_base(base), m_busqueda(busqueda), m_tope(tope)
{
}

void AnfitrionContado::Contar(long long sondeos)
{
    const long long antes = m_sondeos;
    m_sondeos += Peso * sondeos;
    if (TopeCompletar > 0 && m_sondeos >= TopeCompletar
        && m_busqueda.EstadoParada == Parada::EnMarcha) {
        m_busqueda.EstadoParada = Parada::Parar;
        m_cortado = true;
    }
    m_base.Sondear();
    if (AlSondear)
        AlSondear(m_sondeos, antes);
    // The run's total time is the one limit read on the clock; reading it
    // at every poll would cost more than the poll: once every 65 536 units
    // of work (some 4 ms).
    if (m_tope > 0 && (m_sondeos >> 16) != (antes >> 16) && m_base.TiempoTotal() > m_tope
        && m_busqueda.ParadaUsuario == 0)
        PararGeneracion(m_busqueda);
}

void AnfitrionContado::LeerCondiciones(const EstadoBusqueda& busqueda)
{
    m_base.LeerCondiciones(busqueda);
    if (Potencia > 0 && !busqueda.Repasando)
        ::Potencia = Potencia;
    ::SegundosCompletar = static_cast<int>(SegundosCompletar + 0.5);
}

namespace {

// The ladder's order, chosen from the tries of the twenty schools of
// docs/par.md ("The order of the ladder, measured"): each school, seeds 1
// to 3, the search alone at each power 2 to 5, then the completion until
// whole (at most 8 s of work), counted in work. What they showed:
// - Power 4 places the twelve largest schools: its search took 0.03 to
//   5.7 s of work there and left 0 to 23 sessions; 28 of its 36 tries were
//   whole, 9 by the search alone, the others after 0.1 to 5.3 s of
//   completion. Power 3 left them 0 to 74 and took up to 6.8 s to close;
//   power 2, 15 to 349, closed in 7 of 36. Power 5 left 0 to 7 and was
//   whole in 35 of 36, but its search, which nothing cuts short, took up
//   to 112 s of work (ConColY13T1a 39 to 112, CONCORDIA 20 to 64,
//   ConcordiaY2016T2a 9 to 24).
// - On the eight smallest, power 4's search alone was whole in 19 of 24
//   tries, in 0.08 s of work at most, where power 2 left 0 to 33 sessions
//   and the completion took 0.04 to 0.84 s to close them, and 7 s or more
//   on MAPSY16T1d.
// - Orar_4_6 (seeds 1 to 9) was whole only at power 5 (2 of 9, 0.07 and
//   0.3 s of completion after 0.4 to 1 s of search) and at power 3 (1 of
//   9, after 5 s of completion); most tries ended one session short.
// So after the user's power the cycle goes to power 4 twice, then 5, then
// 3; a rung's completion starts at a tenth of a second of work, as much as
// the few sessions power 2 leaves on a small school need, and gets at
// least its own search's work, so that a search of 4 s at power 4 has 4 s
// to close what it left; it grows by half at each round of the cycle, for
// the gaps only a long completion closes (doubling, Orar_4_6's rungs
// spent their work on completions that closed nothing). Simulated over
// those figures (bench/par/escalera) against the order before (powers 2,
// 3, 4, 5 in turn, one second of completion, doubled at each round): one
// worker whole on all 60 runs (before, 2 runs of ConColY13T1a not within
// 60 s of work), the median time to whole 0.6 s of work (before 2.5), the
// worst 20 s (JMSS; before over 60); eight workers, the worst 4.2 s
// (before 8.2). On real runs, one worker, seeds 1 to 3: the median 0.48 s
// of work to whole (before 2.5), 59 runs of 60 within 60 s of work
// (before 56), the CPU seconds of the 60 runs 238 (before 586).
inline constexpr int OrdenPotencias[] = {4, 4, 5, 3};
// The completion's least work at the first round of the cycle, in seconds
// of work, times CrecimientoCompletar at each round up to SubidasCompletar
// times (13 s).
inline constexpr double SegundosCompletarPeldano = 0.1;
inline constexpr double CrecimientoCompletar = 1.5;
inline constexpr int SubidasCompletar = 12;
// A try's completion gets at least this share of its own search's work.
inline constexpr double ParteBusquedaCompletar = 1;

} // namespace

double SegundosDeMejora()
{
    if (SegundosMejorar >= 0)
        return SegundosMejorar;
    return SegundosCompletar > 0 ? ParteMejora * SegundosCompletar : SegundosMejoraSinLimite;
}

Peldano PeldanoEscalera(int trabajador, int trabajadores, int intento, std::uint32_t semilla,
                        int potencia)
{
    Peldano p;
    const int base = std::clamp(potencia, 1, 6);
    int ciclo[1 + std::size(OrdenPotencias)] = {base};
    int escalones = 1;
    bool propia = false;
    for (const int q : OrdenPotencias) {
        if (q < base || (q == base && !std::exchange(propia, true)))
            continue;
        ciclo[escalones++] = q;
    }
    const long long peldano = static_cast<long long>(trabajador)
                              + static_cast<long long>(intento) * std::max(trabajadores, 1);
    p.potencia = ciclo[peldano % escalones];
    const long long subida = std::min<long long>(peldano / escalones, SubidasCompletar);
    p.segundosCompletar =
        SegundosCompletarPeldano * std::pow(CrecimientoCompletar, static_cast<int>(subida));
    if (peldano == 0) {
        p.semilla = semilla;
    } else {
        std::seed_seq mezcla{semilla, static_cast<std::uint32_t>(peldano),
                             static_cast<std::uint32_t>(peldano >> 32)};
        std::uint32_t derivada[1];
        mezcla.generate(derivada, derivada + 1);
        p.semilla = derivada[0];
    }
    return p;
}

bool CalidadHorario::operator<(const CalidadHorario& otra) const
{
    return std::tie(sinColocar, noDeseadas, huecos)
           < std::tie(otra.sinColocar, otra.noDeseadas, otra.huecos);
}

CalidadHorario MedirHorario()
{
    CalidadHorario c;
    c.sinColocar = ContarNoColocadas();
    const std::pair<const RegEntidad*, int> clases[] = {{VecGrup, std::clamp(NumGrup, 0, CapGrup)},
                                                        {VecProf, std::clamp(NumProf, 0, CapProf)},
                                                        {VecAula, std::clamp(NumAula, 0, CapAula)}};
    for (const auto& [vec, cuenta] : clases)
        for (int e = 0; e < cuenta; ++e) {
            if (vec[e].Id == Ninguno)
                continue;
            int huecos = 0, noDeseadas = 0;
            ContarHuecos(vec, e, vec == VecProf ? &huecos : nullptr, nullptr, &noDeseadas);
            c.huecos += huecos;
            c.noDeseadas += noDeseadas;
        }
    return c;
}

std::vector<RegSesion> PartesDelHorario()
{
    const int n = std::clamp(UltimaSesion + 1, 0, CapSesion);
    return std::vector<RegSesion>(VecSesion, VecSesion + n);
}

namespace {

std::vector<std::pair<int, int>> Firma(const RegSesion* partes, int n)
{
    std::vector<std::pair<int, int>> firma;
    firma.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        firma.emplace_back(partes[k].Asig, partes[k].Duracion);
    std::sort(firma.begin(), firma.end());
    return firma;
}

// Takes every placed ring out and writes partes in: true when each placed
// part stood where its record says, with no clash.
bool Escribir(const std::vector<RegSesion>& partes)
{
    const int n = static_cast<int>(partes.size());
    for (int k = 0; k < n; ++k)
        if (VecSesion[k].Posicion >= 0)
            QuitarCadena(k);
    for (int k = 0; k < n; ++k) {
        VecSesion[k] = partes[static_cast<std::size_t>(k)];
        VecSesion[k].Posicion = -1;
    }
    bool bien = true;
    for (int k = 0; k < n; ++k) {
        const RegSesion& r = partes[static_cast<std::size_t>(k)];
        if (r.Posicion < 0)
            continue;
        const int anillo = r.Posicion - (r.Desplazamiento + r.NumParte) * UnidadCeldas();
        bien = PonerParte(&VecSesion[k], k, anillo, false) == PartePuesta
               && VecSesion[k].Posicion == r.Posicion && bien;
    }
    return bien;
}

// Whether the completion proved every session left impossible: no other
// try places them.
bool TodasImposibles(const EstadoBusqueda& busqueda)
{
    const std::vector<int>& imposibles = busqueda.Completado.imposibles;
    if (imposibles.empty())
        return false;
    const int ultima = std::min(UltimaSesion, CapSesion - 1);
    for (int k = 0; k <= ultima; ++k)
        if (EsParteReal(VecSesion[k]) && VecSesion[k].Posicion < 0
            && std::none_of(imposibles.begin(), imposibles.end(),
                            [k](int s) { return MismaCadena(k, s); }))
            return false;
    return true;
}

} // namespace

bool PonerPartes(const std::vector<RegSesion>& partes)
{
    const int n = std::clamp(UltimaSesion + 1, 0, CapSesion);
    if (static_cast<int>(partes.size()) != n || Firma(partes.data(), n) != Firma(VecSesion, n))
        return false;
    for (const RegSesion& r : partes)
        if (r.Siguiente < 0 || r.Siguiente >= n)
            return false;
    const std::vector<RegSesion> antes = PartesDelHorario();
    const bool puestas = Escribir(partes);
    if (!puestas)
        Escribir(antes);
    InvalidarCachesBusqueda();
    return puestas;
}

ResultadoEscalera SubirEscalera(AnfitrionContado& contado, EstadoBusqueda& busqueda, int trabajador,
                                int trabajadores, std::uint32_t semilla, int potencia,
                                const std::vector<RegSesion>& inicio,
                                const std::function<void(const ResultadoEscalera&)>& alMejorar)
{
    ResultadoEscalera r;
    std::vector<RegSesion> mejor;
    ResultadoCompletar completadoMejor;
    bool hayMejor = false;
    int intentoMejor = -1;
    // Keeps the model's timetable when it is the best so far; answers
    // whether it is whole. The completion's timetable takes the place of
    // its own try's search when it is no worse, so that what the
    // completion found (the sessions it proved impossible) stays with it.
    auto medir = [&](const Peldano& p, int intento, bool completado) {
        const CalidadHorario c = MedirHorario();
        if (!hayMejor || c < r.calidad
            || (completado && intentoMejor == intento && !(r.calidad < c))) {
            intentoMejor = intento;
            mejor = PartesDelHorario();
            completadoMejor = busqueda.Completado;
            r.calidad = c;
            r.ganador = p;
            hayMejor = true;
            if (c.sinColocar == 0 && !r.entero) {
                r.entero = true;
                r.sondeosEntero = contado.Sondeos();
            }
            r.sondeos = contado.Sondeos();
            if (alMejorar)
                alMejorar(r);
        }
        return c.sinColocar == 0;
    };
    for (int intento = 0;; ++intento) {
        const Peldano p = PeldanoEscalera(trabajador, trabajadores, intento, semilla, potencia);
        if (intento > 0 || trabajador > 0) {
            if (intento > 0 && !PonerPartes(inicio))
                break;
            busqueda.Aleatorio.seed(p.semilla);
            busqueda.SesionActual = busqueda.SesionReanudar = UltimaSesion;
            busqueda.SesionPrevia = -1;
            busqueda.Completado = ResultadoCompletar{};
            InvalidarCachesBusqueda();
        }
        contado.Potencia = p.potencia;
        contado.SegundosCompletar = std::ceil(p.segundosCompletar);
        ++r.intentos;
        const long long antes = contado.Sondeos();
        const bool buscada = BuscarColocando(contado, busqueda);
        if (medir(p, intento, false))
            break;
        if (buscada && busqueda.ParadaUsuario == 0) {
            // The rung's work, at least the search's share; the completion's
            // own limit in whole seconds above it, as it measured.
            const double trabajo =
                std::max(p.segundosCompletar * SondeosPorSegundo,
                         ParteBusquedaCompletar * static_cast<double>(contado.Sondeos() - antes));
            contado.SegundosCompletar = std::ceil(trabajo / SondeosPorSegundo);
            contado.LeerCondiciones(busqueda);
            contado.Peso = PesoSondeoCompletar;
            contado.TopeCompletar = contado.Sondeos() + std::llround(trabajo);
            OpcionesCompletar opciones;
            opciones.carpetaProblemas = busqueda.CarpetaProblemas;
            opciones.segundosMejora = contado.SegundosMejora;
            // Once whole, the last steps keep their own bound.
            opciones.alEntero = [&]() {
                contado.TopeCompletar = 0;
                medir(p, intento, true);
            };
            CompletarHorario(contado, busqueda, opciones);
            contado.TopeCompletar = 0;
            contado.Peso = 1;
            if (contado.CompletarCortado() && busqueda.ParadaUsuario == 0)
                busqueda.EstadoParada = Parada::EnMarcha;
            if (medir(p, intento, true))
                break;
        }
        if (busqueda.ParadaUsuario || busqueda.MemoriaAgotada || TodasImposibles(busqueda))
            break;
    }
    if (hayMejor && !r.entero) {
        PonerPartes(mejor);
        busqueda.Completado = std::move(completadoMejor);
    }
    r.sondeos = contado.Sondeos();
    return r;
}

GanadorEscalera GanadorDe(const ResultadoEscalera& r, int trabajadores, int trabajador)
{
    GanadorEscalera g;
    g.trabajadores = trabajadores;
    g.trabajador = trabajador;
    g.potencia = r.ganador.potencia;
    g.semilla = r.ganador.semilla;
    g.intentos = r.intentos;
    g.entero = r.entero;
    g.sondeos = r.sondeos;
    g.sondeosEntero = r.sondeosEntero;
    return g;
}

void ColocarEnEscalera(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda)
{
    anfitrion.LeerCondiciones(busqueda);
    const int potencia = ::Potencia;
    const double tope = SegundosCompletar > 0 ? anfitrion.TiempoTotal() + SegundosCompletar : 0;
    const std::vector<RegSesion> inicio = PartesDelHorario();
    const double mejora = SegundosDeMejora();
    const int nucleos = MostrarCambiosOpt == 1 ? 1 : NucleosDeLaGeneracion();
    bool hecha = false;
    if (nucleos > 1)
        hecha = GenerarEnTrabajadores(anfitrion, busqueda, nucleos, potencia, tope, mejora);
    if (!hecha) {
        AnfitrionContado contado(anfitrion, busqueda, tope);
        contado.SegundosMejora = mejora;
        double segundosEntero = -1;
        auto alMejorar = [&](const ResultadoEscalera& r) {
            if (r.entero && segundosEntero < 0)
                segundosEntero = anfitrion.TiempoTotal();
        };
        busqueda.Ganador = GanadorDe(
            SubirEscalera(contado, busqueda, 0, 1, busqueda.Semilla, potencia, inicio, alMejorar),
            1, 0);
        busqueda.Ganador.segundosEntero = segundosEntero;
    }
    if (busqueda.MemoriaAgotada)
        return;
    FinGeneracion(anfitrion, busqueda);
}
