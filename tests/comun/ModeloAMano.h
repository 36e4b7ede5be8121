#pragma once

// Records written straight into the model, for the tests that build a small
// school by hand: subject names, entities and assignment lines, their texts
// already in the model's Windows-1252.

#include "core/Modelo.h"
#include "core/Texto.h"

#include <cstdint>

inline int NomAsg(const char* abrev, int pond = 1)
{
    const int k = NumNomAsg++;
    VecNomAsg[k].Id = k;
    CopiarTexto(VecNomAsg[k].ABREV, abrev);
    CopiarTexto(VecNomAsg[k].NOMBRE, abrev);
    VecNomAsg[k].POND = static_cast<std::uint8_t>(pond);
    return k;
}

inline int Entidad(RegEntidad* vec, int& cuenta, const char* abrev)
{
    const int k = cuenta++;
    vec[k].Id = k;
    CopiarTexto(vec[k].ABREV, abrev);
    return k;
}

// The next line from any record of the fields asig, grup, prof, aula, nhoras,
// sesi, sesicon, ncon, nconflex and nivel (and tipo when it has one): each
// fixture keeps the defaults its tests read best.
template <typename Campos>
int AnadirLinea(const Campos& l)
{
    const int k = NumAsig++;
    RegAsig& a = VecAsig[k];
    a.Id = k;
    CopiarTexto(a.ASIG, l.asig);
    CopiarTexto(a.GRUP, l.grup);
    CopiarTexto(a.PROF, l.prof);
    CopiarTexto(a.AULA, l.aula);
    CopiarTexto(a.NHORAS, l.nhoras);
    CopiarTexto(a.SESI, l.sesi);
    CopiarTexto(a.SESICON, l.sesicon);
    a.NCON = static_cast<std::int16_t>(l.ncon);
    a.NCONFLEX = static_cast<std::int16_t>(l.nconflex);
    a.NIVELCON = static_cast<std::int16_t>(l.nivel);
    if constexpr (requires { l.tipo; })
        a.TIPO = l.tipo;
    return k;
}
