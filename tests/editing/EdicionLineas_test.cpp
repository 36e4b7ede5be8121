#include "editing/EdicionLineas.h"

#include "editing/TablaMemoria.h"
#include "editing/TablaMemoriaAsig.h"

#include "tables/BaseDatos.h"

#include "core/Texto.h"

#include "TablasPrueba.h"

#include <algorithm>
#include <string>
#include <vector>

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
        m_edicion = std::make_unique<EdicionLineas>(*m_dm);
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

} // namespace
