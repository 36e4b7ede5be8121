#include "engine/CompletarInterno.h"

#include "engine/Anillos.h"
#include "engine/ClausulasCadical.h"
#include "engine/CondicionesBusqueda.h"
#include "engine/Recurre.h"

#include "core/Cadena.h"
#include "core/Medidas.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace detalle_completar {

namespace {

// Counts what a session holds of each group, teacher and own room at a
// position of its domain (its cells there, once each: parts of one session
// may share a teacher at the same cells). At the first position (primera
// empty) the counts go into necesidades; at the others, an entity held
// there by a different count is noted as such.
void Necesitar(const std::vector<long long>& ocupadas, std::map<long long, int>& primera,
               std::unordered_map<long long, Necesidad>& necesidades)
{
    std::vector<long long> unicas = ocupadas;
    std::sort(unicas.begin(), unicas.end());
    unicas.erase(std::unique(unicas.begin(), unicas.end()), unicas.end());
    std::map<long long, int> cuenta;
    for (long long c : unicas)
        ++cuenta[c / MaxCeldas];
    if (primera.empty()) {
        primera = cuenta;
        for (const auto& [entidad, k] : cuenta)
            necesidades[entidad].celdas += k;
    } else if (cuenta != primera) {
        for (const auto* lado : {&cuenta, &primera})
            for (const auto& par : *lado)
                necesidades[par.first].fija = false;
    }
}

} // namespace

ClaveRegla ClaveDe(const Rehuse& r)
{
    bool fija = r.regla == Regla::Celdas && !r.otras.empty();
    for (int j : r.otras)
        fija = fija && (VecSesion[j].Estado & EstadoFija);
    return {static_cast<int>(r.regla),
            static_cast<int>(r.clase),
            r.entidad,
            r.dia,
            r.entrada,
            fija ? 1 : 0};
}

int Vecindad::Guarda(const ClaveRegla& clave)
{
    if (!prueba)
        return 0;
    auto [it, nueva] = guardas.try_emplace(clave, 0);
    if (nueva)
        it->second = clausulas->Nueva();
    return it->second;
}

int Vecindad::GuardaSesion(std::size_t i)
{
    return Guarda({static_cast<int>(Regla::Ninguna), -1, static_cast<int>(i), -1, -1, 0});
}

void Completador::Sacar(Vecindad& v, const std::vector<int>& libres)
{
    const std::size_t n = libres.size();
    v.libres = libres;
    v.partes.assign(n, -1);
    v.origen.assign(n, -1);
    v.elecciones.assign(n, {});
    for (std::size_t i = 0; i < n; ++i) {
        const int s = m_sesiones[static_cast<std::size_t>(libres[i])].s;
        v.partes[i] = s;
        v.elecciones[i] = Elecciones(s);
        v.origen[i] = QuitarCadena(s);
        v.anilloLibre[IdAnillo(s)] = i;
    }
}

void Completador::Deshacer(const Vecindad& v)
{
    for (std::size_t i = 0; i < v.Tamano(); ++i)
        QuitarCadena(v.partes[i]);
    for (std::size_t i = 0; i < v.Tamano(); ++i) {
        Devolver(v.elecciones[i]);
        if (v.origen[i] >= 0)
            PonerCadena(v.partes[i], v.origen[i]);
    }
}

// The domains: every candidate of the engine's own list (and where the
// session stood) at which the placement test accepts it, as it goes in,
// with the neighbourhood out; and what the session occupies there. Each
// position is a new variable of the solver, made here in the order of the
// sessions. For a proof, every other cell of the week is asked too, and the
// rules that refuse each position are noted (LiteralRehusada): the
// position is the session's once they are dropped.
Salida Completador::Dominios(Vecindad& v)
{
    const std::size_t n = v.Tamano();
    v.clausulas = NuevasClausulas();
    v.posiciones.assign(n, {});
    v.variables.assign(n, {});
    v.rehusos.assign(n, {});
    for (std::size_t i = 0; i < n; ++i) {
        const int s = v.partes[i];
        DarProfesor(s);
        v.elecciones[i] = Elecciones(s);
        Candidatos(m_busqueda, s, m_lista.data());
        std::vector<int> lista;
        for (int k = 0; m_lista[static_cast<std::size_t>(k)] != -1; ++k)
            lista.push_back(m_lista[static_cast<std::size_t>(k)]);
        if (v.origen[i] >= 0 && std::find(lista.begin(), lista.end(), v.origen[i]) == lista.end())
            lista.push_back(v.origen[i]);
        const std::size_t candidatas = lista.size();
        if (v.prueba)
            for (int x = 0; x < CeldasSemana(); ++x)
                if (std::find(lista.begin(), lista.begin() + static_cast<long>(candidatas), x)
                    == lista.begin() + static_cast<long>(candidatas))
                    lista.push_back(x);
        // Those in the way of the session still to place are kept only
        // when it finds no position at all (taken in at every refusal, they
        // made the neighbourhoods larger and placed fewer).
        const std::size_t estorbos = m_estorbos[m_semilla].size();
        std::map<long long, int> primera; // what the session holds at its first position
        for (std::size_t k = 0; k < lista.size(); ++k) {
            const int x = lista[k];
            if (Detener()) {
                SoltarAulas(v.elecciones[i]);
                return Salida::Parada;
            }
            SoltarAulas(v.elecciones[i]);
            std::vector<Rehuse> rehuses;
            const bool conRehuses = v.origen[i] < 0 || v.prueba;
            if (!Cabe(s, x, x == v.origen[i] ? &v.elecciones[i] : nullptr, {},
                      conRehuses ? &rehuses : nullptr)) {
                AnotarEstorbos(rehuses, v.anilloLibre);
                // A cell where the session runs past its day or across a
                // cut is none of its positions, whatever else holds.
                if (v.prueba && !FueraDelDia(rehuses))
                    v.rehusos[i].push_back(LiteralRehusada(v, rehuses));
                continue;
            }
            if (k >= candidatas) {
                // The test takes it where no candidate starts (between two
                // hours, where the candidates do not start it): none of its
                // positions either.
                QuitarCadena(s);
                continue;
            }
            const int variable = v.clausulas->Nueva();
            const std::vector<long long> ocupadas = CeldasOcupadas(s);
            for (long long c : ocupadas)
                v.celdas[c].push_back(variable);
            Necesitar(ocupadas, primera, v.necesidades);
            AnotarReglas(s, variable, v.reglas);
            for (TramoPatron& t : TramosPatron(m_busqueda, s, x, true))
                v.patrones.push_back({variable, std::move(t)});
            // Whether a group, teacher or room there has the cell marked 'p'.
            bool marcada = false;
            RecorrerAnillo(s, [&](int, const RegSesion& q) {
                marcada = EsParteReal(q) && CumplePreferencias(q, x, 1) == 0;
                return !marcada;
            });
            QuitarCadena(s);
            v.posiciones[i].push_back(x);
            v.variables[i].push_back(variable);
            v.conP.push_back(marcada);
        }
        SoltarAulas(v.elecciones[i]);
        if (v.posiciones[i].empty() && !v.prueba)
            return Salida::Fallo;
        m_estorbos[m_semilla].resize(estorbos);
    }
    return Salida::Colocadas;
}

// The literal of a position refused by the rules of rehuses: the negation of
// the guard of the one rule, or a literal kept for the set, which the guard
// of any of them, assumed, makes false.
int Completador::LiteralRehusada(Vecindad& v, const std::vector<Rehuse>& rehuses)
{
    std::vector<int> guardas;
    for (const Rehuse& r : rehuses)
        guardas.push_back(v.Guarda(ClaveDe(r)));
    std::sort(guardas.begin(), guardas.end());
    guardas.erase(std::unique(guardas.begin(), guardas.end()), guardas.end());
    if (guardas.size() == 1)
        return -guardas.front();
    auto [it, nueva] = v.rehusadas.try_emplace(guardas, 0);
    if (nueva) {
        it->second = v.clausulas->Nueva();
        for (int g : guardas)
            v.clausulas->Anadir({-it->second, -g});
    }
    return it->second;
}

// The clauses of the neighbourhood: one position a session, one session a
// cell of a group, teacher or own room, the counts of full entities, the
// rooms of the patterns the solver chooses, the rules between sessions and
// the order of interchangeable ones; in the last steps, fewer moves or
// fewer gaps than now. False when the last steps cannot gain.
bool Completador::Codificar(Vecindad& v)
{
    const std::size_t n = v.Tamano();
    Clausulas& clausulas = *v.clausulas;
    const int nvars = clausulas.Variables();
    // For a proof (Vecindad::prueba) each clause stands under the guard of
    // its rule, entity and day, or of the session still to place.
    for (std::size_t i = 0; i < n; ++i) {
        clausulas.guarda = v.origen[i] < 0 ? v.GuardaSesion(i) : 0;
        std::vector<int> alguna = v.variables[i];
        alguna.insert(alguna.end(), v.rehusos[i].begin(), v.rehusos[i].end());
        clausulas.Anadir(alguna);
        clausulas.guarda = 0;
        clausulas.AlMasUno(v.variables[i]);
        // The fewest moves: a session tries first where it stood; one still
        // to place, the positions without cells marked 'p'.
        const int meta = m_paso == Paso::Devolver ? Inicio(v.partes[i], v.posiciones[i]) : -1;
        for (std::size_t k = 0; k < v.posiciones[i].size(); ++k) {
            const int w = v.variables[i][k];
            const bool preferida = v.origen[i] < 0
                                       ? !v.conP[static_cast<std::size_t>(w - 1)]
                                       : v.posiciones[i][k] == (meta >= 0 ? meta : v.origen[i]);
            clausulas.Fase(preferida ? w : -w);
        }
    }
    if (!v.prueba)
        AnadirCoberturas(clausulas, v.celdas, v.necesidades);
    // A pattern part takes one of the pattern's rooms free at its cells; a
    // room at a cell holds one part at most, with the parts of its own. A
    // part with more free rooms than there are parts of other sessions that
    // could take one of them at its cells finds one, whatever those take:
    // the solver is not told of its rooms (nor of what it takes), and the
    // evaluation chooses. The session's own other parts are not counted:
    // with several groups of one session at the same cells, one may find
    // its rooms taken by the others, and the position is then refused when
    // the session goes in (Cabe gives the solver's rooms first) and the
    // solver told.
    std::vector<std::size_t> sesionDe(static_cast<std::size_t>(nvars) + 1);
    for (std::size_t i = 0; i < n; ++i)
        for (int w : v.variables[i])
            sesionDe[static_cast<std::size_t>(w)] = i;
    std::unordered_map<int, std::vector<std::size_t>> tramosEn; // cell -> entries of patrones
    for (std::size_t k = 0; k < v.patrones.size(); ++k)
        for (int x : v.patrones[k].second.celdas)
            tramosEn[x].push_back(k);
    // The other parts are counted at each cell and room (one counted more
    // than once only makes the count safer).
    auto holgado = [&](int w, const TramoPatron& tramo) {
        const std::size_t propia = sesionDe[static_cast<std::size_t>(w)];
        std::size_t otras = 0;
        for (int x : tramo.celdas) {
            for (std::size_t k : tramosEn[x])
                otras += sesionDe[static_cast<std::size_t>(v.patrones[k].first)] != propia;
            for (int a : tramo.aulas) {
                if (otras >= tramo.aulas.size())
                    return false;
                const auto it = v.celdas.find(ClaveCelda(Clave(ClaseAula, a), x));
                if (it != v.celdas.end())
                    for (int u : it->second)
                        otras += sesionDe[static_cast<std::size_t>(u)] != propia;
            }
        }
        return otras < tramo.aulas.size();
    };
    std::vector<bool> conAulas(v.patrones.size(), false);
    // The variables with a pattern part whose room the evaluation chooses.
    v.eligeAula.assign(static_cast<std::size_t>(nvars) + 1, false);
    for (std::size_t k = 0; k < v.patrones.size(); ++k) {
        conAulas[k] = !v.patrones[k].second.aulas.empty()
                      && v.patrones[k].second.aulas.size() <= MaxAulasPatron
                      && !holgado(v.patrones[k].first, v.patrones[k].second);
        if (!conAulas[k])
            v.eligeAula[static_cast<std::size_t>(v.patrones[k].first)] = true;
    }
    for (std::size_t k = 0; k < v.patrones.size(); ++k) {
        auto& [w, tramo] = v.patrones[k];
        if (!conAulas[k])
            continue;
        std::vector<int> aulas{-w};
        tramo.primera = clausulas.Variables() + 1;
        for (int a : tramo.aulas) {
            aulas.push_back(clausulas.Nueva());
            for (int x : tramo.celdas)
                v.celdas[ClaveCelda(Clave(ClaseAula, a), x)].push_back(aulas.back());
            clausulas.Anadir({-aulas.back(), w});
        }
        clausulas.Anadir(aulas);
    }
    const int dia = std::max(CeldasDia(), 1);
    for (auto& [clave, vars] : v.celdas) {
        std::sort(vars.begin(), vars.end());
        vars.erase(std::unique(vars.begin(), vars.end()), vars.end());
        const long long entidad = clave / MaxCeldas;
        clausulas.guarda =
            v.Guarda({static_cast<int>(Regla::Celdas), static_cast<int>(entidad >> 32),
                      static_cast<int>(static_cast<std::uint32_t>(entidad)),
                      static_cast<int>(clave % MaxCeldas) / dia, -1, 0});
        clausulas.AlMasUno(vars);
    }
    clausulas.guarda = 0;
    AnadirReglas(clausulas, v.reglas, [&](const ClaveRegla& c) { return v.Guarda(c); });
    RomperGemelas(clausulas, v.partes, v.posiciones, v.variables, v.origen);
    if (m_paso == Paso::Colocar)
        return true;
    // Putting moved sessions back: fewer of them away from where they
    // stood when the completion began than now. For fewer gaps: no more of
    // them away, and fewer teachers' gaps. Neither takes a cell marked 'p'
    // that the session holds neither now nor then.
    std::vector<int> fuera; // by session: not where it stood
    std::vector<bool> actual(static_cast<std::size_t>(nvars) + 1, false);
    int lejos = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int inicio = Inicio(v.partes[i], v.posiciones[i]);
        for (std::size_t k = 0; k < v.posiciones[i].size(); ++k) {
            const int w = v.variables[i][k];
            actual[static_cast<std::size_t>(w)] = v.posiciones[i][k] == v.origen[i];
            if (v.posiciones[i][k] == inicio)
                fuera.push_back(-w);
            else if (v.conP[static_cast<std::size_t>(w - 1)] && v.posiciones[i][k] != v.origen[i])
                clausulas.Anadir({-w});
        }
        lejos += inicio >= 0 && v.origen[i] != inicio;
    }
    const bool mejor =
        m_paso == Paso::Devolver ? lejos > 0 : AnadirHuecos(clausulas, v.celdas, actual);
    if (!mejor)
        return false;
    clausulas.AlMasK(fuera, m_paso == Paso::Devolver ? lejos - 1 : lejos);
    return true;
}

} // namespace detalle_completar
