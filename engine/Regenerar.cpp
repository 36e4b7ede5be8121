#include "engine/Regenerar.h"

#include "engine/Anillos.h"
#include "engine/Apilar.h"
#include "engine/Claves.h"
#include "engine/Comprobaciones.h"
#include "engine/CondicionesBusqueda.h"

#include "core/Busqueda.h"
#include "core/Cadena.h"
#include "core/Configuracion.h"
#include "core/IdentidadLineas.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/SesionesRetenidas.h"
#include "core/Texto.h"
#include "core/Traduccion.h"
#include "core/UnidadPartes.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

// A pairing score of 15: the same subject, group, teacher and room.
constexpr int PuntuacionCompleta = 15;

bool EsMarcador(const RegSesion& s)
{
    return !EsParteReal(s);
}

// What the model looked like before the regeneration, to pair the new parts
// with and to put back whole when the rebuilding fails.
struct Copia
{
    std::vector<RegSesion> partes;    // the old parts 0..UltimaCopia, byte for byte
    std::vector<std::int32_t> celdas; // every cell array, entity after entity
    std::vector<std::uint8_t> usos;   // Usos of every subjects-of-teachers row
    int ultimaSesion = 0;
    bool haySolucion = false;
    bool solucionModificada = false;
    Retenidas retenidas; // the parts the solution windows hold by number

    // Answers false when the memory could not be had.
    bool Tomar()
    {
        try {
            ultimaSesion = std::clamp(UltimaSesion, 0, CapSesion - 1);
            partes.resize(static_cast<std::size_t>(ultimaSesion) + 1);
            std::memcpy(static_cast<void*>(partes.data()), VecSesion,
                        partes.size() * sizeof(RegSesion));
            RecorrerCeldas([&](std::int32_t* c) { celdas.insert(celdas.end(), c, c + MaxCeldas); });
            if (VecAsigProf)
                for (int r = 0; r < CapAsigProf; ++r)
                    usos.insert(usos.end(), std::begin(VecAsigProf[r].Usos),
                                std::end(VecAsigProf[r].Usos));
        } catch (const std::bad_alloc&) {
            return false;
        }
        haySolucion = HaySolucion;
        solucionModificada = SolucionModificada;
        retenidas = TomarRetenidas();
        return true;
    }

    // Puts the parts, the cells, the use counts and the parts held by number
    // back as they were taken.
    void Restaurar() const
    {
        for (int k = 0; k < CapSesion; ++k)
            VaciarParte(k);
        std::memcpy(static_cast<void*>(VecSesion), partes.data(),
                    partes.size() * sizeof(RegSesion));
        UltimaSesion = ultimaSesion;
        std::size_t c = 0;
        RecorrerCeldas([&](std::int32_t* destino) {
            if (c + MaxCeldas <= celdas.size())
                std::copy_n(celdas.begin() + static_cast<std::ptrdiff_t>(c), MaxCeldas, destino);
            c += MaxCeldas;
        });
        if (VecAsigProf && usos.size() == static_cast<std::size_t>(CapAsigProf) * ProfesPorAsigProf)
            for (int r = 0; r < CapAsigProf; ++r)
                std::copy_n(usos.begin() + static_cast<std::ptrdiff_t>(r) * ProfesPorAsigProf,
                            ProfesPorAsigProf, VecAsigProf[r].Usos);
        HaySolucion = haySolucion;
        SolucionModificada = solucionModificada;
        DevolverRetenidas(retenidas);
        InvalidarCachesBusqueda();
    }
};

// The status line and the meter of the regeneration. The meter moves only on
// even percentages, and a total of 0 (a single part) reads as done.
class Medidor
{
public:
    explicit Medidor(Interlocutor& usuario)
        : m_usuario(usuario), m_texto(Traducir("STrabajando", " - Trabajando . . ."))
    {
    }

    void Fase(int n)
    {
        m_usuario.Estado(m_texto + " " + std::to_string(n) + "/4");
        m_usuario.Progreso(0, 100);
        m_ultimo = 0;
    }

    void Mostrar(long hecho, long total)
    {
        const int p = total > 0 ? static_cast<int>(std::clamp(hecho * 100 / total, 0L, 100L)) : 100;
        if (p % 2 != 0 || p == m_ultimo)
            return;
        m_ultimo = p;
        m_usuario.Progreso(p, 100);
    }

    void Fin()
    {
        m_usuario.Progreso(0, 100);
        m_usuario.Estado("");
    }

private:
    Interlocutor& m_usuario;
    std::string m_texto;
    int m_ultimo = 0;
};

// Validity of a position: the part's cells lie within the week and within
// one day (a put never spills into the next day).
bool PosicionValida(int posicion, int duracion)
{
    const int semana = CeldasSemana();
    const int dia = CeldasDia();
    if (posicion < 0 || posicion >= semana || dia <= 0)
        return false;
    const int fin = posicion + std::max(duracion, 1) - 1;
    return fin < semana && fin / dia == posicion / dia;
}

// What a new part takes from the old part of the same session besides its
// position: the state and the teachers, groups and rooms assigned.
void TomarOcupantes(RegSesion& nueva, const RegSesion& vieja)
{
    nueva.Estado = vieja.Estado;
    nueva.ProfAsignado = vieja.ProfAsignado;
    nueva.ProfAsignadoAnt = vieja.ProfAsignadoAnt;
    nueva.AulaAsignada = vieja.AulaAsignada;
    nueva.AulaAsignadaAnt = vieja.AulaAsignadaAnt;
    nueva.ProfReasig = vieja.ProfReasig;
    nueva.GrupReasig = vieja.GrupReasig;
    nueva.AulaReasig = vieja.AulaReasig;
}

// The pairing of old sessions (in the copy) with new ones (in VecSesion).
class Emparejador
{
public:
    Emparejador(std::vector<RegSesion>& copia, int unidad, Emparejamiento emparejamiento)
        : m_copia(copia), m_unidad(unidad), m_versionE(VersionDatos >= 'E'),
          m_porLugar(emparejamiento == Emparejamiento::PorLugar), m_parejas(copia.size(), -1)
    {
    }

    // Per old part, the new part that took its place, or -1.
    std::vector<int>& Parejas() { return m_parejas; }

    // One pass over the copy: mode 1 accepts only full matches, mode 2
    // partial ones.
    void Pasada(int modo, Medidor& medidor)
    {
        const int ultima = static_cast<int>(m_copia.size()) - 1;
        int i = 0;
        while (i <= ultima) {
            const RegSesion& o = m_copia[static_cast<std::size_t>(i)];
            if (o.FlagRegen == 1 || (EsParteReal(o) && o.Posicion < 0)) {
                ++i;
                continue;
            }
            // The stacking left each session at consecutive indexes, its
            // first part linking to its last.
            const int n = std::clamp(o.Siguiente - i + 1, 1, ultima - i + 1);
            const int inicio = i;
            i += n;
            medidor.Mostrar(i, ultima);
            // Among sessions that match in full, those of the same line
            // come first: two lines may share subject, group, teacher and
            // room, and each keeps its own cells.
            m_mismaLinea = modo == 1;
            int puntos = EmparejarPartes(inicio, n, modo);
            if (puntos == 0 && m_mismaLinea) {
                m_mismaLinea = false;
                puntos = EmparejarPartes(inicio, n, modo);
            }
            if (modo == 1 ? puntos != PuntuacionCompleta : puntos == 0)
                continue;
            Aplicar();
        }
    }

private:
    bool Acepta(int puntos, int modo) const
    {
        return modo == 1 ? puntos == PuntuacionCompleta : puntos > 0;
    }

    // The common part of every score: 0 when the old part is already put
    // back or the connections differ, else 1, 2, 4 and 8 for an equal
    // subject, group, teacher and room as stacked.
    static int PuntuarComun(const RegSesion& n, const RegSesion& o)
    {
        if (o.FlagRegen == 1 || n.NCon != o.NCon || n.NConFlex != o.NConFlex)
            return 0;
        return (n.NomAsg == o.NomAsg ? 1 : 0) + (n.Grup == o.Grup ? 2 : 0)
               + (n.Prof == o.Prof ? 4 : 0) + (n.Aula == o.Aula ? 8 : 0);
    }

    // With m_mismaLinea set, a part of a line pairs only with an old part
    // of a line of the same index.
    bool OtraLinea(const RegSesion& n, const RegSesion& o) const
    {
        return m_mismaLinea && EsParteReal(n) && n.Asig != o.Asig;
    }

    // A placeholder of a grid and a part of a line never pair: the line's
    // old position would be handed to a part that occupies no one.
    static bool Cerrado(const RegSesion& n, const RegSesion& o)
    {
        return o.FlagRegen == 1 || n.NCon != o.NCon || n.NConFlex != o.NConFlex
               || EsMarcador(n) != EsMarcador(o);
    }

    int PuntuarParte(const RegSesion& n, const RegSesion& o) const
    {
        if (Cerrado(n, o) || OtraLinea(n, o))
            return 0;
        if (EsMarcador(n))
            return PuntuacionCompleta;
        if (n.Posicion >= 0 || n.NumParte != o.NumParte || n.Duracion != o.Duracion)
            return 0;
        return PuntuarComun(n, o);
    }

    int PuntuarParteDisgregada(const RegSesion& n, const RegSesion& o) const
    {
        if (Cerrado(n, o) || OtraLinea(n, o))
            return 0;
        if (EsMarcador(n))
            return 1;
        return n.Posicion >= 0 ? 0 : PuntuarComun(n, o);
    }

    // Data older than 'E' hold one part per session, as long as the whole
    // session: the new session must need as many parts to cover it.
    int PuntuarParteAntigua(const RegSesion& n, const RegSesion& o) const
    {
        if (Cerrado(n, o) || EsMarcador(n) || n.Posicion >= 0)
            return 0;
        const int partes = (std::max<int>(o.Duracion, 1) + m_unidad - 1) / m_unidad;
        return n.NumPartes == partes ? PuntuarComun(n, o) : 0;
    }

    const RegSesion& Vieja(int k) const { return m_copia[static_cast<std::size_t>(k)]; }

    // The parts of the ring of new part j, lowest index first; false when
    // the ring does not close.
    bool MiembrosAnillo(int j)
    {
        m_miembros.clear();
        int k = j;
        for (int pasos = 0; pasos <= UltimaSesion; ++pasos) {
            if (k < 0 || k > UltimaSesion)
                return false;
            m_miembros.push_back(k);
            k = VecSesion[k].Siguiente;
            if (k == j) {
                std::sort(m_miembros.begin(), m_miembros.end());
                return true;
            }
        }
        return false;
    }

    // Gives each old part s of the session at inicio the first position t of
    // m_miembros not yet given whose part scores against it; answers the
    // lowest score, or 0 when some old part found none.
    template <typename Puntuar> int Repartir(int inicio, int n, int modo, Puntuar puntuar)
    {
        const std::size_t c = m_miembros.size();
        m_partes.assign(c, -1);
        m_idx.assign(c, -1);
        int mejor = 255;
        for (int s = 0; s < n; ++s) {
            bool dada = false;
            for (std::size_t t = 0; t < c && !dada; ++t) {
                if (m_partes[t] >= 0)
                    continue;
                const int p = puntuar(VecSesion[m_miembros[t]], Vieja(inicio + s));
                if (!Acepta(p, modo))
                    continue;
                m_partes[t] = m_miembros[t];
                m_idx[t] = inicio + s;
                mejor = std::min(mejor, p);
                dada = true;
            }
            if (!dada)
                return 0;
        }
        return mejor;
    }

    // Finds the new session that receives the old session of n parts at
    // inicio and fills m_partes (new part per position) and m_idx (the old
    // part it takes its data from). Answers 0 when there is none, else the
    // lowest score of the paired parts.
    int EmparejarPartes(int inicio, int n, int modo)
    {
        const RegSesion& o = Vieja(inicio);
        if (o.MarcaRegen)
            return EmparejarPartesDisgregadas(inicio, n, modo);
        if (!m_versionE)
            return EmparejarPartesAntiguas(inicio, n, modo);
        // Whether a ring takes the session does not depend on which of its
        // parts the scan met first: each ring is tried once.
        ++m_sello;
        m_probado.resize(static_cast<std::size_t>(UltimaSesion) + 1, 0);
        auto probar = [&](int j) {
            if (m_probado[static_cast<std::size_t>(j)] == m_sello
                || !Acepta(PuntuarParte(VecSesion[j], o), modo) || !MiembrosAnillo(j))
                return 0;
            for (int m : m_miembros)
                m_probado[static_cast<std::size_t>(m)] = m_sello;
            if (static_cast<int>(m_miembros.size()) != n)
                return 0;
            return Repartir(inicio, n, modo,
                            [this](const RegSesion& nueva, const RegSesion& vieja) {
                                return PuntuarParte(nueva, vieja);
                            });
        };
        if (modo == 1) {
            // Of equal sessions, the one standing where the old one stood
            // comes first: unchanged data then get back the very same parts.
            // Paired by place, the one at the same place of the line (its
            // column: the line's session, or the grid's) comes before it:
            // parts read in another order than the stacking's get back the
            // very same sessions.
            if (m_porLugar && m_mismaLinea && EsParteReal(o))
                for (int j : MismoLugar(o))
                    if (const int puntos = probar(j))
                        return puntos;
            if (m_mismaLinea && inicio <= UltimaSesion)
                if (const int puntos = probar(inicio))
                    return puntos;
            for (int j = 0; j <= UltimaSesion; ++j)
                if (const int puntos = probar(j))
                    return puntos;
            return 0;
        }
        // A partial match takes the session that matches best, ties to the
        // same line and then to the first found: the first session that
        // shares only a subject or a room would hand the old position to
        // an unrelated line, whose session would then clash.
        int mejorRango = 0;
        int mejorPuntos = 0;
        for (int j = 0; j <= UltimaSesion && mejorRango < 2 * PuntuacionCompleta + 1; ++j) {
            const int mismaLinea = VecSesion[j].Asig == o.Asig ? 1 : 0;
            // The part met first bounds what its session can score.
            if (2 * PuntuarParte(VecSesion[j], o) + mismaLinea <= mejorRango)
                continue;
            const int puntos = probar(j);
            if (puntos == 0 || 2 * puntos + mismaLinea <= mejorRango)
                continue;
            mejorRango = 2 * puntos + mismaLinea;
            mejorPuntos = puntos;
            m_mejoresPartes = m_partes;
            m_mejoresIdx = m_idx;
        }
        if (mejorPuntos > 0) {
            m_partes.swap(m_mejoresPartes);
            m_idx.swap(m_mejoresIdx);
        }
        return mejorPuntos;
    }

    // The place of a part in its line: the line, and the row and column of
    // the grid (for a line outside a connection, the column is the line's
    // session).
    static std::int64_t Lugar(const RegSesion& s)
    {
        return (static_cast<std::int64_t>(s.Asig) << 16) | (s.FilaConex << 8) | s.ColumnaConex;
    }

    // The new parts of a line at the place of o, lowest first.
    std::vector<int> MismoLugar(const RegSesion& o)
    {
        if (m_lugares.empty()) {
            for (int j = 0; j <= UltimaSesion; ++j)
                if (EsParteReal(VecSesion[j]))
                    m_lugares.emplace_back(Lugar(VecSesion[j]), j);
            std::sort(m_lugares.begin(), m_lugares.end());
        }
        const auto desde = std::lower_bound(m_lugares.begin(), m_lugares.end(),
                                            std::pair<std::int64_t, int>(Lugar(o), -1));
        std::vector<int> partes;
        for (auto k = desde; k != m_lugares.end() && k->first == Lugar(o); ++k)
            partes.push_back(k->second);
        return partes;
    }

    // An old part split off its session pairs with a block of n consecutive
    // new parts, which then becomes a ring of its own.
    int EmparejarPartesDisgregadas(int inicio, int n, int modo)
    {
        const RegSesion& o = Vieja(inicio);
        auto probar = [&](int j) {
            if (j + n - 1 > UltimaSesion || !Acepta(PuntuarParteDisgregada(VecSesion[j], o), modo))
                return 0;
            m_miembros.resize(static_cast<std::size_t>(n));
            for (int t = 0; t < n; ++t)
                m_miembros[static_cast<std::size_t>(t)] = j + t;
            return Repartir(inicio, n, modo,
                            [this](const RegSesion& nueva, const RegSesion& vieja) {
                                return PuntuarParteDisgregada(nueva, vieja);
                            });
        };
        if (m_mismaLinea)
            if (const int puntos = probar(inicio))
                return puntos;
        for (int j = 0; j + n - 1 <= UltimaSesion; ++j)
            if (const int puntos = probar(j))
                return puntos;
        return 0;
    }

    // Data older than 'E': a one-part session outside any connection pairs
    // with a whole new ring of parts of a line that covers its length. The
    // sessions of connections and rings of several parts of such data have
    // no reliable counterpart and are left unplaced.
    int EmparejarPartesAntiguas(int inicio, int n, int modo)
    {
        const RegSesion& o = Vieja(inicio);
        if (n != 1 || EsMarcador(o) || o.NCon != Ninguno || o.NConFlex != Ninguno)
            return 0;
        for (int j = 0; j <= UltimaSesion; ++j) {
            const RegSesion& nueva = VecSesion[j];
            if (nueva.NumParte != 0 || !Acepta(PuntuarParteAntigua(nueva, o), modo))
                continue;
            if (!MiembrosAnillo(j))
                continue;
            const std::size_t c = m_miembros.size();
            m_partes.assign(c, -1);
            m_idx.assign(c, inicio);
            int mejor = 255;
            for (std::size_t t = 0; t < c && mejor > 0; ++t) {
                const int p = PuntuarParteAntigua(VecSesion[m_miembros[t]], o);
                mejor = Acepta(p, modo) ? std::min(mejor, p) : 0;
                m_partes[t] = m_miembros[t];
            }
            if (mejor > 0 && mejor < 255)
                return mejor;
        }
        return 0;
    }

    // The position new part k receives, by the rules of the data version.
    int PosicionNueva(std::size_t k) const
    {
        const RegSesion& nueva = VecSesion[m_partes[k]];
        const RegSesion& s = Vieja(m_idx[k]);
        int posicion = s.Posicion;
        if (!m_versionE && s.Duracion > m_unidad && posicion >= 0)
            posicion += nueva.NumParte * m_unidad;
        return posicion;
    }

    // Puts the pairing found into the new parts. A session some of whose
    // parts would get no valid position is not put back at all, so no ring
    // is left half placed.
    void Aplicar()
    {
        const std::size_t c = m_partes.size();
        for (std::size_t k = 0; k < c; ++k)
            if (m_partes[k] >= 0 && EsParteReal(VecSesion[m_partes[k]])
                && !PosicionValida(PosicionNueva(k), VecSesion[m_partes[k]].Duracion))
                return;
        // The ring of a split session closes over the parts paired, in
        // position order: the first links to the last, each other to the one
        // before.
        auto enlazar = [&](std::size_t k) { return k == 0 ? m_partes[c - 1] : m_partes[k - 1]; };
        for (std::size_t k = 0; k < c; ++k) {
            if (m_partes[k] < 0)
                continue;
            RegSesion& nueva = VecSesion[m_partes[k]];
            RegSesion& s = m_copia[static_cast<std::size_t>(m_idx[k])];
            m_parejas[static_cast<std::size_t>(m_idx[k])] = m_partes[k];
            if (EsMarcador(nueva)) {
                nueva.MarcaRegen = s.MarcaRegen;
                if (nueva.MarcaRegen)
                    nueva.Siguiente = enlazar(k);
            } else {
                nueva.Posicion = PosicionNueva(k);
                TomarOcupantes(nueva, s);
                if (m_versionE) {
                    if (s.MarcaRegen)
                        nueva.Siguiente = enlazar(k);
                    nueva.NumCadena = s.NumCadena;
                    nueva.NumParte = s.NumParte;
                    nueva.NumPartes = s.NumPartes;
                    nueva.MarcaRegen = s.MarcaRegen;
                    nueva.Desplazamiento = s.Desplazamiento;
                    if (RegCeldaConex* celda =
                            PtrCeldaConex(nueva.NCon, nueva.FilaConex, nueva.ColumnaConex)) {
                        celda->NumParte = static_cast<std::uint16_t>(nueva.NumParte);
                        celda->NumPartes = static_cast<std::uint16_t>(nueva.NumPartes);
                    }
                }
            }
            s.FlagRegen = 1;
        }
    }

    std::vector<RegSesion>& m_copia;
    int m_unidad;
    bool m_versionE;
    bool m_porLugar;
    std::vector<int> m_miembros;
    std::vector<int> m_partes;
    std::vector<int> m_idx;
    std::vector<int> m_mejoresPartes, m_mejoresIdx; // the best partial match so far
    std::vector<std::uint32_t> m_probado; // per new part: the last old session that tried its ring
    std::uint32_t m_sello = 0;
    bool m_mismaLinea = false;
    std::vector<std::pair<std::int64_t, int>> m_lugares; // the new parts of lines by Lugar

    std::vector<int> m_parejas;
};

// A part whose ring does not lead back to it becomes a session of its own.
// A ring is walked as far as there are parts, so a long ring of a big
// connection block is never cut.
void RepararAnillos()
{
    std::vector<char> cerrado(static_cast<std::size_t>(UltimaSesion) + 1, 0);
    for (int i = 0; i <= UltimaSesion; ++i) {
        if (cerrado[static_cast<std::size_t>(i)])
            continue;
        int k = VecSesion[i].Siguiente;
        bool vuelve = k == i;
        for (int pasos = 0; !vuelve && pasos <= UltimaSesion; ++pasos) {
            if (k < 0 || k > UltimaSesion)
                break;
            k = VecSesion[k].Siguiente;
            vuelve = k == i;
        }
        if (vuelve) {
            k = i;
            do {
                cerrado[static_cast<std::size_t>(k)] = 1;
                k = VecSesion[k].Siguiente;
            } while (k != i);
            continue;
        }
        RegSesion& s = VecSesion[i];
        s.Siguiente = i;
        s.NumParte = 0;
        s.NumPartes = 1;
        s.NumCadena = Ninguno;
        s.MarcaRegen = 1;
        cerrado[static_cast<std::size_t>(i)] = 1;
    }
}

// The text of entity i of vec for a line look-up: its ABREV, "*" for an
// undetermined one, empty for none.
std::string AbrevEntidad(const RegEntidad* vec, int capacidad, int i)
{
    if (i == Indeterminado)
        return "*";
    if (!vec || i < 0 || i >= capacidad)
        return {};
    return std::string(TextoDe(vec[i].ABREV));
}

// Brings back the parts of flexible connections: each new part of a
// flexible grid takes the old part of the same grid cell, subject, group and
// teacher, with its line looked up again. A part whose line can no longer be
// found keeps what the stacking gave it when it belongs to a line, and
// otherwise stays an unplaced placeholder. parejas (per old part, the new part
// that took its place) gains the parts brought back.
void RecuperarConexFlex(const std::vector<RegSesion>& copia, std::vector<int>& parejas,
                        Medidor& medidor)
{
    for (int i = 0; i <= UltimaSesion; ++i) {
        RegSesion& p = VecSesion[i];
        if (p.NConFlex == Ninguno)
            continue;
        medidor.Mostrar(i, UltimaSesion);
        const RegSesion* o = nullptr;
        for (const RegSesion& vieja : copia)
            if (vieja.NConFlex == p.NConFlex && vieja.FilaConex == p.FilaConex
                && vieja.ColumnaConex == p.ColumnaConex && vieja.NomAsg == p.NomAsg
                && vieja.Grup == p.Grup && vieja.Prof == p.Prof) {
                o = &vieja;
                break;
            }
        if (!o)
            continue;
        const RegSesion antes = p;
        std::memcpy(static_cast<void*>(&p), o, sizeof p);
        p.Siguiente = antes.Siguiente;
        p.FlagRegen = 0;
        int linea = Ninguno;
        if (p.NomAsg >= 0 && p.NomAsg < std::min(NumNomAsg, CapNomAsg)) {
            const std::string grupo =
                EsIndiceReal(p.Grup) ? AbrevEntidad(VecGrup, CapGrup, p.Grup) : std::string();
            linea = BuscarAsigConex(TextoDe(VecNomAsg[p.NomAsg].ABREV), grupo,
                                    AbrevEntidad(VecProf, CapProf, p.Prof), p.NCon);
        }
        if (linea >= 0 && linea < std::min(NumAsig, CapAsig)) {
            p.Asig = linea;
            p.Aula = VecAsig[linea].IdxAula;
            parejas[static_cast<std::size_t>(o - copia.data())] = i;
        } else if (EsParteReal(antes)) {
            std::memcpy(static_cast<void*>(&p), &antes, sizeof p);
        } else {
            p.Asig = Ninguno;
            p.Posicion = -1;
        }
    }
}

// The entity of vec a part writes into: the first candidate whose slot is
// in use, as a put chooses it.
RegEntidad* Ocupante(RegEntidad* vec, int capacidad, std::initializer_list<int> candidatos)
{
    for (int c : candidatos)
        if (RegEntidad* e = EntidadEnUso(vec, capacidad, c))
            return e;
    return nullptr;
}

// Writes the placed sessions into the cells, ring after ring in the order of
// their lowest part. A ring that meets a cell of an earlier ring, or one of
// whose parts stands outside the week or its day, is taken out whole: the
// earlier session always stays. The cells then hold exactly the placed
// parts.
void ColocarSinChoques(Medidor& medidor)
{
    // Every cell of every entity starts free, so that no index left from
    // the old parts can read as a clash.
    RecorrerCeldas([](std::int32_t* c) { std::fill_n(c, MaxCeldas, -1); });
    const std::size_t total = static_cast<std::size_t>(UltimaSesion) + 1;
    std::vector<int> anillo(total, -1);
    std::vector<int> miembros;
    struct Celdas
    {
        RegEntidad* e[3];
    };
    std::vector<Celdas> ocupantes;
    for (int i = 0; i <= UltimaSesion; ++i) {
        if (anillo[static_cast<std::size_t>(i)] >= 0)
            continue;
        // Every ring closes after the repair. Its parts are written in the
        // order a put walks them, from the head.
        miembros.clear();
        const int cabeza = CabezaCadena(i);
        int k = cabeza;
        do {
            anillo[static_cast<std::size_t>(k)] = i;
            miembros.push_back(k);
            k = VecSesion[k].Siguiente;
        } while (k != cabeza && miembros.size() < total);

        // A ring some of whose parts came back without a position (a line
        // that joined a flexible grid) is completed at the ring position
        // of the others: the parts of a block always stand together.
        bool colocada = false;
        int anilloEn = 0;
        for (int m : miembros) {
            const RegSesion& s = VecSesion[m];
            if (EsParteReal(s) && s.Posicion >= 0 && !colocada) {
                colocada = true;
                anilloEn = s.Posicion - (s.Desplazamiento + s.NumParte) * UnidadCeldas();
            }
        }
        if (!colocada)
            continue;
        bool valida = anilloEn >= 0;
        for (int m : miembros) {
            RegSesion& s = VecSesion[m];
            if (!EsParteReal(s))
                continue;
            if (s.Posicion < 0 && valida)
                s.Posicion = anilloEn + (s.Desplazamiento + s.NumParte) * UnidadCeldas();
            if (!PosicionValida(s.Posicion, s.Duracion))
                valida = false;
        }
        medidor.Mostrar(i, UltimaSesion);

        ocupantes.clear();
        for (int m : miembros) {
            const RegSesion& s = VecSesion[m];
            ocupantes.push_back(
                {{Ocupante(VecGrup, CapGrup, {s.GrupReasig, s.Grup}),
                  Ocupante(VecProf, CapProf, {s.ProfReasig, s.Prof, s.ProfAsignado}),
                  Ocupante(VecAula, CapAula, {s.AulaReasig, s.Aula, s.AulaAsignada})}});
        }
        for (std::size_t x = 0; x < miembros.size() && valida; ++x) {
            const RegSesion& s = VecSesion[miembros[x]];
            if (!EsParteReal(s))
                continue;
            for (int c = s.Posicion; c < s.Posicion + s.Duracion && valida; ++c)
                for (RegEntidad* e : ocupantes[x].e)
                    if (e && e->Celdas[c] >= 0
                        && anillo[static_cast<std::size_t>(e->Celdas[c])] != i)
                        valida = false;
        }
        for (std::size_t x = 0; x < miembros.size(); ++x) {
            RegSesion& s = VecSesion[miembros[x]];
            if (!EsParteReal(s))
                continue;
            if (!valida) {
                s.Posicion = -1;
                continue;
            }
            for (int c = s.Posicion; c < s.Posicion + s.Duracion; ++c)
                for (RegEntidad* e : ocupantes[x].e)
                    if (e)
                        e->Celdas[c] = miembros[x];
            ++CambiosCeldas;
        }
    }
}

// The cells of the real parts left out of the timetable: unlike the number
// of parts, they do not depend on the unit the parts were cut in.
int CeldasNoColocadas(const RegSesion* partes, int ultima)
{
    int n = 0;
    for (int k = 0; k <= ultima; ++k)
        if (EsParteReal(partes[k]) && partes[k].Posicion < 0)
            n += std::max<int>(partes[k].Duracion, 1);
    return n;
}

// The sessions in the timetable: those with a placed part of a line.
int SesionesColocadas(const RegSesion* partes, int ultima)
{
    const std::vector<int> sesion = SesionDeCadaParte(partes, ultima);
    std::vector<char> contada(sesion.size(), 0);
    int n = 0;
    for (int k = 0; k <= ultima; ++k) {
        const auto s = static_cast<std::size_t>(sesion[static_cast<std::size_t>(k)]);
        if (EsParteReal(partes[k]) && partes[k].Posicion >= 0 && !contada[s]) {
            contada[s] = 1;
            ++n;
        }
    }
    return n;
}

// Whether new part n is of the line of old part o: by the line's identity,
// which a line pasted into another slot keeps.
bool DeLaMismaLinea(const RegSesion& n, const RegSesion& o)
{
    if (!EsParteReal(n) || !EsParteReal(o))
        return n.Asig == o.Asig;
    return IdDeLinea(n.Asig) == IdDeLinea(o.Asig);
}

// What became of each old part, for the parts the solution windows hold by
// number: the new part that took its place (parejas) when it is of the same
// line (DeLaMismaLinea), else the same session of its line
// (CompletarPorLineas). A session
// that stood out of the timetable, a cut one above all, gives its state,
// teachers and rooms to the same session, as a placed one gives them to the
// new part that takes its place. With corte, viejas were cut from the old
// parts, whose numbering this is.
Renumeracion Renumerar(const std::vector<RegSesion>& viejas, const std::vector<int>& parejas,
                       const PartesEnUnidad* corte)
{
    Renumeracion r;
    r.nuevas.resize(viejas.size());
    for (std::size_t k = 0; k < viejas.size(); ++k) {
        const int n = parejas[k];
        if (n >= 0 && n <= UltimaSesion && DeLaMismaLinea(VecSesion[n], viejas[k]))
            r.nuevas[k] = {n};
    }
    std::vector<char> emparejada(viejas.size(), 0);
    for (std::size_t k = 0; k < viejas.size(); ++k)
        emparejada[k] = !r.nuevas[k].empty();
    CompletarPorLineas(r, viejas.data(), static_cast<int>(viejas.size()) - 1);
    for (std::size_t k = 0; k < viejas.size(); ++k) {
        if (emparejada[k] || r.nuevas[k].empty() || viejas[k].Posicion >= 0)
            continue;
        RegSesion& nueva = VecSesion[r.nuevas[k].front()];
        if (nueva.Posicion < 0)
            TomarOcupantes(nueva, viejas[k]);
    }
    if (!corte)
        return r;
    Renumeracion deLasViejas;
    deLasViejas.nuevas.resize(corte->piezas.size());
    for (std::size_t o = 0; o < corte->piezas.size(); ++o)
        for (int pieza : corte->piezas[o])
            for (int n : r.nuevas[static_cast<std::size_t>(pieza)]) {
                std::vector<int>& nuevas = deLasViejas.nuevas[o];
                if (std::find(nuevas.begin(), nuevas.end(), n) == nuevas.end())
                    nuevas.push_back(n);
            }
    return deLasViejas;
}

// What the last regeneration took out, and the removal the user was told
// of by a write while the model still held it.
SesionesQuitadas UltimasQuitadasHechas;
SesionesQuitadas QuitadasDichas;

// The warning of quitadas placed sessions taken out of the timetable.
std::string TextoQuitadas(int quitadas)
{
    // The translated format has the default's conversions: one %d.
    const std::string formato =
        TraducirFormato("SSesionesQuitadas",
                        "Sesiones quitadas debido a los cambios efectuados en los datos: %d.\n\n");
    char numero[600];
    std::snprintf(numero, sizeof numero, formato.c_str(), quitadas);
    std::string texto = numero;
    if (ReorganizarAuto)
        texto += Traducir("STengaEnCuenta",
                          "Tenga en cuenta que está activada la reorganización automática.");
    return texto;
}

// Sets PreguntarComprobaciones again on every way out.
class SinPreguntas
{
public:
    SinPreguntas() { PreguntarComprobaciones = false; }
    ~SinPreguntas() { PreguntarComprobaciones = true; }
    SinPreguntas(const SinPreguntas&) = delete;
    SinPreguntas& operator=(const SinPreguntas&) = delete;
};

} // namespace

int Regenerar(Interlocutor& usuario, TrabajoNumerar& trabajo, const ServiciosNumerar& servicios,
              Emparejamiento emparejamiento)
{
    if (!VecSesion)
        return 0;
    Copia copia;
    if (!copia.Tomar()) {
        usuario.Avisar(Titulo::Atencion,
                       Traducir("SMemInsufRegen", "Memoria insuficiente para regenerar."));
        return 0;
    }
    const int ultimaCopia = copia.ultimaSesion;
    const int noColocadasAntes = CeldasNoColocadas(copia.partes.data(), ultimaCopia);
    const int colocadasAntes = SesionesColocadas(copia.partes.data(), ultimaCopia);
    SesionesQuitadas quitadas;
    try {
        quitadas.huella = HuellaRegeneracion(copia.partes.data(), ultimaCopia);
    } catch (const std::bad_alloc&) {
        quitadas.huella.clear();
    }
    // Parts stacked with the other unit (half hours switched on or off since)
    // are cut into this one first, so that each old session has the shape the
    // stacking gives it now and is paired on its own cells.
    const int unidadVieja = UnidadDePartes(copia.partes.data(), ultimaCopia);
    const bool cortar = unidadVieja != 0 && unidadVieja != UnidadCeldas();
    PartesEnUnidad corte;
    try {
        if (cortar)
            corte = CortarPartes(copia.partes.data(), ultimaCopia, unidadVieja, UnidadCeldas());
    } catch (const std::bad_alloc&) {
        usuario.Avisar(Titulo::Atencion,
                       Traducir("SMemInsufRegen", "Memoria insuficiente para regenerar."));
        return 0;
    }
    std::vector<RegSesion>& viejas = cortar ? corte.partes : copia.partes;
    MientrasOcupado ocupado(usuario);

    {
        SinPreguntas sinPreguntas;
        InicializarSolucion(0);
        // The keys are rebuilt from the lines as they are now.
        ClavesPendientes = true;
        if (!Numerar(usuario, trabajo, servicios) || !Apilar(usuario, trabajo)) {
            // Nothing of the old timetable may be lost because the data
            // could not be stacked: it comes back from the copy.
            copia.Restaurar();
            return 0;
        }
    }

    Medidor medidor(usuario);
    medidor.Fase(1);
    for (int k = 0; k <= UltimaSesion; ++k)
        VecSesion[k].FlagRegen = 0;
    for (RegSesion& s : viejas)
        s.FlagRegen = 0;

    Emparejador emparejador(viejas, UnidadCeldas(), emparejamiento);
    emparejador.Pasada(1, medidor);
    medidor.Fase(2);
    emparejador.Pasada(2, medidor);

    RepararAnillos();
    medidor.Fase(3);
    for (int k = 0; k <= UltimaSesion; ++k)
        VecSesion[k].FlagRegen = 0;
    // The flexible parts come back before the clashes are settled, so that
    // they too give way to an earlier session and their cells are written
    // with all the others.
    RecuperarConexFlex(viejas, emparejador.Parejas(), medidor);
    medidor.Fase(4);
    ColocarSinChoques(medidor);
    medidor.Fin();

    for (int k = 0; k <= UltimaSesion; ++k)
        if (VecSesion[k].Posicion < 0)
            VecSesion[k].Posicion = -1;
    const Renumeracion renumeracion =
        Renumerar(viejas, emparejador.Parejas(), cortar ? &corte : nullptr);
    RecontarUsosAsigProf();
    InvalidarCachesBusqueda();
    // Parts numbered anew, each session on its cells, are no change to save;
    // without the memory to tell, the solution counts as changed.
    bool mismas = false;
    try {
        mismas = MismasSesiones(copia.partes,
                                std::vector<RegSesion>(VecSesion, VecSesion + UltimaSesion + 1));
    } catch (const std::bad_alloc&) {
        mismas = false;
    }
    SolucionModificada = copia.solucionModificada || cortar || !mismas;
    SeguirRenumeracion(copia.retenidas, renumeracion);

    // How many sessions that stood in the timetable are out of it now; a
    // new session left unplaced takes nothing out, and says nothing.
    if (CeldasNoColocadas(VecSesion, UltimaSesion) > noColocadasAntes)
        quitadas.cuantas = std::max(colocadasAntes - SesionesColocadas(VecSesion, UltimaSesion), 0);
    // Sessions the user placed are gone: a warning, not an error, once.
    if (quitadas.cuantas > 0 && !QuitadasAvisadas(quitadas))
        usuario.AvisarExclamacion(Titulo::Atencion, TextoQuitadas(quitadas.cuantas));
    UltimasQuitadasHechas = std::move(quitadas);
    QuitadasDichas = {};

    SolucionOrganizada = true;
    if (VersionDatos < VersionActual)
        VersionDatos = VersionActual;
    AvisarSoltadas(usuario);
    return 1;
}

std::string HuellaRegeneracion(const RegSesion* partes, int ultima)
{
    std::string huella;
    const auto anadir = [&huella](const void* datos, std::size_t largo) {
        huella.append(static_cast<const char*>(datos), largo);
    };
    // The same parts and lines of another data set opened since are no
    // removal told.
    const int cuentas[] = {DatosEmpezados, ultima, NumAsig, UsarMediasHoras};
    anadir(cuentas, sizeof cuentas);
    if (partes && ultima >= 0)
        anadir(partes, sizeof(RegSesion) * static_cast<std::size_t>(ultima + 1));
    if (VecAsig)
        anadir(VecAsig,
               sizeof(RegAsig) * static_cast<std::size_t>(std::clamp(NumAsig, 0, CapAsig)));
    return huella;
}

bool QuitadasAvisadas(const SesionesQuitadas& quitadas)
{
    return !quitadas.huella.empty() && quitadas.cuantas == QuitadasDichas.cuantas
           && quitadas.huella == QuitadasDichas.huella;
}

void AnotarQuitadasAvisadas(const SesionesQuitadas& quitadas)
{
    QuitadasDichas = quitadas;
}

SesionesQuitadas UltimasQuitadas()
{
    return UltimasQuitadasHechas;
}

ConservarQuitadas::ConservarQuitadas()
    : m_ultimas(UltimasQuitadasHechas), m_avisadas(QuitadasDichas)
{
}

ConservarQuitadas::~ConservarQuitadas()
{
    UltimasQuitadasHechas = std::move(m_ultimas);
    QuitadasDichas = std::move(m_avisadas);
}

void RecontarUsosAsigProf()
{
    if (VecAsigProf)
        for (int r = 0; r < CapAsigProf; ++r)
            std::fill(std::begin(VecAsigProf[r].Usos), std::end(VecAsigProf[r].Usos), 0);
    for (int k = 0; VecSesion && k <= std::min(UltimaSesion, CapSesion - 1); ++k)
        AsignarAsigProfParte(k);
}
