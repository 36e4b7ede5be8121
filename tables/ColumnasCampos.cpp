/*
 * Builds the fixed column lists of every ConjuntoColumnas. Three small constructors of
 * ColumnaDatos cover most columns: one shares the grid's layout with the printed list, one leaves
 * the printed list to the field's own name and length, and one hides the column. Explicit
 * aggregates are used where the printed label or width differs from the grid's. ColumnasDe builds
 * all eight lists into function-local statics and hands out references to them, and ColumnaDe
 * searches one of those lists by field name.
 */
#include "tables/ColumnasCampos.h"

#include "tables/Archivos.h"

#include <string>

namespace {

// Shared by the NALUM and NCON columns of both assignment sets, so the two grids check those
// fields alike.
const char* const MascaraNAlum = "#[#][#]";
// Used by NHORAS in both assignment sets.
const char* const MascaraNHoras = "*3[#,½]";
// A notation as long as its field: one of more than 14 sessions is
// typed, and the checks of the lines say what is wrong with it.
const char* const MascaraSesi = "*28[#,½,.]";
// For SESICON in both assignment sets; it is MascaraSesi with the two parenthesis characters added
// to the characters it lists.
const char* const MascaraSesiCon = "*28[#,(,),½,.]";
// For NIVELCON in both assignment sets.
const char* const MascaraNivelCon = "{ ,#}";

// A column the printed list shows under the grid's title and width.
ColumnaDatos Comun(const char* campo, const char* titulo, int ancho, const char* mascara = "")
{
    // The grid's title and width are passed again as etiqueta and anchoImpreso: Comun("ASIG",
    // "Asig.", 6) prints under "Asig." six characters wide.
    return {campo, titulo, ancho, true, mascara, titulo, ancho};
}

// A column whose field the printed list shows under its name and length.
ColumnaDatos Rejilla(const char* campo, const char* titulo, int ancho, const char* mascara = "")
{
    // etiqueta "" and anchoImpreso 0 are the values ColumnaDatos reads as the field name and the
    // field's length.
    return {campo, titulo, ancho, true, mascara, "", 0};
}

// A column the grid hides; the printed list gives it anchoImpreso
// characters (0 the field's length).
ColumnaDatos Oculta(const char* campo, int anchoImpreso = 0)
{
    // The grid width is fixed at 10 and the title is the field name, since neither is shown;
    // Oculta("ID") prints under ID at the field's length.
    return {campo, campo, 10, false, "", "", anchoImpreso};
}

// Every column but ABREV8 is written out because its printed label or width differs from the
// grid's: N shows 3 wide in the grid and 10 on paper, and the four hidden fields print 10 wide.
std::vector<ColumnaDatos> ColumnasNomAsg()
{
    // The printed list keeps the data module's labels and widths, wider
    // than the grid's.
    return {{"N", "Nº", 3, true, "", "Nº", 10},
            {"ABREV", "Abrev.", 5, true, "", "Abrev", 4},
            Comun("ABREV8", "Abrev. larga", 8),
            {"NOMBRE", "Nombre", 39, true, "", "Nombre", 40},
            {"POND", "Pond.", 5, true, "", "Pond", 10},
            Oculta("COLORFUENT", 10),
            Oculta("COLORFONDO", 10),
            Oculta("ESTILOFOND", 10),
            Oculta("ID", 10)};
}

std::vector<ColumnaDatos> ColumnasAsig()
{
    // Every visible column goes through Comun, so this page's printed list matches its grid; PREF
    // is hidden but prints 80 wide, and ID 10.
    return {Comun("N", "N", 4),
            Comun("ASIG", "Asig.", 6),
            Comun("GRUP", "Grupo", 6),
            Comun("PROF", "Prof.", 6),
            Comun("AULA", "Aula", 6),
            Comun("EDIFICIO", "Edif", 1),
            Comun("NALUM", "Nº~Alum", 4, MascaraNAlum),
            Comun("NHORAS", "Nº~Hor", 3, MascaraNHoras),
            Comun("SESI", "Sesiones", 8, MascaraSesi),
            Comun("TIPO", "Tipo~Hora", 4),
            Comun("NCON", "Nº~Con", 4, MascaraNAlum),
            Comun("SESICON", "Sesiones~Con", 8, MascaraSesiCon),
            Comun("NCONFLEX", "Nº~CFlex", 3),
            Comun("NIVELCON", "Nivel~CFlex", 4, MascaraNivelCon),
            Oculta("ID", 10),
            Oculta("PREF", 80)};
}

std::vector<ColumnaDatos> ColumnasAsigEstruct()
{
    // The fields of the Asig set through Rejilla, so paper takes field names and lengths; N moves
    // to the end and is hidden. PREF is written out rather than through Oculta so that it keeps
    // the title "Preferencias" instead of its field name, while it stays hidden and prints as
    // Rejilla does.
    return {Rejilla("ASIG", "Asig", 6),
            Rejilla("GRUP", "Grupo", 6),
            Rejilla("PROF", "Prof.", 6),
            Rejilla("AULA", "Aula", 6),
            Rejilla("EDIFICIO", "Edif", 1),
            Rejilla("NALUM", "Nº~Alum", 4, MascaraNAlum),
            Rejilla("NHORAS", "Nº~Hor", 4, MascaraNHoras),
            Rejilla("SESI", "Sesiones", 8, MascaraSesi),
            Rejilla("TIPO", "Tip", 4),
            Rejilla("NCON", "Nº~Conex", 3, MascaraNAlum),
            Rejilla("SESICON", "Sesiones~Conexión", 8, MascaraSesiCon),
            Rejilla("NCONFLEX", "Nº~CFlex", 3),
            Rejilla("NIVELCON", "Nivel~CFlex", 4, MascaraNivelCon),
            Oculta("N"),
            {"PREF", "Preferencias", 10, false, "", "", 0},
            Oculta("ID")};
}

// The teachers, groups and rooms: the grid shows the conditions text
// narrow under its own title; the printed list gives the whole field its
// own labels and widths.
std::vector<ColumnaDatos> ColumnasProf()
{
    // N and the hidden columns print under their field names and lengths; DEPART has its own label
    // but width 0, so it prints at the field's length.
    return {Rejilla("N", "Nº", 4),
            {"ABREV", "Abrev", 4, true, "", "Abrev.", 4},
            {"NOMBRE", "Nombre", 30, true, "", "Nombre", 40},
            {"DEPART", "Departamento", 20, true, "", "Departamento", 0},
            {"MAXHDIA", "Max~Horas Día", 5, true, "", "MaxHDia", 10},
            {"MINHDIA", "Min~Horas Día", 5, true, "", "MinHDia", 10},
            {"PREF", "Condiciones", 16, true, "", "Preferencias", 80},
            Oculta("ID"),
            Oculta("CUAD1"),
            Oculta("CUAD2")};
}

std::vector<ColumnaDatos> ColumnasGrup()
{
    // ABREV and NIVEL share the grid's layout through Comun; TURNO, CURSO and GRUPO print 4 wide
    // although the grid gives them 2 or 3.
    return {Rejilla("N", "Nº", 4),
            Comun("ABREV", "Abrev", 4),
            {"TURNO", "Turno", 2, true, "", "Turno", 4},
            Comun("NIVEL", "Nivel", 5),
            {"CURSO", "Curso", 3, true, "", "Curso", 4},
            {"GRUPO", "Grupo", 2, true, "", "Grupo", 4},
            {"MAXALUM", "Max~Alumnos", 5, true, "", "MaxAlum", 10},
            {"PREF", "Condiciones", 16, true, "", "Preferencias", 80},
            Oculta("ID"),
            Oculta("CUAD1"),
            Oculta("CUAD2")};
}

std::vector<ColumnaDatos> ColumnasAula()
{
    // The same pattern as the teachers, with MAXALUM in place of the day limits and EDIFICIO
    // printed under its field name.
    return {Rejilla("N", "Nº", 4),
            {"ABREV", "Abrev", 4, true, "", "Abrev.", 4},
            {"NOMBRE", "Nombre", 30, true, "", "Nombre", 40},
            {"MAXALUM", "Max~Alumnos", 5, true, "", "MaxAlum", 10},
            Rejilla("EDIFICIO", "Edif", 2),
            {"PREF", "Condiciones", 16, true, "", "Preferencias", 80},
            Oculta("ID"),
            Oculta("CUAD1"),
            Oculta("CUAD2")};
}

std::vector<ColumnaDatos> ColumnasAsigProf()
{
    // Four fixed columns, then the ten pairs, then ID: 25 columns in all.
    std::vector<ColumnaDatos> columnas = {Rejilla("N", "Nº", 3), Rejilla("ASIG", "Asig", 7),
                                          Rejilla("NIVEL", "Nivel", 7),
                                          Rejilla("CURSO", "Curso", 5)};
    // Ten pairs of a teacher and a number of groups, each pair under its
    // number.
    for (int k = 1; k <= 10; ++k) {
        const std::string numero = std::to_string(k);
        // k = 3 gives PR3 titled "Prof~3" and NGR3 titled "Nº~Gr"; every pair prints under its
        // field names and lengths.
        columnas.push_back({"PR" + numero, "Prof~" + numero, 5, true, "", "", 0});
        columnas.push_back({"NGR" + numero, "Nº~Gr", 3, true, "#[#]", "", 0});
    }
    columnas.push_back(Oculta("ID"));
    return columnas;
}

} // namespace

const std::vector<ColumnaDatos>& ColumnasDe(ConjuntoColumnas conjunto)
{
    // Each list is built once, on the first call, and lives until exit, so the references and
    // pointers handed out stay valid; all eight are built on that first call, whichever set it
    // asks for.
    static const std::vector<ColumnaDatos> nomAsg = ColumnasNomAsg();
    static const std::vector<ColumnaDatos> asig = ColumnasAsig();
    static const std::vector<ColumnaDatos> asigEstruct = ColumnasAsigEstruct();
    static const std::vector<ColumnaDatos> prof = ColumnasProf();
    static const std::vector<ColumnaDatos> grup = ColumnasGrup();
    static const std::vector<ColumnaDatos> aula = ColumnasAula();
    static const std::vector<ColumnaDatos> asigProf = ColumnasAsigProf();
    // The error list has the one visible column TEXTO.
    static const std::vector<ColumnaDatos> errores = {Rejilla("TEXTO", "Errores", 100)};
    switch (conjunto) {
    case ConjuntoColumnas::NomAsg:
        return nomAsg;
    case ConjuntoColumnas::Asig:
        return asig;
    case ConjuntoColumnas::AsigEstruct:
        return asigEstruct;
    case ConjuntoColumnas::Prof:
        return prof;
    case ConjuntoColumnas::Grup:
        return grup;
    case ConjuntoColumnas::Aula:
        return aula;
    case ConjuntoColumnas::AsigProf:
        return asigProf;
    case ConjuntoColumnas::Errores:
        return errores;
    }
    // Reached only for a value outside the enumerators; it answers the error list's columns.
    return errores;
}

const ColumnaDatos* ColumnaDe(ConjuntoColumnas conjunto, std::string_view campo)
{
    // A linear search in grid order in which the first matching column wins; the pointer refers
    // into the static list, so it stays valid.
    for (const ColumnaDatos& columna : ColumnasDe(conjunto))
        if (IgualSinMayusculas(columna.campo, campo))
            return &columna;
    return nullptr;
}
