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

namespace detalle_completar {

// The ring position where session s stood when the completion began, when
// it is one of posiciones; -1 otherwise.
int Completador::Inicio(int s, const std::vector<int>& posiciones) const
{
    const auto it = m_origen.find(s);
    if (it == m_origen.end()
        || std::find(posiciones.begin(), posiciones.end(), it->second) == posiciones.end())
        return -1;
    return it->second;
}

// Where entry k of m_sesiones stood when the completion began, when it may
// move and now stands placed elsewhere; -1 otherwise.
int Completador::Movida(int k) const
{
    const SesionCompletar& sesion = m_sesiones[static_cast<std::size_t>(k)];
    const auto it = m_origen.find(sesion.s);
    if (!sesion.movible || it == m_origen.end() || !Colocada(sesion.s)
        || PosicionAnillo(sesion.s) == it->second)
        return -1;
    return it->second;
}

// The placed sessions that may move and stand away from where they stood
// when the completion began, now or then on day dia.
std::vector<int> Completador::MovidasDelDia(int dia)
{
    const int celdas = std::max(CeldasDia(), 1);
    std::vector<int> movidas;
    for (int k = 0; k < static_cast<int>(m_sesiones.size()); ++k) {
        const int antes = Movida(k);
        if (antes >= 0
            && (PosicionAnillo(m_sesiones[static_cast<std::size_t>(k)].s) / celdas == dia
                || antes / celdas == dia))
            movidas.push_back(k);
    }
    return movidas;
}

// Solves the neighbourhood of a last step (no session to place in it, no
// proof drawn): whether its answer went in.
bool Completador::Mejorar(const std::vector<int>& sesiones)
{
    m_semilla = -1;
    m_cerrado = false;
    ++m_busqueda.Completado.vecindarios;
    return Resolver(sesiones) == Salida::Colocadas;
}

// Once no session is left to place, the fewest moves: the sessions moved on
// each day (now or then) are one neighbourhood, solved with fewer of them away
// from where they stood than before, until the solver finds no such
// answer; the week is gone through again while a day gains. Sessions that
// stand where they stood are not moved, and no cell marked 'p' is taken
// that was not held before, so the moves only fall. Each neighbourhood put
// in is whole and valid: a stop keeps what stands.
void Completador::DevolverMovidas()
{
    const int semana = std::clamp(NumDias, 1, MaxDias);
    m_paso = Paso::Devolver;
    for (bool mejora = true; mejora && !Detener();) {
        mejora = false;
        for (int d = 0; d < semana && !Detener(); ++d)
            for (;;) {
                const std::vector<int> movidas = MovidasDelDia(d);
                if (movidas.empty() || !Mejorar(movidas))
                    break;
                mejora = true;
            }
    }
    m_paso = Paso::Colocar;
}

// The placed sessions that may move and stand away from where they stood
// when the completion began, with a part of teacher t, and those that share
// a group, teacher or room with one of them, up to MaxHuecos.
std::vector<int> Completador::MovidasDelProfesor(int t)
{
    auto movida = [&](int k) { return Movida(k) >= 0; };
    std::vector<int> movidas;
    std::unordered_set<int> vistas;
    for (int k : m_porClave[Clave(ClaseProf, t)])
        if (movida(k) && vistas.insert(k).second)
            movidas.push_back(k);
    const std::size_t delProfesor = movidas.size();
    for (std::size_t j = 0; j < delProfesor && movidas.size() < MaxHuecos; ++j)
        for (long long c : m_sesiones[static_cast<std::size_t>(movidas[j])].claves)
            if (c >> 32 != ClaseLinea)
                for (int k : m_porClave[c])
                    if (movidas.size() < MaxHuecos && movida(k) && vistas.insert(k).second)
                        movidas.push_back(k);
    return movidas;
}

namespace {

// Teacher t's gaps, as ContarHuecos counts them.
int HuecosProfesor(int t)
{
    int huecos = 0;
    ContarHuecos(VecProf, t, &huecos, nullptr, nullptr);
    return huecos;
}

// The teachers' gaps of the timetable.
int HuecosProfesores()
{
    int total = 0;
    for (int t = 0; t < NumProf; ++t)
        total += HuecosProfesor(t);
    return total;
}

} // namespace

// Then fewer teachers' gaps without more moves: for each teacher with gaps,
// most first, those sessions (MovidasDelProfesor) solved with no more of
// them away from where they stood and fewer gaps of the teachers they hold,
// again while it gains. Once through the teachers: a second time gained
// little for its time.
void Completador::MenosHuecos()
{
    m_paso = Paso::Huecos;
    std::vector<std::pair<int, int>> profesores; // (- gaps, teacher)
    for (int t = 0; t < NumProf; ++t)
        if (const int huecos = HuecosProfesor(t); huecos > 0)
            profesores.emplace_back(-huecos, t);
    std::sort(profesores.begin(), profesores.end());
    for (const auto& [menos, t] : profesores) {
        if (Detener())
            break;
        // Each answer put in must leave fewer gaps in all, as counted on
        // the timetable: that is what ends the loop.
        for (int antes = HuecosProfesores();;) {
            const std::vector<int> movidas = MovidasDelProfesor(t);
            if (movidas.empty() || !Mejorar(movidas))
                break;
            const int despues = HuecosProfesores();
            if (despues >= antes)
                break;
            antes = despues;
        }
    }
    m_paso = Paso::Colocar;
}

} // namespace detalle_completar
