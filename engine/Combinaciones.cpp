#include "engine/Combinaciones.h"

#include "engine/Anillos.h"
#include "engine/CondicionesBusqueda.h"
#include "engine/Generacion.h"
#include "engine/Recurre.h"

#include "core/Cadena.h"
#include "core/Medidas.h"
#include "core/Texto.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

void VaciarRanura(RegCombinacion& r)
{
    for (Cambio& c : r.Cambios)
        c = Cambio{-1, -1, -1};
    r.NumCambios = 0;
    std::fill(std::begin(r.Valoracion), std::end(r.Valoracion), 0.0f);
}

void CopiarNodo(const NodoBusqueda* nodo, RegCombinacion& ranura)
{
    if (!nodo)
        return;
    for (const EntradaNodo& e : nodo->Entradas) {
        if (e.Sesion != -1) {
            if (ranura.NumCambios >= MaxCambios)
                return;
            ranura.Cambios[ranura.NumCambios++] = Cambio{e.Sesion, e.Destino, e.Origen};
        }
        CopiarNodo(e.Hijo, ranura);
    }
}

bool Iguales(const RegCombinacion& a, const RegCombinacion& b)
{
    if (a.NumCambios != b.NumCambios)
        return false;
    for (int k = 0; k < a.NumCambios && k < MaxCambios; ++k) {
        const Cambio& x = a.Cambios[k];
        const Cambio& y = b.Cambios[k];
        if (x.Sesion != y.Sesion || x.Destino != y.Destino || x.Origen != y.Origen)
            return false;
    }
    return true;
}

void Puntuar(RegCombinacion& r)
{
    float* v = r.Valoracion;
    const int profes = std::clamp(NumProf, 0, CapProf);
    for (int t = 0; t < profes; ++t) {
        const RegEntidad& e = VecProf[t];
        if (e.Id == Ninguno || !e.Celdas)
            continue;
        int huecos = 0, prohibidas = 0, nodeseadas = 0;
        ContarHuecos(VecProf, t, &huecos, &prohibidas, &nodeseadas);
        v[0] += static_cast<float>(huecos / 2);
        v[2] += static_cast<float>(prohibidas / 2);
        v[1] += static_cast<float>(nodeseadas / 2);
        v[3] += static_cast<float>(CumpleCondSesiones(e.Celdas, e.Condiciones));
        if (MinSesProfOpt && !CumpleMinSesionesProf(t, nullptr, -1, MinSesProfOpt))
            v[4] += 1;
    }
    const int ultima = std::min(UltimaSesion, CapSesion - 1);
    if (PesoPonder != 0 || PesoAlter != 0)
        for (int k = 0; k <= ultima; ++k) {
            const RegSesion& s = VecSesion[k];
            if (s.Posicion == -1 || !EsParteReal(s))
                continue;
            if (PesoPonder != 0 && !CumplePonderacion(s, s.Posicion, NivPonderIni))
                v[5] += 1;
            if (PesoAlter != 0)
                v[6] += static_cast<float>(2 - DiasSeguidos(&s, s.Posicion, 2));
        }
    v[7] = static_cast<float>(PesoHuecos) * v[0] + 100 * v[3] + 200 * v[4]
           + static_cast<float>(PesoProhib) * v[2] + static_cast<float>(PesoPrefer) * v[1]
           + static_cast<float>(PesoPonder) * v[5] + static_cast<float>(PesoAlter) * v[6];
}

} // namespace

void BorrarCombinaciones(int n)
{
    if (n == 1)
        VaciarRanura(TablaCombinaciones[RanuraCambios]);
    else
        for (RegCombinacion& r : TablaCombinaciones)
            VaciarRanura(r);
    NumCombinaciones = 0;
}

void CopiarCambiosArbol(const NodoBusqueda* nodo)
{
    CopiarNodo(nodo, TablaCombinaciones[RanuraCambios]);
}

void RegistrarCombinacion(AnfitrionGeneracion& anfitrion, const NodoBusqueda* nodo)
{
    const int cuenta = NumCombinaciones;
    BorrarCombinaciones(1);
    NumCombinaciones = cuenta;
    if (cuenta >= MaxCombinaciones || cuenta < 0)
        return;
    CopiarCambiosArbol(nodo);
    const RegCombinacion& nueva = TablaCombinaciones[RanuraCambios];
    for (int k = 0; k < cuenta; ++k)
        if (Iguales(TablaCombinaciones[k], nueva))
            return;
    RegCombinacion& destino = TablaCombinaciones[cuenta];
    VaciarRanura(destino);
    std::copy(std::begin(nueva.Cambios), std::end(nueva.Cambios), std::begin(destino.Cambios));
    destino.NumCambios = nueva.NumCambios;
    Puntuar(destino);
    ++NumCombinaciones;
    if (anfitrion.ConPantalla())
        anfitrion.Mostrar(Rotulo::CombEncontradas, std::to_string(NumCombinaciones));
}

int CompararCombinaciones(int a, int b)
{
    const float x = TablaCombinaciones[a].Valoracion[7];
    const float y = TablaCombinaciones[b].Valoracion[7];
    return x > y ? 1 : (x < y ? -1 : 0);
}

void IntercambiarCombinaciones(int a, int b)
{
    std::swap(TablaCombinaciones[a], TablaCombinaciones[b]);
}

void OrdenarCombinaciones()
{
    OrdenarShell(std::clamp(NumCombinaciones, 0, MaxCombinaciones), CompararCombinaciones,
                 IntercambiarCombinaciones);
}
