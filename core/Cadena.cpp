/*
 * Reads rings of session parts linked by Siguiente: which group, teacher or room a part occupies,
 * whether two parts share a ring, how all parts group into sessions, whether two part arrays hold
 * the same sessions, what two rings hold at given positions, and a list of each ring with its
 * lines and length. Walks over the model go through RecorrerCadena, which bounds the steps and
 * reports a ring that does not close. The position comparisons collect into fixed arrays of
 * MaxListaComparar entries and answer false when these overflow. Nothing here writes cells.
 */
#include "core/Cadena.h"

#include "core/CadenaInterna.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

using namespace cadena;

namespace {

// The most entries a comparison lists from one ring at one position: a
// connection holds at most 100 lines, so 200 leaves room for split parts.
constexpr int MaxListaComparar = 200;

// The candidates are tried in the order given, so a later field counts only when every earlier one
// is not a real index.
int PrimeraReal(std::initializer_list<int> candidatos)
{
    for (int c : candidatos)
        if (EsIndiceReal(c))
            return c;
    return Ninguno;
}

} // namespace

int GrupoDeParte(const RegSesion& parte)
{
    return PrimeraReal({parte.GrupReasig, parte.Grup});
}

int ProfDeParte(const RegSesion& parte)
{
    // Example: ProfReasig 4 with Prof 7 answers 4, and once ProfReasig is not real the answer is
    // 7.
    return PrimeraReal({parte.ProfReasig, parte.Prof, parte.ProfAsignado});
}

int AulaDeParte(const RegSesion& parte)
{
    return PrimeraReal({parte.AulaReasig, parte.Aula, parte.AulaAsignada});
}

bool MismaCadena(int a, int b)
{
    const RegSesion* sa = PtrSesion(a);
    const RegSesion* sb = PtrSesion(b);
    if (!sa || !sb)
        return false;
    if (a == b)
        return true;
    // A part whose link is itself forms a ring of one, so a different part cannot be in it.
    if (sa->Siguiente == a || sb->Siguiente == b)
        return false;
    bool encontrada = false;
    // The walk stops on reaching b. If the ring from a is cut short or never reaches b, encontrada
    // stays false.
    RecorrerCadena(a, [&](int j, const RegSesion&) {
        encontrada = j == b;
        return !encontrada;
    });
    return encontrada;
}

std::vector<int> SesionDeCadaParte(const RegSesion* partes, int ultima)
{
    if (!partes || ultima < 0)
        return {};
    // Union-find: at the start each part is its own root.
    std::vector<int> raiz(static_cast<std::size_t>(ultima) + 1);
    for (int i = 0; i <= ultima; ++i)
        raiz[static_cast<std::size_t>(i)] = i;
    auto buscar = [&raiz](int i) {
        // Path halving: each step points the slot at its grandparent, then moves there.
        while (raiz[static_cast<std::size_t>(i)] != i) {
            int& r = raiz[static_cast<std::size_t>(i)];
            r = raiz[static_cast<std::size_t>(r)];
            i = r;
        }
        return i;
    };
    for (int i = 0; i <= ultima; ++i) {
        const int j = partes[i].Siguiente;
        if (j >= 0 && j <= ultima) {
            const int a = buscar(i);
            const int b = buscar(j);
            // The lower root becomes the parent, so each set's root is always its lowest index.
            // Example: links 0→2, 2→0, 1→1 give [0,1,0].
            raiz[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
        }
    }
    // This final pass points every entry straight at its root.
    for (int i = 0; i <= ultima; ++i)
        raiz[static_cast<std::size_t>(i)] = buscar(i);
    return raiz;
}

std::vector<std::vector<int>> PartesDeCadaSesion(const std::vector<int>& sesion)
{
    std::vector<std::vector<int>> sesiones;
    // Where the session of each lowest part stands among sesiones.
    std::vector<int> lugar(sesion.size(), -1);
    for (std::size_t k = 0; k < sesion.size(); ++k) {
        const auto raiz = static_cast<std::size_t>(sesion[k]);
        // An out-of-range root is skipped. Since each root is at most its part's index, sessions
        // come out in the order of their lowest part, with their parts ascending.
        if (raiz >= sesion.size())
            continue;
        if (lugar[raiz] < 0) {
            lugar[raiz] = static_cast<int>(sesiones.size());
            sesiones.emplace_back();
        }
        sesiones[static_cast<std::size_t>(lugar[raiz])].push_back(static_cast<int>(k));
    }
    return sesiones;
}

namespace {

// A part as its session holds it, without the numbers that only say where it
// stands in the array (its link, its chain) and the search's blocked mark.
using ClaveParte = std::array<std::int32_t, 26>;

ClaveParte Clave(const RegSesion& s)
{
    return {s.Asig,
            s.NomAsg,
            s.Grup,
            s.Prof,
            s.ProfAsignado,
            s.ProfAsignadoAnt,
            s.Aula,
            s.AulaAsignada,
            s.AulaAsignadaAnt,
            s.GrupReasig,
            s.ProfReasig,
            s.AulaReasig,
            s.Estado & (EstadoFija | EstadoMarcada),
            s.Posicion < 0 ? -1 : s.Posicion,
            s.Duracion,
            s.NAlum,
            s.Tipo,
            s.Desplazamiento,
            s.NumParte,
            s.NumPartes,
            s.Edificio,
            s.NCon,
            s.NConFlex,
            s.NivelCon,
            s.MarcaRegen,
            s.FilaConex * 256 + s.ColumnaConex};
}

// Every session of partes as the sorted keys of its parts, emptied parts
// left out, the sessions in order.
std::vector<std::vector<ClaveParte>> ClavesSesiones(const std::vector<RegSesion>& partes)
{
    // For an empty array, ultima is -1, and SesionDeCadaParte then answers no sessions.
    const int ultima = static_cast<int>(partes.size()) - 1;
    std::vector<std::vector<ClaveParte>> sesiones;
    for (const std::vector<int>& sesion :
         PartesDeCadaSesion(SesionDeCadaParte(partes.data(), ultima))) {
        std::vector<ClaveParte> claves;
        for (int k : sesion) {
            const RegSesion& s = partes[static_cast<std::size_t>(k)];
            // A part with no line and no connection is an emptied part, and a session made only of
            // such parts is dropped.
            if (s.Asig != Ninguno || s.NCon != Ninguno || s.NConFlex != Ninguno)
                claves.push_back(Clave(s));
        }
        if (claves.empty())
            continue;
        // Sorting the keys makes the order of parts within a ring irrelevant, and sorting the
        // sessions makes the ring numbering irrelevant.
        std::sort(claves.begin(), claves.end());
        sesiones.push_back(std::move(claves));
    }
    std::sort(sesiones.begin(), sesiones.end());
    return sesiones;
}

} // namespace

bool MismasSesiones(const std::vector<RegSesion>& a, const std::vector<RegSesion>& b)
{
    // Whole sorted lists are compared, so identical sessions must occur the same number of times
    // in both arrays.
    return ClavesSesiones(a) == ClavesSesiones(b);
}

namespace {

// The Asig of every part of a real line of the ring of i standing at p, or
// false when the list would pass its room or the ring does not close.
bool LineasEnPosicion(int i, int p, std::array<int, MaxListaComparar>& lista, int& n)
{
    n = 0;
    bool cabe = true;
    // An overflow stops the visitor, which RecorrerCadena reports as a normal end, so cabe is
    // tracked separately from cerrada.
    const bool cerrada = RecorrerCadena(i, [&](int, const RegSesion& s) {
        if (EsParteReal(s) && s.Posicion == p) {
            if (n == MaxListaComparar) {
                cabe = false;
                return false;
            }
            lista[n++] = s.Asig;
        }
        return true;
    });
    return cabe && cerrada;
}

// Any candidate field counts, not only the occupant: a part with ProfReasig 4 and Prof 7 involves
// both 4 and 7.
bool Involucra(const RegSesion& s, int tipo, int e)
{
    switch (tipo) {
    case TipoGrupo:
        return s.GrupReasig == e || s.Grup == e;
    case TipoProf:
        return s.ProfReasig == e || s.Prof == e || s.ProfAsignado == e;
    case TipoAula:
        return s.AulaReasig == e || s.Aula == e || s.AulaAsignada == e;
    default:
        return false;
    }
}

bool PartesDeEntidad(int i, int p, int tipo, int e, std::array<int, MaxListaComparar>& lista,
                     int& n)
{
    n = 0;
    bool cabe = true;
    const bool cerrada = RecorrerCadena(i, [&](int j, const RegSesion& s) {
        if (EsParteReal(s) && s.Posicion == p && Involucra(s, tipo, e)) {
            if (n == MaxListaComparar) {
                cabe = false;
                return false;
            }
            lista[n++] = j;
        }
        return true;
    });
    return cabe && cerrada;
}

bool MismasPartes(int a, int b)
{
    const RegSesion& x = VecSesion[a];
    const RegSesion& y = VecSesion[b];
    // Occupants are compared by the occupant rule, so two parts that both involve e may still
    // differ.
    return x.Asig == y.Asig && GrupoDeParte(x) == GrupoDeParte(y)
           && ProfDeParte(x) == ProfDeParte(y) && AulaDeParte(x) == AulaDeParte(y);
}

// Every entry of uno has a partner in otro.
template <typename Igual>
bool Contenida(const std::array<int, MaxListaComparar>& uno, int nUno,
               const std::array<int, MaxListaComparar>& otro, int nOtro, Igual igual)
{
    // Each entry needs some partner, not a distinct one. With equal counts and both directions
    // checked, [5,5,6] and [5,6,6] still compare equal.
    for (int k = 0; k < nUno; ++k) {
        bool hallada = false;
        for (int m = 0; m < nOtro && !hallada; ++m)
            hallada = igual(uno[k], otro[m]);
        if (!hallada)
            return false;
    }
    return true;
}

} // namespace

bool CompararCadenas(int a, int b, int pa, int pb)
{
    // PtrSesion must find both heads; the walks then start from them.
    if (a < 0 || b < 0 || pa < 0 || pb < 0 || !PtrSesion(a) || !PtrSesion(b))
        return false;
    std::array<int, MaxListaComparar> listaA, listaB;
    int nA = 0, nB = 0;
    if (!LineasEnPosicion(a, pa, listaA, nA) || !LineasEnPosicion(b, pb, listaB, nB))
        return false;
    if (nA != nB)
        return false;
    auto igual = [](int x, int y) { return x == y; };
    return Contenida(listaA, nA, listaB, nB, igual) && Contenida(listaB, nB, listaA, nA, igual);
}

bool PartesEntidadEnHora(int a, int b, int pa, int pb, int tipo, int e)
{
    if (a < 0 || b < 0 || pa < 0 || pb < 0 || e < 0 || !PtrSesion(a) || !PtrSesion(b))
        return false;
    // An unknown kind answers false before any walk, since Involucra would match nothing.
    if (tipo != TipoGrupo && tipo != TipoProf && tipo != TipoAula)
        return false;
    std::array<int, MaxListaComparar> listaA, listaB;
    int nA = 0, nB = 0;
    if (!PartesDeEntidad(a, pa, tipo, e, listaA, nA)
        || !PartesDeEntidad(b, pb, tipo, e, listaB, nB))
        return false;
    if (nA != nB)
        return false;
    return Contenida(listaA, nA, listaB, nB, MismasPartes)
           && Contenida(listaB, nB, listaA, nA, MismasPartes);
}

std::vector<AnilloDePartes> AnillosDePartes()
{
    std::vector<AnilloDePartes> anillos;
    // max(UltimaSesion, -1) + 1 sizes the marks to zero when there are no parts.
    std::vector<char> visto(static_cast<std::size_t>(std::max(UltimaSesion, -1) + 1), 0);
    for (int i = 0; i <= UltimaSesion; ++i) {
        if (visto[static_cast<std::size_t>(i)])
            continue;
        AnilloDePartes a;
        // The marks are shared across starts, so a chain leading into an earlier ring stops there
        // and its lead-in parts form a list of their own.
        for (int k = i; k >= 0 && k <= UltimaSesion && !visto[static_cast<std::size_t>(k)];
             k = VecSesion[k].Siguiente) {
            visto[static_cast<std::size_t>(k)] = 1;
            a.partes.push_back(k);
            const RegSesion& s = VecSesion[k];
            if (EsParteReal(s)) {
                a.lineas.push_back(s.Asig);
                // largo is the cell where the part ends, counted from the ring's start:
                // Desplazamiento 1, NumParte 2, unit 2 and Duracion 2 give 8.
                a.largo = std::max(a.largo,
                                   (s.Desplazamiento + s.NumParte) * UnidadCeldas() + s.Duracion);
            }
        }
        std::sort(a.lineas.begin(), a.lineas.end());
        a.lineas.erase(std::unique(a.lineas.begin(), a.lineas.end()), a.lineas.end());
        // A ring with no real part is left out.
        if (!a.lineas.empty())
            anillos.push_back(std::move(a));
    }
    return anillos;
}
