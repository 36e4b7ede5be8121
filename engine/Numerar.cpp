/*
 * Prepares a run by ordering the assignment lines by difficulty. Numerar rebuilds the keys,
 * reserves every work array of trabajo and starts each order record as its own line. It then runs
 * the data checks passed in through ServiciosNumerar, which fill the class hours, allowed cells,
 * connection sizes and occupations. Next it stores each group's weighted load, weighs every line
 * with PesoLinea and shell-sorts OrdenAsig by ascending weight with CompararPesos. Only the
 * occupation arrays and TamanoConex are released at the end; the rest stay for stacking and the
 * search.
 */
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

namespace {

// Extra entries reserved past each capacity in every work array.
constexpr int Holgura = 5;

template <typename T>
void Liberar(std::vector<T>& v)
{
    // Swapping with an empty vector gives the storage back, which clear() would keep.
    std::vector<T>().swap(v);
}

template <typename T>
bool Reservar(std::vector<T>& v, int n, const char* lugar, Interlocutor& usuario)
{
    try {
        // assign zero-fills every entry, and a negative n gives an empty vector; a failed
        // allocation tells the user with lugar and answers false.
        v.assign(static_cast<std::size_t>(std::max(n, 0)), T{});
        return true;
    } catch (const std::bad_alloc&) {
        MemoriaInsuficiente(usuario, lugar);
        return false;
    }
}

bool ReservarTrabajo(TrabajoNumerar& t, Interlocutor& usuario)
{
    // The chain stops at the first failed reservation, and the arrays already reserved stay until
    // the caller's Liberar.
    return Reservar(t.TrabajoAulas, CapAula + Holgura, "EN NUMERAR 6", usuario)
           && Reservar(t.TrabajoProfes, CapProf + Holgura, "EN NUMERAR 7", usuario)
           && Reservar(t.HorasClaseProfes, CapProf + Holgura, "EN NUMERAR 8", usuario)
           && Reservar(t.HorasClaseGrupos, CapGrup + Holgura, "EN NUMERAR 9", usuario)
           && Reservar(t.HorasClaseAulas, CapAula + Holgura, "EN NUMERAR 10", usuario)
           && Reservar(t.CargasPonderadas, CapGrup + Holgura, "EN NUMERAR 11", usuario)
           && Reservar(t.OcupacionGrupos, CapGrup + Holgura, "EN NUMERAR 1", usuario)
           && Reservar(t.OcupacionProfes, CapProf + Holgura, "EN NUMERAR 2", usuario)
           && Reservar(t.OcupacionAulas, CapAula + Holgura, "EN NUMERAR 3", usuario)
           && Reservar(t.TamanoConex, NumConexiones, "EN NUMERAR 4", usuario)
           && Reservar(t.OrdenAsig, CapAsig + Holgura, "EN NUMERAR 5", usuario);
}

void LiberarTemporales(TrabajoNumerar& t)
{
    Liberar(t.OcupacionGrupos);
    Liberar(t.OcupacionProfes);
    Liberar(t.OcupacionAulas);
    Liberar(t.TamanoConex);
}

// Occupation of an entity named by a line, when the line names a real one
// that is in use.
float Ocupacion(int indice, const RegEntidad* vec, int capacidad,
                const std::vector<float>& ocupacion)
{
    // An index out of range, a missing vector or an entity whose Id is at or past Ninguno weighs 0
    // and its occupation is not read.
    if (indice < 0 || indice >= capacidad || !vec || vec[indice].Id >= Ninguno)
        return 0;
    return ocupacion[static_cast<std::size_t>(indice)];
}

float PesoLinea(const TrabajoNumerar& trabajo, int i)
{
    const RegAsig& a = VecAsig[i];
    const RegOrdenAsig& orden = trabajo.OrdenAsig[static_cast<std::size_t>(i)];

    float g = 0;
    if (a.GRUP[0])
        g = Ocupacion(a.IdxGrup, VecGrup, CapGrup, trabajo.OcupacionGrupos);

    float t = 0;
    // A teacher field starting with '*' adds no occupation, while an indeterminate teacher index
    // adds 0.5 on its own.
    if (a.PROF[0] && a.PROF[0] != '*')
        t = Ocupacion(a.IdxProf, VecProf, CapProf, trabajo.OcupacionProfes);
    if (a.IdxProf == Indeterminado)
        t += 0.5f;

    float r = 0;
    // strnlen bounds the search to the field, so a '*' anywhere in the room field counts like an
    // empty one.
    if (a.AULA[0] && !std::memchr(a.AULA, '*', strnlen(a.AULA, sizeof a.AULA)))
        r = Ocupacion(a.IdxAula, VecAula, CapAula, trabajo.OcupacionAulas);
    if (a.IdxAula == Indeterminado)
        r += 0.5f;

    // Zero allowed cells count as one. For example, if LeerMedias reads 3 and two cells are
    // allowed, q is 1.5 and b is 30; if it reads 1 and four are allowed, q is 0.25 and b is 0.5.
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
        b += trabajo.TamanoConex[static_cast<std::size_t>(a.NCON)];
    // A flexible connection counts twice its size.
    if (EsConexion(a.NCONFLEX))
        b += 2 * trabajo.TamanoConex[static_cast<std::size_t>(a.NCONFLEX)];

    return DificultadAsig(i) + g + t + r + b;
}

} // namespace

ServiciosNumerar::ServiciosNumerar()
    : Comprobaciones([](Interlocutor& usuario, TrabajoNumerar& trabajo) {
          return ::Comprobaciones(usuario, trabajo, ServiciosComprobaciones{});
      }),
      CargasPonderadasGrupos(::CargasPonderadasGrupos)
{
}

void TrabajoNumerar::Liberar()
{
    ::Liberar(TrabajoAulas);
    ::Liberar(TrabajoProfes);
    ::Liberar(HorasClaseProfes);
    ::Liberar(HorasClaseGrupos);
    ::Liberar(HorasClaseAulas);
    ::Liberar(CargasPonderadas);
    LiberarTemporales(*this);
    ::Liberar(OrdenAsig);
}

int Numerar(Interlocutor& usuario, TrabajoNumerar& trabajo, const ServiciosNumerar& servicios)
{
    trabajo.ErroresEnDatos = false;
    if (!AsignarClaves(usuario))
        return 0;
    const std::string organizando = Traducir("SOrganizando", "-Un momento... organizando");
    usuario.Estado(organizando + " 1");
    MientrasOcupado ocupado(usuario);

    // Releasing first drops the arrays of an earlier run; releasing after a failed reservation
    // leaves none reserved.
    trabajo.Liberar();
    if (!ReservarTrabajo(trabajo, usuario)) {
        trabajo.Liberar();
        return 0;
    }
    // The arrays come zeroed; every line starts as itself in the order, in
    // case the checks leave OrdenAsig alone.
    const int lineas = std::clamp(NumAsig, 0, CapAsig);
    for (int i = 0; i < lineas; ++i)
        trabajo.OrdenAsig[static_cast<std::size_t>(i)].Asig = i;
    if (VecAsigProf)
        for (int r = 0; r < std::clamp(NumAsigProf, 0, CapAsigProf); ++r)
            std::fill(std::begin(VecAsigProf[r].Usos), std::end(VecAsigProf[r].Usos), 0);

    // A missing checks service counts as a failed check.
    if (!servicios.Comprobaciones || !servicios.Comprobaciones(usuario, trabajo)) {
        trabajo.Liberar();
        usuario.Estado("");
        return 0;
    }

    usuario.Estado(organizando + " 2");
    const int grupos = std::clamp(NumGrup, 0, CapGrup);
    // Every group's weighting at once: the model's measure takes one pass
    // over the lines for all of them.
    const std::vector<int> cargas =
        servicios.CargasPonderadasGrupos
            ? servicios.CargasPonderadasGrupos(trabajo.HorasClaseGrupos.data(), grupos)
            : std::vector<int>{};
    for (int g = 0; g < grupos; ++g) {
        // Groups past the end of the measure's answer load 1, and each load is clamped to 0..255
        // to fit a byte.
        const int carga =
            static_cast<std::size_t>(g) < cargas.size() ? cargas[static_cast<std::size_t>(g)] : 1;
        trabajo.CargasPonderadas[static_cast<std::size_t>(g)] =
            static_cast<std::uint8_t>(std::clamp(carga, 0, 255));
    }

    for (int i = 0; i < lineas; ++i)
        trabajo.OrdenAsig[static_cast<std::size_t>(i)].Peso = PesoLinea(trabajo, i);

    // The swap moves whole records, so each line index travels with its weight while the sort
    // compares records by position.
    OrdenarShell(
        lineas, [&trabajo](int a, int b) { return CompararPesos(trabajo, a, b); },
        [&trabajo](int a, int b) {
            std::swap(trabajo.OrdenAsig[static_cast<std::size_t>(a)],
                      trabajo.OrdenAsig[static_cast<std::size_t>(b)]);
        });

    LiberarTemporales(trabajo);
    return 1;
}

float DificultadAsig(int i)
{
    const RegDatosAsig* d = PtrDatosAsig(i);
    if (!d || i < 0)
        return 0;
    // For 5 sessions over 5 days whose largest element among the first seven is 2, w is 1 + 2*5*2
    // = 21.
    const int dias = NumDias > 0 ? NumDias : 1;
    float w = static_cast<float>(d->NumSesiones) / dias;

    int mayor = 0;
    for (int e = 0; e < 7; ++e)
        mayor = std::max<int>(mayor, d->Sesi[e]);
    w += static_cast<float>(mayor * dias * 2);

    for (int e = 0; e < MaxElementosSesion; ++e)
        if (d->Sesi[e] % 2 != 0) {
            // Any odd element multiplies the weight by 10 once.
            w *= 10;
            break;
        }

    // k counts from the opening element through the closing one, plus one: an opening at element 1
    // and a closing at element 3 give k = 4, so w is multiplied by 40.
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

int CompararPesos(const TrabajoNumerar& trabajo, int a, int b)
{
    // b minus a: a positive difference means a is lighter and sorts first, which gives ascending
    // weight.
    const float diferencia = trabajo.OrdenAsig[static_cast<std::size_t>(b)].Peso
                             - trabajo.OrdenAsig[static_cast<std::size_t>(a)].Peso;
    if (diferencia < 0)
        return 1;
    if (diferencia > 0)
        return -1;
    return 0;
}
