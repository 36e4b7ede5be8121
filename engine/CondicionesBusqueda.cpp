#include "engine/CondicionesBusqueda.h"

#include "engine/Generacion.h"
#include "engine/Numerar.h"

#include "core/Cadena.h"
#include "core/Disponibilidad.h"
#include "core/Medidas.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

unsigned SelloBusqueda = 1;
unsigned SelloDatos = 1;

namespace {

// One kept string per index, valid while its stamp is the current one.
// The strings are reserved for the whole capacity but not cleared: a string
// is read only once its stamp is current, and its stamp becomes current only
// when it is filled, so what is in it before does not matter. Uncleared, the
// memory a run touches follows the lines and entities it looks at rather
// than the capacity (a page first touched costs far more than its filling).
// The answer for an index is its own string or, for a cache whose strings
// may be shared (respuestas reserved), a string shared by many (then its
// own is never written).
struct Cache
{
    std::unique_ptr<std::array<char, MaxCeldas + 1>[]> textos;
    std::unique_ptr<const char*[]> respuestas;
    std::vector<unsigned> sellos;
    // Entities: whether the conditions have an entry the interval test
    // reads, written with the string (valid under the same stamp).
    std::vector<char> intervalos;
};

Cache CacheProf, CacheGrup, CacheAula, CacheCondLinea, CacheDispLinea;

// The kept string of indice, filled first when not current. Without
// Compartidas, llenar(t) fills t (MaxCeldas characters); with it, llenar(t)
// fills t and answers t, or answers a string kept for the run without
// filling t.
template <bool Compartidas = false, typename Llenar>
const char* Cacheado(Cache& cache, int capacidad, int indice, Llenar llenar)
{
    const unsigned sello = SelloDatos;
    if (indice < 0 || indice >= capacidad)
        return nullptr;
    const auto i = static_cast<std::size_t>(indice);
    if (static_cast<int>(cache.sellos.size()) != capacidad) {
        const auto n = static_cast<std::size_t>(capacidad);
        cache.textos = std::make_unique_for_overwrite<std::array<char, MaxCeldas + 1>[]>(n);
        if (Compartidas)
            cache.respuestas = std::make_unique_for_overwrite<const char*[]>(n);
        cache.sellos.assign(n, 0);
    }
    char* texto = cache.textos[i].data();
    if constexpr (Compartidas) {
        if (cache.sellos[i] != sello) {
            const char* respuesta = llenar(texto);
            if (respuesta == texto)
                texto[MaxCeldas] = 0;
            cache.respuestas[i] = respuesta;
            cache.sellos[i] = sello;
        }
        return cache.respuestas[i];
    } else {
        if (cache.sellos[i] != sello) {
            llenar(texto);
            texto[MaxCeldas] = 0;
            cache.sellos[i] = sello;
        }
        return texto;
    }
}

// A string of '.' over every cell, shared by the lines whose conditions
// leave every cell '.'.
const char* SoloPuntos()
{
    static const std::array<char, MaxCeldas + 1> puntos = [] {
        std::array<char, MaxCeldas + 1> a;
        a.fill('.');
        a[MaxCeldas] = 0;
        return a;
    }();
    return puntos.data();
}

RegEntidad* EntidadUsada(RegEntidad* vec, int capacidad, int indice)
{
    if (!vec || indice < 0 || indice >= capacidad || !EsIndiceReal(indice))
        return nullptr;
    RegEntidad* e = &vec[indice];
    return e->Id < Ninguno && e->Celdas ? e : nullptr;
}

int Primera(int a, int b)
{
    return EsIndiceReal(a) ? a : (EsIndiceReal(b) ? b : Ninguno);
}

int Primera(int a, int b, int c)
{
    return EsIndiceReal(a) ? a : Primera(b, c);
}

RegEntidad* GrupoParte(const RegSesion& s)
{
    return EntidadUsada(VecGrup, CapGrup, Primera(s.GrupReasig, s.Grup));
}

RegEntidad* ProfParte(const RegSesion& s)
{
    return EntidadUsada(VecProf, CapProf, Primera(s.ProfReasig, s.Prof, s.ProfAsignado));
}

RegEntidad* AulaParte(const RegSesion& s)
{
    return EntidadUsada(VecAula, CapAula, Primera(s.AulaReasig, s.Aula, s.AulaAsignada));
}

int CapacidadDe(const RegEntidad* vec)
{
    if (vec == VecProf)
        return CapProf;
    if (vec == VecGrup)
        return CapGrup;
    if (vec == VecAula)
        return CapAula;
    return 0;
}

Cache& CacheDe(const RegEntidad* vec)
{
    if (vec == VecProf)
        return CacheProf;
    if (vec == VecGrup)
        return CacheGrup;
    return CacheAula;
}

// Weighting of the subject of part i (0 for a part or subject out of range).
int PesoDeParte(int i)
{
    const RegSesion* s = i >= 0 ? PtrSesion(i) : nullptr;
    if (!s || s->NomAsg < 0 || s->NomAsg >= CapNomAsg)
        return 0;
    return VecNomAsg[s->NomAsg].POND;
}

} // namespace

void InvalidarCachesBusqueda()
{
    ++SelloDatos;
    InvalidarCachesColocacion();
}

void InvalidarCachesColocacion()
{
    ++SelloBusqueda;
    OlvidarAulasOcupadas();
}

namespace {

// Whether CumpleCondIntervalo may find anything wrong in codigo: it reads
// only count entries (a day '1' to '9'), interval pairs ('I') and band
// entries ('B'); without any it answers 0 whatever the cells.
bool LeeIntervalos(const char* codigo)
{
    for (int e = 0; e < LongCondiciones / 4; ++e) {
        const char dia = codigo[4 * e];
        const char clase = codigo[4 * e + 1];
        if ((dia >= '1' && dia <= '9') || clase == 'I' || clase == 'B')
            return true;
    }
    return false;
}

// PreferenciasEntidad for entity indice of vec (capacity capacidad, kept
// in cache), filling it when it is not current, and whether its conditions
// have entries the interval test reads.
const char* LlenarPreferencias(Cache& cache, const RegEntidad* vec, int capacidad, int indice,
                               bool* intervalos)
{
    const char* t = Cacheado(cache, capacidad, indice, [&](char* t) {
        std::memcpy(t, vec[indice].Preferencias, MaxCeldas);
        for (int c = 0; c < MaxCeldas; ++c)
            if (!t[c])
                t[c] = '.';
        ExpandirCondiciones(t, vec[indice].Condiciones, 1);
        if (static_cast<int>(cache.intervalos.size()) != capacidad)
            cache.intervalos.assign(static_cast<std::size_t>(capacidad), 1);
        cache.intervalos[static_cast<std::size_t>(indice)] =
            LeeIntervalos(vec[indice].Condiciones) ? 1 : 0;
    });
    if (intervalos)
        *intervalos = t && cache.intervalos[static_cast<std::size_t>(indice)] != 0;
    return t;
}

// LlenarPreferencias, answering a current string at once: the preferences
// test asks for every evaluation, and only a string to be filled takes
// the call.
inline const char* PreferenciasDe(Cache& cache, const RegEntidad* vec, int capacidad, int indice,
                                  bool* intervalos = nullptr)
{
    const auto i = static_cast<std::size_t>(indice);
    if (indice >= 0 && indice < capacidad && cache.sellos.size() == static_cast<std::size_t>(capacidad)
        && cache.sellos[i] == SelloDatos) {
        if (intervalos)
            *intervalos = cache.intervalos[i] != 0;
        return cache.textos[i].data();
    }
    return LlenarPreferencias(cache, vec, capacidad, indice, intervalos);
}

} // namespace

const char* PreferenciasEntidad(const RegEntidad* vec, int indice)
{
    const int capacidad = CapacidadDe(vec);
    if (!vec || capacidad == 0)
        return nullptr;
    return PreferenciasDe(CacheDe(vec), vec, capacidad, indice);
}

const char* CondicionesLinea(int linea)
{
    // Most lines have no conditions that raise a cell: their string is all
    // '.', the shared one, and their own is not written (nor its memory
    // touched).
    return Cacheado<true>(CacheCondLinea, CapAsig, linea, [&](char* t) {
        if (!CondicionesSuben(VecAsig[linea].Condiciones))
            return SoloPuntos();
        std::memset(t, '.', MaxCeldas);
        AplicarCondicionesPref(t, VecAsig[linea].Condiciones, 0);
        return static_cast<const char*>(t);
    });
}

const char* DisponibilidadLinea(int linea)
{
    // The lines of the connections, gathered once for the strings kept
    // under the same stamp: the lines do not change meanwhile.
    static std::unique_ptr<IndiceConexiones> conexiones;
    static unsigned sello = 0;
    return Cacheado(CacheDispLinea, CapAsig, linea, [&](char* t) {
        if (!conexiones || sello != SelloDatos) {
            conexiones = std::make_unique<IndiceConexiones>();
            sello = SelloDatos;
        }
        std::memset(t, '.', MaxCeldas);
        DisponibilidadAsig(linea, t, 0, conexiones.get());
        DisponibilidadAsig(linea, t, 1, conexiones.get());
    });
}

int LimitesBandas(int* limites)
{
    const int dia = CeldasDia();
    // The last answer holds while the day and the cuts stay the same: the
    // clash test asks for every part it looks at.
    static int diaVisto = -1;
    static int cortesVistos[NumCortes] = {};
    static int limitesVistos[MaxLimitesBandas] = {};
    static int nVisto = 0;
    if (dia == diaVisto && std::equal(Cortes, Cortes + NumCortes, cortesVistos)) {
        std::copy(limitesVistos, limitesVistos + nVisto, limites);
        return nVisto;
    }
    int n = 0;
    limites[n++] = 0;
    for (int k = 0; k < NumCortes; ++k) {
        const int x = 2 * Cortes[k];
        if (x <= 0 || x >= dia || std::find(limites, limites + n, x) != limites + n)
            continue;
        // Insertion keeps the few limits ascending.
        int j = n++;
        while (j > 1 && limites[j - 1] > x) {
            limites[j] = limites[j - 1];
            --j;
        }
        limites[j] = x;
    }
    limites[n++] = dia;
    diaVisto = dia;
    std::copy(Cortes, Cortes + NumCortes, cortesVistos);
    std::copy(limites, limites + n, limitesVistos);
    nVisto = n;
    return n;
}

SpanParte SpanCondiciones(const RegSesion& parte, int p)
{
    const int unidad = UnidadCeldas();
    const int dia = std::max(CeldasDia(), 1);
    SpanParte s;
    s.c = p + parte.Desplazamiento * unidad;
    s.len = parte.Duracion > unidad ? parte.Duracion : (parte.NumPartes - parte.NumParte) * unidad;
    s.dia = s.c / dia;
    s.h = s.c % dia;
    return s;
}

int CumplePreferencias(const RegSesion& parte, int p, int nivel, MotivoPreferencias* motivo,
                       bool cadaCelda)
{
    const SpanParte sp = SpanCondiciones(parte, p);
    const int semana = CeldasSemana();
    if (sp.c < 0 || sp.c >= semana)
        return 0;
    const int fin = std::min(sp.c + sp.len, semana);

    RegEntidad* entidades[3] = {GrupoParte(parte), ProfParte(parte), AulaParte(parte)};
    RegEntidad* const vecs[3] = {VecGrup, VecProf, VecAula};
    Cache* const caches[3] = {&CacheGrup, &CacheProf, &CacheAula};
    const int capacidades[3] = {CapGrup, CapProf, CapAula};
    const char* textos[3] = {};
    // An entity whose conditions the interval test does not read is passed
    // over there: the test would answer 0 for it.
    bool intervalos[3] = {};
    for (int k = 0; k < 3; ++k)
        if (entidades[k])
            textos[k] = PreferenciasDe(*caches[k], vecs[k], capacidades[k],
                                       static_cast<int>(entidades[k] - vecs[k]), &intervalos[k]);
    const char* linea = CondicionesLinea(parte.Asig);

    // What refused, when asked: the entity (3 the line) and the cell, and
    // the entry of the conditions for a count, interval or band.
    auto rehusa = [&](int entidad, int x, int entrada) {
        if (motivo)
            *motivo = {entidad, x, entrada};
        return true;
    };
    auto celda = [](const char* t, int x) { return static_cast<unsigned char>(t[x]); };
    auto alguna = [&](auto prueba) {
        for (int x = sp.c; x < fin; ++x) {
            if (linea && prueba(celda(linea, x), true))
                return rehusa(3, x, -1);
            for (int k = 0; k < 3; ++k)
                if (textos[k] && prueba(celda(textos[k], x), false))
                    return rehusa(k, x, -1);
        }
        return false;
    };
    auto intervalo = [&](int x, char umbral) {
        for (int k = 0; k < 3; ++k) {
            const RegEntidad* e = entidades[k];
            int entrada = -1;
            if (e && intervalos[k]
                && CumpleCondIntervalo(e->Celdas, e->Condiciones, x, umbral, &entrada) > 0)
                return rehusa(k, x, entrada);
        }
        return false;
    };
    // The conditions at the first cell, or at every cell of the span.
    auto condiciones = [&](char umbral) {
        for (int x = sp.c; x < (cadaCelda ? fin : sp.c + 1); ++x)
            if (intervalo(x, umbral))
                return true;
        return false;
    };

    if (NivProhib == 0 || GenAvanzada) {
        if (alguna([](unsigned char c, bool) { return c > 'x'; }))
            return 0;
        return condiciones('z') ? 0 : 1;
    }
    const int marca = alguna([](unsigned char c, bool) { return c == 'o'; }) ? 2 : 1;
    if (motivo)
        *motivo = {};
    if (nivel == 0) {
        if (alguna([](unsigned char c, bool) { return c > 'p'; }))
            return 0;
        for (int x = sp.c; x < fin; ++x)
            if (intervalo(x, 'x'))
                return 0;
        return marca;
    }
    // The line's own 'p' stays allowed; an entity's 'p' is refused.
    if (alguna([](unsigned char c, bool propia) { return propia ? c > 'p' : c >= 'p'; }))
        return 0;
    return condiciones('p') ? 0 : marca;
}

int CumpleContiguidad(const TrabajoNumerar& numeracion, const RegSesion& parte, int p, int nivel)
{
    if (nivel == 0)
        return 1;
    const SpanParte sp = SpanCondiciones(parte, p);
    const int dia = CeldasDia();
    const int dias = std::clamp(NumDias, 0, MaxDias);
    int resultado = 1;

    RegEntidad* prof = ProfParte(parte);
    if (prof && sp.dia >= 0 && sp.dia < dias) {
        int limites[MaxLimitesBandas];
        const int nCortes = LimitesBandas(limites) - 2;
        const std::int32_t* celdas = prof->Celdas;

        int huecosDia = 0, total = 0;
        for (int b = 0; b <= nCortes; ++b) {
            int cuenta = 0, primera = -1, ultima = -1;
            for (int x = limites[b]; x < limites[b + 1]; ++x)
                if (celdas[sp.dia * dia + x] >= 0) {
                    ++cuenta;
                    if (primera < 0)
                        primera = x;
                    ultima = x;
                }
            if (cuenta)
                huecosDia += ultima - primera + 1 - cuenta;
            total += cuenta;
        }

        if (total > 0) {
            int huecosAntes = 0, huecosDespues = 0, total2 = 0;
            for (int d = 0; d < dias; ++d)
                for (int b = 0; b <= nCortes; ++b) {
                    int cuenta = 0, primera = -1, ultima = -1, deSesion = 0;
                    for (int x = limites[b]; x < limites[b + 1]; ++x) {
                        const bool enSesion = d == sp.dia && x >= sp.h && x < sp.h + sp.len;
                        if (enSesion)
                            ++deSesion;
                        if (enSesion || celdas[d * dia + x] >= 0) {
                            ++cuenta;
                            if (primera < 0)
                                primera = x;
                            ultima = x;
                        }
                    }
                    total2 += cuenta;
                    if (deSesion && cuenta == deSesion)
                        return 0; // alone in its band on a day the teacher teaches
                    const int huecos = cuenta ? ultima - primera + 1 - cuenta : 0;
                    huecosDespues += huecos;
                    if (deSesion)
                        huecosAntes += huecosDia;
                    else if (d != sp.dia)
                        huecosAntes += huecos;
                }
            if (nivel == 100) {
                if (huecosDespues > 0)
                    return 0;
            } else {
                const int t = static_cast<int>(prof - VecProf);
                const std::int32_t* horasClase = Reservado(numeracion.HorasClaseProfes);
                const int horas = horasClase ? horasClase[t] : 0;
                if ((NivContig - nivel) * 4 + huecosDespues > horas - total2)
                    resultado = 0;
                if (nivel == 2 && huecosAntes > huecosDespues)
                    resultado = 1;
                if (nivel == 1 && huecosAntes >= huecosDespues)
                    resultado = 1;
            }
        }
    }

    // A session of an odd number of half hours must join a group session
    // that ends or starts at a half hour.
    if (sp.len % 2 != 0) {
        const RegEntidad* grupo = EntidadUsada(VecGrup, CapGrup, parte.Grup);
        if (grupo && sp.dia >= 0 && sp.dia < dias) {
            const std::int32_t* g = grupo->Celdas + sp.dia * dia;
            auto ocupada = [&](int x) { return x >= 0 && x < dia && g[x] >= 0; };
            if (sp.h % 2 != 0 && ocupada(sp.h - 1) && !ocupada(sp.h))
                return 1;
            const int f = sp.h + sp.len;
            if (f % 2 != 0 && ocupada(f) && !ocupada(f - 1))
                return 1;
            return 0;
        }
    }
    return resultado;
}

int CumplePonderacion(const TrabajoNumerar& numeracion, const RegSesion& parte, int p, int nivel,
                      bool alternas)
{
    const int g = parte.Grup;
    if (nivel == 0 || !EsIndiceReal(g) || g < 0 || g >= CapGrup || VecGrup[g].Id >= Ninguno
        || numeracion.CargasPonderadas.empty() || !VecGrup[g].Celdas)
        return 1;
    const std::uint8_t* cargas = numeracion.CargasPonderadas.data();
    const int carga = cargas[g];
    if (carga == 2)
        return 1;
    const SpanParte sp = SpanCondiciones(parte, p);
    const int dia = CeldasDia();
    if (sp.dia < 0 || sp.dia >= std::clamp(NumDias, 0, MaxDias))
        return 1;
    const int w = parte.NomAsg >= 0 && parte.NomAsg < CapNomAsg ? VecNomAsg[parte.NomAsg].POND : 0;
    const std::int32_t* celdas = VecGrup[g].Celdas + sp.dia * dia;
    const char* pref = VecGrup[g].Preferencias + sp.dia * dia;

    int suma = 0, libres = 0;
    for (int x = 0; x < dia; ++x) {
        if (celdas[x] >= 0)
            suma += PesoDeParte(celdas[x]);
        if (static_cast<unsigned char>(pref[x]) < 'x')
            ++libres;
    }
    if (carga * libres < w * sp.len + suma)
        return 0;
    int lim = carga * dia / 5;
    if (lim == 0)
        lim = dia / 2;
    const int h = sp.h;

    switch (PondAlta) {
    case 'P':
        if (w >= 4)
            return h > lim ? 0 : 1;
        if (w == 3)
            return 1;
        return h < lim ? 0 : 1;
    case 'F':
        if (w > 3)
            return dia - lim > h ? 0 : 1;
        if (w == 3)
            return 1;
        return dia - lim < h ? 0 : 1;
    case 'A': {
        if (!alternas)
            return 1;
        const int siguiente = h + 1 < dia ? celdas[h + 1] : -1;
        const int previa = h > 0 ? celdas[h - 1] : -1;
        if (h == 0) {
            if (siguiente < 0)
                return 1;
            const int ws = PesoDeParte(siguiente);
            if (ws > 3 && w > 3)
                return 0;
            return w >= 3 || ws >= 3 ? 1 : 0;
        }
        if (h == dia - 1) {
            if (previa < 0)
                return 1;
            const int wp = PesoDeParte(previa);
            if (wp > 3 && w > 3)
                return 0;
            return w >= 3 || wp <= 3 ? 1 : 0;
        }
        if (siguiente >= 0) {
            const int ws = PesoDeParte(siguiente);
            if ((w > 3 && ws > 3) || (w < 3 && ws < 3))
                return 0;
        }
        if (previa < 0)
            return 1;
        const int wp = PesoDeParte(previa);
        if (wp > 3 && w > 3)
            return 0;
        return w >= 3 || wp <= 3 ? 1 : 0;
    }
    default:
        return 1;
    }
}

namespace {

// The minimum-sessions test's caches (CapProf entries, -1 not computed).
std::vector<std::int32_t> HorasProfMinSes;
std::vector<std::int32_t> DiasCortosProf;

} // namespace

void ReiniciarCachesMinSes()
{
    const auto n = static_cast<std::size_t>(std::max(CapProf, 0));
    HorasProfMinSes.assign(n, -1);
    DiasCortosProf.assign(n, -1);
}

int CumpleMinSesionesProf(int t, const RegSesion* parte, int p, int nivel)
{
    if (nivel == 0)
        return 1;
    if (parte && parte->NumParte != 0)
        return 1;
    int prof = Ninguno;
    if (t >= 0 && t != Ninguno)
        prof = t;
    else if (parte)
        prof = Primera(parte->ProfReasig, parte->Prof, parte->ProfAsignado);
    RegEntidad* e = EntidadUsada(VecProf, CapProf, prof);
    if (!e)
        return 1;
    const int unidad = UnidadCeldas();
    const int dia = CeldasDia();
    const int dias = std::clamp(NumDias, 0, MaxDias);
    const int minimo = e->MINHDIA * unidad;
    const int maximo = e->MAXHDIA * unidad;

    int n[MaxDias] = {}, largo[MaxDias] = {};
    int largoSemana = 0;
    for (int d = 0; d < dias; ++d)
        for (int x = 0; x < dia; x += unidad) {
            const int q = e->Celdas[d * dia + x];
            const RegSesion* s = q >= 0 ? PtrSesion(q) : nullptr;
            if (s && s->Tipo != 'G') {
                ++n[d];
                largo[d] += s->Duracion;
                largoSemana += s->Duracion;
            }
        }
    int diaParte = -1;
    if (parte && p >= 0) {
        diaParte = SpanCondiciones(*parte, p).dia;
        if (diaParte < 0 || diaParte >= dias)
            diaParte = -1;
        if (diaParte >= 0 && parte->Tipo != 'G') {
            ++n[diaParte];
            largo[diaParte] += parte->Duracion;
            largoSemana += parte->Duracion;
        }
    }
    if (p < 0) {
        for (int d = 0; d < dias; ++d)
            if (n[d] > 1 && largo[d] > maximo)
                return 0;
    } else if (diaParte >= 0) {
        if (n[diaParte] >= 2 && largo[diaParte] > maximo)
            return 0;
        if (largo[diaParte] <= minimo || n[diaParte] < 1)
            return 1;
    }

    if (static_cast<int>(HorasProfMinSes.size()) != CapProf)
        ReiniciarCachesMinSes();
    auto& horas = HorasProfMinSes[static_cast<std::size_t>(prof)];
    if (horas == -1)
        horas = HorasClaseProf(prof);
    auto& cortos = DiasCortosProf[static_cast<std::size_t>(prof)];
    if (cortos == -1) {
        char w[MaxCeldas + 1];
        std::memset(w, '.', MaxCeldas);
        w[MaxCeldas] = 0;
        CombinarPreferencias(w, e->Preferencias, 0);
        AplicarCondicionesPref(w, e->Condiciones, 0);
        cortos = 0;
        for (int d = 0; d < dias; ++d) {
            int otras = 0;
            for (int x = 0; x < dia; ++x)
                if (static_cast<unsigned char>(w[d * dia + x]) < 'x')
                    ++otras;
            if (otras < minimo)
                ++cortos;
        }
    }
    if (horas < dias * minimo)
        return 1;
    int libres = dias - cortos;
    for (int d = 0; d < dias; ++d)
        if (largo[d] >= minimo)
            --libres;
    if (libres < 1)
        return 1;
    return (horas - largoSemana) / libres >= minimo ? 1 : 0;
}
