#pragma once

// A small school built by hand for the engine's tests: the model reset by its
// own initialisation, and helpers that add subject names, entities and lines.

#include "engine/Claves.h"
#include "engine/Numerar.h"

#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Texto.h"

#include "tests/comun/InterlocutorGuion.h"
#include "tests/comun/ModeloAMano.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct Linea
{
    const char* asig = "MAT";
    const char* grup = "1A";
    const char* prof = "P1";
    const char* aula = "";
    const char* sesi = "1";
    const char* sesicon = "";
    int ncon = Ninguno;
    int nconflex = Ninguno;
    int nivel = Ninguno;
    const char* nhoras = "";
};

class ModeloPrueba : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(ReservarMemoria(), 1);
        InicializarSolucion(1);
        ClavesPendientes = true;
        UsarMediasHoras = 0;
        for (const char* a : {"MAT", "LEN", "ING", "FIS"})
            NomAsg(a);
        for (const char* p : {"P1", "P2", "P3", "P4"})
            Entidad(VecProf, NumProf, p);
        for (const char* g : {"1A", "1B", "2A"})
            Entidad(VecGrup, NumGrup, g);
        for (const char* a : {"A1", "A2"})
            Entidad(VecAula, NumAula, a);
    }

    void TearDown() override
    {
        trabajo.Liberar();
        LiberarMemoria();
    }

    static int Anadir(const Linea& l) { return AnadirLinea(l); }

    // The numbering of a test outside a run.
    TrabajoNumerar trabajo;

    static std::vector<int> Decodificado(const std::uint8_t* e)
    {
        std::vector<int> v;
        for (int k = 0; k < MaxElementosSesion && e[k]; ++k)
            v.push_back(e[k]);
        return v;
    }

    // Fila by fila, the line of each cell of connection n's grid (-1 empty).
    static std::vector<std::vector<int>> Lineas(int n)
    {
        std::vector<std::vector<int>> filas;
        const RegConex& c = VecConex[n];
        for (int r = 0; r < c.NumFilas; ++r) {
            std::vector<int> fila;
            for (int j = 0; j < c.NumColumnas; ++j) {
                const int a = PtrCeldaConex(n, r, j)->Asig;
                fila.push_back(a == Ninguno ? -1 : a);
            }
            filas.push_back(fila);
        }
        return filas;
    }

    InterlocutorGuion usuario;
};
