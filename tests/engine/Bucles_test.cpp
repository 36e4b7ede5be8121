#include "engine/Bucles.h"

#include "BusquedaPrueba.h"

#include "engine/Anillos.h"
#include "engine/Colocar.h"

#include "core/Globales.h"
#include "core/Programa.h"
#include "tests/comun/CarpetaTemporal.h"

#include <algorithm>

namespace {

class BuclesTest : public BusquedaPrueba
{
protected:
    void SetUp() override
    {
        BusquedaPrueba::SetUp();
        carpeta = CarpetaPrograma;
        CarpetaPrograma = programa.Ruta().string();
    }
    void TearDown() override
    {
        CarpetaPrograma = carpeta;
        BusquedaPrueba::TearDown();
    }
    void Escuela()
    {
        Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .sesi = "2111"});
        Anadir({.asig = "LEN", .grup = "1A", .prof = "P2", .aula = "A1", .sesi = "1111"});
        Anadir({.asig = "ING", .grup = "1B", .prof = "P1", .aula = "A2", .sesi = "111"});
        Anadir({.asig = "FIS", .grup = "1B", .prof = "P3", .aula = "A2", .sesi = "22"});
    }
    // The school plus a line whose teacher refuses every cell, then a run:
    // it stops at that line. Answers the line.
    int GenerarConUnaImposible()
    {
        Escuela();
        const int imposible = Anadir({.asig = "ING", .grup = "2A", .prof = "P4", .aula = "A2"});
        for (int x = 0; x < MaxCeldas; ++x)
            VecProf[3].Preferencias[x] = 'z';
        IniciarGeneracion(busqueda, "PonerTodas", 1);
        anfitrion.LeerCondiciones(busqueda);
        Generar(anfitrion, busqueda);
        return imposible;
    }
    std::vector<int> Posiciones()
    {
        std::vector<int> v;
        for (int k = 0; k <= UltimaSesion; ++k)
            v.push_back(VecSesion[k].Posicion);
        return v;
    }
    std::string carpeta;
    CarpetaTemporal programa; // the program folder of the run
};

TEST_F(BuclesTest, GeneracionCompletaColocaTodoYCopiaAlFinal)
{
    Escuela();
    DatosModificados = false;
    // The data-file writer clears both flags; the copy must not show that.
    anfitrion.Respaldo = [](const std::string&) {
        DatosModificados = SolucionModificada = false;
        return 1;
    };
    const ResultadoGeneracion r = GenerarSinVentana(anfitrion, busqueda);
    const ComprobacionHorario c = ComprobarHorario({}, false);
    EXPECT_TRUE(r.llegoAlFin);
    EXPECT_TRUE(c.valido);
    EXPECT_EQ(c.noColocadas, 0);
    EXPECT_EQ(c.colocadas, 16);
    EXPECT_EQ(c.sesiones, 13);
    ASSERT_EQ(anfitrion.Respaldos.size(), 1u);
    EXPECT_EQ(anfitrion.Respaldos[0], (programa.Ruta() / "RESPALDO.DAT").string());
    EXPECT_FALSE(DatosModificados);
    EXPECT_TRUE(SolucionModificada);
    EXPECT_GT(r.evaluaciones, 0);
}

TEST_F(BuclesTest, MismaSemillaMismoHorario)
{
    Escuela();
    GenerarSinVentana(anfitrion, busqueda);
    const std::vector<int> primera = Posiciones();
    InicializarSolucion(0);
    ClavesPendientes = true;
    GenerarSinVentana(anfitrion, busqueda);
    EXPECT_EQ(Posiciones(), primera);
}

TEST_F(BuclesTest, SesionImposibleNoDetieneLaGeneracion)
{
    Escuela();
    const int imposible = Anadir({.asig = "ING", .grup = "2A", .prof = "P4", .aula = "A2"});
    for (int x = 0; x < MaxCeldas; ++x)
        VecProf[3].Preferencias[x] = 'z';
    const ResultadoGeneracion r = GenerarSinVentana(anfitrion, busqueda);
    const ComprobacionHorario c = ComprobarHorario({}, false);
    EXPECT_TRUE(r.llegoAlFin);
    EXPECT_GE(r.reinicios, 1);
    EXPECT_TRUE(c.valido);
    EXPECT_EQ(c.noColocadas, 1);
    EXPECT_EQ(VecSesion[ParteDeLinea(imposible)].Posicion, -1);
}

// A session that could not be placed: "Generar" pressed by the user tries
// it again (and it fails again, here), while the automatic restart goes on
// below it and the run reaches its end.
TEST_F(BuclesTest, TrasUnFalloGenerarLaReintentaYElReinicioSigue)
{
    const int imposible = GenerarConUnaImposible();
    ASSERT_EQ(busqueda.EstadoParada, Parada::Parar);
    const int fallida = busqueda.SesionPrevia;
    ASSERT_EQ(VecSesion[fallida].Asig, imposible);
    EXPECT_NE(busqueda.InstanteReinicio, 0);
    EXPECT_EQ(busqueda.ParadaUsuario, 0);
    EXPECT_EQ(busqueda.SesionReanudar, fallida);

    Generar(anfitrion, busqueda);
    EXPECT_EQ(busqueda.EstadoParada, Parada::Parar);
    EXPECT_EQ(busqueda.SesionPrevia, fallida);
    EXPECT_EQ(busqueda.SesionReanudar, fallida);
    EXPECT_TRUE(anfitrion.Respaldos.empty());

    ReanudarTrasFallo(anfitrion, busqueda);
    EXPECT_EQ(anfitrion.Respaldos.size(), 1u);
    EXPECT_EQ(VecSesion[fallida].Posicion, -1);
    EXPECT_EQ(ContarNoColocadas(), 1);
    EXPECT_TRUE(ComprobarHorario({}, false).valido);
}

// An automatic restart resumes on the same data: the values worked out from
// the placement go, the strings worked out from the data stay. The user's
// own run after a stop may follow an edit, and works the data out again.
TEST_F(BuclesTest, ElReinicioGuardaLoDeLosDatosYGenerarLoRehace)
{
    const int imposible = GenerarConUnaImposible();
    ASSERT_EQ(busqueda.EstadoParada, Parada::Parar);
    ASSERT_EQ(DisponibilidadLinea(imposible)[0], 'z');

    const unsigned colocacion = SelloCachesBusqueda();
    const unsigned datos = SelloDatosBusqueda();
    ReanudarTrasFallo(anfitrion, busqueda);
    EXPECT_NE(SelloCachesBusqueda(), colocacion);
    EXPECT_EQ(SelloDatosBusqueda(), datos);

    VecProf[3].Preferencias[0] = '.';
    PararGeneracion(busqueda);
    Generar(anfitrion, busqueda);
    EXPECT_EQ(DisponibilidadLinea(imposible)[0], '.');
}

// The same with the dialog's timer: the restart is armed by the failure and
// goes on below the failed session once the delay has passed.
TEST_F(BuclesTest, ElTemporizadorReanudaTrasLaEspera)
{
    Escuela();
    const int imposible = Anadir({.asig = "ING", .grup = "2A", .prof = "P4", .aula = "A2"});
    for (int x = 0; x < MaxCeldas; ++x)
        VecProf[3].Preferencias[x] = 'z';
    // The total stopwatch, set by the test.
    struct ConReloj : AnfitrionSinVentana
    {
        using AnfitrionSinVentana::AnfitrionSinVentana;
        double TiempoTotal() override { return reloj; }
        double reloj = 100;
    } dialogo(OpcionesGeneracion{}, &usuario);
    IniciarGeneracion(busqueda, "PonerTodas", 1);
    dialogo.LeerCondiciones(busqueda);
    Generar(dialogo, busqueda);
    ASSERT_EQ(busqueda.EstadoParada, Parada::Parar);
    ASSERT_EQ(VecSesion[busqueda.SesionPrevia].Asig, imposible);
    dialogo.reloj = 105;
    TemporizadorGeneracion(dialogo, busqueda, 0);
    EXPECT_TRUE(dialogo.Respaldos.empty());
    dialogo.reloj = 111;
    TemporizadorGeneracion(dialogo, busqueda, 0);
    EXPECT_EQ(dialogo.Respaldos.size(), 1u);
    EXPECT_EQ(busqueda.InstanteReinicio, 0);
    EXPECT_EQ(VecSesion[ParteDeLinea(imposible)].Posicion, -1);
}

TEST_F(BuclesTest, TrasUnaParadaDelUsuarioSeReintentaLaMisma)
{
    Escuela();
    IniciarGeneracion(busqueda, "PonerTodas", 1);
    anfitrion.LeerCondiciones(busqueda);
    anfitrion.AlSondear = [this] { PararGeneracion(busqueda); };
    Generar(anfitrion, busqueda);
    ASSERT_EQ(busqueda.EstadoParada, Parada::Parar);
    EXPECT_EQ(busqueda.ParadaUsuario, 1);
    const int parada = busqueda.SesionPrevia;
    EXPECT_EQ(busqueda.SesionReanudar, parada);
    anfitrion.AlSondear = nullptr;
    Generar(anfitrion, busqueda);
    EXPECT_EQ(ContarNoColocadas(), 0);
    EXPECT_EQ(anfitrion.Respaldos.size(), 1u);
}

TEST_F(BuclesTest, SaltarSesionLaDejaYSigue)
{
    Escuela();
    IniciarGeneracion(busqueda, "PonerTodas", 1);
    anfitrion.LeerCondiciones(busqueda);
    int llamadas = 0;
    anfitrion.AlSondear = [&] {
        if (++llamadas == 1)
            SaltarSesion(busqueda);
    };
    Potencia = 1;
    Generar(anfitrion, busqueda);
    EXPECT_EQ(busqueda.EstadoParada, Parada::EnMarcha);
    EXPECT_EQ(anfitrion.Respaldos.size(), 1u); // the run reached its end
}

TEST_F(BuclesTest, SinMemoriaLaGeneracionSeDetieneYLoDice)
{
    // Every hour of a one-day week is needed: the search must displace.
    NumDias = 1;
    NumHoras = 3;
    Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .sesi = "111"});
    Anadir({.asig = "LEN", .grup = "1B", .prof = "P1", .aula = "A2", .sesi = "0"});
    VecProf[0].Preferencias[4] = 'z';
    VecProf[0].Preferencias[5] = 'z';
    busqueda.MaxMemoriaBusqueda = BytesNodo;
    Anadir({.asig = "ING", .grup = "1A", .prof = "P2", .aula = "A2", .sesi = "1"});
    VecProf[1].Preferencias[0] = 'z';
    VecProf[1].Preferencias[1] = 'z';
    VecProf[1].Preferencias[2] = 'z';
    VecProf[1].Preferencias[3] = 'z';
    const ResultadoGeneracion r = GenerarSinVentana(anfitrion, busqueda);
    if (busqueda.MemoriaAgotada) {
        EXPECT_FALSE(r.llegoAlFin);
        EXPECT_EQ(busqueda.EstadoParada, Parada::Parar);
        EXPECT_EQ(busqueda.ParadaUsuario, 1);
        ASSERT_FALSE(usuario.avisos.empty());
        EXPECT_NE(usuario.avisos.back().find("EN RECURRE 2"), std::string::npos);
    } else {
        ADD_FAILURE() << "the school did not make the search displace a session";
    }
}

// Marking a session asks for it to be moved, fixed or not; a marked part
// that is not placed stays unplaced, and the other fixed sessions stay.
TEST_F(BuclesTest, MoverMarcadasMueveLasFijasYNoLasNoColocadas)
{
    Escuela();
    GenerarSinVentana(anfitrion, busqueda);
    const int marcada = ParteDeLinea(0);
    const int quieta = ParteDeLinea(1);
    const int suelta = ParteDeLinea(3);
    for (int parte : {marcada, quieta})
        RecorrerAnillo(parte, [](int, RegSesion& q) {
            q.Estado |= EstadoFija;
            return true;
        });
    RecorrerAnillo(marcada, [](int, RegSesion& q) {
        q.Estado |= EstadoMarcada;
        return true;
    });
    QuitarCadena(suelta);
    VecSesion[suelta].Estado |= EstadoMarcada;
    const int antes = VecSesion[marcada].Posicion;
    std::vector<ParteFija> fijas = PosicionesFijas();
    RecorrerAnillo(marcada, [&](int k, RegSesion&) {
        fijas[static_cast<std::size_t>(k)].posicion = -1;
        return true;
    });
    OpcionesGeneracion o;
    o.modo = "MoverMarcadas";
    AnfitrionSinVentana mover(o, &usuario);
    const ResultadoGeneracion r = GenerarSinVentana(mover, busqueda);
    EXPECT_TRUE(r.llegoAlFin);
    EXPECT_GE(VecSesion[marcada].Posicion, 0);
    EXPECT_NE(VecSesion[marcada].Posicion, antes);
    EXPECT_EQ(VecSesion[marcada].Estado & EstadoFija, EstadoFija);
    EXPECT_EQ(VecSesion[suelta].Posicion, -1);
    EXPECT_TRUE(ComprobarHorario(fijas, false).valido);
}

TEST_F(BuclesTest, MoverEditadaVuelveASuSitioSiNoHayOtro)
{
    NumDias = 1;
    NumHoras = 1;
    Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1"});
    GenerarSinVentana(anfitrion, busqueda);
    ASSERT_EQ(VecSesion[0].Posicion, 0);
    SesionEditada = 0;
    OpcionesGeneracion o;
    o.modo = "MoverEditada";
    AnfitrionSinVentana mover(o, &usuario);
    GenerarSinVentana(mover, busqueda);
    EXPECT_EQ(VecSesion[0].Posicion, 0);
    EXPECT_TRUE(ComprobarHorario({}, false).valido);
    SesionEditada = -1;
}

TEST_F(BuclesTest, ColocarEditadaYaColocada)
{
    Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1"});
    GenerarSinVentana(anfitrion, busqueda);
    SesionEditada = 0;
    OpcionesGeneracion o;
    o.modo = "PonerEditada";
    AnfitrionSinVentana poner(o, &usuario);
    GenerarSinVentana(poner, busqueda);
    ASSERT_FALSE(usuario.avisos.empty());
    EXPECT_EQ(usuario.avisos.back(), "La sesi\xF3n editada ya est\xE1 colocada");
    EXPECT_EQ(busqueda.ParadaUsuario, 1);
    SesionEditada = -1;
}

// The regeneration before a partial run rebuilds the parts from the lines,
// so a line added since the last numbering brings parts the run must reach
// (a three-hour session, the hardest, is numbered after the old last part):
// the walk starts from the last part after the regeneration, not before.
TEST_F(BuclesTest, PonerNoColocadasLlegaALasSesionesDeUnaLineaNueva)
{
    Escuela();
    GenerarSinVentana(anfitrion, busqueda);
    ASSERT_EQ(ContarNoColocadas(), 0);
    const int antes = UltimaSesion;
    const int nueva = Anadir({.asig = "QUI", .grup = "1B", .prof = "P4", .aula = "A2",
                              .sesi = "3"});
    OpcionesGeneracion o;
    o.modo = "PonerNoColocadas";
    AnfitrionSinVentana poner(o, &usuario);
    const ResultadoGeneracion r = GenerarSinVentana(poner, busqueda);
    ASSERT_GT(UltimaSesion, antes);
    EXPECT_TRUE(r.llegoAlFin);
    EXPECT_EQ(ContarNoColocadas(), 0);
    for (int k = 0; k < 3; ++k) {
        EXPECT_GE(VecSesion[ParteDeLinea(nueva, k)].Posicion, 0) << k;
    }
    EXPECT_TRUE(ComprobarHorario({}, false).valido);
}

TEST_F(BuclesTest, PonerDesplazadasSinListaNoHaceNada)
{
    Escuela();
    GenerarSinVentana(anfitrion, busqueda);
    QuitarCadena(ParteDeLinea(1));
    OpcionesGeneracion o;
    o.modo = "PonerDesplazadas";
    AnfitrionSinVentana poner(o, &usuario);
    const ResultadoGeneracion r = GenerarSinVentana(poner, busqueda);
    EXPECT_EQ(r.evaluaciones, 0);
    EXPECT_EQ(ContarNoColocadas(), 1);
    ListaDesplazadas[0] = 1;
    GenerarSinVentana(poner, busqueda);
    EXPECT_EQ(ContarNoColocadas(), 0);
    ListaDesplazadas[0] = -1;
}

TEST_F(BuclesTest, SesionAnteriorYSiguiente)
{
    Anadir({.asig = "MAT", .sesi = "21"});
    Anadir({.asig = "LEN", .sesi = "1"});
    Preparar();
    // Rings: parts of one line's sessions are consecutive, first part lowest.
    for (int k = 0; k <= UltimaSesion; ++k) {
        const int a = SesionAnterior(k);
        EXPECT_LT(a, k);
        if (a >= 0) {
            EXPECT_NE(CabezaCadena(a), CabezaCadena(k));
        }
    }
    EXPECT_EQ(SesionAnterior(-5), -5);
    EXPECT_EQ(SesionAnterior(UltimaSesion) >= -1, true);
    for (int k = 0; k < UltimaSesion; ++k)
        EXPECT_GT(SesionSiguiente(k), k);
}

} // namespace

namespace {

class ProfesorIndeterminadoTest : public BuclesTest
{
protected:
    void SetUp() override
    {
        BuclesTest::SetUp();
        FilaDeProfesores(1, "P2");
        linea = Anadir({.asig = "MAT", .grup = "1A", .prof = "*", .aula = "A1", .sesi = "11"});
    }
    int linea = 0;
};

TEST_F(ProfesorIndeterminadoTest, LasDosSesionesConElProfesorDeLaFila)
{
    const ResultadoGeneracion r = GenerarSinVentana(anfitrion, busqueda);
    EXPECT_TRUE(r.llegoAlFin);
    for (int k = 0; k < 2; ++k) {
        const RegSesion& s = VecSesion[ParteDeLinea(linea, k)];
        EXPECT_GE(s.Posicion, 0);
        EXPECT_EQ(s.ProfAsignado, 1);
    }
    EXPECT_EQ(VecAsigProf[0].Usos[0], 1);
    EXPECT_TRUE(ComprobarHorario({}, false).valido);
    // The teacher is given before the search, not chosen by it: no
    // incidence asks to check it (the help says so).
    EXPECT_EQ(anfitrion.Incidencias, std::vector<std::string>{});
}

TEST_F(ProfesorIndeterminadoTest, FilaAgotadaNoColocaNiEligeProfesor)
{
    VecAsigProf[0].NGR[0] = 0;
    GenerarSinVentana(anfitrion, busqueda);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(VecSesion[ParteDeLinea(linea, k)].Posicion, -1);
        EXPECT_EQ(VecSesion[ParteDeLinea(linea, k)].ProfAsignado, Ninguno);
    }
}

TEST_F(BuclesTest, LaComprobacionVeUnDobleHorario)
{
    Escuela();
    GenerarSinVentana(anfitrion, busqueda);
    ASSERT_TRUE(ComprobarHorario({}, false).valido);
    // Two sessions of 1A forced into one cell, behind the primitives' back.
    const int a = ParteDeLinea(0), b = ParteDeLinea(1);
    const int p = VecSesion[a].Posicion;
    VecSesion[b].Posicion = p;
    const ComprobacionHorario c = ComprobarHorario({}, false);
    EXPECT_FALSE(c.valido);
    EXPECT_GT(c.dobles, 0);
    EXPECT_GT(c.celdasErroneas, 0);
}

TEST_F(BuclesTest, LaComprobacionVeUnaFijaMovida)
{
    Escuela();
    GenerarSinVentana(anfitrion, busqueda);
    std::vector<ParteFija> fijas = PosicionesFijas();
    fijas[0].posicion = VecSesion[0].Posicion + 2;
    EXPECT_EQ(ComprobarHorario(fijas, false).fijasMovidas, 1);
}

// A run whose regeneration renumbers the parts: the fixed ones stay where
// they stood, and the check finds them there by what they are, not by the
// numbers they had before.
TEST_F(BuclesTest, LaComprobacionHallaLasFijasRenumeradas)
{
    Escuela();
    GenerarSinVentana(anfitrion, busqueda);
    for (int linea : {0, 1, 3})
        RecorrerAnillo(ParteDeLinea(linea), [](int, RegSesion& q) {
            q.Estado |= EstadoFija;
            return true;
        });
    const std::vector<ParteFija> fijas = PosicionesFijas();
    Anadir({.asig = "ART", .grup = "1A", .prof = "P4", .aula = "A3", .sesi = "11"});
    OpcionesGeneracion o;
    o.modo = "PonerNoColocadas";
    AnfitrionSinVentana poner(o, &usuario);
    EXPECT_TRUE(GenerarSinVentana(poner, busqueda).llegoAlFin);
    const std::vector<ParteFija> despues = PosicionesFijas();
    ASSERT_FALSE(std::equal(fijas.begin(), fijas.end(), despues.begin(), despues.end(),
                            [](const ParteFija& a, const ParteFija& b) {
                                return a.asig == b.asig && a.posicion == b.posicion;
                            }));
    const ComprobacionHorario c = ComprobarHorario(fijas, false);
    EXPECT_EQ(c.fijasMovidas, 0);
    EXPECT_TRUE(c.valido);
}

} // namespace

// A line added since the session was chosen: the regeneration before the
// run renumbers the parts, and the session of the line the user chose is
// moved, not whichever took its index.
TEST_F(BuclesTest, MoverEditadaTrasRegenerarMueveLaMismaSesion)
{
    Escuela();
    GenerarSinVentana(anfitrion, busqueda);
    const int s = ParteDeLinea(3);
    const int linea = VecSesion[s].Asig, antes = VecSesion[s].Posicion;
    Anadir({.asig = "DIB", .grup = "1A", .prof = "P4", .aula = "A3", .sesi = "1"});
    SesionEditada = s;
    OpcionesGeneracion o;
    o.modo = "MoverEditada";
    AnfitrionSinVentana mover(o, &usuario);
    const ResultadoGeneracion r = GenerarSinVentana(mover, busqueda);
    EXPECT_TRUE(r.llegoAlFin);
    ASSERT_GE(SesionEditada, 0);
    EXPECT_EQ(VecSesion[SesionEditada].Asig, linea);
    EXPECT_NE(VecSesion[SesionEditada].Posicion, antes);
    EXPECT_GE(VecSesion[SesionEditada].Posicion, 0);
    EXPECT_TRUE(ComprobarHorario({}, false).valido);
    SesionEditada = -1;
}

// In the edited-session modes the stop stays requested after the session
// fails: the user's "Generar" then ends at once with "NO PUEDO COLOCAR" for
// it, though it would fit; a new try needs the dialog opened again.
TEST_F(BuclesTest, GenerarTrasFallarLaEditadaTerminaEnSeguida)
{
    struct Anfitrion : AnfitrionSinVentana
    {
        using AnfitrionSinVentana::AnfitrionSinVentana;
        void Mostrar(Rotulo rotulo, std::string_view texto) override
        {
            if (rotulo == Rotulo::TextoGen)
                banner = std::string(texto);
        }
        std::string banner;
    };
    Escuela();
    GenerarSinVentana(anfitrion, busqueda);
    const int s = 0;
    ASSERT_GE(VecSesion[s].Posicion, 0);
    QuitarCadena(s);
    SesionEditada = s;
    OpcionesGeneracion o;
    o.modo = "PonerEditada";
    Anfitrion poner(o, &usuario);
    // The first try is stopped by the user in the middle of its search.
    poner.AlSondear = [this] { PararGeneracion(busqueda); };
    GenerarSinVentana(poner, busqueda);
    ASSERT_LT(VecSesion[s].Posicion, 0);
    EXPECT_NE(poner.banner.find("NO PUEDO COLOCAR"), std::string::npos);
    poner.AlSondear = nullptr;
    poner.banner.clear();
    const long long evaluaciones = busqueda.NumEvaluaciones;
    Generar(poner, busqueda);
    EXPECT_LT(VecSesion[s].Posicion, 0);
    EXPECT_EQ(busqueda.NumEvaluaciones, evaluaciones);
    EXPECT_NE(poner.banner.find("NO PUEDO COLOCAR"), std::string::npos);
    EXPECT_EQ(busqueda.ParadaUsuario, 1);
    SesionEditada = -1;
}
