/*
 * Keeps an identity number for each line slot in a vector parallel to the VecAsig slots, taken
 * from a counter that only goes up. A map holds the content of deleted lines by the slot they
 * left. Each public call first sizes the vector to CapAsig through Ajustar, so slots added since
 * the last call get fresh identities. Deletion and paste work as a pair: RecordarLineaBorrada
 * stores the content, and HeredarIdLinea moves the identity when the pasted line matches it.
 * EmparejarIdsPorContenido restores identities after the whole set of lines has been read in
 * again, matching by content.
 */
#include "core/IdentidadLineas.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace {

// Starts at SinIdLinea, so the first identity given is one more and SinIdLinea itself is never
// given.
IdLinea UltimaId = SinIdLinea;
std::vector<IdLinea> Ids;
// The content of each deleted line, by the slot it left, until a new line
// takes the slot or the line is pasted back.
std::unordered_map<int, RegAsig> Borradas;

IdLinea Nueva()
{
    return ++UltimaId;
}

// The slots sized to the lines, every slot added with a new identity.
void Ajustar()
{
    // A negative CapAsig counts as no slots. When the vector shrinks, the remaining slots keep
    // their identities. When it grows, for example from 10 to 12, slots 10 and 11 get new ones.
    const auto cap = static_cast<std::size_t>(std::max(CapAsig, 0));
    if (Ids.size() == cap)
        return;
    const std::size_t antes = std::min(Ids.size(), cap);
    Ids.resize(cap);
    for (std::size_t s = antes; s < cap; ++s)
        Ids[s] = Nueva();
}

bool EnUso(int s)
{
    // A slot holds a line when its record's Id equals the slot's own index.
    return VecAsig && s >= 0 && s < CapAsig && VecAsig[s].Id == s;
}

template <std::size_t N>
bool Igual(const char (&a)[N], const char (&b)[N])
{
    // Compares the whole fixed width but stops at the first terminator, so bytes after it do not
    // count.
    return std::strncmp(a, b, N) == 0;
}

} // namespace

IdLinea IdDeLinea(int s)
{
    if (s < 0 || s >= CapAsig)
        return SinIdLinea;
    // The range check against CapAsig comes first, so after the resize the index lies inside Ids.
    Ajustar();
    return Ids[static_cast<std::size_t>(s)];
}

void DarIdsNuevas()
{
    Ajustar();
    for (IdLinea& id : Ids)
        id = Nueva();
    Borradas.clear();
}

void DarIdLineaNueva(int s)
{
    if (s < 0 || s >= CapAsig)
        return;
    Ajustar();
    Ids[static_cast<std::size_t>(s)] = Nueva();
    // The new line replaces whatever deleted content was kept for this slot, so that content is
    // forgotten.
    Borradas.erase(s);
}

void RecordarLineaBorrada(int s)
{
    if (EnUso(s))
        Borradas[s] = VecAsig[s];
}

bool HeredarIdLinea(int de, int a)
{
    // Slot de must now be free, because its line was deleted, and slot a must hold the pasted
    // line. The same slot on both sides is refused.
    if (de == a || !EnUso(a) || EnUso(de) || de < 0 || de >= CapAsig)
        return false;
    const auto borrada = Borradas.find(de);
    if (borrada == Borradas.end() || !MismaLinea(borrada->second, VecAsig[a]))
        return false;
    Ajustar();
    Ids[static_cast<std::size_t>(a)] = Ids[static_cast<std::size_t>(de)];
    // Erasing the entry makes the inheritance happen at most once per deletion.
    Borradas.erase(borrada);
    return true;
}

bool MismaLinea(const RegAsig& x, const RegAsig& y)
{
    return Igual(x.ASIG, y.ASIG) && Igual(x.GRUP, y.GRUP) && Igual(x.PROF, y.PROF)
           && Igual(x.AULA, y.AULA) && x.EDIFICIO == y.EDIFICIO && Igual(x.NHORAS, y.NHORAS)
           && Igual(x.SESI, y.SESI) && x.NALUM == y.NALUM && x.TIPO == y.TIPO && x.NCON == y.NCON
           && x.NCONFLEX == y.NCONFLEX && x.NIVELCON == y.NIVELCON && Igual(x.SESICON, y.SESICON)
           && Igual(x.Condiciones, y.Condiciones);
}

std::vector<IdLinea> IdsDeLineas()
{
    Ajustar();
    // Returned by value, as a snapshot to hand back to EmparejarIdsPorContenido later.
    return Ids;
}

void EmparejarIdsPorContenido(const std::vector<IdLinea>& ids, const std::vector<RegAsig>& lineas)
{
    Ajustar();
    // Only the entries present in both vectors are compared.
    const int n = static_cast<int>(std::min(ids.size(), lineas.size()));
    std::unordered_set<IdLinea> tomadas;
    std::vector<char> dada(Ids.size(), 0);
    // dar gives slot s the old identity of entry viejo and marks both that identity and that slot
    // as used.
    const auto dar = [&](int s, int viejo) {
        Ids[static_cast<std::size_t>(s)] = ids[static_cast<std::size_t>(viejo)];
        tomadas.insert(ids[static_cast<std::size_t>(viejo)]);
        dada[static_cast<std::size_t>(s)] = 1;
    };
    // An old entry can be matched when it held a line in its own slot and its identity has not
    // been given out yet.
    const auto libre = [&](int viejo) {
        return lineas[static_cast<std::size_t>(viejo)].Id == viejo
               && !tomadas.count(ids[static_cast<std::size_t>(viejo)]);
    };
    // The same slot first: a line that stayed where it was keeps its
    // identity even beside an equal line.
    for (int s = 0; s < n && s < CapAsig; ++s)
        if (EnUso(s) && libre(s) && MismaLinea(VecAsig[s], lineas[static_cast<std::size_t>(s)]))
            dar(s, s);
    // Then the first equal line not yet taken, by its content.
    std::unordered_map<std::string, std::vector<int>> porContenido;
    // The key covers only subject, group, teacher and sessions, as a coarse bucket. MismaLinea
    // still checks the whole line among the candidates.
    const auto clave = [](const RegAsig& a) {
        return std::string(a.ASIG, sizeof a.ASIG) + std::string(a.GRUP, sizeof a.GRUP)
               + std::string(a.PROF, sizeof a.PROF) + std::string(a.SESI, sizeof a.SESI);
    };
    for (int v = 0; v < n; ++v)
        if (libre(v))
            porContenido[clave(lineas[static_cast<std::size_t>(v)])].push_back(v);
    for (int s = 0; s < CapAsig; ++s) {
        if (!EnUso(s) || dada[static_cast<std::size_t>(s)])
            continue;
        const auto candidatas = porContenido.find(clave(VecAsig[s]));
        if (candidatas == porContenido.end())
            continue;
        for (int v : candidatas->second)
            if (libre(v) && MismaLinea(VecAsig[s], lineas[static_cast<std::size_t>(v)])) {
                dar(s, v);
                break;
            }
    }
}
