#include "core/Carpetas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>
#include <iterator>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

class CarpetasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::random_device azar;
        m_raiz = fs::temp_directory_path() / ("selvario_carpetas_" + std::to_string(azar()));
        fs::create_directories(m_raiz);
        for (const char* nombre : {"SELVARIO_HOME", "XDG_DATA_HOME", "HOME",
                                   "SELVARIO_INTERCAMBIO"}) {
            const char* valor = std::getenv(nombre);
            m_entorno.emplace_back(nombre, valor ? std::optional<std::string>(valor)
                                                 : std::nullopt);
        }
    }
    void TearDown() override
    {
        for (const auto& [nombre, valor] : m_entorno) {
            if (valor)
                setenv(nombre.c_str(), valor->c_str(), 1);
            else
                unsetenv(nombre.c_str());
        }
        std::error_code ignorado;
        fs::remove_all(m_raiz, ignorado);
    }
    void Escribir(const fs::path& ruta, const std::string& texto)
    {
        fs::create_directories(ruta.parent_path());
        std::ofstream(ruta, std::ios::binary) << texto;
    }
    std::string Leer(const fs::path& ruta)
    {
        std::ifstream f(ruta, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }

    fs::path m_raiz;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_entorno;
};

TEST_F(CarpetasTest, CarpetaProgramaSegunElEntorno)
{
    setenv("HOME", "/home/ana", 1);
    unsetenv("SELVARIO_HOME");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(CarpetaProgramaElegida(), fs::path("/home/ana/.local/share/selvario"));
    setenv("XDG_DATA_HOME", "/datos", 1);
    EXPECT_EQ(CarpetaProgramaElegida(), fs::path("/datos/selvario"));
    setenv("SELVARIO_HOME", "/propia", 1);
    EXPECT_EQ(CarpetaProgramaElegida(), fs::path("/propia"));
    setenv("SELVARIO_HOME", "", 1); // empty counts as unset
    EXPECT_EQ(CarpetaProgramaElegida(), fs::path("/datos/selvario"));
}

TEST_F(CarpetasTest, CarpetaIntercambioSegunElEntorno)
{
    setenv("HOME", "/home/ana", 1);
    unsetenv("SELVARIO_INTERCAMBIO");
    EXPECT_EQ(CarpetaIntercambio(), fs::path("/home/ana/ZTEMP"));
    EXPECT_FALSE(fs::exists("/home/ana/ZTEMP")); // never created
    setenv("SELVARIO_INTERCAMBIO", "/mnt/z", 1);
    EXPECT_EQ(CarpetaIntercambio(), fs::path("/mnt/z"));
}

TEST_F(CarpetasTest, SiembraLoQueFaltaSinPisarNada)
{
    const fs::path recursos = m_raiz / "recursos", carpeta = m_raiz / "casa" / "selvario";
    Escribir(recursos / "Castellano.IDI", "suministrado");
    Escribir(recursos / "ayuda" / "index.html", "indice");
    Escribir(carpeta / "Castellano.IDI", "editado por el usuario");

    ASSERT_EQ(SembrarCarpetaPrograma(carpeta, recursos), 1);

    EXPECT_EQ(Leer(carpeta / "Castellano.IDI"), "editado por el usuario");
    EXPECT_EQ(Leer(carpeta / "ayuda" / "index.html"), "indice");
}

// A newer version installed over a program folder seeded by an older one:
// the help pages become the installed ones, the language files gain the
// keys and sections they lack and keep every byte the user had, and a file
// the user made stays as it is.
TEST_F(CarpetasTest, UnaVersionNuevaTraeSuAyudaYSusClaves)
{
    const fs::path recursos = m_raiz / "recursos", carpeta = m_raiz / "casa" / "selvario";
    Escribir(carpeta / "ayuda" / "index.html", "indice viejo");
    Escribir(carpeta / "ayuda" / "propia.html", "del usuario");
    const std::string propio = "; mis textos\r\n[Menu]\r\nMArchivos=&Ficheros\r\n"
                               "[Otros]\r\nSVieja=Mi texto\r\n";
    Escribir(carpeta / "Castellano.IDI", propio);
    Escribir(carpeta / "plantilla.dbf", "del usuario");

    Escribir(recursos / "ayuda" / "index.html", "indice nuevo");
    Escribir(recursos / "ayuda" / "nueva.html", "pagina nueva");
    Escribir(recursos / "Castellano.IDI", "[Menu]\r\nMArchivos=&Archivos\r\nMNuevo=&Nuevo\r\n"
                                          "[otros]\r\nSVieja=Texto\r\nSNueva=Nuevo texto\r\n"
                                          "[Generar]\r\nBGenerar=&Generar\r\n");
    Escribir(recursos / "plantilla.dbf", "nueva");

    ASSERT_EQ(SembrarCarpetaPrograma(carpeta, recursos), 1);

    EXPECT_EQ(Leer(carpeta / "ayuda" / "index.html"), "indice nuevo");
    EXPECT_EQ(Leer(carpeta / "ayuda" / "nueva.html"), "pagina nueva");
    EXPECT_EQ(Leer(carpeta / "ayuda" / "propia.html"), "del usuario");
    EXPECT_EQ(Leer(carpeta / "plantilla.dbf"), "del usuario");
    EXPECT_EQ(Leer(carpeta / "Castellano.IDI"),
              "; mis textos\r\n[Menu]\r\nMArchivos=&Ficheros\r\nMNuevo=&Nuevo\r\n"
              "[Otros]\r\nSVieja=Mi texto\r\nSNueva=Nuevo texto\r\n"
              "[Generar]\r\nBGenerar=&Generar\r\n");

    // A second start finds nothing to add.
    ASSERT_EQ(SembrarCarpetaPrograma(carpeta, recursos), 1);
    EXPECT_EQ(CompletarIdioma(carpeta / "Castellano.IDI", recursos / "Castellano.IDI"), 0);
}

TEST_F(CarpetasTest, SinRecursosSoloCreaLaCarpeta)
{
    const fs::path carpeta = m_raiz / "nueva";
    EXPECT_EQ(SembrarCarpetaPrograma(carpeta, m_raiz / "no_existe"), 1);
    EXPECT_TRUE(fs::is_directory(carpeta));
    EXPECT_TRUE(fs::is_empty(carpeta));
}

TEST_F(CarpetasTest, CarpetaImposibleResponde0)
{
    Escribir(m_raiz / "fichero", "no es carpeta");
    EXPECT_EQ(SembrarCarpetaPrograma(m_raiz / "fichero" / "selvario", m_raiz), 0);
    EXPECT_EQ(Leer(m_raiz / "fichero"), "no es carpeta");
}

} // namespace
