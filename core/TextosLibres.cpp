#include "core/TextosLibres.h"

#include <cstring>

namespace {

// Both fields are 5 bytes; a damaged one need not be terminated.
bool MismaAbreviatura(const char (&a)[5], const char (&b)[5])
{
    return std::strncmp(a, b, sizeof a) == 0;
}

} // namespace

int BuscarTextoLibre(int dia, int celda, const RegEntidad* vec, int indice)
{
    if (!vec || !VecTextosLibres || indice < 0)
        return -1;
    int capacidad = 0;
    enum { Prof, Grup, Aula } tipo;
    if (vec == VecProf) {
        tipo = Prof;
        capacidad = CapProf;
    } else if (vec == VecGrup) {
        tipo = Grup;
        capacidad = CapGrup;
    } else if (vec == VecAula) {
        tipo = Aula;
        capacidad = CapAula;
    } else {
        return -1;
    }
    const int celdasDia = 2 * NumHoras;
    if (indice >= capacidad || dia < 0 || dia >= MaxDias || celda < 0 || celda >= celdasDia
        || celdasDia > 2 * MaxHoras)
        return -1;
    const int posicion = dia * celdasDia + celda;
    const RegEntidad& e = vec[indice];
    // An entity without an abbreviation would match every free text that
    // leaves this kind blank.
    if (e.ABREV[0] == '\0')
        return -1;
    for (int k = 0; k < CapTextosLibres; ++k) {
        const RegTextoLibre& t = VecTextosLibres[k];
        if (t.Posicion != posicion)
            continue;
        const char(&abrev)[5] = tipo == Prof ? t.Prof : (tipo == Grup ? t.Grup : t.Aula);
        if (MismaAbreviatura(abrev, e.ABREV))
            return k;
    }
    return -1;
}
