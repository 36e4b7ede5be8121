#include "engine/Escalera.h"

#include "engine/Bucles.h"
#include "engine/Completar.h"
#include "engine/CondicionesBusqueda.h"
#include "engine/Trabajadores.h"

#include "core/Cadena.h"
#include "core/Medidas.h"
#include "core/ParametrosGeneracion.h"

#include <algorithm>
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

// The powers a worker climbs: from the user's up to the highest that a
// large school still searches in seconds.
inline constexpr int PotenciaMaxEscalera = 5;
// The completion's work after each try of the first climb, in seconds of
// work, doubled at each climb. Over the twenty schools of docs/par.md a
// search one power higher placed in a tenth of a second what the
// completion took seconds to place: short completions, then the next power.
inline constexpr double SegundosCompletarPeldano = 1;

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
    const int alto = std::max(base, PotenciaMaxEscalera);
    const int escalones = alto - base + 1;
    const long long peldano = static_cast<long long>(trabajador)
                              + static_cast<long long>(intento) * std::max(trabajadores, 1);
    p.potencia = base + static_cast<int>(peldano % escalones);
    const long long subida = std::min<long long>(peldano / escalones, 6);
    p.segundosCompletar = SegundosCompletarPeldano * static_cast<double>(1LL << subida);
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
        contado.SegundosCompletar = p.segundosCompletar;
        ++r.intentos;
        const bool buscada = BuscarColocando(contado, busqueda);
        if (medir(p, intento, false))
            break;
        if (buscada && busqueda.ParadaUsuario == 0) {
            contado.LeerCondiciones(busqueda);
            contado.Peso = PesoSondeoCompletar;
            OpcionesCompletar opciones;
            opciones.carpetaProblemas = busqueda.CarpetaProblemas;
            opciones.segundosMejora = contado.SegundosMejora;
            opciones.alEntero = [&]() { medir(p, intento, true); };
            CompletarHorario(contado, busqueda, opciones);
            contado.Peso = 1;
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
