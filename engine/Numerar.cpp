#include "engine/Numerar.h"

#include "engine/Avisos.h"
#include "engine/Claves.h"
#include "engine/Comprobaciones.h"

#include "core/Condiciones.h"
#include "core/Interlocutor.h"
#include "core/Medidas.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

RegOrdenAsig* OrdenAsig = nullptr;
RegTrabajoAula* TrabajoAulas = nullptr;
std::int32_t* TrabajoProfes = nullptr;
std::int32_t* HorasClaseProfes = nullptr;
std::int32_t* HorasClaseGrupos = nullptr;
std::int32_t* HorasClaseAulas = nullptr;
std::uint8_t* CargasPonderadas = nullptr;
float* OcupacionGrupos = nullptr;
float* OcupacionProfes = nullptr;
float* OcupacionAulas = nullptr;
float* TamanoConex = nullptr;

namespace {

constexpr int Holgura = 5;

template <typename T> void Liberar(T*& p)
{
    delete[] p;
    p = nullptr;
}

template <typename T> bool Reservar(T*& p, int n, const char* lugar, Interlocutor& usuario)
{
    p = new (std::nothrow) T[n]();
    if (p)
        return true;
    MemoriaInsuficiente(usuario, lugar);
    return false;
}

bool ReservarTrabajo(Interlocutor& usuario)
{
    return Reservar(TrabajoAulas, CapAula + Holgura, "EN NUMERAR 6", usuario)
           && Reservar(TrabajoProfes, CapProf + Holgura, "EN NUMERAR 7", usuario)
           && Reservar(HorasClaseProfes, CapProf + Holgura, "EN NUMERAR 8", usuario)
           && Reservar(HorasClaseGrupos, CapGrup + Holgura, "EN NUMERAR 9", usuario)
           && Reservar(HorasClaseAulas, CapAula + Holgura, "EN NUMERAR 10", usuario)
           && Reservar(CargasPonderadas, CapGrup + Holgura, "EN NUMERAR 11", usuario)
           && Reservar(OcupacionGrupos, CapGrup + Holgura, "EN NUMERAR 1", usuario)
           && Reservar(OcupacionProfes, CapProf + Holgura, "EN NUMERAR 2", usuario)
           && Reservar(OcupacionAulas, CapAula + Holgura, "EN NUMERAR 3", usuario)
           && Reservar(TamanoConex, NumConexiones, "EN NUMERAR 4", usuario)
           && Reservar(OrdenAsig, CapAsig + Holgura, "EN NUMERAR 5", usuario);
}

void LiberarTemporales()
{
    Liberar(OcupacionGrupos);
    Liberar(OcupacionProfes);
    Liberar(OcupacionAulas);
    Liberar(TamanoConex);
}

// Occupation of an entity named by a line, when the line names a real one
// that is in use.
float Ocupacion(int indice, const RegEntidad* vec, int capacidad, const float* ocupacion)
{
    if (indice < 0 || indice >= capacidad || !vec || vec[indice].Id >= Ninguno)
        return 0;
    return ocupacion[indice];
}

float PesoLinea(int i)
{
    const RegAsig& a = VecAsig[i];
    const RegOrdenAsig& orden = OrdenAsig[i];

    float g = 0;
    if (a.GRUP[0])
        g = Ocupacion(a.IdxGrup, VecGrup, CapGrup, OcupacionGrupos);

    float t = 0;
    if (a.PROF[0] && a.PROF[0] != '*')
        t = Ocupacion(a.IdxProf, VecProf, CapProf, OcupacionProfes);
    if (a.IdxProf == Indeterminado)
        t += 0.5f;

    float r = 0;
    if (a.AULA[0] && !std::memchr(a.AULA, '*', strnlen(a.AULA, sizeof a.AULA)))
        r = Ocupacion(a.IdxAula, VecAula, CapAula, OcupacionAulas);
    if (a.IdxAula == Indeterminado)
        r += 0.5f;

    const int permitidas = orden.HorasPermitidas ? orden.HorasPermitidas : 1;
    const float q = static_cast<float>(LeerMedias(TextoDe(a.NHORAS))) / permitidas;
    float b;
    if (q >= 1)
        b = 20 * q;
    else if (q >= 0.5f)
        b = 10 * q;
    else
        b = 2 * q;
    if (EsConexion(a.NCON))
        b += TamanoConex[a.NCON];
    if (EsConexion(a.NCONFLEX))
        b += 2 * TamanoConex[a.NCONFLEX];

    return DificultadAsig(i) + g + t + r + b;
}

} // namespace

ServiciosNumerar::ServiciosNumerar()
    : Comprobaciones([](Interlocutor& usuario) {
          return ::Comprobaciones(usuario, ServiciosComprobaciones{});
      }),
      CargasPonderadasGrupos(::CargasPonderadasGrupos)
{
}

void LiberarTrabajoNumerar()
{
    Liberar(TrabajoAulas);
    Liberar(TrabajoProfes);
    Liberar(HorasClaseProfes);
    Liberar(HorasClaseGrupos);
    Liberar(HorasClaseAulas);
    Liberar(CargasPonderadas);
    LiberarTemporales();
    Liberar(OrdenAsig);
}

int Numerar(Interlocutor& usuario, const ServiciosNumerar& servicios)
{
    if (!AsignarClaves(usuario))
        return 0;
    const std::string organizando = Traducir("SOrganizando", "-Un momento... organizando");
    usuario.Estado(organizando + " 1");
    MientrasOcupado ocupado(usuario);

    LiberarTrabajoNumerar();
    if (!ReservarTrabajo(usuario)) {
        LiberarTrabajoNumerar();
        return 0;
    }
    // The arrays come zeroed; every line starts as itself in the order, in
    // case the checks leave OrdenAsig alone.
    const int lineas = std::clamp(NumAsig, 0, CapAsig);
    for (int i = 0; i < lineas; ++i)
        OrdenAsig[i].Asig = i;
    if (VecAsigProf)
        for (int r = 0; r < std::clamp(NumAsigProf, 0, CapAsigProf); ++r)
            std::fill(std::begin(VecAsigProf[r].Usos), std::end(VecAsigProf[r].Usos), 0);

    if (!servicios.Comprobaciones || !servicios.Comprobaciones(usuario)) {
        LiberarTrabajoNumerar();
        usuario.Estado("");
        return 0;
    }

    usuario.Estado(organizando + " 2");
    const int grupos = std::clamp(NumGrup, 0, CapGrup);
    // Every group's weighting at once: the model's measure takes one pass
    // over the lines for all of them.
    const std::vector<int> cargas = servicios.CargasPonderadasGrupos
                                        ? servicios.CargasPonderadasGrupos(HorasClaseGrupos, grupos)
                                        : std::vector<int>{};
    for (int g = 0; g < grupos; ++g) {
        const int carga =
            static_cast<std::size_t>(g) < cargas.size() ? cargas[static_cast<std::size_t>(g)] : 1;
        CargasPonderadas[g] = static_cast<std::uint8_t>(std::clamp(carga, 0, 255));
    }

    for (int i = 0; i < lineas; ++i)
        OrdenAsig[i].Peso = PesoLinea(i);

    OrdenarShell(lineas, CompararPesos, IntercambiarOrden);

    LiberarTemporales();
    return 1;
}

float DificultadAsig(int i)
{
    const RegDatosAsig* d = PtrDatosAsig(i);
    if (!d || i < 0)
        return 0;
    const int dias = NumDias > 0 ? NumDias : 1;
    float w = static_cast<float>(d->NumSesiones) / dias;

    int mayor = 0;
    for (int e = 0; e < 7; ++e)
        mayor = std::max<int>(mayor, d->Sesi[e]);
    w += static_cast<float>(mayor * dias * 2);

    for (int e = 0; e < MaxElementosSesion; ++e)
        if (d->Sesi[e] % 2 != 0) {
            w *= 10;
            break;
        }

    int k = 0;
    for (int e = 0; e < MaxElementosSesion; ++e) {
        if (d->SesiCon[e] == ElemAbre)
            ++k;
        if (k != 0)
            ++k;
        if (d->SesiCon[e] == ElemCierra)
            break;
    }
    if (k != 0)
        w *= static_cast<float>(10 * k);
    return w;
}

int CompararPesos(int a, int b)
{
    const float diferencia = OrdenAsig[b].Peso - OrdenAsig[a].Peso;
    if (diferencia < 0)
        return 1;
    if (diferencia > 0)
        return -1;
    return 0;
}

void IntercambiarOrden(int a, int b)
{
    std::swap(OrdenAsig[a], OrdenAsig[b]);
}
