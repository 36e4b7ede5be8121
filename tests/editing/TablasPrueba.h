#pragma once

// A fresh model and a data module over freshly created working tables in a
// temporary program folder, with the tables the data frame edits open.

#include "editing/PaginasDatos.h"
#include "editing/ServiciosMarcoDatos.h"

#include "tables/DataMod.h"

#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Programa.h"

#include "tests/comun/CarpetaTemporal.h"
#include "tests/comun/InterlocutorGuion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TablasPrueba : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(ReservarMemoria(), 1);
        InicializarSolucion(1);
        m_dm = std::make_unique<TDataMod>(m_carpeta.Ruta(), m_usuario);
        ASSERT_EQ(m_dm->CrearTablas(m_usuario), 1);
        for (Cursor* c : {&m_dm->TablaNomAsg, &m_dm->TablaProf, &m_dm->TablaGrup, &m_dm->TablaAula,
                          &m_dm->TablaAsig, &m_dm->TablaAsigProf, &m_dm->TablaErrores})
            ASSERT_TRUE(c->Abrir());
    }
    void TearDown() override
    {
        m_dm.reset();
        LiberarMemoria();
    }

    // Appends a row with the handlers silenced, as a table written by
    // another program would hold it; campos are (field, text) pairs.
    void Fila(Cursor& tabla, std::initializer_list<std::pair<const char*, std::string>> campos)
    {
        m_dm->GrabandoTablas = 1;
        tabla.Anadir();
        for (const auto& [campo, texto] : campos)
            ASSERT_TRUE(tabla.Escribir(campo, texto)) << campo;
        ASSERT_TRUE(tabla.Grabar());
        m_dm->GrabandoTablas = 0;
    }

    // One field of every row of vista's table, in the order of indice.
    static std::vector<std::string> Columna(const Cursor& vista, const char* campo,
                                            const char* indice)
    {
        Cursor c;
        EXPECT_TRUE(c.Abrir(vista.BaseDatos(), vista.NombreTabla()));
        c.FijarIndice(indice);
        std::vector<std::string> valores;
        for (c.Primero(); !c.Eof(); c.Siguiente())
            valores.push_back(c.Texto(campo));
        return valores;
    }

    // The save of the data set as the main window does it (the tables read
    // into the model first), the file opened again (loaded, and the tables
    // written from it as the data frame shows it) and saved the same way:
    // both saves must give the same bytes.
    ::testing::AssertionResult GuardarCargarGuardar()
    {
        const auto guardar = [this](std::vector<std::uint8_t>& bytes) {
            LeerTablasAMemoria(*m_dm, m_sinServicios, "");
            return CodificarDatos(bytes) == 1;
        };
        std::vector<std::uint8_t> primera, segunda;
        if (!guardar(primera))
            return ::testing::AssertionFailure() << "the model cannot be saved";
        // The data set's own path, so its configuration file is written in
        // the temporary folder too.
        const std::string ruta = (m_carpeta.Ruta() / "ida.DAT").string();
        RutaDatos = ruta;
        PartirRutaDatos();
        if (GuardarDatos(m_mudo, ruta) != 1 || LeerDatos(m_mudo, ruta) != 1)
            return ::testing::AssertionFailure() << "the saved file does not load";
        if (CopiaInicialMarcoDatos(*m_dm, 0, m_sinServicios) != 1 || !guardar(segunda))
            return ::testing::AssertionFailure() << "the loaded data set cannot be saved";
        if (primera != segunda) {
            std::size_t k = 0;
            while (k < primera.size() && k < segunda.size() && primera[k] == segunda[k])
                ++k;
            return ::testing::AssertionFailure() << "the second save differs at byte " << k;
        }
        return ::testing::AssertionSuccess();
    }

    CarpetaTemporal m_carpeta;
    InterlocutorGuion m_usuario;
    InterlocutorMudo m_mudo;
    // The data frame's services with no hook and a silent dialogue.
    ServiciosMarcoDatos m_sinServicios{m_mudo};
    std::unique_ptr<TDataMod> m_dm;
};
