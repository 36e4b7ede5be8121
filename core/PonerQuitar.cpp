#include "core/Cadena.h"

#include "core/CadenaInterna.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace cadena;

namespace {

// Separator entries of a change list carry this session number.
constexpr int SesionSeparador = 20000;

// Cell offset of a part from its ring position.
int DesplazamientoParte(const RegSesion& s)
{
    return (s.Desplazamiento + s.NumParte) * UnidadCeldas();
}

// The parts of one ring, gathered once so that a sweep of the week compares
// each cell with a short list instead of walking a ring per cell. A ring too
// long for the list, or one that does not close, is tested cell by cell.
class MiembrosCadena
{
public:
    explicit MiembrosCadena(int indice) : m_indice(indice)
    {
        // The head's place and the parts of real lines are noted in the
        // same walk: LugarCabeza's rule over the same parts in the same
        // order.
        int mejorValor = 1000;
        const bool recorrida = RecorrerCadena(indice, [&](int j, const RegSesion& s) {
            if (m_n == static_cast<int>(m_partes.size())) {
                m_completa = false;
                return false;
            }
            if (EsParteReal(s)) {
                ++m_reales;
                m_puesta = m_puesta || s.Posicion >= 0;
                if (s.Desplazamiento + s.NumParte < mejorValor) {
                    mejorValor = s.Desplazamiento + s.NumParte;
                    m_lugarCabeza = m_n;
                }
            }
            m_partes[m_n++] = j;
            m_menor = std::min(m_menor, j);
            m_mayor = std::max(m_mayor, j);
            return true;
        });
        m_completa = recorrida && m_completa;
        // Indexes within 64 of each other, as a ring's parts mostly are,
        // are told by one bit each.
        if (m_n > 0 && m_mayor - m_menor < 64)
            for (int k = 0; k < m_n; ++k)
                m_bits |= std::uint64_t{1} << (m_partes[k] - m_menor);
    }

    // Whether the list holds the whole ring (the ring closes within it).
    bool Completa() const { return m_completa; }

    // The parts as the walk from the index given met them.
    int Tamano() const { return m_n; }
    int Parte(int k) const { return m_partes[static_cast<std::size_t>(k)]; }

    // Whether v is on the list; any v, a free cell's negative value too.
    bool Listada(int v) const
    {
        // A v below m_menor wraps round to a distance past any ring.
        const unsigned distancia = static_cast<unsigned>(v) - static_cast<unsigned>(m_menor);
        if (m_bits)
            return distancia < 64 && (m_bits >> distancia) & 1;
        if (distancia > static_cast<unsigned>(m_mayor - m_menor))
            return false;
        for (int k = 0; k < m_n; ++k)
            if (m_partes[static_cast<std::size_t>(k)] == v)
                return true;
        return false;
    }

    // The parts' indexes v all have unsigned(v) - Menor() < Alcance(); any
    // index of a part that does not is not on the list.
    unsigned Menor() const { return static_cast<unsigned>(m_menor); }
    unsigned Alcance() const { return static_cast<unsigned>(m_mayor - m_menor) + 1u; }

    // Whether v is a part of the ring: on the list of a ring that closes
    // within it, else as MismaCadena tells.
    bool Contiene(int v) const { return m_completa ? Listada(v) : MismaCadena(v, m_indice); }

    // The place on the list of CabezaCadena(indice): the same rule over the
    // same walk, as the list holds the walk of a ring that closes.
    // Noted as the list was made: the parts do not change while it is used.
    int LugarCabeza() const { return m_lugarCabeza; }

    // How many of the listed parts are of real lines, and whether one of
    // them has a position, noted as the list was made.
    int Reales() const { return m_reales; }
    bool Puesta() const { return m_puesta; }

private:
    int m_indice;
    std::array<int, 128> m_partes; // the first m_n only: left unset, as it is made per ring
    int m_n = 0;
    int m_menor = CapSesion, m_mayor = -1;
    std::uint64_t m_bits = 0; // bit v - m_menor for each part v, when they fit
    int m_lugarCabeza = 0;
    int m_reales = 0;
    bool m_puesta = false;
    bool m_completa = true;
};

// The cells [desde, hasta) of the week a sweep for the ring must look at.
struct Tramo
{
    int desde, hasta;
};

// The cells c of [desde, hasta), at most 64 of them, whose value v has
// unsigned(v) - menor < alcance, as bit c - desde each. Four cells at a time
// where the processor allows: most cells of a sweep hold other rings, and
// are passed over without a look at each.
std::uint64_t CeldasCercanas(const std::int32_t* celdas, int desde, int hasta, unsigned menor,
                             unsigned alcance)
{
    std::uint64_t bits = 0;
    int c = desde;
#if defined(__SSE2__)
    // An unsigned comparison, as a signed one with the top bit turned over:
    // v - (menor + 2^31) is v - menor with its top bit turned over, as
    // adding 2^31 and turning the top bit over are the same modulo 2^32.
    const __m128i base = _mm_set1_epi32(static_cast<int>(menor + 0x80000000u));
    const __m128i tope = _mm_set1_epi32(static_cast<int>(alcance ^ 0x80000000u));
    // Eight cells at a time: the two comparisons' lanes (all ones or all
    // zeros) keep their value when packed with saturation to bytes, one
    // byte per cell in order.
    for (; c + 8 <= hasta; c += 8) {
        const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(celdas + c));
        const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(celdas + c + 4));
        const __m128i m0 = _mm_cmplt_epi32(_mm_sub_epi32(v0, base), tope);
        const __m128i m1 = _mm_cmplt_epi32(_mm_sub_epi32(v1, base), tope);
        const __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(m0, m1), _mm_setzero_si128());
        const int ocho = _mm_movemask_epi8(bytes);
        bits |= static_cast<std::uint64_t>(ocho) << (c - desde);
    }
    for (; c + 4 <= hasta; c += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(celdas + c));
        const int cuatro =
            _mm_movemask_ps(_mm_castsi128_ps(_mm_cmplt_epi32(_mm_sub_epi32(v, base), tope)));
        bits |= static_cast<std::uint64_t>(cuatro) << (c - desde);
    }
#endif
    for (; c < hasta; ++c)
        if (static_cast<unsigned>(celdas[c]) - menor < alcance)
            bits |= std::uint64_t{1} << (c - desde);
    return bits;
}

// The cells c of [desde, hasta), at most 64 of them, that hold a part of
// the listed ring of a ring that closes, as bit c - desde each.
std::uint64_t CeldasDeLista(const std::int32_t* celdas, int desde, int hasta,
                            const MiembrosCadena& cadena)
{
    std::uint64_t halladas = CeldasCercanas(celdas, desde, hasta, cadena.Menor(), cadena.Alcance());
    for (std::uint64_t cercanas = halladas; cercanas; cercanas &= cercanas - 1) {
        const int bit = std::countr_zero(cercanas);
        if (!cadena.Listada(celdas[desde + bit]))
            halladas &= ~(std::uint64_t{1} << bit);
    }
    return halladas;
}

// Writes valor into the cells bloque + b of room a (e) for each bit b of
// halladas, with their bits.
[[gnu::noinline]] void EscribirCeldasAula(RegEntidad* e, int a, int bloque, std::uint64_t halladas,
                                          int valor)
{
    OcupacionAulas& o = Ocupacion;
    if (valor >= 0 || !o.valida || a >= o.capacidad) {
        for (; halladas; halladas &= halladas - 1)
            EscribirCelda(e, bloque + std::countr_zero(halladas), valor, a);
        return;
    }
    // A sweep frees cells that hold a part (CeldasDeLista lists no free
    // cell): EscribirCelda would take each from the room's count and clear
    // its bit, as here with the word and bit worked out once.
    const std::size_t palabras = static_cast<std::size_t>(o.palabras);
    std::uint64_t* const bits = o.bits.data() + static_cast<unsigned>(a) / 64u;
    const std::uint64_t quitar = ~(std::uint64_t{1} << (static_cast<unsigned>(a) % 64u));
    int& cuenta = o.cuentas[static_cast<std::size_t>(a)];
    for (; halladas; halladas &= halladas - 1) {
        const int c = bloque + std::countr_zero(halladas);
        e->Celdas[c] = valor;
        if (c < o.semana)
            --cuenta;
        bits[static_cast<std::size_t>(c) * palabras] &= quitar;
    }
}

// Writes valor into each cell of the tramo of entity i of array k (e) that
// holds a part of the ring, for a ring that does not close within its list:
// each cell's part is asked of Contiene.
void LimpiarCeldas(RegEntidad* e, ClaseOcupante k, int i, const MiembrosCadena& cadena, int valor,
                   Tramo tramo)
{
    if (!e->Celdas)
        return;
    bool escrita = false;
    const int aula = k == OcupaAula ? i : -1;
    for (int c = tramo.desde; c < tramo.hasta; ++c)
        if (e->Celdas[c] >= 0 && cadena.Contiene(e->Celdas[c])) {
            EscribirCelda(e, c, valor, aula);
            escrita = true;
        }
    if (escrita)
        AnotarEntidad(e, NumeroEntidad(k, i));
}

// LimpiarCeldas for a ring that closes within its list: only the cells
// near the ring's indexes are looked at one by one; free cells (negative)
// are never near.
[[gnu::always_inline]] inline void LimpiarCeldasLista(RegEntidad* e, ClaseOcupante k, int i,
                                                      const MiembrosCadena& cadena, int valor,
                                                      Tramo tramo)
{
    std::int32_t* const celdas = e->Celdas;
    if (!celdas)
        return;
    bool escrita = false;
    for (int bloque = tramo.desde; bloque < tramo.hasta; bloque += 64) {
        std::uint64_t halladas =
            CeldasDeLista(celdas, bloque, std::min(bloque + 64, tramo.hasta), cadena);
        if (!halladas)
            continue;
        escrita = true;
        if (k == OcupaAula) {
            EscribirCeldasAula(e, i, bloque, halladas, valor);
            continue;
        }
        for (; halladas; halladas &= halladas - 1)
            celdas[bloque + std::countr_zero(halladas)] = valor;
    }
    if (escrita)
        AnotarEntidad(e, NumeroEntidad(k, i));
}

// The sweeps of one take-out: each real candidate of each part taken out
// has its cells of the part's tramo that hold a part of the ring cleared.
// A sweep leaves no part of the ring in the cells it covered, and the
// other sweeps only free cells, so the same sweep again would change
// nothing: skipping it is only cheaper. An entity is marked as swept over
// the first tramo asked (the day of the ring, for all its parts when it
// stands whole); a sweep over another tramo is always made.
// The sweeps are gathered and made together, in the order asked: a sweep
// writes only cells of its own entity, and the log it feeds keeps the
// entities apart from the parts, so making it after the next part's
// position is cleared changes nothing either.
class Barridos
{
public:
    explicit Barridos(const MiembrosCadena& cadena) : m_cadena(cadena)
    {
        const std::size_t total = static_cast<std::size_t>(
            std::max(CapGrup, 0) + std::max(CapProf, 0) + std::max(CapAula, 0));
        if (Marcas.size() != total || ++Sello == 0) {
            Marcas.assign(total, 0);
            Sello = 1;
        }
    }
    ~Barridos() { Hacer(); }
    Barridos(const Barridos&) = delete;
    Barridos& operator=(const Barridos&) = delete;

    // Asks the sweep of each distinct real candidate of vec (array k) over
    // the tramo, writing valor.
    template <std::size_t N>
    void Pedir(ClaseOcupante k, RegEntidad* vec, int capacidad, const int (&candidatos)[N],
               int valor, Tramo tramo)
    {
        if (!vec)
            return;
        const int base = NumeroEntidad(k, 0);
        for (const int c : candidatos) {
            if (static_cast<unsigned>(c) >= static_cast<unsigned>(capacidad) || !EsIndiceReal(c))
                continue;
            if (!Nuevo(base + c, tramo))
                continue;
            if (m_n == static_cast<int>(m_pedidos.size()))
                Hacer();
            m_pedidos[static_cast<std::size_t>(m_n++)] = {&vec[c], k, c, valor, tramo};
        }
    }

    // Makes the sweeps asked so far.
    void Hacer()
    {
        const bool lista = m_cadena.Completa();
        for (int x = 0; x < m_n; ++x) {
            const Pedido& p = m_pedidos[static_cast<std::size_t>(x)];
            if (lista)
                LimpiarCeldasLista(p.e, p.k, p.i, m_cadena, p.valor, p.tramo);
            else
                LimpiarCeldas(p.e, p.k, p.i, m_cadena, p.valor, p.tramo);
        }
        m_n = 0;
    }

private:
    // false when the entity at mark n (NumeroEntidad) was already swept over
    // the tramo; otherwise notes it (when the tramo is the first asked) and
    // answers true.
    bool Nuevo(int n, Tramo tramo)
    {
        if (!m_fijado) {
            m_tramo = tramo;
            m_fijado = true;
        } else if (tramo.desde != m_tramo.desde || tramo.hasta != m_tramo.hasta) {
            return true;
        }
        std::uint32_t& marca = Marcas[static_cast<std::size_t>(n)];
        if (marca == Sello)
            return false;
        marca = Sello;
        return true;
    }

    struct Pedido
    {
        RegEntidad* e;
        ClaseOcupante k;
        int i;
        int valor;
        Tramo tramo;
    };

    // By NumeroEntidad: the take-out that last swept the entity (Sello), so
    // that no take-out has to clear the marks of the one before.
    static inline std::vector<std::uint32_t> Marcas;
    static inline std::uint32_t Sello = 0;
    const MiembrosCadena& m_cadena;
    std::array<Pedido, 32> m_pedidos; // the first m_n only: left unset, as it is made per ring
    int m_n = 0;
    Tramo m_tramo{0, 0};
    bool m_fijado = false;
};

} // namespace

namespace {

// The first candidate whose slot is in use (a real index of vec whose
// slot has an Id and cells): the entity a put writes into, or -1.
template <std::size_t N>
[[gnu::always_inline]] inline int PrimeraDe(const RegEntidad* vec, int capacidad,
                                            const int (&candidatos)[N])
{
    if (!vec)
        return -1;
    for (const int c : candidatos)
        if (static_cast<unsigned>(c) < static_cast<unsigned>(capacidad) && EsIndiceReal(c)
            && vec[c].Id < Ninguno && vec[c].Celdas)
            return c;
    return -1;
}

// PonerParte past its checks and ContarCambio: part indice (parte) put at
// ring position p, of the week, whose day's cells are dia. cadena, when
// given, lists the whole ring of the part (a ring that closes within the
// list), and tells the cells it holds at once.
int PonerParteEnDia(RegSesion& parte, int indice, int p, Tramo dia, bool estricto,
                    const MiembrosCadena* cadena)
{
    parte.Posicion = p + DesplazamientoParte(parte);
    AnotarParte(indice);

    const int grupos[] = {parte.GrupReasig, parte.Grup};
    const int profes[] = {parte.ProfReasig, parte.Prof, parte.ProfAsignado};
    const int aulas[] = {parte.AulaReasig, parte.Aula, parte.AulaAsignada};
    const int indices[3] = {PrimeraDe(VecGrup, CapGrup, grupos),
                            PrimeraDe(VecProf, CapProf, profes),
                            PrimeraDe(VecAula, CapAula, aulas)};
    RegEntidad* const ocupantes[3] = {
        indices[0] >= 0 ? &VecGrup[indices[0]] : nullptr,
        indices[1] >= 0 ? &VecProf[indices[1]] : nullptr,
        indices[2] >= 0 ? &VecAula[indices[2]] : nullptr,
    };
    // A cell already holding a part of the listed ring is of the same ring:
    // the walk from that part goes round the ring and meets indice. Any
    // other part is asked of MismaCadena, which also follows a link that
    // leads into the ring from outside it.
    auto mismaCadena = [&](int actual) {
        return (cadena && cadena->Listada(actual)) || MismaCadena(actual, indice);
    };
    // A part never spills into the next day, nor (with a damaged offset)
    // back into the day before.
    const int desde = std::max(parte.Posicion, dia.desde);
    const int hasta = std::min(parte.Posicion + parte.Duracion, dia.hasta);
    // The room's bit and count, as EscribirCelda would find them at each
    // cell: nothing the loop does before it returns changes the bits' state
    // (only the strict take-out, after which it returns at once). indice is
    // a part, so a cell written becomes occupied: a free one adds to the
    // room's count and sets its bit, an occupied one only sets the bit.
    OcupacionAulas& o = Ocupacion;
    const int aula = indices[OcupaAula];
    const bool conBits = aula >= 0 && o.valida && aula < o.capacidad;
    std::uint64_t* const palabraAula =
        conBits ? o.bits.data() + static_cast<unsigned>(aula) / 64u : nullptr;
    const std::uint64_t bitAula = std::uint64_t{1}
                                  << (static_cast<unsigned>(std::max(aula, 0)) % 64u);
    int* const cuentaAula = conBits ? &o.cuentas[static_cast<std::size_t>(aula)] : nullptr;
    const std::size_t palabras = static_cast<std::size_t>(o.palabras);
    const int semana = o.semana;
    bool choque = false;
    bool escritas[3] = {};
    for (int c = desde; c < hasta; ++c) {
        // Unrolled, each kind's own steps are settled as it is compiled.
#pragma GCC unroll 3
        for (int t = 0; t < 3; ++t) {
            RegEntidad* e = ocupantes[t];
            if (!e)
                continue;
            const int actual = e->Celdas[c];
            if (actual < 0 || actual == indice || mismaCadena(actual)) {
                if (!escritas[t])
                    AnotarEntidad(e, NumeroEntidad(static_cast<ClaseOcupante>(t), indices[t]));
                escritas[t] = true;
                if (t == OcupaAula && conBits) {
                    e->Celdas[c] = indice;
                    if (actual < 0 && c < semana)
                        ++*cuentaAula;
                    palabraAula[static_cast<std::size_t>(c) * palabras] |= bitAula;
                } else {
                    EscribirCelda(e, c, indice, t == OcupaAula ? indices[t] : -1);
                }
                continue;
            }
            if (estricto) {
                QuitarCadena(indice);
                return ParteRechazada;
            }
            choque = true;
        }
    }
    return choque ? ParteConChoque : PartePuesta;
}

// The cells of the day of cell p.
Tramo DiaDe(int p)
{
    const int inicio = p / CeldasDia() * CeldasDia();
    return {inicio, inicio + CeldasDia()};
}

// QuitarParte, its sweeps asked of those of the whole take-out, once its
// write has been counted (ContarCambio).
int QuitarParteDeCadena(RegSesion* parte, int indice, int antes, Barridos& barridos)
{
    const int posicion = parte->Posicion;
    parte->Posicion = -1;
    AnotarParte(indice);

    // Every real candidate is cleared, not only the one a put would choose:
    // a reassignment to a deleted slot makes the put fall back to the next
    // candidate, and its cells must not stay behind.
    // A ring is written only into the day of its ring position (a put never
    // spills into another day), so a placed part's ring is swept over that
    // day alone; the search takes parts out millions of times. A part without
    // a position is swept over the whole week.
    const int dia = CeldasDia();
    Tramo tramo{0, CeldasSemana()};
    const int anillo = posicion - DesplazamientoParte(*parte);
    if (posicion >= 0 && anillo >= 0 && anillo < tramo.hasta && dia > 0) {
        tramo.desde = anillo / dia * dia;
        tramo.hasta = tramo.desde + dia;
    }
    const int grupos[] = {parte->GrupReasig, parte->Grup};
    const int profes[] = {parte->ProfReasig, parte->Prof, parte->ProfAsignado};
    const int aulas[] = {parte->AulaReasig, parte->Aula, parte->AulaAsignada};
    barridos.Pedir(OcupaGrupo, VecGrup, CapGrup, grupos, -1, tramo);
    barridos.Pedir(OcupaProfe, VecProf, CapProf, profes, -2, tramo);
    barridos.Pedir(OcupaAula, VecAula, CapAula, aulas, -2, tramo);

    return antes == -1 ? posicion : antes;
}

// The ring position of a ring: where its head (cabeza) would start, else
// where the first placed part of a real line met by recorrer would start;
// -1 when none.
template <typename Recorrer>
int PosicionAnillo(const RegSesion& cabeza, Recorrer recorrer)
{
    if (EsParteReal(cabeza) && cabeza.Posicion >= 0)
        return cabeza.Posicion - DesplazamientoParte(cabeza);
    int posicion = -1;
    recorrer([&](int, const RegSesion& s) {
        if (EsParteReal(s) && s.Posicion >= 0)
            posicion = s.Posicion - DesplazamientoParte(s);
        return posicion < 0;
    });
    return posicion;
}

// Calls visitar(indice, parte) for the parts of the list of a ring that
// closes, from place desde round to the one before, as RecorrerCadena would
// from that part; stops when visitar answers false.
template <typename F>
void RecorrerLista(const MiembrosCadena& cadena, int desde, F visitar)
{
    const int n = cadena.Tamano();
    for (int k = 0; k < n; ++k) {
        const int j = cadena.Parte(desde + k < n ? desde + k : desde + k - n);
        if (!visitar(j, VecSesion[j]))
            return;
    }
}

// QuitarCadena of the part at place desde of the list of a ring that
// closes, whose head (CabezaCadena of that part) is at place cabeza: the
// parts are taken out in the order of the walk from it, and an entity's
// cells are swept once for all of them.
int QuitarLista(const MiembrosCadena& cadena, int desde, int cabeza)
{
    const int posicion = PosicionAnillo(VecSesion[cadena.Parte(cabeza)], [&](auto visitar) {
        RecorrerLista(cadena, desde, visitar);
    });
    // The parts' writes are counted together: nothing between them reads
    // the count.
    if (cadena.Reales() > 0)
        ContarCambio(static_cast<unsigned long long>(cadena.Reales()));
    Barridos barridos(cadena);
    RecorrerLista(cadena, desde, [&](int j, RegSesion& s) {
        if (EsParteReal(s))
            QuitarParteDeCadena(&s, j, -1, barridos);
        return true;
    });
    barridos.Hacer();
    SolucionModificada = true;
    return posicion >= 0 ? posicion : -1;
}

} // namespace

int PonerParte(RegSesion* parte, int indice, int p, bool estricto)
{
    if (indice < 0 || indice > UltimaSesion || !parte || parte != PtrSesion(indice))
        return ParteRechazada;
    ContarCambio();
    if (p < 0 || p >= CeldasSemana())
        return ParteRechazada;
    return PonerParteEnDia(*parte, indice, p, DiaDe(p), estricto, nullptr);
}

int PonerCadena(int i, int p, int* choques)
{
    if (choques)
        *choques = 0;
    if (i < 0 || i > UltimaSesion || !PtrSesion(i) || p < 0 || p >= CeldasSemana())
        return -1;

    // A ring that closes is walked once: its list, from i, is the walk
    // CabezaCadena(i) makes, and the walks from the head are the list from
    // the head's place round. A ring that does not close is walked as it
    // goes.
    const MiembrosCadena cadena(i);
    const bool lista = cadena.Completa();
    const int lugar = lista ? cadena.LugarCabeza() : 0;
    const int cabeza = lista ? cadena.Parte(lugar) : CabezaCadena(i);
    auto recorrer = [&](auto visitar) {
        if (lista)
            RecorrerLista(cadena, lugar, visitar);
        else
            RecorrerCadena(cabeza, visitar);
    };

    // A ring that stands elsewhere is moved: its old cells would otherwise
    // keep naming parts that no longer cover them.
    // The list of a ring that closes noted it, over the same parts.
    bool puesta = lista && cadena.Puesta();
    if (!lista)
        RecorrerCadena(cabeza, [&](int, const RegSesion& s) {
            puesta = EsParteReal(s) && s.Posicion >= 0;
            return !puesta;
        });
    if (puesta) {
        // The head's own head is itself: it is the first part of least
        // offset on the walk from it.
        if (lista)
            QuitarLista(cadena, lugar, lugar);
        else
            QuitarCadena(cabeza);
    }

    // What PonerParte checks of each part holds here: j comes from a walk,
    // and p was checked above.
    // The writes of the parts after the first are counted together once
    // they are made: only the first part's put is strict, and so the only
    // one that may take the ring out again (and count that); the others
    // read neither the count nor what follows it, so the bits and the log
    // stand for the count as they did after the first part's.
    const Tramo dia = DiaDe(p);
    bool primera = true;
    bool rechazada = false;
    unsigned long long siguientes = 0;
    recorrer([&](int j, RegSesion& s) {
        if (!EsParteReal(s))
            return true;
        int r = ParteRechazada;
        if (j <= UltimaSesion) {
            if (primera)
                ContarCambio();
            else
                ++siguientes;
            r = PonerParteEnDia(s, j, p, dia, primera, lista ? &cadena : nullptr);
        }
        if (r == ParteRechazada) {
            rechazada = primera;
            return false;
        }
        if (r == ParteConChoque && choques)
            ++*choques;
        primera = false;
        return true;
    });
    if (siguientes > 0)
        ContarCambio(siguientes);
    SolucionModificada = true;
    // Not 0 for a refusal, as part 0 can be a head.
    return rechazada ? -1 : cabeza;
}

int QuitarParte(RegSesion* parte, int indice, int antes)
{
    if (!parte || parte != PtrSesion(indice))
        return antes;
    const MiembrosCadena cadena(indice);
    ContarCambio();
    Barridos barridos(cadena);
    return QuitarParteDeCadena(parte, indice, antes, barridos);
}

int QuitarCadena(int i)
{
    if (i < 0 || !PtrSesion(i))
        return -1;

    // The parts of a ring that closes are gathered once, and an entity's
    // cells are swept once for all of them; a broken ring is taken out part
    // by part, each seen from its own part.
    const MiembrosCadena cadena(i);
    if (cadena.Completa())
        return QuitarLista(cadena, 0, cadena.LugarCabeza());

    // The ring position is where the head would start: the head's position
    // less its own offset, so that any part given answers the same cell.
    const int posicion = PosicionAnillo(VecSesion[CabezaCadena(i)],
                                        [&](auto visitar) { RecorrerCadena(i, visitar); });
    RecorrerCadena(i, [&](int j, RegSesion& s) {
        if (EsParteReal(s))
            QuitarParte(&s, j, -1);
        return true;
    });
    SolucionModificada = true;
    return posicion >= 0 ? posicion : -1;
}

int DeshacerCambios(int k)
{
    if (k < 0 || k >= CapCombinaciones)
        return 0;
    const RegCombinacion& comb = TablaCombinaciones[k];
    const int n = std::clamp(static_cast<int>(comb.NumCambios), 0, MaxCambios);
    auto valida = [](const Cambio& c) {
        return c.Sesion != SesionSeparador && c.Sesion >= 0 && c.Sesion <= UltimaSesion;
    };
    for (int e = n - 1; e >= 0; --e)
        if (valida(comb.Cambios[e]) && comb.Cambios[e].Origen >= 0)
            QuitarCadena(comb.Cambios[e].Sesion);
    int choques = 0;
    for (int e = n - 1; e >= 0; --e)
        if (valida(comb.Cambios[e]) && comb.Cambios[e].Destino >= 0) {
            int choquesCadena = 0;
            PonerCadena(comb.Cambios[e].Sesion, comb.Cambios[e].Destino, &choquesCadena);
            choques += choquesCadena;
        }
    return choques;
}
