#pragma once

// The fixture of the import and export tests: a reserved model, a program
// folder with fresh working tables and an empty exchange folder beside it.

#include "tables/CrearTablas.h"

#include "core/Modelo.h"

#include "tests/comun/CarpetaTemporal.h"
#include "tests/comun/InterlocutorGuion.h"
#include "PythonDbf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class IntercambioPrueba : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(ReservarMemoria(), 1);
        InicializarSolucion(1);
        m_programa = m_carpeta.Ruta() / "programa";
        m_intercambio = m_carpeta.Ruta() / "ZTEMP";
        std::filesystem::create_directories(m_programa);
        std::filesystem::create_directories(m_intercambio);
        ASSERT_EQ(CrearTablas(m_programa, m_usuario), 1);
        NumDias = 5;
        NumHoras = 6;
        UsarMediasHoras = 0;
    }
    void TearDown() override { LiberarMemoria(); }

    // Runs a python3-dbf script in the exchange folder.
    void Python(const std::string& guion)
    {
        const std::string salida = EjecutarPython(m_intercambio, guion);
        ASSERT_EQ(salida.rfind("ERROR", 0), std::string::npos) << salida;
    }

    CarpetaTemporal m_carpeta;
    std::filesystem::path m_programa;
    std::filesystem::path m_intercambio;
    InterlocutorGuion m_usuario;
};
