/*
 * Re-orders one of three data-frame tables by a clicked column and keeps that column's key in
 * ClaveOrdenDatos for highlighting. OrdenarPorTitulo validates the table and field and switches
 * the index. It then renumbers N through a second cursor on the same file and sets the index back
 * to N. Finally it empties the errors and reloads and checks the matching model list through the
 * frame's services. Renumerar gathers every changed record image first and hands them to the table
 * in one call.
 */
#include "editing/OrdenTitulo.h"

#include "editing/PaginasDatos.h"
#include "editing/ServiciosMarcoDatos.h"
#include "editing/TablaMemoria.h"
#include "editing/TablaMemoriaAsig.h"

#include "tables/DataMod.h"
#include "tables/TablaDatos.h"

#include "core/Modelo.h"
#include "core/Parametros.h"

#include <algorithm>
#include <cctype>
#include <vector>

std::string ClaveOrdenDatos;

namespace {

// Upper-cases ASCII letters only; bytes outside a to z are kept.
std::string Mayusculas(std::string_view texto)
{
    std::string resultado(texto);
    for (char& c : resultado)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return resultado;
}

// N := 1, 2, ... in the order of tabla's index, over every record of its
// table. Only the records whose number changes are written, all at once
// into the shared table: no cursor rebuilds its view at every record.
void Renumerar(Cursor& tabla)
{
    TablaDatos* datos = tabla.Tabla();
    Cursor orden;
    // A separate cursor walks the file in tabla's index order, so tabla's own view and position do
    // not move.
    if (!datos || !orden.AbrirArchivo(datos->Archivo()))
        return;
    orden.FijarIndice(tabla.NombreIndice());
    std::vector<int> registros;
    for (orden.Primero(); !orden.Eof(); orden.Siguiente())
        registros.push_back(orden.NumeroRegistro());
    // The walking cursor is closed before any record is replaced.
    orden.Cerrar();
    const int campo = datos->Campo("N");
    const DefCampo& def = datos->Campos()[campo];
    std::vector<std::pair<int, std::string>> cambios;
    int n = 0;
    for (int r : registros) {
        // The number is formatted to the field's length and decimals; an empty result leaves that
        // record unchanged.
        const std::string numero = FormatearNumero(++n, def.longitud, def.decimales);
        if (numero.empty() || datos->Valor(r, campo) == numero)
            continue;
        std::string registro = datos->Registro(r);
        // The new number overwrites the field's bytes inside the raw record image.
        registro.replace(datos->Desplazamiento(campo), def.longitud, numero);
        cambios.emplace_back(r, std::move(registro));
    }
    datos->ReemplazarVarios(cambios);
}

} // namespace

std::string NombreTablaOrden(const TDataMod& dm, const Cursor& tabla)
{
    // Tables are told apart by address, not by content.
    if (&tabla == &dm.TablaNomAsg)
        return "TablaNomAsg";
    if (&tabla == &dm.TablaAsig)
        return "TablaAsig";
    if (&tabla == &dm.TablaAsigProf)
        return "TablaAsigProf";
    return {};
}

bool TituloResaltado(const TDataMod& dm, const Cursor& tabla, std::string_view campo)
{
    const std::string nombre = NombreTablaOrden(dm, tabla);
    // Both names must be non-empty, so no title is highlighted before the first re-order.
    return !nombre.empty() && !ClaveOrdenDatos.empty() &&
           Mayusculas(nombre + std::string(campo)) == Mayusculas(ClaveOrdenDatos);
}

int OrdenarPorTitulo(TDataMod& dm, Cursor& tabla, std::string_view campo,
                     const ServiciosMarcoDatos& servicios)
{
    const std::string nombre = NombreTablaOrden(dm, tabla);
    // Column N is refused because it is the field being rewritten; the table also needs both
    // fields.
    if (nombre.empty() || Mayusculas(campo) == "N" || !PrepararVista(tabla) || !tabla.Tabla() ||
        tabla.Campo(campo) < 0 || tabla.Campo("N") < 0)
        return 0;
    if (!tabla.FijarIndice(campo))
        return 0;
    // The key is set only after the index switch has succeeded.
    ClaveOrdenDatos = nombre + Mayusculas(campo);
    {
        // The rewrite scope spans both the renumbering and the return to N order.
        ReescrituraTabla reescritura(dm, {&tabla});
        Renumerar(tabla);
        tabla.FijarIndice("N");
    }
    tabla.Refrescar();
    VaciarErrores(dm, servicios);
    LlamarAjustarPanelSoluc(servicios);

    // The renumbered table into the model: each row into the slot its ID
    // names, the count rebuilt from the rows read.
    if (&tabla == &dm.TablaAsig) {
        // Each count is reset and rebuilt from the rows read, and rows whose slot comes back
        // negative are skipped.
        NumAsig = 0;
        RecorrerTabla(tabla, [](Cursor& registro) {
            if (const int s = SlotDeRegistro(registro, CapAsig); s >= 0)
                LeerLineaAsig(registro, s);
        });
        LlamarComprobarAsig(servicios);
    } else if (&tabla == &dm.TablaNomAsg) {
        NumNomAsg = 0;
        RecorrerTabla(tabla, [](Cursor& registro) {
            if (const int s = SlotDeRegistro(registro, CapNomAsg); s >= 0)
                LeerRegNomAsg(registro, s);
        });
        LlamarComprobarNomAsg(servicios);
    } else {
        NumAsigProf = 0;
        RecorrerTabla(tabla, [](Cursor& registro) {
            if (const int s = SlotDeRegistro(registro, CapAsigProf); s >= 0)
                LeerRegAsigProf(registro, s);
        });
        LlamarComprobarAsigProf(servicios);
    }
    // The new order invalidates any organised solution.
    SolucionOrganizada = false;
    LlamarAjustarPanelSoluc(servicios);
    return 1;
}
