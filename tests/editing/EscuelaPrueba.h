#pragma once

// A small school for the tests of the data checks: the model reset by its own
// initialisation, a data module over a temporary program folder with its
// working tables created, and helpers that add records and read back the
// error table.

#include "editing/Errores.h"

#include "tables/DataMod.h"

#include "core/CodigoPagina.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Programa.h"
#include "core/Texto.h"

#include "tests/comun/CarpetaTemporal.h"
#include "tests/comun/InterlocutorGuion.h"
#include "tests/comun/ModeloAMano.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <vector>

using CarpetaEscuela = CarpetaTemporal;

// Answers every question Yes unless told otherwise.
struct InterlocutorEscuela : InterlocutorGuion
{
    explicit InterlocutorEscuela(Respuesta respuesta = Respuesta::Si)
        : InterlocutorGuion(respuesta)
    {
    }
};

struct DatosLinea
{
    const char* asig = "MAT";
    const char* grup = "1A";
    const char* prof = "P1";
    const char* aula = "A1";
    const char* nhoras = "3";
    const char* sesi = "21";
    const char* sesicon = "";
    int ncon = Ninguno;
    int nconflex = Ninguno;
    int nivel = Ninguno;
    char tipo = 0;
};

class EscuelaPrueba : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(ReservarMemoria(), 1);
        InicializarSolucion(1);
        ComprobacionesActivas = true;
        ClavesPendientes = true;
        HayErrores = 0;
        NumDias = 5;
        NumHoras = 6;
        UsarMediasHoras = 0;
        m_dm = std::make_unique<TDataMod>(m_carpeta.Ruta(), usuario);
        ASSERT_EQ(m_dm->CrearTablas(usuario), 1);
        DataMod = m_dm.get();
        VaciarTablaErrores();
    }

    void TearDown() override
    {
        DataMod = nullptr;
        m_dm.reset();
        LiberarMemoria();
    }

public:
    // Subject names MAT and LEN; groups 1A, 1B, 1C of level ESO, course 1,
    // and 2A of ESO 2; teachers P1, P2, P3; rooms A1, A2.
    void Escuela()
    {
        NomAsg("MAT");
        NomAsg("LEN");
        Grupo("1A", "ESO", "1", "A");
        Grupo("1B", "ESO", "1", "B");
        Grupo("1C", "ESO", "1", "C");
        Grupo("2A", "ESO", "2", "A");
        for (const char* p : {"P1", "P2", "P3"})
            Entidad(VecProf, NumProf, p);
        for (const char* a : {"A1", "A2"})
            Entidad(VecAula, NumAula, a);
    }

    static int Grupo(const char* abrev, const char* nivel, const char* curso, const char* letra)
    {
        const int k = Entidad(VecGrup, NumGrup, abrev);
        CopiarTexto(VecGrup[k].NIVEL, nivel);
        CopiarTexto(VecGrup[k].CURSO, curso);
        CopiarTexto(VecGrup[k].GRUPO, letra);
        return k;
    }

    // The line's texts are typed in UTF-8.
    static int Linea(const DatosLinea& l)
    {
        const std::string nhoras = Utf8AAnsi(l.nhoras), sesi = Utf8AAnsi(l.sesi),
                          sesicon = Utf8AAnsi(l.sesicon);
        DatosLinea ansi = l;
        ansi.nhoras = nhoras.c_str();
        ansi.sesi = sesi.c_str();
        ansi.sesicon = sesicon.c_str();
        return AnadirLinea(ansi);
    }

    // A subjects-of-teachers line: teachers and their group counts by column.
    static int AsigProf(const char* asig, const char* nivel, const char* curso,
                        std::vector<std::pair<const char*, int>> columnas)
    {
        const int k = NumAsigProf++;
        RegAsigProf& f = VecAsigProf[k];
        f.Id = k;
        CopiarTexto(f.ASIG, asig);
        CopiarTexto(f.NIVEL, nivel);
        CopiarTexto(f.CURSO, curso);
        for (std::size_t c = 0; c < columnas.size() && c < ProfesPorAsigProf; ++c) {
            CopiarTexto(f.PR[c], columnas[c].first);
            f.NGR[c] = static_cast<std::uint8_t>(columnas[c].second);
        }
        return k;
    }

    // A row of a data table as the data frame writes it: handlers silenced.
    void Fila(Cursor& tabla, int slot, int n)
    {
        if (!tabla.Abierto()) {
            ASSERT_TRUE(tabla.Abrir());
        }
        m_dm->GrabandoTablas = 1;
        tabla.Anadir();
        tabla.EscribirNumero("ID", slot);
        tabla.EscribirNumero("N", n);
        ASSERT_TRUE(tabla.Grabar());
        m_dm->GrabandoTablas = 0;
    }

    // The texts of the error table as UTF-8, headings left out.
    static std::vector<std::string> Errores()
    {
        std::vector<std::string> textos;
        for (const RegError& r : LeerTablaErrores())
            if (r.linea >= 0)
                textos.push_back(AnsiAUtf8(r.texto));
        return textos;
    }

    static std::vector<std::string> Todo()
    {
        std::vector<std::string> textos;
        for (const RegError& r : LeerTablaErrores())
            textos.push_back(AnsiAUtf8(r.texto));
        return textos;
    }

    InterlocutorEscuela usuario;
    CarpetaEscuela m_carpeta;
    std::unique_ptr<TDataMod> m_dm;
};
