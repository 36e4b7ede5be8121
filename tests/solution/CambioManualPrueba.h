#pragma once

// The fixture of the manual-change tests: the small timetable of
// SolucionPrueba, a scripted room choice, and an independent check of the
// whole timetable after a change.

#include "tests/core/Prueba.h"
#include "tests/solution/SolucionPrueba.h"

#include "solution/EstadoSoluc.h"
#include "solution/InformeColocacion.h"

#include "core/Cadena.h"

#include <string>
#include <vector>

class InterlocutorAula : public prueba::InterlocutorPrueba
{
public:
    bool ElegirAula(std::string_view motivo, std::string_view lista, bool hay,
                    std::string& aula) override
    {
        preguntasAula.push_back(std::string(motivo) + "|" + std::string(lista));
        hayAulas = hay;
        if (!aceptarAula)
            return false;
        aula = aulaElegida;
        return true;
    }
    std::vector<std::string> preguntasAula;
    bool hayAulas = false;
    bool aceptarAula = false;
    std::string aulaElegida;
};

class CambioManualPrueba : public SolucionPrueba
{
protected:
    void SetUp() override
    {
        SolucionPrueba::SetUp();
        SesionSeleccionada = -1;
        TextoLibreSeleccionado = RegTextoLibre{};
        TextoLibreSeleccionado.Posicion = -1;
        VaciarCeldasPermutar();
        for (int k = 0; k < 3; ++k)
            VecProf[k].MAXHDIA = 0;
    }

    // Every placed part of a real line stands in its group's, teacher's and
    // room's cells over its length, and every taken cell names a placed part
    // that covers it: no cell is booked twice and no part is half put.
    static ::testing::AssertionResult HorarioValido()
    {
        const int u = UnidadCeldas();
        for (int i = 0; i <= UltimaSesion; ++i) {
            const RegSesion& s = VecSesion[i];
            if (s.Posicion < 0 || s.Asig < 0 || s.Asig >= CapAsig)
                continue;
            const int len = s.Duracion > 0 ? s.Duracion : u;
            const int ents[3] = {GrupoDeParte(s), ProfDeParte(s), AulaDeParte(s)};
            RegEntidad* vecs[3] = {VecGrup, VecProf, VecAula};
            for (int k = 0; k < 3; ++k) {
                if (ents[k] < 0 || ents[k] >= Ninguno)
                    continue;
                for (int x = s.Posicion; x < s.Posicion + len; ++x)
                    if (vecs[k][ents[k]].Celdas[x] != i)
                        return ::testing::AssertionFailure()
                               << "part " << i << " missing from cell " << x << " of kind " << k;
            }
        }
        RegEntidad* vecs[3] = {VecGrup, VecProf, VecAula};
        const int cuentas[3] = {NumGrup, NumProf, NumAula};
        for (int k = 0; k < 3; ++k)
            for (int e = 0; e < cuentas[k]; ++e)
                for (int x = 0; x < CeldasSemana(); ++x) {
                    const int q = vecs[k][e].Celdas[x];
                    if (q < 0)
                        continue;
                    const RegSesion& s = VecSesion[q];
                    if (s.Posicion < 0 || x < s.Posicion || x >= s.Posicion + s.Duracion)
                        return ::testing::AssertionFailure()
                               << "cell " << x << " of kind " << k << " names part " << q;
                }
        return ::testing::AssertionSuccess();
    }

    InterlocutorAula m_usuario;
};
