/*
 * Builds a small timetable on top of HorarioPrueba for the solution-window tests. SetUp resets
 * every cell layout and every cut, then fills fixed slots of teachers, groups, rooms, subjects and
 * three lines with no connection. Sesion chains one-hour parts into a ring and places the first
 * part at a half-hour cell index from Celda.
 */
#pragma once

// A small hand-built timetable for the solution window's logic: two teachers,
// two groups, two rooms, three subjects and lines over a week of 5 days of 6
// hours, with the cell layouts at their defaults.

#include "tests/core/HorarioPrueba.h"

#include "core/Cadena.h"
#include "core/Configuracion.h"
#include "core/FicheroConfig.h"
#include "core/Texto.h"

#include <cstring>

class SolucionPrueba : public HorarioPrueba
{
protected:
    void SetUp() override
    {
        HorarioPrueba::SetUp();
        for (int v = 0; v < NumConfigCeldas; ++v) {
            ConfigCeldaPorDefecto(ConfigCeldas[v]);
            AjustarConfigCelda(v, ConfigCeldas[v]);
            // The selection's session and day are set to -1, so no test starts with a pick kept in
            // a layout.
            ConfigCeldas[v].SesionSeleccion = -1;
            ConfigCeldas[v].DiaSeleccion = -1;
        }
        // The cuts are zeroed here so that a value set by one test, such as Cortes[0] = 3, does
        // not reach the next test.
        for (int& corte : Cortes)
            corte = 0;
        Profesor(0, "P1");
        Profesor(1, "P2");
        CopiarTexto(VecProf[0].NOMBRE, "Ana Prieto");
        CopiarTexto(VecProf[1].NOMBRE, "Luis Vela");
        Grupo(0, "1A");
        Grupo(1, "1B");
        CopiarTexto(VecGrup[0].GRUPO, "A");
        CopiarTexto(VecGrup[1].GRUPO, "B");
        Aula(0, "A1");
        Aula(1, "A2");
        Asignatura(0, "MAT", 0x0000FF, 0xFFFFFF);
        Asignatura(1, "LEN", 0x00FF00, 0x000000);
        Asignatura(2, "ING", 0xFF0000, 0x000000);
        for (int i = 0; i < 3; ++i)
            Linea(i, Ninguno);
    }

    static void Asignatura(int k, const char* abrev, int fondo, int fuente)
    {
        VecNomAsg[k].Id = k;
        CopiarTexto(VecNomAsg[k].ABREV, abrev);
        VecNomAsg[k].COLORFONDO = fondo;
        VecNomAsg[k].COLORFUENT = fuente;
        NumNomAsg = std::max(NumNomAsg, k + 1);
    }

    static void Linea(int k, int ncon, int alumnos = 0)
    {
        VecAsig[k].Id = k;
        VecAsig[k].NCON = static_cast<std::int16_t>(ncon);
        VecAsig[k].NALUM = static_cast<std::int16_t>(alumnos);
        NumAsig = std::max(NumAsig, k + 1);
    }

    // A session of n one-hour parts of line asig, linked and put at cell c.
    int Sesion(int asig, int grup, int prof, int aula, int n, int c)
    {
        int primera = -1;
        std::vector<int> partes;
        for (int k = 0; k < n; ++k) {
            const int p = Parte(asig, grup, prof, aula, 2, k);
            VecSesion[p].NumPartes = static_cast<std::int16_t>(n);
            partes.push_back(p);
            if (primera < 0)
                primera = p;
        }
        // Each part's Siguiente points to the next part and the last part points back to the
        // first. For n = 3, parts a, b and c link a→b→c→a, and for n = 1 the part links to itself.
        for (std::size_t k = 0; k < partes.size(); ++k)
            VecSesion[partes[k]].Siguiente = partes[(k + 1) % partes.size()];
        // A negative cell leaves the whole session unplaced, and only the first part is handed to
        // PonerCadena.
        if (c >= 0)
            PonerCadena(primera, c);
        return primera;
    }

    // There are two cells per hour. With 6 hours, Celda(1, 4) is 1*12+4 = 16, which is Tuesday's
    // third hour.
    static int Celda(int dia, int media) { return dia * 2 * NumHoras + media; }
};
