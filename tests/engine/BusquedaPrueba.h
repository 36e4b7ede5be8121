#pragma once

// The hand-built school of ModeloPrueba, prepared for the search: keys,
// numbering with the headless checks, stacking, and every generation
// parameter back at its initial value, and a fresh run.

#include "ModeloPrueba.h"

#include "bench/GeneracionSinVentana.h"

#include "engine/Apilar.h"
#include "engine/CondicionesBusqueda.h"
#include "engine/Generacion.h"
#include "engine/Recurre.h"

#include "core/Cadena.h"

#include <cstring>
#include <vector>

// Puts the session of part s at ring position p; fails the test when the put
// is refused.
inline void Poner(int s, int p)
{
    ASSERT_GE(PonerCadena(s, p), 0);
}

// Part k (by index) of line linea, or -1.
inline int ParteDeLinea(int linea, int k = 0)
{
    for (int j = 0; j <= UltimaSesion; ++j)
        if (VecSesion[j].Asig == linea && k-- == 0)
            return j;
    return -1;
}

class BusquedaPrueba : public ModeloPrueba
{
protected:
    void SetUp() override
    {
        ModeloPrueba::SetUp();
        NumDias = 5;
        NumHoras = 6;
        for (int& c : Cortes)
            c = 0;
        ModoGenerar = "PonerTodas";
        ParametrosGeneracionIniciales();
        SesionesMitadHora = 0;
        for (int t = 0; t < NumProf; ++t)
            VecProf[t].MAXHDIA = 6;
        for (auto& d : ListaDesplazadas)
            d = -1;
        InvalidarCachesBusqueda();
    }

    void TearDown() override
    {
        DesbloquearTodas(busqueda);
        ModeloPrueba::TearDown();
    }

    // Keys, numbering (the run's) and stacking; the run state of a fresh
    // generation.
    void Preparar()
    {
        ServiciosNumerar servicios;
        servicios.Comprobaciones = ComprobacionesGeneracion;
        ASSERT_EQ(Numerar(usuario, busqueda.Numeracion, servicios), 1);
        ASSERT_EQ(Apilar(usuario, busqueda.Numeracion), 1);
        IniciarGeneracion(busqueda, ModoGenerar, 1);
    }

    // Group 1A in ESO 1, and the one subjects-of-teachers row: MAT of ESO 1
    // taught by teacher prof (abreviatura), for one group.
    static void FilaDeProfesores(int prof, const char* abreviatura)
    {
        CopiarTexto(VecGrup[0].NIVEL, "ESO");
        CopiarTexto(VecGrup[0].CURSO, "1");
        RegAsigProf& fila = VecAsigProf[0];
        fila.Id = 0;
        fila.IdxNomAsg = 0;
        CopiarTexto(fila.ASIG, "MAT");
        CopiarTexto(fila.NIVEL, "ESO");
        CopiarTexto(fila.CURSO, "1");
        for (int c = 0; c < ProfesPorAsigProf; ++c)
            fila.Prof[c] = Ninguno;
        fila.Prof[0] = prof;
        CopiarTexto(fila.PR[0], abreviatura);
        fila.NGR[0] = 1;
        NumAsigProf = 1;
    }

    static void Preferencia(RegEntidad* vec, int e, int celda, char c)
    {
        vec[e].Preferencias[celda] = c;
        InvalidarCachesBusqueda();
    }

    // The parts and the cells as occupancy (negative = free), to compare a
    // model before and after.
    struct Foto
    {
        std::vector<unsigned char> partes;
        std::vector<int> celdas;
        bool operator==(const Foto&) const = default;
    };
    static Foto Fotografiar()
    {
        Foto f;
        const auto* b = reinterpret_cast<const unsigned char*>(VecSesion);
        f.partes.assign(b, b + sizeof(RegSesion) * static_cast<std::size_t>(UltimaSesion + 1));
        for (RegEntidad* vec : {VecGrup, VecProf, VecAula})
            for (int e = 0; e < 4; ++e)
                for (int x = 0; x < MaxCeldas; ++x)
                    f.celdas.push_back(vec[e].Celdas[x] < 0 ? -1 : vec[e].Celdas[x]);
        return f;
    }

    AnfitrionSinVentana anfitrion{OpcionesGeneracion{}, &usuario};
    // Each test is a fresh run.
    EstadoBusqueda busqueda;
};
