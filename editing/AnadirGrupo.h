#pragma once

// Adding a group of pupils from one level/course of a curriculum template:
// the template's common subjects become the group's lines at once, its
// optional ones wait in a list until the user moves them over. The lines
// are prepared in the work table asigtemp.dbf; "Crear grupo" writes the
// group, its lines and the subject names the data set lacks into grup.dbf,
// asig.dbf and Nomasg.dbf, and the data frame reads them into the model
// when the dialog closes. Texts are Windows-1252. The template must be open
// (AbrirPlantilla).

#include <set>
#include <string>
#include <string_view>
#include <vector>

class Cursor;
class Interlocutor;
class TDataMod;

struct Optativa
{
    std::string abrev;
    std::string nombre;
};

// The abbreviation proposed for a group: the first character of each of
// shift, level, course and group letter (an empty text gives nothing).
std::string AbreviaturaPropuesta(std::string_view turno, std::string_view nivel,
                                 std::string_view curso, std::string_view grupo);

// What "Crear grupo" is given: the boxes of the dialog and the template's
// current level/course.
struct DatosGrupo
{
    std::string abrev;
    std::string turno;
    std::string grupo;
    std::string nivel;
    std::string curso;
};

class AnadirGrupo
{
public:
    explicit AnadirGrupo(TDataMod& dm);

    // The dialog's opening: no slot handed out yet, a lone group row with
    // an empty ABREV deleted, the work table and the list emptied.
    bool Abrir();

    // The work table and the list emptied.
    void Limpiar();
    // The group abrev for the level/course nivCur: an existing group's lines
    // (in ASIG order) with the template's subjects of nivCur it lacks in the
    // list; a new group's common subjects as lines (in N order) and its
    // optional ones in the list. Nothing for an empty abbreviation.
    void Mostrar(const std::string& abrev, const std::string& nivCur);

    const std::vector<Optativa>& Optativas() const { return m_optativas; }
    // Moves row fila of the list into the lines, with the template's hours
    // and sessions; false (nothing moved) when the row is missing or the
    // template's level/course has no such subject.
    bool MoverDerecha(int fila);
    // Moves the list's first row over until one cannot move.
    void MoverTodasDerecha();
    // Moves the current work line back into the list (named from the
    // template, else from the data set's subject names); false when it has
    // no subject.
    bool MoverIzquierda();
    // Every work line with a subject back into the list.
    void MoverTodasIzquierda();

    // "Crear grupo". An existing group's lines are replaced (its row stays);
    // a new group gets a row. Each work line becomes a line of the group
    // with a new slot; a subject the data set lacks and the template knows
    // is added to the subject names (colour of its slot, style 4, font 0);
    // the subject names are then numbered in abbreviation order. Refused,
    // with nothing written and the user told, when the abbreviation is
    // empty or the free group, line or subject-name slots (or the tables'
    // capacity) cannot take everything. Answers 1 when written, 0 when
    // refused, -1 when a table cannot be opened.
    int CrearGrupo(const DatosGrupo& datos, Interlocutor& usuario);

    const std::set<int>& GruposTomados() const { return m_gruposTomados; }
    const std::set<int>& LineasTomadas() const { return m_lineasTomadas; }

private:
    void AnadirLinea(const std::string& asig, const std::string& grup,
                     const std::string& nhoras, const std::string& sesiones);
    // A cursor of the template's subject names by abbreviation (not open
    // when the template has none), and a name found through it.
    bool AbrirNombresPlantilla(Cursor& nombres);
    static std::string NombreEnPlantilla(Cursor& nombres, const std::string& abrev);
    // A cursor of the template's subjects of the current level/course, by
    // abbreviation.
    bool AbrirAsignaturasPlantilla(Cursor& plantilla);
    // Adds the line of list row fila (which must exist) from the template;
    // false, adding nothing, when the row has no subject or the template's
    // level/course lacks it.
    bool MoverConPlantilla(Cursor& plantilla, int fila);

    TDataMod& m_dm;
    std::string m_nivCur;
    std::vector<Optativa> m_optativas;
    std::set<int> m_gruposTomados;
    std::set<int> m_lineasTomadas;
    std::set<int> m_nomAsgTomados;
};
