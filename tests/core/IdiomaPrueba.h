#pragma once

// What the tests of the language files share: a program folder of their own
// with the current language "Prueba", and whole-file reads and writes.

#include "tests/comun/InterlocutorGuion.h"
#include "Prueba.h"

#include "core/Globales.h"
#include "core/Traduccion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace prueba {

inline std::string LeerTodo(const std::filesystem::path& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

inline void EscribirTodo(const std::filesystem::path& ruta, const std::string& contenido)
{
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f << contenido;
}

// CarpetaPrograma is a fresh folder and IdiomaActual "Prueba" during the
// test; both come back afterwards, and the folder goes even when a test
// made its language file read-only.
class CarpetaIdiomaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_carpeta = CarpetaTemporal();
        m_carpetaAnterior = CarpetaPrograma;
        m_idiomaAnterior = IdiomaActual;
        CarpetaPrograma = m_carpeta.string();
        IdiomaActual = "Prueba";
    }
    void TearDown() override
    {
        CerrarFicheroIdioma();
        CarpetaPrograma = m_carpetaAnterior;
        IdiomaActual = m_idiomaAnterior;
        std::error_code ignorado;
        std::filesystem::permissions(Ruta("Prueba.IDI"), std::filesystem::perms::owner_all,
                                     ignorado);
        std::filesystem::remove_all(m_carpeta, ignorado);
    }
    std::filesystem::path Ruta(const std::string& nombre) const { return m_carpeta / nombre; }

    std::filesystem::path m_carpeta;
    std::string m_carpetaAnterior, m_idiomaAnterior;
    InterlocutorGuion m_usuario;
};

} // namespace prueba
