/*
 * Turns a parsed .fet timetable tree into this program's data. LeerFet checks the file's size,
 * reads it as XML, and checks its root and version. AnalizarFet runs a Conversion into an
 * EscuelaFet and an InformeConversion, and PonerEscuelaFet copies that school into the model's
 * global arrays and counters. Conversion::Convertir runs Semana, Nombres, Alumnos and Actividades
 * in that order, each filling name-to-index maps that later steps read, then runs Restricciones
 * and Lineas; the first refusal stops the chain with its sentence in informe.error. The report
 * keeps pointers into the tree, so FetReducido needs the very tree AnalizarFet read, still alive.
 */
#include "tables/ConvertirFet.h"

#include "core/CodigoPagina.h"
#include "core/Medidas.h"
#include "core/Modelo.h"
#include "core/Parametros.h"
#include "core/SesionesRetenidas.h"
#include "core/Texto.h"
#include "core/Traduccion.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <tuple>

namespace {

// The sub-activities one line's SESI notation holds; Lineas cuts an activity with more into
// several lines, and Restricciones keeps such an activity from the ordinary type.
constexpr int MaxSesionesLinea = MaxElementosSesion;
// A session is a digit of hours in the line's notation.
constexpr int MaxHorasSesion = 9;

// Unique abbreviations of four characters, made from the names: their
// letters and digits in capitals, and where two meet, the last characters
// of the later one numbered.
class Abreviaturas
{
public:
    // Takes up to four ASCII letters or digits in capitals, skipping every other byte (so the
    // bytes of accented UTF-8 letters), then numbers it in base 36 while it is taken: "Inglés"
    // gives INGL, a second one ING1, then ING2; a short base keeps all its characters, so "Ed"
    // gives ED, then ED1.
    std::string Nueva(std::string_view nombre)
    {
        std::string base;
        for (unsigned char c : nombre)
            if (c < 0x80 && std::isalnum(c) && base.size() < 4)
                base += static_cast<char>(std::toupper(c));
        // A name with no ASCII letter or digit, an empty one included, falls back to X, so an
        // abbreviation is never empty; the next such name gets X1.
        if (base.empty())
            base = "X";
        std::string abrev = base;
        for (int n = 1; m_usadas.count(abrev); ++n) {
            const std::string numero = Base36(n);
            // The base is cut to leave room for the number, so the result keeps four characters at
            // most; the inner min keeps 4 minus the number's size from wrapping below zero for
            // numbers of more than four digits.
            abrev =
                base.substr(0, std::min(base.size(), 4 - std::min<std::size_t>(numero.size(), 4)))
                + numero;
        }
        // Registered so that later names in the same object avoid it; each list makes its own
        // Abreviaturas, so a teacher and a room may share one.
        m_usadas.insert(abrev);
        return abrev;
    }

private:
    // Writes the digits most significant first: 37 gives 11 and 36 gives 10; the do-while makes 0
    // give "0".
    static std::string Base36(int n)
    {
        std::string s;
        do {
            s.insert(s.begin(), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[n % 36]);
            n /= 36;
        } while (n > 0);
        return s;
    }
    std::set<std::string> m_usadas;
};

template <std::size_t N>
void Poner(char (&destino)[N], std::string_view utf8)
{
    // N is deduced from the array, so only the records' fixed-size char arrays are accepted; the
    // text goes through Utf8AAnsi before CopiarTexto stores it.
    CopiarTexto(destino, Utf8AAnsi(utf8));
}

// True only when the whole text is an integer: "12" passes, while "12a", " 12", "+12" and "" fail.
// On a failure with a readable prefix, such as "12a", valor is already set to 12, and a caller
// that ignores the answer keeps that value.
bool Entero(std::string_view texto, int& valor)
{
    const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
    return error == std::errc() && fin == texto.data() + texto.size();
}

// A missing Weight_Percentage counts as 100 and an unreadable one as 0, which is below the 100
// that Restriccion asks for; text after the number is ignored, so "100.0" and "100x" both give
// 100.
double Peso(const NodoXml& r)
{
    const std::string t = r.Texto("Weight_Percentage", "100");
    double peso = 0;
    const auto [fin, error] = std::from_chars(t.data(), t.data() + t.size(), peso);
    return error == std::errc() ? peso : 0;
}

bool Activo(const NodoXml& n)
{
    // Only the exact text false switches an element off; a missing Active child, or any other
    // text, leaves it active.
    return n.Texto("Active", "true") != "false";
}

// One activity of the peer: the sub-activities of a split.
struct Actividad
{
    // ids and duraciones run in parallel: entry s is one sub-activity, in file order, with its
    // hours.
    std::vector<int> ids; // the sub-activities' ids
    std::vector<int> duraciones;
    std::vector<std::string> profes, alumnos;
    std::string asignatura;
    // Set by a MinDays constraint in Restriccion, and cleared again in Restricciones when a group
    // holds the subject elsewhere or the activity needs more than one line.
    bool ordinaria = false; // its sessions on different days (no type "B")
    // An index into m_aulas chosen in Restricciones; -1 when no room constraint gives one.
    int aula = -1;
    // Indices of the finest student groups, each listed once.
    std::vector<int> grupos; // our groups it holds
};

// Refusals of a file: one sentence each, translated.
std::string Frase(std::string_view clave, std::string_view porDefecto,
                  std::initializer_list<std::string_view> textos)
{
    // The texts fill the %s marks of the translated pattern in order.
    return RellenarTexto(TraducirFormato(clave, porDefecto), textos);
}

// The root of a .fet tree and its version: empty when this program reads it,
// else why not.
std::string ComprobarRaiz(const NodoXml& fet)
{
    if (fet.nombre != "fet")
        return Frase("SFetNoEsFet",
                     "No es un fichero de FET: su primer elemento es <%s>, no <fet>.",
                     {Utf8AAnsi(fet.nombre)});
    std::string version;
    // When there are several version attributes, the last one wins.
    for (const auto& [nombre, valor] : fet.atributos)
        if (nombre == "version")
            version = valor;
    if (version.empty())
        return Traducir("SFetSinVersion", "No dice de qué versión de FET es; este programa lee "
                                          "los ficheros de las versiones 5 y 6.");
    int mayor = 0;
    // Only the major number is read, stopping at the first point: "5.44.2" and "6" pass, while
    // "7.0" and "5b" are refused.
    const auto [fin, error] =
        std::from_chars(version.data(), version.data() + version.size(), mayor);
    if (error != std::errc() || (fin != version.data() + version.size() && *fin != '.')
        || (mayor != 5 && mayor != 6))
        return Frase("SFetVersion",
                     "Es de una versión de FET que este programa no conoce (\"%s\"); lee los "
                     "ficheros de las versiones 5 y 6.",
                     {Utf8AAnsi(version)});
    // Empty means accepted; LeerFet and Semana both rely on this answer.
    return {};
}

// Does one conversion of one tree. The references to the tree, the school and the report must
// outlive the object, and Convertir runs once, since the maps each step fills are never cleared.
// Names map to indices in the order the file first lists them, and each index is also the record's
// Id and its position in the school's vectors.
class Conversion
{
public:
    Conversion(const NodoXml& fet, EscuelaFet& escuela, InformeConversion& informe)
        : m_fet(fet), m_escuela(escuela), m_informe(informe)
    {
    }
    bool Convertir();

private:
    bool Semana();
    bool Nombres();
    bool Alumnos();
    bool Actividades();
    void Restricciones();
    bool Restriccion(const NodoXml& r, bool espacio);
    bool Celdas(const NodoXml& r, std::string_view elemento, const std::vector<RegEntidad*>& en);
    bool Lineas();
    // A later call for the same constraint replaces the reason, so Restriccion notes a general
    // reason first and overwrites it with a closer one.
    void Omitir(const NodoXml& r, MotivoOmision motivo) { m_motivos[&r] = motivo; }

    int Indice(const std::map<std::string, int>& mapa, const std::string& nombre) const
    {
        const auto hallado = mapa.find(nombre);
        return hallado == mapa.end() ? -1 : hallado->second;
    }
    // Stores the refusal and answers false, so a step can return it directly and Convertir stops.
    bool Rechazar(std::string mensaje)
    {
        m_informe.error = std::move(mensaje);
        return false;
    }

    const NodoXml& m_fet;
    EscuelaFet& m_escuela;
    InformeConversion& m_informe;
    std::map<std::string, int> m_dias, m_horas, m_profes, m_asignaturas, m_aulas;
    // Maps a year, group or subgroup name to the finest groups under it; Actividades and the
    // students-set constraints turn a set into our groups through it.
    std::map<std::string, std::vector<int>> m_conjuntos; // students set -> our groups
    std::vector<Actividad> m_actividades;
    std::map<int, int> m_actividadDeId; // sub-activity id -> activity
    std::map<std::string, int> m_salaAsignatura, m_salaProfe, m_salaAlumnos;
    // Two different rooms for one sub-activity turn its entry into -1.
    std::map<int, int> m_salaDeId; // sub-activity -> its preferred room (-1: more than one)
    // Also filled by the plural preferred-room constraints, which are never converted themselves
    // but still keep home rooms away.
    std::set<int> m_conSalas;      // activities with preferred rooms of any kind
    std::map<int, const NodoXml*> m_diasDe;        // ordinary activity -> its constraint of one day
    // Pointers into the tree; each counts as converted only once Restricciones has chosen every
    // activity's room.
    std::vector<const NodoXml*> m_salasPendientes; // room constraints, kept if they decide
    std::map<const NodoXml*, MotivoOmision> m_motivos; // why one that maps was left out
    std::set<int> m_virtuales;                         // the peer's virtual rooms
};

bool Conversion::Semana()
{
    // The root is checked again, so a tree that did not come through LeerFet is still refused.
    if (std::string error = ComprobarRaiz(m_fet); !error.empty())
        return Rechazar(std::move(error));
    const NodoXml* dias = m_fet.Hijo("Days_List");
    const NodoXml* horas = m_fet.Hijo("Hours_List");
    if (!dias || !horas)
        return Rechazar(Traducir("SFetSinSemana",
                                 "No es un fichero de FET completo: le faltan los días o las "
                                 "horas de la semana (<Days_List>, <Hours_List>)."));
    // Each entry's name is its Name child, or its own text when it has none; Day and Hour elements
    // are taken from either list.
    const auto nombresDias = [](const NodoXml& lista) {
        std::vector<std::string> v;
        for (const NodoXml& d : lista.hijos)
            if (d.nombre == "Day" || d.nombre == "Hour")
                v.push_back(d.Texto("Name", d.texto));
        return v;
    };
    const std::vector<std::string> d = nombresDias(*dias), h = nombresDias(*horas);
    // The counts go into the report before the range checks, so a refused week still shows its
    // sizes.
    m_informe.dias = static_cast<int>(d.size());
    m_informe.horas = static_cast<int>(h.size());
    if (d.empty() || static_cast<int>(d.size()) > MaxDias)
        return Rechazar(Frase("SFetDias",
                              "La semana del fichero tiene %s días; este programa admite de 1 "
                              "a %s.",
                              {std::to_string(d.size()), std::to_string(MaxDias)}));
    if (h.empty() || static_cast<int>(h.size()) > MaxHoras)
        return Rechazar(Frase("SFetHoras",
                              "Los días del fichero tienen %s horas; este programa admite de 1 "
                              "a %s.",
                              {std::to_string(h.size()), std::to_string(MaxHoras)}));
    // emplace keeps the first index of a repeated name, while the week still counts every entry.
    for (std::size_t k = 0; k < d.size(); ++k)
        m_dias.emplace(d[k], static_cast<int>(k));
    for (std::size_t k = 0; k < h.size(); ++k)
        m_horas.emplace(h[k], static_cast<int>(k));
    m_informe.diasPorNombre = m_dias;
    m_informe.horasPorNombre = m_horas;
    m_escuela.dias = static_cast<int>(d.size());
    m_escuela.horas = static_cast<int>(h.size());
    return true;
}

bool Conversion::Nombres()
{
    struct Lista
    {
        const char* lista;
        const char* elemento;
        std::map<std::string, int>* mapa;
        int capacidad;
    };
    // Pairs each list with its element name, its map and the program's capacity; the map pointer
    // also tells the refusal and the record building which list is being read.
    const Lista listas[] = {{"Subjects_List", "Subject", &m_asignaturas, CapNomAsg},
                            {"Teachers_List", "Teacher", &m_profes, CapProf},
                            {"Rooms_List", "Room", &m_aulas, CapAula}};
    for (const Lista& l : listas) {
        std::vector<const NodoXml*> elementos;
        if (const NodoXml* lista = m_fet.Hijo(l.lista))
            for (const NodoXml& e : lista->hijos)
                if (e.nombre == l.elemento && !e.Texto("Name").empty())
                    elementos.push_back(&e);
        // The capacity is checked against every named element, repeats included, before any record
        // is made.
        if (static_cast<int>(elementos.size()) > l.capacidad) {
            const std::string n = std::to_string(elementos.size());
            const std::string cap = std::to_string(l.capacidad);
            if (l.mapa == &m_asignaturas)
                return Rechazar(Frase("SFetAsignaturas",
                                      "El fichero tiene %s asignaturas; este programa admite %s.",
                                      {n, cap}));
            if (l.mapa == &m_profes)
                return Rechazar(Frase("SFetProfesores",
                                      "El fichero tiene %s profesores; este programa admite %s.",
                                      {n, cap}));
            return Rechazar(Frase("SFetAulas",
                                  "El fichero tiene %s aulas; este programa admite %s.", {n, cap}));
        }
        Abreviaturas abreviaturas;
        for (const NodoXml* e : elementos) {
            const std::string nombre = e->Texto("Name");
            // A repeated name keeps its first record; later ones are dropped.
            if (l.mapa->count(nombre))
                continue;
            // The next index is the map's size, so records get Ids 0, 1, 2 and so on in order of
            // first appearance.
            const int i = static_cast<int>(l.mapa->size());
            l.mapa->emplace(nombre, i);
            const std::string abrev = abreviaturas.Nueva(nombre);
            if (l.mapa == &m_asignaturas) {
                RegNomAsg r;
                VaciarNomAsg(r);
                r.Id = i;
                Poner(r.NOMBRE, nombre);
                CopiarTexto(r.ABREV, abrev);
                Poner(r.ABREV8, nombre);
                r.POND = 1;
                r.ESTILOFOND = 5;
                r.COLORFUENT = 0;
                m_escuela.asignaturas.push_back(r);
                continue;
            }
            RegEntidad r;
            // Celdas gets a known value before the record is emptied and copied; PonerEntidad
            // later puts the model's own pointer back.
            r.Celdas = nullptr;
            VaciarEntidad(r);
            r.Id = i;
            // Numbered in steps of ten: index 0 gets N 10, and index 2 gets 30.
            r.N = (i + 1) * 10;
            Poner(r.NOMBRE, nombre);
            CopiarTexto(r.ABREV, abrev);
            if (l.mapa == &m_aulas) {
                int capacidad = 0;
                // A room's Capacity must be a whole integer; it is capped at 9999, and a missing
                // or unreadable one gives 0.
                r.MAXALUM = Entero(e->Texto("Capacity"), capacidad) ? std::min(capacidad, 9999) : 0;
                // Only the exact text true marks a virtual room; its index is kept for
                // Restriccion.
                if (e->Texto("Virtual", "false") == "true")
                    m_virtuales.insert(i);
                m_escuela.aulas.push_back(r);
            } else {
                // Teachers start with no day limits; the max-hours constraints set MAXHDIA later.
                r.MAXHDIA = 0;
                r.MINHDIA = 0;
                m_escuela.profes.push_back(r);
            }
        }
    }
    return true;
}

// Years, groups and subgroups by name; the finest sets become our groups.
bool Conversion::Alumnos()
{
    struct Fino
    {
        std::string nombre, curso;
    };
    std::vector<Fino> finos;
    std::map<std::string, int> indiceFino;
    // fino registers a finest set by name and answers its group index; a name met again under
    // another year answers the first group and keeps its first year.
    auto fino = [&](const std::string& nombre, const std::string& curso) {
        auto [hallado, nuevo] = indiceFino.emplace(nombre, static_cast<int>(finos.size()));
        if (nuevo)
            finos.push_back({nombre, curso});
        return hallado->second;
    };
    // anadir adds group g to a set name only once.
    auto anadir = [&](const std::string& conjunto, int g) {
        std::vector<int>& v = m_conjuntos[conjunto];
        if (std::find(v.begin(), v.end(), g) == v.end())
            v.push_back(g);
    };
    // For example, Year 1 with Group 1A split into subgroups 1A1 and 1A2, and Group 1B unsplit,
    // gives groups 1A1 (0), 1A2 (1) and 1B (2); the sets then map 1A1 to [0], 1A2 to [1], 1A to
    // [0, 1], 1B to [2] and 1 to [0, 1, 2]. A year with no groups becomes one group of its own.
    if (const NodoXml* lista = m_fet.Hijo("Students_List"))
        for (const NodoXml& curso : lista->hijos) {
            if (curso.nombre != "Year")
                continue;
            const std::string nombreCurso = curso.Texto("Name");
            bool conGrupos = false;
            for (const NodoXml& grupo : curso.hijos) {
                if (grupo.nombre != "Group")
                    continue;
                conGrupos = true;
                const std::string nombreGrupo = grupo.Texto("Name");
                bool conSubgrupos = false;
                for (const NodoXml& sub : grupo.hijos) {
                    if (sub.nombre != "Subgroup")
                        continue;
                    conSubgrupos = true;
                    const int g = fino(sub.Texto("Name"), nombreCurso);
                    anadir(sub.Texto("Name"), g);
                    anadir(nombreGrupo, g);
                    anadir(nombreCurso, g);
                }
                if (!conSubgrupos) {
                    const int g = fino(nombreGrupo, nombreCurso);
                    anadir(nombreGrupo, g);
                    anadir(nombreCurso, g);
                }
            }
            if (!conGrupos)
                anadir(nombreCurso, fino(nombreCurso, nombreCurso));
        }
    // Counted after the whole list is read, so the refusal gives the full number.
    if (static_cast<int>(finos.size()) > CapGrup)
        return Rechazar(Frase("SFetGrupos",
                              "El fichero tiene %s grupos de alumnos sin dividir (subgrupos, o "
                              "grupos y cursos sin división); este programa admite %s.",
                              {std::to_string(finos.size()), std::to_string(CapGrup)}));
    Abreviaturas abreviaturas;
    for (std::size_t k = 0; k < finos.size(); ++k) {
        RegEntidad r;
        r.Celdas = nullptr;
        VaciarEntidad(r);
        r.Id = static_cast<int>(k);
        r.N = static_cast<int>(k + 1) * 10;
        // Every group gets the same shift, and NIVEL and CURSO both take the year's name.
        CopiarTexto(r.TURNO, "M");
        Poner(r.NIVEL, finos[k].curso);
        Poner(r.CURSO, finos[k].curso);
        CopiarTexto(r.ABREV, abreviaturas.Nueva(finos[k].nombre));
        // The abbreviation is never empty, because Nueva falls back to X, so GRUPO takes its last
        // character: 1A1 gives 1, and 1B gives B.
        CopiarTexto(r.GRUPO, TextoDe(r.ABREV).substr(TextoDe(r.ABREV).size() - 1));
        r.MAXALUM = 0;
        m_escuela.grupos.push_back(r);
    }
    return true;
}

bool Conversion::Actividades()
{
    // A file with no activity list converts with no activities.
    const NodoXml* lista = m_fet.Hijo("Activities_List");
    if (!lista)
        return true;
    // (Activity_Group_Id or minus the Id, teachers, students, subject) -> activity
    std::map<std::tuple<int, std::vector<std::string>, std::vector<std::string>, std::string>, int>
        deGrupo;
    for (const NodoXml& a : lista->hijos) {
        if (a.nombre != "Activity")
            continue;
        int id = 0, grupo = 0, duracion = 0;
        const bool conId = Entero(a.Texto("Id"), id);
        // A missing group id counts as 0, so the activity is keyed by its own id.
        Entero(a.Texto("Activity_Group_Id", "0"), grupo);
        if (!Activo(a)) {
            // Inactive activities share the report's inactivas count with inactive constraints,
            // and their ids let constraints that name them be told apart.
            ++m_informe.inactivas;
            m_informe.idsOmitidos.insert(id);
            continue;
        }
        // Without its Id no constraint reaches it, and it would be taken
        // for another activity: left out (the reduced file switches it off
        // by the same test).
        if (!conId) {
            ++m_informe.actividadesOmitidas[MotivoActividad::IdNoValido];
            continue;
        }
        // omitir counts the reason and records the id, so constraints naming that id can report a
        // left-out activity, and FetReducido switches it off.
        const auto omitir = [&](MotivoActividad motivo) {
            ++m_informe.actividadesOmitidas[motivo];
            m_informe.idsOmitidos.insert(id);
        };
        if (!Entero(a.Texto("Duration"), duracion) || duracion < 1) {
            omitir(MotivoActividad::DuracionNoValida);
            continue;
        }
        // A session is one digit of SESI and must fit in a day: with 6 hours a day a duration of 7
        // is refused, and with 12 hours a duration of 10 is refused.
        if (duracion > std::min(MaxHorasSesion, m_escuela.horas)) {
            omitir(MotivoActividad::SesionLarga);
            continue;
        }
        std::vector<int> grupos;
        bool conocidos = true;
        // The groups are the union of the finest groups of every students set named, each once;
        // one unknown set leaves the whole activity out.
        for (const std::string& s : a.Textos("Students")) {
            const auto hallado = m_conjuntos.find(s);
            conocidos = conocidos && hallado != m_conjuntos.end();
            if (hallado != m_conjuntos.end())
                for (int g : hallado->second)
                    if (std::find(grupos.begin(), grupos.end(), g) == grupos.end())
                        grupos.push_back(g);
        }
        if (!conocidos) {
            omitir(MotivoActividad::AlumnosDesconocidos);
            continue;
        }
        if (grupos.empty() && a.Textos("Teacher").empty()) {
            omitir(MotivoActividad::SinProfesNiAlumnos);
            continue;
        }
        // A missing subject gives an empty name, which Nombres never registers, so such an
        // activity is left out too.
        if (Indice(m_asignaturas, a.Texto("Subject")) < 0) {
            omitir(MotivoActividad::AsignaturaDesconocida);
            continue;
        }
        bool profesConocidos = true;
        for (const std::string& p : a.Textos("Teacher"))
            profesConocidos = profesConocidos && Indice(m_profes, p) >= 0;
        if (!profesConocidos) {
            omitir(MotivoActividad::ProfesorDesconocido);
            continue;
        }
        // A connection holds at most MaxMiembrosConex lines.
        if (std::max(grupos.size(), a.Textos("Teacher").size())
            > static_cast<std::size_t>(MaxMiembrosConex)) {
            omitir(MotivoActividad::DemasiadosALaVez);
            continue;
        }
        // The sub-activities of a split make one line where they have the
        // same teachers, students and subject; one that differs is an
        // activity of its own, as the peer places it.
        Actividad nuevaAct;
        nuevaAct.profes = a.Textos("Teacher");
        nuevaAct.alumnos = a.Textos("Students");
        nuevaAct.asignatura = a.Texto("Subject");
        nuevaAct.grupos = grupos;
        // Sub-activities 11 and 12 with Activity_Group_Id 10 and the same teachers, students and
        // subject share a key whose first part is 10, and become one activity with ids [11, 12].
        // With group id 0 the key starts with minus the id, so the sub-activity is never merged.
        // The name vectors are compared in order, so the same teachers listed in another order
        // make another activity.
        const auto clave = std::make_tuple(grupo != 0 ? grupo : -id, nuevaAct.profes,
                                           nuevaAct.alumnos, nuevaAct.asignatura);
        auto [hallada, nueva] = deGrupo.emplace(clave, static_cast<int>(m_actividades.size()));
        if (nueva)
            m_actividades.push_back(std::move(nuevaAct));
        Actividad& act = m_actividades[static_cast<std::size_t>(hallada->second)];
        act.ids.push_back(id);
        act.duraciones.push_back(duracion);
        // Every kept sub-activity is reachable from its id, which the constraints use.
        m_actividadDeId[id] = hallada->second;
        ++m_informe.actividades;
    }
    return true;
}

// Sets "x" on the cells of every Day/Hour pair found under elements named
// elemento (or directly in r when it is empty). False when a day or hour
// is not in the week.
bool Conversion::Celdas(const NodoXml& r, std::string_view elemento,
                        const std::vector<RegEntidad*>& en)
{
    // Each hour takes two consecutive entries of Preferencias: with 6 hours a day, day 1 hour 2
    // starts at 1*12 + 2*2 = 16, and 16 and 17 are marked.
    const int celdasDia = 2 * m_escuela.horas;
    std::vector<int> celdas;
    for (const NodoXml& t : r.hijos) {
        if (t.nombre != elemento)
            continue;
        const int d = Indice(m_dias, t.Texto("Day"));
        const int h = Indice(m_horas, t.Texto("Hour"));
        // Every pair is checked before any mark is made, so a constraint with one unknown day or
        // hour changes nothing.
        if (d < 0 || h < 0)
            return false;
        celdas.push_back(d * celdasDia + 2 * h);
    }
    for (RegEntidad* e : en)
        for (int c : celdas)
            e->Preferencias[c] = e->Preferencias[c + 1] = 'x';
    return true;
}

// Converts one active constraint of weight 100 where it maps; answers
// whether it was converted (the room constraints decide later). Where one
// that maps is not converted, why is noted (m_motivos).
bool Conversion::Restriccion(const NodoXml& r, bool espacio)
{
    const std::string& tipo = r.nombre;
    // The basic constraints need nothing done here and count as converted, whatever their weight.
    if (tipo == "ConstraintBasicCompulsoryTime" || tipo == "ConstraintBasicCompulsorySpace")
        return true;
    // Below 100 no reason is noted; the closing loop of Restricciones gives the weight as the
    // reason.
    if (Peso(r) < 100)
        return false;
    // Those that map and are not converted for what they name, unless a
    // better reason is given below.
    Omitir(r, MotivoOmision::NoSeAplica);
    if (!espacio) {
        // Break times mark every group and every teacher; rooms are not marked.
        if (tipo == "ConstraintBreakTimes") {
            std::vector<RegEntidad*> todas;
            for (RegEntidad& g : m_escuela.grupos)
                todas.push_back(&g);
            for (RegEntidad& p : m_escuela.profes)
                todas.push_back(&p);
            return Celdas(r, "Break_Time", todas);
        }
        if (tipo == "ConstraintTeacherNotAvailableTimes") {
            const int p = Indice(m_profes, r.Texto("Teacher"));
            // An unknown teacher answers false, with NoSeAplica already noted as the reason.
            return p >= 0
                   && Celdas(r, "Not_Available_Time",
                             {&m_escuela.profes[static_cast<std::size_t>(p)]});
        }
        if (tipo == "ConstraintStudentsSetNotAvailableTimes") {
            const auto hallado = m_conjuntos.find(r.Texto("Students"));
            if (hallado == m_conjuntos.end())
                return false;
            std::vector<RegEntidad*> grupos;
            for (int g : hallado->second)
                grupos.push_back(&m_escuela.grupos[static_cast<std::size_t>(g)]);
            return Celdas(r, "Not_Available_Time", grupos);
        }
        if (tipo == "ConstraintTeacherMaxHoursDaily" || tipo == "ConstraintTeachersMaxHoursDaily") {
            int maximo = 0;
            if (!Entero(r.Texto("Maximum_Hours_Daily"), maximo) || maximo < 1)
                return false;
            std::vector<RegEntidad*> profes;
            if (tipo == "ConstraintTeachersMaxHoursDaily") {
                for (RegEntidad& p : m_escuela.profes)
                    profes.push_back(&p);
            } else if (const int p = Indice(m_profes, r.Texto("Teacher_Name")); p >= 0) {
                profes.push_back(&m_escuela.profes[static_cast<std::size_t>(p)]);
            }
            // Several limits keep the smallest: a teacher at 5 then given 4 ends with 4, and
            // MAXHDIA 0 means no limit yet. The plural form covers every teacher; with no teachers
            // it is not converted.
            for (RegEntidad* p : profes)
                p->MAXHDIA = p->MAXHDIA > 0 ? std::min(p->MAXHDIA, maximo) : maximo;
            return !profes.empty();
        }
        if (tipo == "ConstraintMinDaysBetweenActivities") {
            // One day apart for every sub-activity of one activity: the
            // program's own rule for a line of the ordinary type.
            int minimo = 0;
            // Only a minimum of one day matches the ordinary type; any other number is left out
            // with MasDeUnDia.
            if (!Entero(r.Texto("MinDays"), minimo) || minimo != 1) {
                Omitir(r, MotivoOmision::MasDeUnDia);
                return false;
            }
            // From here on, every refusal reports that the ids are not one activity's sessions.
            Omitir(r, MotivoOmision::NoEsUnaActividad);
            std::set<int> ids;
            int actividad = -1;
            for (const std::string& t : r.Textos("Activity_Id")) {
                int id = 0;
                if (!Entero(t, id))
                    return false;
                // Ids of left-out activities are skipped, so the constraint still stands for the
                // sub-activities that remain.
                if (m_informe.idsOmitidos.count(id))
                    continue;
                const auto hallada = m_actividadDeId.find(id);
                if (hallada == m_actividadDeId.end()
                    || (actividad >= 0 && hallada->second != actividad))
                    return false;
                actividad = hallada->second;
                ids.insert(id);
            }
            if (actividad < 0)
                return false;
            Actividad& act = m_actividades[static_cast<std::size_t>(actividad)];
            // It must name every sub-activity of that activity, and at least two: for ids [11, 12,
            // 13], a constraint naming only 11 and 12 is not converted.
            if (ids.size() != act.ids.size() || ids.size() < 2)
                return false;
            act.ordinaria = true;
            // Kept for Restricciones, which may undo the conversion once all activities are known.
            m_diasDe[actividad] = &r;
            return true;
        }
        if (tipo == "ConstraintActivityPreferredStartingTime") {
            // A time of the file's own timetable: kept aside until the
            // timetable is brought.
            int id = 0;
            const int d = Indice(m_dias, r.Texto("Preferred_Day"));
            const int h = Indice(m_horas, r.Texto("Preferred_Hour"));
            const bool conId = Entero(r.Texto("Activity_Id"), id);
            // A left-out activity's reason is noted first; a valid one is then recorded for the
            // timetable and marked SinHorario, which HorarioTraido later turns into converted.
            if (conId && m_informe.idsOmitidos.count(id))
                Omitir(r, MotivoOmision::ActividadOmitida);
            if (!conId || !m_actividadDeId.count(id) || d < 0 || h < 0)
                return false;
            m_informe.horario.push_back({id, d, h});
            Omitir(r, MotivoOmision::SinHorario);
            return false;
        }
        // Other time constraints have no reason noted, so the report lists them as having no
        // equivalent.
        m_motivos.erase(&r);
        return false;
    }
    if (tipo == "ConstraintRoomNotAvailableTimes") {
        const int a = Indice(m_aulas, r.Texto("Room"));
        return a >= 0
               && Celdas(r, "Not_Available_Time", {&m_escuela.aulas[static_cast<std::size_t>(a)]});
    }
    const bool deSala =
        tipo == "ConstraintActivityPreferredRoom" || tipo == "ConstraintSubjectPreferredRoom"
        || tipo == "ConstraintTeacherHomeRoom" || tipo == "ConstraintStudentsSetHomeRoom";
    if (!deSala) {
        m_motivos.erase(&r);
        return false;
    }
    // A virtual room stands for one room of each of its sets at once,
    // which a line's one room does not hold.
    const int sala = Indice(m_aulas, r.Texto("Room"));
    // Checked before the unknown-room test; -1 is never a virtual index.
    if (m_virtuales.count(sala)) {
        Omitir(r, MotivoOmision::SalaVirtual);
        return false;
    }
    // An unknown room keeps the general reason NoSeAplica.
    if (sala < 0)
        return false;
    if (tipo == "ConstraintActivityPreferredRoom") {
        int id = 0;
        const auto hallada =
            Entero(r.Texto("Activity_Id"), id) ? m_actividadDeId.find(id) : m_actividadDeId.end();
        if (hallada == m_actividadDeId.end()) {
            // An id that was not converted is reported as a left-out activity when it was one;
            // otherwise the general reason stays.
            if (m_informe.idsOmitidos.count(id))
                Omitir(r, MotivoOmision::ActividadOmitida);
            return false;
        }
        m_conSalas.insert(hallada->second);
        // A split's sessions share the line's room: the activity has one
        // only where all its sub-activities have the same (decided in
        // Restricciones); two rooms for one sub-activity give it none.
        const auto [previa, nueva] = m_salaDeId.emplace(id, sala);
        if (!nueva && previa->second != sala)
            previa->second = -1;
        Omitir(r, MotivoOmision::NoTodasLasSesiones);
    } else {
        // For one subject, teacher or students set, the last constraint wins.
        if (tipo == "ConstraintSubjectPreferredRoom")
            m_salaAsignatura[r.Texto("Subject")] = sala;
        else if (tipo == "ConstraintTeacherHomeRoom")
            m_salaProfe[r.Texto("Teacher")] = sala;
        else
            m_salaAlumnos[r.Texto("Students")] = sala;
        Omitir(r, MotivoOmision::OtraSalaDecide);
    }
    // Every room constraint that gets this far answers false now; Restricciones counts it once the
    // rooms are chosen.
    m_salasPendientes.push_back(&r);
    return false;
}

void Conversion::Restricciones()
{
    std::vector<std::pair<const NodoXml*, bool>> todas;
    // Time constraints come first; a pair's flag is true for the list whose name starts with S,
    // the space list.
    for (const char* lista : {"Time_Constraints_List", "Space_Constraints_List"})
        if (const NodoXml* l = m_fet.Hijo(lista))
            for (const NodoXml& r : l->hijos)
                todas.emplace_back(&r, std::string_view(lista)[0] == 'S');
    // Any preferred rooms, of an activity or its subject, keep the home
    // rooms from it, as the peer does.
    std::set<std::string> asignaturasConSalas;
    // A first pass, before any conversion, so that the home rooms know which activities have
    // preferred rooms; the plural forms count here although they are never converted.
    for (const auto& [r, espacio] : todas) {
        if (!espacio || !Activo(*r))
            continue;
        const std::string& tipo = r->nombre;
        if (tipo == "ConstraintSubjectPreferredRoom" || tipo == "ConstraintSubjectPreferredRooms")
            asignaturasConSalas.insert(r->Texto("Subject"));
        if (tipo == "ConstraintActivityPreferredRoom"
            || tipo == "ConstraintActivityPreferredRooms") {
            int id = 0;
            if (Entero(r->Texto("Activity_Id"), id) && m_actividadDeId.count(id))
                m_conSalas.insert(m_actividadDeId[id]);
        }
    }
    for (std::size_t k = 0; k < m_actividades.size(); ++k)
        if (asignaturasConSalas.count(m_actividades[k].asignatura))
            m_conSalas.insert(static_cast<int>(k));

    // The second pass converts in file order; inactive constraints are counted and otherwise left
    // alone.
    for (const auto& [r, espacio] : todas) {
        if (!Activo(*r)) {
            ++m_informe.inactivas;
            continue;
        }
        if (Restriccion(*r, espacio)) {
            m_informe.guardadas.insert(r);
            ++m_informe.convertidas[r->nombre];
        }
    }

    // The program's rule keeps an ordinary line's sessions from every
    // session of its group and subject on the same day, not only from its
    // own: where the group has the subject in another activity too, or the
    // line is cut in two, the line is of type "B" and the constraint is
    // left out.
    std::map<std::pair<int, std::string>, int> porGrupo; // (group, subject) -> activities
    // Counts, for each group and subject, the activities that hold them: a group with one subject
    // in two activities gets 2, so neither activity stays ordinary.
    for (const Actividad& act : m_actividades)
        for (int g : act.grupos)
            ++porGrupo[{g, act.asignatura}];
    for (auto& [actividad, r] : m_diasDe) {
        Actividad& act = m_actividades[static_cast<std::size_t>(actividad)];
        // An activity stays ordinary only when it fits one line and each of its groups has its
        // subject in this activity alone.
        bool sola = static_cast<int>(act.duraciones.size()) <= MaxSesionesLinea;
        for (int g : act.grupos)
            sola = sola && porGrupo[{g, act.asignatura}] == 1;
        if (sola)
            continue;
        act.ordinaria = false;
        // Undoes the conversion: the constraint leaves the kept set, its counter goes down, and
        // the type's entry is erased at zero, so the report shows no zero counts.
        m_informe.guardadas.erase(r);
        Omitir(*r, MotivoOmision::OtraActividad);
        if (--m_informe.convertidas[r->nombre] == 0)
            m_informe.convertidas.erase(r->nombre);
    }

    // The room of each activity, and the room constraints that gave one.
    for (std::size_t k = 0; k < m_actividades.size(); ++k) {
        Actividad& act = m_actividades[k];
        const int i = static_cast<int>(k);
        // The activity's preferred room where every sub-activity has it.
        int salaComun = -1;
        for (std::size_t s = 0; s < act.ids.size(); ++s) {
            const auto hallada = m_salaDeId.find(act.ids[s]);
            const int sala = hallada == m_salaDeId.end() ? -1 : hallada->second;
            // For ids [11, 12] with rooms 4 and 4 the common room is 4; rooms 4 and none, or any
            // -1, give -1.
            salaComun = s == 0 || sala == salaComun ? sala : -1;
        }
        // The room is chosen in priority order: the room all sub-activities prefer, then the
        // subject's preferred room, then, for an activity with no preferred rooms of any kind, its
        // one teacher's home room, and last its one students set's home room.
        if (salaComun >= 0) {
            act.aula = salaComun;
        } else if (const auto s = m_salaAsignatura.find(act.asignatura);
                   s != m_salaAsignatura.end()) {
            act.aula = s->second;
        } else if (!m_conSalas.count(i)) {
            if (act.profes.size() == 1 && m_salaProfe.count(act.profes[0]))
                act.aula = m_salaProfe[act.profes[0]];
            else if (act.alumnos.size() == 1 && m_salaAlumnos.count(act.alumnos[0]))
                act.aula = m_salaAlumnos[act.alumnos[0]];
        }
    }
    for (const NodoXml* r : m_salasPendientes) {
        // A room constraint is converted when every activity it reaches has
        // its room: the preferred rooms always, the home rooms where no
        // preferred rooms kept them away.
        bool cumplida = true;
        for (const Actividad& act : m_actividades) {
            // For a home room alcanza stays false here; its activities are checked below.
            const int sala = Indice(m_aulas, r->Texto("Room"));
            bool alcanza = false;
            if (r->nombre == "ConstraintActivityPreferredRoom") {
                const std::string id = r->Texto("Activity_Id");
                for (int i : act.ids)
                    alcanza = alcanza || std::to_string(i) == id;
            } else if (r->nombre == "ConstraintSubjectPreferredRoom") {
                alcanza = act.asignatura == r->Texto("Subject");
            }
            cumplida = cumplida && (!alcanza || act.aula == sala);
        }
        if (r->nombre == "ConstraintTeacherHomeRoom"
            || r->nombre == "ConstraintStudentsSetHomeRoom") {
            const bool profe = r->nombre == "ConstraintTeacherHomeRoom";
            const std::string quien = r->Texto(profe ? "Teacher" : "Students");
            const int sala = Indice(m_aulas, r->Texto("Room"));
            for (std::size_t k = 0; k < m_actividades.size(); ++k) {
                const Actividad& act = m_actividades[k];
                const std::vector<std::string>& v = profe ? act.profes : act.alumnos;
                // Only activities with that one teacher or students set, and no preferred rooms,
                // are checked. Where the teacher's home room was chosen, a students-set home room
                // on the same activity holds only if it names the same room.
                if (v.size() == 1 && v[0] == quien && !m_conSalas.count(static_cast<int>(k)))
                    cumplida = cumplida && act.aula == sala;
            }
        }
        if (cumplida) {
            m_informe.guardadas.insert(r);
            ++m_informe.convertidas[r->nombre];
        }
    }
    // Left out by kind, with why.
    for (const auto& [r, espacio] : todas) {
        if (!Activo(*r) || m_informe.guardadas.count(r))
            continue;
        // Reasons are taken in order: a weight under 100 first, then a noted reason, otherwise no
        // equivalent; the counts are kept per type and reason.
        MotivoOmision motivo = MotivoOmision::SinEquivalente;
        if (Peso(*r) < 100)
            motivo = MotivoOmision::Peso;
        else if (const auto m = m_motivos.find(r); m != m_motivos.end())
            motivo = m->second;
        ++m_informe.omitidas[{r->nombre, motivo}];
    }
}

bool Conversion::Lineas()
{
    int conexiones = 0, partes = 0;
    std::vector<RegAsig>& lineas = m_escuela.lineas;
    for (Actividad& act : m_actividades) {
        const int n =
            static_cast<int>(std::max({act.profes.size(), act.grupos.size(), std::size_t{1}}));
        // Chunks of at most MaxSesionesLinea sub-activities, rounded up: twice that number plus
        // one gives three chunks.
        const int trozos =
            (static_cast<int>(act.duraciones.size()) + MaxSesionesLinea - 1) / MaxSesionesLinea;
        for (int trozo = 0; trozo < trozos; ++trozo) {
            // Each chunk of more than one line takes the next connection number, starting from 1;
            // a single line has none. The numbers must stay below NumConexiones.
            const int conexion = n > 1 ? ++conexiones : Ninguno;
            if (conexion != Ninguno && conexion >= NumConexiones)
                return Rechazar(Frase("SFetConexiones",
                                      "El fichero necesita más de %s conexiones (actividades de "
                                      "varios profesores o grupos a la vez); este programa no "
                                      "admite más.",
                                      {std::to_string(NumConexiones - 1)}));
            std::string sesi;
            int horas = 0;
            const int primera = static_cast<int>(lineas.size());
            // The indices the chunk's lines will take, known before the lines are made because
            // they are appended in a row; every sub-activity of the chunk points at all of them.
            std::vector<int> enLineas(static_cast<std::size_t>(n));
            for (int k = 0; k < n; ++k)
                enLineas[static_cast<std::size_t>(k)] = primera + k;
            for (int s = trozo * MaxSesionesLinea;
                 s < std::min<int>((trozo + 1) * MaxSesionesLinea, act.duraciones.size()); ++s) {
                const int duracion = act.duraciones[static_cast<std::size_t>(s)];
                // Durations run from 1 to 9 after Actividades, so each is one digit: durations 2,
                // 2 and 1 give SESI 221 and NHORAS 5.
                sesi += static_cast<char>('0' + duracion);
                horas += duracion;
                m_informe.lineasDeId[act.ids[static_cast<std::size_t>(s)]] = {enLineas, duracion};
            }
            for (int k = 0; k < n; ++k) {
                // Checked before each line, so the refusal comes as soon as a line would pass the
                // capacity.
                if (static_cast<int>(lineas.size()) >= CapAsig)
                    return Rechazar(Frase("SFetLineas",
                                          "El fichero necesita más de %s líneas de asignación; "
                                          "este programa no admite más.",
                                          {std::to_string(CapAsig)}));
                RegAsig a;
                VaciarAsig(a);
                a.Id = static_cast<int>(lineas.size());
                const int asignatura = Indice(m_asignaturas, act.asignatura);
                const int grupo = act.grupos.empty()
                                      ? -1
                                      : act.grupos[static_cast<std::size_t>(k) % act.grupos.size()];
                const int profe = k < static_cast<int>(act.profes.size())
                                      ? Indice(m_profes, act.profes[static_cast<std::size_t>(k)])
                                      : -1;
                // Only the first line of a chunk carries the room.
                const int aula = k == 0 ? act.aula : -1;
                const auto abrev = [](const auto& vec, int i) -> std::string_view {
                    return i >= 0 ? TextoDe(vec[static_cast<std::size_t>(i)].ABREV) : "";
                };
                CopiarTexto(a.ASIG, abrev(m_escuela.asignaturas, asignatura));
                CopiarTexto(a.GRUP, abrev(m_escuela.grupos, grupo));
                CopiarTexto(a.PROF, abrev(m_escuela.profes, profe));
                CopiarTexto(a.AULA, abrev(m_escuela.aulas, aula));
                a.IdxNomAsg = asignatura;
                a.IdxGrup = grupo >= 0 ? grupo : Ninguno;
                a.IdxProf = profe >= 0 ? profe : Ninguno;
                a.IdxAula = aula >= 0 ? aula : Ninguno;
                a.EDIFICIO = 0;
                CopiarTexto(a.NHORAS, std::to_string(horas));
                CopiarTexto(a.SESI, sesi);
                a.NALUM = 0;
                // A line is ordinary only when its constraint stood and the activity fits one
                // chunk; every other line is of type B.
                a.TIPO = act.ordinaria && trozos == 1 ? 0 : 'B';
                a.NCON = static_cast<std::int16_t>(conexion);
                a.NCONFLEX = Ninguno;
                a.NIVELCON = Ninguno;
                if (conexion != Ninguno)
                    CopiarTexto(a.SESICON, sesi);
                m_informe.lineasB += a.TIPO == 'B';
                lineas.push_back(a);
                // Hours are counted per line: a 3-line connection of 5 hours adds 15.
                partes += horas;
            }
        }
    }
    // Checked once, after every line is made.
    if (partes > CapSesion)
        return Rechazar(Frase("SFetPartes",
                              "El fichero necesita %s partes de sesión (horas de clase); este "
                              "programa admite %s.",
                              {std::to_string(partes), std::to_string(CapSesion)}));
    m_escuela.conexiones = conexiones;
    m_informe.lineas = static_cast<int>(lineas.size());
    m_informe.conexiones = conexiones;
    m_informe.partes = partes;
    return true;
}

bool Conversion::Convertir()
{
    // The order matters: each step reads the maps the earlier ones filled, and Lineas needs the
    // rooms and types Restricciones chose.
    if (!Semana() || !Nombres() || !Alumnos() || !Actividades())
        return false;
    Restricciones();
    if (!Lineas())
        return false;
    // These counts are set only when every step succeeds.
    m_informe.profes = static_cast<int>(m_escuela.profes.size());
    m_informe.grupos = static_cast<int>(m_escuela.grupos.size());
    m_informe.aulas = static_cast<int>(m_escuela.aulas.size());
    m_informe.asignaturas = static_cast<int>(m_escuela.asignaturas.size());
    return true;
}

// The model's own record i of an array of entities takes r, keeping the
// cells it was reserved with.
void PonerEntidad(RegEntidad& destino, const RegEntidad& r)
{
    // The school's records carry a null Celdas, so the destination's own pointer is saved and put
    // back after the copy.
    std::int32_t* celdas = destino.Celdas;
    destino = r;
    destino.Celdas = celdas;
}

} // namespace

int LeerFet(const std::string& ruta, NodoXml& fet, std::string& error)
{
    // Emptied first, so a failure leaves no earlier tree behind.
    fet = NodoXml{};
    const std::string nombre = Utf8AAnsi(ruta);
    std::error_code fallo;
    // The size is checked before parsing, so an oversized file is never read as XML.
    const std::uintmax_t bytes = std::filesystem::file_size(ruta, fallo);
    if (fallo) {
        error = Frase("SFetNoSeAbre", "No se puede abrir el fichero %s.", {nombre});
        return 0;
    }
    if (bytes > MaxBytesFet) {
        const auto megas = [](std::uintmax_t b) {
            // Megabytes are rounded up: 3 MiB plus one byte shows as 4.
            return std::to_string((b + (1 << 20) - 1) >> 20);
        };
        error = Frase("SFetGrande",
                      "El fichero %s ocupa %s MB; este programa lee ficheros de FET de hasta %s "
                      "MB.",
                      {nombre, megas(bytes), megas(MaxBytesFet)});
        return 0;
    }
    std::string motivo;
    if (!LeerXml(ruta, fet, motivo)) {
        error = Frase("SFetNoXml",
                      "El fichero %s no es un fichero de FET: no se puede leer como XML (%s).",
                      {nombre, Utf8AAnsi(motivo)});
        return 0;
    }
    if (std::string raiz = ComprobarRaiz(fet); !raiz.empty()) {
        // A tree with the wrong root or version is not kept.
        fet = NodoXml{};
        error = Frase("SFetFichero", "El fichero %s no se puede importar. %s", {nombre, raiz});
        return 0;
    }
    return 1;
}

int AnalizarFet(const NodoXml& fet, EscuelaFet& escuela, InformeConversion& informe)
{
    // Both are reset first; on a refusal the school is emptied again, while the report keeps its
    // error and the counts it reached.
    informe = InformeConversion{};
    escuela = EscuelaFet{};
    Conversion conversion(fet, escuela, informe);
    if (conversion.Convertir())
        return 1;
    escuela = EscuelaFet{};
    return 0;
}

void PonerEscuelaFet(const EscuelaFet& escuela)
{
    // EmpezarOtrosDatos runs first, and NumDias, NumHoras and the zeroed Cortes are in place
    // before CalcularBloques is called.
    EmpezarOtrosDatos();
    NumDias = escuela.dias;
    NumHoras = escuela.horas;
    for (int& corte : Cortes)
        corte = 0;
    CalcularBloques();
    MaxHorasProf = 0;
    MinHorasProf = 0;
    // The sizes were held to CapNomAsg, CapProf, CapGrup, CapAula and CapAsig during conversion.
    for (std::size_t i = 0; i < escuela.asignaturas.size(); ++i) {
        VecNomAsg[i] = escuela.asignaturas[i];
        // Each subject's background color comes from ColorConex by the subject's index.
        VecNomAsg[i].COLORFONDO = ColorConex(static_cast<int>(i));
    }
    for (std::size_t i = 0; i < escuela.profes.size(); ++i)
        PonerEntidad(VecProf[i], escuela.profes[i]);
    for (std::size_t i = 0; i < escuela.grupos.size(); ++i)
        PonerEntidad(VecGrup[i], escuela.grupos[i]);
    for (std::size_t i = 0; i < escuela.aulas.size(); ++i)
        PonerEntidad(VecAula[i], escuela.aulas[i]);
    for (std::size_t i = 0; i < escuela.lineas.size(); ++i)
        VecAsig[i] = escuela.lineas[i];
    NumNomAsg = static_cast<int>(escuela.asignaturas.size());
    NumProf = static_cast<int>(escuela.profes.size());
    NumGrup = static_cast<int>(escuela.grupos.size());
    NumAula = static_cast<int>(escuela.aulas.size());
    NumAsig = static_cast<int>(escuela.lineas.size());
    // Connections are numbered from 1, as Lineas gives them.
    for (int c = 1; c <= escuela.conexiones; ++c)
        VecConex[c].COLORFONDO = ColorConex(c);
    // The file's school uses none of the optional features; it counts as data with no solution and
    // no pending changes, and ClavesPendientes is set.
    UsarMediasHoras = 0;
    SesionesMitadHora = 0;
    UsarPrGrAs = 0;
    UsarProfIndet = UsarAulaIndet = UsarConexFlex = UsarMacrosPref = 0;
    ClavesPendientes = true;
    HayDatos = true;
    HaySolucion = false;
    DatosModificados = SolucionModificada = false;
}

int ConvertirFet(const NodoXml& fet, InformeConversion& informe)
{
    // Answers 0 while VecAsig is null; the model is written only after the analysis succeeds, so a
    // refused file leaves the model as it was.
    if (!VecAsig)
        return 0;
    EscuelaFet escuela;
    if (!AnalizarFet(fet, escuela, informe))
        return 0;
    PonerEscuelaFet(escuela);
    return 1;
}

NodoXml FetReducido(const NodoXml& fet, const InformeConversion& informe)
{
    // Builds a copy of the tree in which each constraint list keeps only the inactive constraints
    // and the converted ones, in their original order, and every left-out activity is switched
    // off. guardadas holds pointers into fet, so fet must be the tree the report was made from.
    NodoXml raiz = fet;
    // The copy's constraints in the same order as the original's.
    for (NodoXml& lista : raiz.hijos) {
        const bool tiempo = lista.nombre == "Time_Constraints_List";
        if (!tiempo && lista.nombre != "Space_Constraints_List")
            continue;
        const NodoXml* original = fet.Hijo(lista.nombre);
        std::vector<NodoXml> quedan;
        for (const NodoXml& r : original->hijos)
            if (!Activo(r) || informe.guardadas.count(&r))
                quedan.push_back(r);
        lista.hijos = std::move(quedan);
    }
    for (NodoXml& lista : raiz.hijos) {
        if (lista.nombre != "Activities_List")
            continue;
        for (NodoXml& a : lista.hijos) {
            int id = 0;
            // An activity is switched off when its Id is unreadable or among the omitted ones.
            if (a.nombre != "Activity"
                || (Entero(a.Texto("Id"), id) && !informe.idsOmitidos.count(id)))
                continue;
            // Active unless it says otherwise: the child is added where missing.
            bool dicho = false;
            for (NodoXml& h : a.hijos)
                if (h.nombre == "Active") {
                    h.texto = "false";
                    dicho = true;
                }
            if (!dicho)
                a.hijos.push_back({"Active", "false", {}, {}});
        }
    }
    return raiz;
}

// Once the file's timetable has been brought, the starting times kept aside count as converted: a
// count of 12 omitted for SinHorario moves to convertidas, and the omitted entry is removed.
void HorarioTraido(InformeConversion& informe)
{
    constexpr const char* tipo = "ConstraintActivityPreferredStartingTime";
    const auto omitidas = informe.omitidas.find({tipo, MotivoOmision::SinHorario});
    if (omitidas == informe.omitidas.end())
        return;
    informe.convertidas[tipo] += omitidas->second;
    informe.omitidas.erase(omitidas);
}

std::string ClaveOmitida(const std::string& tipo, MotivoOmision motivo)
{
    // Builds the report's key for a type and reason: the bare type when there is no equivalent,
    // otherwise the type with the reason in parentheses.
    switch (motivo) {
    case MotivoOmision::SinEquivalente:
        return tipo;
    case MotivoOmision::Peso:
        return tipo + " (< 100 %)";
    case MotivoOmision::MasDeUnDia:
        return tipo + " (más de un día)";
    case MotivoOmision::NoEsUnaActividad:
        return tipo + " (no son las sesiones de una actividad)";
    case MotivoOmision::OtraActividad:
        return tipo + " (la asignatura en otra actividad del grupo)";
    case MotivoOmision::NoTodasLasSesiones:
        return tipo + " (no todas las sesiones)";
    case MotivoOmision::SalaVirtual:
        return tipo + " (sala virtual)";
    case MotivoOmision::OtraSalaDecide:
        return tipo + " (otra sala decide)";
    case MotivoOmision::NoSeAplica:
        return tipo + " (nombra lo que no hay)";
    case MotivoOmision::SinHorario:
        return tipo + " (sin el horario)";
    case MotivoOmision::ActividadOmitida:
        return tipo + " (actividad fuera)";
    }
    // Reached only for a value outside the enumerators.
    return tipo;
}

std::string ClaveActividadOmitida(MotivoActividad motivo)
{
    // Fixed Spanish texts for the report, with no translation here; empty for a value outside the
    // enumerators.
    switch (motivo) {
    case MotivoActividad::IdNoValido:
        return "Id no válido";
    case MotivoActividad::DuracionNoValida:
        return "duración no válida";
    case MotivoActividad::SesionLarga:
        return "sesión de más de 9 horas o más larga que el día";
    case MotivoActividad::AlumnosDesconocidos:
        return "alumnos que no están en la lista";
    case MotivoActividad::SinProfesNiAlumnos:
        return "sin profesores ni alumnos";
    case MotivoActividad::AsignaturaDesconocida:
        return "asignatura que no está en la lista";
    case MotivoActividad::ProfesorDesconocido:
        return "profesor que no está en la lista";
    case MotivoActividad::DemasiadosALaVez:
        return "más de 100 profesores o grupos sin división a la vez";
    }
    return {};
}
