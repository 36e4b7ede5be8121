/*
 * Holds the data-file header and version, the option switches and the organized-solution flag, and
 * turns options on from what the data use. Each Pedir function only raises fields of an
 * OpcionesDatos to 1. The Activar functions start from the current switches, so they never switch
 * one off: an added line or entity turns on what it needs. ActivarOpcionesDeLosDatos sweeps every
 * line and entity in use, and also checks for half hours in the placed parts and free texts.
 */
#include "core/Parametros.h"

#include "core/Configuracion.h"
#include "core/Programa.h"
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

bool HorarioPorActualizar()
{
    // Data that failed their checks cannot be numbered: the sessions wait
    // for the errors to be mended.
    return ReorganizarAuto && !SolucionOrganizada && HayDatos && !HayErrores && !GeneracionEnCurso;
}

namespace {

void PedirOpcionesDeLinea(const RegAsig& a, OpcionesDatos& o)
{
    if (a.IdxAula == Indeterminado)
        o.AulaIndet = 1;
    if (a.IdxProf == Indeterminado)
        o.ProfIndet = 1;
    // Below Indeterminado means a real flexible connection number; Ninguno (29999) and
    // Indeterminado (29998) leave the option as it was.
    if (a.NCONFLEX < Indeterminado)
        o.ConexFlex = 1;
    for (std::string_view texto : {TextoDe(a.NHORAS), TextoDe(a.SESI), TextoDe(a.SESICON)})
        if (texto.find(static_cast<char>(CaracterMedia)) != std::string_view::npos)
            o.MediasHoras = 1;
}

void PedirOpcionesDeEntidad(const RegEntidad& e, OpcionesDatos& o)
{
    if (e.Condiciones[0] != 0)
        o.MacrosPref = 1;
}

OpcionesDatos OpcionesActuales()
{
    return {UsarMediasHoras, UsarProfIndet, UsarAulaIndet, UsarConexFlex, UsarMacrosPref};
}

void FijarOpciones(const OpcionesDatos& o)
{
    UsarMediasHoras = o.MediasHoras;
    UsarProfIndet = o.ProfIndet;
    UsarAulaIndet = o.AulaIndet;
    UsarConexFlex = o.ConexFlex;
    UsarMacrosPref = o.MacrosPref;
}

} // namespace

void ActivarOpcionesDeLinea(const RegAsig& a)
{
    OpcionesDatos o = OpcionesActuales();
    PedirOpcionesDeLinea(a, o);
    FijarOpciones(o);
}

void ActivarOpcionesDeEntidad(const RegEntidad& e)
{
    OpcionesDatos o = OpcionesActuales();
    PedirOpcionesDeEntidad(e, o);
    FijarOpciones(o);
}

OpcionesDatos OpcionesPedidas()
{
    OpcionesDatos o = OpcionesActuales();
    // Bounded by both the count and the capacity, so a count larger than the array never reads
    // past it.
    for (int i = 0; VecAsig && i < NumAsig && i < CapAsig; ++i)
        PedirOpcionesDeLinea(VecAsig[i], o);
    if (HayMediasHoras() != 0)
        o.MediasHoras = 1;
    for (const VectorEntidades& e : VectoresEntidades())
        for (int k = 0; e.vec && k < e.cuenta && k < e.capacidad; ++k)
            PedirOpcionesDeEntidad(e.vec[k], o);
    return o;
}

void ActivarOpcionesDeLosDatos()
{
    FijarOpciones(OpcionesPedidas());
}
