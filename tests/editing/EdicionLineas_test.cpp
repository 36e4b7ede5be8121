#include "editing/EdicionLineas.h"

#include "editing/TablaMemoria.h"
#include "editing/TablaMemoriaAsig.h"

#include "tables/BaseDatos.h"

#include "core/FicheroDatos.h"
#include "core/Parametros.h"
#include "core/Texto.h"

#include "TablasPrueba.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

// Ten lines of the subject MAT, slots 0..9, numbered N 1..10, their NALUM
// telling them apart (10 + slot); the lines table in N order.
class EdicionLineasTest : public TablasPrueba
{
protected:
    void SetUp() override
    {
        TablasPrueba::SetUp();
        VecNomAsg[0].Id = 0;
        CopiarTexto(VecNomAsg[0].ABREV, "MAT");
        VecNomAsg[1].Id = 1;
        CopiarTexto(VecNomAsg[1].ABREV, "LEN");
        NumNomAsg = 2;
        for (int k = 0; k < 10; ++k) {
            RegAsig& a = VecAsig[k];
            a.Id = k;
            CopiarTexto(a.ASIG, "MAT");
            CopiarTexto(a.NHORAS, "3");
            a.NALUM = static_cast<std::int16_t>(10 + k);
            a.IdxNomAsg = 0;
        }
        NumAsig = 10;
        ASSERT_EQ(GrabarNomAsgEnTabla(*m_dm), 1);
        ASSERT_EQ(GrabarAsigEnTabla(*m_dm), 1);
        m_dm->TablaAsig.FijarIndice("N");
        m_dm->TablaAsig.Primero();
        m_edicion = std::make_unique<EdicionLineas>(*m_dm, m_usuario);
        m_edicion->FijarTabla(&m_dm->TablaAsig);
        m_edicion->AlCambiarMenus = [this](const MenusEdicion& menus) { m_menus = menus; };
        DatosModificados = false;
        EstructuraModificada = 0;
    }
    void TearDown() override
    {
        m_edicion.reset();
        TablasPrueba::TearDown();
    }

    Cursor& Lineas() { return m_dm->TablaAsig; }

    // Goes to the row whose NALUM is nalum.
    int Ir(int nalum)
    {
        Cursor& t = Lineas();
        for (t.Primero(); !t.Eof(); t.Siguiente())
            if (t.Entero("NALUM") == nalum)
                return t.Marca();
        ADD_FAILURE() << "no row " << nalum;
        return -1;
    }

    // NALUM of every row in grid order.
    std::vector<int> Alumnos()
    {
        std::vector<int> v;
        Cursor& t = Lineas();
        const int marca = t.Marca();
        for (t.Primero(); !t.Eof(); t.Siguiente())
            v.push_back(t.Entero("NALUM"));
        t.IrAMarca(marca);
        return v;
    }

    // The model's lines in use, as NALUM, in slot order; and whether every
    // row of the table names a distinct slot holding its own NALUM.
    ::testing::AssertionResult TablaYModeloIguales()
    {
        std::vector<int> ids;
        Cursor& t = Lineas();
        const int marca = t.Marca();
        for (t.Primero(); !t.Eof(); t.Siguiente()) {
            const int id = t.Entero("ID");
            if (std::find(ids.begin(), ids.end(), id) != ids.end())
                return ::testing::AssertionFailure() << "ID " << id << " twice";
            ids.push_back(id);
            if (id < 0 || id >= CapAsig || VecAsig[id].Id != id ||
                VecAsig[id].NALUM != t.Entero("NALUM"))
                return ::testing::AssertionFailure() << "slot " << id << " out of step";
        }
        t.IrAMarca(marca);
        int usados = 0;
        for (int s = 0; s < CapAsig; ++s)
            if (VecAsig[s].Id != Ninguno)
                ++usados;
        if (usados != static_cast<int>(ids.size()))
            return ::testing::AssertionFailure() << usados << " slots for " << ids.size() << " rows";
        return ::testing::AssertionSuccess();
    }

    void Seleccionar(std::initializer_list<int> alumnos)
    {
        for (int n : alumnos)
            m_edicion->AlternarSeleccion(Ir(n));
    }

    // Lines 10 and 11, changed by cambiar, copied from another data set
    // (the deposit outlives it) and pasted on line 15 of this one, which
    // has neither flexible connections nor half hours.
    void PegarDeOtrosDatos(const std::function<void(RegAsig&)>& cambiar)
    {
        const RegAsig antes[] = {VecAsig[0], VecAsig[1]};
        cambiar(VecAsig[0]);
        cambiar(VecAsig[1]);
        ASSERT_EQ(GrabarAsigEnTabla(*m_dm), 1);
        Seleccionar({10, 11});
        m_edicion->CopiarSeleccion();
        ASSERT_EQ(m_edicion->RegistrosDeposito(), 2);
        VecAsig[0] = antes[0];
        VecAsig[1] = antes[1];
        ASSERT_EQ(GrabarAsigEnTabla(*m_dm), 1);
        UsarConexFlex = UsarMediasHoras = UsarProfIndet = UsarAulaIndet = 0;
        Ir(15);
        m_edicion->PegarSeleccion();
        ASSERT_EQ(Lineas().Cuenta(), 12);
        EXPECT_TRUE(TablaYModeloIguales());
    }

    std::unique_ptr<EdicionLineas> m_edicion;
    MenusEdicion m_menus;
};

TEST_F(EdicionLineasTest, CortarYPegarMueveLasLineasConHuecosNuevos)
{
    Ir(15);
    Seleccionar({12, 13, 14});
    Ir(15);
    m_edicion->CortarSeleccion();
    EXPECT_EQ(Alumnos(), (std::vector<int>{10, 11, 15, 16, 17, 18, 19}));
    EXPECT_TRUE(m_edicion->Seleccion().empty());
    EXPECT_EQ(Lineas().Entero("NALUM"), 15) << "stays on the row that was current";
    EXPECT_TRUE(m_menus.Pegar);
    EXPECT_FALSE(m_menus.Cortar);
    EXPECT_TRUE(DatosModificados);
    EXPECT_EQ(NumAsig, 10);
    EXPECT_EQ(VecAsig[2].Id, Ninguno);
    EXPECT_EQ(m_edicion->RegistrosDeposito(), 3);
    EXPECT_TRUE(TablaYModeloIguales());

    // Pasted on the row numbered 9: they take N 9, sort beside it and get
    // the free slots.
    Ir(18);
    m_edicion->PegarSeleccion();
    EXPECT_EQ(Alumnos(), (std::vector<int>{10, 11, 15, 16, 17, 18, 12, 13, 14, 19}));
    EXPECT_TRUE(TablaYModeloIguales());
    EXPECT_EQ(EstructuraModificada, 1);
    EXPECT_TRUE(m_menus.Pegar) << "paste stays available";
    // A second paste pastes them again, with slots of their own.
    m_edicion->PegarSeleccion();
    EXPECT_EQ(Lineas().Cuenta(), 13);
    EXPECT_TRUE(TablaYModeloIguales());
}

TEST_F(EdicionLineasTest, CopiarDejaLaSeleccionYPegaCopias)
{
    Seleccionar({10, 19});
    m_edicion->CopiarSeleccion();
    EXPECT_EQ(m_edicion->Seleccion().size(), 2u);
    EXPECT_EQ(Lineas().Cuenta(), 10);
    EXPECT_FALSE(DatosModificados);
    Ir(10);
    m_edicion->PegarSeleccion();
    EXPECT_EQ(Alumnos(), (std::vector<int>{10, 10, 19, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    EXPECT_EQ(NumAsig, 12);
    EXPECT_TRUE(TablaYModeloIguales());
}

TEST_F(EdicionLineasTest, PegarEnOtraClaseDeTablaNoHaceNada)
{
    ASSERT_TRUE(m_dm->TablaNomAsg.Abrir());
    m_edicion->FijarTabla(&m_dm->TablaNomAsg);
    m_dm->TablaNomAsg.Primero();
    m_edicion->AlternarSeleccion(m_dm->TablaNomAsg.Marca());
    m_edicion->CopiarSeleccion();
    ASSERT_EQ(m_edicion->RegistrosDeposito(), 1);

    m_edicion->FijarTabla(&Lineas());
    EXPECT_NE(m_edicion->DepositoDistinto(), 0);
    m_edicion->PegarSeleccion();
    m_edicion->RecuperarLinea();
    EXPECT_EQ(Lineas().Cuenta(), 10);
    EXPECT_TRUE(TablaYModeloIguales());
    EXPECT_FALSE(DatosModificados);
}

TEST_F(EdicionLineasTest, PegarORecuperarSinNadaDepositadoNoHaceNada)
{
    // No deposit file at all, then an empty deposit of the right structure.
    ASSERT_TRUE(BorrarTabla(m_carpeta.Ruta(), "Deposito.dbf"));
    m_edicion->PegarSeleccion();
    m_edicion->RecuperarLinea();
    ASSERT_TRUE(m_edicion->AbrirDeposito());
    m_edicion->PegarSeleccion();
    m_edicion->RecuperarLinea();
    EXPECT_EQ(Lineas().Cuenta(), 10);
    EXPECT_FALSE(DatosModificados);
}

TEST_F(EdicionLineasTest, SuprimirYRecuperarVuelveASuHueco)
{
    // Slot 2 is free first, so a line that came back in the first free slot
    // would land there and not in its own.
    m_edicion->AlternarSeleccion(Ir(12));
    m_edicion->BorrarSeleccion();
    Ir(13);
    m_edicion->SuprimirLinea();
    EXPECT_EQ(Lineas().Cuenta(), 8);
    EXPECT_EQ(VecAsig[3].Id, Ninguno);
    EXPECT_TRUE(m_menus.RecuperarLinea);
    EXPECT_TRUE(DatosModificados);

    Ir(16);
    m_edicion->RecuperarLinea();
    EXPECT_EQ(Lineas().Cuenta(), 9);
    EXPECT_EQ(VecAsig[3].Id, 3) << "back in its old slot";
    EXPECT_EQ(VecAsig[3].NALUM, 13);
    EXPECT_EQ(VecAsig[2].Id, Ninguno);
    EXPECT_TRUE(TablaYModeloIguales());

    // Once more: its slot is taken now, so the copy takes a free one
    // instead of sharing slot 3 with the first.
    m_edicion->RecuperarLinea();
    EXPECT_EQ(Lineas().Cuenta(), 10);
    EXPECT_EQ(VecAsig[2].NALUM, 13);
    EXPECT_TRUE(TablaYModeloIguales());
}

TEST_F(EdicionLineasTest, RecuperarCuandoOtraLineaTomoSuHueco)
{
    Ir(13);
    m_edicion->SuprimirLinea();
    // A new line typed meanwhile takes the first free slot, 3.
    Lineas().Anadir();
    ASSERT_EQ(Lineas().Entero("ID"), 3);
    ASSERT_TRUE(Lineas().Escribir("NALUM", "99"));
    ASSERT_TRUE(Lineas().Grabar());
    LeerLineaAsig(Lineas(), 3);
    m_edicion->RecuperarLinea();
    EXPECT_EQ(VecAsig[3].NALUM, 99);
    EXPECT_EQ(VecAsig[10].NALUM, 13);
    EXPECT_EQ(Lineas().Cuenta(), 11);
    EXPECT_TRUE(TablaYModeloIguales());
}

TEST_F(EdicionLineasTest, BorrarSeleccionLiberaLosHuecos)
{
    Seleccionar({11, 12});
    m_edicion->BorrarSeleccion();
    EXPECT_EQ(Lineas().Cuenta(), 8);
    EXPECT_EQ(VecAsig[1].Id, Ninguno);
    EXPECT_EQ(VecAsig[2].Id, Ninguno);
    EXPECT_EQ(Lineas().Entero("NALUM"), 10) << "on the first row";
    EXPECT_FALSE(m_menus.Pegar);
    EXPECT_TRUE(DatosModificados);
    EXPECT_TRUE(TablaYModeloIguales());

    // Deleting every row leaves nothing to act on.
    for (int n : {10, 13, 14, 15, 16, 17, 18, 19})
        m_edicion->AlternarSeleccion(Ir(n));
    m_edicion->BorrarSeleccion();
    EXPECT_EQ(Lineas().Cuenta(), 0);
    EXPECT_EQ(NumAsig, 0);
    EXPECT_FALSE(m_menus.SuprimirLinea);
}

TEST_F(EdicionLineasTest, InsertarTomaElNumeroDeLaFilaActual)
{
    m_edicion->PaginaConRejilla(true);
    Ir(14);
    m_edicion->InsertarLinea();
    ASSERT_EQ(Lineas().Estado(), EstadoCursor::Insertando);
    EXPECT_EQ(Lineas().Entero("N"), 5);
    EXPECT_EQ(Lineas().Entero("ID"), 10) << "the data module's new-record handler";
}

TEST_F(EdicionLineasTest, UnaEscrituraFallidaDejaTablaYModeloComoEstaban)
{
    // The third post of the paste is refused, as a full disk would.
    Seleccionar({10, 11, 12});
    m_edicion->CopiarSeleccion();
    int grabaciones = 0;
    Lineas().AntesDeGrabar = [&grabaciones](Cursor&) { return ++grabaciones != 3; };
    m_edicion->PegarSeleccion();
    Lineas().AntesDeGrabar = nullptr;
    EXPECT_EQ(Lineas().Cuenta(), 10);
    EXPECT_EQ(NumAsig, 10);
    EXPECT_TRUE(TablaYModeloIguales());
    EXPECT_FALSE(DatosModificados);

    // The second delete of a cut fails after its handler freed the slot.
    auto borrar = Lineas().AntesDeBorrar;
    int borrados = 0;
    Lineas().AntesDeBorrar = [&](Cursor& t) {
        borrar(t);
        return ++borrados != 2;
    };
    m_edicion->CortarSeleccion();
    Lineas().AntesDeBorrar = borrar;
    EXPECT_EQ(Lineas().Cuenta(), 10);
    EXPECT_TRUE(TablaYModeloIguales());
    EXPECT_FALSE(DatosModificados);
}

// What the pasted lines need is switched on at the paste, as the reader of
// the data file would switch it on at the next load: the file saved, loaded
// and saved again is the same.
TEST_F(EdicionLineasTest, UnaLineaConConexionFlexibleActivaSuOpcion)
{
    PegarDeOtrosDatos([](RegAsig& a) { a.NCONFLEX = 5; });
    EXPECT_EQ(UsarConexFlex, 1);
    EXPECT_EQ(UsarMediasHoras, 0);
    EXPECT_TRUE(GuardarCargarGuardar());
}

TEST_F(EdicionLineasTest, UnaLineaDeMediasHorasActivaSuOpcion)
{
    PegarDeOtrosDatos([](RegAsig& a) {
        CopiarTexto(a.NHORAS, "2\xBD");
        CopiarTexto(a.SESI, "2\xBD");
    });
    EXPECT_EQ(UsarMediasHoras, 1);
    EXPECT_EQ(UsarConexFlex, 0);
    EXPECT_TRUE(GuardarCargarGuardar());
}

// An undetermined teacher or room in a pasted line: its switch goes on, as
// the reader would turn it on, and the file saved opens to the same bytes.
struct CasoIndeterminado
{
    const char* nombre;
    void (*poner)(RegAsig&);
    const int* opcion;
};

class LineaIndeterminada : public EdicionLineasTest,
                           public ::testing::WithParamInterface<CasoIndeterminado>
{
};

TEST_P(LineaIndeterminada, ActivaSuOpcion)
{
    const CasoIndeterminado& caso = GetParam();
    PegarDeOtrosDatos(caso.poner);
    EXPECT_EQ(*caso.opcion, 1);
    EXPECT_TRUE(GuardarCargarGuardar());
}

INSTANTIATE_TEST_SUITE_P(
    Lineas, LineaIndeterminada,
    ::testing::Values(
        CasoIndeterminado{"Profesor", [](RegAsig& a) { CopiarTexto(a.PROF, "*"); }, &UsarProfIndet},
        CasoIndeterminado{"Aula", [](RegAsig& a) { CopiarTexto(a.AULA, "*"); }, &UsarAulaIndet}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A deposit another program left, pasted: one that is not a plain file (a
// FIFO, never opened), whose header does not hold, or that holds more rows
// than the table has free slots pastes nothing and says why; the table and
// the model stay as they were.
struct CasoDeposito
{
    const char* nombre;
    // Spoils the deposit file, given its path and bytes; false when it wrote
    // no file (the test then writes none either).
    bool (*estropear)(const std::filesystem::path& ruta, std::string& bytes);
    const char* aviso; // a piece of the message
};

class DepositoHostil : public EdicionLineasTest, public ::testing::WithParamInterface<CasoDeposito>
{
};

TEST_P(DepositoHostil, NoPegaYLoDice)
{
    const CasoDeposito& caso = GetParam();
    Seleccionar({10, 11});
    m_edicion->CopiarSeleccion();
    const std::filesystem::path ruta = m_carpeta.Ruta() / "Deposito.dbf";
    std::string bytes;
    {
        std::ifstream f(ruta, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(f), {});
    }
    // Written as another program would: a new file renamed over the old.
    if (caso.estropear(ruta, bytes)) {
        const std::filesystem::path nuevo = m_carpeta.Ruta() / "nuevo.tmp";
        std::ofstream(nuevo, std::ios::binary) << bytes;
        std::filesystem::rename(nuevo, ruta);
    }
    const std::vector<int> antes = Alumnos();
    Ir(15);
    m_usuario.avisos.clear();
    m_edicion->PegarSeleccion();
    EXPECT_EQ(Alumnos(), antes);
    EXPECT_EQ(NumAsig, 10);
    EXPECT_TRUE(TablaYModeloIguales());
    EXPECT_FALSE(DatosModificados);
    ASSERT_EQ(m_usuario.avisos.size(), 1u);
    EXPECT_NE(m_usuario.avisos[0].find(caso.aviso), std::string::npos) << m_usuario.avisos[0];
    EXPECT_NE(m_usuario.avisos[0].find("No se ha cambiado nada."), std::string::npos);
}

// The 32-bit number at byte k of a dBase header.
void Numero32(std::string& bytes, int k, std::uint32_t n)
{
    for (int b = 0; b < 4; ++b)
        bytes[k + b] = static_cast<char>((n >> (8 * b)) & 0xFF);
}

INSTANTIATE_TEST_SUITE_P(
    Depositos, DepositoHostil,
    ::testing::Values(CasoDeposito{"Fifo",
                                   [](const std::filesystem::path& ruta, std::string&) {
                                       std::filesystem::remove(ruta);
                                       const auto fifo = ruta.parent_path() / "deposito.dbf";
                                       EXPECT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
                                       return false;
                                   },
                                   "La tabla deposito.dbf de la carpeta"},
                      CasoDeposito{"MasRegistrosQueElArchivo",
                                   [](const std::filesystem::path&, std::string& bytes) {
                                       Numero32(bytes, 4, 1000000);
                                       return true;
                                   },
                                   "no se puede leer"},
                      CasoDeposito{"CabeceraMasLargaQueElArchivo",
                                   [](const std::filesystem::path&, std::string& bytes) {
                                       bytes[8] = '\xFF';
                                       bytes[9] = '\x7F';
                                       return true;
                                   },
                                   "no se puede leer"},
                      CasoDeposito{"RegistroMasCortoQueSusCampos",
                                   [](const std::filesystem::path&, std::string& bytes) {
                                       bytes[10] = 2;
                                       bytes[11] = 0;
                                       return true;
                                   },
                                   "no se puede leer"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(EdicionLineasTest, SinHuecosLibresNoSePega)
{
    Seleccionar({10, 11});
    m_edicion->CopiarSeleccion();
    // One free slot only, for two rows.
    for (int s = 10; s < CapAsig - 1; ++s)
        VecAsig[s].Id = s;
    m_edicion->PegarSeleccion();
    EXPECT_EQ(Lineas().Cuenta(), 10);
    EXPECT_EQ(VecAsig[CapAsig - 1].Id, Ninguno);
    // The user is told how many rows the deposit holds and how many the
    // table still takes.
    ASSERT_EQ(m_usuario.avisos.size(), 1u);
    EXPECT_NE(m_usuario.avisos[0].find("tiene 2 registros y el programa admite 1"),
              std::string::npos)
        << m_usuario.avisos[0];
}

TEST_F(EdicionLineasTest, ElDepositoTomaLaEstructuraDeLaTabla)
{
    ASSERT_TRUE(m_edicion->AbrirDeposito());
    EXPECT_EQ(m_edicion->DepositoDistinto(), 0);
    EXPECT_FALSE(CamposDistintos(LeerCampos(m_carpeta.Ruta(), "deposito.dbf"),
                                 Lineas().Tabla()->Campos()));
    m_edicion->FijarTabla(&m_dm->TablaAsigProf);
    EXPECT_NE(m_edicion->DepositoDistinto(), 0);
    // Only kinds and text sizes count.
    std::vector<DefCampo> a = {{"A", 'C', 4, 0}, {"B", 'N', 4, 0}};
    std::vector<DefCampo> b = {{"X", 'C', 4, 0}, {"Y", 'N', 10, 0}};
    EXPECT_FALSE(CamposDistintos(a, b));
    b[0].longitud = 5;
    EXPECT_TRUE(CamposDistintos(a, b));
    b.pop_back();
    EXPECT_TRUE(CamposDistintos(a, b));
}

// Shift+click: the rows between the selection's end and the clicked one.
struct CasoExtender
{
    const char* nombre;
    std::vector<int> antes; // NALUM of the rows selected first (Ctrl+click)
    int clic;
    std::vector<int> despues; // NALUM of the selection, sorted
};

TEST_F(EdicionLineasTest, MayusculasYControlSeleccionan)
{
    const CasoExtender casos[] = {
        {"SinSeleccionNada", {}, 14, {}},
        {"HaciaAbajo", {12}, 15, {12, 13, 14, 15}},
        {"HaciaArriba", {16}, 13, {13, 14, 15, 16}},
        {"DesdeElMenorPrimero", {12, 17}, 14, {12, 13, 14, 17}},
        {"SobreLaMisma", {12}, 12, {12}},
    };
    for (const CasoExtender& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        m_edicion->VaciarSeleccion();
        for (int n : caso.antes)
            m_edicion->AlternarSeleccion(Ir(n));
        m_edicion->ExtenderSeleccion(Ir(caso.clic));
        std::vector<int> alumnos;
        for (int r : m_edicion->Seleccion()) {
            Lineas().IrAMarca(r);
            alumnos.push_back(Lineas().Entero("NALUM"));
        }
        std::sort(alumnos.begin(), alumnos.end());
        EXPECT_EQ(alumnos, caso.despues);
    }
    // Ctrl+click twice takes the row out again.
    m_edicion->VaciarSeleccion();
    m_edicion->AlternarSeleccion(Ir(12));
    m_edicion->AlternarSeleccion(Ir(12));
    EXPECT_TRUE(m_edicion->Seleccion().empty());
    m_edicion->AjustarSeleccion();
    EXPECT_FALSE(m_menus.Cortar);
    m_edicion->AlternarSeleccion(Ir(12));
    m_edicion->AjustarSeleccion();
    EXPECT_TRUE(m_menus.Cortar && m_menus.Copiar && m_menus.Borrar);
}

TEST_F(EdicionLineasTest, ActivacionDeLosMenus)
{
    m_edicion->PaginaConRejilla(false);
    EXPECT_TRUE(m_menus.SuprimirLinea && m_menus.Buscar && m_menus.Insertar);
    EXPECT_FALSE(m_menus.Filtro || m_menus.Pegar || m_menus.Cortar || m_menus.RecuperarLinea);
    m_edicion->PaginaConRejilla(true);
    EXPECT_TRUE(m_menus.Filtro);
    m_edicion->DesactivarMenusEdicion();
    EXPECT_FALSE(m_menus.SuprimirLinea || m_menus.Buscar || m_menus.Filtro);
    m_edicion->FijarTabla(nullptr);
    m_edicion->PaginaConRejilla(false);
    EXPECT_EQ(m_menus, MenusEdicion{});
}

// Fifteen teachers, groups and rooms (slots 0..14, abbreviations
// P0..P14, G0..G14, A0..A14, N 10..150) and three connections, in their
// tables.
class PegarEntidadesTest : public TablasPrueba
{
protected:
    struct Clase
    {
        const char* nombre;
        Cursor TDataMod::*tabla;
        RegEntidad* const* vec;
        const char* prefijo;
    };
    static constexpr Clase Clases[] = {{"Profesores", &TDataMod::TablaProf, &VecProf, "P"},
                                       {"Grupos", &TDataMod::TablaGrup, &VecGrup, "G"},
                                       {"Aulas", &TDataMod::TablaAula, &VecAula, "A"}};

    void SetUp() override
    {
        TablasPrueba::SetUp();
        for (const Clase& clase : Clases) {
            RegEntidad* vec = *clase.vec;
            for (int k = 0; k < 15; ++k) {
                vec[k].Id = k;
                vec[k].N = 10 * (k + 1);
                CopiarTexto(vec[k].ABREV, clase.prefijo + std::to_string(k));
                CopiarTexto(vec[k].NOMBRE, std::string("Nombre ") + clase.prefijo
                                               + std::to_string(k));
            }
        }
        NumProf = NumGrup = NumAula = 15;
        ASSERT_EQ(GrabarProfEnTabla(*m_dm), 1);
        ASSERT_EQ(GrabarGrupEnTabla(*m_dm), 1);
        ASSERT_EQ(GrabarAulaEnTabla(*m_dm), 1);
        ASSERT_TRUE(m_dm->TablaConex.Abrir());
        for (const char* conexion : {"001", "002", "003"})
            Fila(m_dm->TablaConex, {{"ABREV", conexion}, {"ESTILOFOND", "4"}});
        m_edicion = std::make_unique<EdicionLineas>(*m_dm, m_usuario);
        DatosModificados = false;
    }
    void TearDown() override
    {
        m_edicion.reset();
        TablasPrueba::TearDown();
    }

    // Selects the rows whose ABREV is one of abrevs, in tabla's N order.
    void Seleccionar(Cursor& tabla, std::initializer_list<std::string> abrevs)
    {
        m_edicion->FijarTabla(&tabla);
        tabla.FijarIndice(tabla.Campo("N") >= 0 ? "N" : "ABREV");
        for (const std::string& abrev : abrevs)
            for (tabla.Primero(); !tabla.Eof(); tabla.Siguiente())
                if (tabla.Texto("ABREV") == abrev)
                    m_edicion->AlternarSeleccion(tabla.Marca());
    }
    static bool Ir(Cursor& tabla, const std::string& abrev)
    {
        for (tabla.Primero(); !tabla.Eof(); tabla.Siguiente())
            if (tabla.Texto("ABREV") == abrev)
                return true;
        return false;
    }
    // Every row of the table names a slot of its own that holds its
    // abbreviation, and no other slot is used.
    static ::testing::AssertionResult TablaYModeloIguales(Cursor& tabla, const RegEntidad* vec)
    {
        std::vector<int> ids;
        for (tabla.Primero(); !tabla.Eof(); tabla.Siguiente()) {
            const int id = tabla.Entero("ID");
            if (std::find(ids.begin(), ids.end(), id) != ids.end())
                return ::testing::AssertionFailure() << "ID " << id << " twice";
            ids.push_back(id);
            if (id < 0 || id >= CapProf || vec[id].Id != id
                || TextoDe(vec[id].ABREV) != tabla.Texto("ABREV"))
                return ::testing::AssertionFailure() << "slot " << id << " out of step";
        }
        const int usados = Usados(vec);
        if (usados != static_cast<int>(ids.size()))
            return ::testing::AssertionFailure() << usados << " slots for " << ids.size() << " rows";
        return ::testing::AssertionSuccess();
    }
    static int Usados(const RegEntidad* vec)
    {
        int usados = 0;
        for (int s = 0; s < CapProf; ++s)
            usados += vec[s].Id != Ninguno;
        return usados;
    }
    static std::vector<std::string> Registros(const Cursor& tabla)
    {
        std::vector<std::string> registros;
        for (int r = 0; r < tabla.Tabla()->NumFisicos(); ++r)
            if (!tabla.Tabla()->Borrado(r))
                registros.push_back(tabla.Tabla()->Registro(r));
        return registros;
    }
    static std::vector<std::uint8_t> Modelo()
    {
        std::vector<std::uint8_t> bytes;
        EXPECT_EQ(CodificarDatos(bytes), 1);
        return bytes;
    }

    std::unique_ptr<EdicionLineas> m_edicion;
};

// Pasted teachers, groups and rooms get free slots and are read into the
// model, as pasted lines are: the next save keeps all of them, each with its
// own values, and the tables made again from the file hold them all.
TEST_F(PegarEntidadesTest, LasFilasPegadasTienenSuHuecoYSeGuardan)
{
    for (const Clase& clase : Clases) {
        SCOPED_TRACE(clase.nombre);
        const std::string p = clase.prefijo;
        Cursor& tabla = (*m_dm).*clase.tabla;
        Seleccionar(tabla, {p + "2", p + "3", p + "4"});
        m_edicion->CopiarSeleccion();
        ASSERT_EQ(m_edicion->RegistrosDeposito(), 3);
        // Copies of other records, told apart by their names.
        Cursor deposito;
        ASSERT_TRUE(deposito.Abrir(m_carpeta.Ruta().string(), "Deposito.dbf"));
        for (deposito.Primero(); !deposito.Eof(); deposito.Siguiente()) {
            ASSERT_TRUE(deposito.Escribir("ABREV", "C" + deposito.Texto("ABREV")));
            ASSERT_TRUE(deposito.Grabar());
        }
        deposito.Cerrar();

        ASSERT_TRUE(Ir(tabla, p + "9"));
        m_edicion->PegarSeleccion();
        EXPECT_EQ(tabla.Cuenta(), 18);
        EXPECT_TRUE(TablaYModeloIguales(tabla, *clase.vec));
        EXPECT_TRUE(DatosModificados);
        EXPECT_TRUE(m_usuario.avisos.empty());
    }
    EXPECT_TRUE(GuardarCargarGuardar());
    ASSERT_EQ(CopiaInicialMarcoDatos(*m_dm, 0, m_sinServicios), 1);
    for (const Clase& clase : Clases) {
        SCOPED_TRACE(clase.nombre);
        Cursor& tabla = (*m_dm).*clase.tabla;
        EXPECT_EQ(Usados(*clase.vec), 18);
        EXPECT_EQ(tabla.Cuenta(), 18);
        EXPECT_TRUE(TablaYModeloIguales(tabla, *clase.vec));
        std::vector<std::string> abrevs;
        for (tabla.Primero(); !tabla.Eof(); tabla.Siguiente())
            abrevs.push_back(tabla.Texto("ABREV"));
        for (const std::string abrev : {"2", "3", "4"})
            EXPECT_EQ(std::count(abrevs.begin(), abrevs.end(), clase.prefijo + abrev)
                          + std::count(abrevs.begin(), abrevs.end(), "C" + (clase.prefijo + abrev)),
                      2);
    }
}

// A pasted teacher, group or room with conditions turns on the macros of
// the preferences, as the reader would: the file saved opens to the same
// bytes.
TEST_F(PegarEntidadesTest, UnaFilaConCondicionesActivaLasMacros)
{
    for (const Clase& clase : Clases) {
        SCOPED_TRACE(clase.nombre);
        const std::string p = clase.prefijo;
        Cursor& tabla = (*m_dm).*clase.tabla;
        Seleccionar(tabla, {p + "2"});
        m_edicion->CopiarSeleccion();
        {
            Cursor deposito;
            ASSERT_TRUE(deposito.Abrir(m_carpeta.Ruta().string(), "Deposito.dbf"));
            ASSERT_TRUE(deposito.Escribir("ABREV", "C" + p));
            ASSERT_TRUE(deposito.Escribir("PREF", "X(1,2)"));
            ASSERT_TRUE(deposito.Grabar());
        }
        UsarMacrosPref = 0;
        ASSERT_TRUE(Ir(tabla, p + "9"));
        m_edicion->PegarSeleccion();
        EXPECT_EQ(tabla.Cuenta(), 16);
        EXPECT_EQ(UsarMacrosPref, 1);
        EXPECT_TRUE(GuardarCargarGuardar());
    }
}

// A deposit written elsewhere may hold a zero byte inside a text field: the
// pasted teacher's name ends there, and the data set saved, opened and saved
// again is the same.
TEST_F(PegarEntidadesTest, UnCeroEnUnCampoDelDepositoNoCambiaElArchivo)
{
    Seleccionar(m_dm->TablaProf, {"P2"});
    m_edicion->CopiarSeleccion();
    {
        Cursor deposito;
        ASSERT_TRUE(deposito.Abrir(m_carpeta.Ruta().string(), "Deposito.dbf"));
        TablaDatos& t = *deposito.Tabla();
        std::string registro = t.Registro(0);
        registro.replace(t.Desplazamiento(t.Campo("NOMBRE")), 12, std::string("Otro   \0zz  ", 12));
        ASSERT_TRUE(t.Reemplazar(0, registro));
    }
    ASSERT_TRUE(Ir(m_dm->TablaProf, "P9"));
    m_edicion->PegarSeleccion();
    ASSERT_EQ(NumProf, 16);
    EXPECT_EQ(std::string(VecProf[15].NOMBRE, 6), std::string("Otro\0\0", 6));
    EXPECT_TRUE(GuardarCargarGuardar());
}

// A paste that cannot write one of its rows, on a table with slots and on
// one without (the connections): nothing is written, the model stays as it
// was, and the user is told once. The row fails for a number field holding
// text, then for a refused write (a full disk does the same).
TEST_F(PegarEntidadesTest, UnaFilaQueNoSeEscribeNoPegaNada)
{
    const struct
    {
        const char* nombre;
        Cursor TDataMod::*tabla;
        std::vector<std::string> filas;
        const char* campoNumero;
    } casos[] = {{"Profesores", &TDataMod::TablaProf, {"P0", "P1", "P2"}, "MAXHDIA"},
                 {"Conexiones", &TDataMod::TablaConex, {"001", "002", "003"}, "ESTILOFOND"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Cursor& tabla = (*m_dm).*caso.tabla;
        Seleccionar(tabla, {caso.filas[0], caso.filas[1], caso.filas[2]});
        const std::vector<std::string> registros = Registros(tabla);
        const std::vector<std::uint8_t> modelo = Modelo();
        for (int intento = 0; intento < 2; ++intento) {
            SCOPED_TRACE(intento == 0 ? "texto en un numero" : "escritura rechazada");
            m_edicion->CopiarSeleccion();
            ASSERT_EQ(m_edicion->RegistrosDeposito(), 3);
            auto grabar = tabla.AntesDeGrabar;
            int grabaciones = 0;
            if (intento == 0) {
                Cursor deposito;
                ASSERT_TRUE(deposito.Abrir(m_carpeta.Ruta().string(), "Deposito.dbf"));
                TablaDatos& t = *deposito.Tabla();
                std::string registro = t.Registro(2);
                registro.replace(t.Desplazamiento(t.Campo(caso.campoNumero)), 3, "abc");
                ASSERT_TRUE(t.Reemplazar(2, registro));
            } else {
                tabla.AntesDeGrabar = [&](Cursor& c) {
                    return ++grabaciones != 3 && (!grabar || grabar(c));
                };
            }
            ASSERT_TRUE(Ir(tabla, caso.filas[1]));
            m_usuario.avisos.clear();
            m_edicion->PegarSeleccion();
            tabla.AntesDeGrabar = grabar;
            EXPECT_EQ(Registros(tabla), registros);
            EXPECT_EQ(Modelo(), modelo);
            ASSERT_EQ(m_usuario.avisos.size(), 1u);
            // A value the table does not take is named, with its field; a
            // refused write is the disk's.
            if (intento == 0)
                EXPECT_EQ(m_usuario.avisos[0].rfind(std::string("No se puede pegar: el campo ")
                                                        + caso.campoNumero
                                                        + " no admite el valor \"abc",
                                                    0),
                          0u)
                    << m_usuario.avisos[0];
            else
                EXPECT_NE(m_usuario.avisos[0].find("No se ha podido grabar"), std::string::npos);
            EXPECT_FALSE(DatosModificados);
        }
    }
}

} // namespace
