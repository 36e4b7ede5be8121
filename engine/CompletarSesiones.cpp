#include "engine/CompletarInterno.h"

#include "engine/Anillos.h"
#include "engine/Avisos.h"
#include "engine/Bucles.h"
#include "engine/Choques.h"
#include "engine/ClausulasCompletar.h"
#include "engine/Colocar.h"
#include "engine/CondicionesBusqueda.h"
#include "engine/EleccionAulas.h"
#include "engine/Generacion.h"
#include "engine/Recurre.h"

#include "core/Cadena.h"
#include "core/Disponibilidad.h"
#include "core/Medidas.h"
#include "core/Texto.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace detalle_completar {

bool Colocada(int s)
{
    bool colocada = true;
    RecorrerAnillo(s, [&](int, const RegSesion& q) {
        colocada = !EsParteReal(q) || q.Posicion >= 0;
        return colocada;
    });
    return colocada;
}

std::vector<Eleccion> Elecciones(int s)
{
    std::vector<Eleccion> e;
    RecorrerAnillo(s, [&](int q, const RegSesion& p) {
        if (EsParteReal(p))
            e.push_back({q, p.AulaAsignada, p.ProfAsignado});
        return true;
    });
    return e;
}

void Devolver(const std::vector<Eleccion>& elecciones)
{
    for (const Eleccion& e : elecciones) {
        VecSesion[e.parte].AulaAsignada = e.aula;
        VecSesion[e.parte].ProfAsignado = e.prof;
    }
}

// The rooms of a session's patterns are chosen afresh at each evaluation,
// as the search does before it places a session; the undetermined teacher
// stays the line's.
void SoltarAulas(const std::vector<Eleccion>& elecciones)
{
    for (const Eleccion& e : elecciones) {
        VecSesion[e.parte].AulaAsignada = Ninguno;
        VecSesion[e.parte].ProfAsignado = e.prof;
    }
}

// The ring position of placed session s (where its first part starts).
int PosicionAnillo(int s)
{
    const RegSesion& p = VecSesion[s];
    return p.Posicion - (p.Desplazamiento + p.NumParte) * UnidadCeldas();
}

// The (entity, cell) keys a placed session occupies, read from its parts as
// PonerCadena left them: group, teacher and own room. The room a pattern
// gets is left out: each evaluation takes the first free room of the
// pattern, the same one for every session freed at that hour, which would
// keep all but one of them from the hour; the evaluation at the placing
// refuses a pattern with no room left, and the solver is told then.
std::vector<long long> CeldasOcupadas(int s)
{
    std::vector<long long> celdas;
    RecorrerAnillo(s, [&](int, const RegSesion& q) {
        if (!EsParteReal(q) || q.Posicion < 0)
            return true;
        const std::array<std::pair<long long, int>, 3> entidades = {
            std::pair<long long, int>{ClaseGrupo, GrupoDeParte(q)},
            {ClaseProf, ProfDeParte(q)},
            {ClaseAula, PrimeraReal(q.AulaReasig, q.Aula)}};
        for (const auto& [clase, e] : entidades) {
            if (!EsIndiceReal(e))
                continue;
            for (int x = q.Posicion; x < q.Posicion + q.Duracion && x < MaxCeldas; ++x)
                celdas.push_back(ClaveCelda(Clave(clase, e), x));
        }
        return true;
    });
    return celdas;
}

// Whether part q takes its room from its line's pattern: a real part of an
// undetermined room that was not given one of its own.
bool ParteDePatron(const RegSesion& q)
{
    return EsParteReal(q) && q.Aula == Indeterminado && !EsIndiceReal(q.AulaReasig);
}

// The records of the group, teacher and own room of part q, null where it
// has none.
std::array<RegEntidad*, 3> EntidadesDeParte(const RegSesion& q)
{
    return {EntidadEnUso(VecGrup, CapGrup, GrupoDeParte(q)),
            EntidadEnUso(VecProf, CapProf, ProfDeParte(q)),
            EntidadEnUso(VecAula, CapAula, AulaDeParte(q))};
}

bool AulaLibreEn(int a, const std::vector<int>& celdas, int s)
{
    const RegEntidad* e = EntidadEnUso(VecAula, CapAula, a);
    const char* preferencias = PreferenciasEntidad(VecAula, a);
    const int nivel = NivelesCompletar().Prefer;
    bool libre = e != nullptr && preferencias != nullptr;
    for (std::size_t c = 0; libre && c < celdas.size(); ++c) {
        const int x = celdas[c];
        libre = (e->Celdas[x] < 0 || VecSesion[e->Celdas[x]].Posicion < 0
                 || MismoAnillo(e->Celdas[x], s))
                && !detalle_choques::AulaRehusaPatron(static_cast<unsigned char>(preferencias[x]),
                                                      nivel);
    }
    return libre;
}

bool Tomada(const std::vector<std::pair<int, int>>& tomadas, int a, const std::vector<int>& celdas)
{
    for (const auto& [aula, celda] : tomadas)
        if (aula == a && std::find(celdas.begin(), celdas.end(), celda) != celdas.end())
            return true;
    return false;
}

bool PonerEntera(int s, int x)
{
    int partes = 0;
    if (PonerCadena(s, x, &partes) < 0)
        return false;
    if (partes != 0 || !Colocada(s)) {
        QuitarCadena(s);
        return false;
    }
    return true;
}

int AulaHeredada(int s, const RegSesion& q)
{
    int heredada = Ninguno;
    RecorrerAnillo(s, [&](int, const RegSesion& r) {
        if (EsParteReal(r) && EsIndiceReal(r.Aula) && r.Aula >= 0
            && ((EsIndiceReal(r.Prof) && q.Prof == r.Prof)
                || (EsIndiceReal(r.ProfAsignado) && q.ProfAsignado == r.ProfAsignado)))
            heredada = r.Aula;
        return heredada == Ninguno;
    });
    return heredada;
}

std::vector<TramoPatron> TramosPatron(EstadoBusqueda& busqueda, int s, int x, bool conAulas)
{
    std::vector<TramoPatron> tramos;
    std::vector<int> profes; // the teacher of each entry of tramos, or Ninguno
    const int unidad = UnidadCeldas();
    const int semana = CeldasSemana();
    RecorrerAnillo(s, [&](int j, const RegSesion& q) {
        if (!ParteDePatron(q) || AulaHeredada(s, q) != Ninguno)
            return true;
        const int prof = detalle_choques::ProfDeAula(q);
        std::size_t k = 0;
        while (k < tramos.size() && !(EsIndiceReal(prof) && profes[k] == prof))
            ++k;
        if (k == tramos.size()) {
            tramos.emplace_back();
            tramos.back().aula = q.AulaAsignada;
            profes.push_back(prof);
        }
        TramoPatron& t = tramos[k];
        t.partes.push_back(j);
        const int c = x + (q.Desplazamiento + q.NumParte) * unidad;
        for (int y = std::max(c, 0); y < c + q.Duracion && y < semana; ++y)
            t.celdas.push_back(y);
        return true;
    });
    for (TramoPatron& t : tramos) {
        std::sort(t.celdas.begin(), t.celdas.end());
        t.celdas.erase(std::unique(t.celdas.begin(), t.celdas.end()), t.celdas.end());
        if (!conAulas)
            continue;
        const RegSesion& q = VecSesion[t.partes.front()];
        for (int a : detalle_choques::AulasDelPatron(busqueda.Choques, q.Asig))
            if (AulaAdmitidaEn(a, t, s))
                t.aulas.push_back(a);
    }
    return tramos;
}

bool AulaAdmitidaEn(int a, const TramoPatron& tramo, int s)
{
    const RegSesion& q = VecSesion[tramo.partes.front()];
    // The pupils of the group's teacher, counted once for the group.
    if (tramo.pupilos < 0)
        tramo.pupilos = EsIndiceReal(q.Prof) ? detalle_choques::PupilosDelProfesor(s, q.Prof) : 0;
    return AulaLibreEn(a, tramo.celdas, s)
           && (!EsIndiceReal(q.Prof) || detalle_choques::CabenPupilosEn(a, tramo.pupilos));
}

// Whether sessions a and b have a part each of the same subject and group.
bool MismaAsignatura(int a, int b)
{
    bool misma = false;
    RecorrerAnillo(a, [&](int, const RegSesion& p) {
        if (EsParteReal(p))
            RecorrerAnillo(b, [&](int, const RegSesion& q) {
                misma =
                    EsParteReal(q) && q.NomAsg == p.NomAsg && GrupoDeParte(q) == GrupoDeParte(p);
                return !misma;
            });
        return !misma;
    });
    return misma;
}

// The abbreviation of a group, teacher or room, without trailing blanks.
std::string Abreviatura(const RegEntidad& e)
{
    char abrev[sizeof e.ABREV + 1] = {};
    std::memcpy(abrev, e.ABREV, sizeof e.ABREV);
    return QuitarBlancosDcha(abrev);
}

} // namespace detalle_completar
