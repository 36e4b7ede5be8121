#include "core/UnidadPartes.h"

#include "core/Cadena.h"
#include "core/Condiciones.h"
#include "core/Parametros.h"
#include "core/SesionesRetenidas.h"
#include "core/Texto.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// A part to the byte, padding included: a part stored again reads the same.
RegSesion Copia(const RegSesion& v)
{
    RegSesion s;
    std::memcpy(static_cast<void*>(&s), &v, sizeof s);
    return s;
}

bool MismosOcupantes(const RegSesion& a, const RegSesion& b)
{
    return a.Estado == b.Estado && a.ProfAsignado == b.ProfAsignado
           && a.AulaAsignada == b.AulaAsignada && a.ProfReasig == b.ProfReasig
           && a.GrupReasig == b.GrupReasig && a.AulaReasig == b.AulaReasig;
}

// Whether the half-hour parts a and b (the same row of two neighbouring
// columns of a ring) make one whole-hour part: both placeholders, or the two
// halves of one hour of a line, both unplaced or placed on the two cells of
// an hour with the same state and occupants.
bool Juntables(const RegSesion& a, const RegSesion& b)
{
    if (!EsParteReal(a) || !EsParteReal(b))
        return !EsParteReal(a) && !EsParteReal(b) && a.FilaConex == b.FilaConex;
    if (a.Asig != b.Asig || a.FilaConex != b.FilaConex || a.NCon != b.NCon
        || a.NConFlex != b.NConFlex || a.Duracion != 1 || b.Duracion != 1 || a.NumParte % 2 != 0
        || b.NumParte != a.NumParte + 1 || a.Desplazamiento % 2 != 0
        || b.Desplazamiento != a.Desplazamiento)
        return false;
    if (a.Posicion < 0 && b.Posicion < 0)
        return true;
    return a.Posicion >= 0 && a.Posicion % 2 == 0 && b.Posicion == a.Posicion + 1
           && MismosOcupantes(a, b);
}

class Cortador
{
public:
    Cortador(const RegSesion* partes, int ultima, int hasta)
        : m_viejas(partes), m_ultima(ultima), m_hasta(hasta)
    {
        m_corte.piezas.resize(static_cast<std::size_t>(std::max(ultima + 1, 0)));
        for (int k = 0; k <= ultima; ++k)
            if (partes[k].NumCadena != Ninguno)
                m_cadenaLibre = std::max(m_cadenaLibre, partes[k].NumCadena + 1);
    }

    PartesEnUnidad Cortar()
    {
        for (const std::vector<int>& anillo :
             PartesDeCadaSesion(SesionDeCadaParte(m_viejas, m_ultima))) {
            Columnas(anillo);
            const std::size_t primera = m_corte.partes.size();
            if (Vaciada(anillo))
                Copiar(anillo);
            else if (m_hasta == 1)
                Partir();
            else if (!Juntar())
                Estirar(anillo);
            Enlazar(primera);
        }
        return std::move(m_corte);
    }

private:
    // The columns of a ring: the parts of a grid block's column share
    // ColumnaConex and stand one after another; a line's own parts each
    // have a column of their own.
    void Columnas(const std::vector<int>& anillo)
    {
        m_columnas.clear();
        for (std::size_t k = 0; k < anillo.size(); ++k) {
            if (k == 0 || m_viejas[anillo[k]].ColumnaConex != m_viejas[anillo[k - 1]].ColumnaConex)
                m_columnas.emplace_back();
            m_columnas.back().push_back(anillo[k]);
        }
    }

    void Anadir(int vieja, const RegSesion& nueva)
    {
        m_corte.piezas[static_cast<std::size_t>(vieja)].push_back(
            static_cast<int>(m_corte.partes.size()));
        m_corte.partes.emplace_back();
        std::memcpy(static_cast<void*>(&m_corte.partes.back()), &nueva, sizeof nueva);
    }

    // Each column becomes two, of the first and the second half of each of
    // its parts.
    void Partir()
    {
        std::vector<std::int16_t> cadenas;
        for (const std::vector<int>& columna : m_columnas) {
            // A one-part session becomes a chain of two: both halves of a
            // part take one new number.
            cadenas.clear();
            for (int q : columna)
                cadenas.push_back(static_cast<std::int16_t>(
                    EsParteReal(m_viejas[q]) && m_viejas[q].NumCadena == Ninguno
                        ? m_cadenaLibre++
                        : m_viejas[q].NumCadena));
            for (int h = 0; h < 2; ++h)
                for (std::size_t r = 0; r < columna.size(); ++r) {
                    const RegSesion& v = m_viejas[columna[r]];
                    RegSesion s = Copia(v);
                    s.Duracion = 1;
                    s.Desplazamiento = static_cast<std::int16_t>(2 * v.Desplazamiento);
                    s.ColumnaConex = static_cast<std::uint8_t>(2 * v.ColumnaConex + h);
                    if (EsParteReal(v)) {
                        s.NumParte = static_cast<std::int16_t>(2 * v.NumParte + h);
                        s.NumPartes = static_cast<std::int16_t>(2 * v.NumPartes);
                        s.NumCadena = cadenas[r];
                        if (v.Posicion >= 0)
                            s.Posicion = v.Posicion + h;
                    }
                    Anadir(columna[r], s);
                }
        }
    }

    // Each two neighbouring columns become one whose parts are the two
    // halves of each row joined. False, adding nothing, when the ring has
    // a column that cannot be joined with its neighbour.
    bool Juntar()
    {
        if (m_columnas.size() % 2 != 0)
            return false;
        for (std::size_t x = 0; x < m_columnas.size(); x += 2) {
            const std::vector<int>& a = m_columnas[x];
            const std::vector<int>& b = m_columnas[x + 1];
            if (a.size() != b.size())
                return false;
            for (std::size_t r = 0; r < a.size(); ++r)
                if (!Juntables(m_viejas[a[r]], m_viejas[b[r]]))
                    return false;
        }
        for (std::size_t x = 0; x < m_columnas.size(); x += 2)
            for (std::size_t r = 0; r < m_columnas[x].size(); ++r) {
                const int q = m_columnas[x][r];
                const RegSesion& v = m_viejas[q];
                RegSesion s = Copia(v);
                s.Duracion = 2;
                s.Desplazamiento = static_cast<std::int16_t>(v.Desplazamiento / 2);
                s.ColumnaConex = static_cast<std::uint8_t>(v.ColumnaConex / 2);
                if (EsParteReal(v)) {
                    s.NumParte = static_cast<std::int16_t>(v.NumParte / 2);
                    s.NumPartes =
                        static_cast<std::int16_t>(std::max<int>(v.NumPartes / 2, s.NumParte + 1));
                    if (s.NumPartes == 1)
                        s.NumCadena = Ninguno;
                }
                Anadir(q, s);
                m_corte.piezas[static_cast<std::size_t>(m_columnas[x + 1][r])].push_back(
                    static_cast<int>(m_corte.partes.size()) - 1);
            }
        return true;
    }

    // An emptied part (of no line and no connection grid) stands for
    // nothing: it stays as it is.
    bool Vaciada(const std::vector<int>& anillo) const
    {
        return std::all_of(anillo.begin(), anillo.end(), [this](int q) {
            const RegSesion& s = m_viejas[q];
            return !EsParteReal(s) && s.NCon == Ninguno && s.NConFlex == Ninguno;
        });
    }

    void Copiar(const std::vector<int>& anillo)
    {
        for (int q : anillo)
            Anadir(q, Copia(m_viejas[q]));
    }

    // A ring that cannot be joined keeps its parts, each one unit long, and
    // is taken out of the timetable: its cells are no longer its own.
    void Estirar(const std::vector<int>& anillo)
    {
        bool colocada = false;
        for (int q : anillo) {
            RegSesion s = Copia(m_viejas[q]);
            if (EsParteReal(s) && s.Posicion >= 0)
                colocada = true;
            s.Duracion = static_cast<std::uint8_t>(m_hasta);
            s.Posicion = -1;
            Anadir(q, s);
        }
        if (colocada)
            ++m_corte.sinCortar;
    }

    // The ring of the parts added from primera on: the first links to the
    // last, each other to the one before.
    void Enlazar(std::size_t primera)
    {
        const std::size_t fin = m_corte.partes.size();
        for (std::size_t k = primera; k < fin; ++k)
            m_corte.partes[k].Siguiente = static_cast<std::int32_t>(k == primera ? fin - 1 : k - 1);
    }

    const RegSesion* m_viejas;
    int m_ultima;
    int m_hasta;
    int m_cadenaLibre = 0;
    std::vector<std::vector<int>> m_columnas;
    PartesEnUnidad m_corte;
};

} // namespace

int UnidadDePartes(const RegSesion* partes, int ultima)
{
    int unidad = 0;
    for (int k = 0; partes && VersionDatos >= 'E' && k <= ultima; ++k) {
        const RegSesion& s = partes[k];
        if (!EsParteReal(s))
            continue;
        if ((s.Duracion != 1 && s.Duracion != 2) || (unidad != 0 && s.Duracion != unidad))
            return 0;
        unidad = s.Duracion;
    }
    return unidad;
}

UnidadIgualada IgualarUnidadPartes(RegSesion* partes, int ultima, int unidadCabecera)
{
    UnidadIgualada igualada;
    if (!partes || ultima < 0)
        return igualada;
    int cuenta[3] = {0, 0, 0};
    for (int k = 0; k <= ultima; ++k)
        if (EsParteReal(partes[k]) && (partes[k].Duracion == 1 || partes[k].Duracion == 2))
            ++cuenta[partes[k].Duracion];
    if (cuenta[1] == 0 && cuenta[2] == 0)
        return igualada;
    if (cuenta[1] == 0 || cuenta[2] == 0) {
        igualada.unidad = cuenta[1] > 0 ? 1 : 2;
        return igualada;
    }
    igualada.unidad = cuenta[1] > cuenta[2]   ? 1
                      : cuenta[2] > cuenta[1] ? 2
                                              : (unidadCabecera == 1 ? 1 : 2);
    const int otra = 3 - igualada.unidad;
    const std::vector<int> sesion = SesionDeCadaParte(partes, ultima);
    std::vector<char> mezclada(sesion.size(), 0);
    for (int k = 0; k <= ultima; ++k)
        if (EsParteReal(partes[k]) && partes[k].Duracion == otra)
            mezclada[static_cast<std::size_t>(sesion[static_cast<std::size_t>(k)])] = 1;
    std::vector<char> colocada(sesion.size(), 0);
    for (int k = 0; k <= ultima; ++k) {
        const auto s = static_cast<std::size_t>(sesion[static_cast<std::size_t>(k)]);
        if (!mezclada[s])
            continue;
        RegSesion& p = partes[k];
        if (EsParteReal(p) && p.Posicion >= 0)
            colocada[s] = 1;
        if (EsParteReal(p) && p.Duracion == otra) {
            p.Duracion = static_cast<std::uint8_t>(igualada.unidad);
            ++igualada.partes;
        }
        p.Posicion = -1;
    }
    for (char c : colocada)
        igualada.sesiones += c;
    return igualada;
}

PartesEnUnidad CortarPartes(const RegSesion* partes, int ultima, int desde, int hasta)
{
    if (!partes || ultima < 0 || desde == hasta || (hasta != 1 && hasta != 2))
        return {};
    return Cortador(partes, ultima, hasta).Cortar();
}

int PonerPartesEnUnidad(const PartesEnUnidad& corte)
{
    const std::size_t viejas = static_cast<std::size_t>(std::max(UltimaSesion, 0)) + 1;
    if (!VecSesion || corte.partes.size() > static_cast<std::size_t>(CapSesion)
        || corte.piezas.size() != viejas)
        return 0;

    // The new part of old part v that covers cell c, or -1.
    auto nuevaEn = [&](std::int32_t v, int c) {
        if (v < 0 || static_cast<std::size_t>(v) >= viejas)
            return -1;
        for (int n : corte.piezas[static_cast<std::size_t>(v)]) {
            const RegSesion& s = corte.partes[static_cast<std::size_t>(n)];
            if (s.Posicion >= 0 && c >= s.Posicion && c < s.Posicion + std::max<int>(s.Duracion, 1))
                return n;
        }
        return -1;
    };
    for (const auto& [vec, cuenta, capacidad] : VectoresEntidades())
        for (int e = 0; vec && e < capacidad; ++e)
            for (int c = 0; vec[e].Celdas && c < MaxCeldas; ++c)
                if (vec[e].Celdas[c] >= 0)
                    vec[e].Celdas[c] = nuevaEn(vec[e].Celdas[c], c);

    const Retenidas antes = TomarRetenidas();
    NumerarPartesDeNuevo();
    std::memcpy(static_cast<void*>(VecSesion), corte.partes.data(),
                corte.partes.size() * sizeof(RegSesion));
    for (std::size_t k = corte.partes.size(); k < std::max(viejas, std::size_t{1}); ++k)
        VaciarParte(static_cast<int>(k));
    UltimaSesion = std::max(static_cast<int>(corte.partes.size()) - 1, 0);
    // What was worked out from the cells names the old parts.
    ++CambiosCeldas;
    OlvidarAulasOcupadas();
    SolucionModificada = true;
    SeguirRenumeracion(antes, {corte.piezas, {}});
    return 1;
}

int PartesEnMediasHoras()
{
    long partes = 0;
    for (int i = 0; VecAsig && i < std::min(NumAsig, CapAsig); ++i)
        if (VecAsig[i].Id != Ninguno)
            partes += std::max(0, LeerMedias(TextoDe(VecAsig[i].NHORAS)));
    return static_cast<int>(std::min<long>(partes, 1L << 30));
}
