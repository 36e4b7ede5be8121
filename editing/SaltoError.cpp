/*
 * Resolves the error table's current record to the page, table, record and grid column it points
 * at. A fixed list ties each TABLA code to a page, to a cursor member of TDataMod, and to whether
 * ITEM names a column. Both public functions look the code up in that list. DestinoDeError then
 * counts LINEA on a second cursor over the same file and index.
 */
#include "editing/SaltoError.h"

#include "tables/Cursor.h"
#include "tables/DataMod.h"

#include <algorithm>

namespace {

struct Lista
{
    const char* tabla;
    PaginaMarco pagina;
    Cursor TDataMod::*cursor;
    bool columna;
};

// Only the first three lists take a column from ITEM. For groups, teachers and rooms the
// destination points at a record only.
const Lista Listas[] = {
    {"NOMASG", PaginaMarco::NomAsg, &TDataMod::TablaNomAsg, true},
    {"ASIG", PaginaMarco::Asig, &TDataMod::TablaAsig, true},
    {"ASIGPROF", PaginaMarco::AsigProf, &TDataMod::TablaAsigProf, true},
    {"GRUPOS", PaginaMarco::Grupos, &TDataMod::TablaGrup, false},
    {"PROFES", PaginaMarco::Profes, &TDataMod::TablaProf, false},
    {"AULAS", PaginaMarco::Aulas, &TDataMod::TablaAula, false},
};

const Lista* ListaDeTabla(std::string_view tabla)
{
    for (const Lista& l : Listas)
        if (tabla == l.tabla)
            return &l;
    return nullptr;
}

} // namespace

std::optional<PaginaMarco> PaginaDeTablaError(std::string_view tabla)
{
    if (const Lista* lista = ListaDeTabla(tabla))
        return lista->pagina;
    return std::nullopt;
}

DestinoError DestinoDeError(TDataMod& dm)
{
    DestinoError destino;
    Cursor& errores = dm.TablaErrores;
    if (!errores.Abierto() || errores.Fila() < 0)
        return destino;
    const Lista* lista = ListaDeTabla(errores.Texto("TABLA"));
    if (!lista)
        return destino;
    Cursor& vista = dm.*(lista->cursor);
    if (!vista.Abierto() && !vista.Abrir())
        return destino;
    // The destination becomes valid before the record is found. When the file cannot be reopened
    // or holds no record, it still names the page and table, with registro -1.
    destino.valido = true;
    destino.pagina = lista->pagina;
    destino.tabla = &vista;
    // The checks count the records of the whole table in its order; a
    // filter of the grid must not shift the count.
    Cursor todos;
    if (vista.Tabla() && todos.AbrirArchivo(vista.Tabla()->Archivo())) {
        todos.FijarIndice(vista.NombreIndice());
        const int cuenta = todos.Cuenta();
        if (cuenta > 0)
            destino.registro =
                todos.RegistroDeFila(std::clamp(errores.Entero("LINEA"), 0, cuenta - 1));
    }
    const int item = errores.Entero("ITEM");
    if (lista->columna && item >= 0)
        destino.columna = item + 1;
    return destino;
}
