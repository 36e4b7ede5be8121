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
// part's on its position, its line's placed parts and the cells of its
// group, teacher and room.
struct Memoria
{
    // The cells of every group, teacher and room at the last scoring, and
    // whether they changed since.
    struct Fotos
    {
        std::vector<std::int32_t> celdas;
        std::vector<char> cambiada;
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

void ReiniciarMemoria()
{
    for (int k = 0; k < 3; ++k) {
        Mem.fotos[k].celdas.assign(static_cast<std::size_t>(EnUso(k)) * MaxCeldas, -3);
        Mem.fotos[k].cambiada.assign(static_cast<std::size_t>(EnUso(k)), 1);
    }
    Mem.profes.assign(static_cast<std::size_t>(EnUso(1)), {});
    Mem.partes.assign(static_cast<std::size_t>(std::clamp(UltimaSesion + 1, 0, CapSesion)), {});
}

// Marks the groups, teachers and rooms whose cells changed since the last
// scoring, and keeps their cells for the next.
void CompararCeldas()
{
    const int semana = CeldasSemana();
    RegEntidad* const* vec = Vectores();
    for (int k = 0; k < 3; ++k) {
        Memoria::Fotos& f = Mem.fotos[k];
        for (int i = 0; i < EnUso(k); ++i) {
            const RegEntidad& e = vec[k][i];
            std::int32_t* foto = &f.celdas[static_cast<std::size_t>(i) * MaxCeldas];
            if (!e.Celdas) {
                f.cambiada[static_cast<std::size_t>(i)] = 1;
                continue;
            }
            const bool igual = std::equal(e.Celdas, e.Celdas + semana, foto);
            f.cambiada[static_cast<std::size_t>(i)] = !igual;
            if (!igual)
                std::copy(e.Celdas, e.Celdas + semana, foto);
        }
    }
}

bool Cambiada(int tipo, int indice)
{
    if (!EsIndiceReal(indice) || indice < 0)
        return false;
    return indice >= EnUso(tipo) || Mem.fotos[tipo].cambiada[static_cast<std::size_t>(indice)];
}

void Puntuar(RegCombinacion& r)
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
    }
    CompararCeldas();

    // The scores are sums of whole numbers, far below where a float loses
    // any: summed as integers they come out the same.
    long long suma[7] = {};
    const int profes = std::clamp(NumProf, 0, CapProf);
    for (int t = 0; t < profes; ++t) {
        const RegEntidad& e = VecProf[t];
        if (e.Id == Ninguno || !e.Celdas)
            continue;
        Memoria::Profe& m = Mem.profes[static_cast<std::size_t>(t)];
        if (!m.valida || Cambiada(1, t)) {
            ContarHuecos(VecProf, t, &m.huecos, &m.prohibidas, &m.nodeseadas);
            m.condiciones = CumpleCondSesiones(e.Celdas, e.Condiciones);
            m.bajoMinimo = MinSesProfOpt && !CumpleMinSesionesProf(t, nullptr, -1, MinSesProfOpt);
            m.valida = true;
        }
        suma[0] += m.huecos / 2;
        suma[2] += m.prohibidas / 2;
        suma[1] += m.nodeseadas / 2;
        suma[3] += m.condiciones;
        suma[4] += m.bajoMinimo;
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
    // Cambiada with the counts in use read once: every placed part asks
    // eight times.
    const int enUso[3] = {EnUso(0), EnUso(1), EnUso(2)};
    const char* cambiadas[3] = {Mem.fotos[0].cambiada.data(), Mem.fotos[1].cambiada.data(),
                                Mem.fotos[2].cambiada.data()};
    auto cambio = [&](int tipo, int indice) {
        if (!EsIndiceReal(indice) || indice < 0)
            return false;
        return indice >= enUso[tipo] || cambiadas[tipo][indice] != 0;
    };
    if (PesoPonder != 0 || PesoAlter != 0)
        for (int k = 0; k <= ultima; ++k) {
            const RegSesion& s = VecSesion[k];
            if (s.Posicion == -1 || !EsParteReal(s))
                continue;
            const int puestas = PesoAlter != 0 ? Mem.puestas[static_cast<std::size_t>(s.Asig)] : 0;
            const std::int32_t clave[10] = {s.Posicion, puestas,      s.GrupReasig, s.Grup,
                                            s.ProfReasig, s.Prof,      s.ProfAsignado,
                                            s.AulaReasig, s.Aula,      s.AulaAsignada};
            Memoria::Parte& m = Mem.partes[static_cast<std::size_t>(k)];
            const bool cambiada = cambio(0, s.GrupReasig) || cambio(0, s.Grup)
                                  || cambio(1, s.ProfReasig) || cambio(1, s.Prof)
                                  || cambio(1, s.ProfAsignado) || cambio(2, s.AulaReasig)
                                  || cambio(2, s.Aula) || cambio(2, s.AulaAsignada);
            if (!m.valida || cambiada || !std::equal(clave, clave + 10, m.clave)) {
                m.ponderacion =
                    PesoPonder != 0 && !CumplePonderacion(s, s.Posicion, NivPonderIni) ? 1 : 0;
                m.alternancia =
                    PesoAlter != 0 ? 2 - DiasSeguidos(&s, s.Posicion, 2, puestas) : 0;
                std::copy(clave, clave + 10, m.clave);
                m.valida = true;
            }
            suma[5] += m.ponderacion;
            suma[6] += m.alternancia;
        }
    float* v = r.Valoracion;
    for (int k = 0; k < 7; ++k)
        v[k] += static_cast<float>(suma[k]);
    v[7] = static_cast<float>(PesoHuecos) * v[0] + 100 * v[3] + 200 * v[4]
           + static_cast<float>(PesoProhib) * v[2] + static_cast<float>(PesoPrefer) * v[1]
           + static_cast<float>(PesoPonder) * v[5] + static_cast<float>(PesoAlter) * v[6];
}

} // namespace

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

void RegistrarCombinacion(AnfitrionGeneracion& anfitrion, const NodoBusqueda* nodo)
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
    Puntuar(destino);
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
