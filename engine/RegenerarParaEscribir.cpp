#include "engine/RegenerarParaEscribir.h"

#include "engine/Numerar.h"
#include "engine/Regenerar.h"
#include "engine/ResguardoModelo.h"

#include "core/Interlocutor.h"
#include "core/Parametros.h"
#include "core/PartesDeLineas.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>

namespace {

// A part as a session holds it, without the numbers that only say where it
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

// An emptied part: of no line and no connection grid.
bool Vacia(const RegSesion& s)
{
    return s.Asig == Ninguno && s.NCon == Ninguno && s.NConFlex == Ninguno;
}

// Every session of partes as the sorted keys of its parts, the sessions in
// order. A ring is walked at most as far as there are parts.
std::vector<std::vector<ClaveParte>> Sesiones(const std::vector<RegSesion>& partes)
{
    const int n = static_cast<int>(partes.size());
    std::vector<char> vista(partes.size(), 0);
    std::vector<std::vector<ClaveParte>> sesiones;
    std::vector<int> anillo;
    for (int i = 0; i < n; ++i) {
        if (vista[static_cast<std::size_t>(i)] || Vacia(partes[static_cast<std::size_t>(i)]))
            continue;
        anillo.assign(1, i);
        bool cierra = false;
        for (int k = partes[static_cast<std::size_t>(i)].Siguiente; anillo.size() <= partes.size();
             k = partes[static_cast<std::size_t>(k)].Siguiente) {
            if (k == i) {
                cierra = true;
                break;
            }
            if (k < 0 || k >= n || vista[static_cast<std::size_t>(k)])
                break;
            anillo.push_back(k);
        }
        if (!cierra)
            anillo.assign(1, i);
        std::vector<ClaveParte> sesion;
        for (int k : anillo) {
            vista[static_cast<std::size_t>(k)] = 1;
            sesion.push_back(Clave(partes[static_cast<std::size_t>(k)]));
        }
        std::sort(sesion.begin(), sesion.end());
        sesiones.push_back(std::move(sesion));
    }
    std::sort(sesiones.begin(), sesiones.end());
    return sesiones;
}

} // namespace

bool MismasSesiones(const std::vector<RegSesion>& a, const std::vector<RegSesion>& b)
{
    return Sesiones(a) == Sesiones(b);
}

int RegenerarParaEscribir(const std::vector<RegSesion>* partes, std::vector<RegSesion>& nuevas)
{
    nuevas.clear();
    // The data checks' verdict (HayErrores) is not asked: it may be stale
    // (nothing checks the data a load brings), and the same lines must
    // always give the same file. What the numbering refuses is written as
    // it stands.
    if (!VecSesion || !HayDatos)
        return -1;
    try {
        // The parts the writer would write, without those of deleted lines,
        // which it lets go.
        std::vector<RegSesion> antes =
            partes && !partes->empty()
                ? *partes
                : std::vector<RegSesion>(
                    VecSesion, VecSesion + std::clamp(UltimaSesion, 0, CapSesion - 1) + 1);
        if (static_cast<int>(antes.size()) > CapSesion)
            return -1;
        ResguardoModelo resguardo;
        if (!resguardo.Tomado())
            return -1;
        if (partes && !partes->empty()) {
            for (int k = 0; k < CapSesion; ++k)
                VaciarParte(k);
            std::copy(antes.begin(), antes.end(), VecSesion);
            UltimaSesion = static_cast<int>(antes.size()) - 1;
        }
        SoltarPartesDeLineasLibres(antes.data(), static_cast<int>(antes.size()) - 1);
        InterlocutorMudo callado;
        TrabajoNumerar trabajo;
        if (!Regenerar(callado, trabajo, ServiciosNumerar()))
            return -1;
        std::vector<RegSesion> hechas(VecSesion, VecSesion + UltimaSesion + 1);
        if (MismasSesiones(antes, hechas))
            return 0;
        nuevas = std::move(hechas);
        return 1;
    } catch (const std::bad_alloc&) {
        nuevas.clear();
        return -1;
    }
}
