/*
 * Looks up a field name in a fixed table of title entries and translates the entry's key, with the
 * entry's Spanish text as the default; a field not in the table gets an empty title.
 */
#include "tables/TitulosCampos.h"

#include "core/Traduccion.h"

#include <array>

namespace {

constexpr std::array Titulos{
    ClaveTitulo{"N", "SNum", "Nº"},
    ClaveTitulo{"ABREV", "SAbrev", "Abrev"},
    ClaveTitulo{"ABREV8", "SAbrevLarga", "Abrev.larga"},
    ClaveTitulo{"NOMBRE", "SNombre", "Nombre"},
    ClaveTitulo{"POND", "SPond", "Pond."},
    ClaveTitulo{"ASIG", "SAsig", "Asig."},
    ClaveTitulo{"GRUP", "SGrupo", "Grupo"},
    ClaveTitulo{"PROF", "SProf", "Prof."},
    ClaveTitulo{"AULA", "SAula", "Aula"},
    ClaveTitulo{"SESI", "SSesiones", "Sesiones"},
    ClaveTitulo{"TIPO", "STipo", "Tipo"},
    ClaveTitulo{"NCON", "SConex", "Conex"},
    ClaveTitulo{"NIVEL", "SNivel", "Nivel"},
    ClaveTitulo{"CURSO", "SCurso", "Curso"},
    ClaveTitulo{"EDIFICIO", "SEdif", "Edif"},
};

} // namespace

const ClaveTitulo* ClaveTituloDe(std::string_view campo)
{
    // A linear scan with an exact, case-sensitive comparison, so a field name in other letter case
    // finds no entry.
    for (const ClaveTitulo& titulo : Titulos)
        if (titulo.campo == campo)
            return &titulo;
    return nullptr;
}

std::string TituloDeCampo(std::string_view campo)
{
    const ClaveTitulo* titulo = ClaveTituloDe(campo);
    return titulo ? Traducir(titulo->clave, titulo->defecto) : std::string();
}
