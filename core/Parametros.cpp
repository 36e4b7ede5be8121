#include "core/Parametros.h"

char CabeceraDatos[LongCabeceraDatos] = {};
char VersionDatos = VersionActual;

int SesionesMitadHora = 0;
int UsarPrGrAs = 0;
int UsarProfIndet = 0;
int UsarAulaIndet = 0;
int UsarConexFlex = 0;
int UsarMacrosPref = 0;

bool SolucionOrganizada = false;


namespace {

bool TieneCondiciones(const RegEntidad* vec, int cuenta)
{
    for (int k = 0; vec && k < cuenta && k < CapProf; ++k)
        if (vec[k].Condiciones[0] != 0)
            return true;
    return false;
}

} // namespace

void ActivarOpcionesDeLosDatos()
{
    for (int i = 0; VecAsig && i < NumAsig && i < CapAsig; ++i) {
        const RegAsig& a = VecAsig[i];
        if (a.IdxAula == Indeterminado)
            UsarAulaIndet = 1;
        if (a.IdxProf == Indeterminado)
            UsarProfIndet = 1;
        if (a.NCONFLEX < Indeterminado)
            UsarConexFlex = 1;
    }
    if (HayMediasHoras() != 0)
        UsarMediasHoras = 1;
    if (TieneCondiciones(VecProf, NumProf) || TieneCondiciones(VecGrup, NumGrup)
        || TieneCondiciones(VecAula, NumAula))
        UsarMacrosPref = 1;
}
