#pragma once

// What the units of the placement primitives share: the ring walk, and the
// state of the cell registry (the rooms' bits and counts, the log of
// writes) with the writers that put and take out inline into every write.
// Only the core/ units of Cadena.h include it.

#include "core/Cadena.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cadena {

// Calls visitar(indice, parte) for each part of the ring from inicio, once,
// stopping at a link out of range or after CapSesion links, or when visitar
// answers false. Answers false when the walk was cut short by a bad link.
template <typename F>
bool RecorrerCadena(int inicio, F visitar)
{
    int j = inicio;
    for (int pasos = 0; pasos < CapSesion; ++pasos) {
        RegSesion* s = PtrSesion(j);
        if (!s)
            return false;
        if (!visitar(j, *s))
            return true;
        j = s->Siguiente;
        if (j == inicio)
            return true;
    }
    return false;
}

// The occupied cells of the rooms by cell (AulasOcupadas), and what they
// were worked out from.
struct OcupacionAulas
{
    std::vector<std::uint64_t> bits; // palabras words per cell
    std::vector<int> cuentas;        // occupied cells of each room in the week
    int semana = 0;                  // the week's cells the counts cover
    int palabras = 0;
    bool valida = false;
    unsigned long long cambios = 0; // CambiosCeldas they stand for
    const RegEntidad* vec = nullptr;
    int capacidad = 0;
};
extern OcupacionAulas Ocupacion;

// The log of RegistroCeldas while it is kept, each part and entity once.
struct EstadoRegistro
{
    RegistroCeldas registro;
    bool activo = false;
    unsigned long long cambios = 0;     // CambiosCeldas the log stands for
    std::vector<char> parteAnotada;     // by part
    std::vector<char> entidadAnotada;   // groups, then teachers, then rooms
    std::vector<int> numeros;           // the marks set, one per logged entity
    const RegEntidad* vectores[3] = {}; // the arrays the marks stand for
};
extern EstadoRegistro Registro;

// Past this many entries a full count is cheaper than the log.
constexpr std::size_t TopeRegistro = std::size_t{1} << 16;

// Which array an entity the primitives write belongs to.
enum ClaseOcupante { OcupaGrupo, OcupaProfe, OcupaAula };

// The place of entity i of array k among the marks of the log: groups, then
// teachers, then rooms. The primitives know both, so the log never has to
// work out from a pointer whose entity it is.
inline int NumeroEntidad(ClaseOcupante k, int i)
{
    switch (k) {
    case OcupaGrupo:
        return i;
    case OcupaProfe:
        return CapGrup + i;
    case OcupaAula:
        break;
    }
    return CapGrup + CapProf + i;
}

void CerrarRegistro();

// The log's writers are called at every write of the search: inlined, a
// part or entity already logged (or no log kept) costs a test or two.
[[gnu::always_inline]] inline void AnotarParte(int indice)
{
    EstadoRegistro& r = Registro;
    if (!r.activo)
        return;
    if (static_cast<std::size_t>(static_cast<unsigned>(indice)) >= r.parteAnotada.size()
        || r.registro.partes.size() >= TopeRegistro) {
        CerrarRegistro();
        return;
    }
    if (r.parteAnotada[static_cast<std::size_t>(indice)])
        return;
    r.parteAnotada[static_cast<std::size_t>(indice)] = 1;
    r.registro.partes.push_back(indice);
}

// Logs entity e, the one at mark n (NumeroEntidad).
[[gnu::always_inline]] inline void AnotarEntidad(const RegEntidad* e, int n)
{
    EstadoRegistro& r = Registro;
    if (!r.activo)
        return;
    if (static_cast<std::size_t>(static_cast<unsigned>(n)) >= r.entidadAnotada.size()) {
        CerrarRegistro();
        return;
    }
    if (r.entidadAnotada[static_cast<std::size_t>(n)])
        return;
    if (r.numeros.size() >= TopeRegistro) {
        CerrarRegistro();
        return;
    }
    r.entidadAnotada[static_cast<std::size_t>(n)] = 1;
    r.numeros.push_back(n);
    r.registro.entidades.push_back(e);
}

// A write of the placement primitives: the bits follow it while they stood
// for the cells before it; so does the log. veces writes in a row, with
// nothing read between, count as one call per write: after the first, the
// bits and the log stand for CambiosCeldas, and each further call only adds
// one to all three.
inline void ContarCambio(unsigned long long veces = 1)
{
    if (Registro.activo && Registro.cambios != CambiosCeldas)
        CerrarRegistro();
    const bool seguidas = Ocupacion.valida && Ocupacion.cambios == CambiosCeldas;
    CambiosCeldas += veces;
    Registro.cambios = CambiosCeldas;
    if (seguidas)
        Ocupacion.cambios = CambiosCeldas;
    else
        Ocupacion.valida = false;
}

// Sets cell c of e and, when e is room a of VecAula (a is -1 for the other
// entities), its bit.
[[gnu::always_inline]] inline void EscribirCelda(RegEntidad* e, int c, std::int32_t valor, int a)
{
    if (a < 0 || !Ocupacion.valida) {
        e->Celdas[c] = valor;
        return;
    }
    const bool antes = e->Celdas[c] >= 0;
    e->Celdas[c] = valor;
    if (a >= Ocupacion.capacidad)
        return;
    if (c < Ocupacion.semana && antes != (valor >= 0))
        Ocupacion.cuentas[static_cast<std::size_t>(a)] += valor >= 0 ? 1 : -1;
    std::uint64_t& palabra =
        Ocupacion.bits[static_cast<std::size_t>(c) * Ocupacion.palabras + a / 64];
    const std::uint64_t bit = std::uint64_t{1} << (a % 64);
    palabra = valor >= 0 ? palabra | bit : palabra & ~bit;
}

} // namespace cadena
