#include "core/FicheroComentarios.h"

#include "tests/core/ConstructorDatos.h"
#include "tests/comun/InterlocutorGuion.h"
#include "tests/core/Prueba.h"

#include "core/Globales.h"
#include "core/Modelo.h"
#include "core/Texto.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace prueba;

namespace {

// A comments record from the layout: kind, abbreviation, comment.
Registro Comentario(char clase, std::string_view abrev, std::string_view texto)
{
    Registro r(316, 0);
    r[0] = static_cast<std::uint8_t>(clase);
    Txt(r, 1, abrev);
    Txt(r, 6, texto);
    return r;
}

std::vector<std::uint8_t> FicheroComentarios(const std::vector<Registro>& registros)
{
    const std::string cabecera = "TALVIO-VH.00E ";
    std::vector<std::uint8_t> b(cabecera.begin(), cabecera.end());
    for (const Registro& r : registros)
        b.insert(b.end(), r.begin(), r.end());
    return b;
}

class FicheroComentariosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        carpeta = CarpetaTemporal();
        ASSERT_EQ(ReservarMemoria(), 1);
        RutaDatos = (carpeta / "escuela.DAT").string();
        ruta = carpeta / "escuela.ZOM";
        NumProf = NumGrup = 2;
        CopiarTexto(VecProf[0].ABREV, "MGL");
        CopiarTexto(VecProf[1].ABREV, "PRS");
        CopiarTexto(VecGrup[0].ABREV, "MGL");
        CopiarTexto(VecGrup[1].ABREV, "1B");
    }
    void TearDown() override
    {
        LiberarMemoria();
        std::filesystem::remove_all(carpeta);
    }
    void Poner(std::string_view texto)
    {
        std::memset(ComentarioEntidad, 0, LongComentarioEntidad);
        std::memcpy(ComentarioEntidad, texto.data(), std::min<std::size_t>(texto.size(), 309));
    }

    std::filesystem::path carpeta, ruta;
    InterlocutorGuion usuario;
};

TEST_F(FicheroComentariosTest, ElPrimerComentarioCreaElFichero)
{
    EXPECT_EQ(LeerComentario(usuario, VecProf, 0), SinFicheroComentarios);
    Poner("Tutor de 1A");
    ASSERT_EQ(GuardarComentario(usuario, VecProf, 0), 1);
    EXPECT_EQ(Leer(ruta), FicheroComentarios({Comentario('P', "MGL", "Tutor de 1A")}));

    // A second comment for the same teacher replaces the record.
    Poner("Jefe de estudios");
    ASSERT_EQ(GuardarComentario(usuario, VecProf, 0), 1);
    EXPECT_EQ(std::filesystem::file_size(ruta), 330u);
    EXPECT_STREQ(ComentarioEntidad, "Jefe de estudios");

    // A group with the same abbreviation has its own record.
    Poner("Grupo bilingüe");
    ASSERT_EQ(GuardarComentario(usuario, VecGrup, 0), 1);
    EXPECT_EQ(std::filesystem::file_size(ruta), 14u + 2 * 316);
    EXPECT_EQ(LeerComentario(usuario, VecProf, 0), 0);
    EXPECT_STREQ(ComentarioEntidad, "Jefe de estudios");
    EXPECT_EQ(LeerComentario(usuario, VecGrup, 0), 1);
    EXPECT_STREQ(ComentarioEntidad, "Grupo bilingüe");
    EXPECT_EQ(LeerComentario(usuario, VecProf, 1), SinComentario);
    EXPECT_STREQ(ComentarioEntidad, "");
    EXPECT_TRUE(usuario.avisos.empty());
}

TEST_F(FicheroComentariosTest, UnComentarioLargoSeCortaATrescientos)
{
    Poner(std::string(309, 'c'));
    ASSERT_EQ(GuardarComentario(usuario, VecProf, 1), 1);
    EXPECT_EQ(LeerComentario(usuario, VecProf, 1), 0);
    EXPECT_EQ(std::strlen(ComentarioEntidad), 300u);
    EXPECT_EQ(Leer(ruta)[14 + 306], 0);
}

TEST_F(FicheroComentariosTest, LeerNoEscribeYSaltaLosRegistrosRaros)
{
    const std::vector<std::uint8_t> bytes = FicheroComentarios(
        {Comentario('G', "1B", "primero"), Comentario('X', "PRS", "raro"),
         Comentario('\xFF', "PRS", "borrado"), Comentario('P', "PRS", "bueno")});
    Escribir(ruta, bytes);
    EXPECT_EQ(LeerComentario(usuario, VecProf, 1), 3);
    EXPECT_STREQ(ComentarioEntidad, "bueno");
    EXPECT_EQ(Leer(ruta), bytes);

    // The next store rebuilds the file without them, one record per entity.
    Poner("otro");
    ASSERT_EQ(GuardarComentario(usuario, VecProf, 1), 1);
    EXPECT_EQ(Leer(ruta), FicheroComentarios({Comentario('G', "1B", "primero"),
                                              Comentario('P', "PRS", "otro")}));
}

TEST_F(FicheroComentariosTest, SinFicheroNoEsLoMismoQueIlegible)
{
    Escribir(ruta, {'T', 'A', 'L'});
    EXPECT_EQ(LeerComentario(usuario, VecProf, 0), SinFicheroComentarios);
    std::filesystem::remove(ruta);
    std::filesystem::create_directory(ruta);
    EXPECT_EQ(LeerComentario(usuario, VecProf, 0), ComentariosIlegibles);
    ASSERT_EQ(usuario.avisos.size(), 1u);
    EXPECT_EQ(usuario.avisos[0], "Imposible abrir archivo de comentarios.");
    Poner("nada");
    EXPECT_EQ(GuardarComentario(usuario, VecProf, 0), 0);
    EXPECT_EQ(usuario.avisos.size(), 2u);
    EXPECT_TRUE(std::filesystem::is_directory(ruta));
}

// A comments file the user may not write (mode 0444, which holds for the
// super-user too) is not replaced: the user is told and the file keeps its
// bytes. One the user may write keeps its mode.
TEST_F(FicheroComentariosTest, UnFicheroDeSoloLecturaNoSeReemplaza)
{
    namespace fs = std::filesystem;
    const std::vector<std::uint8_t> bytes = FicheroComentarios({Comentario('P', "MGL", "uno")});
    Escribir(ruta, bytes);
    const fs::perms lectura =
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(ruta, lectura);
    Poner("dos");
    EXPECT_EQ(GuardarComentario(usuario, VecProf, 0), 0);
    ASSERT_EQ(usuario.avisos.size(), 1u);
    EXPECT_EQ(usuario.avisos[0], "Imposible abrir archivo de comentarios.");
    EXPECT_EQ(Leer(ruta), bytes);
    EXPECT_EQ(fs::status(ruta).permissions(), lectura);

    const fs::perms privado = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(ruta, privado);
    ASSERT_EQ(GuardarComentario(usuario, VecProf, 0), 1);
    EXPECT_EQ(Leer(ruta), FicheroComentarios({Comentario('P', "MGL", "dos")}));
    EXPECT_EQ(fs::status(ruta).permissions(), privado);
}

} // namespace
