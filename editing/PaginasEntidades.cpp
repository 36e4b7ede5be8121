/*
 * Serves the teachers, groups and rooms pages. ResumenAsigProf builds one text per
 * subjects-of-teachers slot that names a teacher, reading straight from the model's arrays.
 * OrdenarEntidades turns a sort button into an index through IndiceOrden, sets it on the page's
 * three cursors, and reads the page back so the model follows the new order.
 */
#include "editing/PaginasEntidades.h"

#include "editing/ServiciosMarcoDatos.h"
#include "editing/TablaMemoria.h"

#include "tables/DataMod.h"

#include "core/Medidas.h"
#include "core/Modelo.h"
#include "core/Texto.h"

#include <algorithm>
#include <charconv>

std::vector<std::string> ResumenAsigProf(std::string_view abrev)
{
    std::vector<std::string> lista;
    // An empty abbreviation or a missing array gives an empty list.
    if (!VecAsigProf || abrev.empty())
        return lista;
    // The count is held within 0..CapAsigProf, so a count outside that range never reads past the
    // array.
    const int cuenta = std::clamp(NumAsigProf, 0, CapAsigProf);
    for (int r = 0; r < cuenta; ++r) {
        const RegAsigProf& fila = VecAsigProf[r];
        // Every teacher slot of an entry is checked, so one entry can give more than one text when
        // several of its slots name the teacher.
        for (int k = 0; k < ProfesPorAsigProf; ++k) {
            if (TextoDe(fila.PR[k]) != abrev)
                continue;
            const int grupos = fila.NGR[k];
            const int medias = HorasAsigGrupo(TextoDe(fila.ASIG), TextoDe(fila.NIVEL),
                                              TextoDe(fila.CURSO));
            // The hours with one decimal and a point, whatever the locale.
            char horas[32];
            // With 6 half hours and 2 groups this gives 6 × 0.5 × 2 = 6.0, written as "6.0".
            const auto fin = std::to_chars(horas, horas + sizeof horas, medias * 0.5 * grupos,
                                           std::chars_format::fixed, 1);
            std::string texto = std::to_string(grupos) + " grups de " +
                                std::string(TextoDe(fila.ASIG)) + " niv " +
                                std::string(TextoDe(fila.NIVEL)) + " cur " +
                                std::string(TextoDe(fila.CURSO)) + " (";
            texto += std::string(horas, fin.ptr) + " h)";
            lista.push_back(std::move(texto));
        }
    }
    return lista;
}

std::string IndiceOrden(PaginaMarco pagina, int boton)
{
    static const char* const profes[] = {"N", "ABREV", "NOMBRE", "DEPART"};
    static const char* const grupos[] = {"N", "ABREV", "TNCG"};
    static const char* const aulas[] = {"N", "NOMBRE", "ABREV", "EDIFICIO"};
    switch (pagina) {
    case PaginaMarco::Profes:
        // Buttons are numbered from 1: button 3 of the groups page gives TNCG, and button 4 gives
        // empty.
        return boton >= 1 && boton <= 4 ? profes[boton - 1] : "";
    case PaginaMarco::Grupos:
        return boton >= 1 && boton <= 3 ? grupos[boton - 1] : "";
    case PaginaMarco::Aulas:
        return boton >= 1 && boton <= 4 ? aulas[boton - 1] : "";
    default:
        return "";
    }
}

int OrdenarEntidades(TDataMod& dm, PaginaMarco pagina, int boton,
                     const ServiciosMarcoDatos& servicios)
{
    const std::string indice = IndiceOrden(pagina, boton);
    if (indice.empty())
        return 0;
    // The rooms cursors are chosen for any page other than teachers and groups; for other pages
    // IndiceOrden has already answered empty.
    Cursor* tablas[3] = {};
    if (pagina == PaginaMarco::Profes)
        tablas[0] = &dm.TablaProf, tablas[1] = &dm.TablaProfList, tablas[2] = &dm.TablaProfTemp;
    else if (pagina == PaginaMarco::Grupos)
        tablas[0] = &dm.TablaGrup, tablas[1] = &dm.TablaGrupList, tablas[2] = &dm.TablaGrupTemp;
    else
        tablas[0] = &dm.TablaAula, tablas[1] = &dm.TablaAulaList, tablas[2] = &dm.TablaAulaTemp;
    // A pending edit is posted before the index changes, or cancelled when the post fails.
    if (tablas[0]->Estado() != EstadoCursor::Navegando && !tablas[0]->Grabar())
        tablas[0]->CancelarEdicion();
    for (Cursor* tabla : tablas)
        tabla->FijarIndice(indice);
    VaciarErrores(dm, servicios);
    // The page's list is read back so the model takes the new running order.
    if (pagina == PaginaMarco::Profes)
        LeerProfDeTabla(dm, servicios);
    else if (pagina == PaginaMarco::Grupos)
        LeerGrupDeTabla(dm, servicios);
    else
        LeerAulaDeTabla(dm, servicios);
    LlamarAjustarPanelSoluc(servicios);
    return 1;
}
