#pragma once

// Builds data files of the older versions '2' to 'G' byte by byte from their
// layouts, for the tests of the older reader and the fuzzing seeds.

#include "tests/core/ConstructorSolucion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace prueba {

// The byte writers (Txt, I16, U8) are the old solution files' ones.
class Archivo : public Bytes
{
public:
    Archivo(char version, char undecimo = '0') : v(version)
    {
        firma = std::string("TALVIO-V") + version + "." + undecimo + "0E";
    }

    char v;
    std::string firma;
    int dias = 5, horas = 6;
    int nivelCon = 2;              // of every line, versions 'D' on
    std::string edificio = "B";    // of the room: up to the four stored bytes
    std::string aula = "LAB1";     // the room's abbreviation, as stored
    std::string aulaLinea = "LAB1"; // the room the first line names, as stored
    int numeros[15] = {};

    bool Antes(char otra) const { return static_cast<unsigned char>(v) < static_cast<unsigned char>(otra); }
    bool Desde(char otra) const { return !Antes(otra); }

    void I32(int x)
    {
        for (int k = 0; k < 4; ++k)
            b.push_back(static_cast<std::uint8_t>((static_cast<unsigned>(x) >> (8 * k)) & 0xFF));
    }
    void Ceros(int n) { b.insert(b.end(), n, 0); }

    void Cabecera()
    {
        std::string t = firma;
        for (int x : numeros)
            t += " " + std::to_string(x);
        t += " ";
        b.assign(t.begin(), t.end());
    }

    void NomAsg(const std::string& nombre, const std::string& abrev, int pond,
                const std::string& abrev8 = "", int fondo = 0)
    {
        const bool largo = Desde('C') || (Desde('5') && firma[10] != '0');
        Txt(nombre, largo ? 41 : 21);
        Txt(abrev, 5);
        if (Desde('C'))
            Txt(abrev8, 9);
        if (Desde('5'))
            U8(pond);
        if (Desde('D')) {
            I32(fondo);
            I32(5);
            I32(0x0000FF);
        }
    }

    // area: the 40 bytes of the name area (teachers' and rooms' name, groups'
    // shift, level, course and letter).
    void Entidad(const std::string& area, const std::string& abrev, int empaquetado,
                 const std::string& condiciones = "", const std::string& depart = "", int n = 0,
                 bool esGrupo = false)
    {
        const std::size_t inicio = b.size();
        if (Antes('A')) {
            Txt(area, 20);
            U8(0);
            Txt(abrev, 4);
            U8(0);
            I16(empaquetado);
            Ceros(37 - static_cast<int>(b.size() - inicio));
        } else if (Antes('C')) {
            Txt(area, 40);
            U8(0);
            Txt(abrev, 4);
            U8(0);
            I16(empaquetado);
            U8(0);
            Txt(condiciones, 41);
            Ceros((v == 'A' ? 98 : 100) - static_cast<int>(b.size() - inicio));
        } else {
            I16(n);
            Txt(area, 40);
            U8(0);
            Txt(abrev, 4);
            U8(0);
            I16(empaquetado);
            Txt(depart, 41);
            U8(0);
            Txt(condiciones, esGrupo ? 41 : 4);
            Ceros(144 - static_cast<int>(b.size() - inicio));
        }
    }

    void Preferencias(char primera)
    {
        const int n = (Antes('9') ? 1 : 2) * dias * horas;
        std::string p(n, '.');
        p[0] = primera;
        p[n - 1] = 'x';
        Txt(p, n);
    }

    void Linea(const std::string& asig, const std::string& grup, const std::string& prof,
               const std::string& aula, int nhoras, const std::string& sesi, int nalum,
               int ncon, const std::string& sesicon, const std::string& cond, char tipoCon = ' ')
    {
        const std::size_t inicio = b.size();
        if (Desde('E')) {
            Txt(asig, 5), Txt(grup, 5), Txt(prof, 5), Txt(aula, 5);
            U8(0);
            Txt(std::to_string(nhoras), 4);
            Txt(sesi, 29);
            I16(nalum);
            U8('G');
            U8(0);
            I16(ncon);
            I16(29999);
            U8(tipoCon);
            U8(0);
            I16(nivelCon);
            Txt(sesicon, 29);
            Txt(cond, 41);
            EXPECT_EQ(b.size() - inicio, 136u);
            return;
        }
        Txt(asig, 5), Txt(grup, 5), Txt(prof, 5), Txt(aula, 5);
        if (Antes('9')) {
            U8(nhoras);
            Txt(sesi, 8);
            I16(nalum);
            U8('G');
            I16(ncon);
            Txt(sesicon, 8);
            EXPECT_EQ(b.size() - inicio, 42u);
            return;
        }
        if (v == 'C' || v == 'D')
            U8(0);
        Txt(std::to_string(nhoras), 4);
        Txt(sesi, 15);
        if (v == 'B')
            U8(0);
        I16(nalum);
        U8('G');
        if (Desde('B'))
            U8(0);
        I16(ncon);
        if (v == 'D') {
            U8(tipoCon);
            U8(0);
            I16(nivelCon);
        }
        Txt(sesicon, 15);
        Txt(cond, 41);
        EXPECT_EQ(b.size() - inicio, v == 'D' ? 106u : (Desde('B') ? 102u : 100u));
    }

    void AsigProf(const std::string& asig, const std::string& nivel, const std::string& curso,
                  const std::vector<std::string>& profes)
    {
        Txt(asig, 5);
        Txt(nivel, 6);
        Txt(curso, 4);
        for (int k = 0; k < 10; ++k)
            Txt(k < static_cast<int>(profes.size()) ? profes[k] : "", 5);
        for (int k = 0; k < 10; ++k)
            U8(k + 1);
        for (int k = 0; k < 10; ++k)
            U8(20 + k);
    }
};

// A small school in the layout of one version: two subject names, two groups,
// two teachers, one room, two lines, one subjects-of-teachers row.
inline Archivo Escuela(char version, char undecimo = '0',
                const std::function<void(Archivo&)>& ajustar = {})
{
    Archivo a(version, undecimo);
    if (ajustar)
        ajustar(a);
    // days, hours, cut 1 + 21 cut 5, cut 2 + 21 cut 6, max, min, counts, cut 3, cut 4,
    // half hours, subjects of teachers.
    const int numeros[15] = {5, 6, 3 + 21 * 2, 4, 5, 2, 2, 2, 2, 1, 2, 0, 0, 0, 1};
    std::memcpy(a.numeros, numeros, sizeof numeros);
    a.Cabecera();
    a.NomAsg("Matem\xA0ticas", "MAT", 3, "MATES", 0x112233);
    a.NomAsg("Lengua", "LCL", 2, "LENGUA", 0x445566);

    const bool campos = a.Desde('A');
    const std::string grupo1 = campos ? std::string("M\0ESO\0\0\0" "1\0\0\0" "A", 13)
                               : (a.v == '9' ? std::string("1A\0\0\0\0ESO", 9) : "Nombre viejo");
    a.Entidad(grupo1, "1A", 28 + 256 * 0, "", "", 10, true);
    a.Entidad(campos ? "" : (a.v == '9' ? "" : "x"), "2BCD", 30, "", "", 20, true);
    a.Preferencias('p');
    a.Preferencias('.');
    a.Entidad("Garc\xA1" "a", "GAR", 6 + 256 * 2, "Lp(1,2)", "Ciencias", 30);
    a.Entidad("L\xA2pez", "LOP", 4 + 256 * 1, "", "Letras", 40);
    a.Preferencias('z');
    a.Preferencias('.');
    a.Entidad("Laboratorio", a.aula, 30, "", a.edificio, 50);
    a.Preferencias('.');

    a.Linea("MAT", "1A", "GAR", a.aulaLinea, 3, "111", 25, 12, "1.1", "Ax24", 'F');
    a.Linea("LCL", "2BCD", "*X", "LAB*", 2, "2", 0, 0, "", "");
    if (a.Desde('A'))
        a.AsigProf("MAT", "ESO", "1", {"LOP", "", "NADIE"});
    if (a.Desde('4')) {
        std::string comentarios = "Comentario de a\xA4o";
        comentarios.resize(1200, 0);
        a.Txt(comentarios, 1200);
    }
    if (a.Desde('D'))
        for (int n = 0; n < 1000; ++n) {
            a.I32(0);
            a.I32(0x10000 + n);
            a.I32(n % 8);
            a.I32(7);
        }
    return a;
}

} // namespace prueba
