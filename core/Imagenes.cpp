/*
 * Converts each stored record type to and from its fixed-size byte image. Integers go through
 * little-endian helpers and texts through raw fixed-width copies, all at fixed offsets. Each
 * encoder first zeroes the whole image, so gaps between fields and fields not written come out as
 * 0. The static_asserts tie the last field's end to the declared image size. Decoders read the
 * same offsets back and terminate the texts; for entities, the kind given chooses which text
 * layout is read.
 */
#include "core/Imagenes.h"

#include <cstring>

void PonerI32(std::uint8_t* imagen, int desplazamiento, std::int32_t valor)
{
    // Cast to unsigned so the shifts act on the bit pattern; for example, -2 is written as FE FF
    // FF FF.
    const auto v = static_cast<std::uint32_t>(valor);
    for (int k = 0; k < 4; ++k)
        imagen[desplazamiento + k] = static_cast<std::uint8_t>(v >> (8 * k));
}

void PonerI16(std::uint8_t* imagen, int desplazamiento, std::int16_t valor)
{
    const auto v = static_cast<std::uint16_t>(valor);
    imagen[desplazamiento] = static_cast<std::uint8_t>(v);
    imagen[desplazamiento + 1] = static_cast<std::uint8_t>(v >> 8);
}

std::int32_t LeerI32(const std::uint8_t* imagen, int desplazamiento)
{
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k)
        v |= static_cast<std::uint32_t>(imagen[desplazamiento + k]) << (8 * k);
    // The value is assembled unsigned and then converted, so FE FF FF FF reads back as -2.
    return static_cast<std::int32_t>(v);
}

std::int16_t LeerI16(const std::uint8_t* imagen, int desplazamiento)
{
    // The two bytes are combined as an int, for example 0x34 | 0x12 << 8 = 0x1234. The cast to
    // int16_t makes values from 0x8000 up negative.
    return static_cast<std::int16_t>(imagen[desplazamiento] | (imagen[desplazamiento + 1] << 8));
}

namespace {

// Fixed-width texts travel as their raw bytes, so a file read and written
// again keeps every byte, even those after a terminator.
template <std::size_t N>
void PonerTexto(std::uint8_t* imagen, int desplazamiento, const char (&texto)[N], int ancho = N)
{
    // ancho defaults to the full array width N; a smaller width copies only the leading bytes.
    std::memcpy(imagen + desplazamiento, texto, ancho);
}

template <std::size_t N>
void LeerTexto(const std::uint8_t* imagen, int desplazamiento, char (&texto)[N], int ancho = N)
{
    std::memcpy(texto, imagen + desplazamiento, ancho);
    // When the copied bytes hold no zero, the last character is replaced by one, so a text filling
    // the whole width loses its last character in memory.
    if (!std::memchr(texto, 0, N))
        texto[N - 1] = 0;
}

// The conditions code is 40 bytes followed by its zero byte.
void PonerCondiciones(std::uint8_t* imagen, int desplazamiento, const char* codigo)
{
    // Copies exactly LongCondiciones bytes and writes the terminator itself, so the source's own
    // terminator plays no part.
    std::memcpy(imagen + desplazamiento, codigo, LongCondiciones);
    imagen[desplazamiento + LongCondiciones] = 0;
}

void LeerCondiciones(const std::uint8_t* imagen, int desplazamiento, char* codigo)
{
    std::memcpy(codigo, imagen + desplazamiento, LongCondiciones);
    // codigo must have room for LongCondiciones + 1 bytes.
    codigo[LongCondiciones] = 0;
}

} // namespace

void CodificarAsig(const RegAsig& r, std::uint8_t* b)
{
    // Zeroing first makes the gaps, such as bytes 77 and 83, read as 0.
    std::memset(b, 0, TamImagenAsig);
    PonerI32(b, 0, r.Id);
    PonerTexto(b, 4, r.ASIG);
    PonerTexto(b, 9, r.GRUP);
    PonerTexto(b, 14, r.PROF);
    PonerTexto(b, 19, r.AULA);
    PonerI32(b, 24, r.IdxNomAsg);
    PonerI32(b, 28, r.IdxGrup);
    PonerI32(b, 32, r.IdxProf);
    PonerI32(b, 36, r.IdxAula);
    // Single-byte fields are stored as the bit pattern of their char.
    b[40] = static_cast<std::uint8_t>(r.EDIFICIO);
    PonerTexto(b, 41, r.NHORAS);
    PonerTexto(b, 45, r.SESI);
    PonerI16(b, 74, r.NALUM);
    b[76] = static_cast<std::uint8_t>(r.TIPO);
    PonerI16(b, 78, r.NCON);
    PonerI16(b, 80, r.NCONFLEX);
    b[82] = static_cast<std::uint8_t>(r.TipoConex);
    PonerI16(b, 84, r.NIVELCON);
    PonerTexto(b, 86, r.SESICON);
    PonerCondiciones(b, 115, r.Condiciones);
}
// Places the conditions block at the end of the image: 115 + LongCondiciones + 1 must equal 156,
// or the build fails.
static_assert(115 + LongCondiciones + 1 == TamImagenAsig);

void DecodificarAsig(const std::uint8_t* b, RegAsig& r)
{
    r.Id = LeerI32(b, 0);
    LeerTexto(b, 4, r.ASIG);
    LeerTexto(b, 9, r.GRUP);
    LeerTexto(b, 14, r.PROF);
    LeerTexto(b, 19, r.AULA);
    r.IdxNomAsg = LeerI32(b, 24);
    r.IdxGrup = LeerI32(b, 28);
    r.IdxProf = LeerI32(b, 32);
    r.IdxAula = LeerI32(b, 36);
    r.EDIFICIO = static_cast<char>(b[40]);
    LeerTexto(b, 41, r.NHORAS);
    LeerTexto(b, 45, r.SESI);
    r.NALUM = LeerI16(b, 74);
    r.TIPO = static_cast<char>(b[76]);
    r.NCON = LeerI16(b, 78);
    r.NCONFLEX = LeerI16(b, 80);
    r.TipoConex = static_cast<char>(b[82]);
    r.NIVELCON = LeerI16(b, 84);
    LeerTexto(b, 86, r.SESICON);
    LeerCondiciones(b, 115, r.Condiciones);
}

void CodificarSesion(const RegSesion& r, std::uint8_t* b)
{
    std::memset(b, 0, TamImagenSesion);
    // The fourteen 32-bit indices fill bytes 0 to 55 in this order. The decoder lists the same
    // members in the same order, so the two lists must change together.
    const std::int32_t indices[] = {r.Asig, r.NomAsg, r.Grup, r.Prof, r.ProfAsignado,
                                    r.ProfAsignadoAnt, r.Aula, r.AulaAsignada,
                                    r.AulaAsignadaAnt, r.GrupReasig, r.ProfReasig,
                                    r.AulaReasig, r.AsigProf, r.Siguiente};
    for (int k = 0; k < 14; ++k)
        PonerI32(b, 4 * k, indices[k]);
    // Bytes 57 to 59 stay 0 before Posicion at 60.
    b[56] = r.Estado;
    PonerI32(b, 60, r.Posicion);
    b[64] = r.Duracion;
    PonerI32(b, 68, r.NAlum);
    b[72] = r.Tipo;
    PonerI16(b, 74, r.Desplazamiento);
    PonerI16(b, 76, r.NumParte);
    PonerI16(b, 78, r.NumPartes);
    PonerI16(b, 80, r.NumCadena);
    b[82] = r.Edificio;
    PonerI16(b, 84, r.NCon);
    PonerI16(b, 86, r.NConFlex);
    PonerI16(b, 88, r.NivelCon);
    b[90] = r.MarcaRegen;
    b[91] = r.FilaConex;
    b[92] = r.ColumnaConex;
    // FlagRegen is the last field; bytes 93 to 95 stay 0.
    PonerI32(b, 96, r.FlagRegen);
}
static_assert(96 + 4 == TamImagenSesion);

void DecodificarSesion(const std::uint8_t* b, RegSesion& r)
{
    std::int32_t* indices[] = {&r.Asig, &r.NomAsg, &r.Grup, &r.Prof, &r.ProfAsignado,
                               &r.ProfAsignadoAnt, &r.Aula, &r.AulaAsignada,
                               &r.AulaAsignadaAnt, &r.GrupReasig, &r.ProfReasig,
                               &r.AulaReasig, &r.AsigProf, &r.Siguiente};
    for (int k = 0; k < 14; ++k)
        *indices[k] = LeerI32(b, 4 * k);
    r.Estado = b[56];
    r.Posicion = LeerI32(b, 60);
    r.Duracion = b[64];
    r.NAlum = LeerI32(b, 68);
    r.Tipo = b[72];
    r.Desplazamiento = LeerI16(b, 74);
    r.NumParte = LeerI16(b, 76);
    r.NumPartes = LeerI16(b, 78);
    r.NumCadena = LeerI16(b, 80);
    r.Edificio = b[82];
    r.NCon = LeerI16(b, 84);
    r.NConFlex = LeerI16(b, 86);
    r.NivelCon = LeerI16(b, 88);
    r.MarcaRegen = b[90];
    r.FilaConex = b[91];
    r.ColumnaConex = b[92];
    r.FlagRegen = LeerI32(b, 96);
}

void CodificarEntidad(const RegEntidad& r, std::uint8_t* b)
{
    std::memset(b, 0, TamImagenEntidad);
    PonerI32(b, 0, r.Id);
    PonerI32(b, 4, r.N);
    PonerTexto(b, 8, r.NOMBRE);
    PonerTexto(b, 49, r.ABREV);
    PonerI32(b, 56, r.MAXHDIA);
    PonerI32(b, 60, r.MINHDIA);
    PonerTexto(b, 64, r.DEPART);
    PonerCondiciones(b, 105, r.Condiciones);
    // Preferencias is written at width MaxCeldas, without its terminator.
    PonerTexto(b, 146, r.Preferencias, MaxCeldas);
}
static_assert(428 + 4 == TamImagenEntidad);

void DecodificarEntidad(const std::uint8_t* b, ClaseEntidad clase, RegEntidad& r)
{
    r.Id = LeerI32(b, 0);
    r.N = LeerI32(b, 4);
    // Groups hold their TURNO, NIVEL, CURSO and GRUPO texts in the bytes from 8 that other
    // entities use for NOMBRE. They are read into those fields, and NOMBRE from byte 14 on is
    // cleared.
    if (clase == ClaseEntidad::Grupo) {
        LeerTexto(b, 8, r.TURNO);
        LeerTexto(b, 10, r.NIVEL);
        LeerTexto(b, 16, r.CURSO);
        LeerTexto(b, 20, r.GRUPO);
        std::memset(r.NOMBRE + 14, 0, sizeof r.NOMBRE - 14);
    } else {
        LeerTexto(b, 8, r.NOMBRE);
    }
    LeerTexto(b, 49, r.ABREV);
    r.MAXHDIA = LeerI32(b, 56);
    r.MINHDIA = LeerI32(b, 60);
    // Rooms read EDIFICIO from the bytes at 64 that others use for DEPART, and DEPART from byte 2
    // on is cleared.
    if (clase == ClaseEntidad::Aula) {
        LeerTexto(b, 64, r.EDIFICIO);
        std::memset(r.DEPART + 2, 0, sizeof r.DEPART - 2);
    } else {
        LeerTexto(b, 64, r.DEPART);
    }
    LeerCondiciones(b, 105, r.Condiciones);
    // Read at exactly MaxCeldas bytes and terminated just past them, matching the encoder; Celdas
    // is not touched.
    std::memcpy(r.Preferencias, b + 146, MaxCeldas);
    r.Preferencias[MaxCeldas] = 0;
}

void CodificarNomAsg(const RegNomAsg& r, std::uint8_t* b)
{
    std::memset(b, 0, TamImagenNomAsg);
    PonerI32(b, 0, r.Id);
    PonerTexto(b, 4, r.NOMBRE);
    PonerTexto(b, 45, r.ABREV);
    PonerTexto(b, 50, r.ABREV8);
    b[59] = r.POND;
    PonerI32(b, 60, r.COLORFONDO);
    PonerI32(b, 64, r.ESTILOFOND);
    PonerI32(b, 68, r.COLORFUENT);
}
static_assert(68 + 4 == TamImagenNomAsg);

void DecodificarNomAsg(const std::uint8_t* b, RegNomAsg& r)
{
    r.Id = LeerI32(b, 0);
    LeerTexto(b, 4, r.NOMBRE);
    LeerTexto(b, 45, r.ABREV);
    LeerTexto(b, 50, r.ABREV8);
    r.POND = b[59];
    r.COLORFONDO = LeerI32(b, 60);
    r.ESTILOFOND = LeerI32(b, 64);
    r.COLORFUENT = LeerI32(b, 68);
}

void CodificarAsigProf(const RegAsigProf& r, std::uint8_t* b)
{
    std::memset(b, 0, TamImagenAsigProf);
    PonerI32(b, 0, r.Id);
    PonerI32(b, 4, r.IdxNomAsg);
    PonerTexto(b, 8, r.ASIG);
    PonerTexto(b, 13, r.NIVEL);
    PonerTexto(b, 19, r.CURSO);
    // Each teacher place k has its index at 24 + 4k, its abbreviation at 64 + 5k, and single bytes
    // at 114 + k and 124 + k. For example, k = 2 uses bytes 32, 74, 116 and 126.
    for (int k = 0; k < ProfesPorAsigProf; ++k) {
        PonerI32(b, 24 + 4 * k, r.Prof[k]);
        PonerTexto(b, 64 + 5 * k, r.PR[k]);
        b[114 + k] = r.NGR[k];
        b[124 + k] = r.Usos[k];
    }
}
static_assert(124 + ProfesPorAsigProf + 2 == TamImagenAsigProf);

void DecodificarAsigProf(const std::uint8_t* b, RegAsigProf& r)
{
    r.Id = LeerI32(b, 0);
    r.IdxNomAsg = LeerI32(b, 4);
    LeerTexto(b, 8, r.ASIG);
    LeerTexto(b, 13, r.NIVEL);
    LeerTexto(b, 19, r.CURSO);
    for (int k = 0; k < ProfesPorAsigProf; ++k) {
        r.Prof[k] = LeerI32(b, 24 + 4 * k);
        LeerTexto(b, 64 + 5 * k, r.PR[k]);
        r.NGR[k] = b[114 + k];
        r.Usos[k] = b[124 + k];
    }
}

void CodificarTextoLibre(const RegTextoLibre& r, std::uint8_t* b)
{
    std::memset(b, 0, TamImagenTextoLibre);
    PonerI16(b, 0, r.Posicion);
    PonerTexto(b, 2, r.Prof);
    PonerTexto(b, 7, r.Grup);
    PonerTexto(b, 12, r.Aula);
    // Each text line takes 26 bytes from byte 17, so the third starts at 69.
    for (int k = 0; k < LineasTextoLibre; ++k)
        PonerTexto(b, 17 + 26 * k, r.Textos[k]);
}
static_assert(17 + 26 * LineasTextoLibre + 1 == TamImagenTextoLibre);

void DecodificarTextoLibre(const std::uint8_t* b, RegTextoLibre& r)
{
    r.Posicion = LeerI16(b, 0);
    LeerTexto(b, 2, r.Prof);
    LeerTexto(b, 7, r.Grup);
    LeerTexto(b, 12, r.Aula);
    for (int k = 0; k < LineasTextoLibre; ++k)
        LeerTexto(b, 17 + 26 * k, r.Textos[k]);
}

void CodificarConex(const RegConex& r, std::uint8_t* b)
{
    std::memset(b, 0, TamImagenConex);
    // Bytes 0 to 3 and 16 to 23 stay 0.
    PonerI32(b, 4, r.COLORFONDO);
    PonerI32(b, 8, r.ESTILOFOND);
    PonerI32(b, 12, r.COLORFUENT);
    PonerI32(b, 24, r.NumFilas);
    PonerI32(b, 28, r.NumColumnas);
}
static_assert(28 + 4 == TamImagenConex);

void DecodificarConex(const std::uint8_t* b, RegConex& r)
{
    // NumFilas and NumColumnas are written at 24 and 28 but are not read back.
    r.COLORFONDO = LeerI32(b, 4);
    r.ESTILOFOND = LeerI32(b, 8);
    r.COLORFUENT = LeerI32(b, 12);
}
