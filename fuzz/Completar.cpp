// Random small schools with every feature the completion meets, through the
// search and the exact completion. The input seeds a random generator that
// builds the school: groups, teachers, rooms with buildings and places,
// lines of own rooms and of room patterns, undetermined teachers with their
// subjects-of-teachers rows, connections of their own cells and flexible
// grids, half hours, cuts, types 'B' and 'G', and the generation options.
// A timetable is placed first, session by session where the engine's
// placement test accepts it (the school's witness); then each group,
// teacher, room and line gets conditions of every kind that the witness
// keeps (prohibited ranges, counts of free days, intervals, free bands,
// prohibited and undesired cells where it has nothing), some sessions of
// it are fixed and the rest taken out. The search places what it can, the
// completion the rest.
//
// Checked, against what the search left (the search, as it is meant to,
// reads a session's conditions at its first cell at preferences levels
// above 0, and at each cell with its own other cells out of the row, so it
// may leave a session standing where the test refuses it; the completion
// leaves that session where it is):
// - after the completion, the test refuses no session but those the search
//   left, where it left them: every session the completion placed or
//   moved stands by the whole test;
// - an independent count of each rule (ContarRotas, written here from the
//   rules' meaning, not with the engine's functions) finds nothing broken
//   after the completion that was not broken after the search: no cell of
//   a group, teacher or room held twice, no prohibited cell, every count,
//   interval and band condition kept, the subject once a day but for types
//   'B' and 'G', the teacher's hours per day, the buildings within a band;
// - every part of an undetermined teacher has a teacher, and every part of
//   a room pattern a room of the pattern with places for its pupils;
// - where the witness placed every session, the completion proves none
//   impossible (a possible school is never called impossible).
// With SELVARIO_RESUMEN_COMPLETAR set, each school writes one line of
// figures (unplaced parts, proofs, refusals and broken rules before and
// after the completion) for the tally of a long run.

#include "fuzz/Comun.h"

#include "bench/GeneracionSinVentana.h"

#include "engine/Anillos.h"
#include "engine/Apilar.h"
#include "engine/Bucles.h"
#include "engine/Completar.h"
#include "engine/Escalera.h"
#include "engine/CondicionesBusqueda.h"
#include "engine/Generacion.h"
#include "engine/Numerar.h"
#include "engine/PruebaColocacion.h"

#include "core/Cadena.h"
#include "core/CodigoPagina.h"
#include "core/Medidas.h"
#include "core/Modelo.h"
#include "core/ParametrosGeneracion.h"
#include "core/Texto.h"

#include "tests/comun/ModeloAMano.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

struct Azar
{
    std::mt19937 g;
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); }
    bool Prob(int pct) { return Entre(1, 100) <= pct; }
};

struct LineaAzar
{
    std::string asig, grup, prof, aula, sesi = "1", sesicon;
    int ncon = Ninguno, nconflex = Ninguno, nivel = Ninguno;
    char tipo = 0;
    char edificio = 0;
    int alumnos = 0;
};

// The school and the options, from the random numbers.
void Escuela(Azar& azar, OpcionesGeneracion& opciones)
{
    InicializarDatos();
    InicializarSolucion(1);
    NumDias = 5;
    NumHoras = azar.Entre(4, 7);
    UsarMediasHoras = azar.Prob(25) ? 1 : 0;
    for (int& corte : Cortes)
        corte = 0;
    if (azar.Prob(50))
        Cortes[0] = NumHoras / 2;
    CalcularBloques();

    const int grupos = azar.Entre(2, 4), profes = azar.Entre(3, 6), aulas = azar.Entre(2, 5);
    const int asignaturas = azar.Entre(4, 7);
    static const char* const nombresAsig[] = {"MAT", "LEN", "ING", "FIS", "QUI", "HIS", "MUS"};
    for (int k = 0; k < asignaturas; ++k)
        NomAsg(nombresAsig[k], azar.Entre(1, 5));
    for (int k = 0; k < grupos; ++k) {
        const std::string abrev = "G" + std::to_string(k + 1);
        const int g = Entidad(VecGrup, NumGrup, abrev.c_str());
        CopiarTexto(VecGrup[g].NIVEL, "ESO");
        CopiarTexto(VecGrup[g].CURSO, std::to_string(k + 1).c_str());
    }
    for (int k = 0; k < profes; ++k) {
        const std::string abrev = "P" + std::to_string(k + 1);
        const int t = Entidad(VecProf, NumProf, abrev.c_str());
        VecProf[t].MAXHDIA = azar.Prob(50) ? 0 : azar.Entre(2, NumHoras);
    }
    for (int k = 0; k < aulas; ++k) {
        const std::string abrev = "A" + std::to_string(k + 1);
        const int a = Entidad(VecAula, NumAula, abrev.c_str());
        VecAula[a].MAXALUM = azar.Prob(50) ? 0 : azar.Entre(18, 35);
        VecAula[a].EDIFICIO[0] = azar.Prob(50) ? 'A' : 'B';
    }

    std::vector<LineaAzar> lineas;
    const char* const notaciones[] = {"11", "2", "111", "21", "1"};
    const std::string media = UsarMediasHoras ? Utf8AAnsi("1½") : "1";
    for (int g = 0; g < grupos; ++g) {
        std::vector<int> orden(static_cast<std::size_t>(asignaturas));
        for (int k = 0; k < asignaturas; ++k)
            orden[static_cast<std::size_t>(k)] = k;
        std::shuffle(orden.begin(), orden.end(), azar.g);
        const int cuantas = azar.Entre(3, std::min(5, asignaturas));
        for (int k = 0; k < cuantas; ++k) {
            LineaAzar l;
            l.asig = nombresAsig[orden[static_cast<std::size_t>(k)]];
            l.grup = "G" + std::to_string(g + 1);
            l.prof = azar.Prob(15) ? "*" : "P" + std::to_string(azar.Entre(1, profes));
            const int sala = azar.Entre(0, 9);
            l.aula = sala < 5 ? "A" + std::to_string(azar.Entre(1, aulas)) : sala < 8 ? "A*" : "";
            l.sesi = azar.Prob(15) ? media : notaciones[azar.Entre(0, 4)];
            l.tipo = azar.Prob(15) ? 'B' : azar.Prob(10) ? 'G' : 0;
            l.edificio = azar.Prob(15) ? (azar.Prob(50) ? 'A' : 'B') : 0;
            l.alumnos = azar.Entre(15, 30);
            lineas.push_back(l);
        }
    }
    // Connections: two lines of different groups and teachers at once, of
    // their own cells or of a flexible grid.
    for (int c = 1; c <= 2 && lineas.size() > 3; ++c) {
        if (!azar.Prob(40))
            continue;
        const std::size_t a =
            static_cast<std::size_t>(azar.Entre(0, static_cast<int>(lineas.size()) - 1));
        const std::size_t b =
            static_cast<std::size_t>(azar.Entre(0, static_cast<int>(lineas.size()) - 1));
        if (a == b || lineas[a].grup == lineas[b].grup || lineas[a].prof == lineas[b].prof
            || lineas[a].ncon != Ninguno || lineas[b].ncon != Ninguno
            || lineas[a].nconflex != Ninguno || lineas[b].nconflex != Ninguno)
            continue;
        const bool flexible = azar.Prob(40);
        int nivel = 1;
        for (std::size_t k : {a, b}) {
            lineas[k].sesi = "1";
            lineas[k].sesicon = "1";
            (flexible ? lineas[k].nconflex : lineas[k].ncon) = 10 + c;
            lineas[k].nivel = flexible ? nivel++ : Ninguno;
        }
    }
    for (const LineaAzar& l : lineas) {
        struct
        {
            const char *asig, *grup, *prof, *aula, *sesi, *sesicon, *nhoras;
            int ncon, nconflex, nivel;
            char tipo;
        } campos{l.asig.c_str(),
                 l.grup.c_str(),
                 l.prof.c_str(),
                 l.aula.c_str(),
                 l.sesi.c_str(),
                 l.sesicon.c_str(),
                 "",
                 l.ncon,
                 l.nconflex,
                 l.nivel,
                 l.tipo};
        const int k = AnadirLinea(campos);
        VecAsig[k].EDIFICIO = l.edificio;
        VecAsig[k].NALUM = static_cast<std::int16_t>(l.alumnos);
    }
    // A subjects-of-teachers row for each subject an undetermined teacher
    // teaches: one or two teachers, for every group.
    for (const LineaAzar& l : lineas) {
        if (l.prof != "*")
            continue;
        for (int g = 0; g < grupos; ++g) {
            RegAsigProf& fila = VecAsigProf[NumAsigProf];
            fila = {};
            fila.Id = NumAsigProf;
            CopiarTexto(fila.ASIG, l.asig.c_str());
            CopiarTexto(fila.NIVEL, "ESO");
            CopiarTexto(fila.CURSO, std::to_string(g + 1).c_str());
            for (int c = 0; c < ProfesPorAsigProf; ++c)
                fila.Prof[c] = Ninguno;
            const int cuantos = azar.Entre(1, 2);
            for (int c = 0; c < cuantos; ++c) {
                const int t = azar.Entre(0, profes - 1);
                fila.Prof[c] = t;
                CopiarTexto(fila.PR[c], TextoDe(VecProf[t].ABREV));
                fila.NGR[c] = static_cast<std::uint8_t>(grupos);
            }
            ++NumAsigProf;
        }
    }

    opciones = OpcionesGeneracion{};
    opciones.modo = "PonerNoColocadas";
    opciones.potencia = azar.Entre(1, 3);
    opciones.semilla = static_cast<std::uint32_t>(azar.Entre(1, 1000));
    opciones.prohibiciones = azar.Prob(85) ? 1 : 0;
    opciones.preferencias = azar.Entre(0, 2);
    opciones.ponderacion = azar.Prob(30) ? azar.Entre(1, 2) : 0;
    opciones.alternancia = azar.Prob(30) ? azar.Entre(1, 2) : 0;
    opciones.contiguidad = azar.Prob(20) ? azar.Entre(1, 2) : 0;
    opciones.minimoSesiones = azar.Prob(20) ? 1 : 0;
    opciones.edificioCortes = azar.Prob(70) ? 1 : 0;
    opciones.completar = false;
    opciones.segundosCompletar = 0;
}

// Every ring of real parts, by its highest part.
std::vector<int> Anillos()
{
    std::vector<int> anillos;
    std::set<int> vistos;
    for (int k = UltimaSesion; k >= 0; --k)
        if (EsParteReal(VecSesion[k]) && vistos.insert(IdAnillo(k)).second)
            anillos.push_back(k);
    return anillos;
}

// Gives the undetermined parts of ring s a teacher of their row and the
// pattern parts of each teacher a room of the pattern, from the random
// numbers; true when ring s then stands at ring position x by the test.
bool Probar(Azar& azar, const EstadoBusqueda& busqueda, int s, int x)
{
    std::map<int, int> aulaDe; // teacher of a pattern part -> its room
    RecorrerAnillo(s, [&](int, RegSesion& q) {
        if (!EsParteReal(q))
            return true;
        if (q.Prof == Indeterminado && q.AsigProf >= 0 && q.AsigProf < CapAsigProf
            && !EsIndiceReal(q.ProfAsignado)) {
            // The line's teacher: that of another part, else the row's first.
            q.ProfAsignado = VecAsigProf[q.AsigProf].Prof[0];
            for (int k = 0; k <= UltimaSesion; ++k)
                if (VecSesion[k].Asig == q.Asig && EsIndiceReal(VecSesion[k].ProfAsignado))
                    q.ProfAsignado = VecSesion[k].ProfAsignado;
        }
        if (q.Aula == Indeterminado) {
            const int prof = q.Prof == Indeterminado ? q.ProfAsignado : q.Prof;
            if (!aulaDe.count(prof))
                aulaDe[prof] = azar.Entre(0, std::max(NumAula - 1, 0));
            q.AulaAsignada = aulaDe[prof];
        }
        return true;
    });
    return ProbarColocacion(busqueda, s, x, NivelesCompletar(), FormaPrueba::Entrada);
}

// The witness: each session at a random position where the test accepts it
// (a few rooms tried each). True when every session stands.
bool Testigo(Azar& azar, const EstadoBusqueda& busqueda)
{
    bool todas = true;
    std::vector<int> anillos = Anillos();
    std::shuffle(anillos.begin(), anillos.end(), azar.g);
    for (int s : anillos) {
        std::vector<int> posiciones(static_cast<std::size_t>(CeldasSemana()));
        for (int x = 0; x < CeldasSemana(); ++x)
            posiciones[static_cast<std::size_t>(x)] = x;
        std::shuffle(posiciones.begin(), posiciones.end(), azar.g);
        bool puesta = false;
        for (int x : posiciones) {
            for (int intento = 0; intento < 3 && !puesta; ++intento) {
                RecorrerAnillo(s, [](int, RegSesion& q) {
                    q.AulaAsignada = Ninguno;
                    return true;
                });
                puesta = Probar(azar, busqueda, s, x) && PonerCadena(s, x) >= 0;
            }
            if (puesta)
                break;
        }
        todas = todas && puesta;
    }
    return todas;
}

// Whether the cells [desde, hasta) of day d of an entity's row hold a part.
bool Ocupado(const std::int32_t* celdas, int d, int desde, int hasta)
{
    for (int c = desde; c < hasta; ++c)
        if (celdas[d * CeldasDia() + c] >= 0)
            return true;
    return false;
}

// Conditions of every kind that the timetable in the cells keeps, for an
// entity or a line (celdas: the row whose sessions the conditions are
// about), and prohibited and undesired cells where it has nothing.
void Condiciones(Azar& azar, char* codigo, char* preferencias, const std::int32_t* celdas)
{
    const int dia = CeldasDia();
    int e = 0;
    auto poner = [&](char d, char clase, int desde, int hasta) {
        if (e >= LongCondiciones / 4)
            return;
        codigo[4 * e] = d;
        codigo[4 * e + 1] = clase;
        codigo[4 * e + 2] = static_cast<char>('0' + desde);
        codigo[4 * e + 3] = static_cast<char>('0' + hasta);
        ++e;
    };
    // A count of days keeping a range free.
    if (azar.Prob(50)) {
        const int desde = azar.Entre(0, dia - 2), hasta = azar.Entre(desde + 1, dia);
        int libres = 0;
        for (int d = 0; d < NumDias; ++d)
            libres += !Ocupado(celdas, d, desde, hasta);
        if (libres >= 1)
            poner(static_cast<char>('0' + azar.Entre(1, std::min(libres, 9))),
                  azar.Prob(50) ? 'z' : 'x', desde, hasta);
    }
    // An interval: of two ranges, one free every day.
    if (azar.Prob(30)) {
        const int a = azar.Entre(0, dia - 2), b = azar.Entre(a + 1, dia - 1);
        const int c = azar.Entre(b, dia - 1), f = azar.Entre(c + 1, dia);
        bool vale = true;
        for (int d = 0; d < NumDias; ++d)
            vale = vale && !(Ocupado(celdas, d, a, b) && Ocupado(celdas, d, c, f));
        if (vale && e + 2 <= LongCondiciones / 4) {
            poner('@', 'I', a, b);
            poner('@', 'i', c, f);
        }
    }
    // Free bands: as many as every day keeps.
    if (azar.Prob(30) && NumBloques > 1) {
        int menos = NumBloques;
        for (int d = 0; d < NumDias; ++d) {
            int libres = 0;
            for (int b = 0; b < NumBloques; ++b)
                libres += !Ocupado(celdas, d, std::clamp(LimitesBloques[b], 0, dia),
                                   std::clamp(LimitesBloques[b + 1], 0, dia));
            menos = std::min(menos, libres);
        }
        if (menos >= 1)
            poner('@', 'B', std::min(azar.Entre(1, menos), NumBloques - 1), 0);
    }
    // A prohibited range of a day where it has nothing.
    if (azar.Prob(40)) {
        const int d = azar.Entre(0, NumDias - 1), desde = azar.Entre(0, dia - 1);
        int hasta = desde;
        while (hasta < dia && !Ocupado(celdas, d, hasta, hasta + 1))
            ++hasta;
        if (hasta > desde)
            poner(static_cast<char>('A' + d), azar.Prob(50) ? 'z' : 'x', desde, hasta);
    }
    // Prohibited and undesired cells where it has nothing.
    for (int x = 0; preferencias && x < CeldasSemana(); ++x)
        if (celdas[x] < 0 && azar.Prob(10))
            preferencias[x] = "pxz"[azar.Entre(0, 2)];
}

// The cells of the parts of line linea as a row.
std::vector<std::int32_t> CeldasLinea(int linea)
{
    std::vector<std::int32_t> celdas(MaxCeldas, -1);
    for (int k = 0; k <= UltimaSesion; ++k) {
        const RegSesion& q = VecSesion[k];
        if (q.Asig == linea && q.Posicion >= 0)
            for (int x = q.Posicion; x < q.Posicion + q.Duracion && x < MaxCeldas; ++x)
                celdas[static_cast<std::size_t>(x)] = k;
    }
    return celdas;
}

// Each rule broken, from the rules' meaning (see the top): the rule and
// where, one entry each ("condicion profesor 2", "doble 1 3 17", ...).
using Rotas = std::set<std::string>;

std::string Nombre(const char* regla, std::initializer_list<int> donde)
{
    std::string texto = regla;
    for (int n : donde)
        texto += " " + std::to_string(n);
    return texto;
}

// How many of rotas are of regla.
int Cuantas(const Rotas& rotas, const std::string& regla)
{
    return static_cast<int>(std::count_if(rotas.begin(), rotas.end(), [&](const std::string& r) {
        return r.compare(0, regla.size() + 1, regla + " ") == 0;
    }));
}

int Grupo(const RegSesion& q)
{
    return EsIndiceReal(q.GrupReasig) ? q.GrupReasig : q.Grup;
}
int Profesor(const RegSesion& q)
{
    return EsIndiceReal(q.ProfReasig) ? q.ProfReasig
           : EsIndiceReal(q.Prof)     ? q.Prof
                                      : q.ProfAsignado;
}
int Aula(const RegSesion& q)
{
    return EsIndiceReal(q.AulaReasig) ? q.AulaReasig
           : EsIndiceReal(q.Aula)     ? q.Aula
                                      : q.AulaAsignada;
}

// The kind a cell of a preference string and a conditions code give: the
// highest of the string's and every range written over it.
char Clase(const char* preferencias, const char* codigo, int x)
{
    char clase = preferencias && preferencias[x] ? preferencias[x] : '.';
    const int dia = CeldasDia();
    for (int e = 0; codigo && e < LongCondiciones / 4 && codigo[4 * e]; ++e) {
        const char d = codigo[4 * e], k = codigo[4 * e + 1];
        if (k != 'x' && k != 'z' && k != 'p')
            continue;
        if (d != '@' && d != 'A' + x / dia)
            continue;
        if (x % dia >= codigo[4 * e + 2] - '0' && x % dia < codigo[4 * e + 3] - '0'
            && static_cast<unsigned char>(k) > static_cast<unsigned char>(clase))
            clase = k;
    }
    return clase;
}

// The entries of an entity's count, interval and band conditions its row
// does not keep; counts of kinds below umbral pass.
std::vector<int> CondicionesRotas(const char* codigo, const std::int32_t* celdas, char umbral)
{
    std::vector<int> rotas;
    const int dia = CeldasDia();
    for (int e = 0; e < LongCondiciones / 4 && codigo[4 * e]; ++e) {
        const char d = codigo[4 * e], k = codigo[4 * e + 1];
        const int desde = codigo[4 * e + 2] - '0', hasta = std::min(codigo[4 * e + 3] - '0', dia);
        if (d >= '1' && d <= '9' && k != 'B' && k != 'I' && k != 'i') {
            if (static_cast<unsigned char>(k) < static_cast<unsigned char>(umbral))
                continue;
            int libres = 0;
            for (int dd = 0; dd < NumDias; ++dd)
                libres += !Ocupado(celdas, dd, std::max(desde, 0), hasta);
            if (libres < d - '0')
                rotas.push_back(e);
        } else if (k == 'I' && e + 1 < LongCondiciones / 4 && codigo[4 * (e + 1) + 1] == 'i') {
            const int c = codigo[4 * (e + 1) + 2] - '0',
                      f = std::min(codigo[4 * (e + 1) + 3] - '0', dia);
            for (int dd = 0; dd < NumDias; ++dd)
                if (d == '@' && Ocupado(celdas, dd, desde, hasta) && Ocupado(celdas, dd, c, f)) {
                    rotas.push_back(e);
                    break;
                }
        } else if (k == 'B') {
            const int n = desde > NumBloques ? NumBloques - 1 : desde;
            for (int dd = 0; dd < NumDias; ++dd) {
                if (d != '@' && d != 'A' + dd)
                    continue;
                int libres = 0;
                for (int b = 0; b < NumBloques; ++b)
                    libres += !Ocupado(celdas, dd, std::clamp(LimitesBloques[b], 0, dia),
                                       std::clamp(LimitesBloques[b + 1], 0, dia));
                if (libres < n) {
                    rotas.push_back(e);
                    break;
                }
            }
        }
    }
    return rotas;
}

Rotas ContarRotas()
{
    Rotas r;
    const int dia = CeldasDia();
    // Occupancy from the parts: (kind, entity, cell) -> rings.
    std::map<std::array<int, 3>, std::set<int>> ocupacion;
    std::map<std::array<int, 2>, std::set<int>> horas; // (teacher, day) -> cells that count
    for (int k = 0; k <= UltimaSesion; ++k) {
        const RegSesion& q = VecSesion[k];
        if (!EsParteReal(q) || q.Posicion < 0)
            continue;
        const int anillo = IdAnillo(k);
        if (q.Prof == Indeterminado && !EsIndiceReal(q.ProfReasig)
            && !(q.ProfAsignado >= 0 && q.ProfAsignado < NumProf))
            r.insert(Nombre("sinProfesor", {k}));
        if (q.Aula == Indeterminado && !EsIndiceReal(q.AulaReasig)) {
            // A room of the pattern (every room here), with places for the
            // pupils of the lines of the part's teacher in the session.
            const int a = q.AulaAsignada;
            int alumnos = 0;
            std::set<int> lineas;
            RecorrerAnillo(k, [&](int, const RegSesion& o) {
                if (EsParteReal(o) && o.Prof == q.Prof && lineas.insert(o.Asig).second)
                    alumnos += o.NAlum;
                return true;
            });
            if (!(a >= 0 && a < NumAula)
                || (EsIndiceReal(q.Prof) && VecAula[a].MAXALUM > 0 && VecAula[a].MAXALUM < alumnos))
                r.insert(Nombre("sinAula", {k}));
        }
        const std::array<int, 3> entidades = {Grupo(q), Profesor(q), Aula(q)};
        RegEntidad* const vecs[3] = {VecGrup, VecProf, VecAula};
        const int cuentas[3] = {NumGrup, NumProf, NumAula};
        char linea = '.';
        for (int x = q.Posicion; x < q.Posicion + q.Duracion; ++x) {
            linea = Clase(nullptr, VecAsig[q.Asig].Condiciones, x);
            char peor = linea;
            bool marcada = false; // an entity's 'p'
            for (int t = 0; t < 3; ++t) {
                const int e = entidades[static_cast<std::size_t>(t)];
                if (e < 0 || e >= cuentas[t])
                    continue;
                ocupacion[{t, e, x}].insert(anillo);
                const char c = Clase(vecs[t][e].Preferencias, vecs[t][e].Condiciones, x);
                marcada = marcada || c == 'p';
                if (static_cast<unsigned char>(c) > static_cast<unsigned char>(peor))
                    peor = c;
            }
            // 'z' never; 'x' while prohibitions are respected; an entity's
            // 'p' at the preferences' strict level.
            if (peor == 'z' || (peor == 'x' && NivProhib && !GenAvanzada)
                || (marcada && NivPreferIni != 0 && NivProhib && !GenAvanzada))
                r.insert(Nombre("prohibida", {k, x}));
            const int t = EsIndiceReal(q.Prof) ? q.Prof : q.ProfAsignado;
            if (q.Tipo != 'G' && t >= 0 && t < NumProf)
                horas[{t, x / dia}].insert(x);
        }
    }
    for (const auto& [clave, anillos] : ocupacion)
        if (anillos.size() > 1)
            r.insert(Nombre("doble", {clave[0], clave[1], clave[2]}));
    for (const auto& [clave, celdas] : horas)
        if (VecProf[clave[0]].MAXHDIA > 0
            && static_cast<int>(celdas.size()) > 2 * VecProf[clave[0]].MAXHDIA)
            r.insert(Nombre("horasDia", {clave[0], clave[1]}));
    // Conditions of the groups, teachers and rooms over their rows.
    const char umbral = NivProhib == 0 || GenAvanzada ? 'z' : NivPreferIni ? 'p' : 'x';
    for (int t = 0; t < 3; ++t) {
        RegEntidad* const vec = t == 0 ? VecGrup : t == 1 ? VecProf : VecAula;
        const int n = t == 0 ? NumGrup : t == 1 ? NumProf : NumAula;
        for (int e = 0; e < n; ++e)
            for (int entrada : CondicionesRotas(vec[e].Condiciones, vec[e].Celdas, umbral))
                r.insert(Nombre("condicion", {t, e, entrada}));
    }
    // The subject once a day in a group, and buildings within a band.
    std::map<std::array<int, 4>, std::vector<int>> asignaturas; // (group, subject, day) -> parts
    for (int k = 0; k <= UltimaSesion; ++k) {
        const RegSesion& q = VecSesion[k];
        if (EsParteReal(q) && q.Posicion >= 0)
            asignaturas[{Grupo(q), q.NomAsg, q.Grup, q.Posicion / dia}].push_back(k);
    }
    for (const auto& [clave, partes] : asignaturas)
        for (std::size_t a = 0; a < partes.size(); ++a)
            for (std::size_t b = a + 1; b < partes.size(); ++b) {
                const RegSesion &x = VecSesion[partes[a]], &y = VecSesion[partes[b]];
                if (IdAnillo(partes[a]) != IdAnillo(partes[b]) && x.Tipo != 'B' && y.Tipo != 'B'
                    && !(x.Tipo == 'G' && y.Tipo == 'G'))
                    r.insert(Nombre("asignatura", {partes[a], partes[b]}));
            }
    if (EdificioCortes)
        for (int a = 0; a <= UltimaSesion; ++a)
            for (int b = a + 1; b <= UltimaSesion; ++b) {
                const RegSesion &x = VecSesion[a], &y = VecSesion[b];
                if (!EsParteReal(x) || !EsParteReal(y) || x.Posicion < 0 || y.Posicion < 0
                    || IdAnillo(a) == IdAnillo(b) || x.Prof != y.Prof || !EsIndiceReal(x.Prof)
                    || EsIndiceReal(x.ProfReasig) || EsIndiceReal(y.ProfReasig)
                    || x.Posicion / dia != y.Posicion / dia)
                    continue;
                const char ex = VecAsig[x.Asig].EDIFICIO, ey = VecAsig[y.Asig].EDIFICIO;
                int banda = 0, bandaY = 0;
                for (int k = 1; k < NumBloques; ++k) {
                    banda += x.Posicion % dia >= LimitesBloques[k];
                    bandaY += y.Posicion % dia >= LimitesBloques[k];
                }
                if (ex && ey && ex != ey && banda == bandaY)
                    r.insert(Nombre("edificio", {a, b}));
            }
    return r;
}

// What the test refuses (each session's highest part and where it stands)
// and what the count finds broken in the timetable as it stands.
struct Juicio
{
    std::set<std::pair<int, int>> rehusadas;
    Rotas rotas;
};

// Why the test refused each part, for the report of a failure.
std::map<std::pair<int, int>, Rehuse> Porque;

Juicio Juzgar(const EstadoBusqueda& busqueda)
{
    Juicio juicio;
    std::vector<SesionRehusada> rehusadas;
    ComprobarColocadas(busqueda, &rehusadas);
    for (const SesionRehusada& s : rehusadas) {
        juicio.rehusadas.insert({s.parte, VecSesion[s.parte].Posicion});
        Porque[{s.parte, VecSesion[s.parte].Posicion}] = s.rehuse;
    }
    juicio.rotas = ContarRotas();
    return juicio;
}

// Writes what is in a and not in b, after texto; answers whether nothing.
template <typename T>
bool Contenido(const std::set<T>& a, const std::set<T>& b, const char* texto)
{
    std::vector<T> fuera;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(fuera));
    for (const T& x : fuera) {
        if constexpr (std::is_same_v<T, std::string>) {
            std::fprintf(stderr, "%s: %s\n", texto, x.c_str());
            int t = 0, e = 0;
            if (std::sscanf(x.c_str(), "condicion %d %d", &t, &e) == 2) {
                const RegEntidad& ent = (t == 0 ? VecGrup : t == 1 ? VecProf : VecAula)[e];
                std::fprintf(stderr, "  %.40s:", ent.Condiciones);
                for (int y = 0; y < CeldasSemana(); ++y)
                    std::fprintf(stderr, "%s%d", y % CeldasDia() ? " " : " | ", ent.Celdas[y]);
                std::fprintf(stderr, "\n");
            }
        } else {
            const Rehuse& r = Porque[x];
            std::fprintf(stderr,
                         "%s: part %d (line %d) at %d: rule %d of %d %d, day %d, entry %d\n", texto,
                         x.first, VecSesion[x.first].Asig, x.second, static_cast<int>(r.regla),
                         static_cast<int>(r.clase), r.entidad, r.dia, r.entrada);
        }
    }
    return fuera.empty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n)
{
    static const bool reservada = [] {
        fuzz::Carpeta();
        return ReservarMemoria() == 1;
    }();
    fuzz::Exigir(reservada, "the model is reserved");
    std::uint32_t semilla = 0;
    for (std::size_t k = 0; k < n && k < 8; ++k)
        semilla = semilla * 131 + datos[k];
    Azar azar{std::mt19937(semilla)};
    Porque.clear();
    OpcionesGeneracion opciones;
    Escuela(azar, opciones);
    ModoGenerar = opciones.modo;
    ParametrosGeneracionIniciales();
    InvalidarCachesBusqueda();

    AnfitrionSinVentana anfitrion(opciones);
    EstadoBusqueda testigo;
    ServiciosNumerar servicios;
    servicios.Comprobaciones = ComprobacionesGeneracion;
    InterlocutorMudo mudo(Respuesta::Si);
    ClavesPendientes = true;
    if (!Numerar(mudo, testigo.Numeracion, servicios) || !Apilar(mudo, testigo.Numeracion))
        return 0;
    IniciarGeneracion(testigo, opciones.modo, opciones.semilla);
    anfitrion.LeerCondiciones(testigo);
    const bool todas = Testigo(azar, testigo);

    // Conditions the witness keeps, then its check.
    for (RegEntidad* vec : {VecGrup, VecProf, VecAula}) {
        const int cuenta = vec == VecGrup ? NumGrup : vec == VecProf ? NumProf : NumAula;
        for (int e = 0; e < cuenta; ++e)
            if (azar.Prob(40))
                Condiciones(azar, vec[e].Condiciones, vec[e].Preferencias, vec[e].Celdas);
    }
    for (int l = 0; l < NumAsig; ++l)
        if (azar.Prob(25)) {
            const std::vector<std::int32_t> celdas = CeldasLinea(l);
            Condiciones(azar, VecAsig[l].Condiciones, nullptr, celdas.data());
        }
    InvalidarCachesBusqueda();
    const bool posible = todas && ComprobarColocadas(testigo) == 0;

    // Some sessions of it fixed, the rest out.
    for (int s : Anillos()) {
        const bool fija = VecSesion[s].Posicion >= 0 && azar.Prob(15);
        RecorrerAnillo(s, [&](int, RegSesion& q) {
            if (fija)
                q.Estado |= EstadoFija;
            return true;
        });
        if (!fija)
            QuitarCadena(s);
    }

    // The search, then the completion.
    EstadoBusqueda busqueda;
    GenerarSinVentana(anfitrion, busqueda);
    if (HayErrores || !SolucionOrganizada)
        return 0;
    // The search asks a session's count, interval and band conditions at
    // its first cell (at preferences level 0 with prohibitions respected,
    // at each cell), each time with its own other cells out of the row: it
    // may place a session whose later cells, or whose own parts together,
    // break a condition the test reads over the whole row. The completion
    // leaves such a session where the search put it, and adds nothing the
    // test refuses nor anything broken.
    const Juicio buscado = Juzgar(busqueda);
    const int noColocadas = ContarNoColocadas();
    // On a work clock, as a run does: the same input does the same work on
    // any machine. A two-hundredth of the work of a second of a run (each
    // poll weighs 200 times more): 15 000 positions tested at most, as
    // before the solver's conflicts and formulas were counted too, so that
    // an input takes a few seconds under the sanitizers (the solver is not
    // instrumented, the positions tested are: the empty input took 6.7 s
    // at 50 times, 1.1 s at 500).
    SegundosCompletar = 1;
    AnfitrionContado contado(anfitrion, busqueda, 0);
    contado.Peso = PesoSondeoCompletar * 200;
    contado.SegundosCompletar = SegundosCompletar;
    CompletarHorario(contado, busqueda);
    const Juicio completado = Juzgar(busqueda);
    fuzz::Exigir(Contenido(completado.rehusadas, buscado.rehusadas, "refused after the completion"),
                 "the placement test accepts every session the completion placed or moved");
    fuzz::Exigir(Contenido(completado.rotas, buscado.rotas, "broken after the completion"),
                 "the completion breaks no rule, counted independently");
    fuzz::Exigir(Cuantas(completado.rotas, "sinProfesor") == 0
                     && Cuantas(completado.rotas, "sinAula") == 0,
                 "every part has its teacher and its room");
    // One line a school for the tally of a long run.
    if (std::getenv("SELVARIO_RESUMEN_COMPLETAR"))
        std::fprintf(stderr,
                     "resumen: unplaced %d -> %d, impossible %zu, possible %d, refused %zu -> "
                     "%zu, broken %zu -> %zu, conditions %d -> %d\n",
                     noColocadas, ContarNoColocadas(), busqueda.Completado.imposibles.size(),
                     posible ? 1 : 0, buscado.rehusadas.size(), completado.rehusadas.size(),
                     buscado.rotas.size(), completado.rotas.size(),
                     Cuantas(buscado.rotas, "condicion"), Cuantas(completado.rotas, "condicion"));
    if (posible && !busqueda.Completado.imposibles.empty())
        std::fprintf(stderr, "%s\n", busqueda.Completado.motivo.c_str());
    fuzz::Exigir(!posible || busqueda.Completado.imposibles.empty(),
                 "a school with a whole timetable has no session proved impossible");
    return 0;
}
