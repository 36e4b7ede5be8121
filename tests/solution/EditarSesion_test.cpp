/*
 * Tests the session editing calls: reassigning teacher, group and room over a whole chain,
 * splitting a session into one-part sessions, and storing free texts in cells. A refusal must
 * leave every part unchanged, byte for byte. Partes takes a raw snapshot of the parts before and
 * after a call to check this, and the SolucionModificada flag must also stay false. SesionEnCadena
 * builds the chained sessions the reassignment works on. m_usuario is the scripted user: the tests
 * set its answers and read back the questions and warnings it collected.
 */
#include "solution/EditarSesion.h"

#include "solution/EstadoSoluc.h"
#include "solution/Primitivas.h"

#include "core/FicheroDatos.h"

#include "tests/comun/CarpetaTemporal.h"
#include "tests/comun/InterlocutorGuion.h"
#include "tests/solution/HorarioValido.h"
#include "tests/solution/SolucionPrueba.h"

#include <cstring>
#include <vector>

namespace {

class EditarSesionTest : public SolucionPrueba
{
protected:
    // The session parts as bytes, to see that a refusal changed nothing.
    std::vector<char> Partes() const
    {
        // Covers parts 0 through UltimaSesion inclusive, so a write to any field of any part makes
        // the snapshots differ.
        const char* inicio = reinterpret_cast<const char*>(VecSesion);
        return {inicio, inicio + sizeof(RegSesion) * (UltimaSesion + 1)};
    }
    // Every one of the n parts gets the same NumCadena, 4, so they form one chain. The session is
    // placed at cell c only after the marks are set, and only when c >= 0.
    int SesionEnCadena(int asig, int grup, int prof, int aula, int n, int c)
    {
        const int s = Sesion(asig, grup, prof, aula, n, -1);
        for (int k = 0; k < n; ++k)
            VecSesion[s + k].NumCadena = 4;
        if (c >= 0)
            PonerCadena(s, c);
        return s;
    }
    // The rejection cases below set no answers, and there a clash question yields -2. So an empty
    // script counts as answering no.
    InterlocutorGuion m_usuario;
};

TEST_F(EditarSesionTest, ReasignaTodaLaCadenaSinColocar)
{
    // Three unplaced parts in one chain. The call names only the first part, s, yet all three must
    // change.
    const int s = SesionEnCadena(0, 0, 0, 0, 3, -1);
    EXPECT_EQ(ReasignarSesion(s, "P2", "1B", "A2", m_usuario), 1);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(VecSesion[s + k].ProfReasig, 1);
        EXPECT_EQ(VecSesion[s + k].GrupReasig, 1);
        EXPECT_EQ(VecSesion[s + k].AulaReasig, 1);
    }
    EXPECT_TRUE(SolucionModificada);
    // An empty name takes the reassignment off.
    EXPECT_EQ(ReasignarSesion(s, "", "1B", "", m_usuario), 1);
    // The last part, s + 2, is checked to show that the removal also runs over the whole chain.
    EXPECT_EQ(VecSesion[s + 2].ProfReasig, Ninguno);
    EXPECT_EQ(VecSesion[s + 2].AulaReasig, Ninguno);
    // The session's ring holds no other line, so nothing can clash and no question is asked.
    EXPECT_TRUE(m_usuario.preguntas.empty());
}

// esperado is the call's return value. The cases use 0 for an already placed session, -1 for an
// unknown name or a pattern given as a teacher, and -2 for a clash answered no.
struct CasoRechazo
{
    const char* nombre;
    const char* prof;
    const char* grup;
    const char* aula;
    bool colocada;
    int esperado;
};

class ReasignarRechazada : public EditarSesionTest,
                           public ::testing::WithParamInterface<CasoRechazo>
{
};

TEST_P(ReasignarRechazada, NoCambiaNada)
{
    const CasoRechazo& caso = GetParam();
    // Two parts. Only the Colocada case places them, at Celda(0, 0).
    const int s = SesionEnCadena(0, 0, 0, 0, 2, caso.colocada ? Celda(0, 0) : -1);
    // Another line's part in the same ring, with teacher P2 and group 1B.
    const int otra = Parte(1, 1, 1, 1, 2);
    // Splices otra into the circular list right after s + 1, so the ring stays closed: s + 1 goes
    // to otra, and otra goes to what followed s + 1.
    VecSesion[otra].Siguiente = VecSesion[s + 1].Siguiente;
    VecSesion[s + 1].Siguiente = otra;
    // Cleared after setup, so that only a change made by the call itself can set it.
    SolucionModificada = false;
    const auto antes = Partes();
    EXPECT_EQ(ReasignarSesion(s, caso.prof, caso.grup, caso.aula, m_usuario), caso.esperado);
    EXPECT_EQ(Partes(), antes);
    EXPECT_FALSE(SolucionModificada);
}

INSTANTIATE_TEST_SUITE_P(
    Rechazos, ReasignarRechazada,
    ::testing::Values(CasoRechazo{"Colocada", "P2", "", "", true, 0},
                      CasoRechazo{"ProfesorQueNoExiste", "PX", "", "", false, -1},
                      CasoRechazo{"AulaQueNoExiste", "P2", "", "ZZ", false, -1},
                      CasoRechazo{"PatronNoEsUnProfesor", "P*", "", "", false, -1},
                      CasoRechazo{"ChoqueDeProfesorRespondidoNo", "P2", "", "", false, -2},
                      CasoRechazo{"ChoqueDeGrupoRespondidoNo", "", "1B", "", false, -2}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(EditarSesionTest, ChoqueAceptadoSeAplicaYNombraLaOtraParte)
{
    const int s = SesionEnCadena(0, 0, 0, 0, 1, -1);
    const int otra = Parte(1, 1, 1, 1, 2);
    VecSesion[s].Siguiente = otra;
    VecSesion[otra].Siguiente = s;
    // One scripted yes, so the clash question is accepted.
    m_usuario.respuestas = {Respuesta::Si};
    EXPECT_EQ(ReasignarSesion(s, "P2", "", "", m_usuario), 1);
    ASSERT_EQ(m_usuario.preguntas.size(), 1u);
    // The question names the other part's line and group.
    EXPECT_NE(m_usuario.preguntas[0].find("LEN del grupo 1B"), std::string::npos);
    EXPECT_EQ(VecSesion[s].ProfReasig, 1);
    // Only the edited session takes the reassignment. The part it clashes with keeps no reassigned
    // teacher.
    EXPECT_EQ(VecSesion[otra].ProfReasig, Ninguno);
}

TEST_F(EditarSesionTest, DisgregarTresPartes)
{
    // Three parts, unplaced.
    const int s = Sesion(0, 0, 0, 0, 3, -1);
    ASSERT_TRUE(PuedeDisgregarse(s));
    EXPECT_EQ(DisgregarSesion(s), 1);
    for (int k = 0; k < 3; ++k) {
        const RegSesion& p = VecSesion[s + k];
        // After the split each part is a ring of its own, first and only part of a one-part
        // session, and out of any chain.
        EXPECT_EQ(p.Siguiente, s + k);
        EXPECT_EQ(p.NumParte, 0);
        EXPECT_EQ(p.NumPartes, 1);
        EXPECT_EQ(p.NumCadena, Ninguno);
        EXPECT_EQ(p.MarcaRegen, 1);
    }
    // Every part now has one part, so the same session cannot be split a second time.
    EXPECT_FALSE(PuedeDisgregarse(s));
    // The search matches a split part whatever length is asked.
    CopiarTexto(CamposSesion.Asig, "MAT");
    // Asks for a session of length "2" while every split part is one hour long. The first part, s,
    // is still returned.
    CopiarTexto(CamposSesion.Sesion, "2");
    CamposSesion.Prof[0] = CamposSesion.Grup[0] = CamposSesion.Aula[0] = 0;
    CamposSesion.Tipo[0] = 0;
    EXPECT_EQ(BuscarSesion(0, m_usuario), s);
}

// A placed session and a fixed one are split where they stand: every part
// keeps its cells and its state, the timetable stays whole, and a part then
// moves on its own. A one-part session is not split.
TEST_F(EditarSesionTest, DisgregarColocadaOFijaQuedaEnSuSitio)
{
    const int colocada = Sesion(0, 0, 0, 0, 3, Celda(0, 0));
    const int fija = Sesion(1, 1, 1, 1, 2, Celda(1, 2));
    for (int k = 0; k < 2; ++k)
        VecSesion[fija + k].Estado = EstadoFija;
    const int una = Sesion(2, 1, 1, 1, 1, -1);
    SolucionModificada = false;
    const auto antes = Partes();
    // A one-part session returns 0 and changes nothing, and SolucionModificada stays false.
    EXPECT_EQ(DisgregarSesion(una), 0);
    EXPECT_EQ(Partes(), antes);
    EXPECT_FALSE(SolucionModificada);
    struct Caso
    {
        int sesion;
        int partes;
        std::uint8_t estado;
    };
    // The placed case expects state 0, the fixed one EstadoFija. Each part must keep its Posicion,
    // point back to itself and keep its state.
    for (const Caso caso : {Caso{colocada, 3, 0}, Caso{fija, 2, EstadoFija}}) {
        std::vector<int> posiciones;
        for (int k = 0; k < caso.partes; ++k)
            posiciones.push_back(VecSesion[caso.sesion + k].Posicion);
        EXPECT_EQ(DisgregarSesion(caso.sesion), 1);
        for (int k = 0; k < caso.partes; ++k) {
            const RegSesion& p = VecSesion[caso.sesion + k];
            EXPECT_EQ(p.Posicion, posiciones[static_cast<std::size_t>(k)]);
            EXPECT_EQ(p.Siguiente, caso.sesion + k);
            EXPECT_EQ(p.Estado, caso.estado);
        }
        // Each split must leave a consistent timetable: no cell booked twice and no part half
        // placed.
        EXPECT_EQ(FalloHorario(), "");
    }
    EXPECT_TRUE(SolucionModificada);
    EXPECT_TRUE(m_usuario.avisos.empty());
    // The last hour of the split session moves alone.
    QuitarCadena(colocada + 2);
    EXPECT_EQ(VecSesion[colocada].Posicion, Celda(0, 0));
    EXPECT_EQ(VecSesion[colocada + 1].Posicion, Celda(0, 2));
    // The third hour goes to another day on its own and the timetable stays whole.
    PonerCadena(colocada + 2, Celda(2, 0));
    EXPECT_EQ(VecSesion[colocada + 2].Posicion, Celda(2, 0));
    EXPECT_EQ(FalloHorario(), "");
}

TEST_F(EditarSesionTest, DisgregarConexionUneCadaColumna)
{
    // Connection 3 of two lines, one session of two columns, laid out row 0
    // first in each column.
    ASSERT_NE(VecConex, nullptr);
    VecConex[3].NumFilas = 2;
    const int i0 = Parte(0, 0, 0, 0, 2, 0), i1 = Parte(1, 1, 1, 1, 2, 0);
    const int i2 = Parte(0, 0, 0, 0, 2, 1), i3 = Parte(1, 1, 1, 1, 2, 1);
    Enlazar({i0, i2, i1, i3});
    // Both tables are indexed by the part's own index i. i0 and i1 are column 0, i2 and i3 are
    // column 1, and each column has rows 0 and 1.
    const int filas[] = {0, 1, 0, 1}, columnas[] = {0, 0, 1, 1};
    for (int i : {i0, i1, i2, i3}) {
        VecSesion[i].NCon = 3;
        VecSesion[i].NumPartes = 2;
        VecSesion[i].FilaConex = static_cast<std::uint8_t>(filas[i]);
        VecSesion[i].ColumnaConex = static_cast<std::uint8_t>(columnas[i]);
    }
    // Placed: each column stays in its cells as a ring of its own.
    PonerCadena(i0, Celda(0, 0));
    // Splitting from i0 splits the whole ring. The expectations below show each column becoming a
    // two-part ring that keeps its cells: column 0 at Celda(0, 0), column 1 at Celda(0, 2).
    EXPECT_EQ(DisgregarSesion(i0), 1);
    EXPECT_EQ(VecSesion[i0].Siguiente, i1);
    EXPECT_EQ(VecSesion[i1].Siguiente, i0);
    EXPECT_EQ(VecSesion[i2].Siguiente, i3);
    EXPECT_EQ(VecSesion[i3].Siguiente, i2);
    for (int i : {i0, i1})
        EXPECT_EQ(VecSesion[i].Posicion, Celda(0, 0));
    for (int i : {i2, i3})
        EXPECT_EQ(VecSesion[i].Posicion, Celda(0, 2));
    EXPECT_EQ(FalloHorario(), "");
}

TEST_F(EditarSesionTest, DisgregarConexionDesordenadaNoCambiaNada)
{
    VecConex[3].NumFilas = 2;
    const int i0 = Parte(0, 0, 0, 0, 2), i1 = Parte(1, 1, 1, 1, 2);
    Enlazar({i0, i1});
    for (int i : {i0, i1}) {
        VecSesion[i].NCon = 3;
        // Both parts sit in row 1. Splitting from i1 returns 0 and leaves every byte as it was.
        VecSesion[i].FilaConex = 1; // no part in row 0 before them
        VecSesion[i].ColumnaConex = static_cast<std::uint8_t>(i);
    }
    const auto antes = Partes();
    EXPECT_EQ(DisgregarSesion(i1), 0);
    EXPECT_EQ(Partes(), antes);
}

TEST_F(EditarSesionTest, TextoLibre)
{
    Sesion(0, 0, 0, 0, 1, Celda(0, 0));
    const std::array<std::string, LineasTextoLibre> textos = {
        "Guardia", "una linea de mas de veinticinco letras", "", "", "fin"};
    // Counts the slots in use, that is the slots whose Posicion is not -1.
    const auto libres = [] {
        int n = 0;
        for (int i = 0; i < CapTextosLibres; ++i)
            n += VecTextosLibres[i].Posicion != -1;
        return n;
    };
    // Unknown names and taken cells store nothing.
    EXPECT_EQ(GuardarTextoLibre(-1, Celda(0, 2), textos, "PX", "", "", m_usuario), -1);
    EXPECT_EQ(GuardarTextoLibre(-1, Celda(0, 0), textos, "P1", "", "", m_usuario), -1);
    EXPECT_EQ(GuardarTextoLibre(-1, Celda(0, 2), textos, "P2", "1A", "A*", m_usuario), -1);
    EXPECT_EQ(m_usuario.avisos.size(), 3u);
    EXPECT_EQ(libres(), 0);

    // Spaces around names are trimmed, and a line longer than 25 characters is cut to 25.
    const int t = GuardarTextoLibre(-1, Celda(0, 2), textos, "P1 ", " 1A", "", m_usuario);
    ASSERT_GE(t, 0);
    const RegTextoLibre& texto = VecTextosLibres[t];
    EXPECT_EQ(texto.Posicion, Celda(0, 2));
    EXPECT_EQ(TextoDe(texto.Prof), "P1");
    EXPECT_EQ(TextoDe(texto.Grup), "1A");
    EXPECT_EQ(TextoDe(texto.Aula), "");
    EXPECT_EQ(TextoDe(texto.Textos[1]), "una linea de mas de veint"); // 25 characters
    EXPECT_EQ(TextoDe(texto.Textos[4]), "fin");

    // Round trip through the data file.
    CarpetaTemporal carpeta;
    const std::string ruta = (carpeta.Ruta() / "TEXTOS.DAT").string();
    ASSERT_EQ(GuardarDatos(m_usuario, ruta), 1);
    // The slot is freed in memory before reading the file back. The saved text is then found by
    // its cell, because the slot index it reloads into is not checked.
    VecTextosLibres[t].Posicion = -1;
    ASSERT_EQ(LeerDatos(m_usuario, ruta), 1);
    int hallado = -1;
    for (int i = 0; i < CapTextosLibres; ++i)
        if (VecTextosLibres[i].Posicion == Celda(0, 2))
            hallado = i;
    ASSERT_GE(hallado, 0);
    EXPECT_EQ(TextoDe(VecTextosLibres[hallado].Textos[0]), "Guardia");
    EXPECT_EQ(TextoDe(VecTextosLibres[hallado].Grup), "1A");

    // No timetable named: the slot is freed.
    EXPECT_EQ(GuardarTextoLibre(hallado, Celda(0, 2), textos, "", "", "", m_usuario), hallado);
    EXPECT_EQ(libres(), 0);
}

} // namespace
