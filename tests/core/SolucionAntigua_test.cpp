/*
 * Tests the reader of old-format solution files. Byte images built with the prueba helpers go to
 * LeerSolucionBytes, which fills VecSesion, the cell tables of groups, teachers and rooms, and the
 * free texts of an optional companion file. The fixture builds one VecNomAsg entry, one group, one
 * room, two teachers and two lines that differ only in NCON, so a test can see which line a read
 * part lands on. A refused file must leave the solution already in memory as it was. Whatever is
 * accepted must encode into a data file that loads again. The path checks cover the name, the
 * extension and finding the companion next to the solution.
 */
#include "core/SolucionAntigua.h"

#include "tests/core/ConstructorSolucion.h"
#include "tests/comun/CarpetaTemporal.h"

#include "core/FicheroDatos.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Texto.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using prueba::Bytes;
using prueba::DosPartes;
using prueba::Parte;
using prueba::Sesion;

namespace {

// Keeps only the text of the last Avisar call, so a test can compare the reader's message; the
// other members come from InterlocutorMudo.
struct Aviso : InterlocutorMudo
{
    std::string ultimo;
    void Avisar(Titulo, std::string_view texto) override { ultimo = texto; }
};

class SolucionAntiguaTest : public ::testing::Test
{
protected:
    // ReservarMemoria must succeed before anything is written into the vectors; TearDown frees
    // them, so each test starts from a fresh InicializarSolucion(1).
    void SetUp() override
    {
        ASSERT_EQ(ReservarMemoria(), 1);
        InicializarSolucion(1);
        CopiarTexto(VecNomAsg[0].ABREV, "MAT");
        VecNomAsg[0].Id = 0;
        NumNomAsg = 1;
        // Slot 0 of groups, teachers and rooms gets the abbreviations the read parts are expected
        // to resolve to (Grup, Prof and Aula 0).
        for (auto [vec, abrev] : {std::pair{VecGrup, "1A"}, std::pair{VecProf, "GAR"},
                                  std::pair{VecAula, "LAB1"}}) {
            vec[0].Id = 0;
            CopiarTexto(vec[0].ABREV, abrev);
        }
        // A second teacher, so part 1 can be checked to resolve to slot 1 rather than to GAR.
        CopiarTexto(VecProf[1].ABREV, "LOP");
        VecProf[1].Id = 1;
        NumGrup = NumAula = 1;
        NumProf = 2;
        for (int k = 0; k < 2; ++k) {
            VecAsig[k].Id = k;
            VecAsig[k].IdxNomAsg = VecAsig[k].IdxGrup = VecAsig[k].IdxProf = 0;
            VecAsig[k].NCON = static_cast<std::int16_t>(k == 0 ? Ninguno : 12);
        }
        NumAsig = 2;
        UsarMediasHoras = 0;
    }
    void TearDown() override { LiberarMemoria(); }

    // A whole solution file of version v holding the two parts that DosPartes builds.
    static Bytes Solucion(char v) { return DosPartes(v); }
};

} // namespace

class SolucionPorVersion : public SolucionAntiguaTest, public ::testing::WithParamInterface<char> {};

// Each version holds the same two parts: part 0 placed and two cells long, linked to part 1, which
// is unplaced.
TEST_P(SolucionPorVersion, LeeLasPartes)
{
    const char v = GetParam();
    Bytes f = Solucion(v);
    Aviso usuario;
    ASSERT_EQ(LeerSolucionBytes(f.b, nullptr, usuario), 1) << usuario.ultimo;
    EXPECT_TRUE(HaySolucion);
    EXPECT_FALSE(SolucionModificada);
    EXPECT_EQ(UltimaSesion, 1);
    const RegSesion& a = VecSesion[0];
    EXPECT_EQ(a.Posicion, 6); // hours before version '9' double into cells
    EXPECT_EQ(a.Duracion, 2);
    EXPECT_EQ(a.Siguiente, 1);
    EXPECT_EQ(a.Estado, 1); // the search's blocking mark is not kept
    EXPECT_EQ(a.NomAsg, 0);
    EXPECT_EQ(a.Grup, 0);
    EXPECT_EQ(a.Prof, 0);
    EXPECT_EQ(a.Aula, 0);
    EXPECT_EQ(a.NAlum, 30);
    EXPECT_EQ(a.Tipo, 'G');
    if (v < 'B') {
        EXPECT_EQ(a.Asig, 0); // the first line that matches
        EXPECT_EQ(a.NCon, Ninguno);
    } else if (v == 'D') {
        EXPECT_EQ(a.Asig, 1);
        EXPECT_EQ(a.NConFlex, 12);
        EXPECT_EQ(a.NCon, Ninguno);
    } else {
        EXPECT_EQ(a.Asig, 1); // the line of its connection
        EXPECT_EQ(a.NCon, 12);
    }
    // The placed part fills cells 6 and 7 in the tables of its group, teacher and room, and
    // Duracion 2 stops it there, so cell 8 stays -1.
    EXPECT_EQ(VecGrup[0].Celdas[6], 0);
    EXPECT_EQ(VecGrup[0].Celdas[7], 0);
    EXPECT_EQ(VecProf[0].Celdas[6], 0);
    EXPECT_EQ(VecAula[0].Celdas[7], 0);
    EXPECT_EQ(VecAula[0].Celdas[8], -1);

    const RegSesion& b = VecSesion[1];
    EXPECT_EQ(b.Posicion, -1);
    EXPECT_EQ(b.Prof, 1); // trailing blanks removed
    EXPECT_EQ(b.NCon, Ninguno); // 0 stands for none
    // The comment text is compared byte by byte, and versions below 'B' give a different byte for
    // the same letter than the later ones.
    EXPECT_STREQ(ComentariosSoluc, v < 'B' ? "Soluci\xF3n" : "Soluci\xA2n");
}

// One instance per version character; the character itself is the test's name.
INSTANTIATE_TEST_SUITE_P(Versiones, SolucionPorVersion,
                         ::testing::Values('6', '9', 'A', 'C', 'D', 'E', 'G'),
                         [](const auto& info) { return std::string(1, info.param); });

// The same 'E' solution with a companion in three formats: each read gives two free texts, and
// anadirTextoCelda is called once, for the placed text. Position 18 for '7' is twice the 9 of the
// newer formats.
TEST_F(SolucionAntiguaTest, TextosLibresEnCadaFormato)
{
    for (char vt : {'7', 'A', 'B'}) {
        Bytes t = prueba::DosTextos(vt);
        Aviso usuario;
        std::vector<std::string> textosCelda;
        ServiciosSolucion servicios;
        servicios.anadirTextoCelda = [&](std::string_view s) { textosCelda.emplace_back(s); };
        ASSERT_EQ(LeerSolucionBytes(Solucion('E').b, &t.b, usuario, servicios), 1) << vt;
        EXPECT_EQ(NumTextosLibres, 2);
        EXPECT_EQ(VecTextosLibres[0].Posicion, -1);
        // Hours before version '9', half-hour cells after.
        EXPECT_EQ(VecTextosLibres[1].Posicion, vt == '7' ? 18 : 9);
        EXPECT_STREQ(VecTextosLibres[1].Prof, "GAR");
        EXPECT_STREQ(VecTextosLibres[1].Aula, "LAB1");
        const char* esperado = vt < 'B' ? "Tutor\xED" "a" : "Tutor\xA1" "a";
        EXPECT_STREQ(VecTextosLibres[1].Textos[0], esperado);
        // VersionDatos ends up with the companion's version, not the solution's.
        EXPECT_EQ(VersionDatos, vt);
        ASSERT_EQ(textosCelda.size(), 1u);
        EXPECT_EQ(textosCelda[0], esperado);
    }
}

TEST_F(SolucionAntiguaTest, ArchivosDanados)
{
    // Marks a solution already in memory; every refused read below must leave Posicion 4.
    VecSesion[0].Posicion = 4; // the solution before: must survive every refusal
    UltimaSesion = 0;
    const std::vector<std::uint8_t> bueno = Solucion('E').b;
    struct Caso { const char* nombre; std::vector<std::uint8_t> bytes; const char* mensaje; };
    std::vector<Caso> casos;
    // Truncated at several lengths, down to empty and up to one byte short of the whole file.
    for (std::size_t n : {0ul, 10ul, 20ul, 100ul, bueno.size() - 1})
        casos.push_back({"Cortado", std::vector<std::uint8_t>(bueno.begin(), bueno.begin() + n),
                         "Archivo incompatible."});
    // A copy of the good file with one byte changed.
    auto cambiado = [&](std::size_t pos, std::uint8_t valor) {
        std::vector<std::uint8_t> b = bueno;
        b[pos] = valor;
        return b;
    };
    casos.push_back({"Version3", cambiado(8, '3'), "Archivo incompatible."});
    casos.push_back({"VersionZ", cambiado(8, 'Z'), "Archivo incompatible."});
    casos.push_back({"OtraFirma", cambiado(0, 'X'), "Archivo incompatible."});
    // The offsets take the header as 16 bytes and each part as 78, with its link at byte 46: link
    // 9 points past the two parts, and giving part 1 a link to itself makes two links reach part
    // 1.
    const std::size_t cabecera = std::string("TALVIO-VE.00E 1 ").size();
    casos.push_back({"EnlaceFuera", cambiado(cabecera + 46, 9), "Archivo incompatible."});
    casos.push_back({"DosEnlacesAUna", cambiado(cabecera + 78 + 46, 1), "Archivo incompatible."});
    Bytes horas;
    horas.Cabecera('6', 0);
    Parte larga;
    larga.duracion = 200; // 400 half-hour cells cannot be a part's length
    Sesion(horas, '6', larga);
    horas.Txt("", 1200);
    casos.push_back({"DuracionDobladaNoCabe", horas.b, "Archivo incompatible."});
    // No part is longer than the longest day (40 half-hour cells).
    for (char v : {'9', 'D', 'E'}) {
        Bytes f;
        f.Cabecera(v, 0);
        Parte p;
        // One cell past the longest day, in each version that counts in half-hour cells.
        p.duracion = 2 * MaxHoras + 1;
        Sesion(f, v, p);
        f.Txt("", 1200);
        casos.push_back({"DuracionLarga", f.b, "Archivo incompatible."});
    }
    // Too many parts gets its own memory message; a negative count is just incompatible.
    Bytes grande;
    grande.Cabecera('E', 12000);
    casos.push_back({"Demasiadas", grande.b, "Este archivo no cabe en la memoria."});
    Bytes negativa;
    negativa.Cabecera('E', -1);
    casos.push_back({"Negativa", negativa.b, "Archivo incompatible."});

    for (const Caso& caso : casos) {
        Aviso usuario;
        EXPECT_EQ(LeerSolucionBytes(caso.bytes, nullptr, usuario), 0) << caso.nombre;
        EXPECT_EQ(usuario.ultimo, caso.mensaje) << caso.nombre;
        EXPECT_EQ(VecSesion[0].Posicion, 4) << caso.nombre;
    }

    // A companion too short for the texts it announces refuses the whole read.
    Bytes t;
    // Three texts announced, only 148 bytes supplied.
    t.Cabecera('B', 3);
    t.Txt("", 148);
    Aviso usuario;
    EXPECT_EQ(LeerSolucionBytes(bueno, &t.b, usuario), 0);
    EXPECT_EQ(VecSesion[0].Posicion, 4);
}

// What the old reader accepts, the data file must take: saved at once, the
// model loads again.
TEST_F(SolucionAntiguaTest, LoLeidoSeGuardaComoDatosLegibles)
{
    // Each case takes a value the reader still accepts to its edge: a huge or negative connection
    // level, a part as long as the longest day, a text placed before the week. The read must
    // succeed, and the CodificarDatos output written to disk must pass DatosLegibles.
    const CarpetaTemporal temporal;
    const auto& carpeta = temporal.Ruta();
    struct Caso
    {
        const char* nombre;
        char version;
        int nivelCon;
        int posicionTexto;
    };
    for (const Caso& caso : {Caso{"NivelEnorme", 'E', 5000, 9}, Caso{"NivelNegativo", 'D', -4, 9},
                             Caso{"LongitudDelDia", 'E', 3, 9},
                             Caso{"TextoAntesDeLaSemana", 'E', 3, -5}}) {
        Bytes f;
        f.Cabecera(caso.version, 0);
        Parte p;
        p.nivelCon = caso.nivelCon;
        if (std::string(caso.nombre) == "LongitudDelDia")
            p.duracion = 2 * MaxHoras;
        Sesion(f, caso.version, p);
        f.Txt("", 1200);
        // A companion of one text: position, three 5-byte abbreviations, five 26-byte lines and a
        // closing byte.
        Bytes t;
        t.Cabecera('B', 1);
        t.I16(caso.posicionTexto);
        t.Txt("GAR", 5);
        t.Txt("1A", 5);
        t.Txt("LAB1", 5);
        for (int l = 0; l < 5; ++l)
            t.Txt(l == 0 ? "Tutor" : "", 26);
        t.U8(0);

        Aviso usuario;
        ASSERT_EQ(LeerSolucionBytes(f.b, &t.b, usuario), 1) << caso.nombre << usuario.ultimo;
        std::vector<std::uint8_t> bytes;
        ASSERT_EQ(CodificarDatos(bytes), 1);
        const auto ruta = carpeta / (std::string(caso.nombre) + ".DAT");
        std::ofstream(ruta, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        EXPECT_EQ(DatosLegibles(ruta.string()), 1) << caso.nombre;
    }
}

// The base names must match ignoring case, and the extension must begin with 'R'.
TEST_F(SolucionAntiguaTest, NombreYExtension)
{
    Aviso usuario;
    EXPECT_EQ(ComprobarRutaSolucion("/d/INSTITUTO.R03", "instituto.dat", usuario), 1);
    EXPECT_EQ(ComprobarRutaSolucion("/d/otro.R03", "instituto.dat", usuario), 0);
    EXPECT_EQ(usuario.ultimo,
              "El nombre del fichero 'soluci\xF3n', debe ser el mismo que el del fichero 'datos'.");
    EXPECT_EQ(ComprobarRutaSolucion("/d/instituto.S03", "instituto.dat", usuario), 0);
    EXPECT_EQ(usuario.ultimo, "La primera letra de la extensi\xF3n debe ser 'R'");
}

// With no companion on disk, the path is the solution's with 'T' in place of 'R'; once a file
// differing only in case exists, that file is returned.
TEST_F(SolucionAntiguaTest, CompaneroJuntoAlArchivo)
{
    const CarpetaTemporal temporal;
    const auto& carpeta = temporal.Ruta();
    const auto ruta = carpeta / "INSTITUTO.R03";
    EXPECT_EQ(RutaCompanero(ruta), carpeta / "INSTITUTO.T03");
    std::ofstream(carpeta / "instituto.t03") << "x";
    EXPECT_EQ(RutaCompanero(ruta), carpeta / "instituto.t03");

    Aviso usuario;
    EXPECT_EQ(LeerSolucion(carpeta / "NOEXISTE.R01", usuario), 0);
    EXPECT_EQ(usuario.ultimo, "Imposible abrir archivo.");

    // Read from the files themselves: the parts from R03, the texts from t03.
    const std::vector<std::uint8_t> solucion = Solucion('E').b;
    std::ofstream(ruta, std::ios::binary)
        .write(reinterpret_cast<const char*>(solucion.data()), static_cast<long>(solucion.size()));
    Bytes t;
    t.Cabecera('B', 1);
    // Position 2 and teacher GAR, blank group and room, one line "Guardia", then four blank lines
    // and the closing byte.
    t.I16(2);
    t.Txt("GAR", 5), t.Txt("", 10), t.Txt("Guardia", 26), t.Txt("", 26 * 4 + 1);
    std::ofstream(carpeta / "instituto.t03", std::ios::binary)
        .write(reinterpret_cast<const char*>(t.b.data()), static_cast<long>(t.b.size()));
    ASSERT_EQ(LeerSolucion(ruta, usuario), 1) << usuario.ultimo;
    EXPECT_EQ(UltimaSesion, 1);
    EXPECT_EQ(NumTextosLibres, 1);
    EXPECT_STREQ(VecTextosLibres[0].Textos[0], "Guardia");
}
