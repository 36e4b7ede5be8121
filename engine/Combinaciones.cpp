#include "engine/Combinaciones.h"

#include "engine/Anillos.h"
#include "engine/CondicionesBusqueda.h"
#include "engine/Generacion.h"
#include "engine/Recurre.h"

#include "core/Cadena.h"
#include "core/Medidas.h"
#include "core/Texto.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

void VaciarRanura(RegCombinacion& r)
{
    for (Cambio& c : r.Cambios)
        c = Cambio{-1, -1, -1};
    r.NumCambios = 0;
    std::fill(std::begin(r.Valoracion), std::end(r.Valoracion), 0.0f);
}

void CopiarNodo(const NodoBusqueda* nodo, RegCombinacion& ranura)
{
    if (!nodo)
        return;
    for (const EntradaNodo& e : nodo->Entradas) {
        if (e.Sesion != -1) {
            if (ranura.NumCambios >= MaxCambios)
                return;
            ranura.Cambios[ranura.NumCambios++] = Cambio{e.Sesion, e.Destino, e.Origen};
        }
        CopiarNodo(e.Hijo, ranura);
    }
}

bool Iguales(const RegCombinacion& a, const RegCombinacion& b)
{
    if (a.NumCambios != b.NumCambios)
        return false;
    for (int k = 0; k < a.NumCambios && k < MaxCambios; ++k) {
        const Cambio& x = a.Cambios[k];
        const Cambio& y = b.Cambios[k];
        if (x.Sesion != y.Sesion || x.Destino != y.Destino || x.Origen != y.Origen)
            return false;
    }
    return true;
}

// What the scores were last computed from, so that a combination, which
// moves a few sessions, has only the teachers and the parts those touch
// scored again: each teacher's figures depend on its cells alone, each
// part's on its position, its line's placed parts and the cells of a few
// days of its group (or teacher, or room).
struct Memoria
{
    // The cells of every group, teacher and room at the last scoring, and
    // the days whose cells changed since (bit d for day d).
    struct Fotos
    {
        std::vector<std::int32_t> celdas;
        std::vector<unsigned> cambiada;
    } fotos[3];
    struct Profe
    {
        bool valida = false;
        int huecos, prohibidas, nodeseadas, condiciones, bajoMinimo;
    };
    struct Parte
    {
        bool valida = false;
        std::int32_t clave[10];
        int ponderacion, alternancia;
        // The days whose cells each score read: of its group (Grup) for
        // the weighting, of the entity DiasSeguidos looks at for the
        // alternation.
        unsigned diasPonderacion = 0, diasAlternancia = 0;
    };
    std::vector<Profe> profes;
    std::vector<Parte> partes;
    std::vector<int> puestas; // placed parts of each line
    // Everything else the scores read. The parts and the preferences hold
    // for a run: a new run, or rebuilt rings, renew SelloCachesBusqueda.
    std::int64_t entorno[20] = {};
    bool olvidada = true;
};
Memoria Mem;

RegEntidad* const* Vectores()
{
    static RegEntidad* vec[3];
    vec[0] = VecGrup;
    vec[1] = VecProf;
    vec[2] = VecAula;
    return vec;
}

int Capacidad(int tipo)
{
    return tipo == 0 ? CapGrup : (tipo == 1 ? CapProf : CapAula);
}

// The groups, teachers or rooms in use; those beyond count as changed.
int EnUso(int tipo)
{
    return std::clamp(tipo == 0 ? NumGrup : (tipo == 1 ? NumProf : NumAula), 0, Capacidad(tipo));
}

constexpr unsigned TodosLosDias = ~0u;

// The days of the week whose cells differ between celdas and foto, which
// then takes them.
unsigned CompararDias(const std::int32_t* celdas, std::int32_t* foto)
{
    const int dia = CeldasDia();
    const int dias = dia > 0 ? CeldasSemana() / dia : 0;
    unsigned cambiados = 0;
    for (int d = 0; d < dias; ++d) {
        const std::int32_t* desde = celdas + d * dia;
        if (!std::equal(desde, desde + dia, foto + d * dia)) {
            std::copy(desde, desde + dia, foto + d * dia);
            cambiados |= 1u << d;
        }
    }
    return cambiados;
}

void ReiniciarMemoria()
{
    for (int k = 0; k < 3; ++k) {
        Mem.fotos[k].celdas.assign(static_cast<std::size_t>(EnUso(k)) * MaxCeldas, -3);
        Mem.fotos[k].cambiada.assign(static_cast<std::size_t>(EnUso(k)), TodosLosDias);
    }
    Mem.profes.assign(static_cast<std::size_t>(EnUso(1)), {});
    Mem.partes.assign(static_cast<std::size_t>(std::clamp(UltimaSesion + 1, 0, CapSesion)), {});
}

// Marks the groups, teachers and rooms whose cells changed since the last
// scoring, and keeps their cells for the next.
void CompararCeldas()
{
    RegEntidad* const* vec = Vectores();
    for (int k = 0; k < 3; ++k) {
        Memoria::Fotos& f = Mem.fotos[k];
        for (int i = 0; i < EnUso(k); ++i) {
            const RegEntidad& e = vec[k][i];
            std::int32_t* foto = &f.celdas[static_cast<std::size_t>(i) * MaxCeldas];
            f.cambiada[static_cast<std::size_t>(i)] =
                e.Celdas ? CompararDias(e.Celdas, foto) : TodosLosDias;
        }
    }
}

bool Cambiada(int tipo, int indice)
{
    if (!EsIndiceReal(indice) || indice < 0)
        return false;
    return indice >= EnUso(tipo) || Mem.fotos[tipo].cambiada[static_cast<std::size_t>(indice)] != 0;
}

// The sums of the last scoring and what they were made of, kept from one
// scoring to the next: only the teachers and parts that what changed can
// reach are scored again. What changes comes from the primitives' log and
// from AnotarAnillo.
struct Seguimiento
{
    // Whether the sums follow the last scoring: Anotados.siguiendo, which
    // AnotarAnillo reads too. The rings it notes (Anotados.anillos) were
    // evaluated since: the evaluations choose teachers and rooms for them.
    long long suma[7] = {};
    // Each part's share of sums 5 and 6, while it is counted in them.
    std::vector<char> contada;
    std::vector<int> parte5, parte6;
    // The parts whose scores read the cells of a group, teacher or room;
    // the parts that name one not in use, which count as changed at every
    // scoring.
    std::vector<std::vector<int>> partesDe[3];
    std::vector<int> siempre;
    // The groups, teachers and rooms marked changed at the last scoring.
    std::vector<std::pair<int, int>> marcadas;
    std::vector<unsigned> visita;
    unsigned sello = 0;
    std::vector<int> porVer;
};
Seguimiento Seg;

void OlvidarAnillos()
{
    for (int id : Anotados.anillos)
        Anotados.anotado[static_cast<std::size_t>(id)] = 0;
    Anotados.anillos.clear();
}

// The group, teacher or room of entity pointer e: its kind and index, or
// kind -1.
std::pair<int, int> TipoEntidad(const RegEntidad* e)
{
    RegEntidad* const* vec = Vectores();
    for (int k = 0; k < 3; ++k)
        if (vec[k] && e >= vec[k] && e < vec[k] + Capacidad(k))
            return {k, static_cast<int>(e - vec[k])};
    return {-1, -1};
}

// A teacher's figures from its cells.
void PuntuarProfe(int t, Memoria::Profe& m)
{
    const RegEntidad& e = VecProf[t];
    ContarHuecos(VecProf, t, &m.huecos, &m.prohibidas, &m.nodeseadas);
    m.condiciones = CumpleCondSesiones(e.Celdas, e.Condiciones);
    m.bajoMinimo = MinSesProfOpt && !CumpleMinSesionesProf(t, nullptr, -1, MinSesProfOpt);
    m.valida = true;
}

void SumarProfe(long long* suma, const Memoria::Profe& m, int signo)
{
    suma[0] += signo * (m.huecos / 2);
    suma[2] += signo * (m.prohibidas / 2);
    suma[1] += signo * (m.nodeseadas / 2);
    suma[3] += signo * m.condiciones;
    suma[4] += signo * m.bajoMinimo;
}

// The counts of the groups, teachers and rooms in use, and the days whose
// cells changed at this scoring.
struct Cambios
{
    int enUso[3];
    const unsigned* cambiadas[3];
    // An entity out of use is not followed: it counts as changed.
    bool FueraDeUso(int tipo, int indice) const
    {
        return EsIndiceReal(indice) && indice >= 0 && indice >= enUso[tipo];
    }
    // Whether one of the days of entity indice changed.
    bool operator()(int tipo, int indice, unsigned dias) const
    {
        if (!EsIndiceReal(indice) || indice < 0)
            return false;
        return indice >= enUso[tipo] || (cambiadas[tipo][indice] & dias) != 0;
    }
};

// The entity DiasSeguidos reads for part s: its kind and index, or kind -1.
std::pair<int, int> EntidadAlternancia(const RegSesion& s)
{
    if (const int g = GrupoDeParte(s); g != Ninguno)
        return {0, g};
    if (const int t = ProfDeParte(s); t != Ninguno)
        return {1, t};
    if (const int a = AulaDeParte(s); a != Ninguno)
        return {2, a};
    return {-1, -1};
}

Cambios LeerCambios()
{
    return {{EnUso(0), EnUso(1), EnUso(2)},
            {Mem.fotos[0].cambiada.data(), Mem.fotos[1].cambiada.data(),
             Mem.fotos[2].cambiada.data()}};
}

// Part k's share of sums 5 and 6, scored again when its key or a cell of
// its group, teacher or room changed; answers whether it was scored again.
bool PuntuarParte(const TrabajoNumerar& numeracion, int k, const Cambios& cambio, int& ponderacion,
                  int& alternancia)
{
    const RegSesion& s = VecSesion[k];
    const int puestas = PesoAlter != 0 ? Mem.puestas[static_cast<std::size_t>(s.Asig)] : 0;
    const std::int32_t clave[10] = {s.Posicion,   puestas, s.GrupReasig,  s.Grup,
                                    s.ProfReasig, s.Prof,  s.ProfAsignado, s.AulaReasig,
                                    s.Aula,       s.AulaAsignada};
    Memoria::Parte& m = Mem.partes[static_cast<std::size_t>(k)];
    // Each score is worked out again when the part's key changed, or a day
    // it read of the entity it read; the weighting reads its group's day,
    // the alternation the days around it of its group, teacher or room.
    bool todo = !m.valida || !std::equal(clave, clave + 10, m.clave);
    if (!todo)
        todo = cambio.FueraDeUso(0, s.GrupReasig) || cambio.FueraDeUso(0, s.Grup)
               || cambio.FueraDeUso(1, s.ProfReasig) || cambio.FueraDeUso(1, s.Prof)
               || cambio.FueraDeUso(1, s.ProfAsignado) || cambio.FueraDeUso(2, s.AulaReasig)
               || cambio.FueraDeUso(2, s.Aula) || cambio.FueraDeUso(2, s.AulaAsignada);
    const bool ponderar = todo || cambio(0, s.Grup, m.diasPonderacion);
    const auto [tipoAlter, indiceAlter] = EntidadAlternancia(s);
    const bool alternar =
        todo || (tipoAlter >= 0 && cambio(tipoAlter, indiceAlter, m.diasAlternancia));
    bool puntuada = false;
    if (ponderar) {
        m.ponderacion =
            PesoPonder != 0 && !CumplePonderacion(numeracion, s, s.Posicion, NivPonderIni) ? 1 : 0;
        const int dia = SpanCondiciones(s, s.Posicion).dia;
        m.diasPonderacion = PesoPonder != 0 && dia >= 0 && dia < 32 ? 1u << dia : 0;
        puntuada = true;
    }
    if (alternar) {
        m.diasAlternancia = 0;
        m.alternancia =
            PesoAlter != 0 ? 2 - DiasSeguidos(&s, s.Posicion, 2, puestas, m.diasAlternancia) : 0;
        puntuada = true;
    }
    if (puntuada) {
        std::copy(clave, clave + 10, m.clave);
        m.valida = true;
    }
    ponderacion = m.ponderacion;
    alternancia = m.alternancia;
    return puntuada;
}

// Notes part k, just scored, under the group and the entity whose cells
// its scores read, or among those always looked at when its key names a
// group, teacher or room not in use.
void IndexarParte(int k, const int* enUso)
{
    const Memoria::Parte& m = Mem.partes[static_cast<std::size_t>(k)];
    static constexpr int tipos[8] = {0, 0, 1, 1, 1, 2, 2, 2};
    bool fuera = false;
    for (int j = 0; j < 8; ++j) {
        const int indice = m.clave[j + 2];
        if (EsIndiceReal(indice) && indice >= 0 && indice >= enUso[tipos[j]])
            fuera = true;
    }
    if (fuera)
        Seg.siempre.push_back(k);
    auto anotar = [&](int tipo, int indice) {
        if (tipo >= 0 && EsIndiceReal(indice) && indice >= 0 && indice < enUso[tipo])
            Seg.partesDe[tipo][static_cast<std::size_t>(indice)].push_back(k);
    };
    const RegSesion& s = VecSesion[k];
    const auto [tipo, indice] = EntidadAlternancia(s);
    anotar(0, s.Grup);
    if (tipo != 0 || indice != s.Grup)
        anotar(tipo, indice);
}

// The whole scoring, as from nothing known: every group, teacher and room's
// cells compared, every teacher and placed part looked at. Starts the
// follow-up of what changes.
void PuntuarTodo(const TrabajoNumerar& numeracion, long long* suma)
{
    CompararCeldas();
    const int profes = std::clamp(NumProf, 0, CapProf);
    for (int t = 0; t < profes; ++t) {
        const RegEntidad& e = VecProf[t];
        if (e.Id == Ninguno || !e.Celdas)
            continue;
        Memoria::Profe& m = Mem.profes[static_cast<std::size_t>(t)];
        if (!m.valida || Cambiada(1, t))
            PuntuarProfe(t, m);
        SumarProfe(suma, m, 1);
    }
    const int ultima = std::min(UltimaSesion, CapSesion - 1);
    if (PesoAlter != 0) {
        // Only the lines that have parts are counted: their counts are
        // cleared first, instead of the whole table at every scoring.
        if (static_cast<int>(Mem.puestas.size()) != CapAsig)
            Mem.puestas.assign(static_cast<std::size_t>(CapAsig), 0);
        for (int k = 0; k <= ultima; ++k)
            if (EsParteReal(VecSesion[k]))
                Mem.puestas[static_cast<std::size_t>(VecSesion[k].Asig)] = 0;
        for (int k = 0; k <= ultima; ++k)
            if (VecSesion[k].Posicion != -1 && EsParteReal(VecSesion[k]))
                ++Mem.puestas[static_cast<std::size_t>(VecSesion[k].Asig)];
    }
    const Cambios cambio = LeerCambios();
    const std::size_t partes = static_cast<std::size_t>(std::max(ultima + 1, 0));
    Seg.contada.assign(partes, 0);
    Seg.parte5.assign(partes, 0);
    Seg.parte6.assign(partes, 0);
    for (int k = 0; k < 3; ++k) {
        Seg.partesDe[k].resize(static_cast<std::size_t>(cambio.enUso[k]));
        for (std::vector<int>& partesEntidad : Seg.partesDe[k])
            partesEntidad.clear();
    }
    Seg.siempre.clear();
    if (PesoPonder != 0 || PesoAlter != 0)
        for (int k = 0; k <= ultima; ++k) {
            const RegSesion& s = VecSesion[k];
            if (s.Posicion == -1 || !EsParteReal(s))
                continue;
            int ponderacion = 0, alternancia = 0;
            PuntuarParte(numeracion, k, cambio, ponderacion, alternancia);
            suma[5] += ponderacion;
            suma[6] += alternancia;
            Seg.contada[static_cast<std::size_t>(k)] = 1;
            Seg.parte5[static_cast<std::size_t>(k)] = ponderacion;
            Seg.parte6[static_cast<std::size_t>(k)] = alternancia;
            IndexarParte(k, cambio.enUso);
        }
    Seg.marcadas.clear();
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < cambio.enUso[k]; ++i)
            if (Mem.fotos[k].cambiada[static_cast<std::size_t>(i)] != 0)
                Seg.marcadas.emplace_back(k, i);
    std::copy(suma, suma + 7, Seg.suma);
    Seg.visita.assign(partes, 0);
    Seg.sello = 0;
    EmpezarRegistroCeldas();
    Anotados.siguiendo = true;
}

// The scoring from the last one and the log of what changed since: the
// same sums as PuntuarTodo would make. False, with nothing done, when the
// log did not follow every change.
bool PuntuarCambios(const TrabajoNumerar& numeracion, long long* suma)
{
    const RegistroCeldas& registro = LeerRegistroCeldas();
    const int ultima = std::min(UltimaSesion, CapSesion - 1);
    if (!registro.completo || static_cast<int>(Seg.contada.size()) != std::max(ultima + 1, 0))
        return false;
    // The marks of the last scoring go; the groups, teachers and rooms
    // written since are compared with their cells then.
    for (const auto& [k, i] : Seg.marcadas)
        Mem.fotos[k].cambiada[static_cast<std::size_t>(i)] = 0;
    Seg.marcadas.clear();
    for (const RegEntidad* e : registro.entidades) {
        const auto [k, i] = TipoEntidad(e);
        if (k < 0 || i >= EnUso(k) || Mem.fotos[k].cambiada[static_cast<std::size_t>(i)] != 0)
            continue;
        std::int32_t* foto = &Mem.fotos[k].celdas[static_cast<std::size_t>(i) * MaxCeldas];
        if (!e->Celdas)
            continue;
        const unsigned dias = CompararDias(e->Celdas, foto);
        if (dias == 0)
            continue;
        Mem.fotos[k].cambiada[static_cast<std::size_t>(i)] = dias;
        Seg.marcadas.emplace_back(k, i);
    }
    for (const auto& [k, t] : Seg.marcadas) {
        if (k != 1 || VecProf[t].Id == Ninguno || !VecProf[t].Celdas)
            continue;
        Memoria::Profe& m = Mem.profes[static_cast<std::size_t>(t)];
        SumarProfe(Seg.suma, m, -1);
        PuntuarProfe(t, m);
        SumarProfe(Seg.suma, m, 1);
    }

    // The parts to look at again: those the primitives moved and the other
    // parts of their lines (the count of placed parts is in every key),
    // those of the rings evaluated, those of the changed groups, teachers
    // and rooms, and those that name one not in use.
    if (++Seg.sello == 0) {
        std::fill(Seg.visita.begin(), Seg.visita.end(), 0);
        Seg.sello = 1;
    }
    std::vector<int>& porVer = Seg.porVer;
    porVer.clear();
    auto ver = [&](int k) {
        if (k < 0 || k > ultima || Seg.visita[static_cast<std::size_t>(k)] == Seg.sello)
            return;
        Seg.visita[static_cast<std::size_t>(k)] = Seg.sello;
        porVer.push_back(k);
    };
    for (int k : registro.partes) {
        if (k < 0 || k > ultima || !EsParteReal(VecSesion[k]))
            continue;
        if (Seg.visita[static_cast<std::size_t>(k)] == Seg.sello)
            continue;
        for (int j : PartesDeLinea(VecSesion[k].Asig))
            ver(j);
        ver(k);
    }
    for (int s : Anotados.anillos)
        RecorrerAnillo(s, [&](int j, const RegSesion&) {
            ver(j);
            return true;
        });
    for (const auto& [k, i] : Seg.marcadas) {
        const unsigned dias = Mem.fotos[k].cambiada[static_cast<std::size_t>(i)];
        for (int j : Seg.partesDe[k][static_cast<std::size_t>(i)]) {
            const Memoria::Parte& m = Mem.partes[static_cast<std::size_t>(j)];
            if ((dias & (m.diasPonderacion | m.diasAlternancia)) != 0)
                ver(j);
        }
    }
    for (int j : Seg.siempre)
        ver(j);

    if (PesoPonder == 0 && PesoAlter == 0)
        porVer.clear();
    if (PesoAlter != 0)
        // The lines whose parts moved count their placed parts again.
        for (int k : registro.partes) {
            if (k < 0 || k > ultima || !EsParteReal(VecSesion[k]))
                continue;
            int puestas = 0;
            for (int j : PartesDeLinea(VecSesion[k].Asig))
                if (VecSesion[j].Posicion != -1)
                    ++puestas;
            Mem.puestas[static_cast<std::size_t>(VecSesion[k].Asig)] = puestas;
        }
    const Cambios cambio = LeerCambios();
    for (int k : porVer) {
        const std::size_t x = static_cast<std::size_t>(k);
        if (Seg.contada[x]) {
            Seg.suma[5] -= Seg.parte5[x];
            Seg.suma[6] -= Seg.parte6[x];
        }
        const RegSesion& s = VecSesion[k];
        if (s.Posicion == -1 || !EsParteReal(s)) {
            Seg.contada[x] = 0;
            continue;
        }
        const Memoria::Parte& m = Mem.partes[x];
        std::int32_t antes[8];
        std::copy(m.clave + 2, m.clave + 10, antes);
        int ponderacion = 0, alternancia = 0;
        const bool puntuada = PuntuarParte(numeracion, k, cambio, ponderacion, alternancia);
        if (!Seg.contada[x] || (puntuada && !std::equal(antes, antes + 8, m.clave + 2)))
            IndexarParte(k, cambio.enUso);
        Seg.contada[x] = 1;
        Seg.parte5[x] = ponderacion;
        Seg.parte6[x] = alternancia;
        Seg.suma[5] += ponderacion;
        Seg.suma[6] += alternancia;
    }
    std::copy(Seg.suma, Seg.suma + 7, suma);
    EmpezarRegistroCeldas();
    return true;
}

void Puntuar(const TrabajoNumerar& numeracion, RegCombinacion& r)
{
    auto direccion = [](const void* p) {
        return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(p));
    };
    const std::int64_t entorno[20] = {SelloCachesBusqueda(), MinSesProfOpt,   NivPonderIni,
                                      PondAlta,              PesoPonder != 0, PesoAlter != 0,
                                      NumDias,               NumHoras,        UsarMediasHoras,
                                      NumProf + 1000L * NumGrup + 1000000L * NumAula,
                                      UltimaSesion,          GenAvanzada,
                                      CapGrup,               CapProf,         CapAula,
                                      CapSesion,             CapAsig,         direccion(VecSesion),
                                      direccion(VecProf),    direccion(VecGrup)};
    if (Mem.olvidada || !std::equal(entorno, entorno + 20, Mem.entorno)) {
        ReiniciarMemoria();
        std::copy(entorno, entorno + 20, Mem.entorno);
        Mem.olvidada = false;
        Anotados.siguiendo = false;
    }

    // The scores are sums of whole numbers, far below where a float loses
    // any: summed as integers they come out the same.
    long long suma[7] = {};
    if (!Anotados.siguiendo || !PuntuarCambios(numeracion, suma))
        PuntuarTodo(numeracion, suma);
    OlvidarAnillos();
    float* v = r.Valoracion;
    for (int k = 0; k < 7; ++k)
        v[k] += static_cast<float>(suma[k]);
    v[7] = static_cast<float>(PesoHuecos) * v[0] + 100 * v[3] + 200 * v[4]
           + static_cast<float>(PesoProhib) * v[2] + static_cast<float>(PesoPrefer) * v[1]
           + static_cast<float>(PesoPonder) * v[5] + static_cast<float>(PesoAlter) * v[6];
}

} // namespace

AnillosAnotados Anotados;

void AnotarAnilloNuevo(int s)
{
    if (!GenAvanzada || !Anotados.siguiendo || s < 0)
        return;
    if (static_cast<int>(Anotados.anotado.size()) != CapSesion)
        Anotados.anotado.assign(static_cast<std::size_t>(CapSesion), 0);
    if (s >= CapSesion || Anotados.anotado[static_cast<std::size_t>(s)])
        return;
    Anotados.anotado[static_cast<std::size_t>(s)] = 1;
    Anotados.anillos.push_back(s);
}

void BorrarCombinaciones(int n)
{
    if (n == 1)
        VaciarRanura(TablaCombinaciones[RanuraCambios]);
    else
        for (RegCombinacion& r : TablaCombinaciones)
            VaciarRanura(r);
    NumCombinaciones = 0;
}

void CopiarCambiosArbol(const NodoBusqueda* nodo)
{
    CopiarNodo(nodo, TablaCombinaciones[RanuraCambios]);
}

void RegistrarCombinacion(AnfitrionGeneracion& anfitrion, const TrabajoNumerar& numeracion,
                          const NodoBusqueda* nodo)
{
    const int cuenta = NumCombinaciones;
    BorrarCombinaciones(1);
    NumCombinaciones = cuenta;
    if (cuenta >= MaxCombinaciones || cuenta < 0)
        return;
    CopiarCambiosArbol(nodo);
    const RegCombinacion& nueva = TablaCombinaciones[RanuraCambios];
    for (int k = 0; k < cuenta; ++k)
        if (Iguales(TablaCombinaciones[k], nueva))
            return;
    RegCombinacion& destino = TablaCombinaciones[cuenta];
    VaciarRanura(destino);
    std::copy(std::begin(nueva.Cambios), std::end(nueva.Cambios), std::begin(destino.Cambios));
    destino.NumCambios = nueva.NumCambios;
    Puntuar(numeracion, destino);
    ++NumCombinaciones;
    if (anfitrion.ConPantalla())
        anfitrion.Mostrar(Rotulo::CombEncontradas, std::to_string(NumCombinaciones));
}

int CompararCombinaciones(int a, int b)
{
    const float x = TablaCombinaciones[a].Valoracion[7];
    const float y = TablaCombinaciones[b].Valoracion[7];
    return x > y ? 1 : (x < y ? -1 : 0);
}

void IntercambiarCombinaciones(int a, int b)
{
    std::swap(TablaCombinaciones[a], TablaCombinaciones[b]);
}

void OrdenarCombinaciones()
{
    OrdenarShell(std::clamp(NumCombinaciones, 0, MaxCombinaciones), CompararCombinaciones,
                 IntercambiarCombinaciones);
}
