/*
 * Builds and reads the grid of each connection. DistribuirConexion reserves one row per member
 * line, or in flexible mode one row per used level, plus a spare row below them; the columns are
 * the week's cells in units. It walks each line's connected notation through Avanzar,
 * EscribirCeldas and TerminarLongitud to fill the cells, then NumerarBloquesConex splits the
 * columns into numbered blocks and sets each cell's offset in its block. ContadorCadenas is shared
 * state: DistribuirConexion resets it and each new chain takes the next number. ConflictoConex
 * tells the flexible layout which columns a line may take, and Permutacion gives the orders in
 * which it tries a level's lines.
 */
#include "engine/Conexiones.h"

#include "engine/Avisos.h"
#include "engine/Claves.h"

#include <algorithm>
#include <climits>
#include <new>

// Number of the last chain begun; -1 before the first, so the first chain of a connection gets 0
// because Avanzar increments it before the cells are written.
int ContadorCadenas = -1;

namespace {

// Every reserved cell and every cleared row starts as this; an empty cell is recognised by Asig ==
// Ninguno.
constexpr RegCeldaConex CeldaVacia{Ninguno, 255, 65535, 65535, 0, Ninguno, -1, -1};
constexpr int MaxNivelConex = 9;

int Unidad()
{
    // Columns a notation length is divided by: with UsarMediasHoras a length of 4 takes 4 columns,
    // otherwise 2.
    return UsarMediasHoras ? 1 : 2;
}

int ColumnasSemana()
{
    // Days and hours are clamped to at least 1, so the grid never has zero columns; for example, 5
    // days of 6 hours with half hours gives 60 columns.
    const int dias = std::clamp(NumDias, 1, MaxDias);
    const int horas = std::clamp(NumHoras, 1, MaxHoras);
    return dias * horas * (UsarMediasHoras ? 2 : 1);
}

bool EsLinea(int a)
{
    return a >= 0 && a < CapAsig;
}

// The member lines of n, in list order; entries out of range are passed over
// and the walk never goes past MaxMiembrosConex entries.
std::vector<int> Miembros(int n)
{
    std::vector<int> miembros;
    if (!VecConex || !EsConexion(n) || !VecConex[n].Lineas)
        return miembros;
    const std::int32_t* lista = VecConex[n].Lineas;
    for (int k = 0; k < MaxMiembrosConex && lista[k] != -1; ++k)
        if (EsLinea(lista[k]))
            miembros.push_back(lista[k]);
    return miembros;
}

RegCeldaConex& Celda(RegConex& c, int fila, int columna)
{
    return c.Rejilla[fila * c.NumColumnas + columna];
}

bool ReservarRejilla(RegConex& c, int filas, int columnas, Interlocutor& usuario)
{
    // One row more than asked, which NumerarBloquesConex fills with block numbers, and one spare
    // cell.
    const int celdas = (filas + 1) * columnas + 1;
    c.Rejilla = new (std::nothrow) RegCeldaConex[celdas];
    if (!c.Rejilla) {
        // On failure the user is told and the line data are released, so the caller must stop and
        // not go on to use them.
        MemoriaInsuficiente(usuario, "EN ASIGNACLAV 2");
        LiberarDatosAsig();
        return false;
    }
    std::fill_n(c.Rejilla, celdas, CeldaVacia);
    c.NumFilas = filas;
    c.NumColumnas = columnas;
    return true;
}

// The walk of one line's connected notation: part number, part count of the
// current chain, and whether it is inside parentheses.
struct Trazado
{
    int parte = 0;
    int partes = 1;
    bool dentro = false;
};

// What an element asks of the layout: the columns it takes and whether they
// hold the line (a length) or stay empty (a dot, a marker inside brackets).
struct Paso
{
    int columnas = 0;
    bool longitud = false;
    bool marca = false;
};

// Advances the walk over element i of notacion and answers what it takes.
// For a length, the walk's state is the one its cells are written with;
// TerminarLongitud must follow them.
Paso Avanzar(const std::uint8_t* notacion, int i, Trazado& t, bool flexible)
{
    const int u = Unidad();
    const std::uint8_t e = notacion[i];
    Paso paso;
    if (e == ElemAbre) {
        // Inside brackets the chain's part count is the sum, in columns, of the lengths up to the
        // closing bracket or a dot; for example, with a unit of 2, lengths 2 and 4 give 3 parts.
        int suma = 0;
        for (int k = i + 1; k < MaxElementosSesion && notacion[k] && notacion[k] != ElemCierra
                            && notacion[k] != ElemPunto;
             ++k)
            if (notacion[k] != ElemAbre && notacion[k] != ElemUsado)
                suma += notacion[k] / u;
        t.partes = suma;
        t.parte = 0;
        ++ContadorCadenas;
        t.dentro = true;
    } else if (e == ElemCierra) {
        t.parte = 0;
        t.partes = 1;
        t.dentro = false;
    } else if (e == ElemPunto) {
        t.parte = 0;
        t.partes = 1;
        // In normal mode a dot takes one empty column, which is marked when it stands inside
        // brackets; in flexible mode it takes none.
        if (!flexible) {
            paso.columnas = 1;
            paso.marca = t.dentro;
        }
    } else if (e != ElemUsado) {
        // A length above the unit is split into parts; outside brackets, one of at least 2 parts
        // begins its own chain.
        if (e > u) {
            t.partes = e / u;
            if (!t.dentro && t.partes >= 2) {
                t.parte = 0;
                ++ContadorCadenas;
            }
        }
        paso.columnas = e / u;
        paso.longitud = true;
    }
    return paso;
}

void TerminarLongitud(std::uint8_t e, Trazado& t)
{
    // Outside brackets, a multi-column length ends its chain, so the next element starts again at
    // part 0 of 1.
    if (!t.dentro && e > Unidad()) {
        t.parte = 0;
        t.partes = 1;
    }
}

void EscribirCeldas(RegConex& c, int fila, int desde, int cuantas, int linea, Trazado& t)
{
    // Columns past the grid's width are dropped, so an over-long notation is cut at the week's
    // end.
    for (int j = desde; j < desde + cuantas && j < c.NumColumnas; ++j) {
        RegCeldaConex& celda = Celda(c, fila, j);
        celda.Asig = linea;
        celda.Duracion = static_cast<std::uint8_t>(Unidad());
        celda.NumParte = static_cast<std::uint16_t>(t.parte);
        celda.NumPartes = static_cast<std::uint16_t>(t.partes);
        // Cells of a single-part session carry no chain number; within a chain the part number
        // rises by one per column.
        celda.NumCadena = static_cast<std::int16_t>(t.partes > 1 ? ContadorCadenas : Ninguno);
        if (t.partes > 1)
            ++t.parte;
    }
}

void TrazarFilaNormal(RegConex& c, int fila, int linea)
{
    const std::uint8_t* notacion = VecDatosAsig[linea].SesiCon;
    Trazado t;
    int columna = 0;
    for (int i = 0; i < MaxElementosSesion && notacion[i]; ++i) {
        const Paso paso = Avanzar(notacion, i, t, false);
        if (paso.longitud) {
            EscribirCeldas(c, fila, columna, paso.columnas, linea, t);
            TerminarLongitud(notacion[i], t);
        } else if (paso.marca && columna < c.NumColumnas) {
            // The marker leaves Asig empty but sets Duracion to 1, which NumerarBloquesConex reads
            // so that a block does not end there.
            Celda(c, fila, columna).Duracion = 1;
        }
        // Columns advance even past the grid's width, so elements after the end write nothing.
        columna += paso.columnas;
    }
}

int DistribuirNormal(int n, const std::vector<int>& miembros, Interlocutor& usuario)
{
    RegConex& c = VecConex[n];
    if (!ReservarRejilla(c, static_cast<int>(miembros.size()), ColumnasSemana(), usuario))
        return 0;
    for (int r = 0; r < static_cast<int>(miembros.size()); ++r)
        TrazarFilaNormal(c, r, miembros[r]);
    return 1;
}

// The first run of `cuantas` columns of row fila that are free and, when
// socios is not empty, each under a partner of the line, else each free of
// clashes for the line. -1 when there is none.
int BuscarHueco(int n, int fila, int linea, int cuantas, const std::vector<bool>& socios)
{
    RegConex& c = VecConex[n];
    // Partner columns only restrict the search when at least one exists; otherwise each column is
    // checked with ConflictoConex.
    const bool conSocios = std::find(socios.begin(), socios.end(), true) != socios.end();
    int racha = 0;
    for (int j = 0; j < c.NumColumnas; ++j) {
        const bool vale =
            Celda(c, fila, j).Asig == Ninguno
            && (conSocios ? static_cast<bool>(socios[j]) : ConflictoConex(n, linea, j) == 0);
        racha = vale ? racha + 1 : 0;
        // For example, with column 0 taken and columns 1 and 2 free, a 2-column request answers 1.
        if (racha >= cuantas)
            return j - cuantas + 1;
    }
    return -1;
}

// Lays the members of one level into row fila in the given order. Answers
// false when a session finds no columns: at once, unless hastaElFinal, when
// the other sessions are still laid. puestas[o][i] tells whether element i
// of member o found its columns.
bool IntentarFila(int n, int fila, const std::vector<int>& lineas, const std::vector<int>& orden,
                  bool hastaElFinal, std::vector<std::vector<bool>>& puestas)
{
    RegConex& c = VecConex[n];
    bool bien = true;
    for (auto& p : puestas)
        std::fill(p.begin(), p.end(), false);
    for (int o : orden) {
        const int linea = lineas[o];
        const int ncon = VecAsig[linea].NCON;
        std::vector<bool> socios(c.NumColumnas, false);
        // Columns that an earlier row gives to a line with the same NCON are where this line must
        // stand beside its partners.
        if (ncon != Ninguno)
            for (int r = 0; r < fila; ++r)
                for (int j = 0; j < c.NumColumnas; ++j) {
                    const int m = Celda(c, r, j).Asig;
                    if (EsLinea(m) && VecAsig[m].NCON == ncon)
                        socios[j] = true;
                }
        const std::uint8_t* notacion = VecDatosAsig[linea].SesiCon;
        Trazado t;
        for (int i = 0; i < MaxElementosSesion && notacion[i]; ++i) {
            const Paso paso = Avanzar(notacion, i, t, true);
            if (!paso.longitud)
                continue;
            // A length of zero columns counts as laid without a search.
            if (paso.columnas > 0) {
                const int desde = BuscarHueco(n, fila, linea, paso.columnas, socios);
                if (desde < 0) {
                    if (!hastaElFinal)
                        return false;
                    bien = false;
                    // The walk's state is still advanced past the unlaid length, so the later
                    // elements keep their part numbering.
                    TerminarLongitud(notacion[i], t);
                    continue;
                }
                EscribirCeldas(c, fila, desde, paso.columnas, linea, t);
            }
            puestas[o][i] = true;
            TerminarLongitud(notacion[i], t);
        }
    }
    return bien;
}

// A connected session that no column holds is marked so that the stacking
// keeps it among the line's own sessions instead of losing it.
void MarcarFuera(int linea, const std::vector<bool>* puestas)
{
    if (static_cast<int>(FueraDeRejilla.size()) <= linea)
        return;
    const std::uint8_t* notacion = VecDatosAsig[linea].SesiCon;
    for (int i = 0; i < MaxElementosSesion && notacion[i]; ++i)
        if (notacion[i] <= 19 && !(puestas && (*puestas)[i]))
            FueraDeRejilla[linea] |= static_cast<std::uint16_t>(1u << i);
}

void VaciarFila(RegConex& c, int fila)
{
    for (int j = 0; j < c.NumColumnas; ++j)
        Celda(c, fila, j) = CeldaVacia;
}

int UltimaColumnaUsada(RegConex& c, int fila)
{
    for (int j = c.NumColumnas - 1; j >= 0; --j)
        if (Celda(c, fila, j).Asig != Ninguno)
            return j;
    return -1;
}

std::int64_t Factorial64(int n)
{
    std::int64_t f = 1;
    for (int k = 2; k <= n; ++k) {
        // Saturates at INT64_MAX instead of overflowing: 20! fits, and 21! answers INT64_MAX.
        if (f > INT64_MAX / k)
            return INT64_MAX;
        f *= k;
    }
    return f;
}

int DistribuirFlexible(int n, const std::vector<int>& miembros, Interlocutor& usuario)
{
    RegConex& c = VecConex[n];
    // Levels come from the data: anything outside 0..9 (a missing level is
    // 29999) leaves the connection without a grid instead of indexing past
    // the level table.
    int mayor = -1;
    bool nivelesBien = true;
    for (int m : miembros) {
        const int nivel = VecAsig[m].NIVELCON;
        nivelesBien = nivelesBien && nivel >= 0 && nivel <= MaxNivelConex;
        mayor = std::max(mayor, nivel);
    }
    // When every member is at level 0 there is nothing to stack, so all the sessions are marked
    // out and the caller frees the grid.
    if (!nivelesBien || mayor < 1) {
        for (int m : miembros)
            MarcarFuera(m, nullptr);
        return 0;
    }
    const int filas = mayor + 1;
    if (!ReservarRejilla(c, filas, ColumnasSemana(), usuario))
        return 0;

    const int u = Unidad();
    std::vector<std::vector<int>> niveles(filas);
    std::vector<int> anchos(filas, 0);
    for (int m : miembros) {
        const int nivel = VecAsig[m].NIVELCON;
        niveles[nivel].push_back(m);
        const std::uint8_t* notacion = VecDatosAsig[m].SesiCon;
        for (int i = 0; i < MaxElementosSesion && notacion[i]; ++i)
            if (notacion[i] <= 19)
                anchos[nivel] += notacion[i];
    }
    // The widest level, in columns, is the target the first phase tries to end before.
    const int meta = *std::max_element(anchos.begin(), anchos.end()) / u;

    int fila = 0;
    for (int nivel = 0; nivel < filas; ++nivel) {
        const std::vector<int>& lineas = niveles[nivel];
        const int m = static_cast<int>(lineas.size());
        if (m == 0)
            continue;
        // Orders are capped at MaxOrdenesConex, so a level of many lines does not try all m!
        // orders.
        const std::int64_t ordenes = std::min<std::int64_t>(Factorial64(m), MaxOrdenesConex);
        std::vector<int> orden(m);
        for (int k = 0; k < m; ++k)
            orden[k] = k;
        int fase = 1;
        std::int64_t k = 0;
        std::vector<std::vector<bool>> puestas(m, std::vector<bool>(MaxElementosSesion, false));
        for (;;) {
            // The third phase keeps its attempt: there every session that
            // fits is laid, not only those before the first that does not.
            const bool ultimo = fase == 3 || meta > c.NumColumnas;
            const bool bien = IntentarFila(n, fila, lineas, orden, ultimo, puestas);
            if (meta > c.NumColumnas)
                fase = 3;
            // Phase 1 accepts only a full fit whose last used column is before meta; phase 2
            // accepts any full fit; phase 3 keeps whatever was laid. When meta already exceeds the
            // width, the first attempt is kept as it is.
            if (fase == 3 || (bien && (fase == 2 || UltimaColumnaUsada(c, fila) < meta)))
                break;
            VaciarFila(c, fila);
            // After the capped number of orders the next phase begins again from order 0.
            if (++k >= ordenes) {
                ++fase;
                k = 0;
            }
            Permutacion(m, k, orden.data());
        }
        for (int o = 0; o < m; ++o)
            MarcarFuera(lineas[o], &puestas[o]);
        ++fila;
    }
    // Empty levels take no row, so the rows used are the non-empty levels in ascending order.
    c.NumFilas = fila;
    // Rows fila..filas stay empty: the extra row is now row fila.
    return 1;
}

} // namespace

int DistribuirConexion(int n, Interlocutor& usuario)
{
    if (!VecConex || !EsConexion(n))
        return 0;
    // Chain numbers restart for each connection.
    ContadorCadenas = -1;
    RegConex& c = VecConex[n];
    delete[] c.Rejilla;
    c.Rejilla = nullptr;
    c.NumFilas = c.NumColumnas = 0;
    const std::vector<int> miembros = Miembros(n);
    if (miembros.empty() || !VecDatosAsig || !VecAsig)
        return 0;
    const int hecho = c.Flexible ? DistribuirFlexible(n, miembros, usuario)
                                 : DistribuirNormal(n, miembros, usuario);
    // A failed layout leaves the connection with no grid and zero size, the same as before the
    // call.
    if (!hecho) {
        delete[] c.Rejilla;
        c.Rejilla = nullptr;
        c.NumFilas = c.NumColumnas = 0;
        return 0;
    }
    // Blocks and offsets are only numbered once the grid is complete.
    NumerarBloquesConex(n);
    return 1;
}

int AnchoUsadoConex(int n)
{
    if (!VecConex || !EsConexion(n) || !VecConex[n].Rejilla)
        return 0;
    RegConex& c = VecConex[n];
    int ancho = 0;
    for (int r = 0; r < c.NumFilas; ++r)
        for (int j = 0; j < c.NumColumnas; ++j)
            if (EsLinea(Celda(c, r, j).Asig))
                ancho = std::max(ancho, j + 1);
    return ancho;
}

void NumerarBloquesConex(int n)
{
    if (!VecConex || !EsConexion(n) || !VecConex[n].Rejilla)
        return;
    RegConex& c = VecConex[n];
    const int filas = c.NumFilas;
    const int columnas = c.NumColumnas;
    auto fresca = [&](int j) {
        for (int r = 0; r < filas; ++r) {
            const RegCeldaConex& celda = Celda(c, r, j);
            if (EsLinea(celda.Asig) && celda.NumParte > 0)
                return false;
        }
        return true;
    };
    auto marcada = [&](int j) {
        for (int r = 0; r < filas; ++r)
            if (Celda(c, r, j).Asig == Ninguno && Celda(c, r, j).Duracion == 1)
                return true;
        return false;
    };
    for (int j = 0; j < columnas; ++j)
        Celda(c, filas, j) = CeldaVacia;

    int numero = 0;
    int inicio = 0;
    while (inicio < columnas) {
        int fin = inicio + 1;
        // A block runs until a column where no line continues a part from the left and no empty
        // cell carries a bracket marker; an empty column therefore stands as its own block.
        while (fin < columnas && !(fresca(fin) && !marcada(fin)))
            ++fin;
        // Block numbers cycle from 1 to MaxBloqueConex and then start again at 1.
        numero = numero % MaxBloqueConex + 1;
        for (int r = 0; r < filas; ++r)
            for (int j = inicio; j < fin; ++j) {
                RegCeldaConex& celda = Celda(c, r, j);
                // A cell that starts a part chain takes its distance from the block's first
                // column; later parts copy the cell to their left, so the whole chain shares its
                // first part's offset.
                if (j == inicio)
                    celda.Desplazamiento = 0;
                else if (celda.NumParte == 0)
                    celda.Desplazamiento = static_cast<std::int16_t>(j - inicio);
                else
                    celda.Desplazamiento = Celda(c, r, j - 1).Desplazamiento;
            }
        for (int j = inicio; j < fin; ++j)
            for (int r = 0; r < filas; ++r) {
                RegCeldaConex& celda = Celda(c, r, j);
                if (celda.Duracion == 255)
                    continue;
                // The spare row below the last row records the block number of each column where
                // any cell is not yet 255; empty cells are then set to 255, which clears the
                // bracket markers once they have been read.
                Celda(c, filas, j).Duracion = static_cast<std::uint8_t>(numero);
                if (celda.Asig == Ninguno)
                    celda.Duracion = 255;
            }
        inicio = fin;
    }
}

int ConflictoConex(int n, int linea, int columna)
{
    if (!VecConex || !VecAsig || !EsConexion(n) || !VecConex[n].Rejilla || !EsLinea(linea))
        return 0;
    RegConex& c = VecConex[n];
    if (columna < 0 || columna >= c.NumColumnas)
        return 0;
    // Called for every column of every attempt: walk the member list in
    // place rather than copying it.
    const std::int32_t* lista = c.Lineas;
    auto porMiembros = [lista](auto&& hacer) {
        if (!lista)
            return false;
        for (int k = 0; k < MaxMiembrosConex && lista[k] != -1; ++k)
            if (EsLinea(lista[k]) && hacer(VecAsig[lista[k]]))
                return true;
        return false;
    };
    const RegAsig& l = VecAsig[linea];
    auto comparten = [](const RegAsig& a, const RegAsig& b) {
        return (b.IdxProf != Ninguno && a.IdxProf == b.IdxProf)
               || (b.IdxAula != Ninguno && a.IdxAula == b.IdxAula);
    };
    auto algunoComparte = [&](int ncon, const RegAsig& otra) {
        return porMiembros([&](const RegAsig& m) { return m.NCON == ncon && comparten(otra, m); });
    };
    for (int r = 0; r < c.NumFilas; ++r) {
        const int mi = Celda(c, r, columna).Asig;
        if (!EsLinea(mi) || mi == linea)
            continue;
        const RegAsig& m = VecAsig[mi];
        const bool conL = l.NCON != Ninguno;
        const bool conM = m.NCON != Ninguno;
        bool choque = false;
        // Lines with the same NCON never clash. For the other cases, only the groups among this
        // connection's own members are checked for a shared teacher or room.
        if (conL && conM && l.NCON == m.NCON)
            choque = false;
        else if (conM && !conL)
            choque = algunoComparte(m.NCON, l);
        else if (conL && !conM)
            choque = algunoComparte(l.NCON, m);
        else if (conL && conM) {
            choque = porMiembros(
                [&](const RegAsig& a) { return a.NCON == l.NCON && algunoComparte(m.NCON, a); });
        } else {
            choque = comparten(l, m);
        }
        if (choque)
            return 1;
    }
    return 0;
}

void Permutacion(int n, std::int64_t k, int* p)
{
    if (n <= 0)
        return;
    if (n == 1) {
        p[0] = 0;
        return;
    }
    if (n == 2) {
        p[0] = k == 0 ? 0 : 1;
        p[1] = k == 0 ? 1 : 0;
        return;
    }
    std::vector<int> libres(n);
    for (int v = 0; v < n; ++v)
        libres[v] = v;
    if (k < 0)
        k = 0;
    // Reads k in the factorial number system, filling positions from the last; for example, n=3
    // and k=3 give {0,2,1}.
    for (int i = n - 1; i >= 0; --i) {
        const std::int64_t f = Factorial64(i);
        std::int64_t lugar = k / f;
        k %= f;
        // A k of n! or more is clamped to the last free value instead of indexing past the list.
        lugar = std::min<std::int64_t>(lugar, static_cast<std::int64_t>(libres.size()) - 1);
        p[i] = libres[lugar];
        libres.erase(libres.begin() + lugar);
    }
}

int Factorial(int n)
{
    const std::int64_t f = Factorial64(n);
    // Values above INT_MAX, including the saturated ones, answer INT_MAX.
    return f > INT_MAX ? INT_MAX : static_cast<int>(f);
}
