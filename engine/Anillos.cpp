#include "engine/Anillos.h"

#include "engine/CondicionesBusqueda.h"

#include <vector>

namespace {

std::vector<int> Ids;
std::vector<unsigned> Sellos;

} // namespace

int IdAnillo(int i)
{
    if (i < 0 || i >= CapSesion || !VecSesion)
        return -1;
    if (static_cast<int>(Sellos.size()) != CapSesion) {
        Ids.assign(static_cast<std::size_t>(CapSesion), -1);
        Sellos.assign(static_cast<std::size_t>(CapSesion), 0);
    }
    const unsigned sello = SelloCachesBusqueda();
    if (Sellos[static_cast<std::size_t>(i)] == sello)
        return Ids[static_cast<std::size_t>(i)];
    int menor = i;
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
        j = k;
    }
    const int id = cerrado ? menor : -1;
    // Every member gets the answer at once: a ring is asked by all its parts.
    j = i;
    for (int pasos = 0; pasos < CapSesion; ++pasos) {
        Ids[static_cast<std::size_t>(j)] = id;
        Sellos[static_cast<std::size_t>(j)] = sello;
        const int k = VecSesion[j].Siguiente;
        if (!cerrado || k == i || k < 0 || k >= CapSesion)
            break;
        j = k;
    }
    return id;
}
