#include "core/Rutas.h"

#include "tests/comun/CarpetaTemporal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Leer(const fs::path& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void Escribir(const fs::path& ruta, const std::string& bytes)
{
    std::ofstream(ruta, std::ios::binary) << bytes;
}

class EscrituraAtomica : public ::testing::Test
{
protected:
    CarpetaTemporal carpeta;
    fs::path destino = carpeta.Ruta() / "destino.DAT";
    fs::path temporal = carpeta.Ruta() / "destino.DAT.tmp~";
};

TEST_F(EscrituraAtomica, ReemplazaElArchivoYNoDejaTemporal)
{
    Escribir(destino, "viejo");
    ASSERT_EQ(EscribirArchivo(destino, "nuevo", 5), 1);
    EXPECT_EQ(Leer(destino), "nuevo");
    EXPECT_FALSE(fs::exists(temporal));
}

TEST_F(EscrituraAtomica, CarpetaAusenteNoCreaNada)
{
    const fs::path ausente = carpeta.Ruta() / "no" / "destino.DAT";
    EXPECT_EQ(EscribirArchivo(ausente, "nuevo", 5), 0);
    EXPECT_FALSE(fs::exists(ausente.parent_path()));
}

// A folder with something in it cannot be renamed over: the write fails at
// its last step and leaves the target and no temporary file.
TEST_F(EscrituraAtomica, RenombradoFallidoDejaElDestinoYQuitaElTemporal)
{
    fs::create_directory(destino);
    Escribir(destino / "dentro", "viejo");
    EXPECT_EQ(EscribirArchivo(destino, "nuevo", 5), -1);
    EXPECT_EQ(Leer(destino / "dentro"), "viejo");
    EXPECT_FALSE(fs::exists(temporal));

    Escribir(temporal, "nuevo");
    EXPECT_FALSE(ReemplazarArchivo(temporal, destino));
    EXPECT_EQ(Leer(destino / "dentro"), "viejo");
    EXPECT_FALSE(fs::exists(temporal));
}

} // namespace
