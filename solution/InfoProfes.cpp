/*
 * Builds the two teacher tables of a solution window from each teacher's Celdas array. That array
 * is indexed by day * CeldasDia() + cell and holds a part number, or a negative value for a free
 * cell. TablaProfDisp marks the hours whose two cells are free. TablaInfHorProf takes each
 * teacher's totals from ContarHorasEntidad and the class time of each day from HorasClaseDiaProf,
 * then tests the general daily maximum and minimum.
 */
#include "solution/InfoProfes.h"

#include "solution/CeldaSoluc.h"
#include "solution/ResumenHorario.h"

#include "core/Cadena.h"
#include "core/Configuracion.h"
#include "core/Modelo.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <cstdio>

namespace {

bool EnUso(int t)
{
    // Teachers whose Id is Ninguno are unused slots and are skipped in both tables.
    return t >= 0 && t < NumProf && VecProf[t].Id != Ninguno;
}

std::string Horas(int celdas)
{
    char texto[32];
    // Cells are half hours, so 3 cells print as "1.5 " with a trailing space, and 0 cells as "0.0
    // ".
    std::snprintf(texto, sizeof texto, "%2.1f ", celdas * 0.5);
    return texto;
}

} // namespace

TablaTextos TablaProfDisp()
{
    TablaTextos tabla;
    // Texts are Windows-1252: "N\xBA" is "Nº".
    std::vector<std::string> titulos{"N\xBA", Traducir("SProf", "Prof")};
    for (int d = 0; d < NumDias; ++d) {
        // The day index is clamped to 0..6 before NombresDias is read. Each title is the day
        // name's first letter followed by the 1-based hour, or just the hour when the name is
        // empty.
        const std::string_view dia = TextoDe(NombresDias[std::clamp(d, 0, 6)]);
        for (int h = 0; h < NumHoras; ++h)
            titulos.push_back((dia.empty() ? std::string() : std::string(1, dia[0]))
                              + std::to_string(h + 1));
    }
    tabla.push_back(std::move(titulos));
    const int dia = CeldasDia();
    for (int t = 0; t < NumProf; ++t) {
        if (!EnUso(t))
            continue;
        // The row number is the table's size before the push. The title row is row 0, so the first
        // teacher is numbered 1.
        std::vector<std::string> fila{std::to_string(tabla.size()),
                                      std::string(TextoDe(VecProf[t].NOMBRE))};
        const std::int32_t* celdas = VecProf[t].Celdas;
        for (int d = 0; d < NumDias; ++d)
            for (int h = 0; h < NumHoras; ++h) {
                // Hour h of day d starts at its first half-hour cell. With 16 cells a day, day 1
                // hour 2 is cell 16 + 4 = 20, and the hour also needs cell 21 free.
                const int c = d * dia + 2 * h;
                // A teacher with no cell array counts as free everywhere. An hour whose second
                // cell is at or past MaxCeldas counts as not free.
                const bool libre = !celdas || (c + 1 < MaxCeldas && celdas[c] < 0 && celdas[c + 1] < 0);
                fila.push_back(libre ? "D" : "");
            }
        tabla.push_back(std::move(fila));
    }
    return tabla;
}

int HorasClaseDiaProf(int t, int d)
{
    if (!EnUso(t) || d < 0 || d >= NumDias || !VecProf[t].Celdas)
        return -1;
    const int dia = CeldasDia();
    int suma = 0, anterior = -1;
    for (int h = 0; h < dia; ++h) {
        const int p = VecProf[t].Celdas[d * dia + h];
        const RegSesion* s = p >= 0 && p <= UltimaSesion ? PtrSesion(p) : nullptr;
        // A part that spans several cells adds its length once, where it
        // starts; a part of type G is no class time.
        if (s && p != anterior && s->Tipo != 'G')
            suma += s->Duracion;
        // anterior holds the previous cell's part, or -1 for an empty cell. A part is therefore
        // added again only after some other cell has come between.
        anterior = s ? p : -1;
    }
    return suma;
}

TablaTextos TablaInfHorProf()
{
    TablaTextos tabla;
    tabla.push_back({"N\xBA", Traducir("SAbrev", "Abrev"), Traducir("SProf", "Prof"),
                     Traducir("SPuestas", "Puestas"), Traducir("SSinPoner", "Sin poner"),
                     Traducir("SHuecos", "Huecos"), Traducir("SPermanencia", "Permanencia"),
                     Traducir("SHDispExt", "H.Disp.Exteriores"),
                     Traducir("SMinSesProf", "Cumple Max/Min.Ses.Prof")});
    const int unidad = UnidadCeldas();
    const std::string si = Traducir("SSi", "Si"), no = Traducir("SNo", "No");
    for (int t = 0; t < NumProf; ++t) {
        if (!EnUso(t))
            continue;
        int permanencia = 0, huecos = 0, sinPoner = 0, puestas = 0;
        ContarHorasEntidad(VecProf, t, permanencia, huecos, sinPoner, puestas);
        int mayor = 0, menor = -1;
        for (int d = 0; d < NumDias; ++d) {
            // A -1 from HorasClaseDiaProf (no cell array) counts as 0 hours.
            const int horas = std::max(HorasClaseDiaProf(t, d), 0);
            mayor = std::max(mayor, horas);
            // menor starts at -1, meaning no day seen yet. If there are no days it stays -1 and is
            // set to 0 below.
            menor = menor < 0 ? horas : std::min(menor, horas);
        }
        if (menor < 0)
            menor = 0;
        // The limits are in hours and the counts in cells, so the limits are scaled by
        // UnidadCeldas(). For example, MaxHorasProf 6 with a unit of 2 allows 12 cells a day.
        const std::string cumple = (mayor > MaxHorasProf * unidad ? no : si) + " / "
                                   + (menor >= MinHorasProf * unidad ? si : no);
        tabla.push_back({std::to_string(tabla.size()), std::string(TextoDe(VecProf[t].ABREV)),
                         std::string(TextoDe(VecProf[t].NOMBRE)), Horas(puestas),
                         Horas(sinPoner), Horas(huecos), Horas(permanencia),
                         Horas(2 * (NumDias * NumHoras - permanencia / 2)), cumple});
    }
    return tabla;
}
