#include "core/Parametros.h"

#include "core/Texto.h"

#include <string_view>

char CabeceraDatos[LongCabeceraDatos] = {};
char VersionDatos = VersionActual;

int SesionesMitadHora = 0;
int UsarPrGrAs = 0;
int UsarProfIndet = 0;
int UsarAulaIndet = 0;
int UsarConexFlex = 0;
int UsarMacrosPref = 0;

bool SolucionOrganizada = false;

void ActivarOpcionesDeLinea(const RegAsig& a)
{
    if (a.IdxAula == Indeterminado)
        UsarAulaIndet = 1;
    if (a.IdxProf == Indeterminado)
        UsarProfIndet = 1;
    if (a.NCONFLEX < Indeterminado)
        UsarConexFlex = 1;
    for (std::string_view texto : {TextoDe(a.NHORAS), TextoDe(a.SESI), TextoDe(a.SESICON)})
        if (texto.find(static_cast<char>(CaracterMedia)) != std::string_view::npos)
            UsarMediasHoras = 1;
}

void ActivarOpcionesDeEntidad(const RegEntidad& e)
{
    if (e.Condiciones[0] != 0)
        UsarMacrosPref = 1;
}

void ActivarOpcionesDeLosDatos()
{
    for (int i = 0; VecAsig && i < NumAsig && i < CapAsig; ++i)
        ActivarOpcionesDeLinea(VecAsig[i]);
    if (HayMediasHoras() != 0)
        UsarMediasHoras = 1;
    const struct
    {
        const RegEntidad* vec;
        int cuenta;
        int capacidad;
    } entidades[] = {
        {VecProf, NumProf, CapProf}, {VecGrup, NumGrup, CapGrup}, {VecAula, NumAula, CapAula}};
    for (const auto& e : entidades)
        for (int k = 0; e.vec && k < e.cuenta && k < e.capacidad; ++k)
            ActivarOpcionesDeEntidad(e.vec[k]);
}
