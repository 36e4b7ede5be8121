#include "core/Rutas.h"

#include "tests/comun/CarpetaTemporal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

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

// Replacing a file keeps what the user set on it: a file nobody may write
// (by its mode, which holds for the super-user too) is refused and stays as
// it was; any other takes the new bytes and keeps its mode.
struct CasoModo
{
    const char* nombre;
    fs::perms modo;
    bool escribe;
};

class ModoDelDestino : public EscrituraAtomica, public ::testing::WithParamInterface<CasoModo>
{
};

TEST_P(ModoDelDestino, SeRespeta)
{
    const CasoModo& caso = GetParam();
    Escribir(destino, "viejo");
    fs::permissions(destino, caso.modo);

    EXPECT_EQ(PuedeEscribirse(destino), caso.escribe);
    EXPECT_EQ(EscribirArchivo(destino, "nuevo", 5), caso.escribe ? 1 : 0);
    EXPECT_EQ(Leer(destino), caso.escribe ? "nuevo" : "viejo");
    EXPECT_EQ(fs::status(destino).permissions(), caso.modo);
    EXPECT_FALSE(fs::exists(temporal));

    // A temporary file finished elsewhere is refused the same way.
    Escribir(temporal, "otro");
    EXPECT_EQ(ReemplazarArchivo(temporal, destino), caso.escribe);
    EXPECT_EQ(Leer(destino), caso.escribe ? "otro" : "viejo");
    EXPECT_EQ(fs::status(destino).permissions(), caso.modo);
    EXPECT_FALSE(fs::exists(temporal));
    fs::permissions(destino, fs::perms::owner_all);
}

constexpr fs::perms LecturaDeTodos =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

INSTANTIATE_TEST_SUITE_P(
    Modos, ModoDelDestino,
    ::testing::Values(CasoModo{"SoloLectura0444", LecturaDeTodos, false},
                      CasoModo{"SoloElDuenoLee0400", fs::perms::owner_read, false},
                      CasoModo{"Normal0644", LecturaDeTodos | fs::perms::owner_write, true},
                      CasoModo{"Privado0600", fs::perms::owner_read | fs::perms::owner_write, true},
                      CasoModo{"ElGrupoEscribe0664",
                               LecturaDeTodos | fs::perms::owner_write | fs::perms::group_write,
                               true}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(EscrituraAtomica, SinArchivoSePuedeEscribir)
{
    EXPECT_TRUE(PuedeEscribirse(destino));
    // A path through a file is no place for one.
    Escribir(destino, "viejo");
    EXPECT_FALSE(PuedeEscribirse(destino / "debajo"));
}

// The group of the file stays when the user may give it (the super-user
// may give any; another user only one of its own groups).
TEST_F(EscrituraAtomica, ElArchivoConservaSuGrupo)
{
    gid_t otro = 12345;
    if (::geteuid() != 0) {
        gid_t grupos[64];
        const int n = ::getgroups(64, grupos);
        otro = ::getegid();
        for (int k = 0; k < n; ++k)
            if (grupos[k] != ::getegid())
                otro = grupos[k];
        if (otro == ::getegid())
            GTEST_SKIP() << "the user belongs to one group only";
    }
    Escribir(destino, "viejo");
    ASSERT_EQ(::chown(destino.c_str(), static_cast<uid_t>(-1), otro), 0);
    fs::permissions(destino, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
                                 | fs::perms::group_write);
    ASSERT_EQ(EscribirArchivo(destino, "nuevo", 5), 1);
    struct stat estado = {};
    ASSERT_EQ(::stat(destino.c_str(), &estado), 0);
    EXPECT_EQ(estado.st_gid, otro);
    EXPECT_EQ(estado.st_mode & 07777, 0660u);
}

} // namespace
