#pragma once

// Builds old solution files and their free-text companions byte by byte from
// their layouts, for the tests of the old solution reader and the fuzzing
// seeds.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace prueba {

// Bytes of an old solution or free-text file, built from the documented layouts.
struct Bytes
{
    std::vector<std::uint8_t> b;
    void Txt(const std::string& s, int n)
    {
        for (int k = 0; k < n; ++k)
            b.push_back(k < static_cast<int>(s.size()) ? static_cast<std::uint8_t>(s[k]) : 0);
    }
    void I16(int x)
    {
        b.push_back(static_cast<std::uint8_t>(x & 0xFF));
        b.push_back(static_cast<std::uint8_t>((x >> 8) & 0xFF));
    }
    void U8(int x) { b.push_back(static_cast<std::uint8_t>(x)); }
    void Cabecera(char v, int n)
    {
        const std::string t = std::string("TALVIO-V") + v + ".00E " + std::to_string(n) + " ";
        b.insert(b.end(), t.begin(), t.end());
    }
};

struct Parte
{
    std::string asig = "MAT", grup = "1A", prof = "GAR", profAsig, aula = "LAB1", aulaAsig;
    int siguiente = 0, estado = 0, posicion = 0, duracion = 2, ncon = 12, numParte = 0;
    int nivelCon = 3;
    char tipoConex = 0;
};

// One session record in the layout of version v.
inline void Sesion(Bytes& f, char v, const Parte& p)
{
    const std::size_t inicio = f.b.size();
    const bool horas = v < '9';
    if (v >= 'E') {
        for (const std::string* t : {&p.asig, &p.grup, &p.prof, &p.profAsig, &p.aula, &p.aulaAsig})
            f.Txt(*t, 5);
        f.Txt("", 15);
        f.U8(0);
        f.I16(p.siguiente);
        f.U8(p.estado);
        f.U8(0);
        f.I16(p.posicion);
        f.U8(p.duracion);
        f.U8(0);
        f.I16(30);
        f.U8('G');
        f.U8(0);
        f.I16(p.ncon);
        f.I16(1);                  // Desplazamiento
        f.I16(p.numParte);
        f.I16(2);                  // NumPartes
        f.I16(7);                  // NumCadena
        f.I16(0);
        f.I16(p.nivelCon);
        f.I16(29999);              // NConFlex
        f.U8(0), f.U8(4), f.U8(5), f.U8(0);
        EXPECT_EQ(f.b.size() - inicio, 78u);
        return;
    }
    f.Txt(p.asig, 5);
    f.Txt(p.grup, 5);
    f.Txt(p.prof, 5);
    if (v >= 'A')
        f.Txt(p.profAsig, 5);
    f.Txt(p.aula, 5);
    f.Txt(p.aulaAsig, 5);
    if (v == 'D') {
        f.Txt("", 15);
        f.U8(0);
    }
    f.I16(p.siguiente);
    if (v >= 'B')
        f.U8(0);
    f.U8(p.estado);
    if (horas) {
        f.U8(p.posicion < 0 ? 255 : p.posicion);
        f.U8(p.duracion);
    } else {
        f.I16(p.posicion);
        f.U8(p.duracion);
    }
    f.I16(30);
    if (v == 'D')
        f.U8(0);
    f.U8('G');
    if (v >= 'B') {
        if (v == 'D')
            f.U8(0);
        f.I16(p.ncon);
        f.I16(p.numParte);
        f.I16(7);
        if (v == 'D') {
            f.U8(0);
            f.U8(p.tipoConex);
            f.I16(p.nivelCon);
        } else {
            f.U8(0), f.U8(0);
        }
    }
    const std::size_t esperado = v < '9' ? 33 : v == '9' ? 34 : v == 'A' ? 39 : v == 'D' ? 68 : 48;
    EXPECT_EQ(f.b.size() - inicio, esperado);
}

// Two parts of one ring: the first at cell 6, the second unplaced.
inline Bytes DosPartes(char v)
{
    Bytes f;
    f.Cabecera(v, 1);
    Parte a;
    a.siguiente = 1;
    a.posicion = 3;
    a.duracion = 1;
    a.estado = 5;
    a.tipoConex = 'F';
    if (v >= '9') {
        a.posicion = 6;
        a.duracion = 2;
    }
    Sesion(f, v, a);
    Parte b;
    b.posicion = -1;
    b.ncon = 0;
    b.numParte = 1;
    b.prof = "LOP  ";
    Sesion(f, v, b);
    std::string comentario = "Soluci\xA2n";
    comentario.resize(1200, 0);
    f.Txt(comentario, 1200);
    return f;
}

// A free-text companion in the layout of version v with two texts of teacher
// GAR, group 1A and room LAB1: the first unplaced, the second at position 9.
inline Bytes DosTextos(char v)
{
    Bytes t;
    t.Cabecera(v, 2);
    for (int k = 0; k < 2; ++k) {
        if (v < '9') {
            t.U8(k == 0 ? 255 : 9);
        } else if (v == 'A') {
            t.U8(k == 0 ? 255 : 9);
            t.U8(0);
        } else {
            t.I16(k == 0 ? -1 : 9);
        }
        t.Txt("GAR", 5);
        t.Txt("1A", 5);
        t.Txt("LAB1", 5);
        for (int l = 0; l < 5; ++l)
            t.Txt(l == 0 ? "Tutor\xA1" "a" : "", 26);
        if (v == '9' || v >= 'B')
            t.U8(0);
    }
    return t;
}

} // namespace prueba
