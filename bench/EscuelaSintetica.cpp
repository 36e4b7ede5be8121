#include "bench/EscuelaSintetica.h"

#include "bench/TablasEscuela.h"
#include "bench/GeneracionSinVentana.h"

#include "engine/Anillos.h"

#include "core/Busqueda.h"
#include "core/Cadena.h"
#include "core/CodigoPagina.h"
#include "core/Interlocutor.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/Texto.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace TablasEscuela;

namespace {

// Small deterministic helpers over mt19937: the standard distributions may
// differ between library versions, and the same seed must give the same file.
class Azar
{
public:
    explicit Azar(std::uint32_t semilla) : m_motor(semilla) {}
    int Entre(int desde, int hasta) // both included
    {
        return desde + static_cast<int>(m_motor() % static_cast<std::uint32_t>(hasta - desde + 1));
    }
    bool Prob(int porMil) { return static_cast<int>(m_motor() % 1000) < porMil; }
    template <typename T>
    void Barajar(std::vector<T>& v)
    {
        for (int i = static_cast<int>(v.size()) - 1; i > 0; --i)
            std::swap(v[i], v[Entre(0, i)]);
    }

private:
    std::mt19937 m_motor;
};

struct Nivel
{
    int dias, horas, profes, grupos, aulas, lineas;
    bool mediasHoras;
    int sesionesLargasPorMil; // lines of two hours or more given two-hour sessions
    // The loads that leave the school room to place all its sessions, in
    // percent: of a group's week, of the staff's week (split classes stop
    // there), of a teacher's permitted cells, of a shared room's week.
    int llenadoGrupoMin = 78, llenadoGrupoMax = 88;
    int cargaPlantilla = 55, cargaProfeMax = 70, cargaAulaMax = 70;
    int indeterminadosPorMil = 20; // lines outside blocks with an undetermined teacher
};

// The tight tiers book the groups' weeks nearly whole and the teachers up to
// 90 % of the cells they may teach, with few spare rooms, as real schools
// do; the timetable built with the data still places every session.
Nivel Ajustado(Nivel n)
{
    n.sesionesLargasPorMil = 500;
    n.llenadoGrupoMin = 95;
    n.llenadoGrupoMax = 100;
    n.cargaPlantilla = 90;
    n.cargaProfeMax = 90;
    n.cargaAulaMax = 90;
    n.indeterminadosPorMil = 60;
    return n;
}

Nivel ParametrosNivel(NivelEscuela nivel)
{
    switch (nivel) {
    case NivelEscuela::S:
        return {5, 6, 15, 8, 10, 150, false, 150};
    case NivelEscuela::M:
        return {5, 6, 60, 24, 35, 700, false, 150};
    case NivelEscuela::L:
        return {5, 7, 130, 50, 80, 2000, true, 200};
    case NivelEscuela::XL:
        // Seven hours a day: with eight, the parts of 250 groups would not
        // fit in the session array.
        return {5, 7, 400, 250, 400, 6000, false, 900};
    case NivelEscuela::T:
        return Ajustado({5, 6, 34, 24, 30, 700, false, 0});
    case NivelEscuela::TL:
        return Ajustado({5, 7, 70, 50, 60, 2000, true, 0});
    }
    return {5, 6, 15, 8, 10, 150, false, 150};
}

// Physical education takes this many hours of every group, in a gym.
constexpr int HorasEF = 2;
// Every teacher has this many prohibited hours.
constexpr int HorasProhibidas = 2;

template <std::size_t N>
void Poner(char (&destino)[N], std::string_view utf8)
{
    CopiarTexto(destino, Utf8AAnsi(utf8));
}

// A line while the school is built.
struct Linea
{
    int grupo;
    int materia;     // index in VecNomAsg
    int clase;       // index in Materias
    int profe = -1;
    bool indeterminado = false;
    int aula = -1; // -1: any free room ("*")
    int bloque = -1; // lines of one block run at once
    std::vector<int> sesiones; // lengths in cells
};

// A session of a line, or the same session of every line of a block, which
// run at once and form one ring; where the built timetable puts it.
struct Unidad
{
    std::vector<int> lineas;
    int sesion;
    int largo;
    int posicion = -1;
    std::vector<int> aulas; // the room of each line
};

struct Escuela
{
    Escuela(NivelEscuela nivel, std::uint32_t semilla)
        : n(ParametrosNivel(nivel)), azar(semilla), celdasDia(2 * n.horas)
    {
    }
    Nivel n;
    Azar azar;
    int celdasDia;
    int gimnasios = 0;
    std::vector<Linea> lineas;
    std::vector<std::vector<int>> bloques; // line indexes of each block
    std::map<std::string, int> nomAsg;      // abbreviation -> index
    std::vector<int> carga; // cells taught, per teacher
    std::vector<Unidad> unidades;
};

int MateriaNivel(Escuela& e, int clase, int nivel)
{
    std::string abrev = std::string(Materias[clase].abrev) + NombresNivel[nivel][0];
    if (nivel >= 4)
        abrev = std::string(Materias[clase].abrev).substr(0, 2) + "B" + NombresNivel[nivel][0];
    const auto hallada = e.nomAsg.find(abrev);
    if (hallada != e.nomAsg.end())
        return hallada->second;
    const int i = NumNomAsg++;
    RegNomAsg& r = VecNomAsg[i];
    r.Id = i;
    const std::string nombre = std::string(Materias[clase].nombre) + " " + NombresNivel[nivel];
    Poner(r.NOMBRE, nombre);
    Poner(r.ABREV, abrev);
    Poner(r.ABREV8, std::string(Materias[clase].abrev) + NombresNivel[nivel]);
    r.POND = static_cast<std::uint8_t>(clase < 4 ? 3 : (clase < 10 ? 2 : 1));
    r.COLORFONDO = ColorConex(i);
    r.ESTILOFOND = 5;
    r.COLORFUENT = 0;
    e.nomAsg.emplace(abrev, i);
    return i;
}

// The lengths of the sessions of a line of h hours. A group meets a subject
// at most once a day, so a subject of more hours than days has enough
// two-hour sessions to keep to one a day.
std::vector<int> Sesiones(Escuela& e, int horas)
{
    if (e.n.mediasHoras && horas == 3 && e.azar.Prob(300))
        return {3, 3};
    const bool largas = horas >= 2 && e.azar.Prob(e.n.sesionesLargasPorMil);
    int dobles = std::max(0, horas - e.n.dias);
    std::vector<int> s;
    while (horas > 0) {
        const int h = horas >= 2 && (largas || dobles > 0) ? 2 : 1;
        dobles -= h == 2;
        s.push_back(2 * h);
        horas -= h;
    }
    return s;
}

int Celdas(const Linea& l)
{
    int celdas = 0;
    for (int s : l.sesiones)
        celdas += s;
    return celdas;
}

// The rooms in order: one per group, then the gyms, then the special rooms.
int PrimerGimnasio(const Escuela& e)
{
    return e.n.grupos;
}

void CrearGrupos(Escuela& e)
{
    const int niveles = e.n.grupos <= 8 ? 4 : 6;
    std::vector<int> porNivel(niveles, 0);
    for (int g = 0; g < e.n.grupos; ++g) {
        const int nivel = g * niveles / e.n.grupos;
        const int k = porNivel[nivel]++;
        RegEntidad& r = VecGrup[g];
        r.Id = g;
        r.N = (g + 1) * 10;
        const char letra[2] = {static_cast<char>('A' + k % 26), 0};
        std::string abrev = std::string(1, NombresNivel[nivel][0]) + letra;
        if (nivel >= 4)
            abrev = std::string(1, NombresNivel[nivel][0]) + "B" + letra;
        if (k >= 26)
            abrev += static_cast<char>('0' + k / 26);
        CopiarTexto(r.TURNO, k / 26 == 0 ? "M" : "T");
        CopiarTexto(r.NIVEL, NombresNivel[nivel]);
        CopiarTexto(r.CURSO, std::string(1, NombresNivel[nivel][0]));
        CopiarTexto(r.GRUPO, letra);
        CopiarTexto(r.ABREV, abrev);
        r.MAXALUM = 24 + e.azar.Entre(0, 8);
        // The last hour of the week is undesired.
        r.Preferencias[e.n.dias * e.celdasDia - 1] = 'p';
        r.Preferencias[e.n.dias * e.celdasDia - 2] = 'p';
    }
    NumGrup = e.n.grupos;
    // Enough gyms for every group's physical education within 60 % of
    // their week.
    const int semana = e.n.dias * e.n.horas;
    e.gimnasios = std::max(1, (e.n.grupos * HorasEF * 100 + semana * 60 - 1) / (semana * 60));
}

void CrearLineas(Escuela& e)
{
    const int niveles = e.n.grupos <= 8 ? 4 : 6;
    const int semana = e.n.dias * e.n.horas;
    const int partesPorHora = e.n.mediasHoras ? 2 : 1;
    const int topePartes = CapSesion * 85 / 100;
    const int presupuesto = e.n.profes * semana * e.n.cargaPlantilla / 100;
    int comprometido = 0;
    int partes = 0;
    std::vector<std::vector<Entrada>> planes(e.n.grupos);
    for (int g = 0; g < e.n.grupos; ++g) {
        std::vector<Entrada> plan = Curriculo(g * niveles / e.n.grupos);
        // Fill part of the week, adding or taking hours of the single
        // subjects in turn; physical education keeps its hours, which the
        // gyms are sized for.
        const int objetivo =
            (semana * e.azar.Entre(e.n.llenadoGrupoMin, e.n.llenadoGrupoMax) + 99) / 100;
        int total = 0;
        for (const Entrada& en : plan)
            total += en.horas;
        for (int k = 0; total != objetivo && k < 1000; ++k) {
            Entrada& en = plan[k % plan.size()];
            if (en.materias.size() != 1 || std::string_view(en.materias[0]) == "EF")
                continue;
            if (total < objetivo && en.horas < 6) {
                ++en.horas;
                ++total;
            } else if (total > objetivo && en.horas > 1) {
                --en.horas;
                --total;
            }
        }
        for (const Entrada& en : plan) {
            comprometido += en.horas * static_cast<int>(en.materias.size());
            partes += en.horas * partesPorHora * static_cast<int>(en.materias.size());
        }
        planes[g] = plan;
    }
    // Split classes ("desdobles") while the staff has hours left: a single
    // subject taught to two halves of the group at once. Not physical
    // education: its gym holds one class at a time.
    for (int vuelta = 0; vuelta < 40 && comprometido < presupuesto; ++vuelta)
        for (int g = 0; g < e.n.grupos && comprometido < presupuesto; ++g) {
            std::vector<Entrada>& plan = planes[g];
            const int k = e.azar.Entre(0, static_cast<int>(plan.size()) - 1);
            if (plan[k].materias.size() >= 3 || plan[k].horas > 4
                || std::string_view(plan[k].materias[0]) == "EF"
                || partes + plan[k].horas * partesPorHora > topePartes)
                continue;
            plan[k].materias.push_back(plan[k].materias[0]);
            comprometido += plan[k].horas;
            partes += plan[k].horas * partesPorHora;
        }

    for (int g = 0; g < e.n.grupos; ++g) {
        const int nivel = g * niveles / e.n.grupos;
        for (const Entrada& en : planes[g]) {
            const std::vector<int> sesiones = Sesiones(e, en.horas);
            const bool bloque = en.materias.size() > 1 && e.bloques.size() < NumConexiones - 1;
            if (bloque)
                e.bloques.emplace_back();
            for (std::size_t m = 0; m < en.materias.size(); ++m) {
                if (!bloque && m > 0)
                    break;
                Linea l;
                l.grupo = g;
                l.clase = MateriaDe(en.materias[m]);
                l.materia = MateriaNivel(e, l.clase, nivel);
                l.sesiones = sesiones;
                // Physical education in a gym, the rest of the group in its
                // own room; the other lines of a block take whatever room is
                // free ("*").
                const char* tipo = Materias[l.clase].aula;
                if (tipo && std::string_view(tipo) == "GI")
                    l.aula = PrimerGimnasio(e) + g % e.gimnasios;
                else if (m == 0)
                    l.aula = g;
                if (bloque) {
                    l.bloque = static_cast<int>(e.bloques.size()) - 1;
                    e.bloques.back().push_back(static_cast<int>(e.lineas.size()));
                }
                e.lineas.push_back(l);
            }
        }
    }

    // Lines up to the tier's count: a session of a single subject taught in
    // another room (the lab, the computer room) is a line of its own.
    for (int vuelta = 0; vuelta < 20 && static_cast<int>(e.lineas.size()) < e.n.lineas; ++vuelta) {
        const int n = static_cast<int>(e.lineas.size());
        for (int i = 0; i < n && static_cast<int>(e.lineas.size()) < e.n.lineas; ++i) {
            Linea& l = e.lineas[i];
            if (l.bloque >= 0 || l.sesiones.size() < 2 || l.aula != l.grupo
                || !e.azar.Prob(500))
                continue;
            Linea nueva = l;
            nueva.sesiones = {l.sesiones.back()};
            l.sesiones.pop_back();
            nueva.aula = -1;
            e.lineas.push_back(nueva);
        }
    }
}

void CrearAulas(Escuela& e)
{
    // One room per group, the gyms, then special rooms by kind, enough for
    // the lines that take any free room within cargaAulaMax of their week.
    struct Especial { const char* tipo; const char* nombre; };
    const Especial especiales[] = {{"LA", "Laboratorio"},        {"DE", "Aula de desdoble"},
                                   {"IN", "Aula de Informática"}, {"TE", "Taller de Tecnología"},
                                   {"MU", "Aula de Música"},      {"PL", "Aula de Plástica"}};
    const int semana = e.n.dias * e.celdasDia;
    int libres = 0;
    for (const Linea& l : e.lineas)
        if (l.aula < 0)
            libres += Celdas(l);
    const int necesarias = (libres * 100 + semana * e.n.cargaAulaMax - 1) / (semana * e.n.cargaAulaMax);
    const int propias = e.n.grupos;
    const int total = std::min(
        CapAula, std::max(e.n.aulas, propias + e.gimnasios + std::max(necesarias, 1)));
    int i = 0;
    for (; i < propias; ++i) {
        RegEntidad& r = VecAula[i];
        r.Id = i;
        r.N = (i + 1) * 10;
        const int planta = i / 20 + 1;
        const std::string numero = std::to_string(planta * 100 + i % 20 + 1);
        Poner(r.NOMBRE, "Aula " + numero);
        // An abbreviation holds four characters: number the rooms in turn so
        // that no two share one, however many floors there are.
        char abrev[8];
        std::snprintf(abrev, sizeof abrev, "A%03d", (i + 1) % 1000);
        CopiarTexto(r.ABREV, abrev);
        CopiarTexto(r.EDIFICIO, "A");
        r.MAXALUM = 30;
    }
    std::vector<int> cuenta(6, 0);
    for (int k = 0; i < total; ++i) {
        const bool gimnasio = i < propias + e.gimnasios;
        const Especial s = gimnasio ? Especial{"GI", "Gimnasio"} : especiales[k % 6];
        const int n = gimnasio ? i - propias + 1 : ++cuenta[k++ % 6];
        RegEntidad& r = VecAula[i];
        r.Id = i;
        r.N = (i + 1) * 10;
        Poner(r.NOMBRE, std::string(s.nombre) + " " + std::to_string(n));
        char abrev[8];
        std::snprintf(abrev, sizeof abrev, "%s%02d", s.tipo, n % 100);
        CopiarTexto(r.ABREV, abrev);
        // The gyms are in the sports hall, a building of their own.
        CopiarTexto(r.EDIFICIO, gimnasio ? "B" : "A");
        r.MAXALUM = 30;
    }
    NumAula = total;
}

void CrearProfes(Escuela& e)
{
    // Demand per department, then teachers in proportion.
    std::map<std::string, int> demanda;
    for (const Linea& l : e.lineas)
        demanda[Materias[l.clase].depart] += Celdas(l);
    int total = 0;
    for (const auto& [d, c] : demanda)
        total += c;
    // Teachers per department in proportion to its demand (largest
    // remainders), at least one for every department with lines.
    std::vector<std::pair<std::string, int>> cupos;
    std::vector<std::pair<long, int>> restos;
    int asignados = 0;
    for (const auto& [d, c] : demanda) {
        const long exacto = static_cast<long>(c) * e.n.profes;
        const int n = std::max(1, static_cast<int>(exacto / std::max(1, total)));
        restos.emplace_back(-(exacto % std::max(1, total)), static_cast<int>(cupos.size()));
        cupos.emplace_back(d, n);
        asignados += n;
    }
    std::sort(restos.begin(), restos.end());
    for (std::size_t k = 0; asignados < e.n.profes; ++k, ++asignados)
        ++cupos[restos[k % restos.size()].second].second;
    // Too many departments for the staff: the smallest go without a teacher
    // of their own, and their lines go to teachers of other departments.
    std::stable_sort(cupos.begin(), cupos.end(), [&](const auto& a, const auto& b) {
        return demanda[a.first] > demanda[b.first];
    });
    std::vector<std::string> departs;
    for (const auto& [d, n] : cupos)
        departs.insert(departs.end(), n, d);
    departs.resize(e.n.profes);
    std::sort(departs.begin(), departs.end());

    std::set<std::string> abrevs;
    const int semana = e.n.dias * e.celdasDia;
    for (int p = 0; p < e.n.profes; ++p) {
        RegEntidad& r = VecProf[p];
        r.Id = p;
        r.N = (p + 1) * 10;
        const int nombres = static_cast<int>(std::size(NombresPila));
        const int apellidos = static_cast<int>(std::size(Apellidos));
        const char* pila = NombresPila[e.azar.Entre(0, nombres - 1)];
        const char* ap1 = Apellidos[e.azar.Entre(0, apellidos - 1)];
        const char* ap2 = Apellidos[e.azar.Entre(0, apellidos - 1)];
        Poner(r.NOMBRE, std::string(ap1) + " " + ap2 + ", " + pila);
        // Initials, in the code page's capitals, with a digit or letter
        // when another teacher has them.
        std::string base;
        for (const char* parte : {pila, ap1, ap2})
            base += static_cast<char>(
                MayusculaAnsi(static_cast<unsigned char>(Utf8AAnsi(parte)[0])));
        std::string abrev = base;
        for (int k = 1; abrevs.count(abrev); ++k)
            abrev = base + "123456789ABCDEFGHJKLMNPQRSTUVWXYZ"[(k - 1) % 33];
        abrevs.insert(abrev);
        CopiarTexto(r.ABREV, abrev);
        Poner(r.DEPART, departs[p]);
        r.MAXHDIA = 6;
        r.MINHDIA = 1;
        // A few prohibited and undesired hours.
        for (int k = 0; k < HorasProhibidas;) {
            const int c = 2 * e.azar.Entre(0, semana / 2 - 1);
            if (r.Preferencias[c] == 'x')
                continue;
            r.Preferencias[c] = r.Preferencias[c + 1] = 'x';
            ++k;
        }
        for (int k = 0; k < 3; ++k) {
            const int c = 2 * e.azar.Entre(0, semana / 2 - 1);
            if (r.Preferencias[c] == '.')
                r.Preferencias[c] = r.Preferencias[c + 1] = 'p';
        }
    }
    NumProf = e.n.profes;
    e.carga.assign(e.n.profes, 0);

    // Lines in order of their hours, each to the least loaded teacher of its
    // department who is not already in the line's block.
    std::vector<int> orden(e.lineas.size());
    for (std::size_t k = 0; k < orden.size(); ++k)
        orden[k] = static_cast<int>(k);
    std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
        return e.lineas[a].sesiones.size() > e.lineas[b].sesiones.size();
    });
    const int tope = (semana - 2 * HorasProhibidas) * e.n.cargaProfeMax / 100;
    for (int i : orden) {
        Linea& l = e.lineas[i];
        std::set<int> ocupados;
        if (l.bloque >= 0)
            for (int j : e.bloques[l.bloque])
                if (e.lineas[j].profe >= 0)
                    ocupados.insert(e.lineas[j].profe);
        const std::string depart = Utf8AAnsi(Materias[l.clase].depart);
        const int celdas = Celdas(l);
        // A teacher of the department with room under the load limit; else
        // any such teacher; else the least loaded.
        int mejor = -1;
        for (int pasada = 0; pasada < 3 && mejor < 0; ++pasada)
            for (int p = 0; p < e.n.profes; ++p) {
                if (ocupados.count(p) || (pasada == 0 && TextoDe(VecProf[p].DEPART) != depart)
                    || (pasada < 2 && e.carga[p] + celdas > tope))
                    continue;
                if (mejor < 0 || e.carga[p] < e.carga[mejor])
                    mejor = p;
            }
        l.profe = mejor;
        e.carga[mejor] += celdas;
        l.indeterminado = l.bloque < 0 && e.azar.Prob(e.n.indeterminadosPorMil);
    }
}

// Builds a timetable that places every session and keeps to every rule the
// search applies: the group, its teachers and rooms free; no prohibited
// cell; a group meets a subject once a day; a session stays within a band
// of the day; a teacher teaches at most MAXHDIA hours a day and stays in
// one building within a band. A session that finds no such place is left
// out of the school altogether, so the data always has a full timetable.
void Colocar(Escuela& e)
{
    const int semana = e.n.dias * e.celdasDia;
    std::vector<bool> hecha(e.lineas.size(), false);
    for (std::size_t i = 0; i < e.lineas.size(); ++i) {
        if (hecha[i])
            continue;
        const Linea& l = e.lineas[i];
        std::vector<int> miembros = l.bloque >= 0 ? e.bloques[l.bloque] : std::vector<int>{int(i)};
        for (int j : miembros)
            hecha[j] = true;
        for (std::size_t s = 0; s < l.sesiones.size(); ++s)
            e.unidades.push_back({miembros, static_cast<int>(s), l.sesiones[s], -1, {}});
    }

    // The hardest first (blocks, then long sessions), so that no group is
    // left with only the busy hours.
    e.azar.Barajar(e.unidades);
    std::stable_sort(e.unidades.begin(), e.unidades.end(), [](const Unidad& a, const Unidad& b) {
        return a.lineas.size() * 100 + a.largo > b.lineas.size() * 100 + b.largo;
    });

    // The bands of the day between the cuts, as the search reads them.
    std::vector<int> limites{0, e.celdasDia};
    for (int k = 0; k < NumCortes; ++k)
        if (const int x = 2 * Cortes[k]; x > 0 && x < e.celdasDia)
            limites.push_back(x);
    std::sort(limites.begin(), limites.end());
    limites.erase(std::unique(limites.begin(), limites.end()), limites.end());
    const int n = static_cast<int>(limites.size());
    const int bandas = n - 1;
    auto banda = [&](int h) {
        int b = 0;
        while (b + 2 < n && limites[b + 1] <= h)
            ++b;
        return b;
    };

    const int grupos = e.n.grupos, profes = e.n.profes, aulas = NumAula;
    std::vector<std::vector<char>> grupo(grupos, std::vector<char>(semana, 0));
    std::vector<std::vector<char>> profe(profes, std::vector<char>(semana, 0));
    std::vector<std::vector<char>> aula(aulas, std::vector<char>(semana, 0));
    std::vector<std::vector<int>> horasDia(grupos, std::vector<int>(e.n.dias, 0));
    std::vector<std::vector<int>> celdasProfe(profes, std::vector<int>(e.n.dias, 0));
    std::vector<std::vector<char>> edificio(profes, std::vector<char>(e.n.dias * bandas, 0));
    std::set<std::tuple<int, int, int>> materiaDia; // (group, subject, day) already taught

    std::vector<int> candidatos;
    std::vector<int> elegidas;
    for (Unidad& u : e.unidades) {
        const int g = e.lineas[u.lineas[0]].grupo;
        candidatos.clear();
        for (int d = 0; d < e.n.dias; ++d)
            for (int c = 0; c + u.largo <= e.celdasDia; c += 2)
                if (banda(c) == banda(c + u.largo - 1))
                    candidatos.push_back(d * e.celdasDia + c);
        e.azar.Barajar(candidatos);
        int mejorCoste = 1 << 30;
        auto libre = [&](const std::vector<char>& v, int p) {
            for (int c = p; c < p + u.largo; ++c)
                if (v[c])
                    return false;
            return true;
        };
        for (int p : candidatos) {
            const int dia = p / e.celdasDia;
            const int b = dia * bandas + banda(p % e.celdasDia);
            bool cabe = libre(grupo[g], p);
            for (std::size_t k = 0; k < u.lineas.size() && cabe; ++k) {
                const Linea& l = e.lineas[u.lineas[k]];
                const RegEntidad& pr = VecProf[l.profe];
                cabe = libre(profe[l.profe], p) && !materiaDia.count({g, l.materia, dia})
                       && celdasProfe[l.profe][dia] + u.largo <= 2 * pr.MAXHDIA;
                for (int c = p; c < p + u.largo && cabe; ++c)
                    cabe = pr.Preferencias[c] != 'x';
                if (cabe && l.aula >= 0) {
                    const char ed = VecAula[l.aula].EDIFICIO[0];
                    cabe = libre(aula[l.aula], p)
                           && (!edificio[l.profe][b] || edificio[l.profe][b] == ed);
                }
            }
            // A free room for each "*" line, among the shared rooms: the
            // groups' own rooms stay for their groups.
            elegidas.assign(u.lineas.size(), -1);
            for (std::size_t k = 0; k < u.lineas.size() && cabe; ++k) {
                const Linea& l = e.lineas[u.lineas[k]];
                elegidas[k] = l.aula;
                if (l.aula >= 0)
                    continue;
                for (int a = aulas - 1; a >= PrimerGimnasio(e) + e.gimnasios; --a)
                    if (std::find(elegidas.begin(), elegidas.end(), a) == elegidas.end()
                        && libre(aula[a], p)) {
                        elegidas[k] = a;
                        break;
                    }
                cabe = elegidas[k] >= 0;
            }
            if (!cabe)
                continue;
            int coste = horasDia[g][dia];
            for (int j : u.lineas)
                if (VecProf[e.lineas[j].profe].Preferencias[p] == 'p')
                    coste += 10;
            if (coste < mejorCoste) {
                mejorCoste = coste;
                u.posicion = p;
                u.aulas = elegidas;
            }
        }
        if (u.posicion < 0)
            continue;
        const int p = u.posicion;
        const int dia = p / e.celdasDia;
        const int b = dia * bandas + banda(p % e.celdasDia);
        horasDia[g][dia] += u.largo;
        for (int c = p; c < p + u.largo; ++c)
            grupo[g][c] = 1;
        for (std::size_t k = 0; k < u.lineas.size(); ++k) {
            const Linea& l = e.lineas[u.lineas[k]];
            materiaDia.insert({g, l.materia, dia});
            celdasProfe[l.profe][dia] += u.largo;
            if (l.aula >= 0)
                edificio[l.profe][b] = VecAula[l.aula].EDIFICIO[0];
            for (int c = p; c < p + u.largo; ++c)
                profe[l.profe][c] = aula[u.aulas[k]][c] = 1;
        }
    }
}

// Takes out of the lines the sessions the timetable could not place, and
// the lines left without sessions; renumbers lines, blocks and units.
void Podar(Escuela& e)
{
    std::vector<std::vector<bool>> fuera(e.lineas.size());
    for (std::size_t i = 0; i < e.lineas.size(); ++i)
        fuera[i].assign(e.lineas[i].sesiones.size(), false);
    for (const Unidad& u : e.unidades)
        if (u.posicion < 0)
            for (int j : u.lineas)
                fuera[j][u.sesion] = true;
    std::vector<int> nuevaLinea(e.lineas.size(), -1);
    std::vector<std::vector<int>> nuevaSesion(e.lineas.size());
    std::vector<Linea> lineas;
    for (std::size_t i = 0; i < e.lineas.size(); ++i) {
        Linea l = e.lineas[i];
        l.sesiones.clear();
        nuevaSesion[i].assign(e.lineas[i].sesiones.size(), -1);
        for (std::size_t s = 0; s < e.lineas[i].sesiones.size(); ++s)
            if (!fuera[i][s]) {
                nuevaSesion[i][s] = static_cast<int>(l.sesiones.size());
                l.sesiones.push_back(e.lineas[i].sesiones[s]);
            }
        if (l.sesiones.empty())
            continue;
        nuevaLinea[i] = static_cast<int>(lineas.size());
        lineas.push_back(l);
    }
    std::vector<std::vector<int>> bloques;
    std::vector<int> nuevoBloque(e.bloques.size(), -1);
    for (std::size_t b = 0; b < e.bloques.size(); ++b) {
        std::vector<int> miembros;
        for (int j : e.bloques[b])
            if (nuevaLinea[j] >= 0)
                miembros.push_back(nuevaLinea[j]);
        if (miembros.empty())
            continue;
        nuevoBloque[b] = static_cast<int>(bloques.size());
        bloques.push_back(miembros);
    }
    for (Linea& l : lineas)
        if (l.bloque >= 0)
            l.bloque = nuevoBloque[l.bloque];
    std::vector<Unidad> unidades;
    for (Unidad u : e.unidades) {
        if (u.posicion < 0)
            continue;
        u.sesion = nuevaSesion[u.lineas[0]][u.sesion];
        for (int& j : u.lineas)
            j = nuevaLinea[j];
        unidades.push_back(u);
    }
    e.lineas = std::move(lineas);
    e.bloques = std::move(bloques);
    e.unidades = std::move(unidades);
}

// A subject's subjects-of-teachers row lists the teachers of its lines with
// an undetermined teacher and how many of them each takes; a line whose
// teacher finds no column left keeps its teacher.
std::map<int, std::vector<std::pair<int, int>>> RepartoIndeterminados(Escuela& e)
{
    std::map<int, std::vector<std::pair<int, int>>> filas; // subject -> (teacher, lines)
    for (Linea& l : e.lineas) {
        if (!l.indeterminado)
            continue;
        auto& fila = filas[l.materia];
        auto hallada = std::find_if(fila.begin(), fila.end(),
                                    [&](const auto& c) { return c.first == l.profe; });
        if (hallada != fila.end())
            ++hallada->second;
        else if (static_cast<int>(fila.size()) < ProfesPorAsigProf)
            fila.emplace_back(l.profe, 1);
        else
            l.indeterminado = false;
    }
    return filas;
}

void EscribirLineas(Escuela& e)
{
    for (std::size_t i = 0; i < e.lineas.size(); ++i) {
        const Linea& l = e.lineas[i];
        RegAsig& a = VecAsig[i];
        a.Id = static_cast<int>(i);
        CopiarTexto(a.ASIG, TextoDe(VecNomAsg[l.materia].ABREV));
        CopiarTexto(a.GRUP, TextoDe(VecGrup[l.grupo].ABREV));
        CopiarTexto(a.PROF,
                    l.indeterminado ? std::string_view("*") : TextoDe(VecProf[l.profe].ABREV));
        CopiarTexto(a.AULA, l.aula >= 0 ? TextoDe(VecAula[l.aula].ABREV) : std::string_view("*"));
        a.IdxNomAsg = l.materia;
        a.IdxGrup = l.grupo;
        a.IdxProf = l.indeterminado ? Indeterminado : l.profe;
        a.IdxAula = BuscarEntidad(VecAula, TextoDe(a.AULA), -1, NumAula);
        a.EDIFICIO = l.aula >= 0 ? VecAula[l.aula].EDIFICIO[0] : 0;
        std::string sesi;
        int medias = 0;
        for (int s : l.sesiones) {
            medias += s;
            sesi += static_cast<char>('0' + s / 2);
            if (s % 2)
                sesi += static_cast<char>(CaracterMedia);
        }
        std::string nhoras = std::to_string(medias / 2);
        if (medias % 2)
            nhoras += static_cast<char>(CaracterMedia);
        CopiarTexto(a.NHORAS, nhoras);
        CopiarTexto(a.SESI, sesi);
        a.NALUM = static_cast<std::int16_t>(l.bloque >= 0 ? 12 : 25);
        a.TIPO = 0; // an ordinary line: no type letter
        a.NCON = static_cast<std::int16_t>(l.bloque >= 0 ? l.bloque + 1 : Ninguno);
        a.NCONFLEX = Ninguno;
        a.NIVELCON = Ninguno;
        if (l.bloque >= 0)
            CopiarTexto(a.SESICON, sesi);
    }
    NumAsig = static_cast<int>(e.lineas.size());
}

// Writes the timetable built by Colocar as the solution's parts. The parts
// are those the program itself stacks from the lines (numbering and stacking
// of the engine, so a session longer than the unit is a ring of unit parts
// and a block follows its connection's grid); each ring then takes the
// position of a unit of the same lines and length. A regeneration of the
// unchanged data so pairs every stored part with itself.
void EscribirSesiones(Escuela& e)
{
    InterlocutorMudo mudo;
    if (!ApilarPartes(mudo)) {
        InicializarSolucion(0);
        return;
    }
    const int unidad = UnidadCeldas();
    // The units not yet given, by their sorted lines and length.
    std::map<std::pair<std::vector<int>, int>, std::vector<const Unidad*>> libres;
    for (auto u = e.unidades.rbegin(); u != e.unidades.rend(); ++u) {
        std::vector<int> lineas = u->lineas;
        std::sort(lineas.begin(), lineas.end());
        libres[{lineas, u->largo}].push_back(&*u);
    }
    for (const AnilloDePartes& anillo : AnillosDePartes()) {
        auto hallada = libres.find({anillo.lineas, anillo.largo});
        if (hallada == libres.end() || hallada->second.empty())
            continue;
        const Unidad& u = *hallada->second.back();
        hallada->second.pop_back();
        const int estado = e.azar.Prob(20) ? EstadoFija : (e.azar.Prob(10) ? EstadoMarcada : 0);
        for (int m : anillo.partes) {
            RegSesion& s = VecSesion[m];
            if (!EsParteReal(s))
                continue;
            const std::size_t x = static_cast<std::size_t>(
                std::find(u.lineas.begin(), u.lineas.end(), s.Asig) - u.lineas.begin());
            const Linea& l = e.lineas[static_cast<std::size_t>(s.Asig)];
            const int aula = u.aulas[x];
            s.Posicion = u.posicion + (s.Desplazamiento + s.NumParte) * unidad;
            s.Estado = estado;
            if (l.indeterminado)
                s.ProfAsignado = l.profe;
            if (l.aula < 0)
                s.AulaAsignada = aula;
            for (int c = s.Posicion; c < s.Posicion + s.Duracion; ++c) {
                VecGrup[l.grupo].Celdas[c] = m;
                VecProf[l.profe].Celdas[c] = m;
                VecAula[aula].Celdas[c] = m;
            }
        }
    }
}

void CrearExtras(Escuela& e, const std::map<int, std::vector<std::pair<int, int>>>& filas)
{
    for (const auto& [m, profes] : filas) {
        if (NumAsigProf >= CapAsigProf)
            break;
        RegAsigProf& r = VecAsigProf[NumAsigProf];
        r.Id = NumAsigProf;
        r.IdxNomAsg = m;
        CopiarTexto(r.ASIG, TextoDe(VecNomAsg[m].ABREV));
        const std::string abrev8(TextoDe(VecNomAsg[m].ABREV8));
        CopiarTexto(r.NIVEL, abrev8.size() > 4 ? abrev8.substr(abrev8.size() - 4) : abrev8);
        CopiarTexto(r.CURSO, abrev8.size() > 4 ? abrev8.substr(abrev8.size() - 4, 1) : "");
        for (std::size_t k = 0; k < profes.size(); ++k) {
            r.Prof[k] = profes[k].first;
            CopiarTexto(r.PR[k], TextoDe(VecProf[profes[k].first].ABREV));
            r.NGR[k] = static_cast<std::uint8_t>(profes[k].second);
        }
        ++NumAsigProf;
    }

    // Free texts: duty hours on some teachers' timetables.
    const int textos = std::min(CapTextosLibres, e.n.profes / 3 + 2);
    const char* avisos[] = {"GUARDIA", "REUNIÓN DPTO.", "ATENCIÓN A FAMILIAS", "BIBLIOTECA"};
    for (int i = 0; i < textos; ++i) {
        RegTextoLibre& t = VecTextosLibres[i];
        const int p = e.azar.Entre(0, e.n.profes - 1);
        t.Posicion = static_cast<std::int16_t>(2 * e.azar.Entre(0, e.n.dias * e.n.horas - 1));
        CopiarTexto(t.Prof, TextoDe(VecProf[p].ABREV));
        Poner(t.Textos[0], avisos[e.azar.Entre(0, 3)]);
    }
    NumTextosLibres = textos;

    for (std::size_t b = 0; b < e.bloques.size(); ++b)
        VecConex[b + 1].COLORFONDO = ColorConex(static_cast<int>(b) + 1);

    const std::string comentario =
        "Horario de prueba generado automáticamente. Centro: IES Los Almendros.";
    const std::string ansi = Utf8AAnsi(comentario);
    std::memcpy(ComentariosDatos, ansi.data(),
                std::min<std::size_t>(ansi.size(), LongComentarios - 1));
}

} // namespace

ResumenEscuela Resumir()
{
    ResumenEscuela r{0, 100, 0, 100, 0};
    const int semana = 2 * NumDias * NumHoras;
    int colocadas = 0;
    std::vector<int> grupo(NumGrup, 0), profe(NumProf, 0);
    std::vector<bool> contada(NumAsig, false);
    for (int i = 0; i <= UltimaSesion; ++i) {
        const RegSesion& s = VecSesion[i];
        colocadas += s.Posicion >= 0;
        if (s.Asig < 0 || s.Asig >= NumAsig)
            continue;
        const int p = EsIndiceReal(s.Prof) ? s.Prof : s.ProfAsignado;
        if (EsIndiceReal(p))
            profe[p] += s.Duracion;
        // A block's lines share the group's time: count the group once per
        // place of a ring (its offset), at the lowest part of the ring there.
        const int lugar = s.Desplazamiento + s.NumParte;
        bool primera = true;
        for (int j = s.Siguiente, pasos = 0; j != i && pasos <= UltimaSesion;
             j = VecSesion[j].Siguiente, ++pasos)
            primera = primera
                      && (j > i || VecSesion[j].Grup != s.Grup
                          || VecSesion[j].Desplazamiento + VecSesion[j].NumParte != lugar);
        if (primera && EsIndiceReal(s.Grup))
            grupo[s.Grup] += s.Duracion;
    }
    r.colocadas = (UltimaSesion + 1) ? colocadas * 100 / (UltimaSesion + 1) : 0;
    for (int g : grupo) {
        r.grupoMin = std::min(r.grupoMin, g * 100 / semana);
        r.grupoMax = std::max(r.grupoMax, g * 100 / semana);
    }
    for (int p : profe) {
        r.profeMin = std::min(r.profeMin, p * 100 / semana);
        r.profeMax = std::max(r.profeMax, p * 100 / semana);
    }
    return r;
}

bool NivelDeTexto(std::string_view texto, NivelEscuela& nivel)
{
    const std::string t = MayusculasAnsi(texto);
    if (t == "S")
        nivel = NivelEscuela::S;
    else if (t == "M")
        nivel = NivelEscuela::M;
    else if (t == "L")
        nivel = NivelEscuela::L;
    else if (t == "XL")
        nivel = NivelEscuela::XL;
    else if (t == "T")
        nivel = NivelEscuela::T;
    else if (t == "TL")
        nivel = NivelEscuela::TL;
    else
        return false;
    return true;
}

int GenerarEscuela(NivelEscuela nivel, std::uint32_t semilla)
{
    if (!VecAsig)
        return 0;
    InicializarDatos();
    InicializarSolucion(1);
    Escuela e(nivel, semilla);
    NumDias = e.n.dias;
    NumHoras = e.n.horas;
    e.celdasDia = 2 * NumHoras;
    for (int& corte : Cortes)
        corte = 0;
    Cortes[0] = NumHoras / 2;
    CalcularBloques();
    MaxHorasProf = 6;
    MinHorasProf = 1;

    CrearGrupos(e);
    CrearLineas(e);
    CrearAulas(e);
    CrearProfes(e);
    Colocar(e);
    Podar(e);
    const auto filas = RepartoIndeterminados(e);
    EscribirLineas(e);
    CrearExtras(e, filas);

    UsarMediasHoras = HayMediasHoras() != 0 ? 1 : 0;
    SesionesMitadHora = 0;
    UsarPrGrAs = 0;
    UsarProfIndet = UsarAulaIndet = UsarConexFlex = UsarMacrosPref = 0;
    for (int i = 0; i < NumAsig; ++i) {
        if (VecAsig[i].IdxProf == Indeterminado)
            UsarProfIndet = 1;
        if (VecAsig[i].IdxAula == Indeterminado)
            UsarAulaIndet = 1;
    }
    // The stacking reads the switches above (the unit of a part).
    EscribirSesiones(e);
    HaySolucion = true;
    HayDatos = true;
    DatosModificados = SolucionModificada = false;
    return 1;
}
