/*
 * Manages session parts (RegSesion), which are linked into rings through Siguiente, as they relate
 * to line slots in VecAsig. Parts that belong to free or removed lines are let go: SoltarMarcadas
 * relinks each ring past the marked parts and then empties them, either through the SoltarPartesSi
 * predicate or through SoltarPartesDeLinea. SoltarPartesDeLinea also takes placed rings out and
 * puts them back, and keeps held part numbers through TomarRetenidas and SeguirRenumeracion. The
 * file also picks free slots for new lines and finds the VecAsigProf row for a line whose teacher
 * starts with '*'.
 */
#include "core/PartesDeLineas.h"

#include "core/Cadena.h"
#include "core/SesionesRetenidas.h"
#include "core/Texto.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Empties the parts of partes 0..ultima marked in soltar and closes each
// ring over the parts left: every other part links to the first part after
// it that stays, or to itself when none does. A chain that leaves the array
// or never ends (a damaged ring) leaves the part a ring of its own.
void SoltarMarcadas(RegSesion* partes, int ultima, const std::vector<char>& soltar)
{
    // Each kept part skips over marked followers. Example: with the ring 0→1→2→0 and part 1
    // marked, part 0 walks to 1, which is marked, then to 2, which stays, so 0→2; part 2 still
    // links to 0.
    for (int j = 0; j <= ultima; ++j) {
        if (soltar[static_cast<std::size_t>(j)])
            continue;
        int siguiente = partes[j].Siguiente;
        for (int pasos = 0; siguiente >= 0 && siguiente <= ultima && siguiente != j
                            && soltar[static_cast<std::size_t>(siguiente)];
             ++pasos) {
            // A walk longer than the number of parts can only be circling through marked parts
            // that never reach j.
            if (pasos > ultima) {
                siguiente = j;
                break;
            }
            siguiente = partes[siguiente].Siguiente;
        }
        partes[j].Siguiente = siguiente >= 0 && siguiente <= ultima ? siguiente : j;
    }
    // Emptying comes after all the relinking, because the walks read Siguiente from marked parts;
    // emptying them first would lose those links.
    for (int k = 0; k <= ultima; ++k)
        if (soltar[static_cast<std::size_t>(k)])
            partes[k] = ParteVacia(k);
}

// Lets go (SoltarMarcadas) of the parts of partes 0..ultima whose line slot
// soltar answers true for. Answers how many.
template <typename Predicado>
int SoltarPartesSi(RegSesion* partes, int ultima, Predicado soltar)
{
    if (!partes || ultima < 0)
        return 0;
    // The predicate is given the part's line slot (Asig), not the part's index.
    std::vector<char> marcadas(static_cast<std::size_t>(ultima) + 1, 0);
    int soltadas = 0;
    for (int k = 0; k <= ultima; ++k)
        if (soltar(partes[k].Asig)) {
            marcadas[static_cast<std::size_t>(k)] = 1;
            ++soltadas;
        }
    if (soltadas > 0)
        SoltarMarcadas(partes, ultima, marcadas);
    return soltadas;
}

} // namespace

bool LineaLibre(std::int32_t asig)
{
    // A slot outside 0..CapAsig-1 is not free, so SoltarPartesDeLineasLibres keeps parts that name
    // no valid slot.
    if (asig < 0 || asig >= CapAsig)
        return false;
    return asig >= NumAsig || !VecAsig || VecAsig[asig].Id == Ninguno;
}

int SlotLineaNueva(const std::function<bool(int)>& excluido)
{
    const std::vector<int> slots = SlotsLineaNuevos(1, excluido);
    return slots.empty() ? -1 : slots.front();
}

std::vector<int> SlotsLineaNuevos(int n, const std::function<bool(int)>& excluido)
{
    std::vector<int> slots;
    if (!VecAsig || n <= 0)
        return slots;
    // Marks the free slots that parts still name, so those slots are handed out last.
    std::vector<char> nombrado(static_cast<std::size_t>(CapAsig), 0);
    for (int k = 0; VecSesion && k <= std::min(UltimaSesion, CapSesion - 1); ++k)
        if (LineaLibre(VecSesion[k].Asig))
            nombrado[static_cast<std::size_t>(VecSesion[k].Asig)] = 1;
    std::vector<int> nombrados;
    // Example: n is 2 and slot 3 (named), slot 5 and slot 7 are free; the answer is 5, 7. If only
    // 3 and 5 are free, the answer is 5, 3. The answer is therefore not always sorted.
    for (int s = 0; s < CapAsig && static_cast<int>(slots.size()) < n; ++s) {
        if (VecAsig[s].Id != Ninguno || (excluido && excluido(s)))
            continue;
        (nombrado[static_cast<std::size_t>(s)] ? nombrados : slots).push_back(s);
    }
    for (std::size_t k = 0; k < nombrados.size() && static_cast<int>(slots.size()) < n; ++k)
        slots.push_back(nombrados[k]);
    return slots;
}

int SoltarPartesDeLineasLibres(RegSesion* partes, int ultima)
{
    return SoltarPartesSi(partes, ultima, LineaLibre);
}

int SoltarPartesTrasLineas(RegSesion* partes, int ultima, int lineas)
{
    // A negative lineas counts as 0. Negative slots are never let go.
    return SoltarPartesSi(partes, ultima, [lineas](std::int32_t asig) {
        return asig >= std::max(lineas, 0) && asig < CapAsig;
    });
}

int SoltarPartesDeLinea(int linea)
{
    if (!VecSesion || linea < 0 || linea >= CapAsig)
        return 0;
    // When there are no parts, ultima is -1 and the loops do nothing.
    const int ultima = std::clamp(UltimaSesion, -1, CapSesion - 1);
    std::vector<char> soltar(static_cast<std::size_t>(ultima) + 1, 0);
    int soltadas = 0;
    for (int k = 0; k <= ultima; ++k)
        if (VecSesion[k].Asig == linea) {
            soltar[static_cast<std::size_t>(k)] = 1;
            ++soltadas;
        }
    if (soltadas == 0)
        return 0;
    // A part let go is a session gone; the others keep their numbers.
    const Retenidas antes = TomarRetenidas();
    NumerarPartesDeNuevo();
    Renumeracion renumeracion = RenumeracionIdentica(ultima);
    // Cleared entries leave the parts that are let go without a new number.
    for (int k = 0; k <= ultima; ++k)
        if (soltar[static_cast<std::size_t>(k)])
            renumeracion.nuevas[static_cast<std::size_t>(k)].clear();
    // Each ring comes out whole and goes back without the parts let go, at
    // the place it had: the parts of other lines in it keep their cells.
    std::vector<std::pair<int, int>> reponer;
    for (int k = 0; k <= ultima; ++k) {
        if (!soltar[static_cast<std::size_t>(k)])
            continue;
        // A negative position means the ring was not placed, so there is nothing to put back.
        const int posicion = QuitarCadena(k);
        if (posicion < 0)
            continue;
        // Finds the first kept part after k in the ring. If every part of the ring is let go,
        // nothing is put back.
        int queda = -1;
        int j = VecSesion[k].Siguiente;
        for (int pasos = 0; pasos <= ultima && j >= 0 && j <= ultima && j != k; ++pasos) {
            if (!soltar[static_cast<std::size_t>(j)]) {
                queda = j;
                break;
            }
            j = VecSesion[j].Siguiente;
        }
        if (queda >= 0)
            reponer.emplace_back(queda, posicion);
    }
    // The rings are relinked before they are put back, so PonerCadena places only the parts that
    // stay.
    SoltarMarcadas(VecSesion, ultima, soltar);
    for (const auto& [parte, posicion] : reponer)
        PonerCadena(parte, posicion);
    SolucionModificada = true;
    SeguirRenumeracion(antes, renumeracion);
    return soltadas;
}

int FilaAsigProf(const RegAsig& a)
{
    // The first row whose subject, level and course match the line's subject and its group's level
    // and course is answered.
    if (a.PROF[0] != '*' || a.IdxGrup < 0 || a.IdxGrup >= CapGrup || !VecAsigProf || !VecGrup)
        return Ninguno;
    const RegEntidad& grupo = VecGrup[a.IdxGrup];
    const int filas = std::clamp(NumAsigProf, 0, CapAsigProf);
    for (int r = 0; r < filas; ++r) {
        const RegAsigProf& f = VecAsigProf[r];
        if (f.IdxNomAsg == a.IdxNomAsg && TextoDe(f.NIVEL) == TextoDe(grupo.NIVEL)
            && TextoDe(f.CURSO) == TextoDe(grupo.CURSO))
            return r;
    }
    return Ninguno;
}

int AsigProfDeParte(RegSesion* partes, int s, const std::vector<RegAsig>* lineas)
{
    if (!partes || s < 0)
        return -1;
    RegSesion& parte = partes[s];
    if (parte.ProfReasig < Indeterminado || parte.Prof < Indeterminado || parte.Posicion == -1
        || parte.Asig == Ninguno)
        return -1;
    // Only the first part of a line with a given assigned teacher looks up the row; later parts
    // copy that part's AsigProf and answer -1.
    for (int k = 0; k < s; ++k) {
        const RegSesion& anterior = partes[k];
        if (anterior.Asig == parte.Asig && anterior.ProfAsignado == parte.ProfAsignado) {
            parte.AsigProf = anterior.AsigProf;
            return -1;
        }
    }
    // When lineas is given, it replaces the model's lines and is indexed by Asig.
    const RegAsig* a = !lineas ? PtrAsig(parte.Asig)
                       : parte.Asig >= 0 && parte.Asig < static_cast<int>(lineas->size())
                           ? &(*lineas)[static_cast<std::size_t>(parte.Asig)]
                           : nullptr;
    if (!a || parte.Asig < 0 || a->IdxGrup == Ninguno)
        return -1;
    const int r = FilaAsigProf(*a);
    if (r == Ninguno)
        return -1;
    // AsigProf is set even when the row does not hold the assigned teacher.
    parte.AsigProf = r;
    const RegAsigProf& fila = VecAsigProf[r];
    // Answers the column of the row that holds the assigned teacher.
    for (int t = 0; t < ProfesPorAsigProf; ++t)
        if (fila.Prof[t] >= 0 && fila.Prof[t] < CapProf && fila.Prof[t] == parte.ProfAsignado)
            return t;
    return -1;
}
