/*
 * Gives every generation parameter its start value, and ParametrosGeneracionIniciales sets them
 * back to those values later. The initializers and the reset repeat the same numbers, so any start
 * value changed in one place must be changed in the other too.
 */
#include "core/ParametrosGeneracion.h"

std::string ModoGenerar;
int Potencia = 2;
int NivPonder = 0, NivPonderIni = 0;
int NivAlter = 0, NivAlterIni = 0;
int NivContig = 0, NivContigIni = 0;
int NivPrefer = 0, NivPreferIni = 0;
int NivProhib = 1;
int MostrarCambiosOpt = 0;
char PondAlta = '?';
int EdificioCortes = 1;
int MinSesProfOpt = 0;
int TiempoMaxSesion = 0;
int GenAvanzada = 0;
int CompletarExacta = 1;
int SegundosCompletar = 60;
int NucleosGeneracion = 0;

void ParametrosGeneracionIniciales()
{
    Potencia = 2;
    NivPonder = NivPonderIni = NivAlter = NivAlterIni = 0;
    NivContig = NivContigIni = NivPrefer = NivPreferIni = 0;
    NivProhib = 1;
    MostrarCambiosOpt = 0;
    PondAlta = '?';
    EdificioCortes = 1;
    MinSesProfOpt = 0;
    TiempoMaxSesion = 0;
    GenAvanzada = 0;
    CompletarExacta = 1;
    SegundosCompletar = 60;
    NucleosGeneracion = 0;
}
