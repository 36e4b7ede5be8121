/*
 * Checks every line of subjects in VecAsig and records each fault through AnadirError, naming the
 * line by its work-record number. ComprobarAsig calls Volcar on each open table of lines and
 * numbers the lines. It then cuts NumAsig to the last used slot, builds one abbreviation index of
 * groups, teachers and rooms, and runs Linea::Comprobar on each used slot. That method trims the
 * fields and may switch the data to half hours. It then checks fields, notations, connections,
 * connected sessions and the undetermined teacher, in that order. RechazoMediaHora tells a grid
 * edit beforehand whether a half hour would push the parts past CapSesion.
 */
#include "editing/ComprobarAsig.h"

#include "editing/ComprobarDatos.h"
#include "editing/Errores.h"
#include "editing/Orden.h"

#include "engine/Avisos.h"

#include "tables/DataMod.h"

#include "core/Busqueda.h"
#include "core/Condiciones.h"
#include "core/Modelo.h"
#include "core/ParametrosGenerales.h"
#include "core/Programa.h"
#include "core/Texto.h"
#include "core/Traduccion.h"
#include "core/UnidadPartes.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// The half-hour character as it stands in NHORAS, SESI and SESICON.
constexpr char Media = static_cast<char>(CaracterMedia);
// A notation has at most 28 characters, so never more elements.
constexpr int MaxElementosNotacion = 28;

// A number field holds Ninguno when it is not filled in.
bool Fijado(int valor)
{
    return valor != Ninguno;
}

// Notation elements are lengths in half-hour cells or the marks "(", ")"
// and ".".
bool EsMarca(unsigned char e)
{
    return e == 40 || e == 41 || e == 46;
}

// The sum of the session lengths of a notation, its marks left out.
int LongitudConectada(std::string_view notacion)
{
    int suma = 0;
    // ElementoPatron gives 0 past the last element, which ends the sum; for example, elements 2,
    // '(', 2 sum to 4.
    for (int k = 0; k < MaxElementosNotacion; ++k) {
        const unsigned char e = ElementoPatron(notacion, k);
        if (e == 0)
            break;
        if (!EsMarca(e))
            suma += e;
    }
    return suma;
}

int ContarElementos(std::string_view notacion)
{
    int n = 0;
    while (n <= MaxElementosNotacion && ElementoPatron(notacion, n) != 0)
        ++n;
    return n;
}

// Total of SESI in half-hour cells: "½" 1, any other character twice its
// distance from "0" (so a "." takes 4 away and makes the total differ).
int TotalSesiones(std::string_view s)
{
    int total = 0;
    for (const char c : s)
        total += c == Media ? 1 : 2 * (static_cast<unsigned char>(c) - '0');
    return total;
}

// Total of SESICON: "½" 1, a digit d 2d, anything else 0.
int TotalConectadas(std::string_view s)
{
    int total = 0;
    // Example: "(2½)." counts 4 + 1 = 5, because the marks add nothing.
    for (const char c : s) {
        if (c == Media)
            total += 1;
        else if (c >= '0' && c <= '9')
            total += 2 * (c - '0');
    }
    return total;
}

// Whether every connected session of c takes a session of the same length
// out of s, each session of s serving once.
bool SesionesEmparejadas(std::string_view sesi, std::string_view sesicon)
{
    std::string s(sesi);
    std::string c(sesicon);
    // First pass: each digit-and-½ session of c is paired with the same digit-and-½ pair in s, and
    // both are crossed out with '*' so that neither serves again.
    for (std::size_t k = 1; k < c.size(); ++k) {
        if (c[k] != Media)
            continue;
        for (std::size_t m = 1; m < s.size(); ++m)
            if (s[m] == Media && s[m - 1] == c[k - 1]) {
                s[m - 1] = s[m] = c[k - 1] = c[k] = '*';
                break;
            }
    }
    // Second pass: each remaining whole session of c takes the first equal character left in s; a
    // ½ not yet paired is passed over and stays unmatched.
    for (char& x : c) {
        if (x == '.' || x == '*' || x == Media || x == '(' || x == ')')
            continue;
        const std::size_t m = s.find(x);
        if (m != std::string::npos) {
            s[m] = '*';
            x = '*';
        }
    }
    // Marks count as matched, so any character still not '*' is a session of c that found no
    // partner. Example: s "22" with c "(2)" gives true, while s "2" with c "22" leaves one '2' and
    // gives false.
    for (char& x : c)
        if (x == '.' || x == '(' || x == ')')
            x = '*';
    return c.find_first_not_of('*') == std::string::npos;
}

// Zeroes the bytes of a notation after its end.
template <std::size_t N> void LimpiarCola(char (&texto)[N])
{
    // Zeroing after the terminator leaves no stray characters in the fixed-size field; a text that
    // fills all N bytes is left as it is.
    const std::size_t n = strnlen(texto, N);
    std::memset(texto + n, 0, N - n);
}

// The columns a flexible connection's grid has: those of its built grid,
// or, before the keys have built it, the units of the week it would get.
double ColumnasFlexible(int conexion)
{
    const RegConex& c = VecConex[conexion];
    if (c.Rejilla)
        return c.NumColumnas;
    // Before the grid exists: days times hours, doubled when half hours are on. With 5 days of 6
    // hours and half hours on, this gives 60.
    return static_cast<double>(NumDias) * NumHoras * (1 + UsarMediasHoras);
}

// The groups, teachers and rooms by abbreviation while every line is
// checked: the checks change no entity.
struct Entidades
{
    // Each index is built once, from the vectors as they stand when the checks start.
    IndiceEntidades grupos{VecGrup, NumGrup};
    IndiceEntidades profes{VecProf, NumProf};
    IndiceEntidades aulas{VecAula, NumAula};
};

// Checks one line, slot i of VecAsig, and reports each fault as an error of column ASIG at row m_n
// - 1. m_a refers to the model record itself, so the trimming done in Comprobar changes the model.
class Linea
{
public:
    // entidades may be null: each name is then looked up on its own.
    Linea(TDataMod& dm, int i, const Entidades* entidades = nullptr)
        : m_dm(dm), m_i(i), m_a(VecAsig[i]), m_n(NumeroLinea(i)), m_entidades(entidades)
    {
    }

    void Comprobar();

private:
    void Error(const std::string& texto, int item)
    {
        AnadirError(m_dm, texto, "ASIG", m_n - 1, item);
    }
    // The translated message's %d is filled with the line's number m_n.
    void Error(const char* clave, const char* porDefecto, int item)
    {
        Error(TextoFormateado(clave, porDefecto, m_n), item);
    }
    void Campos();
    void Notaciones();
    void Conexiones();
    void Conectadas();
    void ProfesorIndeterminado();

    // BuscarEntidad(vec, nombre, -1, cuenta), through m_entidades when given.
    int Buscar(const RegEntidad* vec, int cuenta, const IndiceEntidades Entidades::*indice,
               std::string_view nombre) const
    {
        // The pointer to member must name the index that matches vec: grupos with VecGrup, profes
        // with VecProf, aulas with VecAula.
        return m_entidades ? (m_entidades->*indice).Buscar(nombre)
                           : BuscarEntidad(vec, nombre, -1, cuenta);
    }

    TDataMod& m_dm;
    int m_i;
    RegAsig& m_a;
    int m_n;
    const Entidades* m_entidades;
};

void Linea::Comprobar()
{
    // Trimming comes first and is done in place, so every later check, and the model, see the
    // trimmed text.
    QuitarBlancosCampo(m_a.ASIG);
    QuitarBlancosCampo(m_a.GRUP);
    QuitarBlancosCampo(m_a.PROF);
    QuitarBlancosCampo(m_a.AULA);
    QuitarBlancosCampo(m_a.SESI);
    QuitarBlancosCampo(m_a.SESICON);
    LimpiarCola(m_a.SESI);
    LimpiarCola(m_a.SESICON);
    bool media = false;
    // A half-hour mark in the hours, the sessions or the connected sessions means the line needs
    // half hours.
    for (std::string_view t : {TextoDe(m_a.NHORAS), TextoDe(m_a.SESI), TextoDe(m_a.SESICON)})
        media = media || t.find(Media) != std::string_view::npos;
    if (media && !UsarMediasHoras) {
        // Half hours take a part per half hour: past the parts a data file
        // holds, the line's half hour is refused as the general parameters
        // refuse the switch, and the data stay in whole hours.
        if (const int partes = PartesEnMediasHoras(); partes > CapSesion)
            Error(TextoLimitePartes(partes), 4);
        else
            UsarMediasHoras = 1;
    }

    // No check stops the ones after it, so one line can get several errors.
    Campos();
    Notaciones();
    Conexiones();
    Conectadas();
    ProfesorIndeterminado();
}

void Linea::Campos()
{
    const std::string_view asig = TextoDe(m_a.ASIG);
    const std::string_view grup = TextoDe(m_a.GRUP);
    const std::string_view prof = TextoDe(m_a.PROF);
    const std::string_view aula = TextoDe(m_a.AULA);
    // Unlike group, teacher and room, the subject is looked up even when it is empty.
    if (BuscarNomAsg(asig, -1) == Ninguno)
        Error("SErrAsigDesc", "Asignatura desconocida en línea nº %d", 0);
    if (!grup.empty() && Buscar(VecGrup, NumGrup, &Entidades::grupos, grup) == Ninguno)
        Error("SErrGrupDesc", "Grupo desconocido en línea nº %d", 1);
    if (!prof.empty() && Buscar(VecProf, NumProf, &Entidades::profes, prof) == Ninguno)
        Error("SErrProfDesc", "Profesor desconocido en línea nº %d", 2);
    // A '*' marks an undetermined teacher and is only allowed alone: "P*" is refused, while "*"
    // passes here.
    if (prof.find('*') != std::string_view::npos && prof.size() > 1)
        Error("SErrProfIndet", "Profesor indeterminado (prohibido 'P*' p.ej.) en línea nº %d", 2);
    // A lone "*" needs a group, because ProfesorIndeterminado checks it against the group's level
    // and course.
    if (prof == "*" && grup.empty())
        Error("SErrProfIndet2", "Profesor indeterminado y sin grupo en línea nº %d", 2);
    if (grup.find('*') != std::string_view::npos)
        Error("SErrGrupIndet", "Grupo indeterminado (prohibido 'G*' p.ej.) en línea nº %d", 2);
    if (!aula.empty() && Buscar(VecAula, NumAula, &Entidades::aulas, aula) == Ninguno)
        Error("SErrAulaDesc", "Aula desconocida en línea nº %d", 3);
}

void Linea::Notaciones()
{
    // LeerMedias gives half-hour cells, so the bound is two cells per hour of the week: with 5
    // days of 6 hours, the range is 1 to 60.
    const int horas = LeerMedias(TextoDe(m_a.NHORAS));
    const std::string_view sesi = TextoDe(m_a.SESI);
    if (horas < 1 || horas > 2 * NumDias * NumHoras)
        Error("SErrNHIncorr", "Nº de horas incorrecto en línea nº %d", 4);
    // A ½ must follow a number: "½2" and "2½½" are both refused.
    if (sesi.starts_with(Media) || sesi.find(std::string(2, Media)) != std::string_view::npos)
        Error(Traducir("SErrAntesDe", "En sesiones. Antes del '½' debe haber un número (0,1,2..)"),
              4);
    // Example: NHORAS 3 (6 cells) with SESI "21" totals 6 and passes, while SESI "2" totals 4 and
    // is an error.
    if (TotalSesiones(sesi) != horas)
        Error("SErrTotSes", "Total de sesiones diferente de nº de horas. Línea nº %d", 5);
    if (ContarElementos(sesi) > 14)
        Error("SErrDemaSes", "Demasiadas sesiones (más de 14) en línea nº %d", 5);
    // A TIPO of 0 passes, as a blank does.
    if (m_a.TIPO && m_a.TIPO != ' ' && m_a.TIPO != 'G' && m_a.TIPO != 'B')
        Error("SErrTipoIncorr", "Tipo incorrecto (' ' o 'G' o 'B') en línea nº %d", 6);
}

void Linea::Conexiones()
{
    const int ncon = m_a.NCON;
    const int flex = m_a.NCONFLEX;
    const int nivel = m_a.NIVELCON;
    // Each range is tested only when the number is filled in; a number left unset is dealt with by
    // the pairing checks below.
    if (Fijado(ncon) && (ncon < 1 || ncon > 999))
        Error("SErrNConIncorr", "Nº de conexión incorrecto (nº con<1 o nº con>999) en línea nº %d",
              8);
    if (Fijado(flex) && (flex < 1 || flex > 999))
        Error("SErrNConFlexIncorr",
              "Nº de conexión flexible incorrecto (nº con<1 o nº con>999) en línea nº %d", 8);
    if (Fijado(nivel) && (nivel < 0 || nivel > 9))
        Error("SErrNivConIncorr", "Nivel de conexión incorrecto (nivel<1 o nivel>5) en línea nº %d",
              8);
    // The level and the flexible number go together, so either one without the other is an error.
    if (Fijado(nivel) && !Fijado(flex))
        Error("SErrNivSinNconF", "Hay nivel de conexión sin nº de conexión flexible en línea nº %d",
              8);
    if (Fijado(flex) && !Fijado(nivel))
        Error("SErrConFSinNiv", "Nº de conexión flexible sin nivel en línea nº %d", 8);
    const std::string_view sesicon = TextoDe(m_a.SESICON);
    if (Fijado(flex) && Fijado(nivel) && sesicon.find('.') != std::string_view::npos)
        Error("SErrNoPtosFlex", "No se puede poner puntos en conexión flexible - línea nº %d", 8);
    // Everything below applies only to lines in a flexible connection.
    if (!Fijado(flex))
        return;

    // NumAsig is clamped to the vector's capacity before any scan of VecAsig.
    const int lineas = std::clamp(NumAsig, 0, CapAsig);
    for (int j = 0; j < lineas; ++j) {
        const RegAsig& b = VecAsig[j];
        if (j != m_i && Fijado(b.NCON) && Fijado(b.NCONFLEX) && b.NCONFLEX == ncon
            && b.NCONFLEX == flex && b.NCON == ncon && b.NIVELCON == nivel) {
            Error(TextoFormateado("SErrIgualNivCon",
                                  "Igual nivel en la conexión %d dentro de conexión flexible %d "
                                  "en línea nº %d",
                                  static_cast<int>(b.NCON), static_cast<int>(b.NCONFLEX), m_n),
                  8);
            // One message per line is enough, so this scan and the later ones stop at the first
            // clash.
            break;
        }
    }

    // The level total counts the lines up to this one, so the error is
    // written from the line at which the level goes over on.
    if (flex >= 1 && flex <= 999 && VecConex) {
        // unidad is 2 cells per column in whole hours and 1 with half hours. With whole hours,
        // levels summing 8 cells take 4 columns and are refused if the grid has 3.
        const int unidad = 2 - UsarMediasHoras;
        int suma = 0;
        for (int j = 0; j <= m_i; ++j)
            if (VecAsig[j].NCONFLEX == flex && VecAsig[j].NIVELCON == nivel)
                suma += LongitudConectada(TextoDe(VecAsig[j].SESICON));
        if (static_cast<double>(suma) / unidad > ColumnasFlexible(flex))
            Error(TextoFormateado("SErrDemasHorasNiv",
                                  "Demasiadas horas en el nivel %d de la conexión flexible %d en "
                                  "línea nº %d",
                                  nivel, flex, m_n),
                  8);
    }
    // Only PROF[0] is tested, so any teacher text that starts with '*' counts here.
    if (m_a.PROF[0] == '*')
        Error("SErrProfIndetConF",
              "Profesor indeterminado usado en conexión flexible en línea nº %d", 8);

    const std::string textoNUsa = "Conexión %d usada como conexión normal y como conexión "
                                  "flexible en línea nº %d";
    const char* textoNoFlex = "Conex. normal %d usada dentro y fuera de conex. flexible %d. "
                              "Línea nº %d";
    for (int j = 0; j < lineas; ++j) {
        const RegAsig& b = VecAsig[j];
        // A number that any line, this one included, uses as a flexible connection may not also be
        // this line's normal connection.
        if (Fijado(b.NCONFLEX) && Fijado(b.NCON) && b.NCONFLEX == ncon) {
            Error(TextoFormateado("SErrNUsaConConF", textoNUsa, ncon, m_n), 8);
            break;
        }
    }
    // The three scans below run only when the line also has a normal connection inside its
    // flexible one.
    if (Fijado(ncon)) {
        const int propia = LongitudConectada(TextoDe(m_a.SESICON));
        for (int j = 0; j < lineas; ++j) {
            const RegAsig& b = VecAsig[j];
            // No other line in the same normal connection, inside a flexible connection, may share
            // this line's level.
            if (j != m_i && Fijado(b.NCONFLEX) && Fijado(b.NCON) && b.NCON == ncon
                && b.NIVELCON == nivel) {
                Error(TextoFormateado("SErr2AsigNivelCon",
                                      "Dos asignaturas del mismo nivel conectadas en conexión "
                                      "flexible %d en línea nº %d",
                                      flex, m_n),
                      8);
                break;
            }
        }
        for (int j = 0; j < lineas; ++j) {
            const RegAsig& b = VecAsig[j];
            // Lines joined by the same normal connection must have the same connected length, as
            // LongitudConectada measures it.
            if (j != m_i && Fijado(b.NCONFLEX) && Fijado(b.NCON) && b.NCON == ncon
                && LongitudConectada(TextoDe(b.SESICON)) != propia) {
                Error("SErrAsigIgualNSes",
                      "Dos asig. conectadas en conex. flexible deben tener el mismo nº de "
                      "sesiones. Línea nº %d",
                      8);
                break;
            }
        }
        for (int j = 0; j < lineas; ++j) {
            const RegAsig& b = VecAsig[j];
            // Every line with this normal connection, this one included, must sit in the same
            // flexible connection.
            if (b.NCON == ncon && b.NCONFLEX != flex) {
                Error(TextoFormateado("SErrNConFlexNoFlex", textoNoFlex, ncon, flex, m_n), 8);
                break;
            }
        }
    }
    for (int j = 0; j < lineas; ++j) {
        const RegAsig& b = VecAsig[j];
        // Another line that uses this normal connection outside any flexible connection is refused
        // as well.
        if (j != m_i && !Fijado(b.NCONFLEX) && Fijado(b.NCON) && b.NCON == ncon) {
            Error(TextoFormateado("SErrNConFlexNoFlex", textoNoFlex, ncon, flex, m_n), 8);
            break;
        }
    }
    for (int j = 0; j < lineas; ++j) {
        // The flexible number itself may not be any line's normal connection, this line's
        // included.
        if (VecAsig[j].NCON == flex) {
            Error(TextoFormateado("SErrNUsaConConF", textoNUsa, flex, m_n), 8);
            break;
        }
    }
}

void Linea::Conectadas()
{
    const std::string_view sesicon = TextoDe(m_a.SESICON);
    const bool conexion = Fijado(m_a.NCON) || Fijado(m_a.NCONFLEX);
    // A connection number and connected sessions go together, so either one without the other is
    // an error.
    if (sesicon.empty() && conexion)
        Error("SErrConexSinSes", "Hay nº de conexión y no hay sesiones conectadas en línea nº %d",
              8);
    if (!sesicon.empty() && !conexion)
        Error("SErrSesSinConex", "Hay sesiones conectadas y no hay nº de conexión en línea nº %d",
              8);
    // With the undetermined teacher, the connected sessions must cover all the hours: NHORAS 2 (4
    // cells) needs a SESICON that totals 4, such as "11" or "2".
    if (TextoDe(m_a.PROF) == "*" && !sesicon.empty()
        && TotalConectadas(sesicon) != LeerMedias(TextoDe(m_a.NHORAS)))
        Error("SErrTotSesDif",
              "Total de sesiones conectadas diferente de nº de horas (y profesor *). Línea nº %d",
              5);
    if (!SesionesEmparejadas(TextoDe(m_a.SESI), sesicon))
        Error("SErrSesConexIncorr", "Sesiones de conexión incorrectas en línea nº %d", 8);
    // A SESICON made only of dots connects no session, so it is refused even though the pairing
    // passed.
    if (!sesicon.empty() && sesicon.find_first_not_of('.') == std::string_view::npos)
        Error("SErrSesConexIncorr", "Sesiones de conexión incorrectas en línea nº %d", 8);
}

void Linea::ProfesorIndeterminado()
{
    const std::string_view sesicon = TextoDe(m_a.SESICON);
    // For an undetermined teacher, each used group with the line's abbreviation needs a
    // subjects-of-teachers row with the line's subject and the group's level and course. Each
    // group that lacks one adds an error.
    if (m_a.PROF[0] == '*' && VecAsigProf) {
        const int grupos = std::clamp(NumGrup, 0, CapGrup);
        const int filas = std::clamp(NumAsigProf, 0, CapAsigProf);
        for (int g = 0; g < grupos; ++g) {
            const RegEntidad& grupo = VecGrup[g];
            if (grupo.Id == Ninguno || TextoDe(grupo.ABREV) != TextoDe(m_a.GRUP))
                continue;
            bool hay = false;
            for (int r = 0; r < filas && !hay; ++r) {
                const RegAsigProf& f = VecAsigProf[r];
                hay = TextoDe(f.ASIG) == TextoDe(m_a.ASIG)
                      && TextoDe(f.NIVEL) == std::string_view(grupo.NIVEL, strnlen(grupo.NIVEL, 5))
                      && TextoDe(f.CURSO) == TextoDe(grupo.CURSO);
            }
            if (!hay)
                Error("SErrProfNoDef",
                      "Profesor '*' no definido en asig. de profesores en línea nº %d", 8);
        }
    }
    // Only the last '(' and the last ')' are looked at: "(2" lacks a closing one, and "2()" has an
    // empty pair.
    const std::size_t abre = sesicon.rfind('(');
    const std::size_t cierra = sesicon.rfind(')');
    if (abre != std::string_view::npos && cierra == std::string_view::npos)
        Error("SErrFaltParent", "Falta cierre de paréntesis en línea nº %d", 2);
    if (abre != std::string_view::npos && cierra == abre + 1)
        Error("SErrParentVac", "Paréntesis vacío en línea nº %d", 2);
}

} // namespace

void ComprobarAsig(TDataMod& dm)
{
    // Nothing is checked while the checks are off or there is no vector of lines.
    if (!ComprobacionesActivas || !VecAsig)
        return;
    if (dm.TablaAsigEstruct.Abierto())
        dm.TablaAsigEstruct.Volcar();
    if (dm.TablaAsig.Abierto())
        dm.TablaAsig.Volcar();
    // The messages name the lines by the work records' numbers.
    if (VecDatosAsig || ReservarDatosAsig()) {
        // NumerosDeTabla yields one number per slot up to CapAsig, with used slots told apart by
        // the lambda, and each number is stored in VecDatosAsig[k].N.
        const std::vector<std::int32_t> numeros =
            NumerosDeTabla(&dm.TablaAsig, CapAsig, [](int k) { return VecAsig[k].Id != Ninguno; });
        for (int k = 0; k < CapAsig; ++k)
            VecDatosAsig[k].N = numeros[k];
    }

    // The guard lives until the function returns, so it covers every line's check.
    MientrasSeComprueba suspendida(dm);
    // A heading entry (row -1, item -1) comes before the errors of any line.
    AnadirError(dm, Traducir("SErrAsig", "EN ASIGNATURAS"), "ASIG", -1, -1);
    // NumAsig becomes one past the last used slot, gaps included: used slots 0, 2 and 7 give 8.
    int ultima = -1;
    for (int k = 0; k < CapAsig; ++k)
        if (VecAsig[k].Id != Ninguno)
            ultima = k;
    NumAsig = ultima + 1;
    // One set of indexes serves every line and is built after NumAsig is set.
    const Entidades entidades;
    for (int i = 0; i < NumAsig; ++i)
        if (VecAsig[i].Id != Ninguno)
            Linea(dm, i, &entidades).Comprobar();
}

std::string RechazoMediaHora(int slot, std::string_view campo, std::string_view texto)
{
    // Returns empty, so the edit goes ahead, when half hours are already on, when the text has no
    // ½, or when the column holds no hours.
    if (UsarMediasHoras || texto.find(Media) == std::string_view::npos
        || (campo != "NHORAS" && campo != "SESI" && campo != "SESICON"))
        return {};
    // The parts the lines would take in half hours, the line's hours as
    // typed, counted as the line's check counts them.
    long partes = PartesEnMediasHoras();
    // For NHORAS, the slot's current hours are taken out and the typed ones added: 100 parts, with
    // the slot's 6 cells replaced by 7, gives 101. SESI and SESICON edits compare the current
    // total unchanged.
    if (campo == "NHORAS") {
        if (VecAsig && slot >= 0 && slot < std::min(NumAsig, CapAsig)
            && VecAsig[slot].Id != Ninguno)
            partes -= std::max(0, LeerMedias(TextoDe(VecAsig[slot].NHORAS)));
        partes += std::max(0, LeerMedias(texto));
    }
    // Past CapSesion the refusal text is the same one Linea::Comprobar reports.
    return partes > CapSesion ? TextoLimitePartes(static_cast<int>(partes)) : std::string();
}
