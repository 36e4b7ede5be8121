/*
 * Builds the data frame's translated texts. Each keyed text goes through Traducir with its Spanish
 * default and then through AnsiAUtf8, so every result handed out here is UTF-8. Field titles come
 * from TituloDeCampo rather than from a key. The title lists are meant for AplicarTitulos, which
 * copies them onto a grid's column set by field name, so their order does not matter. TituloLista
 * and TextoDialogoRejilla serve the look-up lists' captions and the grids' own dialogs.
 */
#include "editing/TraduccionMarcoDatos.h"

#include "tables/TitulosCampos.h"

#include "core/CodigoPagina.h"
#include "core/Traduccion.h"

namespace {

// The defecto text is handed to Traducir together with the key, and whatever it answers is turned
// into UTF-8.
std::string T(std::string_view clave, std::string_view defecto)
{
    return AnsiAUtf8(Traducir(clave, defecto));
}

// The field's own title, from the fields' title table.
TituloCampo DeTabla(const char* campo)
{
    // The field name is kept as campo so that AplicarTitulos can match the title to a ColumnaDatos
    // with the same field.
    return {campo, AnsiAUtf8(TituloDeCampo(campo))};
}

// A title of two lines, each translated on its own.
std::string DosLineas(const std::string& primera, const std::string& segunda)
{
    // Only joins the two parts, which the callers have each translated. For example, "A" and "B"
    // give "A~B", which the grids show as two title lines.
    return primera + "~" + segunda;
}

} // namespace

std::vector<TituloCampo> TitulosNomAsg()
{
    return {DeTabla("N"), DeTabla("ABREV"), DeTabla("ABREV8"), DeTabla("NOMBRE"), DeTabla("POND")};
}

std::vector<TituloCampo> TitulosLineas()
{
    // SESI's and NCON's titles serve twice: as their own columns and as the first line of SESICON
    // and NCONFLEX. This keeps those two-line titles starting with the same words as their base
    // fields.
    const TituloCampo sesiones = DeTabla("SESI");
    const TituloCampo conex = DeTabla("NCON");
    // Translated once and reused, both as NCONFLEX's second line and appended to "Con" in
    // NIVELCON's second line.
    const std::string flex = T("SFlex", "Flex");
    return {DeTabla("N"),
            DeTabla("ASIG"),
            DeTabla("GRUP"),
            DeTabla("PROF"),
            DeTabla("AULA"),
            {"NALUM", T("SNalum", "Nº~Alum")},
            {"NHORAS", T("SNHor", "Nº~Hor")},
            sesiones,
            DeTabla("TIPO"),
            conex,
            {"SESICON", DosLineas(sesiones.titulo, T("SConexion", "Conexión"))},
            {"NCONFLEX", DosLineas(conex.titulo, flex)},
            {"NIVELCON", DosLineas(DeTabla("NIVEL").titulo, T("SCon", "Con") + flex)},
            DeTabla("EDIFICIO")};
}

std::vector<TituloCampo> TitulosAsigDeProf()
{
    return {DeTabla("N"), DeTabla("ASIG"), DeTabla("NIVEL"), DeTabla("CURSO")};
}

std::vector<TituloCampo> TitulosListas()
{
    return {DeTabla("ABREV"), DeTabla("NOMBRE")};
}

// For each column, every entry of titulos with the same field is assigned in turn, so a field
// listed twice ends with its last title. Columns with no match keep their title, and only the two
// flexible-connection columns have their visibility touched.
void AplicarTitulos(std::vector<ColumnaDatos>& columnas, const std::vector<TituloCampo>& titulos,
                    bool conexFlex)
{
    for (ColumnaDatos& columna : columnas) {
        for (const TituloCampo& t : titulos)
            if (t.campo == columna.campo)
                columna.titulo = t.titulo;
        // These two are hidden whenever conexFlex is false, even when titulos carries no title for
        // them.
        if (columna.campo == "NCONFLEX" || columna.campo == "NIVELCON")
            columna.visible = conexFlex;
    }
}

// Any kind other than the five below gives an empty caption.
std::string TituloLista(char tipo)
{
    switch (tipo) {
    case 'A':
        return T("SListaNomAsig", "Lista de nombres de asignaturas");
    case 'G':
        return T("SListaGrup", "Lista de grupos");
    case 'P':
        return T("SListaProf", "Lista de profesores");
    case 'U':
        return T("SListaAulas", "Lista de aulas");
    case 'C':
        return T("SConexiones", "Conexiones");
    }
    return {};
}

// A function-local static, built on the first call; the returned reference stays valid for the
// whole run, and both keys and defaults are string literals.
const std::vector<TextoRejilla>& TextosRejilla()
{
    static const std::vector<TextoRejilla> textos = {
        {"SwwBuscarPor", "Buscar &por"},
        {"SwwBuscarCar", "&Buscar caracteres"},
        {"SwwTodos", "&Todos"},
        {"SwwBuscados", "&Buscados"},
        {"SwwOrdenCampos", "Orden de los campos"},
        {"SwwAlfebetico", "&Alfabético"},
        {"SwwLogico", "&Lógico"},
        {"SwwValorCampo", "&Valor del campo"},
        {"SwwTipoBusqueda", "Tipo de Búsqueda"},
        {"SwwCoincExacta", "coincidencia &Exacta"},
        {"SwwParcialComienzo", "&Parcial al comienzo"},
        {"SwwParcial", "Parcial &cualquier lugar"},
        {"SwwSensiMayusc", "Sensible mayúsculas"},
        {"SwwPorValor", "por &Valor"},
        {"SwwPorRango", "por &Rango"},
        {"SwwComienzoInterv", "&Comienzo del intervalo"},
        {"SwwFinalInterv", "&Final del intervalo"},
        {"SwwVerResumen", "Ver resumen"},
        {"SwwOtraBusqueda", "Otra búsqueda"},
        {"SwwLimpiar", "Limpiar"},
        {"SwwVaciar", "Vaciar"},
        {"SwwBorrarRegistro", "¿Borrar registro actual?"},
        {"SwwNoCriterio", "No ha seleccionado ningún criterio de búsqueda"},
        {"SwwNoCoinciden", "No se han encontrado coincidencias"},
        {"SwwNoMasCoinciden", "No se han encontrado más coincidencias"},
    };
    return textos;
}

// Linear search by key; a found entry is translated with its own default.
std::string TextoDialogoRejilla(std::string_view clave)
{
    for (const TextoRejilla& t : TextosRejilla())
        if (clave == t.clave)
            return T(t.clave, t.defecto);
    return {};
}
