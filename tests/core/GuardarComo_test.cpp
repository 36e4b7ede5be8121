/*
 * Tests GuardarDatosEn, which saves the model under a new path. InterlocutorGuion stands in for
 * the user and records the questions asked. Each test gets its own folder with RutaDatos pointing
 * at viejo.DAT in it, and TearDown frees the model and resets the path globals. The tests check
 * that the name ends up with the .DAT extension, that the .ZOM file is copied, that an existing
 * file is replaced only after a yes, and that a failed write keeps the old name and the modified
 * flag.
 */
#include "core/GuardarComo.h"

#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Programa.h"

#include "tests/comun/InterlocutorGuion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class GuardarComoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Tests run in parallel: each has a folder of its own.
        carpeta = fs::temp_directory_path()
                  / (std::string("selvario-guardar-como-")
                     + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(carpeta);
        fs::create_directories(carpeta);
        // The model memory must be reserved before InicializarSolucion; LiberarMemoria in TearDown
        // releases it.
        ASSERT_EQ(ReservarMemoria(), 1);
        InicializarSolucion(1);
        RutaDatos = (carpeta / "viejo.DAT").string();
        PartirRutaDatos();
    }
    void TearDown() override
    {
        LiberarMemoria();
        fs::remove_all(carpeta);
        // Resets the path globals so they do not leak into later tests.
        RutaDatos.clear();
        PartirRutaDatos();
    }
    static std::string Leer(const fs::path& ruta)
    {
        std::ifstream f(ruta, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    fs::path carpeta;
};

} // namespace

TEST_F(GuardarComoTest, NombreNormalizadoYComentariosCopiados)
{
    std::ofstream(carpeta / "viejo.ZOM") << "comentarios";
    DatosModificados = true;
    InterlocutorGuion usuario;
    // "nuevo.txt" is stored as nuevo.DAT. No file was there, so no question is asked.
    ASSERT_EQ(GuardarDatosEn((carpeta / "nuevo.txt").string(), usuario, {}), 1);
    EXPECT_EQ(RutaDatos, (carpeta / "nuevo.DAT").string());
    EXPECT_EQ(NombreDatos, "nuevo");
    EXPECT_TRUE(fs::exists(carpeta / "nuevo.DAT"));
    EXPECT_FALSE(DatosModificados);
    EXPECT_EQ(Leer(carpeta / "nuevo.ZOM"), "comentarios");
    EXPECT_TRUE(fs::exists(carpeta / "viejo.ZOM")); // copied, not moved
    EXPECT_EQ(usuario.preguntas.size(), std::size_t(0));
}

TEST_F(GuardarComoTest, OtroArchivoSoloSeReemplazaSiSeDiceQueSi)
{
    std::ofstream(carpeta / "otro.DAT") << "ajeno";
    DatosModificados = true;
    InterlocutorGuion usuario;
    // "otro.dat" matches the existing otro.DAT. Without a Si answer nothing is written and the old
    // name is kept.
    EXPECT_EQ(GuardarDatosEn((carpeta / "otro.dat").string(), usuario, {}), 0);
    EXPECT_EQ(usuario.preguntas.size(), std::size_t(1));
    EXPECT_EQ(Leer(carpeta / "otro.DAT"), "ajeno");
    EXPECT_EQ(RutaDatos, (carpeta / "viejo.DAT").string());
    EXPECT_TRUE(DatosModificados);

    usuario.respuesta = Respuesta::Si;
    EXPECT_EQ(GuardarDatosEn((carpeta / "otro.dat").string(), usuario, {}), 1);
    EXPECT_NE(Leer(carpeta / "otro.DAT"), "ajeno");
}

TEST_F(GuardarComoTest, EscrituraFallidaDejaElNombreAnterior)
{
    DatosModificados = true;
    InterlocutorGuion usuario;
    // The target folder does not exist, so the save fails.
    EXPECT_EQ(GuardarDatosEn((carpeta / "no-existe" / "x.DAT").string(), usuario, {}), 0);
    EXPECT_EQ(RutaDatos, (carpeta / "viejo.DAT").string());
    EXPECT_TRUE(DatosModificados);
}

TEST(DatosSinNombre, AnonimoEnCualquierCaso)
{
    // An empty name and any case of "anonimo" count as unnamed.
    for (const char* nombre : {"", "anonimo", "ANONIMO", "Anonimo"}) {
        NombreDatos = nombre;
        EXPECT_TRUE(DatosSinNombre()) << nombre;
    }
    NombreDatos = "instituto";
    EXPECT_FALSE(DatosSinNombre());
    NombreDatos.clear();
}
