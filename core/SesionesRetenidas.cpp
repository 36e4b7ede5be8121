#include "core/SesionesRetenidas.h"

#include "core/Cadena.h"
#include "core/Interlocutor.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>

int SesionSeleccionada = -1;
int SesionCopiada = -1;
int SesionEditada = -1;
int TextoLibreCopiado = -1;
CeldaPermutar CeldasPermutar[NumCeldasPermutar] = {
    {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1},
    {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1},
};
unsigned long long NumeracionPartes = 0;
unsigned long long NumeracionRetenidas = 0;

namespace {

int SoltadasSinAviso = 0;

// The parts of one line in one session, in the session's order; the line by
// its identity.
struct Grupo
{
    IdLinea linea;
    std::vector<int> partes;
};

// The groups of parts 0..ultima of partes, by line and, within a line, in the
// order of the sessions' lowest part; a group with a part for which libre
// answers false is left out. ids: the identity of each slot the parts name
// (null: as the slots are now).
template <typename Libre>
std::vector<Grupo> GruposPorLinea(const RegSesion* partes, int ultima, Libre libre,
                                  const std::vector<IdLinea>* ids)
{
    const auto id = [ids](int slot) {
        if (!ids)
            return IdDeLinea(slot);
        return slot >= 0 && static_cast<std::size_t>(slot) < ids->size()
                   ? (*ids)[static_cast<std::size_t>(slot)]
                   : SinIdLinea;
    };
    std::vector<Grupo> grupos;
    std::vector<int> reales;
    for (const std::vector<int>& sesion : PartesDeCadaSesion(SesionDeCadaParte(partes, ultima))) {
        reales.clear();
        for (int k : sesion)
            if (EsParteReal(partes[k]))
                reales.push_back(k);
        std::stable_sort(reales.begin(), reales.end(), [partes](int a, int b) {
            const RegSesion& x = partes[a];
            const RegSesion& y = partes[b];
            return std::pair(x.Asig, x.Desplazamiento + x.NumParte)
                   < std::pair(y.Asig, y.Desplazamiento + y.NumParte);
        });
        for (std::size_t k = 0; k < reales.size();) {
            const int slot = partes[reales[k]].Asig;
            Grupo grupo{id(slot), {}};
            bool libres = grupo.linea != SinIdLinea;
            for (; k < reales.size() && partes[reales[k]].Asig == slot; ++k) {
                grupo.partes.push_back(reales[k]);
                libres = libres && libre(reales[k]);
            }
            if (libres)
                grupos.push_back(std::move(grupo));
        }
    }
    std::stable_sort(grupos.begin(), grupos.end(),
                     [](const Grupo& a, const Grupo& b) { return a.linea < b.linea; });
    return grupos;
}

// Whether the old group and the new one are the same session of their line:
// as many parts, each as long and of a session of as many parts.
bool MismaForma(const RegSesion* viejas, const Grupo& vieja, const Grupo& nueva)
{
    if (vieja.partes.size() != nueva.partes.size())
        return false;
    for (std::size_t k = 0; k < vieja.partes.size(); ++k) {
        const RegSesion& a = viejas[vieja.partes[k]];
        const RegSesion& b = VecSesion[nueva.partes[k]];
        if (a.NumPartes != b.NumPartes || a.Duracion != b.Duracion)
            return false;
    }
    return true;
}

// The new part of old part p, -1 none (also for no p).
int Siguiente(const Renumeracion& r, int p)
{
    if (p < 0 || static_cast<std::size_t>(p) >= r.nuevas.size())
        return -1;
    const std::vector<int>& nuevas = r.nuevas[static_cast<std::size_t>(p)];
    return nuevas.empty() ? -1 : nuevas.front();
}

void Soltar()
{
    SesionSeleccionada = SesionCopiada = SesionEditada = -1;
    VaciarCeldasPermutar();
    for (ConfigCelda& config : ConfigCeldas)
        config.SesionSeleccion = -1;
}

// The identity of the line of part p as the parts are now; none for no part.
IdLinea LineaDeParte(int p)
{
    const RegSesion* s = PtrSesion(p);
    return s && EsParteReal(*s) ? IdDeLinea(s->Asig) : SinIdLinea;
}

} // namespace

void VaciarCeldasPermutar()
{
    for (CeldaPermutar& celda : CeldasPermutar)
        celda = {-1, -1, 0};
}

void SeguirMarcas()
{
    CeldaPermutar marcas[NumCeldasPermutar];
    std::copy(std::begin(CeldasPermutar), std::end(CeldasPermutar), marcas);
    VaciarCeldasPermutar();
    int libre = 1;
    for (int k = 1; k < NumCeldasPermutar; ++k) {
        const CeldaPermutar& marca = marcas[k];
        if (marca.Sesion < 0)
            continue;
        const RegSesion* s = PtrSesion(marca.Sesion);
        if (!s || !EsParteReal(*s) || s->Posicion < 0) {
            ++SoltadasSinAviso;
            continue;
        }
        const int desplazamiento =
            std::clamp(marca.Desplazamiento, 0, std::max<int>(s->Duracion, 1) - 1);
        CeldasPermutar[libre++] = {marca.Sesion, s->Posicion + desplazamiento, desplazamiento};
    }
}

void NumerarPartesDeNuevo()
{
    ++NumeracionPartes;
    Soltar();
}

Retenidas TomarRetenidas()
{
    Retenidas r;
    r.seleccionada = SesionSeleccionada;
    r.copiada = SesionCopiada;
    r.editada = SesionEditada;
    std::copy(std::begin(CeldasPermutar), std::end(CeldasPermutar), r.permutar);
    for (int v = 0; v < NumConfigCeldas; ++v)
        r.vistas[v] = ConfigCeldas[v].SesionSeleccion;
    r.numeracionPartes = NumeracionPartes;
    r.numeracion = NumeracionRetenidas;
    r.soltadasSinAviso = SoltadasSinAviso;
    const auto anotar = [&r](int p) {
        if (p >= 0)
            r.lineas.emplace_back(p, LineaDeParte(p));
    };
    anotar(r.seleccionada);
    anotar(r.copiada);
    anotar(r.editada);
    for (const CeldaPermutar& marca : r.permutar)
        anotar(marca.Sesion);
    for (int vista : r.vistas)
        anotar(vista);
    return r;
}

void DevolverRetenidas(const Retenidas& r)
{
    SesionSeleccionada = r.seleccionada;
    SesionCopiada = r.copiada;
    SesionEditada = r.editada;
    std::copy(std::begin(r.permutar), std::end(r.permutar), CeldasPermutar);
    for (int v = 0; v < NumConfigCeldas; ++v)
        ConfigCeldas[v].SesionSeleccion = r.vistas[v];
    NumeracionPartes = r.numeracionPartes;
    NumeracionRetenidas = r.numeracion;
    SoltadasSinAviso = r.soltadasSinAviso;
}

void SoltarRetenidas()
{
    Soltar();
    TextoLibreCopiado = -1;
    NumeracionRetenidas = NumeracionPartes;
    SoltadasSinAviso = 0;
}

Renumeracion RenumeracionIdentica(int ultima)
{
    Renumeracion r;
    r.nuevas.resize(static_cast<std::size_t>(std::max(ultima + 1, 0)));
    for (int k = 0; k <= ultima; ++k)
        r.nuevas[static_cast<std::size_t>(k)] = {k};
    return r;
}

void CompletarPorLineas(Renumeracion& r, const RegSesion* viejas, int ultimaVieja,
                        const std::vector<IdLinea>* idsViejas)
{
    r.nuevas.resize(static_cast<std::size_t>(std::max(ultimaVieja + 1, 0)));
    if (!viejas || !VecSesion || ultimaVieja < 0)
        return;
    const int ultimaNueva = std::clamp(UltimaSesion, -1, CapSesion - 1);
    std::vector<char> tomada(static_cast<std::size_t>(ultimaNueva + 1), 0);
    for (const std::vector<int>& nuevas : r.nuevas)
        for (int n : nuevas)
            if (n >= 0 && n <= ultimaNueva)
                tomada[static_cast<std::size_t>(n)] = 1;
    const std::vector<Grupo> antes = GruposPorLinea(
        viejas, ultimaVieja, [&r](int k) { return r.nuevas[static_cast<std::size_t>(k)].empty(); },
        idsViejas);
    const std::vector<Grupo> ahora = GruposPorLinea(
        VecSesion, ultimaNueva, [&tomada](int k) { return !tomada[static_cast<std::size_t>(k)]; },
        nullptr);
    std::vector<char> usado(ahora.size(), 0);
    std::size_t desde = 0; // the first new group of the line in hand
    for (const Grupo& vieja : antes) {
        while (desde < ahora.size() && ahora[desde].linea < vieja.linea)
            ++desde;
        for (std::size_t n = desde; n < ahora.size() && ahora[n].linea == vieja.linea; ++n) {
            if (usado[n] || !MismaForma(viejas, vieja, ahora[n]))
                continue;
            usado[n] = 1;
            for (std::size_t k = 0; k < vieja.partes.size(); ++k)
                r.nuevas[static_cast<std::size_t>(vieja.partes[k])] = {ahora[n].partes[k]};
            break;
        }
    }
}

void SeguirRenumeracion(const Retenidas& antes, const Renumeracion& r)
{
    int soltadas = 0;
    // The new part of held part p, when it is of the same line: a number the
    // renumbering hands to another line's session is let go.
    const auto mismaLinea = [&](int p) {
        int n = Siguiente(r, p);
        const auto linea = std::find_if(antes.lineas.begin(), antes.lineas.end(),
                                        [p](const auto& par) { return par.first == p; });
        if (n >= 0 && linea != antes.lineas.end() && LineaDeParte(n) != linea->second)
            n = -1;
        return n;
    };
    auto seguir = [&](int p) {
        const int n = mismaLinea(p);
        if (p >= 0 && n < 0)
            ++soltadas;
        return n;
    };
    SesionSeleccionada = seguir(antes.seleccionada);
    SesionCopiada = seguir(antes.copiada);
    SesionEditada = seguir(antes.editada);
    for (int v = 0; v < NumConfigCeldas; ++v)
        ConfigCeldas[v].SesionSeleccion = mismaLinea(antes.vistas[v]);

    // Entry 0 is never used; the others stay in order, without gaps, as
    // their numbers show in the cells.
    VaciarCeldasPermutar();
    int libre = 1;
    for (int k = 1; k < NumCeldasPermutar; ++k) {
        const CeldaPermutar& marca = antes.permutar[k];
        if (marca.Sesion < 0)
            continue;
        const int c = marca.Posicion;
        int celda = c;
        if (!r.celdas.empty())
            celda = c >= 0 && static_cast<std::size_t>(c) < r.celdas.size()
                        ? r.celdas[static_cast<std::size_t>(c)]
                        : -1;
        int parte = seguir(marca.Sesion);
        if (parte < 0)
            continue;
        if (celda < 0) {
            ++soltadas;
            continue;
        }
        // Of the parts a part was cut into, the one on the cell.
        int desplazamiento = marca.Desplazamiento;
        for (int n : r.nuevas[static_cast<std::size_t>(marca.Sesion)]) {
            const RegSesion* s = PtrSesion(n);
            if (s && s->Posicion >= 0 && celda >= s->Posicion
                && celda < s->Posicion + std::max<int>(s->Duracion, 1)) {
                parte = n;
                desplazamiento = celda - s->Posicion;
            }
        }
        CeldasPermutar[libre++] = {parte, celda, desplazamiento};
    }
    NumeracionRetenidas = NumeracionPartes;
    SoltadasSinAviso += soltadas;
}

void AvisarSoltadas(Interlocutor& usuario)
{
    if (SoltadasSinAviso == 0)
        return;
    SoltadasSinAviso = 0;
    usuario.Estado(Traducir("SSesionesSoltadas", "Las sesiones cortadas, copiadas o marcadas que "
                                                 "ya no existen se han descartado."));
}

RenumeracionPorLineas::RenumeracionPorLineas() : m_retenidas(TomarRetenidas())
{
    try {
        if (VecSesion)
            m_partes.assign(VecSesion, VecSesion + std::clamp(UltimaSesion + 1, 0, CapSesion));
        if (VecAsig)
            m_lineas.assign(VecAsig, VecAsig + std::max(CapAsig, 0));
        m_ids = IdsDeLineas();
    } catch (const std::bad_alloc&) {
        m_partes.clear();
        m_lineas.clear();
        m_ids.clear();
    }
}

void RenumeracionPorLineas::Seguir(Interlocutor& usuario) const
{
    SeguirSinAvisar();
    AvisarSoltadas(usuario);
}

void RenumeracionPorLineas::SeguirSinAvisar() const
{
    // Lines read since (with identities of their own) are the lines of
    // before that they equal.
    if (!m_ids.empty() && IdsDeLineas() != m_ids)
        EmparejarIdsPorContenido(m_ids, m_lineas);
    Renumeracion r;
    if (!m_ids.empty())
        CompletarPorLineas(r, m_partes.data(), static_cast<int>(m_partes.size()) - 1, &m_ids);
    SeguirRenumeracion(m_retenidas, r);
}
