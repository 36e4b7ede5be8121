#include "engine/PruebaColocacion.h"

#include "engine/Anillos.h"
#include "engine/Choques.h"
#include "engine/CondicionesBusqueda.h"
#include "engine/EleccionAulas.h"
#include "engine/ListaChoques.h"

#include "core/Cadena.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

using namespace detalle_choques;

namespace {

// Cells of the entities' arrays changed while the test runs and written
// back exactly as they were when it ends. Nothing but the cells changes,
// and nothing reads them meanwhile but the test.
class CeldasCambiadas
{
public:
    CeldasCambiadas() = default;
    ~CeldasCambiadas()
    {
        for (auto it = m_celdas.rbegin(); it != m_celdas.rend(); ++it)
            *it->first = it->second;
    }
    CeldasCambiadas(const CeldasCambiadas&) = delete;
    CeldasCambiadas& operator=(const CeldasCambiadas&) = delete;

protected:
    void Cambiar(std::int32_t& celda, std::int32_t valor)
    {
        m_celdas.emplace_back(&celda, celda);
        celda = valor;
    }

private:
    std::vector<std::pair<std::int32_t*, std::int32_t>> m_celdas;
};

// The cells the ring of s holds in the arrays of the entities its parts
// name, cleared: a session is judged with its own cells out, as when it
// goes in.
class Apartado : public CeldasCambiadas
{
public:
    explicit Apartado(int s)
    {
        const int semana = CeldasSemana();
        RecorrerAnillo(s, [&](int, const RegSesion& q) {
            if (!EsParteReal(q) || q.Posicion < 0)
                return true;
            const std::array<RegEntidad*, 8> entidades = {
                EntidadEnUso(VecGrup, CapGrup, q.GrupReasig),
                EntidadEnUso(VecGrup, CapGrup, q.Grup),
                EntidadEnUso(VecProf, CapProf, q.ProfReasig),
                EntidadEnUso(VecProf, CapProf, q.Prof),
                EntidadEnUso(VecProf, CapProf, q.ProfAsignado),
                EntidadEnUso(VecAula, CapAula, q.AulaReasig),
                EntidadEnUso(VecAula, CapAula, q.Aula),
                EntidadEnUso(VecAula, CapAula, q.AulaAsignada),
            };
            for (RegEntidad* e : entidades)
                for (int x = std::max(q.Posicion, 0);
                     e && x < q.Posicion + q.Duracion && x < semana; ++x)
                    if (ParteEn(e->Celdas[x]) && MismoAnillo(e->Celdas[x], s))
                        Cambiar(e->Celdas[x], -1);
            return true;
        });
    }
};

// The ring of s written at ring position p into the rows of the entities
// its parts name, where those cells are free: the count, interval and band
// conditions are read over the row with the whole session in it, so that a
// session that fills both ranges of an interval by itself is seen.
class EnSuSitio : public CeldasCambiadas
{
public:
    EnSuSitio(int s, int p)
    {
        const int unidad = UnidadCeldas(), semana = CeldasSemana();
        RecorrerAnillo(s, [&](int k, const RegSesion& q) {
            if (!EsParteReal(q))
                return true;
            const int c = p + (q.Desplazamiento + q.NumParte) * unidad;
            const std::array<RegEntidad*, 3> entidades = {
                EntidadEnUso(VecGrup, CapGrup, PrimeraReal(q.GrupReasig, q.Grup)),
                EntidadEnUso(VecProf, CapProf, PrimeraReal(q.ProfReasig, q.Prof, q.ProfAsignado)),
                EntidadEnUso(VecAula, CapAula, PrimeraReal(q.AulaReasig, q.Aula, q.AulaAsignada))};
            // A free cell holds no part: -1, or -2 where a teacher's or
            // room's part was taken out.
            for (RegEntidad* e : entidades)
                for (int x = std::max(c, 0); e && x < c + q.Duracion && x < semana; ++x)
                    if (e->Celdas[x] < 0)
                        Cambiar(e->Celdas[x], k);
            return true;
        });
    }
};

// The test of one session at one position.
class Prueba
{
public:
    Prueba(const EstadoBusqueda& busqueda, int s, int p, NivelesBusqueda niveles, FormaPrueba forma,
           std::vector<Rehuse>* rehuses)
        : m_busqueda(busqueda), m_s(s), m_p(p), m_niveles(niveles), m_forma(forma),
          m_rehuses(rehuses)
    {
        m_unidad = UnidadCeldas();
        m_dia = std::max(CeldasDia(), 1);
        m_semana = CeldasSemana();
        m_dia0 = p / m_dia;
        m_n = LimitesBandas(m_limites);
    }

    bool Probar()
    {
        if (m_p < 0 || m_p >= m_semana) {
            Rehusar({Regla::Dia, ClaseEntidad::Ninguna, -1, -1, -1, {}});
            return false;
        }
        RecorrerAnillo(m_s, [&](int, const RegSesion& q) {
            if (EsParteReal(q))
                ProbarParte(q);
            return !m_rehusado || m_rehuses;
        });
        if (!m_rehusado || m_rehuses)
            HorasDia();
        return !m_rehusado;
    }

private:
    // Notes a refusal, merged with one of the same rule, whose and day;
    // answers whether the test goes on.
    bool Rehusar(Rehuse r)
    {
        m_rehusado = true;
        if (!m_rehuses)
            return false;
        for (Rehuse& o : *m_rehuses)
            if (o.regla == r.regla && o.clase == r.clase && o.entidad == r.entidad && o.dia == r.dia
                && o.entrada == r.entrada) {
                for (int j : r.otras)
                    if (std::find(o.otras.begin(), o.otras.end(), j) == o.otras.end())
                        o.otras.push_back(j);
                return true;
            }
        m_rehuses->push_back(std::move(r));
        return true;
    }

    // The part of another session in cell x of e, or -1.
    int Otra(const RegEntidad* e, int x) const
    {
        if (!e || x < 0 || x >= m_semana)
            return -1;
        const int j = e->Celdas[x];
        return ParteEn(j) && !MismoAnillo(j, m_s) ? j : -1;
    }

    // The parts of the other sessions in e's cells from desde to hasta, one
    // a session.
    std::vector<int> Otras(const RegEntidad* e, int desde, int hasta) const
    {
        std::vector<int> otras;
        for (int x = std::max(desde, 0); e && x < hasta && x < m_semana; ++x)
            if (const int j = Otra(e, x); j >= 0
                                          && std::none_of(otras.begin(), otras.end(),
                                                          [&](int o) { return MismoAnillo(o, j); }))
                otras.push_back(j);
        return otras;
    }

    static ClaseEntidad Clase(int k) { return static_cast<ClaseEntidad>(k); }

    void ProbarParte(const RegSesion& q)
    {
        const int c = m_p + (q.Desplazamiento + q.NumParte) * m_unidad;
        const int len = LargoParte(q);
        if (c < 0 || c >= m_semana
            || FueraDeDia(c % m_dia, len, c / m_dia, m_dia0, m_dia, m_limites, m_n)) {
            Rehusar({Regla::Dia, ClaseEntidad::Linea, q.Asig, m_dia0, -1, {}});
            return;
        }
        const int fin = std::min(c + q.Duracion, m_semana);
        const std::array<int, 3> indices = {PrimeraReal(q.GrupReasig, q.Grup),
                                            PrimeraReal(q.ProfReasig, q.Prof, q.ProfAsignado),
                                            PrimeraReal(q.AulaReasig, q.Aula, q.AulaAsignada)};
        const std::array<RegEntidad*, 3> entidades = {EntidadEnUso(VecGrup, CapGrup, indices[0]),
                                                      EntidadEnUso(VecProf, CapProf, indices[1]),
                                                      EntidadEnUso(VecAula, CapAula, indices[2])};
        for (int k = 0; k < 3; ++k)
            for (int x = c; entidades[k] && x < fin; ++x)
                if (const int j = Otra(entidades[k], x);
                    j >= 0 && !Rehusar({Regla::Celdas, Clase(k), indices[k], x / m_dia, -1, {j}}))
                    return;
        if (q.Prof == Indeterminado && !EsIndiceReal(q.ProfReasig)
            && !EntidadEnUso(VecProf, CapProf, q.ProfAsignado)
            && !Rehusar({Regla::Profesor, ClaseEntidad::Linea, q.Asig, m_dia0, -1, {}}))
            return;
        if (!AulaAdmitida(q, c, fin)
            && !Rehusar({Regla::Aula, ClaseEntidad::Linea, q.Asig, m_dia0, -1, {}}))
            return;
        if (!Preferencias(q, entidades, indices) || !Asignatura(q, entidades[0]) || !Edificio(q, c))
            return;
        Condiciones(q, c, entidades[0], entidades[1], indices[1]);
    }

    // A part of a room pattern holds a room it may: the own room of a part
    // of the session with the same teacher (AulasAntesDePrueba gives it
    // that), or one of the pattern's that its preferences admit at the
    // part's cells, with places for its teacher's pupils, held by no part of
    // another teacher of the session (the choice of a room passes over a
    // room another teacher of the evaluation holds).
    bool AulaAdmitida(const RegSesion& q, int c, int fin) const
    {
        if (q.Aula != Indeterminado || EsIndiceReal(q.AulaReasig))
            return true;
        const int a = q.AulaAsignada;
        const RegEntidad* aula = EntidadEnUso(VecAula, CapAula, a);
        if (!aula)
            return false;
        bool heredada = false, ajena = false;
        const int prof = ProfDeAula(q);
        RecorrerAnillo(m_s, [&](int, const RegSesion& r) {
            if (!EsParteReal(r))
                return true;
            const bool propia = EsIndiceReal(r.Aula) && r.Aula >= 0;
            if (propia && r.Aula == a
                && ((EsIndiceReal(r.Prof) && q.Prof == r.Prof)
                    || (EsIndiceReal(r.ProfAsignado) && q.ProfAsignado == r.ProfAsignado)))
                heredada = true;
            else if (PrimeraReal(r.AulaReasig, r.Aula, r.AulaAsignada) == a
                     && (propia ? PrimeraReal(r.Prof, r.ProfAsignado) : ProfDeAula(r)) != prof)
                ajena = true;
            return true;
        });
        if (heredada)
            return true;
        // The rooms of the pattern are kept for the run: a memo, not a
        // change of what the test reads.
        TrabajoChoques& trabajo = const_cast<TrabajoChoques&>(m_busqueda.Choques);
        if (ajena || !AulaDelPatron(trabajo, q.Asig, a) || !CabenPupilos(m_s, q, a))
            return false;
        for (int x = c; x < fin; ++x)
            if (AulaRehusaPatron(static_cast<unsigned char>(aula->Preferencias[x]),
                                 m_niveles.Prefer))
                return false;
        return true;
    }

    // The prohibited cells and the count, interval and band conditions, at
    // every cell of the part.
    bool Preferencias(const RegSesion& q, const std::array<RegEntidad*, 3>& entidades,
                      const std::array<int, 3>& indices)
    {
        MotivoPreferencias motivo;
        {
            const EnSuSitio enSuSitio(m_s, m_p);
            if (CumplePreferencias(q, m_p, m_niveles.Prefer, &motivo, true) != 0)
                return true;
        }
        const int dia = motivo.celda >= 0 ? motivo.celda / m_dia : m_dia0;
        if (motivo.entidad < 0 || motivo.entidad > 2)
            return Rehusar({Regla::Prohibida, ClaseEntidad::Linea, q.Asig, dia, -1, {}});
        const int k = motivo.entidad;
        if (motivo.entrada < 0)
            return Rehusar({Regla::Prohibida, Clase(k), indices[k], dia, -1, {}});
        // A condition counts the entity's week.
        return Rehusar({Regla::Condicion, Clase(k), indices[k], dia, motivo.entrada,
                        Otras(entidades[k], 0, m_semana)});
    }

    // The same subject of the same group on the day of the ring: refused
    // whichever goes in second (ChocaMismaAsignatura both ways).
    bool Asignatura(const RegSesion& q, const RegEntidad* grupo)
    {
        if (!grupo)
            return true;
        for (int x = m_dia0 * m_dia; x < (m_dia0 + 1) * m_dia && x < m_semana; ++x) {
            const int j = Otra(grupo, x);
            // The cells of one part come in a row: each part is looked at once.
            if (j < 0 || (x > m_dia0 * m_dia && grupo->Celdas[x - 1] == j))
                continue;
            const int r = ParteDeAsignatura(j, q.NomAsg, q.Grup);
            if (r >= 0 && ChocaMismaAsignatura(q, VecSesion[r])
                && ChocaMismaAsignatura(VecSesion[r], q)
                && !Rehusar(
                    {Regla::Asignatura, ClaseEntidad::Grupo, q.Grup, m_dia0, q.NomAsg, {j}}))
                return false;
        }
        return true;
    }

    // A change of building within the band of the day: refused whichever
    // goes in second (EdificioRehusa both ways).
    bool Edificio(const RegSesion& q, int c)
    {
        const RegEntidad* prof = EntidadEnUso(VecProf, CapProf, q.Prof);
        if (!EdificioCortes || !prof || EsIndiceReal(q.ProfReasig) || !VecAsig[q.Asig].EDIFICIO)
            return true;
        const int d = c / m_dia, h = c % m_dia;
        int b = 0;
        while (b + 2 < m_n && m_limites[b + 1] <= h)
            ++b;
        for (int x = m_limites[b]; x < m_limites[b + 1]; ++x) {
            const int j = Otra(prof, d * m_dia + x);
            if (j >= 0 && EdificioRehusa(q, VecSesion[j]) && EdificioRehusa(VecSesion[j], q)
                && !Rehusar({Regla::Edificio, ClaseEntidad::Profesor, q.Prof, d, -1, {j}}))
                return false;
        }
        return true;
    }

    // Alternation, weighting and (as a session goes in) contiguity, as the
    // search asks them at the levels given.
    void Condiciones(const RegSesion& q, int c, const RegEntidad* grupo, const RegEntidad* prof,
                     int indiceProf)
    {
        const int d = c / m_dia;
        if (m_niveles.Alter > 0
            && DiasSeguidos(&q, m_p, m_niveles.Alter, Puestas(q)) < m_niveles.Alter
            && !Rehusar({Regla::Alternancia, ClaseEntidad::Grupo, q.Grup, m_dia0, -1,
                         Otras(grupo, (m_dia0 - 2) * m_dia, (m_dia0 + 3) * m_dia)}))
            return;
        if (m_niveles.Ponder > 0
            && !CumplePonderacion(m_busqueda.Numeracion, q, m_p, m_niveles.Ponder,
                                  m_forma == FormaPrueba::Entrada)
            && !Rehusar({Regla::Ponderacion, ClaseEntidad::Grupo, q.Grup, d, -1,
                         Otras(grupo, d * m_dia, (d + 1) * m_dia)}))
            return;
        if (m_forma == FormaPrueba::Entrada && m_niveles.Contig > 0
            && !CumpleContiguidad(m_busqueda.Numeracion, q, m_p, m_niveles.Contig))
            Rehusar({Regla::Contiguidad, ClaseEntidad::Profesor, indiceProf, d, -1,
                     Otras(prof, 0, m_semana)});
    }

    // The placed parts of q's line that DiasSeguidos counts: as the session
    // goes in, those placed (-1, it counts them); over a timetable, as many
    // as let any day pass, so that only the days next to the session are
    // asked (the first session placed of a line goes to the first day, but
    // the search may move it later: no timetable shows which went first).
    int Puestas(const RegSesion&) const
    {
        if (m_forma == FormaPrueba::Entrada)
            return -1;
        return GenAvanzada ? 2 : 1;
    }

    // The teacher's hours per day: each teacher of the session's parts
    // that count, with the cells of the day its other sessions hold.
    void HorasDia()
    {
        std::vector<int> profes;
        RecorrerAnillo(m_s, [&](int, const RegSesion& q) {
            const int t = PrimeraReal(q.Prof, q.ProfAsignado);
            if (EsParteReal(q) && q.Tipo != 'G' && EntidadEnUso(VecProf, CapProf, t)
                && std::find(profes.begin(), profes.end(), t) == profes.end())
                profes.push_back(t);
            return true;
        });
        for (int t : profes) {
            const int tope = CeldasDiaProf(t);
            if (tope < 0)
                continue;
            std::vector<int> propias;
            RecorrerAnillo(m_s, [&](int, const RegSesion& q) {
                if (!EsParteReal(q) || q.Tipo == 'G' || PrimeraReal(q.Prof, q.ProfAsignado) != t)
                    return true;
                const int c = m_p + (q.Desplazamiento + q.NumParte) * m_unidad;
                for (int x = c; x < c + q.Duracion && x < m_semana; ++x)
                    if (std::find(propias.begin(), propias.end(), x) == propias.end())
                        propias.push_back(x);
                return true;
            });
            const RegEntidad* maestro = &VecProf[t];
            if (CeldasQueCuentan(maestro, m_dia0, m_s) + static_cast<int>(propias.size()) > tope
                && !Rehusar({Regla::HorasDia, ClaseEntidad::Profesor, t, m_dia0, -1,
                             Otras(maestro, m_dia0 * m_dia, (m_dia0 + 1) * m_dia)}))
                return;
        }
    }

    const EstadoBusqueda& m_busqueda;
    int m_s, m_p;
    NivelesBusqueda m_niveles;
    FormaPrueba m_forma;
    std::vector<Rehuse>* m_rehuses;
    int m_unidad = 2, m_dia = 1, m_semana = 0, m_dia0 = 0, m_n = 0;
    int m_limites[MaxLimitesBandas] = {};
    bool m_rehusado = false;
};

} // namespace

NivelesBusqueda NivelesCompletar()
{
    return {NivPonderIni, NivAlterIni, NivContigIni, NivPreferIni};
}

bool ProbarColocacion(const EstadoBusqueda& busqueda, int s, int p, NivelesBusqueda niveles,
                      FormaPrueba forma, std::vector<Rehuse>* rehuses)
{
    if (!PtrSesion(s) || s < 0)
        return false;
    const Apartado apartado(s);
    return Prueba(busqueda, s, p, niveles, forma, rehuses).Probar();
}

int ComprobarColocadas(const EstadoBusqueda& busqueda, std::vector<SesionRehusada>* rehusadas)
{
    std::unordered_set<int> vistas;
    int refusadas = 0;
    const int ultima = std::min(UltimaSesion, CapSesion - 1);
    const NivelesBusqueda niveles = NivelesCompletar();
    for (int k = ultima; k >= 0; --k) {
        const RegSesion& q = VecSesion[k];
        if (!EsParteReal(q) || !vistas.insert(IdAnillo(k)).second)
            continue;
        bool colocada = true;
        RecorrerAnillo(k, [&](int, const RegSesion& r) {
            colocada = !EsParteReal(r) || r.Posicion >= 0;
            return colocada;
        });
        if (!colocada)
            continue;
        const int p = q.Posicion - (q.Desplazamiento + q.NumParte) * UnidadCeldas();
        std::vector<Rehuse> rehuses;
        if (ProbarColocacion(busqueda, k, p, niveles, FormaPrueba::Horario,
                             rehusadas ? &rehuses : nullptr))
            continue;
        ++refusadas;
        if (rehusadas)
            rehusadas->push_back({k, rehuses.empty() ? Rehuse{} : rehuses.front()});
    }
    return refusadas;
}
