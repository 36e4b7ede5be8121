/*
 * Fills the information pane's table for one session. It walks the session's ring from part i and
 * groups the parts into one row per line's session. The table holds indexes, not texts.
 * TextoCeldaInfo and ColoresCeldaInfo resolve them per column against VecNomAsg, the entity
 * vectors and VecConex when the pane draws a cell.
 */
#include "solution/InfoSesion.h"

#include "solution/CeldaSoluc.h"

#include "core/Cadena.h"
#include "core/Modelo.h"
#include "core/Texto.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

bool Real(int v)
{
    // Values from Indeterminado upward name no real entry and are shown empty.
    return v >= 0 && v < Indeterminado;
}

std::string Abrev(const RegEntidad* vec, int v)
{
    return Real(v) && v < CuentaDeVector(vec) ? std::string(TextoDe(vec[v].ABREV)) : std::string();
}

} // namespace

void LlenarTablaInfo(TablaInfoSesion& tabla, int i)
{
    // Every cell is reset first, so rows left from a previously shown session read as empty.
    for (auto& columna : tabla.Valores)
        for (int& v : columna)
            v = VacioInfoSesion;
    tabla.Filas = 1;
    if (i < 0 || i > UltimaSesion || !PtrSesion(i))
        return;
    const int unidad = UnidadCeldas();
    // The parts of each line's session in the ring, in the order the walk
    // meets them: a session of several parts (a chain, and with half hours
    // every hour) is one row, which its first part describes.
    std::vector<std::vector<int>> filas;
    int q = i;
    // A ring read from a damaged file need not close: no more links than
    // the array holds, no more rows than the table.
    for (int n = 0; n < CapSesion; ++n) {
        const RegSesion* s = PtrSesion(q);
        if (!s)
            break;
        // Parts with no real line are left out of the table.
        if (s->Asig >= 0 && s->Asig < Indeterminado) {
            const auto misma = [s](const std::vector<int>& fila) {
                const RegSesion& o = VecSesion[fila.front()];
                // Parts join one row when they share line, chain, part count and connection row. A
                // session of one part never joins another row, so each is a row of its own.
                return s->NumPartes > 1 && o.Asig == s->Asig && o.NumCadena == s->NumCadena
                       && o.NumPartes == s->NumPartes && o.FilaConex == s->FilaConex;
            };
            const auto fila = std::find_if(filas.begin(), filas.end(), misma);
            if (fila != filas.end())
                fila->push_back(q);
            else if (static_cast<int>(filas.size()) < FilasInfoSesion - 1)
                filas.push_back({q});
        }
        q = s->Siguiente;
        if (q == i)
            break;
    }
    for (const std::vector<int>& partes : filas) {
        // The row is described by its part with the lowest NumParte, whatever order the ring walk
        // met the parts in.
        const RegSesion& s =
            VecSesion[*std::min_element(partes.begin(), partes.end(), [](int a, int b) {
                return VecSesion[a].NumParte < VecSesion[b].NumParte;
            })];
        const int r = tabla.Filas++;
        tabla.Valores[0][r] = r;
        tabla.Valores[1][r] = s.NomAsg;
        tabla.Valores[2][r] = s.Prof;
        tabla.Valores[3][r] = s.Grup;
        tabla.Valores[4][r] = s.Aula;
        // A part no longer than one unit gives the length from that part to the session's end. For
        // example, with unit 2, 3 parts and part 0, that is (3 - 0) * 2 = 6 cells, shown as "3.0".
        // A longer part gives its own Duracion.
        tabla.Valores[5][r] =
            s.Duracion <= unidad ? (s.NumPartes - s.NumParte) * unidad : s.Duracion;
        tabla.Valores[6][r] = s.NCon;
        tabla.Valores[7][r] = s.NConFlex;
    }
}

std::string TextoCeldaInfo(int columna, int valor)
{
    switch (columna) {
    case 0:
        // Only 0..99 are shown, the pane's row range.
        return valor >= 0 && valor < 100 ? std::to_string(valor) : std::string();
    case 1:
        return Real(valor) && valor < NumNomAsg ? std::string(TextoDe(VecNomAsg[valor].ABREV))
                                                 : std::string();
    case 2:
        return Abrev(VecProf, valor);
    case 3:
        return Abrev(VecGrup, valor);
    case 4:
        return Abrev(VecAula, valor);
    case 5:
        // Cells are shown as hours, from one cell up to a full day's 2 * NumHoras. For example, 3
        // gives "1.5".
        if (valor >= 1 && valor <= 2 * NumHoras) {
            char texto[16];
            std::snprintf(texto, sizeof texto, "%1.1f", valor * 0.5);
            return texto;
        }
        return {};
    case 6:
    case 7:
        return Real(valor) ? std::to_string(valor) : std::string();
    default:
        return {};
    }
}

bool ColoresCeldaInfo(int columna, int valor, std::int32_t& fondo, std::int32_t& fuente)
{
    if (columna == 1 && Real(valor) && valor < NumNomAsg) {
        fondo = VecNomAsg[valor].COLORFONDO;
        fuente = VecNomAsg[valor].COLORFUENT;
        return true;
    }
    // Connection numbers are looked up only below 1000, and only while VecConex exists.
    if ((columna == 6 || columna == 7) && Real(valor) && valor < 1000 && VecConex) {
        fondo = VecConex[valor].COLORFONDO;
        fuente = VecConex[valor].COLORFUENT;
        return true;
    }
    return false;
}
