/*
 * Tests the saved states of a data file (files named after the data file's stem with extensions
 * Z01 to Z99): listing them, deleting them, taking a new number and restoring one. It also tests
 * the timed backup kept by RelojRespaldo and the checks of FijarRespaldo. Each fixture test gets a
 * folder named after the test, with a program folder inside. SetUp reserves memory, starts one
 * solution and saves instituto.dat before the body runs, so there is always a data file to take
 * states from. InterlocutorGuion plays back scripted answers and records notices, questions and
 * status lines for the checks.
 */
#include "core/Estados.h"

#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Programa.h"
#include "core/Respaldo.h"

#include "tests/comun/InterlocutorGuion.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class EstadosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Tests run in parallel: each has a folder of its own.
        carpeta = fs::temp_directory_path()
                  / (std::string("selvario-estados-")
                     + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(carpeta);
        fs::create_directories(carpeta);
        CarpetaPrograma = (carpeta / "programa").string();
        fs::create_directories(CarpetaPrograma);
        // ReservarMemoria returns 1 on success. InicializarSolucion and GuardarDatos need the
        // memory, so this comes first.
        ASSERT_EQ(ReservarMemoria(), 1);
        InicializarSolucion(1);
        HayDatos = true;
        RutaDatos = (carpeta / "instituto.dat").string();
        PartirRutaDatos();
        InterlocutorGuion nadie{Respuesta::Cancelar};
        // The user cancels any question. The save must still return 1, so a data file is on disk
        // before any state is taken.
        ASSERT_EQ(GuardarDatos(nadie), 1);
    }
    void TearDown() override
    {
        // Frees the model and clears the global RutaDatos, which every test in the process shares.
        LiberarMemoria();
        fs::remove_all(carpeta);
        RutaDatos.clear();
    }
    // Creates or overwrites a one-byte file in the test folder. A state written this way is not a
    // valid state.
    void Tocar(const std::string& nombre) { std::ofstream(carpeta / nombre) << "x"; }

    fs::path carpeta;
};

} // namespace

// Only this data file's stem counts, in any case, with two digits from 01 to 99. Z00, Z1, ZOM and
// another stem are ignored, which leaves {1, 4}. BorrarEstados(-1) removes every state and leaves
// the others alone.
TEST_F(EstadosTest, SoloCuentanLosEstadosDeEsteArchivo)
{
    Tocar("instituto.Z01");
    Tocar("INSTITUTO.z04");
    Tocar("instituto.ZOM"); // the comments file
    Tocar("otro.Z02");      // another data file's state
    Tocar("instituto.Z00");
    Tocar("instituto.Z1");
    EXPECT_EQ(EstadosDeDatos(), (std::vector<int>{1, 4}));

    BorrarEstados(-1);
    EXPECT_TRUE(EstadosDeDatos().empty());
    EXPECT_TRUE(fs::exists(carpeta / "instituto.ZOM"));
    EXPECT_TRUE(fs::exists(carpeta / "otro.Z02"));
}

// Numbers go to the lowest free slot: 1 and 2, then 3 while 04 already exists. LineaEstado(3) is
// "03" and three blanks followed by 20 characters, 25 in all. BorrarEstados(0) and
// BorrarEstados(50) change nothing.
TEST_F(EstadosTest, SalvarTomaElPrimerNumeroLibre)
{
    InterlocutorGuion usuario{Respuesta::Cancelar};
    ASSERT_EQ(SalvarEstado(usuario), 1);
    ASSERT_EQ(SalvarEstado(usuario), 2);
    Tocar("instituto.Z04");
    DatosModificados = true;
    EXPECT_EQ(SalvarEstado(usuario), 3);
    EXPECT_TRUE(DatosModificados); // only a write of the data file clears it
    EXPECT_EQ(LineaEstado(3).substr(0, 5), "03   ");
    EXPECT_EQ(LineaEstado(3).size(), 5u + 20u);

    BorrarEstados(2);
    EXPECT_EQ(EstadosDeDatos(), (std::vector<int>{1, 3, 4}));
    BorrarEstados(0); // nothing
    BorrarEstados(50); // missing: nothing
    EXPECT_EQ(EstadosDeDatos().size(), 3u);
}

// With all 99 slots taken, SalvarEstado returns 0 and gives one notice.
TEST_F(EstadosTest, LimiteDeNoventaYNueve)
{
    char nombre[32];
    for (int n = 1; n <= 99; ++n) {
        std::snprintf(nombre, sizeof nombre, "instituto.Z%02d", n);
        Tocar(nombre);
    }
    InterlocutorGuion usuario{Respuesta::Cancelar};
    EXPECT_EQ(SalvarEstado(usuario), 0);
    ASSERT_EQ(usuario.avisos.size(), 1u);
    EXPECT_EQ(usuario.avisos[0].substr(0, 34), "Se ha alcanzado el limite de estad");
}

TEST_F(EstadosTest, RecuperarDejaLaRutaDelArchivoDeDatos)
{
    InterlocutorGuion usuario{Respuesta::Cancelar};
    NumDias = 4;
    ASSERT_EQ(SalvarEstado(usuario), 1); // a week of four days
    const std::string datos = RutaDatos;

    NumDias = 5;
    DatosModificados = true;
    usuario.respuestas = {Respuesta::Cancelar};
    // A cancelled question restores nothing. Answering No loads state 1, giving four days, a
    // solution and unmodified data, while RutaDatos still names instituto.dat.
    EXPECT_EQ(RecuperarEstado(1, usuario, PasosPorDefecto()), 0);
    EXPECT_EQ(NumDias, 5);

    usuario.respuestas = {Respuesta::No};
    EXPECT_EQ(RecuperarEstado(1, usuario, PasosPorDefecto()), 1);
    EXPECT_EQ(NumDias, 4);
    EXPECT_EQ(RutaDatos, datos);
    EXPECT_TRUE(HaySolucion);
    EXPECT_FALSE(DatosModificados);

    // A damaged or missing state is refused before anything is asked.
    Tocar("instituto.Z07");
    DatosModificados = true;
    const std::size_t preguntas = usuario.preguntas.size();
    EXPECT_EQ(RecuperarEstado(7, usuario, PasosPorDefecto()), 0);
    EXPECT_EQ(RecuperarEstado(8, usuario, PasosPorDefecto()), 0);
    EXPECT_EQ(usuario.preguntas.size(), preguntas);
    EXPECT_TRUE(DatosModificados);
}

TEST_F(EstadosTest, RespaldoCadaIntervalo)
{
    using namespace std::chrono;
    // The clock is a lambda reading ahora, so the test moves time by hand.
    steady_clock::time_point ahora{};
    RelojRespaldo reloj([&] { return ahora; });
    MinutosRespaldo = 10;
    NombreRespaldo = "RESPALDO";
    DatosModificados = true;
    InterlocutorGuion usuario{Respuesta::Cancelar};

    // Exactly 600 s is not more than the 10-minute interval, so no backup is made. At 601 s
    // RESPALDO.DAT is written in the program folder.
    ahora += seconds(600);
    EXPECT_EQ(reloj.ComprobarRespaldo(usuario, {}), 0); // not more than the interval
    ahora += seconds(1);
    EXPECT_EQ(reloj.ComprobarRespaldo(usuario, {}), 1);
    EXPECT_TRUE(fs::exists(fs::path(CarpetaPrograma) / "RESPALDO.DAT"));
    EXPECT_TRUE(DatosModificados); // the backup is not the data file

    // At most one check a second, and nothing without a data set.
    ahora += milliseconds(300) + seconds(601);
    HayDatos = false;
    EXPECT_EQ(reloj.ComprobarRespaldo(usuario, {}), 0);
    HayDatos = true;
    EXPECT_EQ(reloj.ComprobarRespaldo(usuario, {}), 0); // the same second
    ahora += seconds(1);
    EXPECT_EQ(reloj.ComprobarRespaldo(usuario, {}), 1);
}

// Nobody asked for the backup: a failed one opens no window and says so in
// the status line only.
TEST_F(EstadosTest, UnRespaldoFallidoSoloLoDiceLaLineaDeEstado)
{
    using namespace std::chrono;
    steady_clock::time_point ahora{};
    RelojRespaldo reloj([&] { return ahora; });
    MinutosRespaldo = 1;
    NombreRespaldo = "RESPALDO";
    // A directory holds the backup's path, so writing the backup fails.
    fs::create_directories(fs::path(CarpetaPrograma) / "RESPALDO.DAT");
    InterlocutorGuion usuario{Respuesta::Si};

    ahora += seconds(61);
    EXPECT_EQ(reloj.ComprobarRespaldo(usuario, {}), 0);
    EXPECT_TRUE(usuario.avisos.empty());
    EXPECT_TRUE(usuario.preguntas.empty());
    ASSERT_FALSE(usuario.estados.empty());
    EXPECT_EQ(usuario.estados.back().rfind("No se ha podido escribir la copia de seguridad ", 0),
              0u)
        << usuario.estados.back();
}

// Names that are empty, dot-only or contain a path are refused with 0, and the old name and
// interval stay. 500 minutes is stored as 100, and a 300-character name is cut to 255.
TEST(FijarRespaldo, SoloNombresSimples)
{
    MinutosRespaldo = 10;
    NombreRespaldo = "RESPALDO";
    for (const char* malo : {"", ".", "..", "../fuera", "/tmp/x", "a\\b"})
        EXPECT_EQ(FijarRespaldo(5, malo), 0) << malo;
    EXPECT_EQ(NombreRespaldo, "RESPALDO");
    EXPECT_EQ(MinutosRespaldo, 10);
    EXPECT_EQ(FijarRespaldo(500, "COPIA"), 1);
    EXPECT_EQ(NombreRespaldo, "COPIA");
    EXPECT_EQ(MinutosRespaldo, 100);
    EXPECT_EQ(FijarRespaldo(5, std::string(300, 'a')), 1);
    EXPECT_EQ(NombreRespaldo.size(), 255u);
}
