/*
 * Measures class load for the timetable. It splits the day into bands at the cuts, counts gaps and
 * unwanted cells in an entity's week, and sums class hours per group, teacher or room from the
 * lines and their connections. It also weights group loads and checks an entity's occupied cells
 * against its conditions code. The single-entity functions walk the lines on each call; the plural
 * ones make one pass and add each line the same way. All of them read the global vectors and
 * counts, such as VecAsig, NumAsig and CapAsig.
 */
#include "core/Medidas.h"

#include "core/Cadena.h"
#include "core/Condiciones.h"
#include "core/Disponibilidad.h"
#include "core/Texto.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

int NumBloques = 1;
// Defaults to one band, from 0 to 12, until CalcularBloques sets the limits from the cuts.
int LimitesBloques[MaxLimitesBloques] = {0, 12, -1, -1, -1, -1, -1, -1, -1, -1};

void CalcularBloques()
{
    std::fill(std::begin(LimitesBloques), std::end(LimitesBloques), -1);
    NumBloques = 1;
    LimitesBloques[0] = 0;
    LimitesBloques[1] = CeldasDia();
    // A positive cut k sets limit k to twice its value and limit k + 1 to the day's end. For
    // example, with 20 cells a day and cuts 4 and 7 in the first two places, the limits become 0,
    // 8, 14, 20 and NumBloques becomes 3.
    for (int k = 1; k <= NumCortes; ++k)
        if (Cortes[k - 1] > 0) {
            ++NumBloques;
            LimitesBloques[k] = 2 * Cortes[k - 1];
            LimitesBloques[k + 1] = CeldasDia();
        }
}

namespace {

int Capacidad(const RegEntidad* vec)
{
    // Finds the capacity by comparing vec with the three global vectors; any other pointer counts
    // as empty.
    if (vec && vec == VecProf)
        return CapProf;
    if (vec && vec == VecGrup)
        return CapGrup;
    if (vec && vec == VecAula)
        return CapAula;
    return 0;
}

} // namespace

bool EmpiezaBanda(int h)
{
    if (h == 0)
        return true;
    // A band starts at cell 0 and at twice each positive cut.
    for (int corte : Cortes)
        if (corte > 0 && h == 2 * corte)
            return true;
    return false;
}

bool AcabaBanda(int h)
{
    for (int corte : Cortes)
        if (corte > 0 && h == 2 * corte - 1)
            return true;
    // A band ends just before each cut's start cell and at the day's last cell.
    return h == CeldasDia() - 1;
}

void ContarHuecos(const RegEntidad* vec, int i, int* huecos, int* prohibidas, int* nodeseadas)
{
    int nHuecos = 0, nProhibidas = 0, nNoDeseadas = 0;
    if (i >= 0 && i < Capacidad(vec) && vec[i].Celdas) {
        const RegEntidad& e = vec[i];
        char trabajo[MaxCeldas];
        // Works on a copy, so expanding the conditions into it leaves the entity's preferences
        // unchanged.
        std::memcpy(trabajo, e.Preferencias, MaxCeldas);
        ExpandirCondiciones(trabajo, e.Condiciones, 1);

        const int dias = std::clamp(NumDias, 0, MaxDias);
        const int celdasDia = CeldasDia();
        // Where the bands of a day start and end, the same every day.
        bool empieza[2 * MaxHoras], acaba[2 * MaxHoras];
        for (int h = 0; h < celdasDia; ++h) {
            empieza[h] = EmpiezaBanda(h);
            acaba[h] = AcabaBanda(h);
        }
        for (int d = 0; d < dias; ++d) {
            // primera starts past the day so that min picks the first used cell; ultima -1 means
            // no cell used yet.
            int primera = celdasDia + 1, ultima = -1, usadas = 0;
            for (int h = 0; h < celdasDia; ++h) {
                const int c = d * celdasDia + h;
                // Reset at each band start, so gaps are counted within a band and never across a
                // cut.
                if (empieza[h]) {
                    primera = celdasDia + 1;
                    ultima = -1;
                    usadas = 0;
                }
                // A cell value of 0 or more is occupied.
                if (e.Celdas[c] >= 0) {
                    ++usadas;
                    primera = std::min(primera, h);
                    ultima = std::max(ultima, h);
                    // 'x' and 'z' count as both forbidden and not wanted; 'p' counts only as not
                    // wanted.
                    if (trabajo[c] == 'x' || trabajo[c] == 'z')
                        ++nProhibidas;
                    if (trabajo[c] == 'p' || trabajo[c] == 'x' || trabajo[c] == 'z')
                        ++nNoDeseadas;
                }
                // Gaps are the span from the first to the last used cell, minus the used cells.
                // For example, cells 2, 3 and 6 used give 6 - 2 + 1 - 3 = 2 gaps.
                if (acaba[h] && ultima >= 0)
                    nHuecos += ultima - primera + 1 - usadas;
            }
        }
    }
    // Any of the three out pointers may be null. Each one given gets 0 when the entity is out of
    // range or has no cells.
    if (huecos)
        *huecos = nHuecos;
    if (prohibidas)
        *prohibidas = nProhibidas;
    if (nodeseadas)
        *nodeseadas = nNoDeseadas;
}

namespace {

// Sum of the session lengths of a notation, in half-hour cells.
int SumaSesiones(std::string_view notacion)
{
    int suma = 0;
    for (int k = 0;; ++k) {
        // Stops at the zero element. Brackets and dots add nothing; any other element adds its
        // value.
        const unsigned char e = ElementoPatron(notacion, k);
        if (e == 0)
            return suma;
        if (e != '(' && e != ')' && e != '.')
            suma += e;
    }
}

// The index field of a line that names the entity of the given kind.
int IndiceDe(const RegAsig& a, int tipo)
{
    switch (tipo) {
    case TipoGrupo:
        return a.IdxGrup;
    case TipoProf:
        return a.IdxProf;
    default:
        return a.IdxAula;
    }
}

// Connection c's grid time for entity i: for each column, the longest cell
// of the rows that hold a line of i.
int HorasRejilla(int c, int tipo, int i)
{
    const RegConex& conex = VecConex[c];
    // Without a grid no cell is read; with one, every row and column walked
    // lies inside it, so the cells are read in place.
    if (!conex.Rejilla)
        return 0;
    const int columnas = conex.NumColumnas;
    // A row holds few lines, each over several cells: the last line's
    // answer is kept.
    int ultima = Ninguno;
    bool deEntidad = false;
    int total = 0;
    for (int col = 0; col < columnas; ++col) {
        int mayor = 0;
        for (int fila = 0; fila < conex.NumFilas; ++fila) {
            const RegCeldaConex& celda = conex.Rejilla[fila * columnas + col];
            if (celda.Asig == Ninguno)
                continue;
            if (celda.Asig != ultima) {
                const RegAsig* linea = PtrAsig(celda.Asig);
                ultima = celda.Asig;
                deEntidad = linea && IndiceDe(*linea, tipo) == i;
            }
            if (deEntidad)
                mayor = std::max(mayor, static_cast<int>(celda.Duracion));
        }
        // Each column adds its longest cell among i's rows, so column maxima of 2, 0 and 3 give 5.
        total += mayor;
    }
    return total;
}

// Adds to total the class time of line a for its entity i: its hours
// without a connection; else the sessions it keeps outside the grid, and
// the grid itself when primera(c) says connection c was not counted for i.
template <typename Primera>
void SumarLinea(const RegAsig& a, int tipo, int i, int& total, Primera primera)
{
    // A flexible connection, when set, takes precedence over the plain one. An index outside the
    // connections counts as none.
    int c = a.NCONFLEX != Ninguno ? a.NCONFLEX : a.NCON;
    if (c < 0 || c >= NumConexiones)
        c = Ninguno;
    if (c == Ninguno) {
        total += LeerMedias(TextoDe(a.NHORAS));
        return;
    }
    const int s = SumaSesiones(TextoDe(a.SESI));
    const int sc = SumaSesiones(TextoDe(a.SESICON));
    // Sessions held in the connection are subtracted. For example, SESI summing 6 with SESICON
    // summing 4 adds 2, and nothing is added when SESICON is the larger.
    if (s > sc)
        total += s - sc;
    // primera answers true only the first time for a connection, so the grid is added once.
    if (primera(c))
        total += HorasRejilla(c, tipo, i);
}

int HorasClaseLineas(int tipo, int i)
{
    if (!VecAsig || !VecConex)
        return 0;
    // One flag per connection. std::exchange sets the flag and answers its old value.
    bool hecha[NumConexiones] = {};
    int total = 0;
    for (int k = 0; k < NumAsig && k < CapAsig; ++k) {
        const RegAsig& a = VecAsig[k];
        if (a.Id == Ninguno || IndiceDe(a, tipo) != i)
            continue;
        SumarLinea(a, tipo, i, total, [&](int c) { return !std::exchange(hecha[c], true); });
    }
    return total;
}

// The lines in use of an undetermined teacher ("*") by subject and group
// text, the first in line order of each: HorasAsigGrupo for many rows
// without walking every line for every group.
class LineasSinProfesor
{
public:
    LineasSinProfesor()
    {
        for (int k = 0; VecAsig && k < NumAsig && k < CapAsig; ++k) {
            const RegAsig& a = VecAsig[k];
            // emplace keeps the first line for a key, so later lines with the same texts are
            // ignored. The keys view VecAsig's texts, so the index must not outlive a change to
            // the lines.
            if (a.Id != Ninguno && TextoDe(a.PROF) == "*")
                m_primera.emplace(Clave{TextoDe(a.ASIG), TextoDe(a.GRUP)}, k);
        }
    }

    // As ::HorasAsigGrupo: the groups in order, and for the first with a
    // line of the subject, its first such line (the one kept here).
    int HorasAsigGrupo(std::string_view asignatura, std::string_view nivel,
                       std::string_view curso) const
    {
        if (!VecGrup || !VecAsig)
            return 0;
        for (int g = 0; g < NumGrup && g < CapGrup; ++g) {
            const RegEntidad& grupo = VecGrup[g];
            if (grupo.Id == Ninguno || TextoDe(grupo.NIVEL) != nivel
                || TextoDe(grupo.CURSO) != curso)
                continue;
            const auto hallada = m_primera.find(Clave{asignatura, TextoDe(grupo.ABREV)});
            if (hallada != m_primera.end())
                return LeerMedias(TextoDe(VecAsig[hallada->second].NHORAS));
        }
        return 0;
    }

private:
    using Clave = std::pair<std::string_view, std::string_view>;
    struct Dispersion
    {
        std::size_t operator()(const Clave& c) const
        {
            const std::hash<std::string_view> h;
            // Combines the two hashes; the map's equality still decides a match.
            return h(c.first) * 31 + h(c.second);
        }
    };
    std::unordered_map<Clave, int, Dispersion> m_primera;
};

bool IndiceEntidadValido(int i, int capacidad)
{
    return i >= 0 && i < capacidad;
}

} // namespace

int HorasClaseGrupo(int g)
{
    return IndiceEntidadValido(g, CapGrup) ? HorasClaseLineas(TipoGrupo, g) : 0;
}

int HorasClaseAula(int a)
{
    return IndiceEntidadValido(a, CapAula) ? HorasClaseLineas(TipoAula, a) : 0;
}

int HorasClaseProf(int t)
{
    if (!IndiceEntidadValido(t, CapProf) || !VecProf)
        return 0;
    int total = HorasClaseLineas(TipoProf, t);
    const std::string_view abrev = TextoDe(VecProf[t].ABREV);
    // A teacher without an abbreviation gets only the hours of its own lines.
    if (abrev.empty() || !VecAsigProf)
        return total;
    for (int r = 0; r < NumAsigProf && r < CapAsigProf; ++r) {
        const RegAsigProf& fila = VecAsigProf[r];
        // Each place of a row that names this teacher adds the subject's hours for that level and
        // course times the place's NGR. For example, 6 with NGR 2 adds 12.
        for (int k = 0; k < ProfesPorAsigProf; ++k)
            if (TextoDe(fila.PR[k]) == abrev)
                total += HorasAsigGrupo(TextoDe(fila.ASIG), TextoDe(fila.NIVEL),
                                        TextoDe(fila.CURSO))
                         * fila.NGR[k];
    }
    return total;
}

int HorasClaseEntidad(int tipo, int i)
{
    switch (tipo) {
    case TipoGrupo:
        return HorasClaseGrupo(i);
    case TipoProf:
        return HorasClaseProf(i);
    case TipoAula:
        return HorasClaseAula(i);
    default:
        return 0;
    }
}

std::vector<int> HorasClaseEntidades(int tipo, int cuenta)
{
    // A negative count gives an empty vector.
    std::vector<int> horas(static_cast<std::size_t>(std::max(cuenta, 0)), 0);
    int capacidad = 0;
    switch (tipo) {
    case TipoGrupo:
        capacidad = CapGrup;
        break;
    case TipoProf:
        // Teachers count only when VecProf exists, because the teacher pass below reads VecProf.
        capacidad = VecProf ? CapProf : 0;
        break;
    case TipoAula:
        capacidad = CapAula;
        break;
    default:
        break;
    }
    // Entities past the capacity stay at 0.
    const int validas = std::min(static_cast<int>(horas.size()), capacidad);
    if (validas <= 0)
        return horas;

    // The lines, each added to its entity as HorasClaseLineas adds it, and
    // each connection's grid once per entity.
    if (VecAsig && VecConex) {
        std::unordered_set<long long> hechas;
        for (int k = 0; k < NumAsig && k < CapAsig; ++k) {
            const RegAsig& a = VecAsig[k];
            const int i = IndiceDe(a, tipo);
            if (a.Id == Ninguno || i < 0 || i >= validas)
                continue;
            SumarLinea(a, tipo, i, horas[static_cast<std::size_t>(i)], [&](int c) {
                // The key joins entity and connection: entity 2 with connection 5, under 10
                // connections, gives 25. It is unique because SumarLinea passes only c below
                // NumConexiones.
                return hechas.insert(static_cast<long long>(i) * NumConexiones + c).second;
            });
        }
    }

    // A teacher's groups in subjects-of-teachers rows, each row's hours
    // measured once, over an index of the lines HorasAsigGrupo looks for.
    if (tipo == TipoProf && VecAsigProf) {
        // Built only when some row names a known teacher, because building it walks every line.
        std::optional<LineasSinProfesor> lineas;
        std::unordered_map<std::string_view, std::vector<int>> profes;
        // Teachers who share an abbreviation each get the row's hours.
        for (int t = 0; t < validas; ++t)
            if (const std::string_view abrev = TextoDe(VecProf[t].ABREV); !abrev.empty())
                profes[abrev].push_back(t);
        for (int r = 0; r < NumAsigProf && r < CapAsigProf; ++r) {
            const RegAsigProf& fila = VecAsigProf[r];
            // -1 means not measured yet, so a row is measured at most once however many of its
            // places match.
            int horasFila = -1;
            for (int k = 0; k < ProfesPorAsigProf; ++k) {
                const auto hallados = profes.find(TextoDe(fila.PR[k]));
                if (hallados == profes.end())
                    continue;
                if (horasFila < 0) {
                    if (!lineas)
                        lineas.emplace();
                    horasFila = lineas->HorasAsigGrupo(TextoDe(fila.ASIG), TextoDe(fila.NIVEL),
                                                       TextoDe(fila.CURSO));
                }
                for (int t : hallados->second)
                    horas[static_cast<std::size_t>(t)] += horasFila * fila.NGR[k];
            }
        }
    }
    return horas;
}

int HorasAsigGrupo(std::string_view asignatura, std::string_view nivel, std::string_view curso)
{
    if (!VecGrup || !VecAsig)
        return 0;
    // The first group of that level and course with a matching line decides the answer; later
    // groups are not looked at.
    for (int g = 0; g < NumGrup && g < CapGrup; ++g) {
        const RegEntidad& grupo = VecGrup[g];
        if (grupo.Id == Ninguno || TextoDe(grupo.NIVEL) != nivel || TextoDe(grupo.CURSO) != curso)
            continue;
        for (int k = 0; k < NumAsig && k < CapAsig; ++k) {
            const RegAsig& a = VecAsig[k];
            // The first characters settle most lines without measuring them.
            if (a.Id != Ninguno && a.PROF[0] == '*' && TextoDe(a.PROF) == "*"
                && (asignatura.empty() || a.ASIG[0] == asignatura[0])
                && TextoDe(a.ASIG) == asignatura && TextoDe(a.GRUP) == TextoDe(grupo.ABREV))
                return LeerMedias(TextoDe(a.NHORAS));
        }
    }
    return 0;
}

namespace {

// The lines CargaPonderadaGrupo weighs: in use, of a subject name in use.
bool LineaPonderada(const RegAsig& a)
{
    // The index is also bounded by the capacity, because VecNomAsg is read at it.
    return a.Id != Ninguno && a.IdxNomAsg >= 0 && a.IdxNomAsg < NumNomAsg
           && a.IdxNomAsg < CapNomAsg;
}

// Adds line a's hours times its weighting to suma unless its connection
// was weighed already (marcar answers whether it is the first time).
template <typename Marcar> void PonderarLinea(const RegAsig& a, long long& suma, Marcar marcar)
{
    const bool conexion = a.NCON >= 0 && a.NCON < NumConexiones;
    // A line whose connection was already weighed adds nothing; lines without a connection always
    // add.
    if (conexion && !marcar(a.NCON))
        return;
    const long long horasLinea = LeerMedias(TextoDe(a.NHORAS));
    // For example, 6 hours with a weighting of 3 add 18.
    suma += horasLinea * VecNomAsg[a.IdxNomAsg].POND;
}

int CargaDeSuma(long long suma, int horas)
{
    // Zero or negative hours give a load of 1, so there is no division by zero.
    if (horas < 1)
        return 1;
    // Integer division plus one: a sum of 50 over 12 hours gives 4 + 1 = 5, and a sum of 0 gives
    // 1.
    return static_cast<int>(suma / horas + 1);
}

} // namespace

int CargaPonderadaGrupo(int g, int horas)
{
    if (!VecAsig || !VecNomAsg)
        return 1;
    bool marcada[NumConexiones] = {};
    long long suma = 0;
    for (int k = 0; k < NumAsig && k < CapAsig; ++k) {
        const RegAsig& a = VecAsig[k];
        if (a.IdxGrup == g && LineaPonderada(a))
            PonderarLinea(a, suma, [&](int c) { return !std::exchange(marcada[c], true); });
    }
    return CargaDeSuma(suma, horas);
}

std::vector<int> CargasPonderadasGrupos(const std::int32_t* horas, int grupos)
{
    // Every group starts at load 1, and missing data leaves it there.
    std::vector<int> cargas(static_cast<std::size_t>(std::max(grupos, 0)), 1);
    if (!VecAsig || !VecNomAsg || !horas)
        return cargas;
    // The lines in order, each added to its group as CargaPonderadaGrupo
    // adds it; each connection once per group.
    std::vector<long long> sumas(cargas.size(), 0);
    std::unordered_set<long long> marcadas;
    for (int k = 0; k < NumAsig && k < CapAsig; ++k) {
        const RegAsig& a = VecAsig[k];
        const int g = a.IdxGrup;
        if (g < 0 || g >= grupos || !LineaPonderada(a))
            continue;
        PonderarLinea(a, sumas[static_cast<std::size_t>(g)], [&](int c) {
            return marcadas.insert(static_cast<long long>(g) * NumConexiones + c).second;
        });
    }
    for (int g = 0; g < grupos; ++g)
        cargas[static_cast<std::size_t>(g)] = CargaDeSuma(sumas[static_cast<std::size_t>(g)], horas[g]);
    return cargas;
}

namespace {

// One four-character entry of the conditions code: a day character, a kind, and two digit
// characters giving a cell range.
struct Entrada
{
    char dia;
    char clase;
    int desde;
    int hasta;
};

Entrada LeerEntrada(const char* codigo, int e)
{
    const char* x = codigo + 4 * e;
    // Digits become numbers by subtracting '0' and are clamped to the day. For example, '3' and
    // '7' give the cells 3 to 6, the end being exclusive.
    return {x[0], x[1], std::max(x[2] - '0', 0), std::min(x[3] - '0', CeldasDia())};
}

int Dias()
{
    return std::clamp(NumDias, 0, MaxDias);
}

bool EsCuenta(const Entrada& e)
{
    // A count entry's digit day is the number of days on which the range must stay free; band and
    // interval entries are excluded.
    return e.dia >= '1' && e.dia <= '9' && e.clase != 'B' && e.clase != 'I' && e.clase != 'i';
}

// Day of a day letter, or -1 for "@", a letter past the week or anything else.
int DiaDeLetra(char dia)
{
    // With 5 days, 'C' is day 2 and 'F' is -1.
    return dia >= 'A' && dia < 'A' + Dias() ? dia - 'A' : -1;
}

// Whether the range [desde, hasta) of day dia holds an occupied cell or the
// position p.
bool RangoTomado(const std::int32_t* celdas, int dia, int desde, int hasta, int p)
{
    if (dia < 0 || dia >= Dias())
        return false;
    const int base = dia * CeldasDia();
    // Position p counts as taken, so a cell being tried is judged as if it were already occupied.
    for (int c = desde; c < hasta; ++c)
        if (celdas[base + c] >= 0 || base + c == p)
            return true;
    return false;
}

int BandasLibres(const std::int32_t* celdas, int dia, int p)
{
    int libres = 0;
    // Also bounded so that b + 1 stays inside LimitesBloques.
    for (int b = 0; b < NumBloques && b + 1 < MaxLimitesBloques; ++b) {
        const int desde = std::clamp(LimitesBloques[b], 0, CeldasDia());
        const int hasta = std::clamp(LimitesBloques[b + 1], 0, CeldasDia());
        if (!RangoTomado(celdas, dia, desde, hasta, p))
            ++libres;
    }
    return libres;
}

int BandasPedidas(const Entrada& e)
{
    const int n = e.desde;
    // A request for more bands than exist is capped at one less than the number of bands. With 3
    // bands, asking 5 gives 2 and asking 3 gives 3.
    return n > NumBloques ? NumBloques - 1 : n;
}

bool CodigoVacio(const char* codigo)
{
    return !codigo || codigo[0] == 0;
}

} // namespace

int CumpleCondIntervalo(const std::int32_t* celdas, const char* codigo, int p, char umbral,
                        int* entrada)
{
    if (entrada)
        *entrada = -1;
    auto falla = [&](int k, int cuanto) {
        if (entrada)
            *entrada = k;
        return cuanto;
    };
    if (!celdas || CodigoVacio(codigo))
        return 0;
    // A position outside the week counts as none, and then only count entries can fail, since
    // interval and band entries need p's day.
    if (p < 0 || p >= CeldasSemana())
        p = -1;
    const int d = p >= 0 ? p / CeldasDia() : -1;
    // Entries of zero bytes match no kind and are passed over.
    const int entradas = LongCondiciones / 4;
    for (int k = 0; k < entradas; ++k) {
        const Entrada e = LeerEntrada(codigo, k);
        if (EsCuenta(e)) {
            // Count entries whose kind is below umbral, compared as unsigned bytes, are left out.
            if (static_cast<unsigned char>(e.clase) < static_cast<unsigned char>(umbral))
                continue;
            const int n = e.dia - '0';
            int libres = 0;
            for (int dia = 0; dia < Dias(); ++dia)
                if (!RangoTomado(celdas, dia, e.desde, e.hasta, p))
                    ++libres;
            // Answers the shortfall and names the entry: 3 days needed with 1 free answers 2.
            if (libres < n)
                return falla(k, n - libres);
        } else if (e.clase == 'I' && k + 1 < entradas && codigo[4 * (k + 1) + 1] == 'i') {
            const Entrada f = LeerEntrada(codigo, k + 1);
            if (e.dia == '@') {
                if (d >= 0 && RangoTomado(celdas, d, e.desde, e.hasta, p)
                    && RangoTomado(celdas, d, f.desde, f.hasta, p))
                    return falla(k, 2);
            } else {
                const int diaE = DiaDeLetra(e.dia), diaF = DiaDeLetra(f.dia);
                if (d >= 0 && (diaE == d || diaF == d)
                    && RangoTomado(celdas, diaE, e.desde, e.hasta, p)
                    && RangoTomado(celdas, diaF, f.desde, f.hasta, p))
                    return falla(k, 2);
            }
        } else if (e.clase == 'B') {
            // A band entry applies only on p's day: '@' matches any day, and a letter matches only
            // its own day.
            if (d < 0 || (e.dia != '@' && DiaDeLetra(e.dia) != d))
                continue;
            const int n = BandasPedidas(e);
            const int libres = BandasLibres(celdas, d, p);
            if (libres < n)
                return falla(k, n - libres);
        }
    }
    return 0;
}

int CumpleCondSesiones(const std::int32_t* celdas, const char* codigo)
{
    if (!celdas || CodigoVacio(codigo))
        return 0;
    const int entradas = LongCondiciones / 4;
    int total = 0;
    for (int k = 0; k < entradas; ++k) {
        const Entrada e = LeerEntrada(codigo, k);
        if (EsCuenta(e)) {
            int libres = 0;
            for (int dia = 0; dia < Dias(); ++dia)
                if (!RangoTomado(celdas, dia, e.desde, e.hasta, -1))
                    ++libres;
            // Every count entry adds its need minus its free days; 2 needed with 4 free adds -2.
            total += (e.dia - '0') - libres;
        } else if (e.clase == 'I' && k + 1 < entradas && codigo[4 * (k + 1) + 1] == 'i') {
            const Entrada f = LeerEntrada(codigo, k + 1);
            if (e.dia == '@') {
                // With '@', every day adds one for each of the two ranges that is taken.
                for (int dia = 0; dia < Dias(); ++dia)
                    total += RangoTomado(celdas, dia, e.desde, e.hasta, -1)
                             + RangoTomado(celdas, dia, f.desde, f.hasta, -1);
            } else {
                total += RangoTomado(celdas, DiaDeLetra(e.dia), e.desde, e.hasta, -1)
                         + RangoTomado(celdas, DiaDeLetra(f.dia), f.desde, f.hasta, -1);
            }
        } else if (e.clase == 'B') {
            const int n = BandasPedidas(e);
            const int desde = e.dia == '@' ? 0 : DiaDeLetra(e.dia);
            const int hasta = e.dia == '@' ? Dias() - 1 : desde;
            // An unknown day letter gives desde -1, and the loop does not run.
            for (int dia = std::max(desde, 0); desde >= 0 && dia <= hasta; ++dia)
                total += n - BandasLibres(celdas, dia, -1);
        }
    }
    // The total is clamped at 0.
    return std::max(total, 0);
}
