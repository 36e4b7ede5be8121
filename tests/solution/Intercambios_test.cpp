#include "solution/Intercambios.h"

#include "solution/Arrastre.h"
#include "tests/solution/CambioManualPrueba.h"

#include "engine/Anillos.h"

#include "core/FicheroDatos.h"
#include "core/TextosLibres.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

class IntercambiosTest : public CambioManualPrueba
{
protected:
    static int En(int dia, int hora) { return Celda(dia, 2 * hora); }

    // Answers the report with respuesta and counts how often it was shown.
    MostrarInforme Responder(int respuesta)
    {
        return [this, respuesta](const InformeCambio&) {
            ++m_mostrado;
            return respuesta;
        };
    }

    static std::vector<std::uint8_t> Datos()
    {
        std::vector<std::uint8_t> datos;
        EXPECT_EQ(CodificarDatos(datos), 1);
        return datos;
    }

    static void Pedir(int dia1, int hora1, int dia2, int hora2, const char* prof = "*",
                      const char* grup = "*", const char* aula = "*")
    {
        PeticionIntercambio = RegPeticionIntercambio{};
        PeticionIntercambio.Dia1 = dia1;
        PeticionIntercambio.Hora1 = hora1;
        PeticionIntercambio.Dia2 = dia2;
        PeticionIntercambio.Hora2 = hora2;
        CopiarTexto(PeticionIntercambio.PatronProf, prof);
        CopiarTexto(PeticionIntercambio.PatronGrup, grup);
        CopiarTexto(PeticionIntercambio.PatronAula, aula);
    }

    int m_mostrado = 0;
};

TEST_F(IntercambiosTest, MarcarNumeraQuitaYNoPasaDeNueve)
{
    std::vector<int> partes;
    for (int k = 0; k < 10; ++k)
        partes.push_back(Sesion(0, 0, 0, 0, 1, k < 6 ? En(0, k) : En(1, k - 6)));
    for (int k = 0; k < 3; ++k)
        MarcarCeldaPermutar(partes[k], VecSesion[partes[k]].Posicion);
    EXPECT_EQ(ContarCeldasPermutar(), 3);
    EXPECT_EQ(CeldasPermutar[2].Sesion, partes[1]);
    MarcarCeldaPermutar(partes[1], En(0, 1)); // marked again: removed
    EXPECT_EQ(ContarCeldasPermutar(), 2);
    EXPECT_EQ(CeldasPermutar[2].Sesion, partes[2]);
    EXPECT_EQ(CeldasPermutar[3].Sesion, -1);
    for (int k = 3; k < 10; ++k)
        MarcarCeldaPermutar(partes[k], VecSesion[partes[k]].Posicion);
    EXPECT_EQ(ContarCeldasPermutar(), 9);
    EXPECT_EQ(CeldasPermutar[9].Sesion, partes[9]);
    MarcarCeldaPermutar(partes[1], En(0, 1)); // a tenth is not added
    EXPECT_EQ(ContarCeldasPermutar(), 9);
    EXPECT_EQ(CeldasPermutar[9].Sesion, partes[9]);
    EXPECT_EQ(CeldasPermutar[0].Sesion, -1);
}

TEST_F(IntercambiosTest, PermutarTresCeldasEnCiclo)
{
    const int a = Sesion(0, 0, 0, 0, 1, En(0, 0));
    const int b = Sesion(1, 0, 1, 1, 1, En(1, 0));
    const int c = Sesion(2, 0, 0, 1, 1, En(2, 0));
    const int fija = Sesion(2, 1, 1, 0, 1, En(4, 4));
    VecSesion[fija].Estado = EstadoFija;
    for (int p : {a, b, c})
        MarcarCeldaPermutar(p, VecSesion[p].Posicion);
    EXPECT_EQ(PermutarCeldas(m_usuario, Responder(1)), 1);
    EXPECT_EQ(VecSesion[a].Posicion, En(1, 0));
    EXPECT_EQ(VecSesion[b].Posicion, En(2, 0));
    EXPECT_EQ(VecSesion[c].Posicion, En(0, 0));
    EXPECT_EQ(VecSesion[fija].Posicion, En(4, 4));
    EXPECT_EQ(m_mostrado, 0); // nothing to report
    EXPECT_EQ(ContarCeldasPermutar(), 0);
    EXPECT_TRUE(SolucionModificada);
    EXPECT_TRUE(HorarioValido());
}

TEST_F(IntercambiosTest, PermutarRechazadoOConUnaCeldaNoCambiaNada)
{
    const int a = Sesion(0, 0, 0, 0, 1, En(0, 0));
    const int b = Sesion(1, 1, 1, 1, 1, En(1, 0));
    Sesion(2, 0, 1, 1, 1, En(1, 1)); // in the way of a, one hour later
    MarcarCeldaPermutar(a, En(0, 0));
    const auto antes = Datos();
    EXPECT_EQ(PermutarCeldas(m_usuario, Responder(1)), 2);
    MarcarCeldaPermutar(b, En(1, 1)); // b's session goes to cell (1, 1)
    EXPECT_EQ(PermutarCeldas(m_usuario, Responder(2)), 2);
    EXPECT_EQ(m_mostrado, 1);
    EXPECT_EQ(Datos(), antes);
    EXPECT_EQ(ContarCeldasPermutar(), 2); // kept for another try
}

TEST_F(IntercambiosTest, PermutarSacaLasDesplazadasAlAceptar)
{
    // a's group has fuera beside b, on b's cell.
    const int a = Sesion(0, 0, 0, 0, 1, En(0, 0));
    const int b = Sesion(1, 1, 1, 1, 1, En(1, 0));
    const int fuera = Sesion(2, 0, 2, 2, 1, En(1, 0));
    MarcarCeldaPermutar(a, En(0, 0));
    MarcarCeldaPermutar(b, En(1, 0));
    EXPECT_EQ(PermutarCeldas(m_usuario, Responder(6)), 6);
    EXPECT_EQ(VecSesion[a].Posicion, En(1, 0));
    EXPECT_EQ(VecSesion[b].Posicion, En(0, 0));
    EXPECT_EQ(VecSesion[fuera].Posicion, -1);
    EXPECT_TRUE(HorarioValido());
}

// A mark stands on its session: when the session moved after it was
// marked, Permutar acts on the cell it stands on now; when it was taken out
// of the timetable, the mark is let go and nothing is permuted.
TEST_F(IntercambiosTest, PermutarLeeCadaMarcaEnLaCeldaDeSuSesion)
{
    const int a = Sesion(0, 0, 0, 0, 1, En(0, 0));
    const int b = Sesion(1, 1, 1, 1, 1, En(1, 0));
    MarcarCeldaPermutar(a, En(0, 0));
    MarcarCeldaPermutar(b, En(1, 0));
    QuitarCadena(b);
    PonerCadena(b, En(2, 2));
    EXPECT_EQ(PermutarCeldas(m_usuario, Responder(1)), 1);
    EXPECT_EQ(VecSesion[a].Posicion, En(2, 2));
    EXPECT_EQ(VecSesion[b].Posicion, En(0, 0));
    EXPECT_TRUE(HorarioValido());

    MarcarCeldaPermutar(a, En(2, 2));
    MarcarCeldaPermutar(b, En(0, 0));
    QuitarCadena(b);
    EXPECT_EQ(PermutarCeldas(m_usuario, Responder(1)), 2);
    EXPECT_EQ(VecSesion[a].Posicion, En(2, 2));
    EXPECT_EQ(ContarCeldasPermutar(), 1);
}

TEST_F(IntercambiosTest, IntercambiarBandasConYSinPatronDeGrupo)
{
    // Monday hour 2 against Tuesday hour 4, in two groups.
    const int a = Sesion(0, 0, 0, 0, 1, En(0, 1));
    const int b = Sesion(1, 1, 1, 1, 1, En(0, 1));
    const int c = Sesion(2, 0, 0, 0, 1, En(1, 3));
    const int quieta = Sesion(2, 1, 0, 1, 1, En(1, 0));
    const auto antes = Datos();
    Pedir(0, 1, 1, 3, "*", "1A", "*");
    EXPECT_EQ(IntercambiarDiasHoras(m_usuario, Responder(1)), 1);
    EXPECT_EQ(VecSesion[a].Posicion, En(1, 3));
    EXPECT_EQ(VecSesion[c].Posicion, En(0, 1));
    EXPECT_EQ(VecSesion[b].Posicion, En(0, 1)); // 1B does not match
    EXPECT_TRUE(HorarioValido());

    Pedir(0, 1, 1, 3);
    EXPECT_EQ(IntercambiarDiasHoras(m_usuario, Responder(1)), 1);
    EXPECT_EQ(VecSesion[a].Posicion, En(0, 1));
    EXPECT_EQ(VecSesion[c].Posicion, En(1, 3));
    EXPECT_EQ(VecSesion[b].Posicion, En(1, 3));
    EXPECT_EQ(VecSesion[quieta].Posicion, En(1, 0));
    EXPECT_TRUE(HorarioValido());
    (void)antes;
}

TEST_F(IntercambiosTest, IntercambiarDiasEnterosMueveSesionesLargasEnteras)
{
    const int larga = Sesion(0, 0, 0, 0, 2, En(0, 2));
    const int otra = Sesion(1, 0, 1, 1, 1, En(2, 5));
    Pedir(0, -1, 2, -1);
    EXPECT_EQ(IntercambiarDiasHoras(m_usuario, Responder(1)), 1);
    EXPECT_EQ(VecSesion[larga].Posicion, En(2, 2));
    EXPECT_EQ(VecSesion[larga + 1].Posicion, En(2, 3));
    EXPECT_EQ(VecSesion[otra].Posicion, En(0, 5));
    EXPECT_TRUE(HorarioValido());
}

TEST_F(IntercambiosTest, PeticionesSinEfecto)
{
    Sesion(0, 0, 0, 0, 1, En(0, 1));
    Sesion(1, 1, 1, 1, 1, En(1, 3));
    const auto antes = Datos();
    const RegPeticionIntercambio peticiones[] = {
        {-1, -1, -1, -1}, // 0 everywhere
        {0, -1, 1, 3},    // a whole day against one hour
        {-1, 1, 1, 3},    // one side's day only
        {0, 1, 0, 1},     // the same band
        {0, 1, 5, 1},     // a day outside the week
        {0, 1, 1, 6},     // an hour outside the day
    };
    for (const RegPeticionIntercambio& p : peticiones) {
        Pedir(p.Dia1, p.Hora1, p.Dia2, p.Hora2);
        EXPECT_EQ(IntercambiarDiasHoras(m_usuario, Responder(1)), 2);
    }
    Pedir(0, 1, 1, 3, "", "", ""); // an empty pattern matches no name
    EXPECT_EQ(IntercambiarDiasHoras(m_usuario, Responder(1)), 2);
    EXPECT_EQ(Datos(), antes);
    EXPECT_EQ(m_mostrado, 0);
}

TEST_F(IntercambiosTest, IntercambiarBandasRechazadoNoCambiaNada)
{
    Sesion(0, 0, 0, 0, 1, En(0, 1));
    const int fija = Sesion(1, 0, 1, 1, 1, En(1, 3));
    VecSesion[fija].Estado = EstadoFija;
    Sesion(2, 1, 1, 1, 1, En(0, 1));
    const auto antes = Datos();
    Pedir(0, 1, 1, 3, "*", "1B", "*"); // the 1B session would meet the fixed one's teacher
    EXPECT_EQ(IntercambiarDiasHoras(m_usuario, Responder(1)), 2);
    EXPECT_EQ(m_mostrado, 1);
    EXPECT_EQ(Datos(), antes);
}

class ProfesoresTest : public IntercambiosTest
{
protected:
    void SetUp() override
    {
        IntercambiosTest::SetUp();
        for (int k = 0; k < 3; ++k) {
            CopiarTexto(VecAsig[k].ASIG, TextoDe(VecNomAsg[k].ABREV));
            VecAsig[k].IdxNomAsg = k;
        }
        CopiarTexto(VecAsig[0].PROF, "P1");
        VecAsig[0].IdxProf = 0;
        CopiarTexto(VecAsig[1].PROF, "P2");
        VecAsig[1].IdxProf = 1;
    }
    static void PedirProfes(const char* asig1, const char* grup1, const char* prof1,
                            const char* asig2, const char* grup2, const char* prof2)
    {
        PeticionIntercambio = RegPeticionIntercambio{};
        CopiarTexto(PeticionIntercambio.Asig1, asig1);
        CopiarTexto(PeticionIntercambio.Grup1, grup1);
        CopiarTexto(PeticionIntercambio.Prof1, prof1);
        CopiarTexto(PeticionIntercambio.Asig2, asig2);
        CopiarTexto(PeticionIntercambio.Grup2, grup2);
        CopiarTexto(PeticionIntercambio.Prof2, prof2);
    }
};

TEST_F(ProfesoresTest, IntercambiaProfesoresYLineas)
{
    const int a = Sesion(0, 0, 0, 0, 2, En(0, 0));
    const int b = Sesion(1, 1, 1, 1, 1, En(2, 3));
    const int sinColocar = Sesion(0, 0, 0, 0, 1, -1);
    DatosModificados = false;
    PedirProfes("MAT", "1A", "P1", "LEN", "1B", "P2");
    EXPECT_EQ(IntercambiarProfesores(m_usuario, Responder(1)), 1);
    EXPECT_EQ(VecSesion[a].Prof, 1);
    EXPECT_EQ(VecSesion[a + 1].Prof, 1);
    EXPECT_EQ(VecSesion[b].Prof, 0);
    EXPECT_EQ(VecSesion[sinColocar].Prof, 1);
    EXPECT_EQ(VecSesion[sinColocar].Posicion, -1);
    EXPECT_EQ(VecSesion[a].Posicion, En(0, 0));
    EXPECT_EQ(VecSesion[a + 1].Posicion, En(0, 1));
    EXPECT_EQ(VecProf[1].Celdas[En(0, 0)], a);
    EXPECT_EQ(VecProf[0].Celdas[En(2, 3)], b);
    EXPECT_EQ(TextoDe(VecAsig[0].PROF), "P2");
    EXPECT_EQ(VecAsig[0].IdxProf, 1);
    EXPECT_EQ(TextoDe(VecAsig[1].PROF), "P1");
    EXPECT_TRUE(DatosModificados);
    EXPECT_TRUE(HorarioValido());
}

TEST_F(ProfesoresTest, PeticionesRechazadasNoCambianNada)
{
    Sesion(0, 0, 0, 0, 1, En(1, 0));
    Sesion(1, 1, 1, 1, 1, En(0, 0));
    const int fija = Sesion(2, 1, 1, 1, 1, En(1, 0));
    VecSesion[fija].Estado = EstadoFija;
    const auto antes = Datos();
    struct
    {
        const char* peticion[6];
        const char* aviso; // "" when the report refuses
    } casos[] = {
        {{"MAT", "1A", "P1", "LEN", "", "P2"}, "Datos incompletos"},
        {{"MAT", "1A", "P1", "LEN", "1B", "P1"}, "El profesor es el mismo."},
        {{"ING", "1A", "P1", "LEN", "1B", "P2"}, "La primera asignatura"},
        {{"MAT", "1A", "P1", "XXX", "1B", "P2"}, "Asignatura desconocida."},
        // P2 to the MAT session at (1, 0): the fixed ING session of P2 is
        // there.
        {{"MAT", "1A", "P1", "LEN", "1B", "P2"}, ""},
    };
    for (const auto& caso : casos) {
        m_usuario.avisos.clear();
        const auto& p = caso.peticion;
        PedirProfes(p[0], p[1], p[2], p[3], p[4], p[5]);
        EXPECT_EQ(IntercambiarProfesores(m_usuario, Responder(1)), 2) << p[0] << p[3];
        if (*caso.aviso) {
            ASSERT_EQ(m_usuario.avisos.size(), 1u);
            EXPECT_NE(m_usuario.avisos[0].find(caso.aviso), std::string::npos)
                << m_usuario.avisos[0];
        } else {
            EXPECT_TRUE(m_usuario.avisos.empty());
        }
    }
    EXPECT_EQ(Datos(), antes);
    EXPECT_EQ(m_mostrado, 1);
}

// The three changes on one timetable whose sessions of 1A take their room
// from the pattern "A*": a (MAT, P1) on Monday hour 1 in A1, b (LEN, P2) on
// Tuesday hour 1 in A2. On Tuesday hour 1 A1 is held by another group, so
// moving a there asks for a room and the user answers A3, which on Monday
// hour 1 a fixed session of a third group holds. Tuesday hour 1 is undesired
// by 1A, so the report is shown and the user answers it.
enum class Cambio {
    Permutar,
    DiasHoras,
    Profesores,
};

struct CasoDevolver
{
    const char* nombre;
    Cambio cambio;
    int respuesta; // 1 Poner, 2 No poner
};

class DevolverTest : public ProfesoresTest, public ::testing::WithParamInterface<CasoDevolver>
{
protected:
    void SetUp() override
    {
        ProfesoresTest::SetUp();
        Grupo(2, "1C");
        Profesor(2, "P3");
        Aula(2, "A3");
        for (int k : {0, 1})
            CopiarTexto(VecAsig[k].AULA, "A*");
        m_a = Patron(0, 0, 0, En(0, 0));
        m_b = Patron(1, 1, 1, En(1, 0));
        m_x = Sesion(2, 1, 2, 0, 1, En(1, 0));
        m_z = Sesion(2, 2, 2, 2, 1, En(0, 0));
        VecSesion[m_z].Estado = EstadoFija;
        VecGrup[0].Preferencias[En(1, 0)] = 'p';
        m_usuario.aceptarAula = true;
        m_usuario.aulaElegida = "A3";
    }

    // A one-hour session of line asig for group 1A, its room chosen from the
    // pattern and now aula, put at c.
    int Patron(int asig, int prof, int aula, int c)
    {
        const int s = Sesion(asig, 0, prof, Indeterminado, 1, -1);
        VecSesion[s].AulaAsignada = aula;
        PonerCadena(s, c);
        return s;
    }

    int Hacer(Cambio cambio, int respuesta)
    {
        switch (cambio) {
        case Cambio::Permutar:
            MarcarCeldaPermutar(m_a, En(0, 0));
            MarcarCeldaPermutar(m_b, En(1, 0));
            return PermutarCeldas(m_usuario, Responder(respuesta));
        case Cambio::DiasHoras:
            Pedir(0, 0, 1, 0, "*", "1A", "*");
            return IntercambiarDiasHoras(m_usuario, Responder(respuesta));
        case Cambio::Profesores:
            PedirProfes("MAT", "1A", "P1", "LEN", "1A", "P2");
            return IntercambiarProfesores(m_usuario, Responder(respuesta));
        }
        return -1;
    }

    int m_a = -1, m_b = -1, m_x = -1, m_z = -1;
};

TEST_P(DevolverTest, RechazadoDevuelveTodoYAceptadoNoOcupaDosVeces)
{
    const CasoDevolver& caso = GetParam();
    const auto antes = Datos();
    EXPECT_EQ(Hacer(caso.cambio, caso.respuesta), caso.respuesta);
    EXPECT_EQ(m_mostrado, 1);
    EXPECT_TRUE(HorarioValido());
    EXPECT_EQ(VecSesion[m_x].Posicion, En(1, 0));
    EXPECT_EQ(VecSesion[m_z].Posicion, En(0, 0));
    EXPECT_EQ(VecSesion[m_z].Estado, EstadoFija);
    if (caso.respuesta == 2) {
        // Rooms, teachers, positions and states as they were.
        EXPECT_EQ(Datos(), antes);
        EXPECT_EQ(VecSesion[m_a].AulaAsignada, 0);
        EXPECT_EQ(VecAula[2].Celdas[En(0, 0)], m_z);
        return;
    }
    if (caso.cambio == Cambio::Profesores) {
        EXPECT_EQ(VecSesion[m_a].Prof, 1);
        EXPECT_EQ(VecSesion[m_b].Prof, 0);
        EXPECT_EQ(VecSesion[m_a].Posicion, En(0, 0));
        EXPECT_EQ(VecSesion[m_b].Posicion, En(1, 0));
        return;
    }
    EXPECT_EQ(VecSesion[m_a].Posicion, En(1, 0));
    EXPECT_EQ(VecSesion[m_a].AulaAsignada, 2);
    EXPECT_EQ(VecSesion[m_b].Posicion, En(0, 0));
    EXPECT_EQ(VecSesion[m_b].AulaAsignada, 1);
}

INSTANTIATE_TEST_SUITE_P(Cambios, DevolverTest,
                         ::testing::Values(CasoDevolver{"PermutarNoPoner", Cambio::Permutar, 2},
                                           CasoDevolver{"PermutarPoner", Cambio::Permutar, 1},
                                           CasoDevolver{"DiasHorasNoPoner", Cambio::DiasHoras, 2},
                                           CasoDevolver{"DiasHorasPoner", Cambio::DiasHoras, 1},
                                           CasoDevolver{"ProfesoresNoPoner", Cambio::Profesores, 2},
                                           CasoDevolver{"ProfesoresPoner", Cambio::Profesores, 1}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A refused change on timetables whose sessions are of mixed lengths and
// include connections. Each piece is a session: one line's parts, or, with
// a second line, a connection whose parts of the two lines share the cells.
// Every cell is undesired by both groups, so the report is always shown and
// the user refuses it ("No poner"); some cases are impossible on the way.
struct Pieza
{
    int asig, grup, prof, aula;
    int horas, dia, hora;
    bool fija = false;
    int asig2 = -1, grup2 = -1, prof2 = -1, aula2 = -1; // the connection's second line
};

struct CasoRechazo
{
    const char* nombre;
    Cambio cambio;
    std::vector<Pieza> piezas;
    std::vector<int> marcadas; // pieces marked in order (Permutar)
    RegPeticionIntercambio peticion = {};
};

class RechazoTest : public ProfesoresTest, public ::testing::WithParamInterface<CasoRechazo>
{
protected:
    void SetUp() override
    {
        ProfesoresTest::SetUp();
        Profesor(2, "P3");
        Aula(2, "A3");
        Asignatura(3, "FIS", 0xFFFF00, 0x000000);
        Linea(3, Ninguno);
        CopiarTexto(VecAsig[3].ASIG, "FIS");
        VecAsig[3].IdxNomAsg = 3;
        for (int g : {0, 1})
            std::fill_n(VecGrup[g].Preferencias, MaxCeldas, 'p');
    }

    int Poner(const Pieza& p)
    {
        if (p.asig2 < 0) {
            const int s = Sesion(p.asig, p.grup, p.prof, p.aula, p.horas, En(p.dia, p.hora));
            if (p.fija)
                RecorrerAnillo(s, [](int, RegSesion& q) {
                    q.Estado = EstadoFija;
                    return true;
                });
            return s;
        }
        // Parts of the first line, then of the second, in one ring.
        std::vector<int> partes;
        for (int linea : {0, 1})
            for (int k = 0; k < p.horas; ++k) {
                const int i = linea == 0 ? Parte(p.asig, p.grup, p.prof, p.aula, 2, k)
                                         : Parte(p.asig2, p.grup2, p.prof2, p.aula2, 2, k);
                VecSesion[i].NumPartes = static_cast<std::int16_t>(p.horas);
                VecSesion[i].NCon = 1;
                VecSesion[i].Estado = p.fija ? EstadoFija : 0;
                partes.push_back(i);
            }
        for (std::size_t k = 0; k < partes.size(); ++k)
            VecSesion[partes[k]].Siguiente = partes[(k + 1) % partes.size()];
        for (int asig : {p.asig, p.asig2})
            VecAsig[asig].NCON = 1;
        PonerCadena(partes[0], En(p.dia, p.hora));
        return partes[0];
    }

    // What a change may touch: every part's placement and occupants, and
    // every cell of every group, teacher and room.
    static std::vector<std::int64_t> Foto()
    {
        std::vector<std::int64_t> foto;
        for (int i = 0; i <= UltimaSesion; ++i) {
            const RegSesion& s = VecSesion[i];
            for (std::int64_t v : {s.Posicion, s.Siguiente, std::int32_t{s.Estado}, s.Prof,
                                   s.ProfAsignado, s.Aula, s.AulaAsignada, s.Grup})
                foto.push_back(v);
        }
        for (const RegEntidad* vec : {VecGrup, VecProf, VecAula})
            for (int e = 0; e < 3; ++e)
                foto.insert(foto.end(), vec[e].Celdas, vec[e].Celdas + MaxCeldas);
        return foto;
    }
};

TEST_P(RechazoTest, NoPonerDejaElHorarioComoEstaba)
{
    const CasoRechazo& caso = GetParam();
    std::vector<int> sesiones;
    for (const Pieza& p : caso.piezas)
        sesiones.push_back(Poner(p));
    ASSERT_TRUE(HorarioValido());
    for (int s : sesiones)
        ASSERT_GE(VecSesion[s].Posicion, 0);
    SolucionModificada = false;
    const auto datos = Datos();
    const auto foto = Foto();
    int respuesta = -1;
    switch (caso.cambio) {
    case Cambio::Permutar:
        for (int k : caso.marcadas)
            MarcarCeldaPermutar(sesiones[static_cast<std::size_t>(k)],
                                VecSesion[sesiones[static_cast<std::size_t>(k)]].Posicion);
        respuesta = PermutarCeldas(m_usuario, Responder(2));
        EXPECT_EQ(ContarCeldasPermutar(), static_cast<int>(caso.marcadas.size()));
        break;
    case Cambio::DiasHoras:
        PeticionIntercambio = caso.peticion;
        respuesta = IntercambiarDiasHoras(m_usuario, Responder(2));
        break;
    case Cambio::Profesores:
        PeticionIntercambio = caso.peticion;
        respuesta = IntercambiarProfesores(m_usuario, Responder(2));
        break;
    }
    EXPECT_EQ(respuesta, 2);
    EXPECT_EQ(m_mostrado, 1);
    EXPECT_TRUE(HorarioValido());
    EXPECT_EQ(Foto(), foto);
    EXPECT_EQ(Datos(), datos);
    EXPECT_FALSE(SolucionModificada);
}

RegPeticionIntercambio Bandas(int dia1, int hora1, int dia2, int hora2)
{
    RegPeticionIntercambio r;
    r.Dia1 = dia1;
    r.Hora1 = hora1;
    r.Dia2 = dia2;
    r.Hora2 = hora2;
    for (char(*patron)[5] : {&r.PatronProf, &r.PatronGrup, &r.PatronAula})
        CopiarTexto(*patron, "*");
    return r;
}

RegPeticionIntercambio Profes(const char* asig1, const char* grup1, const char* prof1,
                              const char* asig2, const char* grup2, const char* prof2)
{
    RegPeticionIntercambio r;
    CopiarTexto(r.Asig1, asig1);
    CopiarTexto(r.Grup1, grup1);
    CopiarTexto(r.Prof1, prof1);
    CopiarTexto(r.Asig2, asig2);
    CopiarTexto(r.Grup2, grup2);
    CopiarTexto(r.Prof2, prof2);
    return r;
}

// Pieces: {asig, grup, prof, aula, hours, day, hour, fixed, second line}.
INSTANTIATE_TEST_SUITE_P(
    Ciclos, RechazoTest,
    ::testing::Values(
        // Monday 1-2 to Tuesday 1, which the next session's move then
        // takes again.
        CasoRechazo{"LargaYDosCortas",
                    Cambio::Permutar,
                    {{0, 0, 0, 0, 2, 0, 0}, {1, 0, 1, 1, 1, 1, 0}, {2, 0, 2, 2, 1, 1, 1}},
                    {0, 1, 2}},
        CasoRechazo{
            "DosCortas", Cambio::Permutar, {{0, 0, 0, 0, 1, 0, 0}, {1, 0, 1, 1, 1, 1, 0}}, {0, 1}},
        // The long one pushes out an unmarked session of another group.
        CasoRechazo{"LargaSobreOtraSesion",
                    Cambio::Permutar,
                    {{0, 0, 0, 0, 2, 0, 0}, {1, 0, 1, 1, 1, 0, 2}, {2, 1, 0, 2, 1, 0, 3}},
                    {0, 1}},
        CasoRechazo{"ConexionLargaYDosCortas",
                    Cambio::Permutar,
                    {{0, 0, 0, 0, 2, 0, 0, false, 1, 1, 1, 1},
                     {2, 0, 2, 2, 1, 1, 0},
                     {3, 1, 2, 2, 1, 1, 1}},
                    {0, 1, 2}},
        CasoRechazo{"CuatroConConexionEnMedio",
                    Cambio::Permutar,
                    {{1, 0, 1, 1, 1, 2, 0},
                     {0, 0, 0, 0, 1, 0, 0, false, 3, 1, 2, 2},
                     {2, 1, 1, 1, 2, 3, 1},
                     {0, 0, 0, 0, 2, 1, 0}},
                    {0, 1, 2, 3}},
        // The third move meets a fixed session of P3: impossible after
        // the first two were made.
        CasoRechazo{"ImposibleTrasDosMovidas",
                    Cambio::Permutar,
                    {{0, 0, 0, 0, 2, 0, 0},
                     {1, 0, 1, 1, 1, 1, 0},
                     {2, 0, 2, 2, 1, 1, 1},
                     {3, 1, 2, 1, 1, 0, 0, true}},
                    {0, 1, 2}},
        CasoRechazo{"DiasConLargasYConexion",
                    Cambio::DiasHoras,
                    {{0, 0, 0, 0, 2, 0, 0},
                     {1, 0, 1, 1, 1, 1, 3, false, 2, 1, 2, 2},
                     {3, 1, 0, 0, 2, 1, 0},
                     {2, 0, 2, 2, 1, 0, 4}},
                    {},
                    Bandas(0, -1, 1, -1)},
        CasoRechazo{"HorasConConexionLarga",
                    Cambio::DiasHoras,
                    {{0, 0, 0, 0, 2, 2, 1, false, 1, 1, 1, 1}, {2, 0, 2, 2, 1, 3, 2}},
                    {},
                    Bandas(-1, 1, -1, 2)},
        CasoRechazo{"ProfesoresDeLargaYConexion",
                    Cambio::Profesores,
                    {{0, 0, 0, 0, 2, 0, 0},
                     {1, 1, 1, 1, 1, 2, 3, false, 2, 0, 2, 2},
                     {0, 0, 0, 0, 1, 4, 5}},
                    {},
                    Profes("MAT", "1A", "P1", "LEN", "1B", "P2")}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The free texts a manual change leaves. The sessions: m_movida (MAT 1A P1
// A1) on Monday hour 1, m_otra (LEN 1B P2 A2) on Tuesday hour 3, and one of
// ING 1B P2 A2 that a generation put on Friday hour 1 over texts the user
// chose to keep. Each text is named after where it lies. A text goes when a
// session the change put now covers its cell in a timetable it names; every
// other text stays, seen or hidden.
struct CasoTextos
{
    const char* nombre;
    std::function<int(class TextosTrasCambioTest&)> cambio;
    int respuesta;                  // to the report: 1 Poner, 2 No poner, 6 Poner desplazadas
    std::set<std::string> quitados; // the texts that go, by name
    const char* puesto = nullptr;   // the free text the change puts, by name
};

class TextosTrasCambioTest : public ProfesoresTest, public ::testing::WithParamInterface<CasoTextos>
{
public:
    void SetUp() override
    {
        ProfesoresTest::SetUp();
        m_movida = Sesion(0, 0, 0, 0, 1, En(0, 0));
        m_otra = Sesion(1, 1, 1, 1, 1, En(1, 2));
        Sesion(2, 1, 1, 1, 1, En(4, 0));
        const struct
        {
            const char* nombre;
            char (RegTextoLibre::*campo)[5];
            const char* abrev;
            int celda;
        } textos[] = {
            {"BajoGenerada", &RegTextoLibre::Prof, "P2", En(4, 0)},
            {"AulaBajoGenerada", &RegTextoLibre::Aula, "A2", En(4, 0) + 1},
            {"ProfDestino", &RegTextoLibre::Prof, "P1", En(1, 2)},
            {"GrupoDestino", &RegTextoLibre::Grup, "1A", En(1, 2) + 1},
            {"AulaDestino", &RegTextoLibre::Aula, "A1", En(1, 2)},
            {"GrupoBajoOtra", &RegTextoLibre::Grup, "1B", En(1, 2)},
            {"ProfOrigen", &RegTextoLibre::Prof, "P1", En(0, 0)},
            {"OtroProfOrigen", &RegTextoLibre::Prof, "P2", En(0, 0)},
        };
        for (const auto& t : textos) {
            RegTextoLibre& texto = *PtrTextoLibre(NuevoTextoLibre());
            texto.Posicion = static_cast<std::int16_t>(t.celda);
            CopiarTexto(texto.*t.campo, t.abrev);
            CopiarTexto(texto.Textos[0], t.nombre);
            m_nombres.insert(t.nombre);
        }
    }

    // The texts standing, by name.
    static std::set<std::string> Textos()
    {
        std::set<std::string> nombres;
        for (int k = 0; k < CapTextosLibres; ++k)
            if (VecTextosLibres[k].Posicion >= 0)
                nombres.insert(std::string(TextoDe(VecTextosLibres[k].Textos[0])));
        return nombres;
    }

    // The changes, each answered with m_respuesta when its report is shown.
    int CortarYPegar(int dia, int media)
    {
        QuitarSesion(VecGrup, 0, 0, 0);
        SesionSeleccionada = m_movida;
        return PonerSesion(dia, media, m_usuario, Informe());
    }
    // The drag from (dia, media) of group g's timetable to (dia2, media2).
    int Arrastrar(int g, int dia, int media, int dia2, int media2)
    {
        ArmarArrastre(VecGrup, g, dia, media);
        return SoltarArrastre(VecGrup, dia2, media2, m_usuario, Informe());
    }
    int Permutar()
    {
        MarcarCeldaPermutar(m_movida, En(0, 0));
        MarcarCeldaPermutar(m_otra, En(1, 2));
        return PermutarCeldas(m_usuario, Contestar());
    }
    int DiasHoras()
    {
        Pedir(0, 0, 1, 2);
        return IntercambiarDiasHoras(m_usuario, Contestar());
    }
    int Profesores()
    {
        PedirProfes("MAT", "1A", "P1", "LEN", "1B", "P2");
        return IntercambiarProfesores(m_usuario, Contestar());
    }
    // Pegar, onto Tuesday hour 3, of a copied free text named nombre that
    // names the teacher, group and room given ("" for none).
    int PegarTexto(const char* nombre, const char* prof, const char* grup, const char* aula)
    {
        TextoLibreSeleccionado = RegTextoLibre{};
        TextoLibreSeleccionado.Posicion = En(0, 5); // where it was copied from
        CopiarTexto(TextoLibreSeleccionado.Prof, prof);
        CopiarTexto(TextoLibreSeleccionado.Grup, grup);
        CopiarTexto(TextoLibreSeleccionado.Aula, aula);
        CopiarTexto(TextoLibreSeleccionado.Textos[0], nombre);
        return PonerSesion(1, 4, m_usuario, Informe());
    }

    int m_respuesta = 1;
    int m_anunciados = 0;
    std::set<std::string> m_nombres;

private:
    InformeColocacion Informe() { return InformeConDialogo(m_usuario, Contestar()); }
    // Answers every report with m_respuesta and counts the free texts the
    // reports say will go.
    MostrarInforme Contestar()
    {
        return [this](const InformeCambio& informe) {
            for (const std::string& linea : informe.lineas)
                m_anunciados += linea.starts_with("Se elimina") ? 1 : 0;
            return m_respuesta;
        };
    }

    int m_movida = -1, m_otra = -1;
};

TEST_P(TextosTrasCambioTest, SoloSeVanLosQueCubreLoPuesto)
{
    const CasoTextos& caso = GetParam();
    ASSERT_EQ(Textos(), m_nombres);
    m_respuesta = caso.respuesta;
    EXPECT_EQ(caso.cambio(*this), caso.respuesta);
    std::set<std::string> esperados;
    std::set_difference(m_nombres.begin(), m_nombres.end(), caso.quitados.begin(),
                        caso.quitados.end(), std::inserter(esperados, esperados.end()));
    if (caso.puesto)
        esperados.insert(caso.puesto);
    EXPECT_EQ(Textos(), esperados);
    // What goes is what the report said would go.
    if (caso.respuesta != 2) {
        EXPECT_EQ(m_anunciados, static_cast<int>(caso.quitados.size()));
    }
    EXPECT_TRUE(HorarioValido());
}

const CasoTextos CasosTextos[] = {
    {"CortarYPegar",
     [](TextosTrasCambioTest& t) { return t.CortarYPegar(1, 4); },
     1,
     {"ProfDestino", "GrupoDestino", "AulaDestino"}},
    {"Arrastrar",
     [](TextosTrasCambioTest& t) { return t.Arrastrar(0, 0, 0, 1, 4); },
     1,
     {"ProfDestino", "GrupoDestino", "AulaDestino"}},
    // m_otra onto Friday hour 1, whose session it pushes out.
    {"ArrastrarDesplazando",
     [](TextosTrasCambioTest& t) { return t.Arrastrar(1, 1, 4, 4, 0); },
     1,
     {"BajoGenerada", "AulaBajoGenerada"}},
    {"ArrastrarYPonerDesplazadas",
     [](TextosTrasCambioTest& t) { return t.Arrastrar(1, 1, 4, 4, 0); },
     6,
     {"BajoGenerada", "AulaBajoGenerada"}},
    {"ArrastreRechazado",
     [](TextosTrasCambioTest& t) { return t.Arrastrar(1, 1, 4, 4, 0); },
     2,
     {}},
    {"Permutar",
     [](TextosTrasCambioTest& t) { return t.Permutar(); },
     1,
     {"ProfDestino", "GrupoDestino", "AulaDestino", "OtroProfOrigen"}},
    {"IntercambiarDiasYHoras",
     [](TextosTrasCambioTest& t) { return t.DiasHoras(); },
     1,
     {"ProfDestino", "GrupoDestino", "AulaDestino", "OtroProfOrigen"}},
    // Each session is put again in its own cells with the other teacher.
    {"IntercambiarProfesores",
     [](TextosTrasCambioTest& t) { return t.Profesores(); },
     1,
     {"ProfDestino", "GrupoBajoOtra", "OtroProfOrigen"}},
    // A free text put where texts of its own timetables stand takes their
    // place, as the report says; the texts of other timetables stay.
    {"TextoSobreElDeSuProfesor",
     [](TextosTrasCambioTest& t) { return t.PegarTexto("NuevoP1", "P1", "", ""); },
     1,
     {"ProfDestino"},
     "NuevoP1"},
    {"TextoDeGrupoYAulaSobreElDeSuAula",
     [](TextosTrasCambioTest& t) { return t.PegarTexto("Nuevo1AA1", "", "1A", "A1"); },
     1,
     {"AulaDestino"},
     "Nuevo1AA1"},
    {"TextoRechazado",
     [](TextosTrasCambioTest& t) { return t.PegarTexto("NuevoP1", "P1", "", ""); },
     2,
     {}},
};

INSTANTIATE_TEST_SUITE_P(Cambios, TextosTrasCambioTest, ::testing::ValuesIn(CasosTextos),
                         [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
