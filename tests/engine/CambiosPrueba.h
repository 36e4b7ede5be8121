#pragma once

// A small timetable with combinations of changes, for the tests of the
// changes dialog and its viewer (logic and Qt). The model must be reserved;
// Preparar empties it and lays out a week.

#include "core/Cadena.h"
#include "core/Configuracion.h"
#include "core/Modelo.h"
#include "core/Texto.h"

#include <cstdint>
#include <string>

namespace CambiosPrueba {

// Entities: teachers 0 "P1" (Ana) and 1 "P2" (Luis), groups 0 "1A" and
// 1 "1B", rooms 0 "A1" and 1 "A2"; subjects 0 "MAT", 1 "LEN", 2 "ING"; lines
// 0..2 one per subject, no connection. Days "Lunes", "Martes"...; hour rows
// "1ª", "2ª"... Empty solution and combinations.
inline void Preparar(int dias, int horas, bool medias)
{
    InicializarDatos();
    InicializarSolucion(1);
    NumDias = dias;
    NumHoras = horas;
    UsarMediasHoras = medias ? 1 : 0;
    const char* nombres[7] = {"Lunes",   "Martes", "Miercoles", "Jueves",
                              "Viernes", "Sabado", "Domingo"};
    for (int d = 0; d < 7; ++d)
        CopiarTexto(NombresDias[d], nombres[d]);
    for (int f = 0; f < NumFilasHoras; ++f) {
        TablaHoras[f] = FilaHoras{};
        std::string texto = std::to_string(f / 2 + 1) + (f % 2 ? "b" : "a");
        CopiarTexto(TablaHoras[f].Texto, texto);
    }
    auto entidad = [](RegEntidad* vec, int k, const char* abrev, const char* nombre) {
        vec[k].Id = k;
        CopiarTexto(vec[k].ABREV, abrev);
        if (nombre)
            CopiarTexto(vec[k].NOMBRE, nombre);
    };
    entidad(VecProf, 0, "P1", "Ana");
    entidad(VecProf, 1, "P2", "Luis");
    entidad(VecGrup, 0, "1A", nullptr);
    entidad(VecGrup, 1, "1B", nullptr);
    entidad(VecAula, 0, "A1", "Aula uno");
    entidad(VecAula, 1, "A2", "Aula dos");
    NumProf = NumGrup = NumAula = 2;
    const char* asignaturas[3] = {"MAT", "LEN", "ING"};
    for (int k = 0; k < 3; ++k) {
        VecNomAsg[k].Id = k;
        CopiarTexto(VecNomAsg[k].ABREV, asignaturas[k]);
        VecAsig[k].Id = k;
        VecAsig[k].IdxNomAsg = k;
    }
    NumNomAsg = NumAsig = 3;
    UltimaSesion = -1;
    for (RegCombinacion& c : TablaCombinaciones) {
        for (Cambio& x : c.Cambios)
            x = Cambio{-1, -1, -1};
        c.NumCambios = 0;
        for (float& v : c.Valoracion)
            v = 0;
    }
    NumCombinaciones = 0;
}

// Appends a session of line linea (subject linea) lasting celdas half-hour
// cells, built as the stacking builds it: one part per unit, linked first,
// last, ..., second. Answers its first part. 29999 leaves a field empty.
inline int Sesion(int linea, int grup, int prof, int aula, int celdas)
{
    const int unidad = 2 - UsarMediasHoras;
    const int partes = (celdas + unidad - 1) / unidad;
    const int inicio = UltimaSesion + 1;
    for (int j = 0; j < partes; ++j) {
        const int k = inicio + j;
        VaciarParte(k);
        RegSesion& s = VecSesion[k];
        s.Asig = linea;
        s.NomAsg = linea;
        s.Grup = grup;
        s.Prof = prof;
        s.Aula = aula;
        s.Duracion = static_cast<std::uint8_t>(unidad);
        s.NumParte = static_cast<std::int16_t>(j);
        s.NumPartes = static_cast<std::int16_t>(partes);
        s.Siguiente = partes < 2 ? k : (j == 0 ? inicio + partes - 1 : k - 1);
    }
    UltimaSesion = inicio + partes - 1;
    return inicio;
}

// Appends a change entry to combination k (and counts k in NumCombinaciones).
inline void Cambiar(int k, int sesion, int destino, int origen)
{
    RegCombinacion& c = TablaCombinaciones[k];
    c.Cambios[c.NumCambios++] = Cambio{sesion, destino, origen};
    if (NumCombinaciones < k + 1 && k < 200)
        NumCombinaciones = k + 1;
}

} // namespace CambiosPrueba
