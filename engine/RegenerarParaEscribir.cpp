#include "engine/RegenerarParaEscribir.h"

#include "engine/Numerar.h"
#include "engine/Regenerar.h"
#include "engine/ResguardoModelo.h"

#include "core/Cadena.h"
#include "core/Interlocutor.h"
#include "core/Parametros.h"
#include "core/PartesDeLineas.h"

#include <algorithm>
#include <new>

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
