#include "core/Cadena.h"

#include "core/CadenaInterna.h"

#include <algorithm>

using namespace cadena;

namespace {

RegEntidad* Entidad(RegEntidad* vec, int capacidad, int indice)
{
    if (!vec || indice < 0 || indice >= capacidad || !EsIndiceReal(indice))
        return nullptr;
    return &vec[indice];
}

// Whether a cell of day dia holds a part whose ring has a part of the same
// subject and group as parte.
bool MismaAsignaturaEnDia(const std::int32_t* celdas, int dia, const RegSesion& parte)
{
    if (dia < 0 || dia >= std::clamp(NumDias, 0, MaxDias))
        return false;
    const int inicio = dia * CeldasDia();
    for (int c = inicio; c < inicio + CeldasDia(); ++c) {
        // The cells of one part come in a row: its ring was already walked.
        if (celdas[c] < 0 || (c > inicio && celdas[c] == celdas[c - 1]) || !PtrSesion(celdas[c]))
            continue;
        bool hallada = false;
        RecorrerCadena(celdas[c], [&](int, const RegSesion& s) {
            hallada = s.NomAsg == parte.NomAsg && s.Grup == parte.Grup;
            return !hallada;
        });
        if (hallada)
            return true;
    }
    return false;
}

// DiasSeguidos, calling leido(dia) before it reads the cells of day dia.
template <typename Leido>
int DiasSeguidosLeyendo(const RegSesion* parte, int p, int modo, int puestas, Leido leido)
{
    if (!parte)
        return 1;
    const RegEntidad* e = nullptr;
    if (const int g = GrupoDeParte(*parte); g != Ninguno)
        e = Entidad(VecGrup, CapGrup, g);
    else if (const int t = ProfDeParte(*parte); t != Ninguno)
        e = Entidad(VecProf, CapProf, t);
    else if (const int a = AulaDeParte(*parte); a != Ninguno)
        e = Entidad(VecAula, CapAula, a);
    if (!e || !e->Celdas)
        return 1;
    if (p < 0 || p >= CeldasSemana())
        return 0;
    const int d = p / CeldasDia();

    if (parte->Tipo == 'G' || modo == 0)
        return 2;

    const RegDatosAsig* datos = PtrDatosAsig(parte->Asig);
    const int s = datos ? datos->SesionesAsigGrupo : 0;
    if (s < 2 || NumDias < 3 || (NumDias == 3 && s != 2) || (NumDias >= 4 && NumDias - s < 2))
        return 2;

    if (s == NumDias - 2 && (GenAvanzada || modo == 2)) {
        if (puestas < 0) {
            puestas = 0;
            for (int k = 0; k <= UltimaSesion && k < CapSesion; ++k)
                if (VecSesion[k].Asig == parte->Asig && VecSesion[k].Posicion != -1)
                    ++puestas;
        }
        if (!GenAvanzada && puestas == 0 && d > 0)
            return 0;
        if (GenAvanzada && puestas == 1 && d > 0)
            return 0;
    }

    // Each day is scanned only when the answer needs it: the tests are
    // called for every part of every scoring.
    auto hay = [&](int dia) {
        if (dia >= 0 && dia < std::clamp(NumDias, 0, MaxDias))
            leido(dia);
        return MismaAsignaturaEnDia(e->Celdas, dia, *parte);
    };
    if (!GenAvanzada && modo == 2)
        return hay(d - 1) || hay(d + 1) ? 0 : 2;
    if (!GenAvanzada && modo != 1)
        return 2;
    const bool antes1 = hay(d - 1);
    const bool despues1 = hay(d + 1);
    const bool seguidos =
        (antes1 && despues1) || (antes1 && hay(d - 2)) || (despues1 && hay(d + 2));
    if (!GenAvanzada)
        return seguidos ? 0 : 1;
    if (seguidos)
        return 0;
    return antes1 || despues1 ? 1 : 2;
}

} // namespace

int DiasSeguidos(const RegSesion* parte, int p, int modo, int puestas)
{
    return DiasSeguidosLeyendo(parte, p, modo, puestas, [](int) {});
}

int DiasSeguidos(const RegSesion* parte, int p, int modo, int puestas, unsigned& diasLeidos)
{
    diasLeidos = 0;
    return DiasSeguidosLeyendo(parte, p, modo, puestas, [&](int dia) { diasLeidos |= 1u << dia; });
}
