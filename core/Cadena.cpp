#include "core/Cadena.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Separator entries of a change list carry this session number.
constexpr int SesionSeparador = 20000;

// The most entries a comparison lists from one ring at one position: a
// connection holds at most 100 lines, so 200 leaves room for split parts.
constexpr int MaxListaComparar = 200;

bool EsLineaReal(const RegSesion& s)
{
    return s.Asig >= 0 && s.Asig < CapAsig;
}

RegEntidad* Entidad(RegEntidad* vec, int capacidad, int indice)
{
    if (!vec || indice < 0 || indice >= capacidad || !EsIndiceReal(indice))
        return nullptr;
    return &vec[indice];
}

int PrimeraReal(std::initializer_list<int> candidatos)
{
    for (int c : candidatos)
        if (EsIndiceReal(c))
            return c;
    return Ninguno;
}

// Cell offset of a part from its ring position.
int DesplazamientoParte(const RegSesion& s)
{
    return (s.Desplazamiento + s.NumParte) * UnidadCeldas();
}

// Calls visitar(indice, parte) for each part of the ring from inicio, once,
// stopping at a link out of range or after CapSesion links, or when visitar
// answers false. Answers false when the walk was cut short by a bad link.
template <typename F>
bool RecorrerCadena(int inicio, F visitar)
{
    int j = inicio;
    for (int pasos = 0; pasos < CapSesion; ++pasos) {
        RegSesion* s = PtrSesion(j);
        if (!s)
            return false;
        if (!visitar(j, *s))
            return true;
        j = s->Siguiente;
        if (j == inicio)
            return true;
    }
    return false;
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
        m_completa = RecorrerCadena(indice, [&](int j, const RegSesion& s) {
            if (m_n == static_cast<int>(m_partes.size())) {
                m_completa = false;
                return false;
            }
            if (EsLineaReal(s)) {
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
        }) && m_completa;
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

// The occupied cells of the rooms by cell (AulasOcupadas), and what they
// were worked out from.
struct OcupacionAulas
{
    std::vector<std::uint64_t> bits; // palabras words per cell
    std::vector<int> cuentas;        // occupied cells of each room in the week
    int semana = 0;                  // the week's cells the counts cover
    int palabras = 0;
    bool valida = false;
    unsigned long long cambios = 0; // CambiosCeldas they stand for
    const RegEntidad* vec = nullptr;
    int capacidad = 0;
} Ocupacion;

// The log of RegistroCeldas while it is kept, each part and entity once.
struct EstadoRegistro
{
    RegistroCeldas registro;
    bool activo = false;
    unsigned long long cambios = 0; // CambiosCeldas the log stands for
    std::vector<char> parteAnotada;   // by part
    std::vector<char> entidadAnotada; // groups, then teachers, then rooms
    std::vector<int> numeros;         // the marks set, one per logged entity
    const RegEntidad* vectores[3] = {}; // the arrays the marks stand for
} Registro;

// Past this many entries a full count is cheaper than the log.
constexpr std::size_t TopeRegistro = std::size_t{1} << 16;

// Which array an entity the primitives write belongs to.
enum ClaseOcupante { OcupaGrupo, OcupaProfe, OcupaAula };

// The place of entity i of array k among the marks of the log: groups, then
// teachers, then rooms. The primitives know both, so the log never has to
// work out from a pointer whose entity it is.
int NumeroEntidad(ClaseOcupante k, int i)
{
    switch (k) {
    case OcupaGrupo:
        return i;
    case OcupaProfe:
        return CapGrup + i;
    case OcupaAula:
        break;
    }
    return CapGrup + CapProf + i;
}

[[gnu::noinline]] void CerrarRegistro()
{
    EstadoRegistro& r = Registro;
    for (int k : r.registro.partes)
        if (k >= 0 && k < static_cast<int>(r.parteAnotada.size()))
            r.parteAnotada[static_cast<std::size_t>(k)] = 0;
    for (int n : r.numeros)
        r.entidadAnotada[static_cast<std::size_t>(n)] = 0;
    r.activo = false;
    r.registro.completo = false;
    r.registro.partes.clear();
    r.registro.entidades.clear();
    r.numeros.clear();
}

// The log's writers are called at every write of the search: inlined, a
// part or entity already logged (or no log kept) costs a test or two.
[[gnu::always_inline]] inline void AnotarParte(int indice)
{
    EstadoRegistro& r = Registro;
    if (!r.activo)
        return;
    if (static_cast<std::size_t>(static_cast<unsigned>(indice)) >= r.parteAnotada.size()
        || r.registro.partes.size() >= TopeRegistro) {
        CerrarRegistro();
        return;
    }
    if (r.parteAnotada[static_cast<std::size_t>(indice)])
        return;
    r.parteAnotada[static_cast<std::size_t>(indice)] = 1;
    r.registro.partes.push_back(indice);
}

// Logs entity e, the one at mark n (NumeroEntidad).
[[gnu::always_inline]] inline void AnotarEntidad(const RegEntidad* e, int n)
{
    EstadoRegistro& r = Registro;
    if (!r.activo)
        return;
    if (static_cast<std::size_t>(static_cast<unsigned>(n)) >= r.entidadAnotada.size()) {
        CerrarRegistro();
        return;
    }
    if (r.entidadAnotada[static_cast<std::size_t>(n)])
        return;
    if (r.numeros.size() >= TopeRegistro) {
        CerrarRegistro();
        return;
    }
    r.entidadAnotada[static_cast<std::size_t>(n)] = 1;
    r.numeros.push_back(n);
    r.registro.entidades.push_back(e);
}

// A write of the placement primitives: the bits follow it while they stood
// for the cells before it; so does the log. veces writes in a row, with
// nothing read between, count as one call per write: after the first, the
// bits and the log stand for CambiosCeldas, and each further call only adds
// one to all three.
void ContarCambio(unsigned long long veces = 1)
{
    if (Registro.activo && Registro.cambios != CambiosCeldas)
        CerrarRegistro();
    const bool seguidas = Ocupacion.valida && Ocupacion.cambios == CambiosCeldas;
    CambiosCeldas += veces;
    Registro.cambios = CambiosCeldas;
    if (seguidas)
        Ocupacion.cambios = CambiosCeldas;
    else
        Ocupacion.valida = false;
}

// Sets cell c of e and, when e is room a of VecAula (a is -1 for the other
// entities), its bit.
[[gnu::always_inline]] inline void EscribirCelda(RegEntidad* e, int c, std::int32_t valor, int a)
{
    if (a < 0 || !Ocupacion.valida) {
        e->Celdas[c] = valor;
        return;
    }
    const bool antes = e->Celdas[c] >= 0;
    e->Celdas[c] = valor;
    if (a >= Ocupacion.capacidad)
        return;
    if (c < Ocupacion.semana && antes != (valor >= 0))
        Ocupacion.cuentas[static_cast<std::size_t>(a)] += valor >= 0 ? 1 : -1;
    std::uint64_t& palabra =
        Ocupacion.bits[static_cast<std::size_t>(c) * Ocupacion.palabras + a / 64];
    const std::uint64_t bit = std::uint64_t{1} << (a % 64);
    palabra = valor >= 0 ? palabra | bit : palabra & ~bit;
}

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
        const int cuatro = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmplt_epi32(_mm_sub_epi32(v, base), tope)));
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

int GrupoDeParte(const RegSesion& parte)
{
    return PrimeraReal({parte.GrupReasig, parte.Grup});
}

int ProfDeParte(const RegSesion& parte)
{
    return PrimeraReal({parte.ProfReasig, parte.Prof, parte.ProfAsignado});
}

int AulaDeParte(const RegSesion& parte)
{
    return PrimeraReal({parte.AulaReasig, parte.Aula, parte.AulaAsignada});
}

bool MismaCadena(int a, int b)
{
    const RegSesion* sa = PtrSesion(a);
    const RegSesion* sb = PtrSesion(b);
    if (!sa || !sb)
        return false;
    if (a == b)
        return true;
    if (sa->Siguiente == a || sb->Siguiente == b)
        return false;
    bool encontrada = false;
    RecorrerCadena(a, [&](int j, const RegSesion&) {
        encontrada = j == b;
        return !encontrada;
    });
    return encontrada;
}

namespace {

// The Asig of every part of a real line of the ring of i standing at p, or
// false when the list would pass its room or the ring does not close.
bool LineasEnPosicion(int i, int p, std::array<int, MaxListaComparar>& lista, int& n)
{
    n = 0;
    bool cabe = true;
    const bool cerrada = RecorrerCadena(i, [&](int, const RegSesion& s) {
        if (EsLineaReal(s) && s.Posicion == p) {
            if (n == MaxListaComparar) {
                cabe = false;
                return false;
            }
            lista[n++] = s.Asig;
        }
        return true;
    });
    return cabe && cerrada;
}

bool Involucra(const RegSesion& s, int tipo, int e)
{
    switch (tipo) {
    case TipoGrupo:
        return s.GrupReasig == e || s.Grup == e;
    case TipoProf:
        return s.ProfReasig == e || s.Prof == e || s.ProfAsignado == e;
    case TipoAula:
        return s.AulaReasig == e || s.Aula == e || s.AulaAsignada == e;
    default:
        return false;
    }
}

bool PartesDeEntidad(int i, int p, int tipo, int e, std::array<int, MaxListaComparar>& lista,
                     int& n)
{
    n = 0;
    bool cabe = true;
    const bool cerrada = RecorrerCadena(i, [&](int j, const RegSesion& s) {
        if (EsLineaReal(s) && s.Posicion == p && Involucra(s, tipo, e)) {
            if (n == MaxListaComparar) {
                cabe = false;
                return false;
            }
            lista[n++] = j;
        }
        return true;
    });
    return cabe && cerrada;
}

bool MismasPartes(int a, int b)
{
    const RegSesion& x = VecSesion[a];
    const RegSesion& y = VecSesion[b];
    return x.Asig == y.Asig && GrupoDeParte(x) == GrupoDeParte(y)
           && ProfDeParte(x) == ProfDeParte(y) && AulaDeParte(x) == AulaDeParte(y);
}

// Every entry of uno has a partner in otro.
template <typename Igual>
bool Contenida(const std::array<int, MaxListaComparar>& uno, int nUno,
               const std::array<int, MaxListaComparar>& otro, int nOtro, Igual igual)
{
    for (int k = 0; k < nUno; ++k) {
        bool hallada = false;
        for (int m = 0; m < nOtro && !hallada; ++m)
            hallada = igual(uno[k], otro[m]);
        if (!hallada)
            return false;
    }
    return true;
}

} // namespace

bool CompararCadenas(int a, int b, int pa, int pb)
{
    if (a < 0 || b < 0 || pa < 0 || pb < 0 || !PtrSesion(a) || !PtrSesion(b))
        return false;
    std::array<int, MaxListaComparar> listaA, listaB;
    int nA = 0, nB = 0;
    if (!LineasEnPosicion(a, pa, listaA, nA) || !LineasEnPosicion(b, pb, listaB, nB))
        return false;
    if (nA != nB)
        return false;
    auto igual = [](int x, int y) { return x == y; };
    return Contenida(listaA, nA, listaB, nB, igual) && Contenida(listaB, nB, listaA, nA, igual);
}

bool PartesEntidadEnHora(int a, int b, int pa, int pb, int tipo, int e)
{
    if (a < 0 || b < 0 || pa < 0 || pb < 0 || e < 0 || !PtrSesion(a) || !PtrSesion(b))
        return false;
    if (tipo != TipoGrupo && tipo != TipoProf && tipo != TipoAula)
        return false;
    std::array<int, MaxListaComparar> listaA, listaB;
    int nA = 0, nB = 0;
    if (!PartesDeEntidad(a, pa, tipo, e, listaA, nA)
        || !PartesDeEntidad(b, pb, tipo, e, listaB, nB))
        return false;
    if (nA != nB)
        return false;
    return Contenida(listaA, nA, listaB, nB, MismasPartes)
           && Contenida(listaB, nB, listaA, nA, MismasPartes);
}

unsigned long long CambiosCeldas = 0;

namespace {

// The bits and counts of the rooms as the cells stand, worked out again
// when a write they did not follow came between.
OcupacionAulas& OcupacionAlDia()
{
    OcupacionAulas& o = Ocupacion;
    if (!o.valida || o.cambios != CambiosCeldas || o.vec != VecAula || o.capacidad != CapAula
        || o.semana != CeldasSemana()) {
        o.palabras = (CapAula + 63) / 64;
        o.semana = std::clamp(CeldasSemana(), 0, MaxCeldas);
        o.bits.assign(static_cast<std::size_t>(MaxCeldas) * o.palabras, 0);
        o.cuentas.assign(static_cast<std::size_t>(CapAula), 0);
        for (int a = 0; a < CapAula; ++a) {
            const std::int32_t* celdas = VecAula[a].Celdas;
            if (!celdas)
                continue;
            for (int x = 0; x < MaxCeldas; ++x)
                if (celdas[x] >= 0) {
                    o.bits[static_cast<std::size_t>(x) * o.palabras + a / 64] |= std::uint64_t{1}
                                                                                 << (a % 64);
                    if (x < o.semana)
                        ++o.cuentas[static_cast<std::size_t>(a)];
                }
        }
        o.valida = true;
        o.cambios = CambiosCeldas;
        o.vec = VecAula;
        o.capacidad = CapAula;
    }
    return o;
}

} // namespace

const std::uint64_t* AulasOcupadas(int c)
{
    if (c < 0 || c >= MaxCeldas || !VecAula || CapAula <= 0)
        return nullptr;
    OcupacionAulas& o = OcupacionAlDia();
    return &o.bits[static_cast<std::size_t>(c) * o.palabras];
}

const int* OcupadasAulas()
{
    if (!VecAula || CapAula <= 0)
        return nullptr;
    return OcupacionAlDia().cuentas.data();
}

void EmpezarRegistroCeldas()
{
    CerrarRegistro();
    const std::size_t partes = static_cast<std::size_t>(std::max(CapSesion, 0));
    const std::size_t entidades =
        static_cast<std::size_t>(std::max(CapGrup, 0) + std::max(CapProf, 0) + std::max(CapAula, 0));
    if (Registro.parteAnotada.size() != partes)
        Registro.parteAnotada.assign(partes, 0);
    // Marks of entities in arrays that have gone since cannot be told apart.
    const RegEntidad* vectores[3] = {VecGrup, VecProf, VecAula};
    if (Registro.entidadAnotada.size() != entidades
        || !std::equal(vectores, vectores + 3, Registro.vectores)) {
        Registro.entidadAnotada.assign(entidades, 0);
        std::copy(vectores, vectores + 3, Registro.vectores);
    }
    Registro.activo = true;
    Registro.registro.completo = true;
    Registro.cambios = CambiosCeldas;
}

const RegistroCeldas& LeerRegistroCeldas()
{
    if (Registro.activo && Registro.cambios != CambiosCeldas)
        CerrarRegistro();
    return Registro.registro;
}

int PalabrasAulasOcupadas()
{
    return std::max(CapAula, 0) / 64 + (std::max(CapAula, 0) % 64 != 0 ? 1 : 0);
}

void OlvidarAulasOcupadas()
{
    Ocupacion.valida = false;
}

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
    const int indices[3] = {PrimeraDe(VecGrup, CapGrup, grupos), PrimeraDe(VecProf, CapProf, profes),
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
    const std::uint64_t bitAula =
        std::uint64_t{1} << (static_cast<unsigned>(std::max(aula, 0)) % 64u);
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
    if (EsLineaReal(cabeza) && cabeza.Posicion >= 0)
        return cabeza.Posicion - DesplazamientoParte(cabeza);
    int posicion = -1;
    recorrer([&](int, const RegSesion& s) {
        if (EsLineaReal(s) && s.Posicion >= 0)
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
    const int posicion =
        PosicionAnillo(VecSesion[cadena.Parte(cabeza)],
                       [&](auto visitar) { RecorrerLista(cadena, desde, visitar); });
    // The parts' writes are counted together: nothing between them reads
    // the count.
    if (cadena.Reales() > 0)
        ContarCambio(static_cast<unsigned long long>(cadena.Reales()));
    Barridos barridos(cadena);
    RecorrerLista(cadena, desde, [&](int j, RegSesion& s) {
        if (EsLineaReal(s))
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
            puesta = EsLineaReal(s) && s.Posicion >= 0;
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
        if (!EsLineaReal(s))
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
        if (EsLineaReal(s))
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

namespace {

// Whether a cell of day dia holds a part whose ring has a part of the same
// subject and group as parte.
bool MismaAsignaturaEnDia(const std::int32_t* celdas, int dia, const RegSesion& parte)
{
    if (dia < 0 || dia >= std::clamp(NumDias, 0, MaxDias))
        return false;
    const int inicio = dia * CeldasDia();
    for (int c = inicio; c < inicio + CeldasDia(); ++c) {
        // The cells of one part come in a row: its ring was already walked.
        if (celdas[c] < 0 || (c > inicio && celdas[c] == celdas[c - 1]) || !PtrSesion(celdas[c]))
            continue;
        bool hallada = false;
        RecorrerCadena(celdas[c], [&](int, const RegSesion& s) {
            hallada = s.NomAsg == parte.NomAsg && s.Grup == parte.Grup;
            return !hallada;
        });
        if (hallada)
            return true;
    }
    return false;
}

// DiasSeguidos, calling leido(dia) before it reads the cells of day dia.
template <typename Leido>
int DiasSeguidosLeyendo(const RegSesion* parte, int p, int modo, int puestas, Leido leido)
{
    if (!parte)
        return 1;
    const RegEntidad* e = nullptr;
    if (const int g = GrupoDeParte(*parte); g != Ninguno)
        e = Entidad(VecGrup, CapGrup, g);
    else if (const int t = ProfDeParte(*parte); t != Ninguno)
        e = Entidad(VecProf, CapProf, t);
    else if (const int a = AulaDeParte(*parte); a != Ninguno)
        e = Entidad(VecAula, CapAula, a);
    if (!e || !e->Celdas)
        return 1;
    if (p < 0 || p >= CeldasSemana())
        return 0;
    const int d = p / CeldasDia();

    if (parte->Tipo == 'G' || modo == 0)
        return 2;

    const RegDatosAsig* datos = PtrDatosAsig(parte->Asig);
    const int s = datos ? datos->SesionesAsigGrupo : 0;
    if (s < 2 || NumDias < 3 || (NumDias == 3 && s != 2) || (NumDias >= 4 && NumDias - s < 2))
        return 2;

    if (s == NumDias - 2 && (GenAvanzada || modo == 2)) {
        if (puestas < 0) {
            puestas = 0;
            for (int k = 0; k <= UltimaSesion && k < CapSesion; ++k)
                if (VecSesion[k].Asig == parte->Asig && VecSesion[k].Posicion != -1)
                    ++puestas;
        }
        if (!GenAvanzada && puestas == 0 && d > 0)
            return 0;
        if (GenAvanzada && puestas == 1 && d > 0)
            return 0;
    }

    // Each day is scanned only when the answer needs it: the tests are
    // called for every part of every scoring.
    auto hay = [&](int dia) {
        if (dia >= 0 && dia < std::clamp(NumDias, 0, MaxDias))
            leido(dia);
        return MismaAsignaturaEnDia(e->Celdas, dia, *parte);
    };
    if (!GenAvanzada && modo == 2)
        return hay(d - 1) || hay(d + 1) ? 0 : 2;
    if (!GenAvanzada && modo != 1)
        return 2;
    const bool antes1 = hay(d - 1);
    const bool despues1 = hay(d + 1);
    const bool seguidos =
        (antes1 && despues1) || (antes1 && hay(d - 2)) || (despues1 && hay(d + 2));
    if (!GenAvanzada)
        return seguidos ? 0 : 1;
    if (seguidos)
        return 0;
    return antes1 || despues1 ? 1 : 2;
}

} // namespace

int DiasSeguidos(const RegSesion* parte, int p, int modo, int puestas)
{
    return DiasSeguidosLeyendo(parte, p, modo, puestas, [](int) {});
}

int DiasSeguidos(const RegSesion* parte, int p, int modo, int puestas, unsigned& diasLeidos)
{
    diasLeidos = 0;
    return DiasSeguidosLeyendo(parte, p, modo, puestas, [&](int dia) { diasLeidos |= 1u << dia; });
}
