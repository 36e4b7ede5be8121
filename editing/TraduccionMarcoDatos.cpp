#include "editing/TraduccionMarcoDatos.h"

#include "core/CodigoPagina.h"
#include "core/Traduccion.h"

namespace {

std::string T(std::string_view clave, std::string_view defecto)
{
    return AnsiAUtf8(Traducir(clave, defecto));
}

// A title of two lines, each translated on its own.
std::string DosLineas(const std::string& primera, const std::string& segunda)
{
    return primera + "~" + segunda;
}

} // namespace

std::vector<TituloCampo> TitulosNomAsg()
{
    return {{"N", T("SNum", "Nº")},
            {"ABREV", T("SAbrev", "Abrev")},
            {"ABREV8", T("SAbrevLarga", "Abrev.larga")},
            {"NOMBRE", T("SNombre", "Nombre")},
            {"POND", T("SPond", "Pond.")}};
}

std::vector<TituloCampo> TitulosLineas()
{
    const std::string sesiones = T("SSesiones", "Sesiones");
    const std::string conex = T("SConex", "Conex");
    const std::string flex = T("SFlex", "Flex");
    return {{"N", T("SNum", "Nº")},
            {"ASIG", T("SAsig", "Asig.")},
            {"GRUP", T("SGrupo", "Grupo")},
            {"PROF", T("SProf", "Prof.")},
            {"AULA", T("SAula", "Aula")},
            {"NALUM", T("SNalum", "Nº~Alum")},
            {"NHORAS", T("SNHor", "Nº~Hor")},
            {"SESI", sesiones},
            {"TIPO", T("STipo", "Tipo")},
            {"NCON", conex},
            {"SESICON", DosLineas(sesiones, T("SConexion", "Conexión"))},
            {"NCONFLEX", DosLineas(conex, flex)},
            {"NIVELCON", DosLineas(T("SNivel", "Nivel"), T("SCon", "C") + flex)},
            {"EDIFICIO", T("SEdif", "Edif")}};
}

std::vector<TituloCampo> TitulosAsigDeProf()
{
    return {{"N", T("SNum", "Nº")},
            {"ASIG", T("SAsig", "Asig.")},
            {"NIVEL", T("SNivel", "Nivel")},
            {"CURSO", T("SCurso", "Curso")}};
}

std::vector<TituloCampo> TitulosListas()
{
    return {{"ABREV", T("SAbrev", "Abrev")}, {"NOMBRE", T("SNombre", "Nombre")}};
}

void AplicarTitulos(std::vector<ColumnaDatos>& columnas, const std::vector<TituloCampo>& titulos,
                    bool conexFlex)
{
    for (ColumnaDatos& columna : columnas) {
        for (const TituloCampo& t : titulos)
            if (t.campo == columna.campo)
                columna.titulo = t.titulo;
        if (columna.campo == "NCONFLEX" || columna.campo == "NIVELCON")
            columna.visible = conexFlex;
    }
}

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

std::string TextoDialogoRejilla(std::string_view clave)
{
    for (const TextoRejilla& t : TextosRejilla())
        if (clave == t.clave)
            return T(t.clave, t.defecto);
    return {};
}
