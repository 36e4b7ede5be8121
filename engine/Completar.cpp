#include "engine/Completar.h"

#include "engine/CompletarInterno.h"

#include "engine/Anillos.h"
#include "engine/Avisos.h"
#include "engine/Bucles.h"
#include "engine/Choques.h"
#include "engine/ClausulasCompletar.h"
#include "engine/Colocar.h"
#include "engine/CondicionesBusqueda.h"
#include "engine/EleccionAulas.h"
#include "engine/Generacion.h"
#include "engine/Recurre.h"

#include "core/Cadena.h"
#include "core/Disponibilidad.h"
#include "core/Medidas.h"
#include "core/Texto.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using namespace detalle_completar;

namespace detalle_completar {

bool Completador::Detener() const
{
    return m_busqueda.EstadoParada == Parada::Parar
           || (m_tope > 0 && m_anfitrion.TiempoTotal() > m_tope);
}

void Completador::Ejecutar()
{
    ResultadoCompletar& resultado = m_busqueda.Completado;
    const double inicio = m_anfitrion.TiempoTotal();
    m_tope = SegundosCompletar > 0 ? inicio + SegundosCompletar : 0;

    std::vector<int> semillas;
    for (std::size_t k = 0; k < m_sesiones.size(); ++k)
        if (!Colocada(m_sesiones[k].s))
            semillas.push_back(static_cast<int>(k));
    if (semillas.empty())
        return;
    resultado.hecha = true;
    m_anfitrion.BotonesEnMarcha(true);
    const std::string rotulo = Traducir("SCompletando", "Completando con búsqueda exacta...");
    m_anfitrion.Mostrar(Rotulo::TextoGen, rotulo);
    m_anfitrion.Usuario().Estado(rotulo);
    ProbarImposibles(semillas);

    const int total = static_cast<int>(semillas.size());
    const auto movibles = static_cast<std::size_t>(std::count_if(
        m_sesiones.begin(), m_sesiones.end(), [](const SesionCompletar& w) { return w.movible; }));
    // Each session grows its neighbourhood until it is placed, by the sizes
    // of Topes. With a time limit, the sizes are taken again until it (the
    // neighbourhoods are drawn anew each time).
    std::vector<int> pendientes = semillas;
    m_porColocar.insert(semillas.begin(), semillas.end());
    while (!pendientes.empty() && !Detener()) {
        for (const Tope& tope : Topes) {
            // A neighbourhood by keys (or by what is in the way) that would
            // hold more than half the sessions that may move is about as
            // hard for the solver as the whole school; its work ran out
            // before any answer, and that ended the round before the windows
            // of days were drawn (on the converted Orar_4_6, 392 sessions,
            // every round). The whole school comes last, as the last size,
            // but for the first size: a school that small is solved, or
            // proved, whole at once. By what is in the way, only on a small
            // school: on a larger one the windows of days place what is
            // left, and each of these costs a placement test at every
            // position of its sessions.
            if (tope.clase == Tope::Estorbos && !m_opciones.soloEstorbos
                && movibles > MaxMoviblesEstorbos)
                continue;
            if (tope.clase != Tope::Dias && !m_opciones.soloEstorbos && &tope != &Topes[0]
                && &tope != &Topes[std::size(Topes) - 1] && tope.tamano * DivisorClaves > movibles)
                continue;
            std::vector<int> siguen;
            m_agotados = 0;
            std::vector<int> sinProbar; // the sessions of this size left for the next round
            for (int u : pendientes) {
                // Placed in the neighbourhood of another, or proved impossible.
                if (!m_porColocar.count(u))
                    continue;
                if (Detener()) {
                    siguen.push_back(u);
                    continue;
                }
                // With a time limit, a neighbourhood stopped by its own
                // work ends the round: one of this size or larger would
                // often be stopped too, and the smaller ones drawn anew
                // place more in the same seconds. The sessions not tried
                // go first in the next round.
                if (m_tope > 0 && m_agotados > 0) {
                    sinProbar.push_back(u);
                    continue;
                }
                if ((m_opciones.soloVentanas && tope.clase != Tope::Dias)
                    || (m_opciones.soloEstorbos && tope.clase != Tope::Estorbos)) {
                    siguen.push_back(u);
                    continue;
                }
                m_anfitrion.Usuario().Progreso(resultado.colocadas, total);
                m_semilla = u;
                const std::vector<int> vecindario =
                    tope.clase == Tope::Dias ? VentanaDias(u, static_cast<int>(tope.tamano))
                    : tope.clase == Tope::Estorbos
                        ? VecindarioEstorbos(u, tope.tamano)
                        : Vecindario(u, tope.tamano, &tope == &Topes[std::size(Topes) - 1]);
                if (vecindario.empty()) {
                    siguen.push_back(u);
                    continue;
                }
                ++resultado.vecindarios;
                if (m_opciones.alVecindario) {
                    std::vector<int> partes;
                    for (int w : vecindario)
                        partes.push_back(m_sesiones[static_cast<std::size_t>(w)].s);
                    m_opciones.alVecindario(partes);
                }
                // A neighbourhood by what is in the way starts with every
                // session but u where it stands and lets go only what the
                // solver's answers need: one stopped by its work says
                // nothing of the larger sizes, and does not end the round.
                const int agotados = m_agotados;
                m_quietas = tope.clase == Tope::Estorbos;
                const Salida salida = Resolver(vecindario);
                m_quietas = false;
                if (tope.clase == Tope::Estorbos)
                    m_agotados = agotados;
                if (salida != Salida::Colocadas)
                    siguen.push_back(u);
                m_anfitrion.Mostrar(Rotulo::SinColSes, std::to_string(ContarNoColocadas()));
            }
            sinProbar.insert(sinProbar.end(), siguen.begin(), siguen.end());
            pendientes = sinProbar;
            if (pendientes.empty() || Detener() || (m_tope > 0 && m_agotados > 0))
                break;
        }
        if (m_tope <= 0)
            break;
    }
    // Once whole, the last steps only improve what the user already has:
    // they run within their own bound, while they gain.
    if (m_porColocar.empty() && !Detener()) {
        if (m_opciones.alEntero)
            m_opciones.alEntero();
        if (m_opciones.segundosMejora > 0) {
            const double fin = m_anfitrion.TiempoTotal() + m_opciones.segundosMejora;
            m_tope = m_tope > 0 ? std::min(m_tope, fin) : fin;
        }
        if (m_opciones.segundosMejora != 0) {
            DevolverMovidas();
            MenosHuecos();
        }
    }
    // What is left, unproved: no place was found for it, which says nothing
    // of whether one exists.
    std::vector<int> sinSitio;
    for (const int s : semillas)
        if (m_porColocar.count(s))
            sinSitio.push_back(m_sesiones[static_cast<std::size_t>(s)].s);
    if (!sinSitio.empty()) {
        const std::string primera = NombreSesion(sinSitio.front());
        const std::string texto =
            sinSitio.size() == 1
                ? TextoFormateado("SCompletarSinSitio1",
                                  "No se encontró sitio en el tiempo dado para la sesión %s.",
                                  primera.c_str())
                : TextoFormateado("SCompletarSinSitio",
                                  "No se encontró sitio en el tiempo dado para %d sesiones "
                                  "(la primera, %s).",
                                  static_cast<int>(sinSitio.size()), primera.c_str());
        resultado.motivo += (resultado.motivo.empty() ? "" : "\n") + texto;
    }
    // Moves counted once per session: one moved back where it stood in a
    // later neighbourhood is no move.
    resultado.movidas = 0;
    for (const auto& [s, posicion] : m_origen)
        if (!Colocada(s) || PosicionAnillo(s) != posicion)
            ++resultado.movidas;
}

} // namespace detalle_completar

namespace {

// Runs hacer with the engine as the completion needs it: the advanced
// mode's weighing off, the placing mode's evaluation; as it was after.
void EnModoCompletar(EstadoBusqueda& busqueda, const std::function<void()>& hacer)
{
    const int avanzada = GenAvanzada;
    const int modoPoner = busqueda.ModoPoner;
    GenAvanzada = 0;
    busqueda.ModoPoner = 1;
    busqueda.EstadoParada = Parada::EnMarcha;
    CompletarDescartada(busqueda);
    hacer();
    GenAvanzada = avanzada;
    busqueda.ModoPoner = modoPoner;
}

} // namespace

void CompletarHorario(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda,
                      const OpcionesCompletar& opciones)
{
    busqueda.Completado = ResultadoCompletar{};
    if (busqueda.ParadaUsuario)
        return;
    EnModoCompletar(busqueda, [&]() { Completador(anfitrion, busqueda, opciones).Ejecutar(); });
}

void MejorarCompletado(AnfitrionGeneracion& anfitrion, EstadoBusqueda& busqueda,
                       const std::unordered_map<int, int>& inicio)
{
    EnModoCompletar(busqueda, [&]() {
        Completador completador(anfitrion, busqueda, {});
        completador.Empezar(inicio);
        completador.DevolverMovidas();
        completador.MenosHuecos();
    });
}
