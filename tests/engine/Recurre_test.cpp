#include "engine/Recurre.h"

#include "BusquedaPrueba.h"

#include "engine/Anillos.h"
#include "engine/Bucles.h"
#include "engine/Colocar.h"

#include "core/CodigoPagina.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

// ---- The order of the days ----

struct CasoDias
{
    const char* nombre;
    int dias;
    int inicio;
    std::vector<int> orden;
};

class OrdenDiasTest : public BusquedaPrueba, public ::testing::WithParamInterface<CasoDias>
{
};

TEST_P(OrdenDiasTest, CadaDiaUnaVez)
{
    const CasoDias& caso = GetParam();
    NumDias = caso.dias;
    int dias[MaxDias];
    const int n = OrdenDias(caso.inicio, dias);
    EXPECT_EQ(std::vector<int>(dias, dias + n), caso.orden);
}

INSTANTIATE_TEST_SUITE_P(Semanas, OrdenDiasTest,
                         ::testing::Values(CasoDias{"CincoDesdeElLunes", 5, 0, {0, 2, 4, 1, 3}},
                                           CasoDias{"CincoDesdeElMartes", 5, 1, {1, 3, 0, 2, 4}},
                                           CasoDias{"SeisDias", 6, 0, {0, 2, 4, 1, 3, 5}},
                                           CasoDias{"CuatroDesdeElJueves", 4, 3, {3, 1, 0, 2}},
                                           CasoDias{"SieteDias", 7, 0, {0, 2, 4, 6, 1, 3, 5}},
                                           CasoDias{"UnDia", 1, 0, {0}}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ---- Candidates ----

std::vector<int> ListaCandidatos(EstadoBusqueda& busqueda, int s)
{
    int lista[MaxCeldas + 1];
    Candidatos(busqueda, s, lista);
    std::vector<int> v;
    for (int k = 0; lista[k] != -1; ++k)
        v.push_back(lista[k]);
    return v;
}

TEST_F(BusquedaPrueba, CandidatosSinMediasHorasSonParesYCabenEnElDia)
{
    Anadir({.sesi = "2"});
    Preparar();
    const std::vector<int> v = ListaCandidatos(busqueda, 1);
    // Two-hour session in a six-hour day: cells 0, 2, 4, 6, 8 of each day.
    EXPECT_EQ(v.size(), 25u);
    for (int c : v) {
        EXPECT_EQ(c % 2, 0);
        EXPECT_LE(c % 12 + 4, 12);
    }
}

TEST_F(BusquedaPrueba, CandidatosPorClaseDePreferencia)
{
    Anadir({});
    Preparar();
    NumDias = 1;
    Preferencia(VecProf, 0, 0, 'p');
    Preferencia(VecProf, 0, 4, 'o');
    Preferencia(VecProf, 0, 6, 'x');
    Preferencia(VecProf, 0, 8, 'z');
    const std::vector<int> v = ListaCandidatos(busqueda, 0);
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[0], 4); // 'o' first
    EXPECT_EQ(v[3], 0); // then 'p'
    EXPECT_EQ(v[4], 6); // 'x' last; 'z' never
}

TEST_F(BusquedaPrueba, MismaSemillaMismosCandidatos)
{
    Anadir({});
    Preparar();
    busqueda.Aleatorio.seed(7);
    const std::vector<int> a = ListaCandidatos(busqueda, 0);
    busqueda.Aleatorio.seed(7);
    EXPECT_EQ(ListaCandidatos(busqueda, 0), a);
}

// ---- The search ----

class RecurreTest : public BusquedaPrueba
{
protected:
    // One hour a day for MAT, P1 busy with LEN everywhere but Monday's first
    // hour, which LEN holds: MAT fits only by moving LEN.
    void SetUp() override
    {
        BusquedaPrueba::SetUp();
        NumDias = 1;
        NumHoras = 2;
        mat = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1"});
        len = Anadir({.asig = "LEN", .grup = "1B", .prof = "P2", .aula = "A2"});
        Preparar();
        Poner(ParteDeLinea(len), 0);
        Preferencia(VecProf, 0, 2, 'z');
        Preferencia(VecProf, 0, 3, 'z');
    }
    int Intentar(int potencia)
    {
        return IntentarColocar(anfitrion, busqueda, ParteDeLinea(mat), -1, potencia, {0, 0, 0, 1});
    }
    int mat = 0, len = 0;
};

TEST_F(RecurreTest, Profundidad0SoloPosicionesLibres)
{
    // A1 is taken by LEN only when they share a room.
    VecSesion[ParteDeLinea(len)].Aula = 0;
    QuitarCadena(ParteDeLinea(len));
    Poner(ParteDeLinea(len), 0);
    const Foto antes = Fotografiar();
    EXPECT_EQ(Intentar(0), 0);
    EXPECT_EQ(Fotografiar(), antes);
}

TEST_F(RecurreTest, Profundidad1DesplazaLaSesionEnElCamino)
{
    VecSesion[ParteDeLinea(len)].Aula = 0;
    QuitarCadena(ParteDeLinea(len));
    Poner(ParteDeLinea(len), 0);
    EXPECT_EQ(Intentar(1), 1);
    EXPECT_EQ(VecSesion[ParteDeLinea(mat)].Posicion, 0);
    EXPECT_EQ(VecSesion[ParteDeLinea(len)].Posicion, 2);
    EXPECT_EQ(busqueda.MemoriaBusqueda, 0);
}

// A host whose displays are looked at: what its memory counter showed.
class AnfitrionConPantalla : public AnfitrionSinVentana
{
public:
    using AnfitrionSinVentana::AnfitrionSinVentana;
    bool ConPantalla() override { return true; }
    void Mostrar(Rotulo rotulo, std::string_view texto) override
    {
        if (rotulo == Rotulo::MemDisp)
            memoria.emplace_back(texto);
    }
    std::vector<std::string> memoria;
};

TEST_F(RecurreTest, LasEvaluacionesMuestranLaMemoriaDeLaBusqueda)
{
    VecSesion[ParteDeLinea(len)].Aula = 0;
    QuitarCadena(ParteDeLinea(len));
    Poner(ParteDeLinea(len), 0);
    AnfitrionConPantalla pantalla(OpcionesGeneracion{}, &usuario);
    int sondeos = 0;
    pantalla.AlSondear = [&] { ++sondeos; };
    ASSERT_EQ(IntentarColocar(pantalla, busqueda, ParteDeLinea(mat), -1, 1, {0, 0, 0, 1}), 1);
    // Every evaluation lets the user act and shows the counter when it
    // moved; the ones of the displaced session run while the search holds
    // its nodes.
    EXPECT_GT(sondeos, 0);
    EXPECT_FALSE(pantalla.memoria.empty());
    EXPECT_LE(static_cast<int>(pantalla.memoria.size()), sondeos);
    EXPECT_TRUE(std::any_of(pantalla.memoria.begin(), pantalla.memoria.end(),
                            [](const std::string& m) { return m != "0"; }));
    EXPECT_EQ(busqueda.MemoriaBusqueda, 0);
}

TEST_F(RecurreTest, IntentoFallidoDejaElModeloIgual)
{
    // LEN shares the room and cannot go to the second hour either.
    VecSesion[ParteDeLinea(len)].Aula = 0;
    QuitarCadena(ParteDeLinea(len));
    Poner(ParteDeLinea(len), 0);
    Preferencia(VecProf, 1, 2, 'z');
    VecSesion[ParteDeLinea(len)].AulaAsignadaAnt = 123;
    const Foto antes = Fotografiar();
    for (int potencia = 0; potencia < 4; ++potencia) {
        EXPECT_EQ(Intentar(potencia), 0);
        EXPECT_EQ(Fotografiar(), antes) << "potencia " << potencia;
    }
    EXPECT_EQ(busqueda.MemoriaBusqueda, 0);
}

TEST_F(RecurreTest, LaSesionFijaNoSeDesplaza)
{
    VecSesion[ParteDeLinea(len)].Aula = 0;
    QuitarCadena(ParteDeLinea(len));
    Poner(ParteDeLinea(len), 0);
    VecSesion[ParteDeLinea(len)].Estado |= EstadoFija;
    EXPECT_EQ(Intentar(3), 0);
    EXPECT_EQ(VecSesion[ParteDeLinea(len)].Posicion, 0);
}

TEST_F(RecurreTest, ParadaDuranteLaBusquedaNoCambiaNada)
{
    VecSesion[ParteDeLinea(len)].Aula = 0;
    QuitarCadena(ParteDeLinea(len));
    Poner(ParteDeLinea(len), 0);
    const Foto antes = Fotografiar();
    int evaluaciones = 0;
    anfitrion.AlSondear = [&] {
        if (++evaluaciones == 1)
            PararGeneracion(busqueda);
    };
    EXPECT_EQ(Intentar(1), 0);
    EXPECT_EQ(busqueda.SesionActual, SesionAbortada);
    EXPECT_EQ(Fotografiar(), antes);
}

TEST_F(RecurreTest, SinMemoriaParaUnNodoNoPierdeSesiones)
{
    VecSesion[ParteDeLinea(len)].Aula = 0;
    QuitarCadena(ParteDeLinea(len));
    Poner(ParteDeLinea(len), 0);
    const Foto antes = Fotografiar();
    busqueda.MaxMemoriaBusqueda = BytesNodo; // the root, no child
    EXPECT_EQ(Intentar(1), 0);
    EXPECT_EQ(busqueda.MemoriaAgotada, 1);
    EXPECT_EQ(busqueda.EstadoParada, Parada::Saltar);
    EXPECT_EQ(busqueda.SesionActual, SesionAbortada);
    EXPECT_EQ(Fotografiar(), antes);
    ASSERT_FALSE(usuario.avisos.empty());
    EXPECT_NE(usuario.avisos.back().find("EN RECURRE 2"), std::string::npos);
}

TEST_F(RecurreTest, EnUnMovimientoElOrigenNoEsCandidato)
{
    busqueda.ModoPoner = 0;
    const int s = ParteDeLinea(len);
    const int origen = QuitarCadena(s);
    ASSERT_EQ(origen, 0);
    EXPECT_EQ(IntentarColocar(anfitrion, busqueda, s, origen, 0, {0, 0, 0, 1}), 1);
    EXPECT_EQ(VecSesion[s].Posicion, 2);
}

// MAT (1A, P1, a room of A*) may go at cell 0 ('o', first) or cell 2 ('a').
// At 0 LEN holds 1A and A2 and has nowhere else to go; at 2 ING holds 1A
// and may move to 4, and FIS holds A1 and may not move, but A2 is free
// there. Placing MAT takes one displacement: ING from 2 to 4, MAT in A2.
TEST_F(BusquedaPrueba, UnDesplazamientoConOtraAulaDelPatron)
{
    NumDias = 1;
    NumHoras = 3;
    const int mat = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A*"});
    const int len = Anadir({.asig = "LEN", .grup = "1A", .prof = "P2", .aula = "A2"});
    const int ing = Anadir({.asig = "ING", .grup = "1A", .prof = "P3"});
    const int fis = Anadir({.asig = "FIS", .grup = "2A", .prof = "P4", .aula = "A1"});
    Preparar();
    Poner(ParteDeLinea(len), 0);
    Poner(ParteDeLinea(ing), 2);
    Poner(ParteDeLinea(fis), 2);
    Preferencia(VecProf, 0, 0, 'o');
    Preferencia(VecProf, 0, 2, 'a');
    Preferencia(VecProf, 0, 4, 'z');
    for (int c : {2, 4})
        Preferencia(VecProf, 1, c, 'z');
    for (int c : {0, 4})
        Preferencia(VecProf, 3, c, 'z');
    ASSERT_EQ(ListaCandidatos(busqueda, ParteDeLinea(mat)), (std::vector<int>{0, 2}));

    const int s = ParteDeLinea(mat);
    EXPECT_EQ(IntentarColocar(anfitrion, busqueda, s, -1, 0, {0, 0, 0, 1}), 0);
    EXPECT_EQ(IntentarColocar(anfitrion, busqueda, s, -1, 1, {0, 0, 0, 1}), 1);
    EXPECT_EQ(VecSesion[s].Posicion, 2);
    EXPECT_EQ(VecSesion[s].AulaAsignada, 1);
    EXPECT_EQ(VecSesion[ParteDeLinea(ing)].Posicion, 4);
    EXPECT_EQ(VecSesion[ParteDeLinea(len)].Posicion, 0);
    EXPECT_EQ(VecSesion[ParteDeLinea(fis)].Posicion, 2);
    EXPECT_EQ(VecAula[1].Celdas[2], s);
}

} // namespace

namespace {

TEST_F(BusquedaPrueba, ConMediasHorasUnaSesionParEmpiezaEnCeldaPar)
{
    UsarMediasHoras = 1;
    const std::string hora = "1";
    const std::string horaYMedia = Utf8AAnsi("1½");
    const int par = Anadir({.asig = "MAT", .sesi = hora.c_str()});
    const int impar = Anadir({.asig = "LEN", .sesi = horaYMedia.c_str()});
    Preparar();
    SesionesMitadHora = 0;
    for (int c : ListaCandidatos(busqueda, CabezaCadena(ParteDeLinea(par))))
        EXPECT_EQ(c % 2, 0) << c;
    bool algunaImpar = false;
    for (int c : ListaCandidatos(busqueda, CabezaCadena(ParteDeLinea(impar))))
        algunaImpar = algunaImpar || c % 2 != 0;
    EXPECT_TRUE(algunaImpar);
    SesionesMitadHora = 1;
    algunaImpar = false;
    for (int c : ListaCandidatos(busqueda, CabezaCadena(ParteDeLinea(par))))
        algunaImpar = algunaImpar || c % 2 != 0;
    EXPECT_TRUE(algunaImpar);
}

} // namespace

namespace {

// ---- The candidates against a walk cell by cell ----

// The candidates as a walk over the cells: for each day from the teacher's
// least loaded one (OrdenDias), the passes of the classes 'o', '.' (from a
// random even cell, around the day), 'a', 'd' (from the day's end down),
// 'p' and 'x', in steps of the session's step, keeping the cells of the
// pass's class where every part of the ring ends within the day.
std::vector<int> CandidatosCeldaACelda(int s, int paso, std::mt19937& aleatorio)
{
    const RegSesion& parte = VecSesion[s];
    const int dia = CeldasDia();
    const int unidad = UnidadCeldas();
    const char* disponible = DisponibilidadLinea(parte.Asig);
    int alcance = 0;
    RecorrerAnillo(s, [&](int, const RegSesion& q) {
        alcance = std::max(alcance, q.NumCadena == Ninguno
                                        ? static_cast<int>(q.Duracion)
                                        : (q.NumPartes + q.Desplazamiento) * unidad);
        return true;
    });
    std::vector<int> v;
    auto anadir = [&](int d, int x, char clase) {
        if (disponible[d * dia + x] == clase && x + alcance <= dia)
            v.push_back(d * dia + x);
    };
    int dias[MaxDias];
    const int n = OrdenDias(DiaMenosCargado(parte), dias);
    for (int k = 0; k < n; ++k) {
        const int d = dias[k];
        for (int x = 0; x < dia; x += paso)
            anadir(d, x, 'o');
        int r = static_cast<int>(aleatorio() % static_cast<unsigned>(dia));
        r -= r % 2;
        for (int x = r; x < r + dia; x += paso)
            anadir(d, x % dia, '.');
        for (int x = 0; x < dia; x += paso)
            anadir(d, x, 'a');
        for (int x = dia - unidad; x >= 0; x -= paso)
            anadir(d, x, 'd');
        for (char clase : {'p', 'x'})
            for (int x = 0; x < dia; x += paso)
                anadir(d, x, clase);
    }
    return v;
}

struct CasoCandidatos
{
    const char* nombre;
    bool mediasHoras;
    bool sesionesMitad;
    const char* sesi;
    int paso;
};

class CandidatosTest : public BusquedaPrueba, public ::testing::WithParamInterface<CasoCandidatos>
{
};

TEST_P(CandidatosTest, IgualQueCeldaACelda)
{
    const CasoCandidatos& caso = GetParam();
    UsarMediasHoras = caso.mediasHoras ? 1 : 0;
    const std::string sesi = Utf8AAnsi(caso.sesi);
    const int l = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .sesi = sesi.c_str()});
    Preparar();
    SesionesMitadHora = caso.sesionesMitad ? 1 : 0;
    // Every class on every day, at cells of both parities: P1's 'a' under
    // 1A's 'd' gives 'd'.
    const char clases[] = "o.apxz.a.o";
    for (int c = 0; c < CeldasSemana(); ++c) {
        const char clase = clases[(c * 7 + c / 5) % 10];
        Preferencia(VecProf, 0, c, clase);
        if (clase == 'a' && c % 3 == 0)
            Preferencia(VecGrup, 0, c, 'd');
    }
    const std::string disponible(DisponibilidadLinea(l), static_cast<std::size_t>(CeldasSemana()));
    for (char clase : {'o', '.', 'a', 'd', 'p', 'x'})
        ASSERT_NE(disponible.find(clase), std::string::npos) << clase;
    // A taken cell on Monday: the days start from Tuesday.
    VecProf[0].Celdas[0] = 0;

    const int s = CabezaCadena(ParteDeLinea(l));
    for (unsigned semilla : {1u, 2u, 3u}) {
        busqueda.Aleatorio.seed(semilla);
        const std::vector<int> esperados = CandidatosCeldaACelda(s, caso.paso, busqueda.Aleatorio);
        ASSERT_FALSE(esperados.empty());
        busqueda.Aleatorio.seed(semilla);
        EXPECT_EQ(ListaCandidatos(busqueda, s), esperados) << semilla;
    }
    VecProf[0].Celdas[0] = -1;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CandidatosTest,
    ::testing::Values(CasoCandidatos{"UnaHora", false, false, "1", 2},
                      CasoCandidatos{"DosHoras", false, false, "2", 2},
                      CasoCandidatos{"MediasHorasUnaHora", true, false, "1", 2},
                      CasoCandidatos{"MediasHorasHoraYMedia", true, false, "1½", 1},
                      CasoCandidatos{"SesionesDeMediaHora", true, true, "1", 1}),
    [](const auto& info) { return std::string(info.param.nombre); });

} // namespace

// The search leaves the session it placed last blocked in the model until
// the next try clears it. A run is an object of its own, but the blocked
// bits outlive it: the first try of the next run still clears them, or that
// session would stand in the way as if it were fixed.
TEST_F(BusquedaPrueba, ElRecorridoSiguienteDesbloqueaLoQueDejoElAnterior)
{
    const int mat = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1"});
    const int len = Anadir({.asig = "LEN", .grup = "1B", .prof = "P2", .aula = "A2"});
    Preparar();
    const int s = ParteDeLinea(mat);
    ASSERT_EQ(IntentarColocar(anfitrion, busqueda, s, -1, 0, {}), 1);
    ASSERT_NE(VecSesion[s].Estado & EstadoBloqueada, 0);

    EstadoBusqueda siguiente;
    IniciarGeneracion(siguiente, ModoGenerar, 2);
    EXPECT_EQ(IntentarColocar(anfitrion, siguiente, ParteDeLinea(len), -1, 0, {}), 1);
    EXPECT_EQ(VecSesion[s].Estado & EstadoBloqueada, 0);
    DesbloquearTodas(siguiente);
}

// What the search does to the blocked bit of a session before a new try
// clears every bit it set: 'B' blocks it (a put), 'D' unblocks it (a failed
// branch undone), 'T' is a new try. A part is listed once per try: one
// blocked again after a failed branch, or again in a later try, is still
// cleared.
struct CasoBloqueo
{
    const char* nombre;
    const char* pasos;
};

class BloqueoTest : public BusquedaPrueba, public ::testing::WithParamInterface<CasoBloqueo>
{
};

TEST_P(BloqueoTest, UnIntentoNuevoDesbloqueaTodo)
{
    const int mat = Anadir({.asig = "MAT", .grup = "1A", .prof = "P1", .aula = "A1", .sesi = "2"});
    Preparar();
    const int s = ParteDeLinea(mat);
    for (const char* paso = GetParam().pasos; *paso; ++paso) {
        if (*paso == 'B')
            BloquearCadena(s);
        else if (*paso == 'D')
            DesbloquearCadena(s);
        else
            DesbloquearTodas(busqueda);
    }
    DesbloquearTodas(busqueda);
    RecorrerAnillo(s, [](int j, const RegSesion& q) {
        EXPECT_EQ(q.Estado & EstadoBloqueada, 0) << "parte " << j;
        return true;
    });
}

INSTANTIATE_TEST_SUITE_P(Pasos, BloqueoTest,
                         ::testing::Values(CasoBloqueo{"UnaVez", "B"},
                                           CasoBloqueo{"DosVeces", "BB"},
                                           CasoBloqueo{"TrasUnaRamaFallida", "BDB"},
                                           CasoBloqueo{"EnElIntentoSiguiente", "BTB"},
                                           CasoBloqueo{"TrasRamaEIntento", "BDTDB"}),
                         [](const auto& info) { return std::string(info.param.nombre); });
