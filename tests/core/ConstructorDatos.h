/*
 * Builds byte images of data files for tests without going through the model's encoders. The
 * helpers write little-endian integers and zero-padded texts at fixed offsets into zero-filled
 * records. Fichero gathers the records into blocks and Bytes() joins them after a text header made
 * of the signature and 30 numbers. Unless fijarCuentas is cleared, Bytes() first overwrites the
 * block counts in that header, so any numeros set by hand in those slots are lost. Escribir and
 * Leer move the bytes to and from disk, and LeerI32 reads an integer back out of an image.
 */
#pragma once

// Builds data files byte by byte from the stored layouts, without the
// model's encoders, for the tests of the data-file reader and writer.

#include <cstdint>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace prueba {

using Registro = std::vector<std::uint8_t>;

// Stores v little-endian in bytes pos to pos+3. The cast to unsigned makes the shift well defined
// for negative values, so -1 becomes FF FF FF FF. pos+3 must lie inside r.
inline void I32(Registro& r, int pos, std::int32_t v)
{
    for (int k = 0; k < 4; ++k)
        r[pos + k] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * k));
}

// Little-endian 16-bit store: 29999 (0x752F) becomes 2F 75.
inline void I16(Registro& r, int pos, std::int16_t v)
{
    r[pos] = static_cast<std::uint8_t>(v);
    r[pos + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) >> 8);
}

// Copies the characters with no terminator, so the record's zero fill is the padding. The caller
// keeps the text within its field and the record. An empty view is skipped because its data() may
// be null.
inline void Txt(Registro& r, int pos, std::string_view t)
{
    if (!t.empty())
        std::memcpy(r.data() + pos, t.data(), t.size());
}

// Reverses I32 by OR-ing the four bytes back at their shifts, so FF FF FF FF reads as -1. pos+3
// must be inside b.
inline std::int32_t LeerI32(const std::vector<std::uint8_t>& b, std::size_t pos)
{
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k)
        v |= static_cast<std::uint32_t>(b[pos + k]) << (8 * k);
    return static_cast<std::int32_t>(v);
}

inline void Escribir(const std::filesystem::path& ruta, const std::vector<std::uint8_t>& bytes)
{
    // trunc means that a rerun writing fewer bytes leaves no tail from an earlier file.
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> Leer(const std::filesystem::path& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    // istreambuf_iterator takes every byte, whitespace included, unlike >>. A missing file gives
    // an empty vector.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// A subject name (72 bytes).
inline Registro NomAsg(int id, std::string_view nombre, std::string_view abrev, int pond)
{
    // Offsets: id at 0, name from 4, abbreviation from 45, and a one-byte weight at 59, where pond
    // is cut to its low byte.
    Registro r(72, 0);
    I32(r, 0, id);
    Txt(r, 4, nombre);
    Txt(r, 45, abrev);
    r[59] = static_cast<std::uint8_t>(pond);
    I32(r, 60, 0xC0C0FF);
    I32(r, 64, 5);
    return r;
}

// A teacher, group or room (432 bytes): Id, N, the name area, ABREV, the two
// limits, the department or building, and every preference ".".
inline Registro Entidad(int id, std::string_view nombre, std::string_view abrev,
                        std::string_view depart = {})
{
    Registro r(432, 0);
    I32(r, 0, id);
    // N is derived from the id: id 2 gives 30.
    I32(r, 4, (id + 1) * 10);
    Txt(r, 8, nombre);
    Txt(r, 49, abrev);
    I32(r, 56, 5);
    I32(r, 60, 1);
    Txt(r, 64, depart);
    // The 280 preference cells run from 146 to 425, and the last 6 bytes stay zero.
    std::memset(r.data() + 146, '.', 280);
    return r;
}

// A group: TURNO, NIVEL, CURSO and GRUPO at 8, 10, 16 and 20.
inline Registro Grupo(int id, std::string_view nivel, std::string_view curso,
                      std::string_view letra, std::string_view abrev)
{
    // Starts from an entity with an empty name, then writes the group fields into the name area
    // and sets the word at 60 back to 0.
    Registro r = Entidad(id, "", abrev);
    Txt(r, 8, "M");
    Txt(r, 10, nivel);
    Txt(r, 16, curso);
    Txt(r, 20, letra);
    I32(r, 60, 0);
    return r;
}

// An assignment line (156 bytes).
inline Registro Linea(int id, std::string_view asig, std::string_view grup, std::string_view prof,
                      std::string_view aula, int idxAsig, int idxGrup, int idxProf, int idxAula,
                      std::string_view sesi, int ncon = 29999)
{
    Registro r(156, 0);
    I32(r, 0, id);
    Txt(r, 4, asig);
    Txt(r, 9, grup);
    Txt(r, 14, prof);
    Txt(r, 19, aula);
    I32(r, 24, idxAsig);
    I32(r, 28, idxGrup);
    I32(r, 32, idxProf);
    I32(r, 36, idxAula);
    // The session count is the decimal text of the pattern's length, so sesi "22" stores "2".
    Txt(r, 41, std::to_string(sesi.size()));
    Txt(r, 45, sesi);
    I16(r, 74, 25);
    r[76] = 'N';
    I16(r, 78, static_cast<std::int16_t>(ncon));
    I16(r, 80, 29999);
    I16(r, 84, 29999);
    return r;
}

// A session part (100 bytes).
inline Registro Parte(int asig, int nomAsg, int grup, int prof, int aula, int siguiente,
                      int posicion, int duracion, int estado = 0)
{
    Registro r(100, 0);
    // The 14 index slots of a part. Unused ones hold 29999, and the last slot links to the next
    // part.
    const std::int32_t indices[14] = {asig,  nomAsg, grup,  prof,  29999, 29999,    aula,
                                      29999, 29999,  29999, 29999, 29999, 29999, siguiente};
    for (int k = 0; k < 14; ++k)
        I32(r, 4 * k, indices[k]);
    r[56] = static_cast<std::uint8_t>(estado);
    I32(r, 60, posicion);
    r[64] = static_cast<std::uint8_t>(duracion);
    I32(r, 68, 25);
    r[72] = 'N';
    I16(r, 78, 1);
    I16(r, 80, 29999);
    I16(r, 84, 29999);
    I16(r, 86, 29999);
    I16(r, 88, 29999);
    return r;
}

// A subjects-of-teachers row (136 bytes) with one teacher.
inline Registro AsigProf(int id, int idxAsig, std::string_view asig, int prof, std::string_view pr)
{
    Registro r(136, 0);
    I32(r, 0, id);
    I32(r, 4, idxAsig);
    Txt(r, 8, asig);
    Txt(r, 13, "1ESO");
    Txt(r, 19, "1");
    // Ten teacher slots from 24 to 63: the first holds prof and the others 29999.
    for (int k = 0; k < 10; ++k)
        I32(r, 24 + 4 * k, k == 0 ? prof : 29999);
    Txt(r, 64, pr);
    r[114] = 2;
    return r;
}

// A free text (148 bytes).
inline Registro TextoLibre(int posicion, std::string_view prof, std::string_view texto)
{
    Registro r(148, 0);
    // The position is kept only to 16 bits.
    I16(r, 0, static_cast<std::int16_t>(posicion));
    Txt(r, 2, prof);
    Txt(r, 17, texto);
    return r;
}

// Holds every block of a data file. Tests change the fields and then call Bytes() to get the
// image.
struct Fichero
{
    std::string firma = "TALVIO-VH.00E";
    // The 30 header numbers; the counts are filled from the blocks unless
    // fijarCuentas is false.
    std::int32_t numeros[30] = {5, 6};
    bool fijarCuentas = true;
    std::string tras = " "; // what follows the signature
    std::vector<Registro> nomAsg, grupos, profes, aulas, lineas, asigProf, partes, textos;
    // The fixed-size blocks are always written and stay zero unless a test fills them.
    Registro conex = Registro(32000, 0);
    Registro comentDatos = Registro(1200, 0);
    Registro comentSoluc = Registro(1200, 0);

    // The block order here is the file layout, so reordering these calls yields a different file.
    std::vector<std::uint8_t> Bytes()
    {
        if (fijarCuentas) {
            numeros[2] = static_cast<int>(nomAsg.size());
            numeros[3] = static_cast<int>(grupos.size());
            numeros[4] = static_cast<int>(profes.size());
            numeros[5] = static_cast<int>(aulas.size());
            numeros[6] = static_cast<int>(lineas.size());
            numeros[7] = static_cast<int>(asigProf.size());
            // The parts count is stored as one less than the number of records, so 3 parts store
            // 2.
            numeros[8] = static_cast<int>(partes.size()) - 1;
            numeros[9] = static_cast<int>(textos.size());
        }
        std::string cabecera = firma + tras;
        for (std::int32_t n : numeros)
            cabecera += std::to_string(n) + " ";
        std::vector<std::uint8_t> b(cabecera.begin(), cabecera.end());
        // uno appends one record; poner appends each record of a block in turn.
        auto uno = [&b](const Registro& r) { b.insert(b.end(), r.begin(), r.end()); };
        auto poner = [&uno](const std::vector<Registro>& v) {
            for (const Registro& r : v)
                uno(r);
        };
        poner(nomAsg);
        poner(grupos);
        poner(profes);
        poner(aulas);
        poner(lineas);
        poner(asigProf);
        // One by one: a list of copies inlined here makes GCC 12 warn of a
        // free it cannot follow (free-nonheap-object).
        uno(conex);
        uno(comentDatos);
        // Parts go after the data comment and before the solution comment.
        poner(partes);
        uno(comentSoluc);
        poner(textos);
        return b;
    }
};

} // namespace prueba
