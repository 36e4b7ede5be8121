/*
 * Tests the comments kept for each entity and for the whole solution. AplicarComentarioEntidad
 * writes one text to those entities of a view whose abbreviation matches a pattern, and returns
 * how many were written. Leido reads one back through LeerComentario into the global
 * ComentarioEntidad. SetUp points RutaDatos at a file in a temporary folder, and TearDown clears
 * the path before the folder goes.
 */
#include "solution/ComentariosSoluc.h"

#include "core/FicheroComentarios.h"
#include "core/Globales.h"

#include "tests/comun/CarpetaTemporal.h"
#include "tests/comun/InterlocutorGuion.h"
#include "tests/solution/SolucionPrueba.h"

#include <cstring>
#include <string>

namespace {

class ComentariosSolucTest : public SolucionPrueba
{
protected:
    void SetUp() override
    {
        SolucionPrueba::SetUp();
        RutaDatos = (m_carpeta.Ruta() / "escuela.DAT").string();
    }
    void TearDown() override
    {
        RutaDatos.clear();
        SolucionPrueba::TearDown();
    }
    std::string Leido(const RegEntidad* vec, int e)
    {
        LeerComentario(m_usuario, vec, e);
        // strnlen stops at LongComentario, since the buffer may be full without a terminator.
        return std::string(ComentarioEntidad, strnlen(ComentarioEntidad, LongComentario));
    }

    CarpetaTemporal m_carpeta;
    InterlocutorGuion m_usuario;
};

TEST_F(ComentariosSolucTest, AsteriscoEscribeEnTodosLosDeLaVista)
{
    EXPECT_EQ(AplicarComentarioEntidad(VecProf, "*", "Tutor", m_usuario), 2);
    EXPECT_EQ(Leido(VecProf, 0), "Tutor");
    EXPECT_EQ(Leido(VecProf, 1), "Tutor");
    EXPECT_EQ(Leido(VecGrup, 0), "");
    // A pattern names only the matching abbreviations; a teacher slot
    // that is free gets nothing.
    VecProf[0].Id = Ninguno;
    // Trailing spaces still let the pattern match, but only teacher 1 is written because slot 0 is
    // free.
    EXPECT_EQ(AplicarComentarioEntidad(VecProf, "P*  ", "Otro", m_usuario), 1);
    EXPECT_EQ(Leido(VecProf, 1), "Otro");
    EXPECT_TRUE(m_usuario.avisos.empty());
}

TEST_F(ComentariosSolucTest, ComentariosDeLaSolucionRecortados)
{
    GuardarComentariosSoluc(std::string(1300, 'a'));
    // 1300 characters are cut to LongComentarioSoluc; below, the trailing newline is dropped.
    EXPECT_EQ(TextoComentariosSoluc().size(), std::size_t(LongComentarioSoluc));
    GuardarComentariosSoluc("uno\ndos\n");
    EXPECT_EQ(TextoComentariosSoluc(), "uno\ndos");
}

} // namespace
