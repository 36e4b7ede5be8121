#include "core/Cadena.h"

#include "core/CadenaInterna.h"

#include <algorithm>
#include <cstddef>
#include <vector>

using namespace cadena;

namespace cadena {

OcupacionAulas Ocupacion;
EstadoRegistro Registro;

[[gnu::noinline]] void CerrarRegistro()
{
    EstadoRegistro& r = Registro;
    for (int k : r.registro.partes)
        if (k >= 0 && k < static_cast<int>(r.parteAnotada.size()))
            r.parteAnotada[static_cast<std::size_t>(k)] = 0;
    for (int n : r.numeros)
        r.entidadAnotada[static_cast<std::size_t>(n)] = 0;
    r.activo = false;
    r.registro.completo = false;
    r.registro.partes.clear();
    r.registro.entidades.clear();
    r.numeros.clear();
}

} // namespace cadena

unsigned long long CambiosCeldas = 0;

namespace {

// The bits and counts of the rooms as the cells stand, worked out again
// when a write they did not follow came between.
OcupacionAulas& OcupacionAlDia()
{
    OcupacionAulas& o = Ocupacion;
    if (!o.valida || o.cambios != CambiosCeldas || o.vec != VecAula || o.capacidad != CapAula
        || o.semana != CeldasSemana()) {
        o.palabras = (CapAula + 63) / 64;
        o.semana = std::clamp(CeldasSemana(), 0, MaxCeldas);
        o.bits.assign(static_cast<std::size_t>(MaxCeldas) * o.palabras, 0);
        o.cuentas.assign(static_cast<std::size_t>(CapAula), 0);
        for (int a = 0; a < CapAula; ++a) {
            const std::int32_t* celdas = VecAula[a].Celdas;
            if (!celdas)
                continue;
            for (int x = 0; x < MaxCeldas; ++x)
                if (celdas[x] >= 0) {
                    o.bits[static_cast<std::size_t>(x) * o.palabras + a / 64] |= std::uint64_t{1}
                                                                                 << (a % 64);
                    if (x < o.semana)
                        ++o.cuentas[static_cast<std::size_t>(a)];
                }
        }
        o.valida = true;
        o.cambios = CambiosCeldas;
        o.vec = VecAula;
        o.capacidad = CapAula;
    }
    return o;
}

} // namespace

const std::uint64_t* AulasOcupadas(int c)
{
    if (c < 0 || c >= MaxCeldas || !VecAula || CapAula <= 0)
        return nullptr;
    OcupacionAulas& o = OcupacionAlDia();
    return &o.bits[static_cast<std::size_t>(c) * o.palabras];
}

const int* OcupadasAulas()
{
    if (!VecAula || CapAula <= 0)
        return nullptr;
    return OcupacionAlDia().cuentas.data();
}

void EmpezarRegistroCeldas()
{
    CerrarRegistro();
    const std::size_t partes = static_cast<std::size_t>(std::max(CapSesion, 0));
    const std::size_t entidades = static_cast<std::size_t>(
        std::max(CapGrup, 0) + std::max(CapProf, 0) + std::max(CapAula, 0));
    if (Registro.parteAnotada.size() != partes)
        Registro.parteAnotada.assign(partes, 0);
    // Marks of entities in arrays that have gone since cannot be told apart.
    const RegEntidad* vectores[3] = {VecGrup, VecProf, VecAula};
    if (Registro.entidadAnotada.size() != entidades
        || !std::equal(vectores, vectores + 3, Registro.vectores)) {
        Registro.entidadAnotada.assign(entidades, 0);
        std::copy(vectores, vectores + 3, Registro.vectores);
    }
    Registro.activo = true;
    Registro.registro.completo = true;
    Registro.cambios = CambiosCeldas;
}

const RegistroCeldas& LeerRegistroCeldas()
{
    if (Registro.activo && Registro.cambios != CambiosCeldas)
        CerrarRegistro();
    return Registro.registro;
}

int PalabrasAulasOcupadas()
{
    return std::max(CapAula, 0) / 64 + (std::max(CapAula, 0) % 64 != 0 ? 1 : 0);
}

void OlvidarAulasOcupadas()
{
    Ocupacion.valida = false;
}
