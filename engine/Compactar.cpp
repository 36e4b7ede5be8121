#include "engine/Compactar.h"

#include "engine/Claves.h"
#include "engine/Conexiones.h"

#include <algorithm>
#include <vector>

bool ColumnasMovibles[MaxCeldas] = {};
std::int32_t ContadoresCompactar[FilasCompactar] = {};
int LimiteRotacionesCompactar = 100000;

namespace {

// Rotations made since the current CompactarConex call began.
int s_rotaciones = 0;

RegCeldaConex& Celda(RegConex& c, int fila, int columna)
{
    return c.Rejilla[fila * c.NumColumnas + columna];
}

bool EsLinea(int a)
{
    return a >= 0 && a < CapAsig;
}

int Movibles(const RegConex& c)
{
    int w = 0;
    while (w < c.NumColumnas && w < MaxCeldas && ColumnasMovibles[w])
        ++w;
    return w;
}

// Chains stay whole: every part of a chain sits right after the part before
// it, and none is cut by the end of the movable columns or of the grid.
bool CadenasEnteras(RegConex& c, int fila, int ancho)
{
    for (int j = 0; j < ancho; ++j) {
        const RegCeldaConex& celda = Celda(c, fila, j);
        if (!EsLinea(celda.Asig) || celda.NumPartes <= 1)
            continue;
        auto sigue = [&](int k, int parte) {
            if (k < 0 || k >= c.NumColumnas)
                return false;
            const RegCeldaConex& otra = Celda(c, fila, k);
            return otra.Asig == celda.Asig && otra.NumCadena == celda.NumCadena
                   && otra.NumParte == parte;
        };
        if (celda.NumParte > 0 && !sigue(j - 1, celda.NumParte - 1))
            return false;
        if (celda.NumParte + 1 < celda.NumPartes && !sigue(j + 1, celda.NumParte + 1))
            return false;
    }
    return true;
}

bool SinConflictos(int n, RegConex& c, int fila, int ancho)
{
    for (int j = 0; j < ancho; ++j) {
        const int linea = Celda(c, fila, j).Asig;
        if (EsLinea(linea) && ConflictoConex(n, linea, j))
            return false;
    }
    return true;
}

void RotarFila(RegConex& c, int fila, int movibles)
{
    if (movibles < 2)
        return;
    const RegCeldaConex primera = Celda(c, fila, 0);
    for (int j = 0; j + 1 < movibles; ++j)
        Celda(c, fila, j) = Celda(c, fila, j + 1);
    Celda(c, fila, movibles - 1) = primera;
}

struct Odometro
{
    int conexion;
    int ultima;
    int movibles;
    int restantes = LimiteRotacionesCompactar;
    bool rotada = false;
    bool agotado = false;

    // Row k runs from where its counter stands until it reaches the movable
    // width; answers true when an arrangement was found.
    bool Correr(int k)
    {
        std::int32_t& contador = ContadoresCompactar[k];
        while (contador < movibles) {
            if (k < ultima && Correr(k + 1))
                return true;
            if (agotado)
                return false;
            if (restantes <= 0) {
                agotado = true;
                return false;
            }
            const int antes = s_rotaciones;
            const int giros = DesplazarFilaConex(conexion, k);
            restantes -= std::max(s_rotaciones - antes, 1);
            if (s_rotaciones > antes)
                rotada = true;
            contador += giros;
            if (k < ultima && k + 1 < FilasCompactar && ContadoresCompactar[k + 1] == movibles)
                std::fill(ContadoresCompactar + k + 1, ContadoresCompactar + FilasCompactar, 0);
            if (giros > 0 && giros < movibles)
                return true;
            ++contador;
        }
        return false;
    }
};

} // namespace

void ReiniciarCompactar()
{
    std::fill(std::begin(ContadoresCompactar), std::end(ContadoresCompactar), 0);
}

int DesplazarFilaConex(int n, int r)
{
    if (!VecConex || !VecAsig || !EsConexion(n) || !VecConex[n].Rejilla)
        return 0;
    RegConex& c = VecConex[n];
    if (r < 0 || r >= c.NumFilas)
        return 0;
    const int movibles = Movibles(c);
    const int ancho = AnchoUsadoConex(n);

    // Rows that hold, in a movable column, a line of the normal connection
    // of row r's line in that column move with it.
    std::vector<int> grupo;
    for (int f = 0; f < c.NumFilas; ++f) {
        bool comparte = f == r;
        for (int j = 0; j < movibles && !comparte; ++j) {
            const int propia = Celda(c, r, j).Asig;
            const int otra = Celda(c, f, j).Asig;
            comparte = EsLinea(propia) && EsLinea(otra) && VecAsig[propia].NCON != Ninguno
                       && VecAsig[otra].NCON == VecAsig[propia].NCON;
        }
        if (!comparte)
            continue;
        if (f < r)
            return movibles;
        grupo.push_back(f);
    }

    int giros = 0;
    while (giros < movibles) {
        for (int f : grupo)
            RotarFila(c, f, movibles);
        ++giros;
        ++s_rotaciones;
        if (giros >= movibles)
            break;
        bool valida = true;
        for (int f : grupo)
            valida = valida && CadenasEnteras(c, f, ancho) && SinConflictos(n, c, f, ancho);
        if (valida)
            break;
    }
    return giros;
}

int CompactarConex(int n)
{
    if (!VecConex || !VecAsig || !EsConexion(n))
        return 0;
    RegConex& c = VecConex[n];
    if (!c.Flexible || !c.Rejilla)
        return 0;

    // The leading columns before the first placed part and before the used
    // width may move.
    int movibles = AnchoUsadoConex(n);
    for (int r = 0; r < c.NumFilas; ++r)
        for (int j = 0; j < movibles; ++j)
            if (Celda(c, r, j).Posicion >= 0) {
                movibles = j;
                break;
            }
    std::fill(std::begin(ColumnasMovibles), std::end(ColumnasMovibles), false);
    std::fill(ColumnasMovibles, ColumnasMovibles + std::min(movibles, MaxCeldas), true);

    int rotada = 0;
    if (c.NumFilas >= 2) {
        const int celdas = (c.NumFilas + 1) * c.NumColumnas + 1;
        const std::vector<RegCeldaConex> copia(c.Rejilla, c.Rejilla + celdas);
        std::int32_t contadores[FilasCompactar];
        std::copy(std::begin(ContadoresCompactar), std::end(ContadoresCompactar), contadores);

        Odometro odometro{n, std::min(c.NumFilas - 1, FilasCompactar - 1), movibles};
        odometro.Correr(1);
        if (odometro.agotado) {
            // Half-way through the arrangements the grid may hold any of
            // them, valid or not: give it back as it was.
            std::copy(copia.begin(), copia.end(), c.Rejilla);
            std::copy(std::begin(contadores), std::end(contadores), ContadoresCompactar);
            return 0;
        }
        rotada = odometro.rotada ? 1 : 0;
    }
    NumerarBloquesConex(n);
    return rotada;
}
