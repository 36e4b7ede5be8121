#include "engine/CeldaConexion.h"

#include "core/Modelo.h"

#include <algorithm>
#include <cstdint>

CeldasConexActualizadas ActualizarCeldasConex(int conexion, ParteSinCelda sinCelda)
{
    CeldasConexActualizadas hecho;
    if (!VecSesion || conexion == Ninguno)
        return hecho;
    const bool parar = sinCelda == ParteSinCelda::Parar;
    const int ultima = std::min(UltimaSesion, CapSesion - 1);
    for (int j = 0; j <= ultima; ++j) {
        const RegSesion& q = VecSesion[j];
        if (q.NConFlex != conexion)
            continue;
        if (hecho.primera < 0)
            hecho.primera = j;
        RegCeldaConex* celda = PtrCeldaConex(conexion, q.FilaConex, q.ColumnaConex);
        if (!celda) {
            if (!parar)
                continue;
            hecho.completa = false;
            return hecho;
        }
        celda->Asig = q.Asig;
        celda->Duracion = q.Duracion;
        celda->NumParte = static_cast<std::uint16_t>(q.NumParte);
        celda->NumPartes = static_cast<std::uint16_t>(q.NumPartes);
        celda->Desplazamiento = q.Desplazamiento;
        celda->NumCadena = q.NumCadena;
        if (parar && q.NumCadena != Ninguno) {
            hecho.completa = false;
            return hecho;
        }
        celda->Posicion = q.Posicion;
        celda->Sesion = j;
        ++hecho.partes;
    }
    return hecho;
}
