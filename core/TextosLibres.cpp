#include "core/TextosLibres.h"

#include "core/Busqueda.h"
#include "core/Cadena.h"
#include "core/Texto.h"

#include <array>
#include <cstring>
#include <string_view>

namespace {

// Both fields are 5 bytes; a damaged one need not be terminated.
bool MismaAbreviatura(const char (&a)[5], const char (&b)[5])
{
    return std::strncmp(a, b, sizeof a) == 0;
}

// The teacher, group and room that free text t names, as indexes of VecProf,
// VecGrup and VecAula: -1 where its abbreviation is empty or names none.
std::array<int, 3> Nombradas(const RegTextoLibre& t)
{
    const struct
    {
        const RegEntidad* vec;
        int cuenta;
        std::string_view nombre;
    } nombres[] = {{VecProf, NumProf, TextoDe(t.Prof)},
                   {VecGrup, NumGrup, TextoDe(t.Grup)},
                   {VecAula, NumAula, TextoDe(t.Aula)}};
    std::array<int, 3> indices{-1, -1, -1};
    for (int k = 0; k < 3; ++k) {
        const auto& [vec, cuenta, nombre] = nombres[k];
        if (!vec || nombre.empty())
            continue;
        const int e = BuscarEntidad(vec, nombre, Ninguno, cuenta);
        if (e >= 0 && e < cuenta)
            indices[k] = e;
    }
    return indices;
}

// Whether a timetable named by free text t holds a part of the ring of
// parte at the text's cell.
bool CubiertoPor(const RegTextoLibre& t, int parte)
{
    const RegEntidad* vecs[] = {VecProf, VecGrup, VecAula};
    const std::array<int, 3> nombradas = Nombradas(t);
    for (int k = 0; k < 3; ++k) {
        const int e = nombradas[k];
        if (e >= 0 && vecs[k][e].Celdas && MismaCadena(vecs[k][e].Celdas[t.Posicion], parte))
            return true;
    }
    return false;
}

// Frees the slot of free text t: the text leaves the timetable.
void Quitar(RegTextoLibre& t)
{
    t = RegTextoLibre{};
    t.Posicion = -1;
    SolucionModificada = true;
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

void PurgarTextosLibres(int parte)
{
    if (!VecTextosLibres || !VecSesion || parte < 0 || parte > UltimaSesion)
        return;
    const int celdas = CeldasSemana();
    for (int k = 0; k < CapTextosLibres; ++k) {
        RegTextoLibre& t = VecTextosLibres[k];
        if (t.Posicion >= 0 && t.Posicion < celdas && CubiertoPor(t, parte))
            Quitar(t);
    }
}

std::vector<int> TextosLibresReemplazados(const RegTextoLibre& texto, int posicion)
{
    std::vector<int> reemplazados;
    if (!VecTextosLibres || posicion < 0)
        return reemplazados;
    const std::array<int, 3> propias = Nombradas(texto);
    if (propias == std::array<int, 3>{-1, -1, -1})
        return reemplazados;
    for (int k = 0; k < CapTextosLibres; ++k) {
        if (VecTextosLibres[k].Posicion != posicion)
            continue;
        const std::array<int, 3> otras = Nombradas(VecTextosLibres[k]);
        for (int j = 0; j < 3; ++j)
            if (propias[j] >= 0 && otras[j] == propias[j]) {
                reemplazados.push_back(k);
                break;
            }
    }
    return reemplazados;
}

void ReemplazarTextosLibres(const RegTextoLibre& texto, int posicion)
{
    for (const int k : TextosLibresReemplazados(texto, posicion))
        Quitar(VecTextosLibres[k]);
}
