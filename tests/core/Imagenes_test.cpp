/*
 * Checks that each record kind's decoder reads every field from its fixed offset in a
 * little-endian stored image, and that its encoder writes the same bytes back. Bytes builds the
 * expected image field by field. Each test decodes that image into a record and compares the
 * fields. It then encodes the record into a buffer pre-filled by Codificado and compares that
 * buffer with the image byte for byte. The last two tests cover text fields that lack a terminator
 * and the bytes kept after a terminator.
 */
#include "core/Imagenes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// The fixtures are built byte by byte from the stored layouts, independently
// of the encoders under test.
namespace {

// Zero-filled byte image whose setters write at explicit offsets and return the object so that
// calls chain; any byte not set stays 0, which is what the encoders must write into padding and
// after text.
class Bytes
{
public:
    explicit Bytes(int n) : m_b(n, 0) {}
    Bytes& I32(int off, std::int32_t v)
    {
        // Writes the low byte first, so I32(0, 17) stores 17, 0, 0, 0; the unsigned cast keeps the
        // shift defined for negative values, so -1 becomes four 0xFF bytes.
        for (int k = 0; k < 4; ++k)
            m_b[off + k] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * k));
        return *this;
    }
    Bytes& I16(int off, std::int16_t v)
    {
        m_b[off] = static_cast<std::uint8_t>(v & 0xFF);
        m_b[off + 1] = static_cast<std::uint8_t>((static_cast<std::uint16_t>(v) >> 8) & 0xFF);
        return *this;
    }
    Bytes& U8(int off, std::uint8_t v)
    {
        m_b[off] = v;
        return *this;
    }
    Bytes& Txt(int off, const char* s)
    {
        // Copies only the characters, not the terminator; the zero already in the image ends the
        // text.
        std::memcpy(m_b.data() + off, s, std::strlen(s));
        return *this;
    }
    Bytes& Relleno(int off, int n, std::uint8_t v)
    {
        // Fills n bytes with one value, used to build fields that run to their last byte with no
        // terminator.
        std::memset(m_b.data() + off, v, n);
        return *this;
    }
    const std::uint8_t* data() const { return m_b.data(); }
    const std::vector<std::uint8_t>& v() const { return m_b; }

private:
    std::vector<std::uint8_t> m_b;
};

// Pre-fills with 0xEE so that any byte the encoder leaves unwritten stands out against the zero
// bytes of the expected image.
std::vector<std::uint8_t> Codificado(auto codificar, const auto& reg, int tam)
{
    std::vector<std::uint8_t> b(tam, 0xEE);
    codificar(reg, b.data());
    return b;
}

const char Codigo[] = "ALp24@x0C1B7@ Ii24Ai68"; // 22 bytes of a conditions code

} // namespace

TEST(ImagenAsig, CamposEnSusDesplazamientos)
{
    Bytes b(156);
    b.I32(0, 17).Txt(4, "MAT").Txt(9, "1A").Txt(14, "*PR").Txt(19, "LAB*");
    b.I32(24, 3).I32(28, 4).I32(32, 29998).I32(36, 29998).U8(40, 'B');
    b.Txt(41, "2\xBD").Txt(45, "1(11)").I16(74, 31).U8(76, 'G');
    // NIVELCON at 84 leaves byte 83 as padding after TipoConex at 82, and byte 77 sits between
    // TIPO and NCON; the encoder must write both back as 0.
    b.I16(78, 12).I16(80, 29999).U8(82, 'F').I16(84, 3).Txt(86, "(1.1)").Txt(115, Codigo);

    RegAsig a{};
    DecodificarAsig(b.data(), a);
    EXPECT_EQ(a.Id, 17);
    EXPECT_STREQ(a.ASIG, "MAT");
    EXPECT_STREQ(a.GRUP, "1A");
    EXPECT_STREQ(a.PROF, "*PR");
    EXPECT_STREQ(a.AULA, "LAB*");
    EXPECT_EQ(a.IdxNomAsg, 3);
    EXPECT_EQ(a.IdxGrup, 4);
    EXPECT_EQ(a.IdxProf, 29998);
    EXPECT_EQ(a.IdxAula, 29998);
    EXPECT_EQ(a.EDIFICIO, 'B');
    EXPECT_STREQ(a.NHORAS, "2\xBD");
    EXPECT_STREQ(a.SESI, "1(11)");
    EXPECT_EQ(a.NALUM, 31);
    EXPECT_EQ(a.TIPO, 'G');
    EXPECT_EQ(a.NCON, 12);
    EXPECT_EQ(a.NCONFLEX, 29999);
    EXPECT_EQ(a.TipoConex, 'F');
    EXPECT_EQ(a.NIVELCON, 3); // after two pad bytes, at 84
    EXPECT_STREQ(a.SESICON, "(1.1)");
    EXPECT_EQ(std::memcmp(a.Condiciones, Codigo, 22), 0);

    // Equality with the image shows the encoder writes all 156 bytes, padding included, since any
    // byte it skipped would still read 0xEE.
    EXPECT_EQ(Codificado(CodificarAsig, a, 156), b.v());
}

TEST(ImagenSesion, CamposEnSusDesplazamientos)
{
    Bytes b(100);
    // Fourteen 32-bit fields at 0 to 52 get the distinct values 100 to 113, so a swapped pair of
    // fields shows up in the checks below.
    for (int k = 0; k < 14; ++k)
        b.I32(4 * k, 100 + k);
    b.U8(56, 3).I32(60, -1).U8(64, 4).I32(68, 25).U8(72, 'G');
    b.I16(74, 2).I16(76, 1).I16(78, 3).I16(80, 29999).U8(82, 'A');
    b.I16(84, 7).I16(86, 8).I16(88, 9).U8(90, 1).U8(91, 5).U8(92, 6).I32(96, 1);

    RegSesion s{};
    DecodificarSesion(b.data(), s);
    EXPECT_EQ(s.Asig, 100);
    EXPECT_EQ(s.NomAsg, 101);
    EXPECT_EQ(s.Grup, 102);
    EXPECT_EQ(s.Prof, 103);
    EXPECT_EQ(s.ProfAsignado, 104);
    EXPECT_EQ(s.ProfAsignadoAnt, 105);
    EXPECT_EQ(s.Aula, 106);
    EXPECT_EQ(s.AulaAsignada, 107);
    EXPECT_EQ(s.AulaAsignadaAnt, 108);
    EXPECT_EQ(s.GrupReasig, 109);
    EXPECT_EQ(s.ProfReasig, 110);
    EXPECT_EQ(s.AulaReasig, 111);
    EXPECT_EQ(s.AsigProf, 112);
    EXPECT_EQ(s.Siguiente, 113);
    EXPECT_EQ(s.Estado, 3);
    EXPECT_EQ(s.Posicion, -1);
    EXPECT_EQ(s.Duracion, 4);
    EXPECT_EQ(s.NAlum, 25);
    EXPECT_EQ(s.Tipo, 'G');
    EXPECT_EQ(s.Desplazamiento, 2);
    EXPECT_EQ(s.NumParte, 1);
    EXPECT_EQ(s.NumPartes, 3);
    EXPECT_EQ(s.NumCadena, 29999);
    EXPECT_EQ(s.Edificio, 'A');
    EXPECT_EQ(s.NCon, 7);
    EXPECT_EQ(s.NConFlex, 8);
    EXPECT_EQ(s.NivelCon, 9);
    EXPECT_EQ(s.MarcaRegen, 1);
    EXPECT_EQ(s.FilaConex, 5);
    EXPECT_EQ(s.ColumnaConex, 6);
    EXPECT_EQ(s.FlagRegen, 1);

    EXPECT_EQ(Codificado(CodificarSesion, s, 100), b.v());
}

TEST(ImagenEntidad, ProfesorYAula)
{
    Bytes b(432);
    // The name literal is split after \xED because the next letter, 'a', is a hex digit and would
    // otherwise extend the escape.
    b.I32(0, 5).I32(4, 50).Txt(8, "Garc\xED" "a P\xE9rez, Ana").Txt(49, "GAR");
    b.I32(56, 6).I32(60, 2).Txt(64, "Matem\xE1ticas").Txt(105, Codigo);
    // Preferencias takes the 280 bytes from 146 to 425; marking the first and last with other
    // letters checks both ends of the field.
    b.Relleno(146, 280, '.').U8(146, 'x').U8(425, 'p');

    std::int32_t celdas[MaxCeldas];
    RegEntidad e{};
    e.Celdas = celdas;
    // The class argument selects how the shared offsets are read; the record's Celdas pointer is
    // set beforehand and must survive decoding.
    DecodificarEntidad(b.data(), ClaseEntidad::Profesor, e);
    EXPECT_EQ(e.Celdas, celdas);
    EXPECT_EQ(e.Id, 5);
    EXPECT_EQ(e.N, 50);
    EXPECT_STREQ(e.NOMBRE, "Garc\xED" "a P\xE9rez, Ana");
    EXPECT_STREQ(e.ABREV, "GAR");
    EXPECT_EQ(e.MAXHDIA, 6);
    EXPECT_EQ(e.MINHDIA, 2);
    EXPECT_STREQ(e.DEPART, "Matem\xE1ticas");
    EXPECT_EQ(std::memcmp(e.Condiciones, Codigo, 22), 0);
    EXPECT_EQ(e.Preferencias[0], 'x');
    EXPECT_EQ(e.Preferencias[279], 'p');
    // The decoded preferences get a terminator after their 280 bytes.
    EXPECT_EQ(e.Preferencias[280], 0);
    // The memory reference is never written.
    EXPECT_EQ(Codificado(CodificarEntidad, e, 432), b.v());

    Bytes aula(432);
    // For a room, offset 56 holds MAXALUM and the text at 64 is EDIFICIO, the places where a
    // teacher keeps MAXHDIA and DEPART.
    aula.I32(0, 1).I32(4, 10).Txt(8, "Laboratorio").Txt(49, "LAB1").I32(56, 30).Txt(64, "B");
    RegEntidad r{};
    DecodificarEntidad(aula.data(), ClaseEntidad::Aula, r);
    EXPECT_EQ(r.MAXALUM, 30);
    EXPECT_STREQ(r.EDIFICIO, "B");
}

TEST(ImagenEntidad, GrupoPorCampos)
{
    Bytes b(432);
    // A group splits the name area at 8 into TURNO, NIVEL at 10, CURSO at 16 and GRUPO at 20, with
    // MAXALUM at 56.
    b.I32(0, 2).I32(4, 20).Txt(8, "M").Txt(10, "ESO").Txt(16, "1").Txt(20, "A");
    b.Txt(49, "1A").I32(56, 28);
    RegEntidad g{};
    DecodificarEntidad(b.data(), ClaseEntidad::Grupo, g);
    EXPECT_STREQ(g.TURNO, "M");
    EXPECT_STREQ(g.NIVEL, "ESO");
    EXPECT_STREQ(g.CURSO, "1");
    EXPECT_STREQ(g.GRUPO, "A");
    EXPECT_EQ(g.MAXALUM, 28);
    EXPECT_EQ(Codificado(CodificarEntidad, g, 432), b.v());
}

TEST(ImagenNomAsg, CamposEnSusDesplazamientos)
{
    Bytes b(72);
    b.I32(0, 9).Txt(4, "Lengua castellana").Txt(45, "LCL").Txt(50, "LENGUA").U8(59, 4);
    b.I32(60, 0x00FF8080).I32(64, 5).I32(68, 0x000000FF);
    RegNomAsg n{};
    DecodificarNomAsg(b.data(), n);
    EXPECT_EQ(n.Id, 9);
    EXPECT_STREQ(n.NOMBRE, "Lengua castellana");
    EXPECT_STREQ(n.ABREV, "LCL");
    EXPECT_STREQ(n.ABREV8, "LENGUA");
    EXPECT_EQ(n.POND, 4);
    EXPECT_EQ(n.COLORFONDO, 0x00FF8080);
    EXPECT_EQ(n.ESTILOFOND, 5);
    EXPECT_EQ(n.COLORFUENT, 0xFF);
    EXPECT_EQ(Codificado(CodificarNomAsg, n, 72), b.v());
}

TEST(ImagenAsigProf, CamposEnSusDesplazamientos)
{
    Bytes b(136);
    b.I32(0, 4).I32(4, 8).Txt(8, "ING").Txt(13, "ESO").Txt(19, "2");
    for (int k = 0; k < 10; ++k)
        b.I32(24 + 4 * k, k < 2 ? k + 30 : 29999).U8(114 + k, k).U8(124 + k, 10 - k);
    // Teacher abbreviations are 5-byte slots from 64, so slot 9 starts at 64 + 45 = 109.
    b.Txt(64, "AAA").Txt(69, "BBB").Txt(109, "JJJ");
    RegAsigProf a{};
    DecodificarAsigProf(b.data(), a);
    EXPECT_EQ(a.Id, 4);
    EXPECT_EQ(a.IdxNomAsg, 8);
    EXPECT_STREQ(a.ASIG, "ING");
    EXPECT_STREQ(a.NIVEL, "ESO");
    EXPECT_STREQ(a.CURSO, "2");
    EXPECT_EQ(a.Prof[1], 31);
    EXPECT_EQ(a.Prof[9], 29999);
    EXPECT_STREQ(a.PR[0], "AAA");
    EXPECT_STREQ(a.PR[1], "BBB");
    EXPECT_STREQ(a.PR[9], "JJJ");
    EXPECT_EQ(a.NGR[3], 3);
    EXPECT_EQ(a.Usos[3], 7);
    EXPECT_EQ(Codificado(CodificarAsigProf, a, 136), b.v());
}

TEST(ImagenTextoLibre, CamposEnSusDesplazamientos)
{
    Bytes b(148);
    b.I16(0, 13).Txt(2, "GAR").Txt(7, "1A").Txt(12, "LAB1");
    for (int k = 0; k < 5; ++k)
        b.Txt(17 + 26 * k, k == 4 ? "Ultima linea de veinticin" : "Linea");
    RegTextoLibre t{};
    DecodificarTextoLibre(b.data(), t);
    EXPECT_EQ(t.Posicion, 13);
    EXPECT_STREQ(t.Prof, "GAR");
    EXPECT_STREQ(t.Grup, "1A");
    EXPECT_STREQ(t.Aula, "LAB1");
    EXPECT_STREQ(t.Textos[0], "Linea");
    EXPECT_STREQ(t.Textos[4], "Ultima linea de veinticin");
    EXPECT_EQ(Codificado(CodificarTextoLibre, t, 148), b.v());
}

TEST(ImagenConex, SoloLosColoresViajan)
{
    std::int32_t lineas[MaxMiembrosConex] = {};
    RegConex c{};
    c.Lineas = lineas;
    c.COLORFONDO = 0x2020FF;
    c.ESTILOFOND = 5;
    c.COLORFUENT = 0x10;
    c.Flexible = 1;
    c.NumFilas = 3;
    c.NumColumnas = 4;
    Bytes esperado(32);
    // Only offsets 4, 8, 12, 24 and 28 carry values; every other byte of the 32 is zero.
    esperado.I32(4, 0x2020FF).I32(8, 5).I32(12, 0x10).I32(24, 3).I32(28, 4);
    // The member list, Flexible and the grid are written as 0.
    EXPECT_EQ(Codificado(CodificarConex, c, 32), esperado.v());

    RegConex leido{};
    // NumFilas is preset to 9 to show that decoding reads only the three colours and leaves the
    // grid size and the member list pointer as they were.
    leido.NumFilas = 9;
    DecodificarConex(esperado.data(), leido);
    EXPECT_EQ(leido.COLORFONDO, 0x2020FF);
    EXPECT_EQ(leido.ESTILOFOND, 5);
    EXPECT_EQ(leido.COLORFUENT, 0x10);
    EXPECT_EQ(leido.NumFilas, 9);
    EXPECT_EQ(leido.Lineas, nullptr);
}

// A text field without its terminator (a damaged file) is cut at the field's
// last byte: no later reader runs past the field.
TEST(ImagenesTextos, SinTerminadorSeCorta)
{
    Bytes b(156);
    // Fields are filled to their last byte: ASIG spans 4 to 8, SESI 45 to 73 and Condiciones 115
    // to 155. The decoder turns each field's final byte into the terminator, so 5 bytes give
    // "MMMM", 29 bytes give 28 characters, and the 41st condition byte reads 0.
    b.Relleno(4, 5, 'M').Relleno(45, 29, '1').Relleno(115, 41, 'x');
    RegAsig a{};
    DecodificarAsig(b.data(), a);
    EXPECT_STREQ(a.ASIG, "MMMM");
    EXPECT_EQ(std::strlen(a.SESI), 28u);
    EXPECT_EQ(a.Condiciones[40], 0);

    Bytes t(148);
    // The 130 bytes cover all five 26-byte lines, so each one is cut to 25 characters.
    t.Relleno(17, 130, 'z');
    RegTextoLibre texto{};
    DecodificarTextoLibre(t.data(), texto);
    for (const auto& linea : texto.Textos)
        EXPECT_EQ(std::strlen(linea), 25u);
}

// The bytes after a terminator travel unchanged, so a file read and written
// again keeps every byte.
TEST(ImagenesTextos, BytesTrasElTerminadorSeConservan)
{
    Bytes b(72);
    // 'Z' at 7 follows the terminator of "Ab" at 6, and 'q' at 48 follows the terminator of "A" at
    // 46; the round trip below matches only if both survive decoding and encoding.
    b.I32(0, 1).Txt(4, "Ab").U8(7, 'Z').Txt(45, "A").U8(48, 'q');
    RegNomAsg n{};
    DecodificarNomAsg(b.data(), n);
    EXPECT_STREQ(n.NOMBRE, "Ab");
    EXPECT_EQ(Codificado(CodificarNomAsg, n, 72), b.v());
}
