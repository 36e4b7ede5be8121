/*
 * InterlocutorAula records each room question as "motivo|lista" together with whether rooms were
 * offered. It answers with aulaElegida only when aceptarAula is set and declines otherwise.
 * CambioManualPrueba adds to SolucionPrueba by clearing the selected session, the selected free
 * text and the swap cells before each test. HorarioValido turns the message from FalloHorario into
 * a gtest failure, where an empty message means success.
 */
#pragma once

// The fixture of the manual-change tests: the small timetable of
// SolucionPrueba, a scripted room choice, and an independent check of the
// whole timetable after a change.

#include "tests/comun/InterlocutorGuion.h"
#include "tests/core/Prueba.h"
#include "tests/solution/HorarioValido.h"
#include "tests/solution/SolucionPrueba.h"

#include "solution/EstadoSoluc.h"
#include "solution/InformeColocacion.h"

#include "core/Cadena.h"

#include <string>
#include <vector>

class InterlocutorAula : public InterlocutorGuion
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
        // Position -1 leaves no free text selected.
        TextoLibreSeleccionado.Posicion = -1;
        VaciarCeldasPermutar();
        // Set after SolucionPrueba::SetUp, so it overrides whatever that built for the first three
        // teachers.
        for (int k = 0; k < 3; ++k)
            VecProf[k].MAXHDIA = 0;
    }

    static ::testing::AssertionResult HorarioValido()
    {
        const std::string fallo = FalloHorario();
        if (fallo.empty())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << fallo;
    }

    InterlocutorAula m_usuario;
};
