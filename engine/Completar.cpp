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

// With every session that may move taken out, a session that the evaluation
// refuses at each of its candidates cannot stand anywhere: proved, given
// what is fixed and the rules. The timetable is put back afterwards.
void Completador::ProbarImposibles(std::vector<int>& semillas)
{
    std::vector<std::pair<int, int>> sacadas;
    std::vector<std::vector<Eleccion>> elecciones;
    for (const SesionCompletar& sesion : m_sesiones)
        if (sesion.movible && Colocada(sesion.s)) {
            elecciones.push_back(Elecciones(sesion.s));
            sacadas.emplace_back(sesion.s, QuitarCadena(sesion.s));
        }
    std::vector<int> quedan;
    for (int u : semillas) {
        const int s = m_sesiones[static_cast<std::size_t>(u)].s;
        if (Detener()) {
            quedan.push_back(u);
            continue;
        }
        const std::vector<Eleccion> propias = Elecciones(s);
        DarProfesor(s);
        const std::vector<Eleccion> antes = Elecciones(s);
        Candidatos(m_busqueda, s, m_lista.data());
        bool cabe = false;
        for (int k = 0; m_lista[static_cast<std::size_t>(k)] != -1 && !cabe; ++k) {
            SoltarAulas(antes);
            if (Cabe(s, m_lista[static_cast<std::size_t>(k)])) {
                cabe = true;
                QuitarCadena(s);
            }
        }
        Devolver(propias);
        if (cabe || Detener()) {
            quedan.push_back(u);
            continue;
        }
        m_busqueda.Completado.imposibles.push_back(s);
        if (m_busqueda.Completado.motivo.empty())
            m_busqueda.Completado.motivo = Motivo(s);
    }
    for (std::size_t k = 0; k < sacadas.size(); ++k) {
        Devolver(elecciones[k]);
        PonerCadena(sacadas[k].first, sacadas[k].second);
    }
    semillas = quedan;
}

// Says why session s cannot stand: the group, teacher or room of one of its
// parts that has no run of free, permitted cells as long as the part on any
// day once the sessions that may move are out (the fixed ones and the
// prohibited cells fill its week); the session alone when no single one does.
std::string Completador::Motivo(int s)
{
    char texto[32];
    TextoSesion(s, texto);
    const std::string sesion = QuitarBlancosDcha(texto);
    std::string causa;
    const int dia = std::max(CeldasDia(), 1);
    const int dias = std::clamp(NumDias, 0, MaxDias);
    RecorrerAnillo(s, [&](int, const RegSesion& q) {
        if (!EsParteReal(q))
            return true;
        for (const RegEntidad* e : EntidadesDeParte(q)) {
            if (!e)
                continue;
            char w[MaxCeldas + 1];
            std::fill(w, w + MaxCeldas, '.');
            w[MaxCeldas] = 0;
            CombinarPreferencias(w, e->Preferencias, 0);
            AplicarCondicionesPref(w, e->Condiciones, 0);
            bool hay = false;
            for (int d = 0; d < dias && !hay; ++d) {
                int seguidas = 0;
                for (int c = d * dia; c < (d + 1) * dia && !hay; ++c) {
                    const bool libre =
                        e->Celdas[c] < 0 && w[c] != 'z' && (w[c] != 'x' || !NivProhib);
                    seguidas = libre ? seguidas + 1 : 0;
                    hay = seguidas >= q.Duracion;
                }
            }
            if (!hay) {
                causa = Abreviatura(*e);
                return false;
            }
        }
        return true;
    });
    return TextoImposible(sesion, causa);
}

// A closed neighbourhood without a solution: the first session still to
// place whose guard the answer needed (fallida) cannot stand with the
// others; named with the first of its group, teacher and room that esCausa
// answers for.
void Completador::Probado(const Vecindad& v, const std::function<bool(long long)>& fallida,
                          const std::function<bool(long long)>& esCausa)
{
    for (std::size_t i = 0; i < v.Tamano(); ++i) {
        if (v.origen[i] >= 0 || !fallida(-1 - static_cast<long long>(i)))
            continue;
        const SesionCompletar& sesion = m_sesiones[static_cast<std::size_t>(v.libres[i])];
        std::string causa;
        for (long long c : sesion.claves) {
            const int clase = static_cast<int>(c >> 32);
            RegEntidad* const vectores[] = {VecGrup, VecProf, VecAula};
            const int caps[] = {CapGrup, CapProf, CapAula};
            if (clase > ClaseAula || !esCausa(c))
                continue;
            if (const RegEntidad* e =
                    EntidadEnUso(vectores[clase], caps[clase],
                                 static_cast<int>(static_cast<std::uint32_t>(c)))) {
                causa = Abreviatura(*e);
                break;
            }
        }
        char texto[32];
        TextoSesion(sesion.s, texto);
        m_busqueda.Completado.imposibles.push_back(sesion.s);
        if (m_busqueda.Completado.motivo.empty())
            m_busqueda.Completado.motivo = TextoImposible(QuitarBlancosDcha(texto), causa);
        m_porColocar.erase(v.libres[i]);
        return;
    }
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
    // Each session grows its neighbourhood until it is placed, by the sizes
    // of Topes. With a time limit, the sizes are taken again until it (the
    // neighbourhoods are drawn anew each time).
    std::vector<int> pendientes = semillas;
    m_porColocar.insert(semillas.begin(), semillas.end());
    while (!pendientes.empty() && !Detener()) {
        for (const Tope& tope : Topes) {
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
                if (m_opciones.soloVentanas && tope.clase != Tope::Dias) {
                    siguen.push_back(u);
                    continue;
                }
                m_anfitrion.Usuario().Progreso(resultado.colocadas, total);
                m_semilla = u;
                const std::vector<int> vecindario =
                    tope.clase == Tope::Dias ? VentanaDias(u, static_cast<int>(tope.tamano))
                                             : Vecindario(u, tope.tamano);
                if (vecindario.empty()) {
                    siguen.push_back(u);
                    continue;
                }
                ++resultado.vecindarios;
                if (Resolver(vecindario) != Salida::Colocadas)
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
    if (m_porColocar.empty() && !Detener()) {
        DevolverMovidas();
        MenosHuecos();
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
