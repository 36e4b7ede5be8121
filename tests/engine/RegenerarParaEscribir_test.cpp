#include "engine/RegenerarParaEscribir.h"

#include "engine/Anillos.h"
#include "engine/Claves.h"
#include "engine/Comprobaciones.h"
#include "engine/Conexiones.h"
#include "engine/Numerar.h"
#include "engine/Regenerar.h"

#include "core/Cadena.h"
#include "core/FicheroDatos.h"
#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/PartesDeLineas.h"
#include "core/SesionesRetenidas.h"
#include "core/Texto.h"

#include "bench/EscuelaSintetica.h"
#include "bench/GeneracionSinVentana.h"
#include "tests/comun/InterlocutorGuion.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Everything a rebuild of the sessions writes, as bytes: the parts, the
// cells, the lines, the subject names and subjects-of-teachers rows, the
// lines' work records, every connection with its member list and grid, the
// keys' counts and the state flags.
std::string ImagenModelo()
{
    std::string b;
    auto anadir = [&b](const void* p, std::size_t n) {
        if (p && n)
            b.append(static_cast<const char*>(p), n);
    };
    anadir(VecSesion, sizeof(RegSesion) * static_cast<std::size_t>(CapSesion));
    for (const RegEntidad* vec : {VecGrup, VecProf, VecAula})
        for (int k = 0; k < CapProf; ++k)
            anadir(vec[k].Celdas, sizeof(std::int32_t) * MaxCeldas);
    anadir(VecAsig, sizeof(RegAsig) * static_cast<std::size_t>(CapAsig));
    anadir(VecNomAsg, sizeof(RegNomAsg) * static_cast<std::size_t>(CapNomAsg));
    anadir(VecAsigProf, sizeof(RegAsigProf) * static_cast<std::size_t>(CapAsigProf));
    if (VecDatosAsig)
        anadir(VecDatosAsig, sizeof(RegDatosAsig) * static_cast<std::size_t>(CapAsig));
    for (int n = 0; n < NumConexiones; ++n) {
        RegConex c = VecConex[n];
        if (c.Lineas)
            for (int k = 0; k <= MaxMiembrosConex && c.Lineas[k] != -1; ++k)
                anadir(&c.Lineas[k], sizeof(std::int32_t));
        if (c.Rejilla)
            anadir(c.Rejilla, sizeof(RegCeldaConex) * static_cast<std::size_t>(c.NumFilas + 1)
                                  * static_cast<std::size_t>(c.NumColumnas));
        c.Lineas = nullptr;
        c.Rejilla = nullptr;
        anadir(&c, sizeof c);
    }
    anadir(LineasPorConex, sizeof LineasPorConex);
    anadir(FueraDeRejilla.data(), FueraDeRejilla.size() * sizeof(std::uint16_t));
    const int numeros[] = {UltimaSesion,
                           NumAsig,
                           NumNomAsg,
                           NumAsigProf,
                           HayErrores,
                           ClavesPendientes,
                           DatosModificados,
                           SolucionModificada,
                           SolucionOrganizada,
                           HaySolucion,
                           VersionDatos,
                           ContadorCadenas,
                           VecDatosAsig != nullptr};
    anadir(numeros, sizeof numeros);
    // The parts held by number, and the numbering they were given in.
    const Retenidas r = TomarRetenidas();
    anadir(r.permutar, sizeof r.permutar);
    anadir(r.vistas, sizeof r.vistas);
    const unsigned long long retenidas[] = {
        static_cast<unsigned long long>(r.seleccionada), static_cast<unsigned long long>(r.copiada),
        static_cast<unsigned long long>(r.editada), r.numeracionPartes, r.numeracion,
        static_cast<unsigned long long>(r.soltadasSinAviso)};
    anadir(retenidas, sizeof retenidas);
    return b;
}

// The slot of the line of the sample school with that subject, group and
// teacher; -1 when there is none.
int Linea(std::string_view asig, std::string_view grup, std::string_view prof)
{
    for (int k = 0; k < NumAsig; ++k)
        if (TextoDe(VecAsig[k].ASIG) == asig && TextoDe(VecAsig[k].GRUP) == grup
            && TextoDe(VecAsig[k].PROF) == prof)
            return k;
    return -1;
}

// The parts of slot linea in partes.
std::vector<RegSesion> PartesDe(const std::vector<RegSesion>& partes, int linea)
{
    std::vector<RegSesion> suyas;
    for (const RegSesion& s : partes)
        if (s.Asig == linea)
            suyas.push_back(s);
    return suyas;
}

class RegenerarParaEscribirTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_carpeta = std::filesystem::temp_directory_path()
                    / ("selvario-regenerar-escribir-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_carpeta);
        ::setenv("SELVARIO_HOME", m_carpeta.c_str(), 1);
        ASSERT_EQ(ReservarMemoria(), 1);
        ASSERT_EQ(LeerDatos(usuario, SELVARIO_EJEMPLO), 1);
        // As the timetable window leaves it: keys assigned, the sessions
        // organised, the flags of a data set just opened.
        ASSERT_EQ(Regenerar(usuario, trabajo, ServiciosNumerar()), 1);
        DatosModificados = SolucionModificada = false;
    }

    void TearDown() override
    {
        trabajo.Liberar();
        LiberarMemoria();
        std::error_code ec;
        std::filesystem::remove_all(m_carpeta, ec);
    }

    static std::vector<RegSesion> Partes()
    {
        return std::vector<RegSesion>(VecSesion, VecSesion + UltimaSesion + 1);
    }

    std::filesystem::path m_carpeta;
    TrabajoNumerar trabajo;
    InterlocutorGuion usuario;
};

// With the lines as the sessions were rebuilt from, the parts are written as
// they are: every part keeps its number. Nothing in the model moves.
TEST_F(RegenerarParaEscribirTest, SinLineasCambiadasSeEscribeComoEsta)
{
    SolucionOrganizada = false; // as after a load
    const std::string antes = ImagenModelo();
    std::vector<RegSesion> nuevas;
    EXPECT_EQ(RegenerarParaEscribir(nullptr, nuevas), 0);
    EXPECT_TRUE(nuevas.empty());
    EXPECT_TRUE(ImagenModelo() == antes);
}

// A change of the lines: what the regeneration makes of it, on a copy. The
// parts written are those a regeneration of the model itself then makes,
// and the model is left byte for byte as it was.
struct CasoCambio
{
    const char* nombre;
    std::function<void()> cambiar;
    // Checks the parts to write against the lines as changed.
    std::function<void(const std::vector<RegSesion>&)> comprobar;
    // Whether the rebuild makes other sessions; when not, the parts are
    // written as they stand, those of deleted lines let go.
    bool rehace = true;
};

class CambioDeLineas : public RegenerarParaEscribirTest,
                       public ::testing::WithParamInterface<CasoCambio>
{
};

TEST_P(CambioDeLineas, SeEscribeLoQueLaRegeneracionHace)
{
    const CasoCambio& caso = GetParam();
    caso.cambiar();
    SolucionOrganizada = false;
    ClavesPendientes = true;
    // Something held by number, that the regeneration of the copy moves.
    SesionCopiada = 5;
    CeldasPermutar[1] = {7, VecSesion[7].Posicion};
    const std::string antes = ImagenModelo();

    std::vector<RegSesion> nuevas;
    ASSERT_EQ(RegenerarParaEscribir(nullptr, nuevas), caso.rehace ? 1 : 0);
    EXPECT_TRUE(ImagenModelo() == antes) << "the model changed";
    if (!caso.rehace) {
        EXPECT_TRUE(nuevas.empty());
        nuevas = Partes();
        SoltarPartesDeLineasLibres(nuevas.data(), static_cast<int>(nuevas.size()) - 1);
    }
    caso.comprobar(nuevas);

    // The same as the timetable shows once it is brought up to date.
    ASSERT_EQ(Regenerar(usuario, trabajo, ServiciosNumerar()), 1);
    EXPECT_TRUE(MismasSesiones(Partes(), nuevas));
}

// The session of BG1 1A (teacher RSL, one hour, placed): its line and where
// it stood.
struct Sesion
{
    int linea = -1;
    int posicion = -1;
};

// Where BG1 1A stood before its line moved.
int PosicionBG1 = -1;

Sesion SesionBG1()
{
    Sesion s;
    s.linea = Linea("BG1", "1A", "RSL");
    for (int k = 0; s.linea >= 0 && k <= UltimaSesion; ++k)
        if (VecSesion[k].Asig == s.linea)
            s.posicion = VecSesion[k].Posicion;
    return s;
}

// BG1 1A's line made one session of two hours where its placed one of an
// hour was, the sessions out of step: a rebuild takes it out of the
// timetable.
Sesion BG1DeDosHoras()
{
    const Sesion s = SesionBG1();
    if (s.linea >= 0) {
        CopiarTexto(VecAsig[s.linea].NHORAS, "2");
        CopiarTexto(VecAsig[s.linea].SESI, "2");
    }
    SolucionOrganizada = false;
    ClavesPendientes = true;
    return s;
}

int IndiceProf(std::string_view abrev)
{
    for (int k = 0; k < NumProf; ++k)
        if (TextoDe(VecProf[k].ABREV) == abrev)
            return k;
    return -1;
}

INSTANTIATE_TEST_SUITE_P(
    Lineas, CambioDeLineas,
    ::testing::Values(CasoCambio{"OtroProfesor",
                                 [] { CopiarTexto(VecAsig[SesionBG1().linea].PROF, "MBP"); },
                                 [](const std::vector<RegSesion>& nuevas) {
                                     const int linea = Linea("BG1", "1A", "MBP");
                                     ASSERT_GE(linea, 0);
                                     const std::vector<RegSesion> suyas = PartesDe(nuevas, linea);
                                     ASSERT_EQ(suyas.size(), 1u);
                                     EXPECT_EQ(suyas[0].Prof, IndiceProf("MBP"));
                                 }},
                      CasoCambio{"OtraNotacion",
                                 [] {
                                     const int linea = Linea("EF1", "1A", "AVL");
                                     ASSERT_GE(linea, 0);
                                     CopiarTexto(VecAsig[linea].SESI, "2");
                                 },
                                 [](const std::vector<RegSesion>& nuevas) {
                                     const std::vector<RegSesion> suyas =
                                         PartesDe(nuevas, Linea("EF1", "1A", "AVL"));
                                     ASSERT_EQ(suyas.size(), 2u); // one session of two hours
                                     EXPECT_EQ(suyas[0].NumPartes, 2);
                                 }},
                      // A line cut and pasted into another slot: its session comes with it,
                      // to the cells it stood on.
                      CasoCambio{"LineaEnOtroSlot",
                                 [] {
                                     const Sesion s = SesionBG1();
                                     ASSERT_GE(s.posicion, 0);
                                     ASSERT_LT(NumAsig, CapAsig);
                                     PosicionBG1 = s.posicion;
                                     VecAsig[NumAsig] = VecAsig[s.linea];
                                     VecAsig[NumAsig].Id = NumAsig;
                                     ++NumAsig;
                                     VaciarAsig(VecAsig[s.linea]);
                                 },
                                 [](const std::vector<RegSesion>& nuevas) {
                                     const int linea = Linea("BG1", "1A", "RSL");
                                     ASSERT_EQ(linea, NumAsig - 1);
                                     const std::vector<RegSesion> suyas = PartesDe(nuevas, linea);
                                     ASSERT_EQ(suyas.size(), 1u);
                                     EXPECT_EQ(suyas[0].Posicion, PosicionBG1);
                                 }},
                      // A deleted line: no part of it is written; every other session
                      // comes back as it stands.
                      CasoCambio{"LineaBorrada", [] { VaciarAsig(VecAsig[SesionBG1().linea]); },
                                 [](const std::vector<RegSesion>& nuevas) {
                                     for (const RegSesion& s : nuevas)
                                         EXPECT_FALSE(s.Asig >= 0 && s.Asig < CapAsig
                                                      && VecAsig[s.Asig].Id != s.Asig);
                                 },
                                 false}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Whatever the data frame's checks last found, the same lines give the same
// parts; when the numbering refuses the lines (none left), the parts are
// written as they stand.
TEST_F(RegenerarParaEscribirTest, ConErroresOSinLineas)
{
    CopiarTexto(VecAsig[0].SESI, "2");
    SolucionOrganizada = false;
    ClavesPendientes = true;
    std::vector<RegSesion> sinErrores;
    ASSERT_EQ(RegenerarParaEscribir(nullptr, sinErrores), 1);
    HayErrores = 1;
    std::vector<RegSesion> conErrores;
    ASSERT_EQ(RegenerarParaEscribir(nullptr, conErrores), 1);
    EXPECT_TRUE(MismasSesiones(sinErrores, conErrores));

    for (int k = 0; k < NumAsig; ++k)
        VaciarAsig(VecAsig[k]);
    NumAsig = 0;
    const std::string antes = ImagenModelo();
    std::vector<RegSesion> nuevas;
    EXPECT_EQ(RegenerarParaEscribir(nullptr, nuevas), -1);
    EXPECT_TRUE(nuevas.empty());
    EXPECT_TRUE(ImagenModelo() == antes);
}

// A timetable kept aside (the one before a change in hand) is what the
// regeneration starts from, not the model's.
TEST_F(RegenerarParaEscribirTest, DesdeUnHorarioApartado)
{
    std::vector<RegSesion> apartado = Partes();
    const Sesion bg1 = SesionBG1();
    // The whole session out, with every part of its ring.
    for (std::size_t k = 0; k < apartado.size(); ++k)
        if (apartado[k].Asig == bg1.linea)
            RecorrerAnillo(static_cast<int>(k), [&](int j, RegSesion&) {
                apartado[static_cast<std::size_t>(j)].Posicion = -1;
                return true;
            });
    CopiarTexto(VecAsig[0].SESI, "2");
    SolucionOrganizada = false;
    ClavesPendientes = true;
    const std::string antes = ImagenModelo();
    std::vector<RegSesion> nuevas;
    ASSERT_EQ(RegenerarParaEscribir(&apartado, nuevas), 1);
    EXPECT_TRUE(ImagenModelo() == antes);

    // What a regeneration of the timetable kept aside makes of it.
    for (int k = 0; k < CapSesion; ++k)
        VaciarParte(k);
    std::copy(apartado.begin(), apartado.end(), VecSesion);
    UltimaSesion = static_cast<int>(apartado.size()) - 1;
    ASSERT_EQ(Regenerar(usuario, trabajo, ServiciosNumerar()), 1);
    EXPECT_TRUE(MismasSesiones(Partes(), nuevas));
}

// A line that asks for a half hour, not yet checked (the switch still
// off): the parts written are half-hour parts, as the header will say, and
// the switch is given back as it was.
TEST_F(RegenerarParaEscribirTest, LaMediaHoraSeApilaEnMediasHoras)
{
    const int linea = Linea("EF1", "1A", "AVL");
    ASSERT_GE(linea, 0);
    CopiarTexto(VecAsig[linea].NHORAS, "1\xBD");
    CopiarTexto(VecAsig[linea].SESI, "1\xBD");
    SolucionOrganizada = false;
    ClavesPendientes = true;
    ASSERT_EQ(UsarMediasHoras, 0);
    const std::string antes = ImagenModelo();
    std::vector<RegSesion> nuevas;
    ASSERT_EQ(RegenerarParaEscribir(nullptr, nuevas), 1);
    EXPECT_EQ(UsarMediasHoras, 0);
    EXPECT_TRUE(ImagenModelo() == antes);
    for (const RegSesion& s : nuevas) {
        if (s.Asig >= 0 && s.Asig < NumAsig) {
            ASSERT_EQ(s.Duracion, 1);
        }
    }
    EXPECT_EQ(PartesDe(nuevas, linea).size(), 3u);
}

// The rebuild kept for writes runs once per state of the data: asked again
// with nothing changed it gives the same parts without a search; any byte
// of a line changed runs it again. What it took out of the timetable is
// said with the regeneration's own message.
TEST_F(RegenerarParaEscribirTest, LaEscrituraGuardaSuRegeneracion)
{
    const Sesion bg1 = BG1DeDosHoras();
    ASSERT_GE(bg1.posicion, 0);
    EscrituraAlDia alDia;
    std::vector<RegSesion> primera;
    ASSERT_EQ(alDia.Sesiones(nullptr, primera), 1);
    EXPECT_EQ(alDia.Regeneraciones(), 1);
    EXPECT_EQ(alDia.Quitadas().rfind(
                  "Sesiones quitadas debido a los cambios efectuados en los datos: 1.", 0),
              0u);
    std::vector<RegSesion> segunda;
    ASSERT_EQ(alDia.Sesiones(nullptr, segunda), 1);
    EXPECT_EQ(alDia.Regeneraciones(), 1);
    EXPECT_TRUE(MismasSesiones(primera, segunda));

    CopiarTexto(VecAsig[bg1.linea].PROF, "MBP");
    std::vector<RegSesion> tercera;
    ASSERT_EQ(alDia.Sesiones(nullptr, tercera), 1);
    EXPECT_EQ(alDia.Regeneraciones(), 2);
    EXPECT_EQ(PartesDe(tercera, bg1.linea)[0].Prof, IndiceProf("MBP"));
}

// A removal a write told is told once: the write's own rebuild, asked
// again, and the regeneration of the model that takes out the same
// sessions say nothing more; a removal not told, or another one, is said.
TEST_F(RegenerarParaEscribirTest, LaMismaQuitadaSeAvisaUnaVez)
{
    ASSERT_GE(BG1DeDosHoras().posicion, 0);
    for (const bool avisada : {false, true}) {
        SCOPED_TRACE(avisada);
        std::vector<RegSesion> nuevas;
        std::string texto;
        SesionesQuitadas cuales;
        ASSERT_EQ(RegenerarParaEscribir(nullptr, nuevas, &texto, &cuales), 1);
        EXPECT_EQ(cuales.cuantas, 1);
        EXPECT_EQ(
            texto.rfind("Sesiones quitadas debido a los cambios efectuados en los datos: 1.", 0),
            0u);
        if (!avisada)
            continue;
        AnotarQuitadasAvisadas(cuales);
        ASSERT_EQ(RegenerarParaEscribir(nullptr, nuevas, &texto, &cuales), 1);
        EXPECT_EQ(texto, "");
        EXPECT_TRUE(QuitadasAvisadas(cuales));
    }
    // The model brought up to date takes the same session out: told by
    // the write, it is not told again, and then nothing is pending.
    usuario.avisos.clear();
    ASSERT_EQ(Regenerar(usuario, trabajo, ServiciosNumerar()), 1);
    EXPECT_TRUE(usuario.avisos.empty());
    EXPECT_EQ(UltimasQuitadas().cuantas, 1);
    EXPECT_FALSE(QuitadasAvisadas(UltimasQuitadas()));
}

} // namespace

namespace {

// A school opened and written at once: the rebuild for the write finds the
// sessions the file holds, each under its own number, so the file is written
// as it was read. The bench's schools, and one the program's own generation
// placed.
struct CasoAbrir
{
    const char* nombre;
    NivelEscuela nivel;
    bool generar; // placed by a full generation before the first save
};

void PrintTo(const CasoAbrir& caso, std::ostream* os)
{
    *os << caso.nombre;
}

class AbrirYEscribir : public ::testing::TestWithParam<CasoAbrir>
{
protected:
    void SetUp() override
    {
        m_carpeta = std::filesystem::temp_directory_path()
                    / ("selvario-abrir-escribir-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_carpeta);
        ::setenv("SELVARIO_HOME", m_carpeta.c_str(), 1);
        ASSERT_EQ(ReservarMemoria(), 1);
    }
    void TearDown() override
    {
        LiberarMemoria();
        std::error_code ec;
        std::filesystem::remove_all(m_carpeta, ec);
    }

    std::filesystem::path m_carpeta;
    InterlocutorGuion usuario{Respuesta::Si};
};

TEST_P(AbrirYEscribir, CadaParteConservaSuNumero)
{
    const CasoAbrir& caso = GetParam();
    ASSERT_EQ(GenerarEscuela(caso.nivel, 1), 1);
    if (caso.generar) {
        AnfitrionSinVentana anfitrion(OpcionesGeneracion{}, &usuario);
        EstadoBusqueda busqueda;
        const ResultadoGeneracion r = GenerarSinVentana(anfitrion, busqueda);
        ASSERT_TRUE(r.llegoAlFin);
    }
    const std::string ruta = (m_carpeta / "escuela.DAT").string();
    RutaDatos = ruta;
    ASSERT_EQ(GuardarDatos(usuario, ruta), 1);
    ASSERT_EQ(LeerDatos(usuario, ruta), 1);
    const std::vector<RegSesion> leidas(VecSesion, VecSesion + UltimaSesion + 1);

    std::vector<std::uint8_t> fichero;
    {
        std::ifstream entrada(ruta, std::ios::binary);
        fichero.assign(std::istreambuf_iterator<char>(entrada), {});
    }

    std::vector<RegSesion> nuevas;
    const int rehechas = RegenerarParaEscribir(nullptr, nuevas);
    ASSERT_GE(rehechas, 0);
    const std::vector<RegSesion>& escritas = rehechas == 1 ? nuevas : leidas;
    ASSERT_EQ(escritas.size(), leidas.size());
    for (std::size_t k = 0; k < leidas.size(); ++k) {
        const RegSesion& a = leidas[k];
        const RegSesion& b = escritas[k];
        ASSERT_TRUE(a.Asig == b.Asig && a.Posicion == b.Posicion && a.Siguiente == b.Siguiente
                    && a.NumParte == b.NumParte && a.ColumnaConex == b.ColumnaConex)
            << "part " << k << ": line " << a.Asig << " at " << a.Posicion << " column "
            << int(a.ColumnaConex) << " -> line " << b.Asig << " at " << b.Posicion << " column "
            << int(b.ColumnaConex);
    }
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(CodificarDatos(bytes, rehechas == 1 ? &nuevas : nullptr), 1);
    EXPECT_TRUE(bytes == fichero);
}

INSTANTIATE_TEST_SUITE_P(Escuelas, AbrirYEscribir,
                         ::testing::Values(CasoAbrir{"S", NivelEscuela::S, false},
                                           CasoAbrir{"L", NivelEscuela::L, false},
                                           CasoAbrir{"SGenerada", NivelEscuela::S, true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
