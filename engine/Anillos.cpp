#include "engine/Anillos.h"

#include "engine/CondicionesBusqueda.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace detalle_anillos {

std::vector<int> Ids;
std::vector<unsigned> Sellos;
int CapacidadIds = -1;

} // namespace detalle_anillos

namespace {

// Parts of the ring, beside Ids. Not cleared: an entry is read only under
// a current stamp, given when it is written, so the memory touched follows
// the sessions in use rather than the capacity.
std::unique_ptr<int[]> Tamanos;

} // namespace

int detalle_anillos::IdAnilloNuevo(int i)
{
    using namespace detalle_anillos;
    if (i < 0 || i >= CapSesion || !VecSesion)
        return -1;
    // A new capacity starts afresh; the entries are grown to the parts
    // asked for (the school's, at least), not cleared for the whole
    // capacity: the memory a run touches follows the school.
    if (CapacidadIds != CapSesion) {
        Ids.clear();
        Sellos.clear();
        Tamanos = std::make_unique_for_overwrite<int[]>(static_cast<std::size_t>(CapSesion));
        CapacidadIds = CapSesion;
    }
    const unsigned sello = SelloCachesBusqueda();
    if (static_cast<std::size_t>(i) < Sellos.size() && Sellos[static_cast<std::size_t>(i)] == sello)
        return Ids[static_cast<std::size_t>(i)];
    int menor = i;
    int mayor = i;
    int tamano = 1;
    bool cerrado = false;
    int j = i;
    for (int pasos = 0; pasos < CapSesion; ++pasos) {
        const int k = VecSesion[j].Siguiente;
        if (k < 0 || k >= CapSesion)
            break;
        if (k == i) {
            cerrado = true;
            break;
        }
        menor = k < menor ? k : menor;
        mayor = k > mayor ? k : mayor;
        ++tamano;
        j = k;
    }
    const int id = cerrado ? menor : -1;
    EntradaPorParte(Ids, mayor, -1);
    EntradaPorParte(Sellos, mayor, 0u);
    // Every member gets the answer at once: a ring is asked by all its parts.
    j = i;
    for (int pasos = 0; pasos < CapSesion; ++pasos) {
        Ids[static_cast<std::size_t>(j)] = id;
        Tamanos[static_cast<std::size_t>(j)] = cerrado ? tamano : 0;
        Sellos[static_cast<std::size_t>(j)] = sello;
        const int k = VecSesion[j].Siguiente;
        if (!cerrado || k == i || k < 0 || k >= CapSesion)
            break;
        j = k;
    }
    return id;
}

namespace {

// By line, up to the last line with a part: a line past them has none.
std::vector<std::vector<int>> Partes;
unsigned SelloPartes = 0;
int CapacidadPartes = -1;

} // namespace

const std::vector<int>& PartesDeLinea(int linea)
{
    static const std::vector<int> ninguna;
    if (linea < 0 || linea >= CapAsig || !VecSesion)
        return ninguna;
    if (SelloPartes != SelloCachesBusqueda() || CapacidadPartes != CapAsig) {
        // Sized by the lines that have parts rather than by the capacity:
        // the memory touched follows the school.
        const int ultima = UltimaSesion < CapSesion ? UltimaSesion : CapSesion - 1;
        int lineas = 0;
        for (int k = 0; k <= ultima; ++k)
            if (EsParteReal(VecSesion[k]))
                lineas = std::max(lineas, VecSesion[k].Asig + 1);
        Partes.clear();
        Partes.resize(static_cast<std::size_t>(lineas));
        for (int k = 0; k <= ultima; ++k)
            if (EsParteReal(VecSesion[k]))
                Partes[static_cast<std::size_t>(VecSesion[k].Asig)].push_back(k);
        SelloPartes = SelloCachesBusqueda();
        CapacidadPartes = CapAsig;
    }
    if (static_cast<std::size_t>(linea) >= Partes.size())
        return ninguna;
    return Partes[static_cast<std::size_t>(linea)];
}

namespace {

// A part of a ring with its subject and group, as ParteDeAsignatura reads
// them: side by side, so that a walk of a long ring (a connection's) reads
// one short array rather than a record of VecSesion for every part.
struct CamposParte
{
    int parte;
    int nomAsg;
    int grup;
};

struct ResumenAnillo
{
    unsigned sello = 0;
    int cabeza = -1;
    std::vector<CamposParte> partes; // from the lowest part, in ring order
    // A bit for each subject and group some part had when the ring was
    // walked (BitAsignatura): a pair whose bit is clear is in no part.
    std::uint64_t asignaturas = 0;
    // The rewrite of the parts (PartesReescritas) the subjects and groups
    // were read under.
    unsigned long long reescritura = 0;
};

// Moved by PartesReescritas.
unsigned long long Reescrituras = 0;

std::uint64_t BitAsignatura(int nomAsg, int grup)
{
    const auto clave = static_cast<std::uint32_t>(nomAsg) * 31u + static_cast<std::uint32_t>(grup);
    return std::uint64_t{1} << (clave % 64u);
}

std::vector<ResumenAnillo> Resumenes; // by the ring's lowest part
std::unique_ptr<int[]> Cabezas; // not cleared, as Tamanos
std::vector<unsigned> SellosCabeza;

const ResumenAnillo* Resumen(int i)
{
    const int id = IdAnillo(i);
    if (id < 0)
        return nullptr;
    // Grown up to the sessions in use as rings are asked for, rather than
    // made for the whole capacity at once: an entry counts only under the
    // current stamp, so an entry never asked for needs no storage, and the
    // memory touched follows the school. A new capacity starts afresh.
    static int capacidad = -1;
    if (capacidad != CapSesion) {
        Resumenes.clear();
        capacidad = CapSesion;
    }
    if (static_cast<std::size_t>(id) >= Resumenes.size())
        Resumenes.resize(static_cast<std::size_t>(
            std::max(id + 1, std::min(UltimaSesion + 1, CapSesion))));
    ResumenAnillo& r = Resumenes[static_cast<std::size_t>(id)];
    if (r.sello != SelloCachesBusqueda()) {
        r.partes.clear();
        r.asignaturas = 0;
        RecorrerAnillo(id, [&](int j, const RegSesion& q) {
            r.partes.push_back({j, q.NomAsg, q.Grup});
            r.asignaturas |= BitAsignatura(q.NomAsg, q.Grup);
            return true;
        });
        r.sello = SelloCachesBusqueda();
        r.reescritura = Reescrituras;
    } else if (r.reescritura != Reescrituras) {
        // The same parts, their records rewritten: their subjects and
        // groups are read again (the ring's walk and bits stand until the
        // stamp moves).
        for (CamposParte& c : r.partes) {
            c.nomAsg = VecSesion[c.parte].NomAsg;
            c.grup = VecSesion[c.parte].Grup;
        }
        r.reescritura = Reescrituras;
    }
    return &r;
}

} // namespace

int CabezaDe(int i)
{
    if (i < 0 || i >= CapSesion || !VecSesion)
        return i;
    // As IdAnillo's: afresh for a new capacity, grown to the parts asked for.
    static int capacidad = -1;
    if (capacidad != CapSesion) {
        Cabezas = std::make_unique_for_overwrite<int[]>(static_cast<std::size_t>(CapSesion));
        SellosCabeza.clear();
        capacidad = CapSesion;
    }
    unsigned& sello = EntradaPorParte(SellosCabeza, i);
    if (sello != SelloCachesBusqueda()) {
        Cabezas[static_cast<std::size_t>(i)] = CabezaCadena(i);
        sello = SelloCachesBusqueda();
    }
    return Cabezas[static_cast<std::size_t>(i)];
}

int TamanoAnillo(int i)
{
    // Counted by IdAnillo as it walks the ring.
    return IdAnillo(i) >= 0 ? Tamanos[static_cast<std::size_t>(i)] : 0;
}

int ParteDeAsignatura(int q, int nomAsg, int grup)
{
    const ResumenAnillo* r = Resumen(q);
    if (!r || !(r->asignaturas & BitAsignatura(nomAsg, grup)))
        return -1;
    // From q on, round the ring, as a walk from q would meet them.
    const std::vector<CamposParte>& partes = r->partes;
    const std::size_t n = partes.size();
    std::size_t inicio = 0;
    while (inicio < n && partes[inicio].parte != q)
        ++inicio;
    if (inicio == n)
        inicio = 0;
    auto buscar = [&](std::size_t desde, std::size_t hasta) {
        for (std::size_t k = desde; k < hasta; ++k)
            if (partes[k].nomAsg == nomAsg && partes[k].grup == grup)
                return partes[k].parte;
        return -1;
    };
    const int j = buscar(inicio, n);
    return j >= 0 ? j : buscar(0, inicio);
}

void PartesReescritas()
{
    ++Reescrituras;
}
