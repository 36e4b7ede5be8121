#pragma once

// A small timetable built by hand for the tests of the placement primitives
// and the measures: entities in use, session parts and rings.

#include "core/Modelo.h"
#include "core/Texto.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

// Resets the model to an empty week of 5 days of 6 hours without half hours.
class HorarioPrueba : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(ReservarMemoria(), 1);
        InicializarSolucion(1);
        NumDias = 5;
        NumHoras = 6;
        UsarMediasHoras = 0;
        SolucionModificada = false;
        m_partes = 0;
    }
    void TearDown() override { LiberarMemoria(); }

    // Puts slot k of vec in use with abbreviation abrev.
    static void Entidad(RegEntidad* vec, int k, const char* abrev, int& cuenta)
    {
        vec[k].Id = k;
        CopiarTexto(vec[k].ABREV, abrev);
        if (cuenta < k + 1)
            cuenta = k + 1;
    }
    static void Grupo(int k, const char* abrev = "G") { Entidad(VecGrup, k, abrev, NumGrup); }
    static void Profesor(int k, const char* abrev = "P") { Entidad(VecProf, k, abrev, NumProf); }
    static void Aula(int k, const char* abrev = "A") { Entidad(VecAula, k, abrev, NumAula); }

    // Appends a one-part ring and answers its index.
    int Parte(int asig, int grup, int prof, int aula, int duracion, int numParte = 0,
              int desplazamiento = 0)
    {
        const int i = m_partes++;
        RegSesion& s = VecSesion[i];
        s.Asig = asig;
        s.NomAsg = asig;
        s.Grup = grup;
        s.Prof = prof;
        s.Aula = aula;
        s.Duracion = static_cast<std::uint8_t>(duracion);
        s.NumParte = static_cast<std::int16_t>(numParte);
        s.Desplazamiento = static_cast<std::int16_t>(desplazamiento);
        s.Posicion = -1;
        s.Siguiente = i;
        UltimaSesion = i;
        return i;
    }

    // Links the parts into one ring in the order given.
    static void Enlazar(std::initializer_list<int> partes)
    {
        std::vector<int> v(partes);
        for (std::size_t k = 0; k < v.size(); ++k)
            VecSesion[v[k]].Siguiente = v[(k + 1) % v.size()];
    }

    int m_partes = 0;
};
