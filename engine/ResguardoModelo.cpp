/*
 * Copies everything in the global model that the run writes into the guard when it is made, and
 * writes it back when the guard goes. Tomar copies the record arrays byte for byte, then detaches
 * the connections' member lists and grids so the run builds its own. Devolver frees what the run
 * built, puts the saved records (with the user's pointers) back, restores counts, flags and held
 * sessions, then drops the search caches. If Tomar fails, nothing is given back.
 */
#include "engine/ResguardoModelo.h"

#include "engine/Claves.h"
#include "engine/Comprobaciones.h"
#include "engine/Conexiones.h"
#include "engine/CondicionesBusqueda.h"

#include "core/Cadena.h"
#include "core/Parametros.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

template <typename T>
void CopiarDe(std::vector<T>& destino, const T* origen, int n)
{
    // A null source gives an empty copy, and a negative count counts as zero: n = -3 leaves
    // destino empty and skips the memcpy.
    destino.resize(origen ? static_cast<std::size_t>(std::max(n, 0)) : 0);
    if (!destino.empty())
        std::memcpy(static_cast<void*>(destino.data()), origen, destino.size() * sizeof(T));
}

template <typename T>
void CopiarA(T* destino, const std::vector<T>& origen)
{
    // Writes back only as many records as were saved, so a null destination or an empty copy
    // leaves the model as it is.
    if (destino && !origen.empty())
        std::memcpy(static_cast<void*>(destino), origen.data(), origen.size() * sizeof(T));
}

} // namespace

ResguardoModelo::ResguardoModelo()
{
    m_tomado = Tomar();
}

ResguardoModelo::~ResguardoModelo()
{
    if (m_tomado)
        Devolver();
}

bool ResguardoModelo::Tomar()
{
    try {
        CopiarDe(m_partes, VecSesion, CapSesion);
        // Each grid visited adds MaxCeldas values in visiting order; Devolver walks the same order
        // to split them back out.
        RecorrerCeldas([&](std::int32_t* c) { m_celdas.insert(m_celdas.end(), c, c + MaxCeldas); });
        CopiarDe(m_lineas, VecAsig, CapAsig);
        CopiarDe(m_nomAsg, VecNomAsg, CapNomAsg);
        CopiarDe(m_asigProf, VecAsigProf, CapAsigProf);
        m_hayDatosAsig = VecDatosAsig != nullptr;
        CopiarDe(m_datosAsig, VecDatosAsig, CapAsig);
        CopiarDe(m_conex, VecConex, NumConexiones);
        m_lineasPorConex.assign(std::begin(LineasPorConex), std::end(LineasPorConex));
        m_fueraDeRejilla = FueraDeRejilla;
    } catch (const std::bad_alloc&) {
        // The connections are not yet detached here, so the model is as it was and the destructor
        // gives nothing back.
        return false;
    }
    // The member lists and grids stay the user's: the run's key assignment
    // releases whatever lists it finds before it builds its own.
    for (int n = 0; VecConex && n < NumConexiones; ++n) {
        VecConex[n].Lineas = nullptr;
        VecConex[n].Rejilla = nullptr;
    }
    m_retenidas = TomarRetenidas();
    m_contadorCadenas = ContadorCadenas;
    m_ultimaSesion = UltimaSesion;
    m_numAsig = NumAsig;
    m_numNomAsg = NumNomAsg;
    m_numAsigProf = NumAsigProf;
    m_hayErrores = HayErrores;
    m_clavesPendientes = ClavesPendientes;
    m_datosModificados = DatosModificados;
    m_solucionModificada = SolucionModificada;
    m_solucionOrganizada = SolucionOrganizada;
    m_haySolucion = HaySolucion;
    m_preguntarComprobaciones = PreguntarComprobaciones;
    m_versionDatos = VersionDatos;
    m_cambiosCeldas = CambiosCeldas;
    return true;
}

void ResguardoModelo::Devolver()
{
    CopiarA(VecSesion, m_partes);
    std::size_t c = 0;
    RecorrerCeldas([&](std::int32_t* destino) {
        // A grid past the saved values, such as one added by the run, keeps what it holds.
        if (c + MaxCeldas <= m_celdas.size())
            std::copy_n(m_celdas.begin() + static_cast<std::ptrdiff_t>(c), MaxCeldas, destino);
        c += MaxCeldas;
    });
    CopiarA(VecAsig, m_lineas);
    CopiarA(VecNomAsg, m_nomAsg);
    CopiarA(VecAsigProf, m_asigProf);
    // The work records: the run may have reserved them, or released them.
    if (!m_hayDatosAsig)
        LiberarDatosAsig();
    else if (ReservarDatosAsig())
        CopiarA(VecDatosAsig, m_datosAsig);
    // These are the run's own lists, freed before m_conex puts the user's pointers back. In the
    // other order, the user's lists would be deleted.
    for (int n = 0; VecConex && n < NumConexiones; ++n) {
        delete[] VecConex[n].Lineas;
        delete[] VecConex[n].Rejilla;
    }
    CopiarA(VecConex, m_conex);
    std::copy(m_lineasPorConex.begin(), m_lineasPorConex.end(), std::begin(LineasPorConex));
    // Moved rather than copied, since Devolver runs once, from the destructor.
    FueraDeRejilla = std::move(m_fueraDeRejilla);
    ContadorCadenas = m_contadorCadenas;
    UltimaSesion = m_ultimaSesion;
    NumAsig = m_numAsig;
    NumNomAsg = m_numNomAsg;
    NumAsigProf = m_numAsigProf;
    HayErrores = m_hayErrores;
    ClavesPendientes = m_clavesPendientes;
    DatosModificados = m_datosModificados;
    SolucionModificada = m_solucionModificada;
    SolucionOrganizada = m_solucionOrganizada;
    HaySolucion = m_haySolucion;
    PreguntarComprobaciones = m_preguntarComprobaciones;
    VersionDatos = m_versionDatos;
    CambiosCeldas = m_cambiosCeldas;
    DevolverRetenidas(m_retenidas);
    InvalidarCachesBusqueda();
}
