#include "core/SesionesRetenidas.h"

#include "core/Cadena.h"
#include "core/Interlocutor.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>

SesionRetenida SesionSeleccionada;
SesionRetenida SesionCopiada;
SesionRetenida SesionEditada;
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

// The parts held elsewhere (RegistrarRetenida).
std::vector<SesionRetenida*>& Registradas()
{
    static std::vector<SesionRetenida*> registradas;
    return registradas;
}

bool Registrada(const SesionRetenida* s)
{
    const std::vector<SesionRetenida*>& registradas = Registradas();
    return std::find(registradas.begin(), registradas.end(), s) != registradas.end();
}

void SoltarVistas()
{
    for (ConfigCelda& config : ConfigCeldas)
        config.SesionSeleccion = -1;
    for (SesionRetenida* s : Registradas())
        *s = -1;
}

// The data file's parts and the identities of the slots they name
// (RecordarPartesDelFichero); none known when empty.
PartesDelFichero Fichero;

void Soltar()
{
    SesionSeleccionada = SesionCopiada = SesionEditada = -1;
    VaciarCeldasPermutar();
    SoltarVistas();
}

// The groups of the model's parts (VecSesion 0..UltimaSesion), every one.
std::vector<Grupo> GruposAhora()
{
    if (!VecSesion)
        return {};
    return GruposPorLinea(
        VecSesion, std::clamp(UltimaSesion, -1, CapSesion - 1), [](int) { return true; }, nullptr);
}

// Where the held part stands: its line, which of the line's groups and
// which part of the group; the group itself.
struct Lugar
{
    IdLinea linea = SinIdLinea;
    int sesion = -1;
    int parte = -1;
    const Grupo* grupo = nullptr;
};

// The group of part p among grupos (as GruposAhora gives them), none when p
// is in none.
Lugar LugarDe(const std::vector<Grupo>& grupos, int p)
{
    std::size_t primera = 0; // the first group of the line in hand
    for (std::size_t g = 0; g < grupos.size(); ++g) {
        if (grupos[g].linea != grupos[primera].linea)
            primera = g;
        const std::vector<int>& partes = grupos[g].partes;
        const auto k = std::find(partes.begin(), partes.end(), p);
        if (k != partes.end())
            return {grupos[g].linea, static_cast<int>(g - primera),
                    static_cast<int>(k - partes.begin()), &grupos[g]};
    }
    return {};
}

// The group of the line's sesion-th session among grupos, null none.
const Grupo* GrupoEn(const std::vector<Grupo>& grupos, IdLinea linea, int sesion)
{
    const auto primera = std::lower_bound(grupos.begin(), grupos.end(), linea,
                                          [](const Grupo& g, IdLinea l) { return g.linea < l; });
    if (sesion < 0 || grupos.end() - primera <= sesion || primera[sesion].linea != linea)
        return nullptr;
    return &primera[sesion];
}

// The held part, resolved first, so that a copy holds its number now.
const SesionRetenida& AlDia(const SesionRetenida& s)
{
    static_cast<void>(static_cast<int>(s));
    return s;
}

// The identity of the line of part p as the parts are now; none for no part.
IdLinea LineaDeParte(int p)
{
    const RegSesion* s = PtrSesion(p);
    return s && EsParteReal(*s) ? IdDeLinea(s->Asig) : SinIdLinea;
}

} // namespace

SesionRetenida& SesionRetenida::operator=(int parte)
{
    *this = SesionRetenida();
    m_numeracion = NumeracionPartes;
    if (parte < 0 || parte > UltimaSesion)
        return *this;
    const RegSesion* s = PtrSesion(parte);
    if (!s || !EsParteReal(*s))
        return *this;
    const std::vector<Grupo> grupos = GruposAhora();
    const Lugar lugar = LugarDe(grupos, parte);
    if (!lugar.grupo)
        return *this;
    m_linea = lugar.linea;
    m_sesion = lugar.sesion;
    m_parte = lugar.parte;
    m_partes = static_cast<int>(lugar.grupo->partes.size());
    m_duracion = s->Duracion;
    m_numPartes = s->NumPartes;
    m_numero = parte;
    return *this;
}

void SesionRetenida::PonerLeida(int parte)
{
    *this = SesionRetenida();
    m_numero = std::max(parte, -1);
}

void SesionRetenida::TomarIdentidad()
{
    if (Leida())
        *this = m_numero;
}

int SesionRetenida::En(const RegSesion* partes, int ultima, const std::vector<IdLinea>& ids) const
{
    return m_linea == SinIdLinea ? -1 : EnPartes(partes, ultima, &ids);
}

// The same session of the line among partes 0..ultima (slot identities ids,
// null: as they are now): as many of the line's parts, the part as long and
// of a session of as many parts; -1 none.
int SesionRetenida::EnPartes(const RegSesion* partes, int ultima,
                             const std::vector<IdLinea>* ids) const
{
    if (!partes)
        return -1;
    const std::vector<Grupo> grupos = GruposPorLinea(
        partes, ultima, [](int) { return true; }, ids);
    const Grupo* grupo = GrupoEn(grupos, m_linea, m_sesion);
    if (!grupo || static_cast<int>(grupo->partes.size()) != m_partes)
        return -1;
    const int n = grupo->partes[static_cast<std::size_t>(m_parte)];
    const RegSesion& s = partes[n];
    return s.Duracion == m_duracion && s.NumPartes == m_numPartes ? n : -1;
}

int SesionRetenida::Resolver() const
{
    m_numeracion = NumeracionPartes;
    m_numero = EnPartes(VecSesion, std::clamp(UltimaSesion, -1, CapSesion - 1), nullptr);
    if (m_numero < 0) {
        m_linea = SinIdLinea;
        ++SoltadasSinAviso;
    }
    return m_numero;
}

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

void RegistrarRetenida(SesionRetenida* s)
{
    if (s && !Registrada(s))
        Registradas().push_back(s);
}

void OlvidarRetenida(SesionRetenida* s)
{
    std::vector<SesionRetenida*>& registradas = Registradas();
    registradas.erase(std::remove(registradas.begin(), registradas.end(), s), registradas.end());
}

void NumerarPartesDeNuevo()
{
    ++NumeracionPartes;
}

Retenidas TomarRetenidas()
{
    Retenidas r;
    r.seleccionada = AlDia(SesionSeleccionada);
    r.copiada = AlDia(SesionCopiada);
    r.editada = AlDia(SesionEditada);
    for (int k = 0; k < NumCeldasPermutar; ++k) {
        AlDia(CeldasPermutar[k].Sesion);
        r.permutar[k] = CeldasPermutar[k];
    }
    for (int v = 0; v < NumConfigCeldas; ++v)
        r.vistas[v] = AlDia(ConfigCeldas[v].SesionSeleccion);
    for (SesionRetenida* s : Registradas())
        r.registradas.emplace_back(s, AlDia(*s));
    r.numeracionPartes = NumeracionPartes;
    r.numeracion = NumeracionRetenidas;
    r.soltadasSinAviso = SoltadasSinAviso;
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
    for (const auto& [s, retenida] : r.registradas)
        if (Registrada(s))
            *s = retenida;
    NumeracionPartes = r.numeracionPartes;
    NumeracionRetenidas = r.numeracion;
    SoltadasSinAviso = r.soltadasSinAviso;
}

void SoltarRetenidas()
{
    Soltar();
    Fichero = {};
    TextoLibreCopiado = -1;
    NumeracionRetenidas = NumeracionPartes;
    SoltadasSinAviso = 0;
}

int DatosEmpezados = 0;

void EmpezarOtrosDatos()
{
    ++DatosEmpezados;
    InicializarDatos();
    InicializarSolucion(1);
    SoltarRetenidas();
    DarIdsNuevas();
}

void IdentificarSeleccionesLeidas()
{
    for (ConfigCelda& config : ConfigCeldas)
        config.SesionSeleccion.TomarIdentidad();
    RecordarPartesDelFichero(VecSesion, UltimaSesion);
}

void RecordarPartesDelFichero(const RegSesion* partes, int ultima)
{
    Fichero = {};
    if (!partes || ultima < 0)
        return;
    try {
        Fichero.partes.assign(partes, partes + std::min(ultima + 1, CapSesion));
        Fichero.ids = IdsDeLineas();
    } catch (const std::bad_alloc&) {
        Fichero = {};
    }
}

PartesDelFichero TomarPartesDelFichero()
{
    return Fichero;
}

void DevolverPartesDelFichero(PartesDelFichero fichero)
{
    Fichero = std::move(fichero);
}

int NumeroEnFichero(const SesionRetenida& s)
{
    if (Fichero.partes.empty() || s.Linea() == SinIdLinea || s < 0)
        return s;
    return s.En(Fichero.partes.data(), static_cast<int>(Fichero.partes.size()) - 1, Fichero.ids);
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
    // The new part of held part s (by its number in the numbering taken,
    // Ultima) when it is of the same line: a number the renumbering hands
    // to another line's session is let go.
    const auto seguir = [&](const SesionRetenida& s) {
        const int p = s.Ultima();
        int n = Siguiente(r, p);
        if (n >= 0 && LineaDeParte(n) != s.Linea())
            n = -1;
        if (p >= 0 && n < 0)
            ++soltadas;
        return n;
    };
    SesionSeleccionada = seguir(antes.seleccionada);
    SesionCopiada = seguir(antes.copiada);
    SesionEditada = seguir(antes.editada);
    // A number read from the configuration file, not yet identified, stays
    // as read.
    for (int v = 0; v < NumConfigCeldas; ++v)
        ConfigCeldas[v].SesionSeleccion =
            antes.vistas[v].Leida() ? antes.vistas[v] : SesionRetenida(seguir(antes.vistas[v]));
    for (const auto& [s, retenida] : antes.registradas)
        if (Registrada(s))
            *s = retenida.Leida() ? retenida : SesionRetenida(seguir(retenida));

    // Entry 0 is never used; the others stay in order, without gaps, as
    // their numbers show in the cells.
    VaciarCeldasPermutar();
    int libre = 1;
    for (int k = 1; k < NumCeldasPermutar; ++k) {
        const CeldaPermutar& marca = antes.permutar[k];
        const int vieja = marca.Sesion.Ultima();
        if (vieja < 0)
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
        for (int n : r.nuevas[static_cast<std::size_t>(vieja)]) {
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
