#pragma once

// Availability strings: preference strings and conditions codes turned into
// the cells of the week where a session may go, and the preferences summary.
//
// A preference string has one character per half-hour cell (280 of room; the
// cells of the week are 2 * NumDias * NumHoras): "." free, "p" undesired,
// "x" and "z" prohibited, "o", "a", "d" further codes that still allow a
// session. Every function here reads or writes at most the cells of the week
// and never past 280 characters.

#include "core/Modelo.h"

#include <array>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

class Interlocutor;

// True for a character that allows a session: ".", "p", "o", "a", "d".
bool PermiteSesion(char c);

// Merges src into dst over the cells of the week. Mode 0: the higher of ".",
// "p", "x", "z" wins ("o", "a", "d" in src are passed over). Mode 1: src "a"
// turns "." or "d" into "a", src "d" turns "a" into "d", src "o" turns ".",
// "p", "a" or "d" into "o". Other modes change nothing.
void CombinarPreferencias(char* dst, const char* src, int modo);

// Writes the ranges of the conditions code (LongCondiciones bytes) into dst:
// each entry for a day "@" (every day) or "A" up to the last day of the week
// writes its kind over [from, to) of the day. Count, band and interval
// entries, day letters past the week and unknown kinds are passed over; in
// mode 0 the kinds "o", "a", "d" are not written.
void ExpandirCondiciones(char* dst, const char* codigo, int modo);

// Expands codigo onto a string of "." and merges it into dst with modo.
void AplicarCondicionesPref(char* dst, const char* codigo, int modo);

// Whether codigo (may be null) has a "p", "x" or "z" entry: without one,
// expanded onto "." in mode 0 it leaves every cell ".", which raises no
// cell of a string whose cells are all "." or above.
bool CondicionesSuben(const char* codigo);

// The lines of each connection number in line order, gathered once for the
// callers that ask for many lines, so that each line does not scan the whole
// line array. It holds while no line changes its connection or is deleted,
// and no teacher, group or room changes its preferences or conditions (the
// mode-0 strings of those it keeps as they are asked for).
struct IndiceConexiones
{
    IndiceConexiones();
    std::vector<int> primera;   // by connection: its first line, or -1
    std::vector<int> siguiente; // by line: the next line of its connection, or -1

    // The mode-0 string of an entity (teacher 0, group 1, room 2, by
    // index): its preferences merged onto "." with its conditions written
    // in, over the cells of the week. Worked out when first asked for.
    const char* CadenaEntidad(int clase, const RegEntidad& e, int indice) const;

private:
    mutable std::vector<int> m_posicion[3]; // by index: offset in m_cadenas, or -1
    mutable std::vector<char> m_cadenas;
    mutable int m_semana = -1;
};

// Merges into dst (prepared by the caller, normally all ".") the preference
// strings and conditions of the teacher, group and room of line `linea` and
// its own conditions, for every line of its connection (the line alone when
// it has none). Nothing for a line out of range. indice (may be null) must
// be current.
void DisponibilidadAsig(int linea, char* dst, int modo, const IndiceConexiones* indice = nullptr);

// The cells of the week of pref that allow a session once codigo (may be
// null) is applied, less the ranges its count conditions must keep free, of
// which the prohibited cells are given back.
int ContarHorasPermitidas(const char* pref, const char* codigo);

// Counters of the preferences summary: four per day and hour, at
// (day * NumHoras + hour) * 4.
inline constexpr int LongResumenPreferencias = 4 * MaxDias * MaxHoras;

// Adds string w to the summary: counter [0] (first half hour) or [2] (second)
// for a cell that allows a session, [1] or [3] for a prohibited one.
void SumarPreferencias(const char* w, int* tabla);

// The availability of line `linea` for the summary, into w (all "." first):
// the preferences of the teacher, group and room of every line of its
// connection and their own conditions, in mode 0. Each line taken whose
// existing teacher, group and room match the patterns is marked in hechas
// (CapAsig entries; may be null), so each connection enters the summary once.
void DisponibilidadResumen(int linea, std::string_view grupo, std::string_view profesor,
                           std::string_view aula, char* w, bool* hechas);

// Fills tabla (LongResumenPreferencias counters) over the lines (tipo 0),
// groups (1), teachers (2) or rooms (3) whose abbreviations match the
// patterns. Shows " - Trabajando . . ." and the busy cursor meanwhile.
void ResumenPreferencias(std::string_view asignatura, std::string_view grupo,
                         std::string_view profesor, std::string_view aula, int tipo, int* tabla,
                         Interlocutor& usuario);

// What a series of summaries of lines over a model that does not change
// meanwhile can share: the connection index and each line's availability,
// worked out once. Made from the model as it stands.
struct PreviasResumen
{
    PreviasResumen();
    IndiceConexiones indice;
    // By line in use when made (a later line is worked out every time): its
    // availability is in w, paso cells from line * paso. Only the cells of
    // the week are kept (the rest of the string is "."), and w is not
    // cleared: only the lines marked in hecha are read, so memory is
    // touched only for the lines summarised, and only for the week.
    int paso;
    std::vector<char> hecha;
    std::unique_ptr<char[]> w;
    // The lines in use by the text of their teacher, group and room, in
    // line order: a summary of one name takes only the lines that hold it.
    std::unordered_map<std::string_view, std::vector<int>> lineasPor[3];
};

// ResumenPreferencias with what earlier summaries of the series worked out.
void ResumenPreferencias(std::string_view asignatura, std::string_view grupo,
                         std::string_view profesor, std::string_view aula, int tipo, int* tabla,
                         Interlocutor& usuario, PreviasResumen& previas);
